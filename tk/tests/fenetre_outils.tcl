# Shared helpers of the window tests, once virovove.tcl runs in the test's window: clicks on
# the board, what is drawn where, whether anything is under way.

# Machine-machine games at test pace, moves drawn at once unless a test animates them, and the
# dialogs answered without a person: Confirmer by ::reponse (the questions kept in
# ::questions), Avertir noted in ::avertissements.
proc PreparerFenetre {} {
    set ::virovove::pause_machines 20
    set ::virovove::etat(animation) 0
    set ::questions {}
    set ::reponse 1
    proc ::virovove::Confirmer {question} {
        lappend ::questions $question
        return $::reponse
    }
    set ::avertissements {}
    proc ::virovove::Avertir {texte} { lappend ::avertissements $texte }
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
