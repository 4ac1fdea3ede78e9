# The six commands and the linked variables of rizev, and the commands beside them (the strong
# player's two, the path of a move, the computer's turn in the background), called from Tcl.
#   rizev commandes_test.tcl <working folder>
source [file join [file dirname [info script]] outils.tcl]
wm withdraw .

proc Variables {} { list $::COUP $::POSS $::FIRST $::GAGNE }

# Moves piece from row l0, column c0 to row l1, column c1 with no regard to the rules (Joueur
# only checks that the piece stands there and that the hole is free).
proc Teleporter {deplacements} {
    foreach {piece l0 c0 l1 c1} $deplacements {
        Joueur $piece $c0 $l0 $c1 $l1
    }
}

# ---------------------------------------------------------------------------------------------
# Before the first game there are no buffers behind COUP and POSS.

test avant-1 {before the first game every command but Premier_a_jouer is refused} -body {
    set sorties {}
    foreach appel {
        {Ordi_Jouer 0 0} {Joueur 56 10 14 9 13} {JoueurGagne 5} {Possibilites 14 10} {Undo}
    } {
        lassign [Appel {*}$appel] code message
        lappend sorties [list $code [string match "* : aucune partie en cours*Premier_a_jouer" $message]]
    }
    list $sorties [Variables]
} -result {{{1 1} {1 1} {1 1} {1 1} {1 1}} {NULL NULL 0 -1}}

test avant-2 {a wrong word count before the first game is refused with an empty result} -body {
    list [Appel Undo 1] [Appel Premier_a_jouer]
} -result {{1 {}} {1 {}}}

test avant-3 {the strong player's commands are refused the same way before the first game} -body {
    set sorties {}
    foreach appel {{Ordi_Jouer_Fort 0} {Conseil 5}} {
        lassign [Appel {*}$appel] code message
        lappend sorties [list $code [string match \
            "[lindex $appel 0] : aucune partie en cours*Premier_a_jouer" $message]]
    }
    foreach appel {{Ordi_Jouer_Fort} {Ordi_Jouer_Fort 0 3 3} {Conseil} {Conseil 5 5}} {
        lappend sorties [Appel {*}$appel]
    }
    list $sorties [Variables]
} -result {{{1 1} {1 1} {1 {}} {1 {}} {1 {}} {1 {}}} {NULL NULL 0 -1}}

# ---------------------------------------------------------------------------------------------
# A new game.

test partie-1 {Premier_a_jouer sets FIRST by mode and starts from an empty record} -body {
    set sorties {}
    foreach {mode attendu} {2 5  3 0  9 5  abc 5  1 {0 5}  4 {0 5}} {
        Premier_a_jouer $mode
        lappend sorties [expr {$::FIRST in $attendu}]
    }
    list $sorties $::COUP $::POSS $::GAGNE
} -result {{1 1 1 1 1 1} {00 00 00 00 00} {} -1}

test partie-2 {Undo right after a new game only puts -1 at the head of COUP} -body {
    Premier_a_jouer 2
    Possibilites 14 10
    Undo
    set apres $::COUP
    # The board is unchanged: the same piece still has the same two destinations.
    Possibilites 14 10
    list $apres $::POSS
} -result {{-1 00 00 00 00} {P13-9 P13-11 }}

test partie-3 {a new game after moves and a win resets the board, the record and GAGNE} -body {
    Premier_a_jouer 2
    Teleporter $vers_le_haut
    JoueurGagne 5
    set gagne $::GAGNE
    Premier_a_jouer 3
    Undo
    Possibilites 3 11
    list $gagne $::GAGNE $::FIRST $::POSS
} -result {5 -1 0 {P5-9 P5-13 }}

# ---------------------------------------------------------------------------------------------
# Moves and taking them back.

test coup-1 {Possibilites lists a piece's destinations; an empty hole lists none} -body {
    Premier_a_jouer 2
    set sorties {}
    foreach {l c} {14 10  3 11  17 13  9 13} {
        Possibilites $l $c
        lappend sorties $::POSS $::COUP
    }
    set sorties
} -result {{P13-9 P13-11 } {00 00 00 00 00} {P5-9 P5-13 } {00 00 00 00 00} {} {00 00 00 00 00} {} {00 00 00 00 00}}

test coup-2 {Joueur then Undo puts the piece back and publishes the backward move} -body {
    Premier_a_jouer 2
    Possibilites 14 10
    Joueur 56 10 14 9 13
    set joue [list $::COUP $::POSS]
    Undo
    set repris $::COUP
    Possibilites 14 10
    list $joue $repris $::POSS
} -result {{{56 10 14 09 13} {}} {56 09 13 10 14} {P13-9 P13-11 }}

