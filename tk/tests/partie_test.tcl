# The game as the person studies it: their side at the bottom, review keys, the end's summary,
# undo after the end, saved games that remember who played. Screenshots land in <captures>.
#   rizev partie_test.tcl <working folder> <virovove.tcl> <captures folder>
source [file join [file dirname [info script]] outils.tcl]
lassign $::arguments script captures
file mkdir $captures

source $script
tkwait visibility .jeu.damier
update

namespace eval ::virovove {}
set c .jeu.damier
PreparerFenetre

proc Lire {fichier} {
    set f [open $fichier]
    set texte [read $f]
    close $f
    return $texte
}

proc Nouvelle {mode} {
    destroy .bilan
    .outils.mode$mode invoke
    Attendre {$::virovove::etat(libre) eq ""}
    Attendre {[Attente]}
}

# Plays n moves in a two-person game, each side's first listed destination of the pieces given
# in turn; returns the moves as {row0 col0 row1 col1}.
proc JouerDeux {pieces} {
    set joues {}
    foreach piece $pieces {
        lassign $::virovove::positions($piece) l0 c0
        Clic p$piece
        lassign [lindex $::virovove::etat(destinations) 0] l co
        Clic d${l}_$co
        lappend joues [list $l0 $c0 $l $co]
    }
    return $joues
}

proc Touche {touche} {
    focus -force .
    event generate . <$touche>
    update
}

# ---------------------------------------------------------------------------------------------
# Looking back through the game.

test revoir-1 {a position looked at keeps its own last moves ringed through any redraw} -body {
    Nouvelle 4
    set premier $::virovove::etat(tour)
    set pieces [expr {$premier == 5 ? {56 7 57} : {7 56 8}}]
    set joues [JouerDeux $pieces]
    .jeu.cote.liste selection clear 0 end
    .jeu.cote.liste selection set 0
    event generate .jeu.cote.liste <<ListboxSelect>>
    update
    set sorties {}
    # A resize, the coordinates toggled: each redraws the whole board.
    foreach geste {{::virovove::Redessiner} {.menu.affichage invoke 0} {.menu.affichage invoke 0}} {
        eval $geste
        update
        lassign [lindex $joues 0] l0 c0 l1 c1
        lappend sorties [TrouSous dernier${premier}_arrivee] [TrouSous dernier${premier}_origine] \
            [llength [$c find withtag dernier[expr {5 - $premier}]]]
    }
    Touche Escape
    lassign [lindex $joues 2] l0 c0 l1 c1
    lappend sorties [expr {[TrouSous dernier${premier}_arrivee] eq [list $l1 $c1]}]
    lassign [lindex $joues 0] l0 c0 l1 c1
    set attendu [lrepeat 3 [list $l1 $c1] [list $l0 $c0] 0]
    list [expr {[lrange $sorties 0 end-1] eq $attendu}] [lindex $sorties end]
} -result {1 1}

test revoir-2 {Left, Right, Home and End step through the game in the main window} -body {
    Nouvelle 4
    set premier $::virovove::etat(tour)
    set joues [JouerDeux [expr {$premier == 5 ? {56 7 57} : {7 56 8}}]]
    set fin [array get ::virovove::positions]
    set sorties {}
    foreach touche {Left Left Home Left Right End Right} {
        Touche $touche
        lappend sorties [list $::virovove::etat(vue) [.jeu.cote.liste curselection]]
    }
    # At the start every piece stands where it began; after End the game is back, and playable.
    Touche Home
    set depart [expr {[TrouSous p56] eq {14 10} && [TrouSous p7] eq {4 12}}]
    Touche End
    list $sorties $depart [expr {[array get ::virovove::positions] eq $fin}] \
        [::virovove::TourDeLaPersonne]
} -result {{{2 1} {1 0} {0 {}} {0 {}} {1 0} {{} {}} {{} {}}} 1 1 1}

