# Looking back: a click on a line of the move list shows the board as it stood after that move;
# the game itself goes on from its last move, which Escape, a click on the last line or any
# move brings back. The script's own model is swapped for the time of the look.

proc ::virovove::VoirCoup {} {
    set choix [.jeu.cote.liste curselection]
    if {$choix eq ""} return
    VoirPosition [expr {$choix + 1}]
}

# Shows the board after move n of the list, 0 for the start; n at or past the last move brings
# the game back. The model is rebuilt from the game's own by taking the later moves back.
proc ::virovove::VoirPosition {n} {
    variable etat
    variable historique
    variable cases
    variable positions
    if {$etat(vue) eq ""} {
        # A move being drawn is already played: it ends first, win test included.
        FinirAnimation
        set etat(vue_cases) [array get cases]
        set etat(vue_positions) [array get positions]
        set etat(vue_historique) $historique
    }
    set tous $etat(vue_historique)
    if {$n >= [llength $tous]} {
        QuitterVue
        return
    }
    set n [expr {max(0, $n)}]
    set etat(vue) $n
    array set cases $etat(vue_cases)
    array set positions $etat(vue_positions)
    for {set k [expr {[llength $tous] - 1}]} {$k >= $n} {incr k -1} {
        lassign [lindex $tous $k] - piece l0 c0 l1 c1
        if {$piece >= 0} { AppliquerCoup $piece $c1 $l1 $c0 $l0 }
    }
    set etat(selection) {}
    set etat(destinations) {}
    MajPlateau
    set l .jeu.cote.liste
    $l selection clear 0 end
    if {$n > 0} {
        $l selection set [expr {$n - 1}]
        $l see [expr {$n - 1}]
    }
    if {$n == 0} {
        Message "Position de d\u00e9part : \u00c9chap ou Fin pour revenir \u00e0 la partie."
    } else {
        Message "Position apr\u00e8s le coup $n sur [llength $tous] : \u00c9chap ou le dernier coup pour revenir \u00e0 la partie."
    }
}

# The review keys: -1 and 1 a move back and forth from the position shown, debut the start,
# fin the game as it stands. Left alone while a text field has the focus or the board's
# keyboard cursor is active (etat(curseur) set), which use the same keys.
proc ::virovove::Parcourir {quoi} {
    variable etat
    variable historique
    set focus [focus]
    if {$focus ne "" && [winfo class $focus] in {Entry TEntry TCombobox Text Spinbox TSpinbox}} return
    if {[info exists etat(curseur)] && $etat(curseur) ne ""} return
    set n [expr {$etat(vue) eq "" ? [llength $historique] : $etat(vue)}]
    switch -- $quoi {
        debut { set n 0 }
        fin { set n [llength $historique] }
        default { incr n $quoi }
    }
    if {$n < 0 || ($etat(vue) eq "" && $n >= [llength $historique])} return
    VoirPosition $n
}

proc ::virovove::LierTouchesDeRevue {} {
    foreach {touche quoi} {Left -1 Right 1 Home debut End fin} {
        bind . <$touche> [namespace code [list Parcourir $quoi]]
    }
}

proc ::virovove::QuitterVue {} {
    variable etat
    variable cases
    variable positions
    if {$etat(vue) eq ""} return
    set etat(vue) {}
    array set cases $etat(vue_cases)
    array set positions $etat(vue_positions)
    .jeu.cote.liste selection clear 0 end
    MajPlateau
    MessageDuTour
}
