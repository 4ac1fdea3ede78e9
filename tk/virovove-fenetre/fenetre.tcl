# The window.

# Places widgets left to right from (x, y) in rows no wider than largeur, each row pushed to the
# right edge when droite is 1. Returns the height used. Nothing is ever cut: a row holds at least
# one widget.
proc ::virovove::Couler {widgets x y largeur {droite 0}} {
    set ecart 4
    set rangees {}
    set rangee {}
    set occupe 0
    foreach w $widgets {
        set l [winfo reqwidth $w]
        if {$rangee ne "" && $occupe + $ecart + $l > $largeur} {
            lappend rangees [list $occupe $rangee]
            set rangee {}
            set occupe 0
        }
        set occupe [expr {$occupe + ($rangee eq "" ? 0 : $ecart) + $l}]
        lappend rangee $w
    }
    if {$rangee ne ""} { lappend rangees [list $occupe $rangee] }
    set haut 0
    foreach r $rangees {
        lassign $r occupe rangee
        set xi [expr {$droite ? $x + max(0, $largeur - $occupe) : $x}]
        set h 0
        foreach w $rangee { set h [expr {max($h, [winfo reqheight $w])}] }
        foreach w $rangee {
            place $w -x $xi -y [expr {$y + $haut + ($h - [winfo reqheight $w]) / 2}]
            incr xi [expr {[winfo reqwidth $w] + $ecart}]
        }
        incr haut [expr {$h + 2}]
    }
    return $haut
}

# The toolbar wraps its buttons onto more rows rather than cut one.
proc ::virovove::RangerOutils {} {
    set largeur [expr {[winfo width .outils] - 8}]
    if {$largeur < 50} return
    variable modes
    set widgets [list .outils.titre]
    foreach {mode -} $modes { lappend widgets .outils.mode$mode }
    set h [Couler $widgets 4 4 $largeur]
    if {[winfo reqheight .outils] != $h + 8} { .outils configure -height [expr {$h + 8}] }
}

# The status bar: the whose-turn dot, the thinking indicator, the message (wrapped) and the
# buttons, beside it when there is room, on rows of their own below it otherwise.
proc ::virovove::RangerBarre {} {
    variable etat
    set largeur [expr {[winfo width .barre] - 8}]
    if {$largeur < 50} return
    set boutons {.barre.conseil .barre.annuler .barre.arret .barre.quitter}
    set lb [expr {4 * 3}]
    foreach b $boutons { incr lb [winfo reqwidth $b] }
    set x 4
    place .barre.tour -x $x -y 4
    incr x 26
    if {[info exists etat(reflexion_visible)] && $etat(reflexion_visible)} {
        place .barre.reflexion -x $x -y 6
        incr x [expr {[winfo reqwidth .barre.reflexion] + 6}]
    } else {
        place forget .barre.reflexion
    }
    set reste [expr {$largeur - $x}]
    # Room for two lines of message whatever it says, so that a message wrapping onto a second
    # line does not move the board.
    set deuxLignes [expr {2 * [font metrics TkHeadingFont -linespace] + 8}]
    if {$reste - $lb - 8 >= 220} {
        set texte [expr {$reste - $lb - 8}]
        .barre.message configure -wraplength $texte
        place .barre.message -x $x -y 4 -width $texte
        set hb [Couler $boutons [expr {$x + $texte + 8}] 2 $lb 1]
        set h [expr {max($hb, [winfo reqheight .barre.message] + 4, $deuxLignes, 26)}]
    } else {
        .barre.message configure -wraplength $reste
        place .barre.message -x $x -y 4 -width $reste
        set hm [expr {max([winfo reqheight .barre.message] + 6, $deuxLignes + 2, 26)}]
        set h [expr {$hm + [Couler $boutons 4 $hm $largeur 1]}]
    }
    if {[winfo reqheight .barre] != $h + 6} { .barre configure -height [expr {$h + 6}] }
}

# The level box only speaks for the ways that take a level: greyed out, and saying so, for the
# others. Also a trace on etat(jeu).
proc ::virovove::MajNiveau {args} {
    variable etat
    if {![winfo exists .jeu.cote.niveau]} return
    if {$etat(jeu) in {fort appris}} {
        .jeu.cote.niveau state !disabled
        .jeu.cote.niveau configure -textvariable [namespace which -variable etat](nom_niveau)
        .jeu.cote.ligne_niveau.titre state !disabled
    } else {
        .jeu.cote.niveau configure -textvariable {}
        .jeu.cote.niveau set "\u2014"
        .jeu.cote.niveau state disabled
        .jeu.cote.ligne_niveau.titre state disabled
    }
}

