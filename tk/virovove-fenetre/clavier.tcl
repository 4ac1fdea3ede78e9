# Playing with the keyboard. Once the board has the keyboard focus (Tab, or Enter while no other
# widget has it), a ring shows the hole under the cursor: the arrow keys move it from hole to
# hole, Enter or space does what a click on that hole does (picks the piece there, plays the
# selected piece to it), Escape drops the selection. Without the focus the arrows are not the
# board's.

# The hole next to trou ({row col}) towards sens (gauche, droite, haut, bas), or trou itself at
# the star's edge. Up and down go to the hole of the next row nearest the column the cursor keeps
# (voulue), the right one of two as near: up then down comes back.
proc ::virovove::TrouVoisin {trou sens voulue} {
    variable cases
    lassign $trou l c
    switch -- $sens {
        gauche - droite {
            set c2 [expr {$sens eq "gauche" ? $c - 2 : $c + 2}]
            if {[info exists cases($l,$c2)]} { return [list $l $c2] }
            return $trou
        }
    }
    set l2 [expr {$sens eq "haut" ? $l - 1 : $l + 1}]
    set choisi $trou
    set ecart {}
    foreach cle [array names cases $l2,*] {
        set c2 [lindex [split $cle ,] 1]
        set e [expr {abs($c2 - $voulue)}]
        if {$ecart eq "" || $e < $ecart || ($e == $ecart && $c2 > [lindex $choisi 1])} {
            set choisi [list $l2 $c2]
            set ecart $e
        }
    }
    return $choisi
}

proc ::virovove::DeplacerCurseur {sens} {
    variable etat
    PlacerCurseur
    set trou [TrouVoisin $etat(curseur) $sens $etat(colonne_curseur)]
    set etat(curseur) $trou
    if {$sens in {gauche droite}} { set etat(colonne_curseur) [lindex $trou 1] }
    DessinerCurseur
}

# A cursor not placed yet starts on the selected piece, or on a piece of the side to play.
proc ::virovove::PlacerCurseur {} {
    variable etat
    variable positions
    if {$etat(curseur) ne ""} return
    set piece $etat(selection)
    if {$piece eq ""} { set piece [expr {$etat(tour) * 10}] }
    set etat(curseur) $positions($piece)
    set etat(colonne_curseur) [lindex $etat(curseur) 1]
}

# Enter or space on the hole under the cursor: as a click there.
proc ::virovove::ValiderCurseur {} {
    variable etat
    variable cases
    PlacerCurseur
    lassign $etat(curseur) l c
    if {$cases($l,$c) >= 0} {
        ChoisirPion $cases($l,$c)
    } elseif {$etat(selection) ne "" && [list $l $c] in $etat(destinations)} {
        JouerPersonne $etat(selection) $l $c
    } else {
        ClicTrou
    }
    DessinerCurseur
}

proc ::virovove::FocusClavier {a} {
    variable etat
    set etat(clavier) $a
    if {$a} { PlacerCurseur }
    DessinerCurseur
}

# The ring on the hole under the cursor, above everything, while the board has the focus; it
# lets clicks through to the piece or hole below.
proc ::virovove::DessinerCurseur {} {
    variable etat
    set c .jeu.damier
    $c delete curseur
    if {!$etat(clavier) || $etat(curseur) eq ""} return
    lassign [Centre {*}$etat(curseur)] x y
    set r [expr {$etat(u) * 0.98}]
    $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
        -outline #ffd84a -width [expr {max(2.0, $etat(u) * 0.22)}] -state disabled -tags curseur
}

# Enter gives the board the keyboard focus unless a widget that takes Enter has it.
proc ::virovove::EntreeHorsDuDamier {} {
    set f [focus]
    if {$f ne "" && $f ne "." && [winfo class $f] in {TEntry Entry TCombobox Text Listbox}} return
    focus .jeu.damier
}

# The keyboard's play and "Jouer maintenant" (a button, a menu entry and Ctrl+J); called once the
# window is built.
proc ::virovove::BrancherJeu {} {
    variable etat
    set c .jeu.damier
    $c configure -takefocus 1
    foreach {touche sens} {Left gauche Right droite Up haut Down bas} {
        bind $c <$touche> "[namespace code [list DeplacerCurseur $sens]]; break"
    }
    foreach touche {Return KP_Enter space} {
        bind $c <$touche> "[namespace code ValiderCurseur]; break"
    }
    bind $c <FocusIn> [namespace code {FocusClavier 1}]
    bind $c <FocusOut> [namespace code {FocusClavier 0}]
    bind . <Return> [namespace code EntreeHorsDuDamier]

    # With the ways of playing, where it leaves the board's size alone.
    ttk::button .jeu.cote.ordi.maintenant -text "Jouer maintenant" -state disabled \
        -command [namespace code JouerMaintenant]
    pack .jeu.cote.ordi.maintenant -anchor w -pady {6 0}
    .menu.partie insert [expr {$etat(entree_arret) + 1}] command -label "Jouer maintenant" \
        -accelerator Ctrl+J -state disabled -command [namespace code JouerMaintenant]
    set etat(entree_maintenant) [expr {$etat(entree_arret) + 1}]
    bind . <Control-j> [namespace code JouerMaintenant]
    # The buttons follow the computer's turn: a hint waits for it, "Jouer maintenant" needs it.
    trace add variable [namespace which -variable etat](occupe) write \
        [list apply {args { ::virovove::MajBoutons }}]
}
