# The stored games viewer, the statistics by opponent, the help and the window's language.
#   rizev vue_test.tcl <working folder> <virovove.tcl> <folder for screenshots>
source [file join [file dirname [info script]] outils.tcl]
lassign $::arguments script captures
file mkdir $captures

# A stored game played through the commands before the window opens: side 0 by the computer's
# look-ahead (recorded before its move), side 5 by the strong player's advice entered as the
# person's moves (recorded after them), until one side wins.
unset -nocomplain env(RIZEV_LSA)
proc JouerUnePartie {} {
    Premier_a_jouer 3
    for {set k 0} {$k < 600} {incr k} {
        set camp [expr {$k % 2 == 0 ? 0 : 5}]
        if {$camp == 0} {
            Ordi_Jouer 0 0
        } else {
            scan [Conseil 5] {%d %d %d %d %d} piece ox oy nx ny
            Joueur $piece $ox $oy $nx $ny
        }
        JoueurGagne $camp
        if {$::GAGNE == $camp} { return $camp }
    }
    error "aucun vainqueur en 600 coups"
}
set ::gagnant [JouerUnePartie]

source $script
tkwait visibility .jeu.damier
update
namespace eval ::virovove {}
set ::virovove::etat(animation) 0
set ::questions {}
proc ::virovove::Confirmer {question} { lappend ::questions $question; return 1 }

# Every widget of w's window inside it and at least its requested size.
proc Coupes {w} {
    set fautes {}
    foreach e [winfo children $w] {
        if {[winfo class $e] in {TFrame Frame}} { lappend fautes {*}[Coupes $e]; continue }
        if {![winfo ismapped $e]} continue
        set racine [winfo toplevel $e]
        set x [expr {[winfo rootx $e] - [winfo rootx $racine]}]
        set y [expr {[winfo rooty $e] - [winfo rooty $racine]}]
        if {$x < 0 || $y < 0 || $x + [winfo width $e] > [winfo width $racine]
            || $y + [winfo height $e] > [winfo height $racine]
            || ([winfo class $e] eq "TButton" && [winfo width $e] < [winfo reqwidth $e])} {
            lappend fautes $e
        }
    }
    return $fautes
}

# ---------------------------------------------------------------------------------------------
# The decode.

test decodage-1 {each record is decoded as the board after its move: the computer's recorded before, the person's after} -body {
    lassign [Parties_Index parties.txt] - index
    lassign [lindex $index end] debut n score apres
    set coups [Partie_Vue parties.txt $debut $n $score]
    set fautes {}
    set rouges 0
    foreach coup $coups {
        lassign $coup camp personne l0 c0 l1 c1 pion trous
        set sur [dict create]
        foreach {l co k} $trous { dict set sur $l,$co $k }
        # After the move: the destination holds the mover, the origin is empty.
        if {$camp ni {0 5} || $personne != ($camp == 5) || [dict exists $sur $l0,$c0]
            || [dict get $sur $l1,$c1] != $camp || $pion < 0 || $pion / 10 != $camp
            || [dict size $sur] != 60} {
            lappend fautes $coup
        }
        if {$camp == 5} { incr rouges }
    }
    # The winner's ten pieces stand in the opposite point after the last move.
    set arrives 0
    foreach {l co k} [lindex $coups end 7] {
        if {$k == $::gagnant && (($k == 5 && $l <= 4) || ($k == 0 && $l >= 14))} { incr arrives }
    }
    list [llength $fautes] [expr {$apres == $rouges}] [expr {$n == [llength $coups]}] $arrives
} -result {0 1 1 10}

