# Games that end: the rule the window plays under, resigning and a draw offer, with the commands
# they go through.
#   rizev regle_test.tcl <working folder> <virovove.tcl>
source [file join [file dirname [info script]] outils.tcl]
lassign $::arguments script

# ---------------------------------------------------------------------------------------------
# The commands, before the window: their words are checked as their neighbours' are.

test commandes-1 {the commands of the end of a game check their words and need a game} -body {
    set sorties {}
    foreach appel {
        {Partie_Gagnee 5} {Camp_Arrive 0} {Camp_Peut_Jouer 5} {Nulle_Acceptee 5}
        {Partie_Gagnee} {Camp_Arrive 0 0} {Regle_Anti_Blocage 0 1} {Regle_Anti_Blocage 2}
    } {
        lappend sorties [Appel {*}$appel]
    }
    Premier_a_jouer 2
    foreach appel {{Partie_Gagnee 3} {Nulle_Acceptee x}} { lappend sorties [Appel {*}$appel] }
    lappend sorties [Regle_Anti_Blocage] [Camp_Peut_Jouer 5] [Camp_Arrive 5]
    join $sorties \n
} -result [join [list \
    {1 {Partie_Gagnee : aucune partie en cours, appeler d'abord Premier_a_jouer}} \
    {1 {Camp_Arrive : aucune partie en cours, appeler d'abord Premier_a_jouer}} \
    {1 {Camp_Peut_Jouer : aucune partie en cours, appeler d'abord Premier_a_jouer}} \
    {1 {Nulle_Acceptee : aucune partie en cours, appeler d'abord Premier_a_jouer}} \
    {1 {wrong # args: should be "Partie_Gagnee camp"}} \
    {1 {wrong # args: should be "Camp_Arrive camp"}} \
    {1 {wrong # args: should be "Regle_Anti_Blocage ?0|1?"}} \
    "1 {Regle_Anti_Blocage : valeur \"2\" invalide, entier de 0 \u00e0 1 attendu}" \
    {1 {Partie_Gagnee : camp "3" invalide, 0 ou 5 attendu}} \
    {1 {Nulle_Acceptee : camp "x" invalide, 0 ou 5 attendu}} \
    0 1 0] \n]

# ---------------------------------------------------------------------------------------------
# The window.

source $script
tkwait visibility .jeu.damier
update
set ::virovove::etat(animation) 0
RepondreAuxQuestions

# A new game of mode once the computer has let go of its turn.
proc Nouvelle {mode} {
    .outils.mode$mode invoke
    Attendre {$::virovove::etat(libre) eq "" && !$::virovove::etat(fin)}
}

# Blue keeps pieces 0 and 1 home, at (1, 13) and (2, 12), and sends the others to the middle; red
# fills the rest of that point but for (4, 10), with piece 50 one step away at (5, 9).
set bloque {
    2 9 9  3 9 11  4 9 13  5 9 15  6 9 17  7 9 19  8 9 21  9 8 6
    51 2 14  52 3 11  53 3 13  54 3 15  55 4 12  56 4 14  57 4 16  50 5 9
}

test reglage-1 {the anti-block rule is on by default, a checkbutton of the Partie menu, kept in\
        reglages.txt only when off} -body {
    set sorties [list $::virovove::etat(antiblocage) [Regle_Anti_Blocage]]
    set entree [.menu.partie index "R\u00e8gle anti-blocage"]
    lappend sorties [.menu.partie type $entree]
    ::virovove::EcrireReglages
    lappend sorties [lsearch -inline -glob [Lignes reglages.txt] anti*]
    .menu.partie invoke $entree
    lappend sorties $::virovove::etat(antiblocage) [Regle_Anti_Blocage]
    ::virovove::EcrireReglages
    lappend sorties [lsearch -inline -glob [Lignes reglages.txt] anti*]
    set f [open reglages.txt w]
    puts $f "antiblocage 1"
    close $f
    ::virovove::LireReglages
    lappend sorties $::virovove::etat(antiblocage) [Regle_Anti_Blocage]
    set f [open reglages.txt w]
    puts $f "antiblocage 0"
    close $f
    ::virovove::LireReglages
    lappend sorties $::virovove::etat(antiblocage)
    set f [open reglages.txt w]
    puts $f "antiblocage oui"
    close $f
    ::virovove::LireReglages
    lappend sorties $::virovove::etat(antiblocage)
} -cleanup {
    set ::virovove::etat(antiblocage) 1
    file delete reglages.txt
} -result {1 1 checkbutton {} 0 0 {antiblocage 0} 1 1 0 0}

test gain-1 {under the rule the person's move that fills the blocked point wins and is stored like\
        any win} -body {
    file delete parties.txt stats.txt
    Nouvelle 2
    Teleporter $bloque
    Clic p50
    Clic d4_10
    Attendre {$::virovove::etat(fin)} 5000
    list $::GAGNE [Statut] [llength [Lignes stats.txt]] [expr {[llength [Lignes parties.txt]] > 0}] \
        [Camp_Arrive 5]
} -result [list 5 "Vous avez gagn\u00e9, bravo !" 1 1 1]

test gain-2 {without the rule the same move wins nothing: the computer plays on} -body {
    file delete parties.txt stats.txt
    set ::virovove::etat(antiblocage) 0
    Nouvelle 2
    Teleporter $bloque
    Clic p50
    Clic d4_10
    # The computer answers once it has let go of its turn.
    Attendre {$::virovove::etat(tour) == 5 && !$::virovove::etat(occupe)
        && $::virovove::etat(apres) eq "" && $::virovove::etat(anime) eq ""}
    list $::GAGNE $::virovove::etat(fin) [Camp_Arrive 5] [file exists stats.txt] \
        [lindex $::virovove::historique end 0]
} -cleanup {
    set ::virovove::etat(antiblocage) 1
} -result {-1 0 0 0 0}

test gain-3 {the strong player, in the window, sees the anti-block win and takes it} -body {
    set ::virovove::etat(jeu) fort
    Nouvelle 2
    # Red keeps pieces 50 and 51 home; blue fills the rest of that point but for (14, 10), with
    # piece 0 one step away.
    Teleporter {
        52 9 5  53 9 7  54 9 9  55 9 11  56 9 13  57 9 15  58 9 17  59 9 19
        1 16 14  2 15 11  3 15 13  4 15 15  5 14 12  6 14 14  7 14 16  0 13 9
    }
    Clic p59
    Clic d[join [lindex $::virovove::etat(destinations) 0] _]
    Attendre {$::virovove::etat(fin)}
    list $::GAGNE [Statut] [lrange [lindex $::virovove::historique end] 0 5]
} -cleanup {
    set ::virovove::etat(jeu) normal
} -result [list 0 "J'ai gagn\u00e9 !" {0 0 13 9 14 10}]

test abandon-1 {Ctrl+A: the person resigns, the computer wins; nothing goes to parties.txt, the\
        person's result is noted} -body {
    Nouvelle 2
    file delete parties.txt stats.txt resultats.txt
    set ::questions {}
    focus -force .
    event generate . <Control-a>
    update
    set fin [list $::virovove::etat(fin) [Statut] $::questions $::GAGNE [file exists parties.txt] \
        [lrange [lindex [Lignes resultats.txt] 0] 1 end]]
    # Once over, nothing more to give up or offer.
    ::virovove::Abandonner
    lappend fin [Statut]
    ::virovove::ProposerNulle
    lappend fin [Statut]
} -result [list 1 "Vous abandonnez : j'ai gagn\u00e9." {{Abandonner la partie ?}} -1 0 {2 0} \
    "Vous abandonnez : j'ai gagn\u00e9. \u2014 la partie est finie : \u00ab Nouvelle partie \u00bb pour rejouer." \
    "Vous abandonnez : j'ai gagn\u00e9. \u2014 la partie est finie : \u00ab Nouvelle partie \u00bb pour rejouer."]

test abandon-2 {a resignation the person takes back in the dialog changes nothing} -body {
    Nouvelle 2
    set ::reponse 0
    ::virovove::Abandonner
    list $::virovove::etat(fin) [Statut]
} -cleanup {
    set ::reponse 1
} -result [list 0 "\u00c0 vous de jouer : cliquez sur un pion rouge."]

test nulle-1 {Ctrl+L in an even game: the computer refuses the draw and the game goes on} -body {
    Nouvelle 2
    focus -force .
    event generate . <Control-l>
    update
    list $::virovove::etat(fin) [Statut] [lindex [Nulle_Acceptee 5] 0]
} -result [list 0 "Je refuse la nulle : je ne m'estime pas perdu. \u00c0 vous de jouer." 0]

test nulle-2 {the draw offered where the computer is far behind is accepted; nothing is stored} -body {
    Nouvelle 2
    file delete parties.txt stats.txt
    # Red has left its point for rows 5 and 6; blue has not moved.
    Teleporter {
        50 5 9  51 5 11  52 5 13  53 5 15  54 5 17  55 6 8  56 6 10  57 6 12  58 6 14  59 6 16
    }
    set avis [Nulle_Acceptee 5]
    ::virovove::ProposerNulle
    list [lindex $avis 0] [expr {[lindex $avis 1] <= -20}] $::virovove::etat(fin) [Statut] \
        $::GAGNE [file exists stats.txt]
} -result [list 1 1 1 "Partie nulle : j'accepte votre proposition." -1 0]

test nulle-3 {two persons: the other side answers the offer} -body {
    Nouvelle 4
    set ::questions {}
    set camp $::virovove::etat(tour)
    set ::reponse 0
    ::virovove::ProposerNulle
    set refus [list $::virovove::etat(fin) [Statut]]
    set ::reponse 1
    ::virovove::ProposerNulle
    list [lindex $::questions 0] $refus $::virovove::etat(fin) [Statut]
} -cleanup {
    set ::reponse 1
} -match glob -result [list "Les * proposent la nulle. Les * l'acceptent-ils ?" \
    {0 {Les * refusent la nulle. Les * jouent.}} 1 "Partie nulle d'un commun accord."]

test nulle-4 {no draw nor resignation in a machine-machine game} -body {
    .outils.mode1 invoke
    Attendre {$::virovove::etat(libre) eq ""}
    ::virovove::ProposerNulle
    set nulle [Statut]
    ::virovove::Abandonner
    list $nulle [Statut] $::virovove::etat(fin)
} -cleanup {
    ::virovove::ArreterOuReprendre
} -result [list "L'ordinateur joue les deux camps : \u00ab Arr\u00eater \u00bb ou une nouvelle partie." \
    "L'ordinateur joue les deux camps : \u00ab Arr\u00eater \u00bb ou une nouvelle partie." 0]

Terminer