test coup-3 {Undo takes moves back one at a time, most recent first} -body {
    Premier_a_jouer 2
    Joueur 56 10 14 9 13
    Joueur 3 11 3 9 5
    set sorties {}
    foreach _ {1 2 3} {
        Undo
        lappend sorties $::COUP
    }
    set sorties
} -result {{03 09 05 11 03} {56 09 13 10 14} {-1 09 13 10 14}}

test coup-4 {Ordi_Jouer moves one piece of its side; Undo takes it back} -body {
    Premier_a_jouer 3
    Possibilites 14 10
    Ordi_Jouer 0 0
    lassign [scan $::COUP {%d %d %d %d %d}] piece ox oy nx ny
    set apres [list [expr {$piece >= 0 && $piece <= 9}] $::POSS [expr {$oy <= 4 && $ny >= 5}]]
    Undo
    lappend apres [expr {$::COUP eq [format {%02d %02d %02d %02d %02d} $piece $nx $ny $ox $oy]}]
    # Piece 3 is back home only if the board really went back: its usual destinations again.
    Possibilites 3 11
    lappend apres $::POSS
} -result {1 {} 1 1 {P5-9 P5-13 }}

# ---------------------------------------------------------------------------------------------
# The end of a game.

test fin-1 {JoueurGagne stores a won game with its score and sets GAGNE} -body {
    set sorties {}
    foreach {camp deplacements score} [list 5 $vers_le_haut -281  0 $vers_le_bas 281] {
        file delete stats.txt parties.txt
        Premier_a_jouer 2
        Teleporter $deplacements
        JoueurGagne [expr {5 - $camp}]
        set avant [list $::GAGNE [file exists stats.txt]]
        JoueurGagne $camp
        set coups [llength [lsearch -all [Lignes parties.txt] "$score   *"]]
        lappend sorties $avant $::GAGNE [Lignes stats.txt] $coups
    }
    set sorties
} -result {{-1 0} 5 -281 20 {-1 0} 0 281 20}

test fin-2 {after a stored win Undo has nothing left; a second JoueurGagne stores nothing} -body {
    file delete stats.txt parties.txt
    Premier_a_jouer 2
    Teleporter $vers_le_haut
    JoueurGagne 5
    set lignes [llength [Lignes parties.txt]]
    Undo
    set coup [string range $::COUP 0 1]
    JoueurGagne 5
    list $coup $::GAGNE [Lignes stats.txt] [expr {[llength [Lignes parties.txt]] == $lignes}]
} -result {-1 5 -281 1}

test fin-4 {a win whose store fails says why in its result; GAGNE is set all the same} -body {
    file delete stats.txt parties.txt
    file mkdir parties.txt
    Premier_a_jouer 2
    Teleporter $vers_le_haut
    set resultat [JoueurGagne 5]
    list $resultat $::GAGNE [file isdirectory parties.txt] [file exists stats.txt]
} -cleanup {
    file delete parties.txt
} -result [list "la partie n'est pas enregistr\u00e9e : \"parties.txt\" n'est pas un fichier\
    ordinaire (r\u00e9pertoire)" 5 1 0]

test fin-5 {a win whose lock is held by a stopped program is kept, retried, and stored once free} -body {
    file delete stats.txt parties.txt
    # A holder that says its pid, as a store does, then stops as Ctrl+Z would stop it.
    set detenteur [exec sh -c {exec 9>>parties.txt.verrou; flock 9; echo $$ > parties.txt.verrou
        kill -STOP $$} &]
    while {[catch {exec flock -n parties.txt.verrou true}] == 0} { after 10 }
    Premier_a_jouer 2
    Teleporter $vers_le_haut
    set resultat [JoueurGagne 5]
    lassign [Parties_En_Attente] attente raison refus
    set pendant [list $resultat $::GAGNE $attente $refus [file exists stats.txt]]
    set verrou [file join [pwd] parties.txt.verrou]
    set nomme [expr {$raison eq "\"$verrou\" est tenu par le processus $detenteur (arr\u00eat\u00e9)"}]
    # A second win waits behind the first.
    Premier_a_jouer 2
    Teleporter $vers_le_bas
    JoueurGagne 0
    set deux [lindex [Parties_En_Attente] 0]
    exec kill -KILL $detenteur
    for {set i 0} {$i < 500 && [lindex [Parties_En_Attente] 0] > 0} {incr i} { after 10 }
    list $pendant $nomme $deux [Parties_En_Attente] [Lignes stats.txt] \
        [llength [lsearch -all [Lignes parties.txt] "-281   *"]] \
        [llength [lsearch -all [Lignes parties.txt] "281   *"]] [Appel Parties_En_Attente x]
} -result {{{} 5 1 {} 0} 1 2 {0 {} {}} {-281 281} 20 20 {1 {}}}

