# The stored games of parties.txt, move by move, each shown as the board after its move, as the
# move list shows it. Partie_Vue decodes a game (the side that moved, whether the record was the
# window's person's, the board after the move); the index says which games hold moves of the
# person: the window records them after making them, the computer's before.

namespace eval ::virovove {
    # The radii of the viewer's images, kept when the main board forgets its others.
    variable rayons_vue {}
    # The viewer's keys, bound on its window and listed by the help.
    variable touches_vue {
        <Left> {ArchivePas -1} <Right> {ArchivePas 1} <Home> {ArchivePas -1000}
        <End> {ArchivePas 1000} <Escape> {destroy .archives}
    }
}

# The viewer holds the index of the file's games (Parties_Index: {offset moves score after}
# each, one streaming pass in C++) and the decoded records of the game shown only (Partie_Vue),
# so that a file of thousands of games opens at once and memory stays at one game.
proc ::virovove::Archives {} {
    variable archives
    set w .archives
    destroy $w
    toplevel $w
    wm title $w "Rizev \u2014 parties enregistr\u00e9es"
    array unset archives
    set archives(index) {}
    set archives(coups) {}
    set archives(fichier) parties.txt
    set archives(curseur) 1
    set illisibles 0
    set refus {}
    if {[catch {Parties_Index $archives(fichier)} index options]} {
        if {[dict get $options -errorcode] ne {FICHIER ABSENT}} { set refus [RaisonDuRefus $index] }
    } else {
        lassign $index illisibles archives(index)
    }
    set f $w.f
    ttk::frame $f -padding 8
    pack $f -fill both -expand 1
    listbox $f.liste -width 30 -height 12 -exportselection 0 -activestyle none \
        -yscrollcommand [list $f.defil set]
    ttk::scrollbar $f.defil -command [list $f.liste yview]
    set k 0
    foreach partie $archives(index) {
        lassign $partie - n score apres
        set qui [expr {$score > 0 ? "bleus" : $score < 0 ? "rouges" : "personne"}]
        $f.liste insert end [format "Partie %d : %d coups, %s (%d)" [incr k] $n $qui $score]
        # The person's games stand out.
        if {$apres > 0} {
            $f.liste itemconfigure end -foreground #b3202a -background #fbeaea \
                -selectforeground #ffffff -selectbackground #b3202a
        }
    }
    ttk::label $f.legende -text "En rouge : vos parties" -foreground #b3202a
    canvas $f.damier -width 330 -height 360 -background #2f3640 -highlightthickness 0
    ttk::label $f.etat -text "" -anchor w
    ttk::label $f.qui -text "" -anchor w
    ttk::label $f.avis -text "" -anchor w -foreground #b3202a
    ttk::scale $f.curseur -from 1 -to 1 -orient horizontal \
        -variable [namespace which -variable archives](curseur) \
        -command [namespace code ArchiveCurseur]
    ttk::frame $f.pas
    ttk::button $f.pas.avant -text "\u25c0" -width 3 -command [namespace code {ArchivePas -1}]
    ttk::button $f.pas.apres -text "\u25b6" -width 3 -command [namespace code {ArchivePas 1}]
    ttk::button $f.pas.ouvrir -text "Ouvrir dans le plateau" -state disabled \
        -command [namespace code ArchiveOuvrir]
    ttk::button $f.pas.fermer -text Fermer -command [list destroy $w]
    pack $f.pas.avant $f.pas.apres -side left
    pack $f.pas.fermer $f.pas.ouvrir -side right -padx {4 0}
    # The board takes what is left: the rows under it keep their height at any size.
    grid $f.liste $f.defil $f.damier -sticky nsew
    grid $f.legende - ^ -sticky w
    grid $f.etat - - -sticky ew
    grid $f.qui - - -sticky ew
    grid $f.avis - - -sticky ew
    grid $f.curseur - - -sticky ew -pady {4 0}
    grid $f.pas - - -sticky ew -pady {4 0}
    grid columnconfigure $f 2 -weight 1
    grid rowconfigure $f 0 -weight 1
    bind $f.liste <<ListboxSelect>> [namespace code {ArchiveChoisie}]
    bind $f.damier <Configure> [namespace code ArchiveMontrer]
    bind $f <Configure> [namespace code ArchiveLignes]
    variable touches_vue
    foreach {sequence commande} $touches_vue { bind $w $sequence [namespace code $commande] }
    if {$refus ne ""} {
        $f.avis configure -text "Parties illisibles : $refus"
    } elseif {$illisibles > 0} {
        $f.avis configure -text "[LignesIgnorees $illisibles parties.txt]."
    }
    update idletasks
    # Never smaller than the list and the rows under the board.
    wm minsize $w [winfo reqwidth $f.pas] [expr {[winfo reqheight $f] - [winfo reqheight $f.damier] + 120}]
    if {[llength $archives(index)] == 0} {
        $f.etat configure -text "Aucune partie enregistr\u00e9e dans parties.txt."
        return
    }
    $f.liste selection set 0
    ArchiveChoisie
}

# The texts under the board wrap to its width instead of widening the window.
proc ::virovove::ArchiveLignes {} {
    set f .archives.f
    set largeur [expr {max(100, [winfo width $f] - 20)}]
    foreach l {etat qui avis} { $f.$l configure -wraplength $largeur }
}