# The share of points around the ring on the hole of tag's first item, at the ring's radius,
# that show colour on the screen (a pixel test: Tk reports an oval's -dash even where it draws
# it solid).
proc PartColoree {tag couleur} {
    set c .jeu.damier
    update
    set fichier [file join $::captures anneaux.png]
    exec /usr/bin/import -window [winfo id $c] $fichier
    set image [image create photo -file $fichier]
    lassign [Milieu [lindex [$c find withtag $tag] 0]] x y
    set r [expr {$::virovove::etat(u) * 0.95}]
    lassign [lmap v [winfo rgb . $couleur] {expr {$v / 257}}] rc gc bc
    set colores 0
    for {set a 0} {$a < 360} {incr a 4} {
        set px [expr {round($x + $r * cos($a * 3.14159265 / 180))}]
        set py [expr {round($y + $r * sin($a * 3.14159265 / 180))}]
        lassign [$image get $px $py] rp gp bp
        if {abs($rp - $rc) + abs($gp - $gc) + abs($bp - $bc) < 60} { incr colores }
    }
    image delete $image
    expr {$colores / 90.0}
}

test revoir-3 {the origin ring shows dashed on the screen, the arrival ring solid} -body {
    set rouge [lindex $::virovove::couleurs 5]
    set origine [PartColoree dernier5_origine $rouge]
    set arrivee [PartColoree dernier5_arrivee $rouge]
    list [expr {$origine > 0.3 && $origine < 0.75}] [expr {$arrivee > 0.9}]
} -result {1 1}

# ---------------------------------------------------------------------------------------------
# Your side at the bottom.

test camp-1 {playing blue turns the board: blue at the bottom, the computer answers with red} -body {
    .jeu.cote.camp.camp0 invoke
    Attendre {$::virovove::etat(libre) eq ""}
    Nouvelle 2
    lassign [Milieu t9_13] x0 y0
    set bas [list [expr {[lindex [Milieu p6] 1] > $y0}] [expr {[lindex [Milieu p56] 1] < $y0}] \
        [TrouSous p6]]
    set debut [list $::virovove::etat(camp) $::virovove::etat(tour) [Statut]]
    Clic p6
    lassign [lindex $::virovove::etat(destinations) 0] l co
    Clic d${l}_$co
    Attendre {[Attente] && [llength $::virovove::historique] == 2}
    exec /usr/bin/import -window [winfo id .] [file join $::captures bleus-en-bas.png]
    set camps [lmap e $::virovove::historique {lindex $e 0}]
    set noms [lmap e $::virovove::historique {::virovove::NomDuCamp [lindex $e 0]}]
    ::virovove::EcrireReglages
    set f [open reglages.txt]
    set reglages [read $f]
    close $f
    list $bas $debut $camps $noms [expr {"camp 0" in [split $reglages \n]}] [Statut]
} -result [list {1 1 {4 10}} [list 0 0 "\u00c0 vous de jouer : cliquez sur un pion bleu."] {0 5} \
    {Vous Moi} 1 "\u00c0 vous de jouer : cliquez sur un pion bleu."]

test camp-2 {blue's side is read back from the settings; machine first means red starts} -body {
    set ::virovove::etat(camp_choisi) 5
    ::virovove::LireReglages
    Nouvelle 3
    Attendre {[Attente] && [llength $::virovove::historique] == 1}
    list $::virovove::etat(camp_choisi) $::virovove::etat(premier) \
        [lindex $::virovove::historique 0 0] [::virovove::TourDeLaPersonne]
} -result {0 5 5 1}

test camp-3 {a win with blue counts as yours in the statistics} -body {
    set ::virovove::etat(camp_choisi) 0
    Nouvelle 2
    file delete resultats.txt
    # Red leaves its point; blue fills it but for (14, 10), with piece 0 one step away.
    foreach {piece l1 c1} {
        50 9 5  51 9 7  52 9 9  53 9 11  54 9 13  55 9 15  56 9 17  57 9 19  58 9 21  59 10 6
        1 17 13  2 16 12  3 16 14  4 15 11  5 15 13  6 15 15  7 14 12  8 14 14  9 14 16  0 13 9
    } {
        lassign $::virovove::positions($piece) l0 c0
        Joueur $piece $c0 $l0 $c1 $l1
        ::virovove::AppliquerCoup {*}[::virovove::LireCoup $::COUP]
    }
    ::virovove::MajPlateau
    Clic p0
    Clic d14_10
    Attendre {$::virovove::etat(fin)}
    set ligne [lrange [split [string trim [Lire resultats.txt]] " "] 1 end]
    ::virovove::Statistiques
    set vous [.stats.f.vous cget -text]
    destroy .stats
    # The teleported moves are not in the list: the summary says it cannot evaluate them.
    list [Statut] $ligne $vous [llength [.bilan.f.courbe find withtag vide]]
} -result [list "Vous avez gagn\u00e9, bravo !" {2 0 0} \
    "Vos parties contre l'ordinateur : gagn\u00e9es 1, perdues 0" 1]

