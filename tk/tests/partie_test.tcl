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
set ::virovove::pause_machines 20
set ::virovove::etat(animation) 0
set ::reponse 1
proc ::virovove::Confirmer {question} { return $::reponse }
set ::avertissements {}
proc ::virovove::Avertir {texte} { lappend ::avertissements $texte }

proc Clic {tag} {
    set c .jeu.damier
    lassign [$c bbox $tag] x0 y0 x1 y1
    if {$x0 eq ""} { error "aucun objet $tag sur le damier" }
    set x [expr {($x0 + $x1) / 2}]
    set y [expr {($y0 + $y1) / 2}]
    event generate $c <Motion> -x $x -y $y
    event generate $c <Button-1> -x $x -y $y
    event generate $c <ButtonRelease-1> -x $x -y $y
    update
}

proc Milieu {item} {
    lassign [.jeu.damier bbox $item] x0 y0 x1 y1
    list [expr {($x0 + $x1) / 2.0}] [expr {($y0 + $y1) / 2.0}]
}

# The {row col} of the hole drawn under the first item tagged tag, {} when none.
proc TrouSous {tag} {
    set c .jeu.damier
    set items [$c find withtag $tag]
    if {$items eq ""} { return {} }
    lassign [Milieu [lindex $items 0]] x y
    foreach trou [$c find withtag trou] {
        lassign [Milieu $trou] a b
        if {abs($a - $x) < 2 && abs($b - $y) < 2} {
            regexp {t(\d+)_(\d+)} [$c gettags $trou] -> l co
            return [list $l $co]
        }
    }
    return {}
}

proc Attente {} {
    expr {$::virovove::etat(apres) eq "" && !$::virovove::etat(occupe)
        && $::virovove::etat(anime) eq "" && $::virovove::etat(libre) eq ""}
}

proc Nouvelle {mode} {
    destroy .bilan
    .outils.mode$mode invoke
    Attendre {$::virovove::etat(libre) eq ""}
    Attendre {[Attente]}
}

proc Statut {} { set ::virovove::etat(message) }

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
        set ::virovove::etat(camp) $camp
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

Terminer
