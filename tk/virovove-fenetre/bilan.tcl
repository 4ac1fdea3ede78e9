# The end of a game, to study: its result, length, time and opponent, and the strong player's
# evaluation along it with its biggest swings; the game can be taken up again from there.

# Who the game was played against, from the settings it was played with.
proc ::virovove::TexteAdversaire {} {
    variable etat
    variable facons
    set facon [dict get $facons $etat(jeu)]
    if {$etat(jeu) in {fort appris}} { append facon ", niveau $etat(nom_niveau)" }
    switch -- $etat(mode) {
        1 { return "l'ordinateur contre lui-m\u00eame ($facon)" }
        4 { return "deux joueurs" }
        default { return "l'ordinateur ($facon)" }
    }
}

proc ::virovove::TexteDeDuree {secondes} {
    if {$secondes eq ""} { return "inconnue (partie rouverte)" }
    if {$secondes < 60} { return "$secondes s" }
    format "%d min %02d s" [expr {$secondes / 60}] [expr {$secondes % 60}]
}

# The strong player's evaluation of each position of the list, from the bottom side's view, in
# tenths of a row: the start first, one more than the entries.
proc ::virovove::Evaluations {} {
    variable etat
    variable historique
    set coups [lmap entree $historique {
        lassign $entree - piece l0 c0 l1 c1
        expr {$piece < 0 ? {} : [list $c0 $l0 $c1 $l1]}
    }]
    Partie_Evaluations $etat(camp) $coups
}

# The n moves (numbered from 1) after which the evaluation moved most, biggest first, as
# {move change}; a won position counts as borne points ahead.
proc ::virovove::PlusGrandsEcarts {valeurs n {borne 2000}} {
    set ecarts {}
    set avant {}
    set k 0
    foreach v $valeurs {
        set v [expr {max(-$borne, min($borne, $v))}]
        if {$avant ne ""} { lappend ecarts [list $k [expr {$v - $avant}]] }
        set avant $v
        incr k
    }
    set tries [lsort -decreasing -integer -command {apply {{a b} {
        expr {abs([lindex $a 1]) - abs([lindex $b 1])}
    }}} $ecarts]
    lrange [lmap e $tries { if {[lindex $e 1] == 0} continue; set e }] 0 [expr {$n - 1}]
}

# The evaluation along the game on canvas c: above the middle line the bottom side leads. A won
# position is drawn at the top (or bottom) of the scale of the others.
proc ::virovove::DessinerEvaluations {c valeurs} {
    variable etat
    set l [$c cget -width]
    set h [$c cget -height]
    set marge 34
    set max 10
    foreach v $valeurs { if {abs($v) < 20000} { set max [expr {max($max, abs($v))}] } }
    set y0 [expr {$h / 2.0}]
    $c create line $marge $y0 [expr {$l - 8}] $y0 -fill #888888 -dash {4 2} -tags axe
    set rangs [string map {. ,} [format %.1f [expr {$max / 10.0}]]]
    $c create text 4 10 -text "+$rangs" -anchor w -font TkSmallCaptionFont -tags echelle
    $c create text 4 [expr {$h - 10}] -text "-$rangs" -anchor w -font TkSmallCaptionFont \
        -tags echelle
    set n [llength $valeurs]
    if {$n < 2} return
    set pas [expr {($l - $marge - 8) / double($n - 1)}]
    set points {}
    set k 0
    foreach v $valeurs {
        set v [expr {max(-$max, min($max, $v))}]
        lappend points [expr {$marge + $k * $pas}] [expr {$y0 - $v * ($h / 2.0 - 14) / $max}]
        incr k
    }
    $c create line $points -fill #1c2128 -width 2 -tags courbe
    foreach ecart [PlusGrandsEcarts $valeurs 3 $max] {
        lassign $ecart k delta
        set x [lindex $points [expr {2 * $k}]]
        set y [lindex $points [expr {2 * $k + 1}]]
        set couleur [expr {$delta > 0 ? "#2e8b2e" : "#d2691e"}]
        $c create oval [expr {$x - 5}] [expr {$y - 5}] [expr {$x + 5}] [expr {$y + 5}] \
            -outline $couleur -width 2 -tags [list ecart ecart$k]
        # The label below a high point, above a low one, and inside the chart near its ends.
        set ancre [expr {$y < $y0 ? "n" : "s"}]
        if {$x > $l - 40} { append ancre e } elseif {$x < $marge + 30} { append ancre w }
        $c create text $x [expr {$y < $y0 ? $y + 8 : $y - 8}] -text "coup $k" -fill $couleur \
            -anchor $ancre -font TkSmallCaptionFont -tags [list ecart ecart$k]
        # A click shows that position on the board.
        $c bind ecart$k <Button-1> [namespace code [list VoirPosition $k]]
    }
    $c bind ecart <Enter> [list $c configure -cursor hand2]
    $c bind ecart <Leave> [list $c configure -cursor {}]
}

