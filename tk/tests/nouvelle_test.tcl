# A new game with the index rebuilt beside it: the board answers at once, a turn by experience
# waits for the index and then plays as after a rebuild run to completion.
#   rizev nouvelle_test.tcl <working folder> <virovove.tcl> <folder of the built toolkit>
source [file join [file dirname [info script]] outils.tcl]
lassign $::arguments script outils

# pindex, first on the PATH, stays at its start while the file "retenir" exists, and says it has
# started by "pindex_lance": the rebuild lasts as long as a test wants. It notes in "lignes_lues"
# how many lines the game file has when it reads it.
file mkdir lent
set f [open lent/pindex w]
puts $f "#!/bin/sh
: > '[pwd]/pindex_lance'
while \[ -e '[pwd]/retenir' \]; do sleep 0.02; done
wc -l < parties.txt > '[pwd]/lignes_lues'
exec '$outils/pindex' \"\$@\""
close $f
file attributes lent/pindex -permissions 0755
set env(PATH) "[pwd]/lent:$outils:$env(PATH)"
unset -nocomplain env(RIZEV_LSA)

proc Retenir {} {
    close [open retenir w]
    file delete pindex_lance
}
proc Lacher {} { file delete retenir }
proc Lue {fichier} {
    if {![file exists $fichier]} { return "(absent)" }
    set f [open $fichier rb]
    set texte [read $f]
    close $f
    return $texte
}

# Two stored games, won by side 5 then by side 0, so that the index has documents with scores.
proc Gagner {deplacements camp} {
    foreach {piece l0 c0 l1 c1} $deplacements {
        Joueur $piece $c0 $l0 $c1 $l1
    }
    JoueurGagne $camp
}
Premier_a_jouer 2
Gagner $vers_le_haut 5
Premier_a_jouer 2
Gagner $vers_le_bas 0

# ---------------------------------------------------------------------------------------------
# At the level of the commands.

# A turn by experience for side 0 in a new game "Machine-Vous", started right after
# Premier_a_jouer, its rebuild held when retenu. Returns {seconds of the seed, the move, tmp1,
# tmp2, the states seen while held}; the seed's second is "" when it cannot be known.
proc TourMachine {retenu} {
    if {$retenu} { Retenir }
    set avant [clock seconds]
    Premier_a_jouer 3
    set apres [clock seconds]
    Ordi_Commencer 0 lsa
    set vus {}
    if {$retenu} {
        Attendre {[file exists pindex_lance]}
        Attendre {[lindex [Ordi_Etat] 3] eq "index"}
        after 200
        lappend vus [Ordi_Etat] [file exists tmp1]
        Lacher
    }
    Attendre {[Ordi_Etat] eq "prete"}
    Ordi_Terminer
    list [expr {$avant == $apres ? $avant : ""}] $::COUP [Lue tmp1] [Lue tmp2] $vus
}

test commandes-1 {a turn by experience asked before the rebuild ends waits, shows it, then plays as after the whole rebuild} -body {
    # Both turns must start from the same seed, the time in seconds: tried until they do.
    for {set essai 0} {$essai < 20} {incr essai} {
        file delete tmp1 tmp2
        lassign [TourMachine 1] seconde coup tmp1 tmp2 vus
        file delete tmp1 tmp2
        set env(RIZEV_LSA) shell
        lassign [TourMachine 0] seconde_sync coup_sync tmp1_sync tmp2_sync
        unset env(RIZEV_LSA)
        if {$seconde ne "" && $seconde eq $seconde_sync} break
    }
    list [expr {$essai < 20}] $vus [expr {$coup eq $coup_sync}] [expr {$tmp1 eq $tmp1_sync}] \
        [expr {$tmp2 eq $tmp2_sync}] [expr {$tmp1 ne "" && $tmp1 ne "(absent)"}]
} -result {1 {{reflechit 0 0 index} 0} 1 1 1 1}

