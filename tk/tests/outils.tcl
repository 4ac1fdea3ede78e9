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

# Two finished games as moves {piece row column new-row new-column ...}, with no regard to the
# rules (Joueur only checks that the piece stands there and that the hole is free).
# A side-5 win: side 0 leaves its point for row 9 and (8, 6), side 5 fills it.
set vers_le_haut {
    0 1 13 9 5   1 2 12 9 7   2 2 14 9 9   3 3 11 9 11   4 3 13 9 13
    5 3 15 9 15  6 4 10 9 17  7 4 12 9 19  8 4 14 9 21   9 4 16 8 6
    50 17 13 1 13  51 16 12 2 12  52 16 14 2 14  53 15 11 3 11  54 15 13 3 13
    55 15 15 3 15  56 14 10 4 10  57 14 12 4 12  58 14 14 4 14  59 14 16 4 16
}
# The mirror image: a side-0 win.
set vers_le_bas {
    50 17 13 9 5   51 16 12 9 7   52 16 14 9 9   53 15 11 9 11   54 15 13 9 13
    55 15 15 9 15  56 14 10 9 17  57 14 12 9 19  58 14 14 9 21   59 14 16 10 6
    0 1 13 17 13  1 2 12 16 12  2 2 14 16 14  3 3 11 15 11  4 3 13 15 13
    5 3 15 15 15  6 4 10 14 10  7 4 12 14 12  8 4 14 14 14  9 4 16 14 16
}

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

# A file's lines, none when it is absent.
proc Lignes {fichier} {
    if {![file exists $fichier]} { return {} }
    set f [open $fichier]
    set lignes [split [string trimright [read $f] \n] \n]
    close $f
    return $lignes
}

# ---- The window of virovove.tcl, once a test has sourced it ----------------------------------

# The questions the window would ask in a dialog are kept in ::questions and answered by
# ::reponse (1 by default).
proc RepondreAuxQuestions {} {
    set ::questions {}
    set ::reponse 1
    proc ::virovove::Confirmer {question} {
        lappend ::questions $question
        return $::reponse
    }
}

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

# Moves pieces for a test position, through Joueur, and keeps the window's model in step.
proc Teleporter {deplacements} {
    foreach {piece l1 c1} $deplacements {
        lassign $::virovove::positions($piece) l0 c0
        Joueur $piece $c0 $l0 $c1 $l1
        ::virovove::AppliquerCoup {*}[::virovove::LireCoup $::COUP]
    }
    ::virovove::MajPlateau
    update
}

# Machine-machine games at test pace, moves drawn at once unless a test animates them, and the
# dialogs answered without a person: Confirmer by ::reponse (the questions kept in
# ::questions), Avertir noted in ::avertissements.
proc PreparerFenetre {} {
    set ::virovove::pause_machines 20
    set ::virovove::etat(animation) 0
    RepondreAuxQuestions
    set ::avertissements {}
    proc ::virovove::Avertir {texte} { lappend ::avertissements $texte }
}

# The centre of a canvas item, an oval or an image alike.
proc Milieu {item} {
    lassign [.jeu.damier bbox $item] x0 y0 x1 y1
    list [expr {($x0 + $x1) / 2.0}] [expr {($y0 + $y1) / 2.0}]
}

# The row and column of the hole under the centre of the first item carrying tag.
proc TrouSous {tag} {
    set c .jeu.damier
    lassign [Milieu [lindex [$c find withtag $tag] 0]] x y
    foreach trou [$c find withtag trou] {
        lassign [Milieu $trou] a b
        if {abs($a - $x) < 2 && abs($b - $y) < 2} {
            regexp {t(\d+)_(\d+)} [$c gettags $trou] -> l co
            return [list $l $co]
        }
    }
    return {}
}

# Nothing under way: no computer's turn scheduled or thinking, no move being drawn, no request
# waiting for the computer to let go.
proc Attente {} {
    expr {$::virovove::etat(apres) eq "" && !$::virovove::etat(occupe)
        && $::virovove::etat(anime) eq "" && $::virovove::etat(libre) eq ""}
}

proc Statut {} { set ::virovove::etat(message) }

proc Historique {} { set ::virovove::historique }