test decodage-2 {a record that is neither before nor after its move is shown as it stands; a bad call is refused} -body {
    Ecrire autre.txt "7   13 9 15 9  b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 \n\n"
    lassign [lindex [Parties_Index autre.txt] 1 0] debut n score apres
    lassign [lindex [Partie_Vue autre.txt $debut $n $score] 0] camp personne - - - - pion trous
    list $apres $camp $personne $pion [expr {[llength $trous] / 3}] \
        [catch {Partie_Vue autre.txt} m] $m [catch {Partie_Vue autre.txt 0 0 7} m] $m
} -cleanup {
    file delete autre.txt
} -result [list 0 -1 0 -1 60 1 {wrong # args: should be "Partie_Vue chemin position coups score"} \
    1 "Partie_Vue : coups \"0\" invalide, entier de 1 \u00e0 1000 attendu"]

# ---------------------------------------------------------------------------------------------
# The viewer.

test vue-1 {the viewer draws the star, follows the slider, marks the person's game and is never cut} -body {
    .menu.affichage invoke "Parties enregistr\u00e9es\u2026"
    update
    set a .archives.f
    set n [llength [lindex [Parties_Index parties.txt] 1]]
    $a.liste selection clear 0 end
    $a.liste selection set [expr {$n - 1}]
    event generate $a.liste <<ListboxSelect>>
    update
    set sorties [list [$a.liste itemcget end -foreground] [llength [$a.damier find withtag trou]] \
        [llength [$a.damier find withtag etoile]] [$a.qui cget -text]]
    # The slider to move 2, the person's first move: its destination is drawn full.
    $a.curseur set 2
    update
    lassign [lindex $::virovove::archives(coups) 1] camp personne l0 c0 l1 c1
    lappend sorties [regexp {coup 2 sur} [$a.etat cget -text]] $camp \
        [llength [$a.damier find withtag c${l1}_$c1]] [llength [$a.damier find withtag c${l0}_$c0]] \
        [string match "*Ce coup est le v\u00f4tre." [$a.qui cget -text]]
    exec /usr/bin/import -window [winfo id .archives] [file join $captures vue.png]
    foreach taille {420x380 1000x800} {
        wm geometry .archives $taille
        update
        after 100 {set ::tic 1}
        vwait ::tic
        update
        lappend sorties [Coupes .archives]
    }
    exec /usr/bin/import -window [winfo id .archives] [file join $captures vue-grande.png]
    set sorties
} -result [list #b3202a 121 10 "Votre partie : vous jouiez les rouges." 1 5 1 0 1 {} {}]

test vue-2 {"Ouvrir dans le plateau" replays the game up to the move shown, the person on red} -body {
    set a .archives.f
    $a.curseur set 7
    update
    set attendus [lrange $::virovove::archives(coups) 0 6]
    $a.pas.ouvrir invoke
    Attendre {[Attente] && [llength $::virovove::historique] == 7}
    update
    set fautes 0
    foreach entree $::virovove::historique coup $attendus {
        if {[lrange $entree 0 5] ne [list [lindex $coup 0] [lindex $coup 6] {*}[lrange $coup 2 5]]} {
            incr fautes
        }
    }
    list [winfo exists .archives] $::virovove::etat(mode) $::virovove::etat(premier) $fautes \
        $::virovove::etat(tour)
} -result {0 3 0 0 5}

# ---------------------------------------------------------------------------------------------
# Statistics.

test stats-1 {a game's end is noted by opponent and level, draws included, written whole} -body {
    file delete adversaires.txt resultats.txt
    Ecrire adversaires.txt "ligne abimee\n"
    set ::virovove::etat(mode) 2
    set ::virovove::etat(jeu) fort
    ::virovove::ChoisirNiveau 4
    ::virovove::NoterResultat 5
    set ::virovove::etat(jeu) normal
    ::virovove::NoterResultat nul
    ::virovove::NoterResultat 0
    set texte [Lire adversaires.txt]
    list [regexp {^ligne abimee\n\d+ 2 5 fort 4\n\d+ 2 nul normal 0\n\d+ 2 0 normal 0\n$} $texte] \
        [regexp {^\d+ 2 5\n\d+ 2 0\n$} [Lire resultats.txt]] [file exists adversaires.txt.nouveau]
} -result {1 1 0}

test stats-2 {the statistics count wins, draws and losses by opponent and plot them over time, with axis labels} -body {
    Ecrire resultats.txt "1700000000 2 5\n1700000100 3 0\n1700000300 2 5\n"
    Ecrire adversaires.txt "1700000100 3 0 fort 2\n1700000200 2 nul fort 2\n1700000300 2 5 lsa 0\nabc\n"
    .menu.affichage invoke "Statistiques\u2026"
    update
    set t .stats.f.table
    set lignes [lmap id [$t children {}] { list [$t item $id -text] [$t item $id -values] }]
    set tous [llength [.stats.f.courbe find withtag point]]
    set textes {}
    foreach i [.stats.f.courbe find withtag axe] {
        if {[.stats.f.courbe type $i] eq "text"} { lappend textes [.stats.f.courbe itemcget $i -text] }
    }
    exec /usr/bin/import -window [winfo id .stats] [file join $captures statistiques.png]
    $t selection set [lindex [$t children {}] end]
    update
    list $lignes $tous [llength [.stats.f.courbe find withtag point]] \
        [expr {"Nombre de parties (cumul\u00e9)" in $textes}] \
        [string match "*1 ligne illisible ignor\u00e9e dans adversaires.txt*" [.stats.f.avis cget -text]]
} -cleanup {
    destroy .stats
    file delete resultats.txt adversaires.txt
} -result [list [list {{Tous les adversaires} {2 1 1}} [list "fort, moyen" {0 1 1}] \
    [list "non not\u00e9" {1 0 0}] [list "par exp\u00e9rience (LSA)" {1 0 0}]] 4 1 1 1]

test stats-3 {numbers with leading zeros are decimals, an 8 or a 9 among them included} -body {
    Ecrire stats.txt "09\n-0450\n"
    Ecrire resultats.txt "01700000009 2 5\n"
    Ecrire adversaires.txt "01700000009 2 5 normal 0\n"
    .menu.affichage invoke "Statistiques\u2026"
    update
    set t .stats.f.table
    list [.stats.f.parties cget -text] \
        [lmap id [$t children {}] { list [$t item $id -text] [$t item $id -values] }]
} -cleanup {
    destroy .stats
    file delete stats.txt resultats.txt adversaires.txt
} -result [list "Parties enregistr\u00e9es : 2 \u2014 gagn\u00e9es par les bleus : 1, par les rouges : 1" \
    {{{Tous les adversaires} {1 0 0}} {normal {1 0 0}}}]

# ---------------------------------------------------------------------------------------------
# Help, language and the smaller things.

test aide-1 {the keys listed are the window's bindings; About names the version; the help fits its text} -body {
    ::virovove::Aide raccourcis
    update
    set texte [.aide.f.texte get 1.0 end]
    set sorties {}
    foreach touche {Ctrl+S Ctrl+O Ctrl+Z \u2190 \u2192 \u00c9chap F1} {
        lappend sorties [string match "*\n  $touche *" $texte]
    }
    ::virovove::Aide facons
    update
    # The whole text in sight, the last line included.
    lappend sorties [expr {[lindex [.aide.f.texte yview] 1] == 1.0}] [winfo exists .aide.f.defil]
    exec /usr/bin/import -window [winfo id .aide] [file join $captures aide.png]
    ::virovove::Aide apropos
    update
    lappend sorties [regexp "Version $::rizev_version\n" [.aide.f.texte get 1.0 end]] \
        [regexp {^\d+\.\d+} $::rizev_version]
} -cleanup {
    destroy .aide
} -result {1 1 1 1 1 1 1 1 1 1 1}

test langue-1 {Tk's dialogs speak French; a question keeps its "?" on its line; menus say the modes in words} -body {
    set libelles {}
    for {set k 0} {$k < 4} {incr k} { lappend libelles [.menu.partie entrycget $k -label] }
    list [namespace eval ::tk {::msgcat::mc &Yes}] [namespace eval ::tk {::msgcat::mc &No}] \
        [namespace eval ::tk {::msgcat::mc "&Save"}] \
        [::virovove::Insecable "Quitter ? Oui ! Non : peut-\u00eatre ; bon"] \
        [lsearch -all -regexp $libelles {[0-9]\.}] [.outils.mode2 cget -text]
} -result [list &Oui &Non &Sauvegarder "Quitter\u00a0? Oui\u00a0! Non\u00a0: peut-\u00eatre\u00a0; bon" {} \
    "Vous commencez"]

test niveau-1 {the level box is greyed for the ways that take no level} -body {
    set sorties {}
    foreach jeu {normal fort lsa appris} {
        set ::virovove::etat(jeu) $jeu
        update
        lappend sorties [.jeu.cote.niveau instate disabled] [.jeu.cote.niveau get]
    }
    set sorties
} -cleanup {
    set ::virovove::etat(jeu) normal
} -result [list 1 \u2014 0 expert 1 \u2014 0 expert]

test barre-1 {a status message that wraps onto a second line does not move the board} -body {
    wm geometry . 700x600
    update
    ::virovove::Message "Court."
    update
    set avant [winfo height .jeu.damier]
    ::virovove::Message "Ce message passe sur une deuxi\u00e8me ligne ici."
    update
    list [expr {[winfo height .jeu.damier] - $avant}]
} -result 0

test conseil-1 {the hint's arrow head stops at the destination's ring} -body {
    ::virovove::NouvellePartie 2
    Attendre {[Attente]}
    set ::virovove::etat(conseil) {14 10 13 9 {{14 10} {13 9}}}
    ::virovove::DessinerConseil
    update
    set c .jeu.damier
    lassign [lrange [$c coords fleche] end-1 end] x y
    lassign [::virovove::Centre 13 9] xc yc
    expr {hypot($x - $xc, $y - $yc) >= $::virovove::etat(u) * 1.0}
} -cleanup {
    set ::virovove::etat(conseil) {}
    ::virovove::DessinerConseil
} -result 1

Terminer