test commandes-2 {a new game asked during a rebuild starts at once; the index is whole afterwards} -body {
    Retenir
    Premier_a_jouer 2
    Attendre {[file exists pindex_lance]}
    Premier_a_jouer 2
    Premier_a_jouer 3
    set pendant [list $::FIRST [Possibilites 14 10] $::POSS]
    Lacher
    # The queued run follows; a turn then waits for it and finds a whole index.
    Ordi_Commencer 0 lsa
    Attendre {[Ordi_Etat] eq "prete"}
    Ordi_Terminer
    list $pendant [expr {[Lue tmp1] ne ""}] [lsort [glob -nocomplain keys.new*]]
} -result {{0 {} {P13-9 P13-11 }} 1 {}}

test gagne-1 {a game won while its rebuild runs is stored once the rebuild has read the game file} -body {
    set lignes [regexp -all \n [Lue parties.txt]]
    Retenir
    Premier_a_jouer 2
    Attendre {[file exists pindex_lance]}
    file delete lignes_lues
    # Let go from outside: the win's store waits for the rebuild, the event loop with it.
    exec sh -c "sleep 0.5; rm -f '[pwd]/retenir'" &
    Gagner $vers_le_haut 5
    list [expr {[string trim [Lue lignes_lues]] - $lignes}] \
        [expr {[regexp -all \n [Lue parties.txt]] > $lignes}] $::GAGNE
} -result {0 1 5}

test quitter-1 {leaving during a rebuild ends at once; the index files are whole once pindex ends} -body {
    file mkdir quitter
    file copy parties.txt quitter/parties.txt
    set f [open quitter/sortir.tcl w]
    # rizev puts its own folder first on the PATH: the slow pindex goes in front again.
    puts $f {
        wm withdraw .
        set env(PATH) "[lindex $argv 0]/lent:$env(PATH)"
        Premier_a_jouer 2
        while {![file exists [file join [lindex $argv 0] pindex_lance]]} { after 10 }
        exit 3
    }
    close $f
    Retenir
    # Through sh, which waits for rizev alone: the pindex left running keeps rizev's output open.
    exec sh -c {cd quitter && "$0" sortir.tcl "$1" > sortie 2>&1; echo $? > statut} \
        [info nameofexecutable] [pwd] &
    Attendre {[file exists quitter/statut] && [file size quitter/statut] > 0} 30000
    set ::statut [string trim [Lue quitter/statut]]
    set fini [file exists retenir]
    # The rebuild left behind ends on its own and leaves whole files.
    Lacher
    Attendre {[file exists quitter/keys.dat] && [glob -nocomplain quitter/keys.new*] eq ""} 30000
    list $::statut $fini [glob -nocomplain -tails -directory quitter keys.new*]
} -result {3 1 {}}

# ---------------------------------------------------------------------------------------------
# In the window.

source $script
tkwait visibility .jeu.damier
update
set ::virovove::etat(animation) 0
proc ::virovove::Confirmer {question} { return 1 }

test fenetre-1 {"Nouvelle partie" gives a board that answers a click while the index is still being rebuilt} -body {
    Attendre {$::virovove::etat(libre) eq ""}
    Retenir
    .outils.mode2 invoke
    Attendre {$::virovove::etat(libre) eq ""}
    Attendre {[file exists pindex_lance]}
    Clic p56
    set vu [list $::virovove::etat(selection) $::POSS [file exists retenir]]
    Lacher
    set vu
} -result {56 {P13-9 P13-11 } 1}

test fenetre-2 {the computer's turn by experience says the index is being rebuilt, then plays} -body {
    Attendre {$::virovove::etat(libre) eq ""}
    .jeu.cote.lsa invoke
    Retenir
    .outils.mode3 invoke
    Attendre {[string match "Reconstruction*" $::virovove::etat(message)]}
    set pendant [list $::virovove::etat(message) [llength $::virovove::historique] \
        [.barre.reflexion cget -mode]]
    Lacher
    Attendre {[llength $::virovove::historique] == 1}
    list $pendant [string match "*vous de jouer*" $::virovove::etat(message)]
} -result [list [list "Reconstruction de l'index des parties\u2026" 0 indeterminate] 1]

Terminer
