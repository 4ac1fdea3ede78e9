# Shared set-up of the window tests, run inside rizev under Xvfb:
#   rizev <test>.tcl <working folder> [more arguments...]
# The working folder is emptied and becomes the current folder, so the game and results files
# and the toolkit's files of a run land there. Sets ::arguments to the remaining arguments (paths).

# The arguments are paths; the test changes folder, so they are made absolute first.
set ::dossier_de_travail [file normalize [lindex $argv 0]]
set ::arguments [lmap chemin [lrange $argv 1 end] {file normalize $chemin}]
# tcltest would read the command line as its own options.
set argv {}

package require tcltest 2
namespace import ::tcltest::*

# A background error would open a dialog and hang the run; a stuck test must not hang CTest.
interp bgerror {} [list apply {{message options} {
    puts stderr "erreur en arri\u00e8re-plan : [dict get $options -errorinfo]"
    exit 99
}}]
after 240000 {puts stderr "TIMEOUT : le test ne s'est pas termin\u00e9"; exit 98}

file delete -force $::dossier_de_travail
file mkdir $::dossier_de_travail
cd $::dossier_de_travail

# Processes events until the condition (an expression) holds; fails after delai milliseconds.
proc Attendre {condition {delai 60000}} {
    set fin [expr {[clock milliseconds] + $delai}]
    while {![uplevel #0 [list expr $condition]]} {
        if {[clock milliseconds] > $fin} {
            error "attente trop longue : $condition"
        }
        after 10 {set ::tic 1}
        vwait ::tic
    }
}

# Ends the run with the number of failures as the exit status (0 when all passed).
proc Terminer {} {
    set echecs $::tcltest::numTests(Failed)
    # Left alone, cleanupTests ends a non-interactive Tk application itself, with status 0
    # whatever failed.
    testConstraint interactive 1
    cleanupTests
    flush stdout
    exit [expr {$echecs > 0}]
}

# ---- In the window (the tests that source virovove.tcl) -------------------------------------

# A click in the middle of the first item carrying tag, as the mouse would make it.
proc Clic {tag} {
    set c .jeu.damier
    set boite [$c bbox $tag]
    if {$boite eq ""} { error "aucun objet $tag sur le damier" }
    lassign $boite x0 y0 x1 y1
    set x [expr {($x0 + $x1) / 2}]
    set y [expr {($y0 + $y1) / 2}]
    event generate $c <Motion> -x $x -y $y
    event generate $c <Button-1> -x $x -y $y
    event generate $c <ButtonRelease-1> -x $x -y $y
    update
}

# Nothing under way: no computer's turn scheduled or thinking, no move being drawn, no request
# waiting for the computer to let go.
proc Attente {} {
    expr {$::virovove::etat(apres) eq "" && !$::virovove::etat(occupe)
        && $::virovove::etat(anime) eq "" && $::virovove::etat(libre) eq ""}
}

proc Statut {} { set ::virovove::etat(message) }

proc Historique {} { set ::virovove::historique }