# The summary of the game just ended, in a window of its own beside the board.
proc ::virovove::Bilan {} {
    variable etat
    variable historique
    set w .bilan
    destroy $w
    toplevel $w
    wm title $w "Rizev \u2014 fin de partie"
    wm transient $w .
    ttk::frame $w.f -padding 10
    pack $w.f -fill both -expand 1
    set joues [llength [lsearch -all -index 1 -integer -not $historique -1]]
    set passes [expr {[llength $historique] - $joues}]
    set coups "Coups jou\u00e9s : $joues"
    if {$passes > 0} { append coups " (et $passes tour[expr {$passes > 1 ? "s" : ""}] pass\u00e9[expr {$passes > 1 ? "s" : ""}])" }
    set vue [expr {$etat(camp) == 5 ? "rouges" : "bleus"}]
    ttk::label $w.f.resultat -text $etat(resultat) -font TkHeadingFont
    ttk::label $w.f.coups -text $coups
    ttk::label $w.f.duree -text "Dur\u00e9e : [TexteDeDuree $etat(duree)]"
    ttk::label $w.f.adversaire -text "Adversaire : [TexteAdversaire]"
    ttk::label $w.f.titre -wraplength 440 -text "\u00c9valuation du joueur fort, vue des $vue\
        (au-dessus : ils m\u00e8nent ; les cercles : les plus grands \u00e9carts), en rangs"
    canvas $w.f.courbe -width 440 -height 170 -background white -highlightthickness 1 \
        -highlightbackground #888888
    pack $w.f.resultat -anchor w -pady {0 6}
    pack $w.f.coups $w.f.duree $w.f.adversaire -anchor w
    pack $w.f.titre -anchor w -pady {8 2}
    pack $w.f.courbe -anchor w
    if {[catch {Evaluations} valeurs]} {
        $w.f.courbe create text 220 85 -text "\u00c9valuation impossible : [RaisonDuRefus $valeurs]" \
            -width 400 -tags vide
    } else {
        DessinerEvaluations $w.f.courbe $valeurs
    }
    ttk::frame $w.f.boutons
    ttk::button $w.f.boutons.reprendre -text "Reprendre (annuler le dernier coup)" \
        -command [namespace code Reprendre]
    ttk::button $w.f.boutons.fermer -text Fermer -command [list destroy $w]
    pack $w.f.boutons.reprendre -side left
    pack $w.f.boutons.fermer -side right
    pack $w.f.boutons -fill x -pady {8 0}
    if {[llength $historique] == 0} { $w.f.boutons.reprendre state disabled }
    bind $w <Escape> [list destroy $w]
}

# Takes the last move back after the end, against the computer its answer too (as Annuler does
# during the game), and the game goes on. The store emptied the game's record at the end, so the
# game is played again up to there through the commands; the stored game stays stored.
proc ::virovove::Reprendre {} {
    variable etat
    variable historique
    if {!$etat(fin)} {
        Message "La partie n'est pas finie : \u00ab Annuler \u00bb reprend un coup."
        return
    }
    if {[llength $historique] == 0} return
    destroy .bilan
    QuitterVue
    set coups $historique
    set contre_machine [expr {$etat(mode) == 2 || $etat(mode) == 3}]
    while {[llength $coups] > 0} {
        lassign [lindex $coups end] camp piece
        set coups [lrange $coups 0 end-1]
        if {!$contre_machine || ($camp == $etat(camp) && $piece >= 0)} break
    }
    set debut $etat(debut)
    set date $etat(date)
    QuandLibre [namespace code [list RejouerPartie $etat(mode) $etat(premier) \
        [lmap entree $coups {lrange $entree 0 5}] \
        [list camp $etat(camp) date $date debut $debut connus $etat(reglages_connus)]]]
    if {$etat(mode) == 1} {
        # Machines would play the same game again at once: the person resumes it.
        set etat(pause) 1
        AnnulerAttente
        MajBoutons
        MessageDuTour
    }
}