test fin-3 {once the record holds 1000 moves every move is refused with nothing changed} -body {
    file delete stats.txt parties.txt
    Premier_a_jouer 2
    for {set i 0} {$i < 500} {incr i} {
        Joueur 56 10 14 9 13
        Joueur 56 9 13 10 14
    }
    set variables [Variables]
    set sorties {}
    set motif "la partie compte d\u00e9j\u00e0 1000 coups enregistr\u00e9s,\
        aucun coup de plus n'est accept\u00e9"
    foreach appel {{Joueur 56 10 14 9 13} {Ordi_Jouer 5 0} {Ordi_Jouer_Fort 5}
            {Ordi_Commencer 5 normal}} {
        lassign [Appel {*}$appel] code message
        if {$code != 1 || $message ne "[lindex $appel 0] : $motif"} {
            lappend sorties [list $appel $code $message]
        }
    }
    lappend sorties [expr {[Variables] eq $variables}]
    # The game goes on once a move is taken back.
    Undo
    lappend sorties [Appel Joueur 56 9 13 10 14]
    lassign [Appel Joueur 56 10 14 9 13] code message
    lappend sorties [list $code [expr {$message eq "Joueur : $motif"}]]
} -result {1 {0 {}} {1 1}}

# ---------------------------------------------------------------------------------------------
# Refused calls change nothing. Each test starts from a game with one move made, and checks
# afterwards that this move is still the one Undo takes back.

proc PartieAvecUnCoup {} {
    Premier_a_jouer 2
    Joueur 56 10 14 9 13
}

proc Intact {} {
    set variables [Variables]
    Undo
    list [expr {$variables eq {{56 10 14 09 13} {} 5 -1}}] $::COUP
}

test refus-1 {a wrong number of words: error code 1, empty result, nothing changed} -body {
    PartieAvecUnCoup
    set sorties {}
    foreach appel {
        {Ordi_Jouer} {Ordi_Jouer 0} {Ordi_Jouer 0 0 0}
        {Joueur 55 15 15 14} {Joueur 55 15 15 14 13 1} {Joueur}
        {JoueurGagne} {JoueurGagne 5 5}
        {Possibilites 14} {Possibilites 14 12 1}
        {Premier_a_jouer} {Premier_a_jouer 2 2}
        {Undo 1} {Undo 1 2}
    } {
        lappend sorties [Appel {*}$appel]
    }
    list [lsort -unique $sorties] [Intact]
} -result {{{1 {}}} {1 {56 09 13 10 14}}}

