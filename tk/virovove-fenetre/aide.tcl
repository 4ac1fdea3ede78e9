# Help.

namespace eval ::virovove {
    variable aides
    set aides(regles) [list "R\u00e8gles du jeu" [join {
        "Deux camps s'affrontent : les rouges, en bas, et les bleus, en haut. Chacun doit amener ses dix pions dans la pointe d'en face ; le premier qui l'a remplie a gagn\u00e9."
        ""
        "\u00c0 son tour, on d\u00e9place un seul pion :"
        "  \u2022 d'un pas, vers l'un des six trous voisins s'il est libre ;"
        "  \u2022 ou par des sauts. Un saut passe par-dessus un pion, quel qu'il soit, en ligne droite, et retombe aussi loin derri\u00e8re lui qu'il \u00e9tait devant : autant de trous libres de chaque c\u00f4t\u00e9 (le saut long sym\u00e9trique du dessin). Les sauts s'encha\u00eenent dans toutes les directions, tant qu'il y en a."
        ""
        "Les pions des quatre autres pointes (violets, jaunes, verts et cyan) ne bougent jamais : ils servent d'appui aux sauts."
        ""
        "R\u00e8gle anti-blocage (menu Partie, en service par d\u00e9faut) : un camp gagne aussi quand la pointe d'en face est pleine, de ses pions et de ceux que l'adversaire n'en a jamais fait sortir, pourvu qu'il y ait au moins un des siens. Garder des pions chez soi ne bloque donc plus une partie perdue. Sans cette r\u00e8gle, il faut les dix pions dans la pointe d'en face."
        ""
        "On peut aussi abandonner (l'adversaire gagne) ou proposer la nulle : l'ordinateur l'accepte quand il s'estime nettement en retard. Une partie abandonn\u00e9e ou nulle n'est pas ajout\u00e9e \u00e0 parties.txt."
        ""
        "Cliquez sur un de vos pions : les trous o\u00f9 il peut aller deviennent verts ; cliquez sur l'un d'eux. Chaque coup est montr\u00e9 saut par saut, et le dernier coup de chaque camp reste entour\u00e9 de sa couleur."
    } \n]]
    set aides(facons) [list "Fa\u00e7ons de jouer" [join {
        "Les parties :"
        "  \u2022 Machine contre machine : l'ordinateur joue les deux camps ; \u00ab Arr\u00eater \u00bb le met en pause."
        "  \u2022 Vous commencez : vous jouez contre l'ordinateur et commencez."
        "  \u2022 La machine commence : l'ordinateur joue le premier coup."
        "  Vous jouez les rouges, ou les bleus si vous les choisissez (\u00ab Vous jouez \u00bb, sous la liste des coups ou dans le menu Partie) : votre camp est toujours dessin\u00e9 en bas."
        "  \u00ab Abandonner \u00bb (Ctrl+A) met fin \u00e0 la partie ; \u00ab Proposer la nulle \u00bb (Ctrl+L) la propose \u00e0 l'ordinateur, qui l'accepte quand il se juge nettement derri\u00e8re. \u00c0 la fin, le bilan montre la partie et son \u00e9valuation ; \u00ab Reprendre \u00bb annule le dernier coup pour continuer."
        "  \u2022 Deux joueurs : deux personnes jouent chacune un camp."
        ""
        "L'ordinateur joue :"
        "  \u2022 normal : il examine tous les coups deux demi-coups \u00e0 l'avance (trois en fin de partie) et garde celui qui rapproche le plus ses pions du but."
        "  \u2022 par exp\u00e9rience (LSA) : il apprend des parties finies, enregistr\u00e9es dans parties.txt. Pour chaque coup possible, il cherche les coups enregistr\u00e9s les plus semblables (analyse s\u00e9mantique latente) et le note d'apr\u00e8s le score des parties d'o\u00f9 ils viennent. Chaque partie termin\u00e9e enrichit son exp\u00e9rience ; la barre d'avancement compte les coups not\u00e9s."
        "  \u2022 fort : il cherche plus loin, \u00e0 l'un de quatre niveaux :"
        "      \u2013 d\u00e9butant : il regarde un demi-coup \u00e0 l'avance, son propre coup ;"
        "      \u2013 moyen : deux demi-coups, son coup et votre r\u00e9ponse ;"
        "      \u2013 fort : aussi loin qu'il le peut en 40 ms environ par coup ;"
        "      \u2013 expert : aussi loin qu'il le peut en 0,4 s environ par coup."
        "  \u2022 par apprentissage : il cherche comme le joueur fort, au niveau choisi, mais juge les positions d'apr\u00e8s ce qu'il a appris des parties de parties.txt, les v\u00f4tres comprises : qui a gagn\u00e9 depuis des positions semblables. Il apprend \u00e0 c\u00f4t\u00e9 du jeu, d\u00e8s qu'on le choisit et apr\u00e8s chaque partie enregistr\u00e9e ; plus il y a de parties, mieux il juge."
        ""
        "\u00ab Conseil \u00bb montre le coup que jouerait le joueur fort \u00e0 votre place (par apprentissage, celui du joueur qui a appris)."
    } \n]]
    # Written from the window's bindings when shown (TexteDesRaccourcis).
    set aides(raccourcis) [list "Raccourcis clavier" {}]
    # What each bound command does, by the command's name and first word.
    variable actions {
        NouvellePartie "nouvelle partie (du m\u00eame genre)"
        Annuler "annuler le dernier coup (et la r\u00e9ponse de l'ordinateur)"
        Conseiller "conseil"
        EnregistrerSous "enregistrer la partie"
        OuvrirDepuis "ouvrir une partie"
        Quitter "quitter"
        QuitterVue "revenir \u00e0 la partie, oublier le pion choisi"
        Aide "r\u00e8gles du jeu"
        {ArchivePas -1} "coup pr\u00e9c\u00e9dent"
        {ArchivePas 1} "coup suivant"
        {ArchivePas -1000} "premier coup"
        {ArchivePas 1000} "dernier coup"
        destroy "fermer la fen\u00eatre"
        JouerMaintenant "jouer maintenant : l'ordinateur joue le meilleur coup trouv\u00e9 jusqu'ici"
        {Parcourir -1} "revoir le coup pr\u00e9c\u00e9dent de la partie"
        {Parcourir 1} "revoir le coup suivant"
        {Parcourir debut} "revoir la position de d\u00e9part"
        {Parcourir fin} "revenir \u00e0 la partie"
        EntreeHorsDuDamier "jouer au clavier sur le damier (comme Tab)"
        {DeplacerCurseur gauche} "trou pr\u00e9c\u00e9dent de la rang\u00e9e"
        {DeplacerCurseur droite} "trou suivant de la rang\u00e9e"
        {DeplacerCurseur haut} "rang\u00e9e du dessus"
        {DeplacerCurseur bas} "rang\u00e9e du dessous"
        Abandonner "abandonner la partie"
        ProposerNulle "proposer la nulle"
        ValiderCurseur "choisir le pion sous le curseur, puis sa case"
    }
    set aides(apropos) [list "\u00c0 propos" [join {
        "Rizev \u2014 dames chinoises sur l'\u00e9toile de 121 trous."
        "Version @VERSION@"
        ""
        "L'ordinateur joue par anticipation, par exp\u00e9rience, en joueur fort ou par apprentissage. Les parties finies sont ajout\u00e9es \u00e0 parties.txt et leurs scores \u00e0 stats.txt, vos r\u00e9sultats \u00e0 resultats.txt et adversaires.txt, dans le dossier de travail ; les r\u00e9glages de la fen\u00eatre y sont gard\u00e9s dans reglages.txt."
    } \n]]
}