proc ::virovove::ConstruireFenetre {} {
    variable etat
    variable modes
    wm title . "Rizev \u2014 dames chinoises"
    wm minsize . 560 480
    wm geometry . 980x760
    wm protocol . WM_DELETE_WINDOW [namespace code Quitter]
    ttk::style configure Barre.TFrame -padding 4

    menu .menu
    . configure -menu .menu
    menu .menu.partie -tearoff 0
    .menu add cascade -label Partie -menu .menu.partie -underline 0
    foreach {mode libelle} $modes {
        .menu.partie add command -label "Nouvelle partie : [string tolower $libelle 0 0]" \
            -command [namespace code [list NouvellePartie $mode]]
    }
    .menu.partie add separator
    variable facons
    menu .menu.partie.ordi -tearoff 0
    .menu.partie add cascade -label "L'ordinateur joue" -menu .menu.partie.ordi
    foreach {facon libelle} $facons {
        .menu.partie.ordi add radiobutton -label $libelle -value $facon \
            -variable [namespace which -variable etat](jeu)
    }
    variable niveaux
    .menu.partie.ordi add separator
    foreach {niveau nom} $niveaux {
        .menu.partie.ordi add radiobutton -label "fort, niveau $nom" -value $niveau \
            -variable [namespace which -variable etat](niveau) \
            -command [namespace code [list ChoisirNiveau $niveau]]
    }
    .menu.partie add command -label "Conseil" -accelerator Ctrl+H \
        -command [namespace code Conseiller]
    set etat(entree_conseil) [.menu.partie index end]
    .menu.partie add command -label "Annuler le coup" -accelerator Ctrl+Z \
        -command [namespace code Annuler]
    .menu.partie add command -label "Arr\u00eater" -command [namespace code ArreterOuReprendre]
    set etat(entree_arret) [.menu.partie index end]
    MenusDeFin
    .menu.partie add separator
    .menu.partie add command -label "Enregistrer la partie\u2026" -accelerator Ctrl+S \
        -command [namespace code EnregistrerSous]
    .menu.partie add command -label "Ouvrir une partie\u2026" -accelerator Ctrl+O \
        -command [namespace code OuvrirDepuis]
    .menu.partie add separator
    .menu.partie add command -label Quitter -accelerator Ctrl+Q -command [namespace code Quitter]

    menu .menu.affichage -tearoff 0
    .menu add cascade -label Affichage -menu .menu.affichage -underline 0
    .menu.affichage add checkbutton -label "Coordonn\u00e9es (ligne, colonne)" \
        -variable [namespace which -variable etat](coordonnees) -command [namespace code Redessiner]
    .menu.affichage add checkbutton -label "Animer les coups" \
        -variable [namespace which -variable etat](animation)

    menu .menu.aide -tearoff 0
    .menu add cascade -label Aide -menu .menu.aide -underline 0
    foreach {sujet libelle} {
        regles "R\u00e8gles du jeu" facons "Fa\u00e7ons de jouer" raccourcis "Raccourcis clavier"
        apropos "\u00c0 propos"
    } {
        .menu.aide add command -label $libelle -command [namespace code [list Aide $sujet]]
    }
    .menu.aide entryconfigure 0 -accelerator F1
    .menu.affichage add separator
    .menu.affichage add command -label "Statistiques\u2026" -command [namespace code Statistiques]
    .menu.affichage add command -label "Parties enregistr\u00e9es\u2026" \
        -command [namespace code Archives]

    ttk::frame .outils -style Barre.TFrame
    ttk::label .outils.titre -text "Nouvelle partie :"
    foreach {mode libelle} $modes {
        ttk::button .outils.mode$mode -text $libelle \
            -command [namespace code [list NouvellePartie $mode]]
    }
    bind .outils <Configure> [namespace code RangerOutils]

    ttk::frame .jeu
    canvas .jeu.damier -background #2f3640 -highlightthickness 0 -width 620 -height 680
    ttk::frame .jeu.cote -padding {6 0 0 0}
    ttk::label .jeu.cote.titre -text "Coups jou\u00e9s (ligne,colonne)" -font TkHeadingFont
    listbox .jeu.cote.liste -width 26 -height 20 -font TkFixedFont -activestyle none \
        -yscrollcommand {.jeu.cote.defil set} -borderwidth 1 -relief solid -selectmode browse
    ttk::scrollbar .jeu.cote.defil -command {.jeu.cote.liste yview}
    bind .jeu.cote.liste <<ListboxSelect>> [namespace code VoirCoup]
    ttk::labelframe .jeu.cote.ordi -text "L'ordinateur joue" -padding 4
    foreach {facon libelle} $facons {
        ttk::radiobutton .jeu.cote.$facon -text $libelle -value $facon \
            -variable [namespace which -variable etat](jeu)
        pack .jeu.cote.$facon -in .jeu.cote.ordi -anchor w
    }
    # The level sits under "fort", which choosing one selects.
    ttk::frame .jeu.cote.ligne_niveau
    ttk::label .jeu.cote.ligne_niveau.titre -text "niveau"
    ttk::combobox .jeu.cote.niveau -state readonly -width 9 -values [dict values $niveaux] \
        -textvariable [namespace which -variable etat](nom_niveau)
    bind .jeu.cote.niveau <<ComboboxSelected>> [namespace code {
        ChoisirNiveau [expr {[.jeu.cote.niveau current] + 1}]
    }]
    pack .jeu.cote.ligne_niveau.titre -side left -padx {0 4}
    pack .jeu.cote.niveau -in .jeu.cote.ligne_niveau -side left
    pack .jeu.cote.ligne_niveau -in .jeu.cote.ordi -anchor w -padx {22 0} -pady {2 0}
    trace add variable [namespace which -variable etat](jeu) write [namespace code MajNiveau]
    MajNiveau
    grid .jeu.cote.ordi - -sticky ew -pady {0 8}
    grid .jeu.cote.titre - -sticky w -pady {0 4}
    grid .jeu.cote.liste .jeu.cote.defil -sticky nsew
    grid rowconfigure .jeu.cote 2 -weight 1
    grid columnconfigure .jeu.cote 0 -weight 1
    pack .jeu.cote -side right -fill y -padx 6 -pady 6
    pack .jeu.damier -side left -fill both -expand 1

    ttk::frame .barre -style Barre.TFrame
    canvas .barre.tour -width 20 -height 20 -highlightthickness 0
    ttk::progressbar .barre.reflexion -length 90 -mode indeterminate
    ttk::label .barre.message -textvariable [namespace which -variable etat](message) \
        -font TkHeadingFont
    ttk::button .barre.conseil -text "Conseil" -command [namespace code Conseiller]
    ttk::button .barre.annuler -text "Annuler" -command [namespace code Annuler]
    ttk::button .barre.arret -text "Arr\u00eater" -command [namespace code ArreterOuReprendre]
    ttk::button .barre.quitter -text "Quitter" -command [namespace code Quitter]
    bind .barre <Configure> [namespace code RangerBarre]

    pack .outils -side top -fill x
    pack .barre -side bottom -fill x
    pack .jeu -side top -fill both -expand 1

    set c .jeu.damier
    bind $c <Configure> [namespace code RedessinerPlusTard]
    bind $c <Destroy> [namespace code FermerDamier]
    $c bind pion <Button-1> [namespace code ClicPion]
    $c bind destination <Button-1> [namespace code ClicDestination]
    $c bind trou <Button-1> [namespace code ClicTrou]
    $c bind destination <Enter> [list $c configure -cursor hand2]
    $c bind destination <Leave> [list $c configure -cursor {}]
    bind . <Control-z> [namespace code Annuler]
    bind . <Control-h> [namespace code Conseiller]
    bind . <Control-q> [namespace code Quitter]
    bind . <Control-s> [namespace code EnregistrerSous]
    bind . <Control-o> [namespace code OuvrirDepuis]
    bind . <Control-n> [namespace code NouvellePartie]
    bind . <Escape> [namespace code {QuitterVue; Deselectionner}]
    bind . <F1> [namespace code [list Aide regles]]
    BrancherJeu
}

proc ::virovove::Demarrer {} {
    DialoguesEnFrancais
    ConstruireFenetre
    ConstruireChoixDuCamp
    LierTouchesDeRevue
    # Nothing in the settings may keep the window from opening.
    # The model is learned, beside the game, from the moment this way of playing is chosen.
    trace add variable [namespace which -variable etat](jeu) write \
        [namespace code ApprendreSiAppris]
    catch {LireReglages} refus
    NouvellePartie 2
    if {$refus ne ""} { Message "R\u00e9glages par d\u00e9faut : $refus" }
}