# The column numbers below the star: none lies on its wood, whatever the size and the side.
proc NumerosSurLeBois {} {
    set c .jeu.damier
    set sur {}
    foreach item [$c find withtag coordonnee] {
        if {[$c itemcget $item -anchor] ne "n"} continue
        foreach autre [$c find overlapping {*}[$c bbox $item]] {
            if {"etoile" in [$c gettags $autre]} { lappend sur [$c itemcget $item -text] }
        }
    }
    lsort -unique -integer $sur
}

test coordonnees-1 {column numbers never overlap the star's tip, at any size, either side down} -body {
    set ::virovove::etat(coordonnees) 1
    set sorties {}
    foreach camp {5 0} {
        set ::virovove::etat(camp_choisi) $camp
        Nouvelle 4
        foreach taille {560x480 980x760 1260x1000} {
            wm geometry . $taille
            update
            ::virovove::Redessiner
            update
            lappend sorties [NumerosSurLeBois]
            set fichier [file join $::captures coordonnees-$camp-$taille.png]
            exec /usr/bin/import -window [winfo id .] $fichier
        }
    }
    set sorties
} -cleanup {
    set ::virovove::etat(coordonnees) 0
    wm geometry . 980x760
    update
} -result {{} {} {} {} {} {}}

# ---------------------------------------------------------------------------------------------
# A game you can study: its end.

test evaluations-1 {Partie_Evaluations: one value a position, side against side, passes kept} -body {
    set depart [Partie_Evaluations 5 {}]
    set bleu [Partie_Evaluations 0 {}]
    # Red steps forward, blue passes, blue's reply.
    set valeurs [Partie_Evaluations 5 {{10 14 9 13} {} {12 4 11 5}}]
    list [llength $valeurs] [expr {$depart == -$bleu}] [expr {[lindex $valeurs 1] > $depart}] \
        [expr {[lindex $valeurs 2] == [lindex $valeurs 1]}] \
        [expr {[lindex $valeurs 3] < [lindex $valeurs 2]}]
} -result {4 1 1 1 1}