# A key sequence as the help names it: <Control-z> is Ctrl+Z.
proc ::virovove::NomDeTouche {sequence} {
    set touche [string trim $sequence <>]
    set touche [string map {Control- Ctrl+ Key- ""} $touche]
    set nom [string map [list Escape \u00c9chap Left \u2190 Right \u2192 Up \u2191 Down \u2193 \
        Home D\u00e9but End Fin Return Entr\u00e9e KP_Enter "Entr\u00e9e (pav\u00e9)" space Espace] \
        [lindex [split $touche +] end]]
    set debut [expr {[string first + $touche] >= 0 ? "[lindex [split $touche +] 0]+" : ""}]
    if {[string length $nom] == 1} { set nom [string toupper $nom] }
    return $debut$nom
}

# The keys bound on the main window, then in the stored games' viewer, each with what it does,
# from the bindings themselves.
proc ::virovove::TexteDesRaccourcis {} {
    variable actions
    set lignes {}
    variable touches_vue
    set principales {}
    foreach sequence [lsort [bind .]] { lappend principales $sequence [bind . $sequence] }
    # The board's own keys end with "; break", which keeps them from the window's.
    set damier {}
    foreach sequence [lsort [bind .jeu.damier]] {
        set script [bind .jeu.damier $sequence]
        if {[regsub {; break$} $script {} script]} { lappend damier $sequence $script }
    }
    foreach {titre liaisons} [list "Dans la fen\u00eatre du jeu :" $principales \
            "Sur le damier, une fois choisi par Tab ou Entr\u00e9e :" $damier \
            "Dans les parties enregistr\u00e9es :" $touches_vue] {
        lappend lignes $titre
        # In the order of the actions' list, the keys doing the same thing on one line.
        set rangs [dict keys $actions]
        set touches [dict create]
        foreach {sequence script} $liaisons {
            # [namespace code X] is "::namespace inscope ::virovove X": the words after it.
            if {[lindex $script 0] eq "::namespace"} { set script [lindex $script 3] }
            foreach commande [split $script \;] {
                set commande [string trim $commande]
                set cle [lsearch -inline -exact $rangs [lrange $commande 0 1]]
                if {$cle eq ""} { set cle [lsearch -inline -exact $rangs [lindex $commande 0]] }
                if {$cle ne ""} {
                    dict lappend touches [lsearch -exact $rangs $cle] [NomDeTouche $sequence]
                    break
                }
            }
        }
        foreach rang [lsort -integer [dict keys $touches]] {
            lappend lignes "  [join [dict get $touches $rang] {, }] \t[dict get $actions [lindex $rangs $rang]]"
        }
        lappend lignes ""
    }
    join [lrange $lignes 0 end-1] \n
}

