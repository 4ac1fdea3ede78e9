# The commands through which the window asks the game for its board and its turns instead of
# keeping its own copy: the star's holes, the start position, the pieces of the game under way,
# what the game driver rules after a turn; and the computer told to play at once.
#   rizev plateau_test.tcl <working folder>
source [file join [file dirname [info script]] outils.tcl]
wm withdraw .

# ---------------------------------------------------------------------------------------------
# The star.

test trous-1 {the 121 holes in reading order, the record numbering the 81 that are not fixed} -body {
    set trous [Plateau_Trous]
    set lus [lmap t $trous { lrange $t 0 1 }]
    set numeros [lmap t $trous { lindex $t 2 }]
    set fixes [lmap t $trous { if {[lindex $t 2] != 0} continue; lrange $t 0 1 }]
    set depart_fixes [lmap p [Plateau_Depart] {
        if {[lindex $p 0] < 10 || [lindex $p 0] >= 50} continue
        lrange $p 1 2
    }]
    # Every row of the star is a run of holes two columns apart, 1 2 3 4 13 12 11 10 9 10 ... wide.
    set largeurs {}
    foreach l [lsort -integer -unique [lmap t $lus { lindex $t 0 }]] {
        set colonnes [lmap t $lus { if {[lindex $t 0] != $l} continue; lindex $t 1 }]
        lappend largeurs [llength $colonnes]
        if {[lindex $colonnes end] - [lindex $colonnes 0] != 2 * ([llength $colonnes] - 1)} {
            lappend largeurs trou-dans-la-ligne-$l
        }
    }
    set un_a_81 {}
    for {set n 1} {$n <= 81} {incr n} { lappend un_a_81 $n }
    list [llength $trous] [expr {$lus eq [lsort -integer -index 0 [lsort -integer -index 1 $lus]]}] \
        [lindex $lus 0] [lindex $lus end] $largeurs \
        [expr {[lmap n $numeros { if {$n == 0} continue; set n }] eq $un_a_81}] \
        [expr {[lsort $fixes] eq [lsort $depart_fixes]}]
} -result {121 1 {1 13} {17 13} {1 2 3 4 13 12 11 10 9 10 11 12 13 4 3 2 1} 1 1}

test trous-2 {the start position: ten pieces a side in its point, each on its own hole} -body {
    set depart [Plateau_Depart]
    set trous [lmap t [Plateau_Trous] { lrange $t 0 1 }]
    set cases [lmap p $depart { lrange $p 1 2 }]
    list [llength $depart] [expr {[lmap p $depart { lindex $p 0 }] eq [lsort -integer [lmap p $depart { lindex $p 0 }]]}] \
        [llength [lsort -unique $cases]] [llength [lmap c $cases { if {$c in $trous} { set c } else continue }]] \
        [lindex $depart 0] [lindex $depart 9] [lindex $depart 56] [lindex $depart 59]
} -result {60 1 60 60 {0 1 13} {9 4 16} {56 14 10} {59 14 16}}

test trous-3 {the holes and the start position are the game's before any game; the pieces need one} -body {
    list [llength [Plateau_Trous]] [llength [Plateau_Depart]] [Appel Plateau_Pions] \
        [Appel Issue_Du_Tour 0 1 0 0]
} -result {121 60 {1 {Plateau_Pions : aucune partie en cours, appeler d'abord Premier_a_jouer}} {1 {Issue_Du_Tour : aucune partie en cours, appeler d'abord Premier_a_jouer}}}

test pions-1 {the pieces of the game under way follow its moves and its undo} -body {
    Premier_a_jouer 2
    set sorties [list [expr {[Plateau_Pions] eq [Plateau_Depart]}]]
    Joueur 56 10 14 9 13
    lappend sorties [lindex [Plateau_Pions] 56]
    Ordi_Jouer 0 0
    lassign [scan $::COUP {%d %d %d %d %d}] no ox oy nx ny
    lappend sorties [expr {[lindex [Plateau_Pions] $no] eq [list $no $ny $nx]}]
    Undo
    Undo
    lappend sorties [expr {[Plateau_Pions] eq [Plateau_Depart]}]
} -result {1 {56 13 9} 1 1}

# ---------------------------------------------------------------------------------------------
# What follows a turn: the game driver's rule.

