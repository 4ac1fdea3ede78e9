# The window played from the keyboard, the computer told to play at once, and the buttons and the
# status line while the computer thinks.
#   rizev clavier_test.tcl <working folder> <virovove.tcl>
source [file join [file dirname [info script]] outils.tcl]
lassign $::arguments script

source $script
tkwait visibility .jeu.damier
update

set c .jeu.damier
set ::virovove::pause_machines 20
set ::virovove::etat(animation) 0
proc ::virovove::Confirmer {question} { return 1 }
proc ::virovove::Avertir {texte} {}

proc Nouvelle {mode} {
    ::virovove::NouvellePartie $mode
    Attendre {$::virovove::etat(libre) eq ""}
}

proc Touches {w args} {
    foreach touche $args {
        event generate $w <KeyPress-$touche>
        update
    }
}

proc Anneau {} {
    set c .jeu.damier
    set items [$c find withtag curseur]
    if {$items eq ""} { return {} }
    list $::virovove::etat(curseur) [expr {[lindex [$c find all] end] == $items}]
}

# Gives w the keyboard focus and waits for the board to see it come or go: the X server sends the
# focus events, maybe after one update.
proc Focus {w} {
    focus -force $w
    Attendre [expr {$w eq ".jeu.damier" ? {$::virovove::etat(clavier)} : {!$::virovove::etat(clavier)}}]
    update
}

# ---------------------------------------------------------------------------------------------

test clavier-1 {with the focus, the arrows move a ring over the holes and Enter, space play} -body {
    Focus $c
    set sorties [list [Anneau]]
    # Up then down comes back; left and right follow the row; the star's edge stops.
    Touches $c Up
    lappend sorties [Anneau]
    Touches $c Down Down
    lappend sorties [Anneau]
    Touches $c Up Up Up Left Left
    lappend sorties [Anneau]
    Touches $c Return
    lappend sorties $::virovove::etat(selection) [lsort $::virovove::etat(destinations)] [Anneau]
    Touches $c Up Left space
    lappend sorties $::COUP $::virovove::positions(56)
    Attendre {[Attente] && $::virovove::etat(tour) == 5}
    lappend sorties [llength $::virovove::historique] [lindex [Anneau] 1]
} -result {{{17 13} 1} {{16 14} 1} {{17 13} 1} {{14 10} 1} 56 {{13 11} {13 9}} {{14 10} 1} {56 10 14 09 13} {13 9} 2 1}

test clavier-2 {Enter on a piece not the person's says why; Escape drops a selection} -body {
    Focus $c
    # A blue piece: row 3, the first hole of the point's third row.
    set ::virovove::etat(curseur) [lrange [lsearch -inline -index 0 [Plateau_Pions] 3] 1 2]
    Touches $c Return
    set sorties [list [Statut] $::virovove::etat(selection)]
    set ::virovove::etat(curseur) $::virovove::positions(57)
    Touches $c space
    lappend sorties $::virovove::etat(selection)
    Touches $c Escape
    lappend sorties $::virovove::etat(selection) [Statut]
} -result [list "Ce pion n'est pas \u00e0 vous : cliquez sur un pion rouge." {} 57 {} \
    "\u00c0 vous de jouer : cliquez sur un pion rouge."]

test clavier-3 {without the focus no ring is drawn and the arrows leave the cursor; Enter brings it back} -body {
    Focus .
    set avant $::virovove::etat(curseur)
    set sorties [list [Anneau]]
    Touches . Left Up
    lappend sorties [expr {$::virovove::etat(curseur) eq $avant}] [Anneau]
    Touches . Return
    Attendre {$::virovove::etat(clavier)}
    update
    lappend sorties [focus] [expr {[Anneau] eq [list $avant 1]}]
} -result [list {} 1 {} .jeu.damier 1]

# ---------------------------------------------------------------------------------------------

test maintenant-1 {while the computer thinks: no hint, and "Jouer maintenant" plays its move now} -body {
    Nouvelle 2
    ::virovove::ChoisirNiveau 4
    set sorties [list [.barre.conseil cget -state] [.jeu.cote.ordi.maintenant cget -state]]
    ::virovove::JouerPersonne 56 13 9
    Attendre {$::virovove::etat(occupe)}
    set menu [.menu.partie entrycget $::virovove::etat(entree_conseil) -state]
    lappend sorties [.barre.conseil cget -state] $menu [.jeu.cote.ordi.maintenant cget -state] \
        [.menu.partie entrycget $::virovove::etat(entree_maintenant) -state]
    focus -force .
    event generate . <Control-j>
    # The search stops at its next look at the clock, far before its budget.
    lappend sorties [Statut]
    Attendre {[Attente] && $::virovove::etat(tour) == 5}
    lappend sorties [llength $::virovove::historique] [lindex $::virovove::historique 1 0] \
        [.barre.conseil cget -state] [.jeu.cote.ordi.maintenant cget -state]
} -result [list normal disabled disabled disabled normal normal \
    "Je joue le meilleur coup trouv\u00e9 jusqu'ici\u2026" 2 0 normal disabled]

test maintenant-2 {between two computers, the status names the side to think while a move slides} -body {
    set ::virovove::etat(jeu) normal
    set ::virovove::etat(animation) 1
    set ::virovove::pause_image 100
    Nouvelle 1
    Attendre {$::virovove::etat(anime) ne ""}
    set qui [expr {$::virovove::etat(tour) == 0 ? "Les rouges" : "Les bleus"}]
    set vu [Statut]
    ::virovove::ArreterOuReprendre
    set ::virovove::etat(animation) 0
    set ::virovove::pause_image 25
    Attendre {[Attente]}
    Nouvelle 2
    expr {$vu eq "$qui r\u00e9fl\u00e9chissent\u2026" ? 1 : $vu}
} -result 1

Terminer