# Reads the game chosen in the list from the file, and shows its first move.
proc ::virovove::ArchiveChoisie {} {
    variable archives
    set f .archives.f
    set choix [$f.liste curselection]
    if {$choix eq ""} return
    lassign [lindex $archives(index) $choix] debut n score
    set archives(coups) {}
    unset -nocomplain archives(partie)
    $f.damier delete all
    $f.pas.ouvrir state disabled
    if {[catch {Partie_Vue $archives(fichier) $debut $n $score} coups]} {
        $f.etat configure -text ""
        $f.qui configure -text ""
        $f.avis configure -text "Partie illisible : [RaisonDuRefus $coups]"
        return
    }
    set archives(coups) $coups
    set archives(partie) $choix
    set archives(score) $score
    set archives(coup) 0
    $f.curseur configure -to [expr {max(1, [llength $coups])}]
    set archives(qui) [QuiAJoue $coups]
    if {[lsearch -index 6 -integer $coups -1] < 0} {
        $f.pas.ouvrir state !disabled
    } else {
        append archives(qui) " Elle ne suit pas la position de d\u00e9part : elle ne s'ouvre pas\
            dans le plateau."
    }
    ArchiveMontrer
}

# Who played the game, from its records: the person's moves are those recorded after the move.
proc ::virovove::QuiAJoue {coups} {
    set personne {}
    foreach coup $coups {
        lassign $coup camp apres
        if {$apres && $camp ni $personne} { lappend personne $camp }
    }
    switch -- [llength $personne] {
        0 { return "Partie de l'ordinateur contre lui-m\u00eame." }
        1 {
            set couleur [expr {$personne == 5 ? "rouges" : "bleus"}]
            return "Votre partie : vous jouiez les $couleur."
        }
        default { return "Partie entre deux personnes." }
    }
}

proc ::virovove::ArchivePas {sens} {
    variable archives
    if {![info exists archives(partie)]} return
    set n [llength $archives(coups)]
    set archives(coup) [expr {max(0, min($n - 1, $archives(coup) + $sens))}]
    ArchiveMontrer
}

proc ::virovove::ArchiveCurseur {valeur} {
    variable archives
    if {![info exists archives(partie)]} return
    set coup [expr {int(round($valeur)) - 1}]
    if {$coup == $archives(coup)} return
    set archives(coup) $coup
    ArchiveMontrer
}

# Draws the board after move archives(coup) of the game shown, with the star of the main board
# at the viewer's own scale, and rings on the move's two holes in the mover's colour.
proc ::virovove::ArchiveMontrer {} {
    variable archives
    variable etat
    variable couleurs
    variable rayons_vue
    if {![info exists archives(partie)]} return
    set c .archives.f.damier
    lassign [lindex $archives(coups) $archives(coup)] camp apres l0 c0 l1 c1 - trous
    $c delete all
    set echelle [list $etat(u) $etat(cx) $etat(cy)]
    Echelle [winfo width $c] [winfo height $c]
    set rayons_vue [list [Rayon 0.32]]
    DessinerEtoile $c
    set r [expr {$etat(u) * 0.8}]
    foreach {l co camp_trou} $trous {
        lassign [Centre $l $co] x y
        $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
            -fill [lindex $couleurs $camp_trou] -outline #3a2a1a -tags [list case c${l}_$co]
    }
    set couleur [expr {$camp >= 0 ? [lindex $couleurs $camp] : "#ff8c1a"}]
    set r [expr {$etat(u) * 0.95}]
    foreach {l co} [list $l0 $c0 $l1 $c1] tirets {{4 3} {}} {
        lassign [Centre $l $co] x y
        $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
            -outline $couleur -width 3 -dash $tirets -tags coup
    }
    lassign $echelle etat(u) etat(cx) etat(cy)
    set archives(curseur) [expr {$archives(coup) + 1}]
    .archives.f.qui configure -text [string trim "$archives(qui) [expr {$apres
        ? "Ce coup est le v\u00f4tre."
        : $camp < 0 ? "Ce coup ne se lit pas sur la position enregistr\u00e9e." : ""}]"]
    .archives.f.etat configure -text [format "Partie %d, coup %d sur %d : %d,%d \u2192 %d,%d \u2014 score %d" \
        [expr {$archives(partie) + 1}] [expr {$archives(coup) + 1}] [llength $archives(coups)] \
        $l0 $c0 $l1 $c1 $archives(score)]
}

# The game shown, up to the move shown, opened on the main board to study or to go on: played
# again through the commands as a saved game is. Sides that move twice in a row passed between.
proc ::virovove::ArchiveOuvrir {} {
    variable archives
    if {![info exists archives(partie)]} return
    set coups {}
    set personne {}
    set avant {}
    foreach coup [lrange $archives(coups) 0 $archives(coup)] {
        lassign $coup camp apres l0 c0 l1 c1 pion
        if {$avant eq $camp} { lappend coups [list [expr {5 - $camp}] -1 0 0 0 0] }
        lappend coups [list $camp $pion $l0 $c0 $l1 $c1]
        if {$apres && $camp ni $personne} { lappend personne $camp }
        set avant $camp
    }
    set premier [lindex $coups 0 0]
    # Against the computer the person plays red; two persons when both sides were played so.
    set mode [expr {[llength $personne] == 2 ? 4 : ($premier == 5 ? 2 : 3)}]
    if {[PartieEnJeu] && ![Confirmer "La partie en cours sera perdue. Ouvrir cette partie ?"]} {
        return
    }
    destroy .archives
    AbandonnerTour
    Message "Ouverture de la partie\u2026"
    QuandLibre [namespace code [list RejouerPartie $mode $premier $coups]]
}

# The strong player's level 1-4; the person's choice (avec_fort 1) also makes it the way of
# playing.
proc ::virovove::ChoisirNiveau {niveau {avec_fort 1}} {
    variable etat
    variable niveaux
    set etat(niveau) $niveau
    set etat(nom_niveau) [dict get $niveaux $niveau]
    # The learned player takes the same levels.
    if {$avec_fort && $etat(jeu) ne "appris"} { set etat(jeu) fort }
}