# A window of help on one subject: regles, facons, raccourcis or apropos, sized to its text and
# scrolled when the screen is too small for it.
proc ::virovove::Aide {sujet} {
    variable aides
    set w .aide
    destroy $w
    toplevel $w
    lassign $aides($sujet) titre texte
    if {$sujet eq "raccourcis"} { set texte [TexteDesRaccourcis] }
    set texte [string map [list @VERSION@ $::rizev_version] $texte]
    wm title $w "Rizev \u2014 $titre"
    wm transient $w .
    ttk::frame $w.f -padding 10
    pack $w.f -fill both -expand 1
    if {$sujet eq "regles"} {
        canvas $w.f.dessin -width 420 -height 110 -background #e3c28c -highlightthickness 0
        DessinerSautLong $w.f.dessin
        grid $w.f.dessin - -pady {0 8}
    }
    text $w.f.texte -wrap word -width 70 -height 10 -relief flat -font TkTextFont \
        -background [ttk::style lookup TFrame -background] -padx 4 \
        -yscrollcommand [list $w.f.defil set]
    ttk::scrollbar $w.f.defil -command [list $w.f.texte yview]
    # The keys' descriptions in one column, past the longest list of keys.
    set largeur 0
    foreach ligne [split $texte \n] {
        if {[regexp {^  ([^\t]*)\t} $ligne -> touches]} {
            set largeur [expr {max($largeur, [font measure TkTextFont "  $touches"])}]
        }
    }
    # A description too long for one line goes on in its column.
    if {$largeur > 0} {
        $w.f.texte configure -tabs [list [expr {$largeur + 12}]]
        $w.f.texte tag configure colonne -lmargin2 [expr {$largeur + 12}]
    }
    $w.f.texte insert end $texte colonne
    $w.f.texte configure -state disabled
    ttk::button $w.f.fermer -text Fermer -command [list destroy $w]
    grid $w.f.texte $w.f.defil -sticky nsew
    grid $w.f.fermer - -sticky e -pady {8 0}
    grid rowconfigure $w.f $w.f.texte -weight 1
    grid columnconfigure $w.f 0 -weight 1
    bind $w <Escape> [list destroy $w]
    focus $w.f.fermer
    # As many lines as the text takes at this width, up to what the screen holds.
    update idletasks
    set lignes [$w.f.texte count -displaylines 1.0 end]
    set ligne [font metrics TkTextFont -linespace]
    set place [expr {([winfo screenheight $w] - 200) / $ligne}]
    $w.f.texte configure -height [expr {max(3, min($lignes + 1, $place))}]
}

# A long symmetric jump along one row: two free holes before the piece jumped over, two after.
proc ::virovove::DessinerSautLong {c} {
    variable couleurs
    set pas 50
    set y 70
    set r 14
    for {set k 0} {$k < 7} {incr k} {
        set x [expr {40 + $k * $pas}]
        $c create oval [expr {$x - 6}] [expr {$y - 6}] [expr {$x + 6}] [expr {$y + 6}] \
            -fill #7a5330 -outline #5c3b1e
    }
    foreach {k couleur} [list 0 [lindex $couleurs 5] 3 [lindex $couleurs 3]] {
        set x [expr {40 + $k * $pas}]
        $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
            -fill $couleur -outline #3a2a1a
    }
    set x6 [expr {40 + 6 * $pas}]
    $c create oval [expr {$x6 - $r}] [expr {$y - $r}] [expr {$x6 + $r}] [expr {$y + $r}] \
        -outline [lindex $couleurs 5] -width 3 -dash {4 3}
    $c create line 40 [expr {$y - 18}] [expr {40 + 3 * $pas}] 12 $x6 [expr {$y - 18}] \
        -smooth 1 -arrow last -width 2 -fill #3a2a1a
    $c create text [expr {40 + 1.5 * $pas}] [expr {$y + 28}] -text "2 trous libres" -fill #3a2a1a
    $c create text [expr {40 + 4.5 * $pas}] [expr {$y + 28}] -text "2 trous libres" -fill #3a2a1a
}
