# The board, computed: nothing here touches a widget.

# The 121 holes as {row col}, in reading order, as the game lays the star (Plateau_Trous also
# gives each hole's square number in the record). The geometry never changes: asked once.
proc ::virovove::Trous {} {
    variable trous
    if {![info exists trous]} {
        set trous [lmap trou [Plateau_Trous] { lrange $trou 0 1 }]
    }
    return $trous
}

# The start position as {piece row col}, pieces 0 to 59, as the game sets it up.
proc ::virovove::PositionDeDepart {} { Plateau_Depart }

# A move text "NN XX YY XX YY" as {piece oldx oldy newx newy}; fields are decimal even with a
# leading zero ("09"), which expr would take for octal. Undo's "-1" head gives piece -1.
proc ::virovove::LireCoup {texte} {
    if {[scan $texte {%d %d %d %d %d} no ox oy nx ny] != 5} {
        return {-1 0 0 0 0}
    }
    return [list $no $ox $oy $nx $ny]
}

# True when COUP says that no piece moved: the computer passed, or there was nothing to undo.
proc ::virovove::CoupVide {coup} {
    lassign $coup no ox oy nx ny
    expr {$no < 0 || ($ox == 0 && $oy == 0 && $nx == 0 && $ny == 0)}
}

# The possibles list "P<row>-<col> ..." as a list of {row col}.
proc ::virovove::LirePoss {texte} {
    set cases {}
    foreach {- l c} [regexp -all -inline {P(\d+)-(\d+)} $texte] {
        lappend cases [list [scan $l %d] [scan $c %d]]
    }
    return $cases
}

proc ::virovove::Camp {piece} { expr {$piece / 10} }

proc ::virovove::EstMachine {camp} {
    variable etat
    switch -- $etat(mode) {
        1 { return 1 }
        4 { return 0 }
        default { return [expr {$camp != $etat(camp)}] }
    }
}

# Who a side is, for the list and the status line.
proc ::virovove::NomDuCamp {camp} {
    variable etat
    set couleur [expr {$camp == 0 ? "Bleus" : "Rouges"}]
    switch -- $etat(mode) {
        2 - 3 { return [expr {$camp == $etat(camp) ? "Vous" : "Moi"}] }
        default { return $couleur }
    }
}

proc ::virovove::TexteDuCoup {numero entree} {
    lassign $entree camp piece l0 c0 l1 c1
    set qui [NomDuCamp $camp]
    if {$piece < 0} {
        return [format {%3d. %-6s passe} $numero $qui]
    }
    return [format "%3d. %-6s %2d,%-2d \u2192 %2d,%d" $numero $qui $l0 $c0 $l1 $c1]
}

# ---------------------------------------------------------------------------------------------
# The model: the script's own picture of the board.

proc ::virovove::InitModele {} {
    variable cases
    variable positions
    array unset cases
    array unset positions
    foreach trou [Trous] { set cases([join $trou ,]) -1 }
    foreach pion [Plateau_Pions] {
        lassign $pion n l c
        set cases($l,$c) $n
        set positions($n) [list $l $c]
    }
}

# Moves piece from column/row (ox, oy) to (nx, ny) in the model, as COUP writes them.
proc ::virovove::AppliquerCoup {piece ox oy nx ny} {
    variable cases
    variable positions
    set cases($oy,$ox) -1
    set cases($ny,$nx) $piece
    set positions($piece) [list $ny $nx]
}