# Side 5 wins: side 0 leaves its point for row 9 and (8, 6), side 5 fills it.
proc GagnerRouges {} {
    foreach {piece l0 c0 l1 c1} {
        0 1 13 9 5   1 2 12 9 7   2 2 14 9 9   3 3 11 9 11   4 3 13 9 13
        5 3 15 9 15  6 4 10 9 17  7 4 12 9 19  8 4 14 9 21   9 4 16 8 6
        50 17 13 1 13  51 16 12 2 12  52 16 14 2 14  53 15 11 3 11  54 15 13 3 13
        55 15 15 3 15  56 14 10 4 10  57 14 12 4 12  58 14 14 4 14  59 14 16 4 16
    } {
        Joueur $piece $c0 $l0 $c1 $l1
    }
}

test issue-1 {a move hands the turn over; passes in a row and the move limit draw, a win ends} -body {
    Premier_a_jouer 2
    set sorties {}
    foreach appel {
        {0 1 0 0}   {5 1 7 1}   {0 0 7 0}   {5 0 7 1}   {0 0 7 2}
        {5 1 999 1} {0 1 1000 0}
    } {
        lappend sorties [Issue_Du_Tour {*}$appel]
    }
    GagnerRouges
    # The win comes first, even on the last move allowed; the other side has not won.
    lappend sorties [Issue_Du_Tour 5 1 999 0] [Issue_Du_Tour 0 1 3 0]
} -result {{en_cours 5 1 0} {en_cours 0 8 0} {en_cours 5 7 1} {nulle_passes 5 7 2} {nulle_passes 0 7 3} {nulle_coups 5 1000 0} {nulle_coups 0 1001 0} {gain 5 1000 0} {en_cours 5 4 0}}

test issue-2 {Issue_Du_Tour refuses other sides, numbers out of range and word counts} -body {
    Premier_a_jouer 2
    set sorties {}
    foreach {appel motif} {
        {Issue_Du_Tour 3 1 0 0}    {Issue_Du_Tour : camp "3" invalide, 0 ou 5 attendu}
        {Issue_Du_Tour 0 2 0 0}    "Issue_Du_Tour : joue \"2\" invalide, entier de 0 \u00e0 1 attendu"
        {Issue_Du_Tour 0 1 -1 0}   "Issue_Du_Tour : coups \"-1\" invalide, entier de 0 \u00e0 1000 attendu"
        {Issue_Du_Tour 0 1 1001 0} "Issue_Du_Tour : coups \"1001\" invalide, entier de 0 \u00e0 1000 attendu"
        {Issue_Du_Tour 0 0 0 3}    "Issue_Du_Tour : passes \"3\" invalide, entier de 0 \u00e0 2 attendu"
        {Issue_Du_Tour 0 1 0}      {wrong # args: should be "Issue_Du_Tour camp joue coups passes"}
        {Plateau_Trous x}          {wrong # args: should be "Plateau_Trous"}
        {Plateau_Depart x}         {wrong # args: should be "Plateau_Depart"}
        {Plateau_Pions x}          {wrong # args: should be "Plateau_Pions"}
        {Ordi_Maintenant x}        {wrong # args: should be "Ordi_Maintenant"}
    } {
        lassign [Appel {*}$appel] code message
        if {$code != 1 || $message ne $motif} { lappend sorties [list $appel $code $message] }
    }
    set sorties
} -result {}

# ---------------------------------------------------------------------------------------------
# The computer's turn.

test maintenant-1 {Ordi_Maintenant asks only a turn that thinks; the turn then ends as any other} -body {
    Premier_a_jouer 2
    Joueur 56 10 14 9 13
    set sorties [list [Ordi_Maintenant]]
    # The expert's search lasts far longer than the call that follows its start.
    Ordi_Commencer 0 fort 4
    lappend sorties [Ordi_Maintenant] [AttendreChoix] [Ordi_Maintenant]
    Ordi_Terminer
    lassign [scan $::COUP {%d %d %d %d %d}] no
    lappend sorties [expr {$no <= 9}] [Ordi_Etat]
} -result {0 1 prete 0 1 libre}

# The table checks a guarded command's words only once no turn holds the game.
test table-1 {while a turn thinks a guarded command refuses whatever its words; then its count counts} -body {
    Premier_a_jouer 2
    Ordi_Commencer 0 lsa
    set sorties [list [Appel Undo 1] [Appel Possibilites 1]]
    Ordi_Abandonner
    while {[Ordi_Etat] ne "libre"} { after 5 }
    lappend sorties [Appel Undo 1] [Appel Possibilites 1]
} -result [list \
    [list 1 "Undo : l'ordinateur r\u00e9fl\u00e9chit, attendre son coup ou l'abandonner"] \
    [list 1 "Possibilites : l'ordinateur r\u00e9fl\u00e9chit, attendre son coup ou l'abandonner"] \
    {1 {}} {1 {}}]

Terminer