test evaluations-2 {Partie_Evaluations refuses what is not a game, saying where} -body {
    set sorties {}
    foreach arguments {
        {} {5} {3 {}} {5x {}} {5 "\{"} {5 {{10 14 9}}} {5 {{10 14 9 x}}}
        {5 {{10 14 9 13} {10 14 9 13}}} {5 {{13 9 12 8}}} {5 {{4 10 26 14}}} {5 {{4 8 5 9}}}
    } {
        catch {Partie_Evaluations {*}$arguments} message
        lappend sorties $message
    }
    set sorties
} -result [list \
    {wrong # args: should be "Partie_Evaluations camp coups"} \
    {wrong # args: should be "Partie_Evaluations camp coups"} \
    {Partie_Evaluations : camp "3" invalide, 0 ou 5 attendu} \
    {Partie_Evaluations : camp "5x" invalide, 0 ou 5 attendu} \
    {Partie_Evaluations : liste des coups illisible} \
    {Partie_Evaluations : coup 1 "10 14 9" illisible, {oldx oldy newx newy} ou {} attendu} \
    {Partie_Evaluations : coup 1 "10 14 9 x" illisible, {oldx oldy newx newy} ou {} attendu} \
    {Partie_Evaluations : coup 2 aucun coup de (colonne 10, ligne 14) a (colonne 9, ligne 13)} \
    {Partie_Evaluations : coup 1 aucun coup de (colonne 13, ligne 9) a (colonne 12, ligne 8)} \
    {Partie_Evaluations : coup 1 aucun coup de (colonne 4, ligne 10) a (colonne 26, ligne 14)} \
    {Partie_Evaluations : coup 1 aucun coup de (colonne 4, ligne 8) a (colonne 5, ligne 9)}]

test fin-1 {a finished game opens its summary: result, moves, time, opponent, evaluation chart} -body {
    set ::virovove::etat(jeu) fort
    ::virovove::ChoisirNiveau 1 0
    Nouvelle 1
    Attendre {$::virovove::etat(fin)} 200000
    Attendre {[winfo exists .bilan]}
    update
    set h $::virovove::historique
    set joues [llength [lsearch -all -index 1 -integer -not $h -1]]
    set b .bilan.f
    set valeurs [::virovove::Evaluations]
    set gagnant [lindex $h end 0]
    exec /usr/bin/import -window root -crop 1280x800+0+0 [file join $::captures fin-de-partie.png]
    # A click on a swing shows the position after that move (the earliest one: after the last
    # move is the game itself).
    set k [llength $h]
    foreach item [$b.courbe find withtag ecart] {
        regexp {ecart(\d+)} [$b.courbe gettags $item] -> n
        if {[$b.courbe type $item] eq "text" && $n < $k} {
            set k $n
            set ecart $item
        }
    }
    lassign [$b.courbe bbox $ecart] x0 y0 x1 y1
    set x [expr {($x0 + $x1) / 2}]
    set y [expr {($y0 + $y1) / 2}]
    event generate $b.courbe <Motion> -x $x -y $y
    event generate $b.courbe <Button-1> -x $x -y $y
    update
    set vu [expr {$::virovove::etat(vue) == $k}]
    ::virovove::QuitterVue
    list $vu [$b.resultat cget -text] [expr {[$b.coups cget -text] eq "Coups jou\u00e9s : $joues"}] \
        [string match "Dur\u00e9e : *s" [$b.duree cget -text]] [$b.adversaire cget -text] \
        [expr {[llength $valeurs] == [llength $h] + 1}] \
        [expr {[lindex $valeurs end] == ($gagnant == $::virovove::etat(camp) ? 30000 : -30000)}] \
        [llength [$b.courbe find withtag courbe]] [llength [$b.courbe find withtag ecart]]
} -match glob -result [list 1 "Les * ont gagn\u00e9 !" 1 1 \
    "Adversaire : l'ordinateur contre lui-m\u00eame (fort, niveau d\u00e9butant)" 1 1 1 6]

test fin-2 {the biggest swings are the moves after which the evaluation moved most} -body {
    list [::virovove::PlusGrandsEcarts {0 5 -20 -18 40 40} 3] \
        [::virovove::PlusGrandsEcarts {0 30000} 2 100] [::virovove::PlusGrandsEcarts {7 7 7} 3]
} -result {{{4 58} {2 -25} {1 5}} {{1 100}} {}}

# The computer's turns asked, as {side way level}.
set ::tours {}
rename Ordi_Commencer Ordi_Commencer_vrai
proc Ordi_Commencer {args} {
    lappend ::tours $args
    Ordi_Commencer_Vrai {*}$args
}
interp alias {} Ordi_Commencer_Vrai {} Ordi_Commencer_vrai

test reprendre-1 {a finished game saved says how it was played; taken up again it goes on, paused} -body {
    set h $::virovove::historique
    set gagnant [lindex $h end 0]
    # Closed, the summary comes back from the menu.
    destroy .bilan
    .menu.partie invoke "Bilan de la partie*"
    set rouvert [winfo exists .bilan]
    ::virovove::EnregistrerPartie finie.partie
    set lignes [split [Lire finie.partie] \n]
    set reglages [regexp -inline {^mode 1 jeu fort niveau 1 camp 0 antiblocage 1 date [0-9-]+T[0-9:]+Z resultat gagne-([05])$} \
        [lindex $lignes 1]]
    .bilan.f.boutons.reprendre invoke
    update
    set repris [list $::virovove::etat(fin) $::virovove::etat(pause) [winfo exists .bilan] \
        [expr {[llength $::virovove::historique] == [llength $h] - 1}]]
    # The C side holds the game again: undo takes the move before back.
    ::virovove::Annuler
    Attendre {[Attente]}
    # The menu's Reprendre says a game under way is taken back by Annuler.
    .menu.partie invoke "Reprendre la partie finie"
    list $rouvert [expr {[lindex $reglages 1] == $gagnant}] $repris \
        [expr {[llength $::virovove::historique] == [llength $h] - 2}] [Statut]
} -result [list 1 1 {0 1 0 1} 1 \
    "La partie n'est pas finie : \u00ab Annuler \u00bb reprend un coup."]

test reprendre-2 {against the computer, taking up a lost game undoes its answer and your move} -body {
    # The game just played, as a game the loser played against the computer, from a file.
    set lignes [split [string trim [Lire finie.partie]] \n]
    set gagnant [expr {[lindex [split [lindex $lignes 1] -] end]}]
    set perdant [expr {5 - $gagnant}]
    set ligne "mode 2 jeu fort niveau 2 camp $perdant resultat gagne-$gagnant"
    set f [open perdue.partie w]
    puts $f [join [lreplace $lignes 1 1 $ligne] \n]
    close $f
    set ::virovove::etat(jeu) normal
    ::virovove::ChoisirNiveau 4 0
    ::virovove::OuvrirPartie perdue.partie
    Attendre {[winfo exists .bilan]}
    set h $::virovove::historique
    set fin [list [Statut] $::virovove::etat(camp) [lindex $h end 0]]
    .bilan.f.boutons.reprendre invoke
    Attendre {[Attente]}
    set repris [list $::virovove::etat(fin) [expr {[lindex $::virovove::historique end 0] == $gagnant}] \
        [expr {[llength $::virovove::historique] < [llength $h] - 1}] \
        [::virovove::TourDeLaPersonne] $::virovove::etat(jeu) $::virovove::etat(nom_niveau)]
    # The person plays a move again; the computer answers as the file said it played.
    set ::tours {}
    set piece [expr {$perdant * 10}]
    while {1} {
        lassign $::virovove::positions($piece) l co
        Possibilites $l $co
        if {[::virovove::LirePoss $::POSS] ne ""} break
        incr piece
    }
    Clic p$piece
    lassign [lindex $::virovove::etat(destinations) 0] l co
    Clic d${l}_$co
    Attendre {[Attente] && [lindex $::virovove::historique end 0] == $gagnant}
    list [expr {[lindex $fin 0] eq "J'ai gagn\u00e9 !"}] [expr {[lindex $fin 1] == $perdant}] \
        [expr {[lindex $fin 2] == $gagnant}] $repris [expr {$::tours eq [list [list $gagnant fort 2]]}]
} -result {1 1 1 {0 1 1 1 fort moyen} 1}

test garder-1 {an older saved game opens as before, goes on with the current settings, is saved again in its own form} -body {
    file copy -force [file join [file dirname [info script]] donnees ancienne.partie] ancienne.partie
    set ::virovove::etat(jeu) normal
    set ::virovove::etat(camp_choisi) 0
    set ::tours {}
    ::virovove::OuvrirPartie ancienne.partie
    Attendre {[Attente] && [llength $::virovove::historique] == 4}
    set ouverte [list $::virovove::etat(camp) $::virovove::etat(jeu) $::tours \
        [::virovove::TourDeLaPersonne]]
    ::virovove::EnregistrerPartie resauvee.partie
    set lignes [split [Lire resauvee.partie] \n]
    list $ouverte [expr {[lrange $lignes 0 5] eq [lrange [split [Lire ancienne.partie] \n] 0 5]}] \
        [llength $lignes] $::avertissements
} -result {{5 normal {{0 normal}} 1} 1 8 {}}

test garder-2 {settings of a saved game: an unknown name is skipped, a bad value refused at its line} -body {
    set sorties {}
    foreach ligne {"mode 4 couleur verte jeu lsa" "mode 2 niveau 9" "mode 2 camp 3" "mode 2 jeu \{"} {
        set f [open reglages.partie w]
        puts $f "rizev-partie 1\n$ligne\npremier 5"
        close $f
        set ::avertissements {}
        ::virovove::OuvrirPartie reglages.partie
        Attendre {[Attente]}
        lappend sorties [expr {$::avertissements eq "" ? $::virovove::etat(jeu) : $::avertissements}]
    }
    set sorties
} -result [list lsa [list "Partie illisible : ligne 2 illisible : niveau 9"] \
    [list "Partie illisible : ligne 2 illisible : camp 3"] \
    [list "Partie illisible : ligne 2 illisible : jeu \{"]]

Terminer
