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

# A file's text written and read in Latin-1 (or codage), line ends as they are.
proc Ecrire {fichier texte {codage iso8859-1}} {
    set f [open $fichier w]
    fconfigure $f -encoding $codage -translation lf
    puts -nonewline $f $texte
    close $f
}

proc Lire {fichier} {
    set f [open $fichier]
    fconfigure $f -encoding iso8859-1
    set texte [read $f]
    close $f
    return $texte
}

# Calls a command and gives back {return code, result}.
proc Appel {args} {
    set code [catch {uplevel #0 $args} resultat]
    list $code $resultat
}

# Waits, without the event loop, for the computer's turn in the background to have chosen (or to
# be over); its state then.
proc AttendreChoix {} {
    while {[lindex [Ordi_Etat] 0] ni {prete libre}} { after 5 }
    Ordi_Etat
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