test refus-2 {numbers outside the board are refused with a French message} -body {
    PartieAvecUnCoup
    set sorties {}
    foreach {appel motif} {
        {Ordi_Jouer 3 0}            {Ordi_Jouer : camp "3" invalide, 0 ou 5 attendu}
        {Ordi_Jouer 6 0}            {Ordi_Jouer : camp "6" invalide, 0 ou 5 attendu}
        {Ordi_Jouer -5 0}           {Ordi_Jouer : camp "-5" invalide, 0 ou 5 attendu}
        {Ordi_Jouer zero 0}         {Ordi_Jouer : camp "zero" invalide, 0 ou 5 attendu}
        {Ordi_Jouer { 5} 0}         {Ordi_Jouer : camp " 5" invalide, 0 ou 5 attendu}
        {Joueur 60 15 15 14 13}     {Joueur : pion "60" invalide, entier de 0 \u00e0 59 attendu}
        {Joueur -1 15 15 14 13}     {Joueur : pion "-1" invalide, entier de 0 \u00e0 59 attendu}
        {Joueur 0x37 15 15 14 13}   {Joueur : pion "0x37" invalide, entier de 0 \u00e0 59 attendu}
        {Joueur 55 28 15 14 13}     {Joueur : colonne "28" invalide, entier de 0 \u00e0 27 attendu}
        {Joueur 55 15 20 14 13}     {Joueur : ligne "20" invalide, entier de 0 \u00e0 19 attendu}
        {Joueur 55 15 15 -2 13}     {Joueur : colonne "-2" invalide, entier de 0 \u00e0 27 attendu}
        {Joueur 55 15 15 14 99999999999} {Joueur : ligne "99999999999" invalide, entier de 0 \u00e0 19 attendu}
        {Joueur 55 14 14 14 13}     {Joueur : le pion 55 n'est pas sur la case (colonne 14, ligne 14)}
        {Joueur 55 15 15 0 0}       {Joueur : la case (colonne 0, ligne 0) n'est pas un trou libre de l'\u00e9toile}
        {Joueur 55 15 15 14 9}      {Joueur : la case (colonne 14, ligne 9) n'est pas un trou libre de l'\u00e9toile}
        {Joueur 55 15 15 16 14}     {Joueur : la case (colonne 16, ligne 14) n'est pas un trou libre de l'\u00e9toile}
        {JoueurGagne 6}             {JoueurGagne : camp "6" invalide, entier de 0 \u00e0 5 attendu}
        {JoueurGagne -1}            {JoueurGagne : camp "-1" invalide, entier de 0 \u00e0 5 attendu}
        {Possibilites 20 10}        {Possibilites : ligne "20" invalide, entier de 0 \u00e0 19 attendu}
        {Possibilites 14 28}        {Possibilites : colonne "28" invalide, entier de 0 \u00e0 27 attendu}
        {Possibilites -1 10}        {Possibilites : ligne "-1" invalide, entier de 0 \u00e0 19 attendu}
        {Possibilites 14 {}}        {Possibilites : colonne "" invalide, entier de 0 \u00e0 27 attendu}
    } {
        lassign [Appel {*}$appel] code message
        if {$code != 1 || $message ne [subst -nocommands -novariables $motif]} {
            lappend sorties [list $appel $code $message]
        }
    }
    list $sorties [Intact]
} -result {{} {1 {56 09 13 10 14}}}

test refus-3 {a cell of the grid without a piece is accepted by Possibilites and shows nothing} -body {
    PartieAvecUnCoup
    set sorties {}
    foreach {l c} {0 0  19 27  9 14} {
        lappend sorties [Appel Possibilites $l $c] $::POSS
    }
    lappend sorties [lindex [Intact] 1]
} -result {{0 {}} {} {0 {}} {} {0 {}} {} {56 09 13 10 14}}

test refus-4 {scripts cannot write the linked variables; the values stay} -body {
    PartieAvecUnCoup
    set sorties {}
    foreach {nom valeur} {COUP {xx} POSS {P1-1 } FIRST 0 GAGNE 5} {
        lappend sorties [Appel set ::$nom $valeur]
    }
    list $sorties [Intact]
} -result {{{1 {can't set "::COUP": linked variable is read-only}} {1 {can't set "::POSS": linked variable is read-only}} {1 {can't set "::FIRST": linked variable is read-only}} {1 {can't set "::GAGNE": linked variable is read-only}}} {1 {56 09 13 10 14}}}

test refus-5 {the draw rules the script reads are the game drivers' and cannot be written} -body {
    list $::COUPS_NULLE $::PASSES_NULLE [Appel set ::COUPS_NULLE 5] [Appel set ::PASSES_NULLE 1] \
        $::COUPS_NULLE $::PASSES_NULLE
} -result {1000 2 {1 {can't set "::COUPS_NULLE": linked variable is read-only}} {1 {can't set "::PASSES_NULLE": linked variable is read-only}} 1000 2}

test refus-5 {lsa is read with atoi: any text plays by look-ahead} -body {
    Premier_a_jouer 3
    Appel Ordi_Jouer 0 rien
} -result {0 {}}

# ---------------------------------------------------------------------------------------------
# The strong player: Ordi_Jouer_Fort plays, Conseil only tells.

# Piece -> {column row} of the start position, sides 0 and 5.
set depart {
    0 {13 1}  1 {12 2}  2 {14 2}  3 {11 3}  4 {13 3}  5 {15 3}  6 {10 4}  7 {12 4}  8 {14 4}
    9 {16 4}  50 {13 17}  51 {12 16}  52 {14 16}  53 {11 15}  54 {13 15}  55 {15 15}
    56 {10 14}  57 {12 14}  58 {14 14}  59 {16 14}
}

# True when the move text is a move of the start position for a piece of side camp: the piece
# starts there and Possibilites lists its destination. Call it on the start position.
proc CoupDuDepart {texte camp} {
    lassign [scan $texte {%d %d %d %d %d}] n ox oy nx ny
    if {$n / 10 != $camp || [dict get $::depart $n] ne [list $ox $oy]} { return 0 }
    Possibilites $oy $ox
    expr {[string first "P$ny-$nx " $::POSS] >= 0}
}

test fort-1 {Ordi_Jouer_Fort plays a legal move, published and recorded like Ordi_Jouer's} -body {
    Premier_a_jouer 3
    # A display's marks do not keep the strong player from any square.
    Possibilites 3 11
    Ordi_Jouer_Fort 0
    set joue [list $::COUP $::POSS]
    Undo
    lassign [scan [lindex $joue 0] {%d %d %d %d %d}] n ox oy nx ny
    set repris [expr {$::COUP eq [format {%02d %02d %02d %02d %02d} $n $nx $ny $ox $oy]}]
    list [CoupDuDepart [lindex $joue 0] 0] [lindex $joue 1] $repris
} -result {1 {} 1}

test fort-2 {every level plays a legal move} -body {
    set sorties {}
    foreach niveau {1 2 3 4} {
        Premier_a_jouer 3
        Ordi_Jouer_Fort 0 $niveau
        set coup $::COUP
        Undo
        lappend sorties [CoupDuDepart $coup 0]
    }
    set sorties
} -result {1 1 1 1}

test conseil-1 {Conseil names a legal move of the side and changes nothing} -body {
    Premier_a_jouer 2
    Possibilites 3 11
    set avant [Variables]
    set conseils [list [Conseil 0] [Conseil 5]]
    set inchange [expr {[Variables] eq $avant}]
    # The record is still empty.
    Undo
    set repris $::COUP
    list $inchange $repris [CoupDuDepart [lindex $conseils 0] 0] \
        [CoupDuDepart [lindex $conseils 1] 5]
} -result {1 {-1 00 00 00 00} 1 1}

test conseil-2 {a hint in a position won in one move is the winning move} -body {
    Premier_a_jouer 2
    # Side 5 in its target but for (16, 4), piece 59 one step away on (17, 5).
    Teleporter [lrange $vers_le_haut 0 end-5]
    Teleporter {59 14 16 5 17}
    set conseil [Conseil 5]
    Joueur {*}[scan $conseil {%d %d %d %d %d}]
    JoueurGagne 5
    list $conseil $::GAGNE
} -result {{59 17 05 16 04} 5}

test conseil-3 {the two refuse other sides and word counts with nothing changed} -body {
    PartieAvecUnCoup
    set sorties {}
    foreach {appel motif} {
        {Ordi_Jouer_Fort 3}         {Ordi_Jouer_Fort : camp "3" invalide, 0 ou 5 attendu}
        {Ordi_Jouer_Fort 05x}       {Ordi_Jouer_Fort : camp "05x" invalide, 0 ou 5 attendu}
        {Conseil 1}                 {Conseil : camp "1" invalide, 0 ou 5 attendu}
        {Conseil {}}                {Conseil : camp "" invalide, 0 ou 5 attendu}
        {Conseil}                   {}
        {Ordi_Jouer_Fort 0 1 1}     {}
        {Ordi_Jouer_Fort 0 0}       "Ordi_Jouer_Fort : niveau \"0\" invalide, entier de 1 \u00e0 4 attendu"
        {Ordi_Jouer_Fort 5 5}       "Ordi_Jouer_Fort : niveau \"5\" invalide, entier de 1 \u00e0 4 attendu"
        {Ordi_Jouer_Fort 0 -1}      "Ordi_Jouer_Fort : niveau \"-1\" invalide, entier de 1 \u00e0 4 attendu"
        {Ordi_Jouer_Fort 0 2x}      "Ordi_Jouer_Fort : niveau \"2x\" invalide, entier de 1 \u00e0 4 attendu"
        {Ordi_Jouer_Fort 0 {}}      "Ordi_Jouer_Fort : niveau \"\" invalide, entier de 1 \u00e0 4 attendu"
        {Ordi_Jouer_Fort 3 9}       {Ordi_Jouer_Fort : camp "3" invalide, 0 ou 5 attendu}
    } {
        lassign [Appel {*}$appel] code message
        if {$code != 1 || $message ne $motif} {
            lappend sorties [list $appel $code $message]
        }
    }
    list $sorties [Intact]
} -result {{} {1 {56 09 13 10 14}}}

# ---------------------------------------------------------------------------------------------
# Chemin: the landings of a move.

proc Destinations {l c} {
    Possibilites $l $c
    lmap {- dl dc} [regexp -all -inline {P(\d+)-(\d+)} $::POSS] { list [scan $dl %d] [scan $dc %d] }
}

# Checks the paths of every destination of the pieces on the given {row col} cells.
proc VerifierChemins {cases} {
    set fautes {}
    set sauts 0
    foreach case $cases {
        lassign $case l c
        set destinations [Destinations $l $c]
        foreach d $destinations {
            lassign $d dl dc
            set chemin [Chemin $c $l $dc $dl]
            if {[lindex $chemin 0] ne [list $c $l] || [lindex $chemin end] ne [list $dc $dl]} {
                lappend fautes [list $case $d $chemin ends]
            }
            if {[llength $chemin] > 2} { incr sauts }
            foreach {x0 y0} [join [lrange $chemin 0 end-1]] {x1 y1} [join [lrange $chemin 1 end]] {
                set dx [expr {$x1 - $x0}]
                set dy [expr {$y1 - $y0}]
                set droit [expr {($dy == 0 && $dx % 2 == 0) || abs($dx) == abs($dy)}]
                if {!$droit || ($dx == 0 && $dy == 0)
                    || ([llength $chemin] > 2 && [list $y1 $x1] ni $destinations)} {
                    lappend fautes [list $case $d $chemin hop]
                }
            }
        }
    }
    list $fautes [expr {$sauts > 0}]
}

test chemin-1 {a move's path runs from the piece to the hole through landings the piece can reach} -body {
    Premier_a_jouer 2
    set avant [VerifierChemins {{14 10} {15 11} {16 12} {3 13} {4 10}}]
    # A crowded middle: red's front row moved up, so chains of several hops appear.
    Teleporter {56 14 10 10 10  57 14 12 12 12  58 14 14 8 14  6 4 10 10 12  7 4 12 7 13}
    set milieu [VerifierChemins {{15 11} {15 13} {16 12} {16 14} {17 13} {3 11} {3 13} {2 12}}]
    # Chains of two hops or more: none from the start position, some in the middle.
    list $avant $milieu
} -result {{{} 0} {{} 1}}

test chemin-2 {the path is the same before and after the move; a step has two points} -body {
    Premier_a_jouer 2
    Teleporter {59 14 16 12 12}
    set avant [Chemin 11 15 11 11]
    Joueur 53 11 15 11 11
    set apres [Chemin 11 15 11 11]
    list $avant [expr {$avant eq $apres}] [Chemin 10 14 9 13] [Chemin 9 13 10 14]
} -result {{{11 15} {13 13} {11 11}} 1 {{10 14} {9 13}} {{9 13} {10 14}}}

test chemin-3 {Chemin refuses what is not a move, numbers off the grid and word counts} -body {
    Premier_a_jouer 2
    set sorties {}
    foreach {appel motif} {
        {Chemin 10 14 10 10}  "Chemin : aucun coup de (colonne 10, ligne 14) \u00e0 (colonne 10, ligne 10)"
        {Chemin 13 9 12 8}    "Chemin : aucun coup de (colonne 13, ligne 9) \u00e0 (colonne 12, ligne 8)"
        {Chemin 28 1 1 1}     "Chemin : colonne \"28\" invalide, entier de 0 \u00e0 27 attendu"
        {Chemin 1 x 1 1}      "Chemin : ligne \"x\" invalide, entier de 0 \u00e0 19 attendu"
        {Chemin 1 1 1}        {wrong # args: should be "Chemin oldx oldy newx newy"}
    } {
        lassign [Appel {*}$appel] code message
        if {$code != 1 || $message ne $motif} { lappend sorties [list $appel $code $message] }
    }
    set sorties
} -result {}

# ---------------------------------------------------------------------------------------------
# The computer's turn in the background.

# That it is the very move Ordi_Jouer plays from the same seed, with the same draws, is checked
# in C++ (tests/reflexion_test.cpp), where the seed can be chosen.
test fond-1 {a turn in the background ends with a legal move published, made and recorded} -body {
    set sorties {}
    foreach facon {normal fort} {
        PartieAvecUnCoup
        Ordi_Commencer 0 $facon
        lappend sorties [AttendreChoix]
        Ordi_Terminer
        lassign [scan $::COUP {%d %d %d %d %d}] no ox oy nx ny
        # Undo puts the piece back; from there Possibilites lists the destination.
        Undo
        set arriere $::COUP
        Possibilites $oy $ox
        lappend sorties [expr {$no <= 9}] [expr {[string first "P$ny-$nx " $::POSS] >= 0}] \
            [expr {$arriere eq [format "%02d %02d %02d %02d %02d" $no $nx $ny $ox $oy]}] [Ordi_Etat]
    }
    set sorties
} -result {prete 1 1 1 libre prete 1 1 1 libre}

test fond-2 {while a turn is under way the game's commands refuse; it ends played or given up} -body {
    PartieAvecUnCoup
    set sorties [list [Ordi_Etat] [Appel Ordi_Terminer]]
    Ordi_Commencer 0 lsa
    # A fast machine may have chosen already: either way the turn is under way.
    lappend sorties [expr {[lindex [Ordi_Etat] 0] in {reflechit prete}}] \
        [Appel Ordi_Commencer 0 normal]
    foreach appel {{Ordi_Jouer 0 0} {Joueur 56 9 13 10 14} {JoueurGagne 5} {Possibilites 14 12}
        {Premier_a_jouer 2} {Undo} {Ordi_Jouer_Fort 0} {Conseil 5}} {
        lassign [Appel {*}$appel] code message
        lappend sorties [list $code [string match \
            "[lindex $appel 0] : l'ordinateur r\u00e9fl\u00e9chit, attendre son coup ou l'abandonner" $message]]
    }
    # Chemin reads the board only and answers meanwhile.
    lappend sorties [Chemin 9 13 10 14]
    Ordi_Abandonner
    lappend sorties [expr {[Ordi_Etat] in {abandonnee libre}}]
    while {[Ordi_Etat] ne "libre"} { after 5 }
    # Nothing was played nor recorded: the person's move is the one Undo takes back.
    lappend sorties [Intact]
    # A chosen move can be given up too, and a finished turn frees the commands.
    Joueur 56 10 14 9 13
    Ordi_Commencer 0 normal
    lappend sorties [AttendreChoix]
    Ordi_Abandonner
    lappend sorties [Ordi_Etat] [Intact]
} -result [list libre [list 1 "Ordi_Terminer : aucun coup choisi \u00e0 jouer"] \
    1 [list 1 "Ordi_Commencer : l'ordinateur r\u00e9fl\u00e9chit d\u00e9j\u00e0"] \
    {1 1} {1 1} {1 1} {1 1} {1 1} {1 1} {1 1} {1 1} {{9 13} {10 14}} 1 \
    {1 {56 09 13 10 14}} prete libre {1 {56 09 13 10 14}}]

test fond-3 {the background turn refuses other sides, ways and word counts} -body {
    PartieAvecUnCoup
    set sorties {}
    foreach {appel motif} {
        {Ordi_Commencer 3 normal}   {Ordi_Commencer : camp "3" invalide, 0 ou 5 attendu}
        {Ordi_Commencer 0 vite}     "Ordi_Commencer : fa\u00e7on \"vite\" invalide, normal, lsa, fort ou appris attendu"
        {Ordi_Commencer 0}          "wrong # args: should be \"Ordi_Commencer camp fa\u00e7on ?niveau?\""
        {Ordi_Commencer 0 fort 3 3} "wrong # args: should be \"Ordi_Commencer camp fa\u00e7on ?niveau?\""
        {Ordi_Commencer 0 fort 0}   "Ordi_Commencer : niveau \"0\" invalide, entier de 1 \u00e0 4 attendu"
        {Ordi_Commencer 0 fort 5}   "Ordi_Commencer : niveau \"5\" invalide, entier de 1 \u00e0 4 attendu"
        {Ordi_Commencer 0 fort 2x}  "Ordi_Commencer : niveau \"2x\" invalide, entier de 1 \u00e0 4 attendu"
        {Ordi_Commencer 0 normal 2} "Ordi_Commencer : un niveau ne se donne qu'avec fort ou appris"
        {Ordi_Commencer 0 lsa 4}    "Ordi_Commencer : un niveau ne se donne qu'avec fort ou appris"
        {Ordi_Etat x}               {wrong # args: should be "Ordi_Etat"}
        {Ordi_Terminer x}           {wrong # args: should be "Ordi_Terminer"}
        {Ordi_Abandonner x}         {wrong # args: should be "Ordi_Abandonner"}
    } {
        lassign [Appel {*}$appel] code message
        if {$code != 1 || $message ne $motif} { lappend sorties [list $appel $code $message] }
    }
    list $sorties [Ordi_Etat] [Intact]
} -result {{} libre {1 {56 09 13 10 14}}}

test mots-1 {the added commands name their words on a wrong word count, nothing changed} -body {
    PartieAvecUnCoup
    set sorties {}
    set commencer "wrong # args: should be \"Ordi_Commencer camp fa\u00e7on ?niveau?\""
    foreach {appel motif} [list \
        {Chemin}                     {wrong # args: should be "Chemin oldx oldy newx newy"} \
        {Chemin 10 14 9}             {wrong # args: should be "Chemin oldx oldy newx newy"} \
        {Chemin 10 14 9 13 1}        {wrong # args: should be "Chemin oldx oldy newx newy"} \
        {Ordi_Commencer}             $commencer \
        {Ordi_Commencer 0}           $commencer \
        {Ordi_Commencer 0 fort 3 3}  $commencer \
        {Ordi_Etat x}                {wrong # args: should be "Ordi_Etat"} \
        {Ordi_Etat x y}              {wrong # args: should be "Ordi_Etat"} \
        {Ordi_Terminer x}            {wrong # args: should be "Ordi_Terminer"} \
        {Ordi_Abandonner x}          {wrong # args: should be "Ordi_Abandonner"} \
        {Modele_Appris a b}          {wrong # args: should be "Modele_Appris ?apprendre?"} \
        {Modele_Appris oublier}      {Modele_Appris : seul le mot apprendre est permis} \
        {Conseil_Appris}             {wrong # args: should be "Conseil_Appris camp"} \
        {Conseil_Appris 3}           {Conseil_Appris : camp "3" invalide, 0 ou 5 attendu} \
    ] {
        lassign [Appel {*}$appel] code message
        if {$code != 1 || $message ne $motif} { lappend sorties [list $appel $code $message] }
    }
    # A turn under way is neither ended nor given up by a call with a word too many.
    Ordi_Commencer 0 normal
    AttendreChoix
    lappend sorties [Appel Ordi_Terminer 0] [Appel Ordi_Abandonner 0] [Ordi_Etat]
    Ordi_Abandonner
    while {[Ordi_Etat] ne "libre"} { after 5 }
    list $sorties [Intact]
} -result {{{1 {wrong # args: should be "Ordi_Terminer"}} {1 {wrong # args: should be "Ordi_Abandonner"}} prete} {1 {56 09 13 10 14}}}

# The two lowest levels search to a fixed depth, so their move does not depend on the machine.
# They agree in the opening: the game goes on until a position tells them apart, so that a
# level lost on the way would show.
test fond-4 {the strong player's level reaches the background turn} -body {
    Premier_a_jouer 3
    for {set k 0} {$k < 30} {incr k} {
        Ordi_Jouer_Fort 0 1
        set joues(1) $::COUP
        Undo
        Ordi_Jouer_Fort 0 2
        set joues(2) $::COUP
        if {$joues(1) ne $joues(2)} break
        Ordi_Jouer_Fort 5 1
    }
    Undo
    set sorties [list [expr {$joues(1) ne $joues(2)}]]
    foreach niveau {1 2} {
        Ordi_Commencer 0 fort $niveau
        AttendreChoix
        Ordi_Terminer
        lappend sorties [expr {$::COUP eq $joues($niveau)}]
        Undo
    }
    set sorties
} -result {1 1 1}


# ---------------------------------------------------------------------------------------------
# The saved game's text: what cannot be written is refused, what is written reads back, and a
# line that is not Latin-1 comes back in the message as it was.

test sauvee-1 {the saved game's text is checked, written and read back} -body {
    set sorties {}
    foreach appel {
        {Partie_Sauvee_Texte 2 5}
        {Partie_Sauvee_Texte 5 5 {}}
        {Partie_Sauvee_Texte 2 3 {}}
        {Partie_Sauvee_Texte 2 5 {{5 3 13 9 12}}}
        {Partie_Sauvee_Texte 2 5 {{4 3 13 9 12 10}}}
        {Partie_Sauvee_Texte 2 5 {} {niveau 9}}
        {Partie_Sauvee_Texte 2 5 {} {jeu}}
        {Partie_Sauvee_Lire "rizev-partie 1\nmode 2\n\u20ac 1"}
    } {
        lappend sorties [Appel {*}$appel]
    }
    set texte [Partie_Sauvee_Texte 2 5 {{5 3 13 9 12 10 1 {}} {0 -1 0 0 0 0 0 {}}} \
        {futur 1 camp 0 jeu fort}]
    lappend sorties $texte [Partie_Sauvee_Lire $texte]
} -result [list \
    {1 {wrong # args: should be "Partie_Sauvee_Texte mode premier coups ?reglages?"}} \
    "1 {Partie_Sauvee_Texte : mode \"5\" invalide, entier de 1 \u00e0 4 attendu}" \
    {1 {Partie_Sauvee_Texte : camp "3" invalide, 0 ou 5 attendu}} \
    {1 {Partie_Sauvee_Texte : coup "5 3 13 9 12" invalide, camp pion l0 c0 l1 c1 attendu}} \
    {1 {Partie_Sauvee_Texte : coup "4 3 13 9 12 10" invalide, camp pion l0 c0 l1 c1 attendu}} \
    "1 {Partie_Sauvee_Texte : r\u00e9glage \"niveau 9\" invalide}" \
    "1 {Partie_Sauvee_Texte : r\u00e9glages \"jeu\" invalides}" \
    "1 {Partie_Sauvee_Lire : ligne 3 illisible : \u20ac 1}" \
    "rizev-partie 1\nmode 2 jeu fort camp 0\npremier 5\ncoup 5 3 13 9 12 10\npasse 0\n" \
    {2 5 {{5 3 13 9 12 10} {0 -1 0 0 0 0}} {jeu fort camp 0}}]


test resultats-1 {the results' lines: written, read back, a bad kind or word refused} -body {
    set lignes [Resultat_Lignes 1765000000 3 0 fort 2 0]
    list $lignes [Resultats_Lire adversaires "[lindex $lignes 0]abc\n"] \
        [Resultats_Lire resultats [lindex $lignes 1]] [Resultat_Lignes 1765000000 2 nul lsa 3 5] \
        [Appel Resultats_Lire scores 1] [Appel Resultat_Lignes 1765000000 2 3 fort 2 5] \
        [Appel Resultat_Lignes 1765000000 2 5 rapide 2 5]
} -result [list {{1765000000 3 0 fort 2
} {1765000000 3 0 0
}} {{{1765000000 3 0 fort 2}} 1} {{{1765000000 3 0 0}} 0} {{1765000000 2 nul lsa 0
} {}} {1 {Resultats_Lire : sorte "scores" invalide, stats, resultats ou adversaires attendu}} \
    {1 {Resultat_Lignes : camp "3" invalide, 0 ou 5 attendu}} \
    {1 {Resultat_Lignes : jeu "rapide" invalide}}]

test reglages-1 {the settings' text: written, read back, a value breaking the lines refused} -body {
    set texte [Reglages_Texte {jeu fort niveau 2 camp 0 antiblocage 1 taille 980x760}]
    list $texte [Reglages_Lire "$texte\njeu tr\u00e8s\nniveau 7"] \
        [Appel Reglages_Texte {jeu "tr\u00e8s fort"}] [Appel Reglages_Texte {jeu}]
} -result [list "jeu fort\nniveau 2\ncamp 0\ntaille 980x760\n" \
    {jeu fort niveau 2 camp 0 taille {980 760}} \
    "1 {Reglages_Texte : jeu \"tr\u00e8s fort\" invalide}" \
    "1 {Reglages_Texte : r\u00e9glages \"jeu\" invalides}"]

Terminer
