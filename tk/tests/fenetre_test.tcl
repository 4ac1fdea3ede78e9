# The window of virovove.tcl, played with real events on its canvas.
#   rizev fenetre_test.tcl <working folder> <virovove.tcl> <screenshot.png>
source [file join [file dirname [info script]] outils.tcl]
lassign $::arguments script capture

source $script
tkwait visibility .jeu.damier
update

namespace eval ::virovove {}
set c .jeu.damier
# Machine-machine games at test pace, moves drawn at once unless a test animates them.
set ::virovove::pause_machines 20
set ::virovove::etat(animation) 0
# The questions the window would ask in a dialog, answered by ::reponse.
set ::questions {}
set ::reponse 1
proc ::virovove::Confirmer {question} {
    lappend ::questions $question
    return $::reponse
}
set ::avertissements {}
proc ::virovove::Avertir {texte} { lappend ::avertissements $texte }

# The row and column of the hole under piece n on the canvas, from what is drawn.
proc CaseDessinee {n} {
    set c .jeu.damier
    TrouSous p$n
}

# A press and release of the first button in the middle of widget w, as the mouse makes them.
proc Presser {w} {
    set x [expr {[winfo width $w] / 2}]
    set y [expr {[winfo height $w] / 2}]
    event generate $w <Enter> -x $x -y $y
    event generate $w <Motion> -x $x -y $y
    event generate $w <ButtonPress-1> -x $x -y $y
    event generate $w <ButtonRelease-1> -x $x -y $y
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

proc Pieces {} {
    set pieces {}
    foreach item [.jeu.damier find withtag pion] {
        foreach tag [.jeu.damier gettags $item] {
            if {[regexp {^p\d+$} $tag]} { lappend pieces $tag }
        }
    }
    lsort -unique $pieces
}

# A new game by its toolbar button; it starts once the computer has let go of its turn.
proc Nouvelle {mode} {
    .outils.mode$mode invoke
    Attendre {$::virovove::etat(libre) eq ""}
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

set depart [array get ::virovove::positions]

# ---------------------------------------------------------------------------------------------

test depart-1 {the window opens on a new person-against-computer game with the full board} -body {
    list $::FIRST $::GAGNE $::COUP [llength [$c find withtag trou]] [llength [Pieces]] \
        [CaseDessinee 56] [CaseDessinee 0] [Statut]
} -result [list 5 -1 {00 00 00 00 00} 121 60 {14 10} {1 13} \
    "\u00c0 vous de jouer : cliquez sur un pion rouge."]

test jeu-1 {clicking a red piece shows exactly the destinations listed in POSS} -body {
    Clic p56
    set dessinees {}
    foreach item [$c find withtag destination] {
        regexp {d(\d+)_(\d+)} [$c gettags $item] -> l co
        lappend dessinees "P$l-$co "
    }
    list $::POSS [join [lsort $dessinees] {}] $::virovove::etat(selection)
} -result {{P13-9 P13-11 } {P13-11 P13-9 } 56}

test jeu-2 {clicking a destination moves the piece; the computer answers with side 0} -body {
    Clic d13_9
    set joue [list [CaseDessinee 56] [llength [$c find withtag destination]]]
    Attendre {[Attente] && $::virovove::etat(tour) == 5}
    # The answer in COUP is the one listed and drawn, ringed on both of its holes.
    lassign [::virovove::LireCoup $::COUP] no ox oy nx ny
    set h [Historique]
    list $joue [llength $h] [lindex $h 0] [expr {[lrange [lindex $h 1] 0 6] eq [list 0 $no $oy $ox $ny $nx 1]}] \
        [expr {$no <= 9 && $oy <= 4 && $ny >= 5}] [expr {[CaseDessinee $no] eq [list $ny $nx]}] \
        [llength [$c find withtag dernier]] [.jeu.cote.liste size] [Statut]
} -result [list {{13 9} 0} 2 {5 56 14 10 13 9 1 {{14 10} {13 9}}} 1 1 1 4 2 \
    "\u00c0 vous de jouer : cliquez sur un pion rouge."]

# The pixels of the screenshot file as {r g b} lists, from the window's (x, y) along a row.
proc Pixels {fichier x y largeur} {
    set pixels {}
    foreach ligne [split [exec /usr/bin/convert $fichier -crop ${largeur}x1+$x+$y +repage txt:-] \n] {
        if {[regexp {#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})} $ligne -> r g b]} {
            lappend pixels [list [scan $r %x] [scan $g %x] [scan $b %x]]
        }
    }
    set pixels
}

proc Luminance {rgb} {
    lassign $rgb r g b
    expr {0.3 * $r + 0.59 * $g + 0.11 * $b}
}

test capture-1 {the screenshot shows the board with the pieces of all six sides} -body {
    update
    exec /usr/bin/import -window [winfo id .] $capture
    set comptes [dict create]
    foreach ligne [split [exec /usr/bin/convert $capture -format %c histogram:info:-] \n] {
        if {[regexp {^\s*(\d+):.*#([0-9A-Fa-f]{6})} $ligne -> n couleur]} {
            dict set comptes [scan $couleur %2x%2x%2x] $n
        }
    }
    # Pieces are shaded: a pixel counts for a side when it is close to the side's colour. Ten
    # pieces of a side cover thousands of pixels; the star, tens of thousands.
    set vues {}
    foreach couleur [list {*}$::virovove::couleurs #e3c28c] seuil {1000 1000 1000 1000 1000 1000 50000} {
        set rgb [lmap v [winfo rgb . $couleur] {expr {$v / 257}}]
        set n 0
        dict for {pixel compte} $comptes {
            set d 0
            foreach a $pixel b $rgb { set d [expr {$d + ($a - $b) ** 2}] }
            if {$d < 40 ** 2} { incr n $compte }
        }
        lappend vues [expr {$n >= $seuil}]
    }
    set vues
} -result {1 1 1 1 1 1 1}

# Ovals have stair-step edges; the discs' edge pixels blend into what lies under them. Along the
# row through a hole's and a piece's centre, the first pixel that is not the background must be
# a blend: lighter than the dark rim, darker than the background.
test capture-2 {pieces and holes are images with smooth edges} -body {
    set sorties [list [$c type t9_13] [$c type p50]]
    set dx [expr {[winfo rootx $c] - [winfo rootx .]}]
    set dy [expr {[winfo rooty $c] - [winfo rooty .]}]
    # Piece 50, at the tip of its point, has no ring of a last move around it.
    foreach tag {t9_13 p50} rebord {#5c3b1e #3a2a1a} {
        lassign [$c bbox $tag] x0 y0 x1 y1
        set y [expr {($y0 + $y1) / 2 + $dy}]
        set pixels [Pixels $capture [expr {$x0 + $dx - 3}] $y [expr {($x1 - $x0) / 2 + 3}]]
        set fond [lindex $pixels 0]
        set rebord [lmap v [winfo rgb . $rebord] {expr {$v / 257}}]
        foreach pixel $pixels { if {$pixel ne $fond} break }
        lappend sorties [expr {[Luminance $rebord] + 8 < [Luminance $pixel]
            && [Luminance $pixel] < [Luminance $fond] - 4}]
    }
    set sorties
} -result {image image 1 1}

test annuler-1 {Ctrl+Z takes back the computer's answer and the person's move} -body {
    focus -force .
    event generate . <Control-z>
    update
    list $::COUP [Historique] [.jeu.cote.liste size] [CaseDessinee 56] \
        [expr {[array get ::virovove::positions] eq $::depart}] $::virovove::etat(tour)
} -result {{56 09 13 10 14} {} 0 {14 10} 1 5}

test annuler-2 {with nothing to take back, Ctrl+Z says so and changes nothing} -body {
    event generate . <Control-z>
    update
    list $::COUP [Statut] [expr {[array get ::virovove::positions] eq $::depart}]
} -result [list {56 09 13 10 14} "Rien \u00e0 annuler." 1]

test clic-1 {a blue piece cannot be picked by the person, nor any piece of the fixed sides} -body {
    set sorties {}
    foreach piece {p3 p19 p45} {
        Clic $piece
        lappend sorties $::virovove::etat(selection) [llength [$c find withtag destination]]
    }
    set sorties
} -result {{} 0 {} 0 {} 0}

test clic-2 {clicking the selected piece again, or Escape, drops the selection} -body {
    Clic p57
    set avant [llength [$c find withtag destination]]
    Clic p57
    set apres [list $::virovove::etat(selection) [llength [$c find withtag destination]]]
    Clic p58
    event generate . <Escape>
    update
    list [expr {$avant > 0}] $apres $::virovove::etat(selection) [llength [$c find withtag destination]]
} -result {1 {{} 0} {} 0}

test lsa-1 {the experience choice reaches the computer's turn as its way "lsa"} -setup {
    rename Ordi_Commencer Ordi_Commencer_vrai
    set ::appels {}
    proc Ordi_Commencer {camp facon args} {
        lappend ::appels [list $camp $facon {*}$args]
        Ordi_Commencer_vrai $camp normal
    }
} -body {
    Presser .jeu.cote.lsa
    Clic p56
    Clic d13_9
    Attendre {[Attente] && $::virovove::etat(tour) == 5}
    Presser .jeu.cote.normal
    event generate . <Control-z>
    update
    list $::appels $::virovove::etat(jeu) [Historique]
} -cleanup {
    rename Ordi_Commencer {}
    rename Ordi_Commencer_vrai Ordi_Commencer
} -result {{{0 lsa}} normal {}}

test lsa-2 {a turn by experience with no index of the stored games says so in the status line} -setup {
    file delete -force keys.dat out
} -body {
    Presser .jeu.cote.lsa
    Clic p56
    Clic d13_9
    Attendre {[Attente] && $::virovove::etat(tour) == 5}
    set sorties [list [Ordi_SansIndex] [string match "*sans index des parties jou\u00e9es*" [Statut]]]
    Presser .jeu.cote.normal
    event generate . <Control-z>
    update
    lappend sorties [Historique]
} -result {1 1 {}}

test passe-1 {a computer that cannot move passes and hands the turn back} -setup {
    rename Ordi_Terminer Ordi_Terminer_vrai
    # The chosen move forgotten; then an empty hole: Possibilites leaves COUP as the no-move text.
    proc Ordi_Terminer {} {
        Ordi_Abandonner
        Possibilites 9 13
    }
} -body {
    Clic p56
    Clic d13_9
    Attendre {[Attente] && $::virovove::etat(tour) == 5}
    set h [Historique]
    list $::COUP [llength $h] [lindex $h 1] [Statut] [CaseDessinee 56] [.jeu.cote.liste get end]
} -cleanup {
    rename Ordi_Terminer {}
    rename Ordi_Terminer_vrai Ordi_Terminer
} -match glob -result [list {00 00 00 00 00} 2 {0 -1 0 0 0 0 0 {}} \
    "Je passe mon tour. \u00c0 vous de jouer." {13 9} {*2. Moi*passe}]

test passe-2 {undo after a pass takes back the person's move only once} -body {
    event generate . <Control-z>
    update
    list $::COUP [Historique] [CaseDessinee 56]
} -result {{56 09 13 10 14} {} {14 10}}

test choix-1 {each of the three ways of playing reaches the computer's turn} -setup {
    rename Ordi_Commencer Ordi_Commencer_vrai
    set ::appels {}
    proc Ordi_Commencer {camp facon args} {
        lappend ::appels [list $camp $facon {*}$args]
        Ordi_Commencer_vrai $camp [expr {$facon eq "lsa" ? "normal" : $facon}] {*}$args
    }
} -body {
    set reponses {}
    foreach facon {fort lsa normal} {
        Presser .jeu.cote.$facon
        Clic p56
        Clic d13_9
        Attendre {[Attente] && $::virovove::etat(tour) == 5}
        # The answer is drawn where COUP says, and listed.
        lassign [::virovove::LireCoup $::COUP] no ox oy nx ny
        lappend reponses [expr {[CaseDessinee $no] eq [list $ny $nx]
            && [lrange [lindex [Historique] 1] 0 6] eq [list 0 $no $oy $ox $ny $nx 1]}]
        event generate . <Control-z>
        Attendre {[Attente]}
    }
    # The menu's choice is the same setting.
    .menu.partie.ordi invoke 2
    list $::appels $reponses [.jeu.cote.fort instate selected] [.jeu.cote.normal instate selected] \
        [Historique]
} -cleanup {
    rename Ordi_Commencer {}
    rename Ordi_Commencer_vrai Ordi_Commencer
    set ::virovove::etat(jeu) normal
} -result {{{0 fort 3} {0 lsa} {0 normal}} {1 1 1} 1 0 {}}

test niveau-1 {a level chosen under "fort" reaches the computer's turn, selects "fort" and is kept} -setup {
    rename Ordi_Commencer Ordi_Commencer_vrai
    set ::appels {}
    proc Ordi_Commencer {camp facon args} {
        lappend ::appels [list $camp $facon {*}$args]
        Ordi_Commencer_vrai $camp $facon {*}$args
    }
    file delete reglages.txt
} -body {
    set sorties {}
    foreach {choix niveau} {boite 1 menu 4} {
        Presser .jeu.cote.normal
        if {$choix eq "boite"} {
            .jeu.cote.niveau current [expr {$niveau - 1}]
            event generate .jeu.cote.niveau <<ComboboxSelected>>
        } else {
            # The menu's entries for the levels follow the ways and a separator.
            .menu.partie.ordi invoke [expr {[dict size $::virovove::facons] + $niveau}]
        }
        Clic p56
        Clic d13_9
        lappend sorties [Statut]
        Attendre {[Attente] && $::virovove::etat(tour) == 5}
        lappend sorties [.jeu.cote.fort instate selected]
        event generate . <Control-z>
        Attendre {[Attente]}
    }
    ::virovove::EcrireReglages
    ::virovove::ChoisirNiveau 2
    ::virovove::LireReglages
    set f [open reglages.txt]
    set ecrits [lrange [split [read $f] \n] 0 1]
    close $f
    list $::appels $sorties $ecrits $::virovove::etat(niveau) [.jeu.cote.niveau get]
} -cleanup {
    rename Ordi_Commencer {}
    rename Ordi_Commencer_vrai Ordi_Commencer
    ::virovove::ChoisirNiveau 3
    set ::virovove::etat(jeu) normal
    file delete reglages.txt
} -result [list {{0 fort 1} {0 fort 4}} \
    [list "Je r\u00e9fl\u00e9chis (niveau d\u00e9butant)\u2026" 1 \
        "Je r\u00e9fl\u00e9chis (niveau expert)\u2026" 1] {{jeu fort} {niveau 4}} 4 expert]

test appris-1 {play par apprentissage waits for the model learned beside the game, then plays at the chosen level} -setup {
    rename Ordi_Commencer Ordi_Commencer_vrai
    set ::appels {}
    proc Ordi_Commencer {camp facon args} {
        lappend ::appels [list $camp $facon {*}$args]
        Ordi_Commencer_vrai $camp $facon {*}$args
    }
    foreach f {parties.txt modele-appris.txt} {
        if {[file exists $f]} { file rename -force $f $f.avant }
    }
    # Three positions of won games: before side 0's first move, after side 5's.
    set f [open parties.txt w]
    fconfigure $f -translation lf
    puts $f "-230   16 4 15 5  b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 \n"
    puts $f "-230   10 14 18 12  b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r66 r73 r74 r75 r76 r77 r78 r79 r80 r81 \n"
    puts $f "212   16 4 15 5  b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 \n"
    close $f
} -body {
    set avant [lindex [Modele_Appris] 1]
    Presser .jeu.cote.appris
    .jeu.cote.niveau current 1
    event generate .jeu.cote.niveau <<ComboboxSelected>>
    Modele_Appris apprendre
    Clic p56
    Clic d13_9
    Attendre {[Attente] && $::virovove::etat(tour) == 5}
    lassign [Modele_Appris] quoi positions
    ::virovove::Statistiques
    set texte [.stats.f.modele cget -text]
    destroy .stats
    event generate . <Control-z>
    Attendre {[Attente]}
    list $avant $::appels $quoi $positions [string match "Mod\u00e8le appris de 3 positions*" $texte] \
        [.jeu.cote.appris instate selected] [Historique]
} -cleanup {
    rename Ordi_Commencer {}
    rename Ordi_Commencer_vrai Ordi_Commencer
    ::virovove::ChoisirNiveau 3
    set ::virovove::etat(jeu) normal
    foreach f {parties.txt modele-appris.txt} {
        file delete $f
        if {[file exists $f.avant]} { file rename $f.avant $f }
    }
} -result {0 {{0 appris 2}} pret 3 1 1 {}}

test conseil-1 {"Conseil" rings the strong player's move for the person without playing it} -body {
    Nouvelle 2
    Presser .barre.conseil
    lassign $::virovove::etat(conseil) l0 c0 l1 c1
    set piece $::virovove::cases($l0,$c0)
    set montre [list $::COUP [Historique] [llength [$c find withtag conseil]] \
        [expr {[TrouSous origine] eq [CaseDessinee $piece]}] \
        [expr {[TrouSous arrivee] eq [list $l1 $c1]}] [expr {$piece >= 50}] \
        [expr {[Statut] eq "Conseil : le pion en $l0,$c0 va en $l1,$c1."}]]
    # Following it is a legal move; the rings go with it.
    Clic p$piece
    Clic d${l1}_$c1
    set suivi [list [CaseDessinee $piece] [lindex [Historique] 0 0] \
        [llength [$c find withtag conseil]]]
    Attendre {[Attente] && $::virovove::etat(tour) == 5}
    list $montre [expr {$suivi eq [list [list $l1 $c1] 5 0]}] [llength [Historique]]
} -result {{{00 00 00 00 00} {} 3 1 1 1 1} 1 2}

test conseil-2 {Ctrl+H in a position won in one move shows the winning move} -body {
    Nouvelle 2
    Teleporter {
        0 9 5  1 9 7  2 9 9  3 9 11  4 9 13  5 9 15  6 9 17  7 9 19  8 9 21  9 8 6
        51 1 13  52 2 12  53 2 14  54 3 11  55 3 13  56 3 15  57 4 12  58 4 14  59 4 16  50 5 9
    }
    focus -force .
    event generate . <Control-h>
    update
    set conseil [list $::virovove::etat(conseil) [TrouSous origine] [TrouSous arrivee]]
    Clic p50
    Clic d4_10
    update
    list $conseil $::GAGNE [llength [$c find withtag conseil]]
} -result {{{5 9 4 10 {{5 9} {4 10}}} {5 9} {4 10}} 5 0}

test conseil-3 {no hint in a machine-machine game; undo takes a hint away} -body {
    Nouvelle 1
    set machines [list [.barre.conseil instate disabled] \
        [.menu.partie entrycget $::virovove::etat(entree_conseil) -state]]
    Presser .barre.conseil
    lappend machines $::virovove::etat(conseil)
    .barre.arret invoke
    Nouvelle 2
    Clic p56
    Clic d13_9
    Attendre {[Attente] && $::virovove::etat(tour) == 5}
    Presser .barre.conseil
    set montre [llength [$c find withtag conseil]]
    event generate . <Control-z>
    update
    list $machines [.barre.conseil instate disabled] $montre $::virovove::etat(conseil) \
        [llength [$c find withtag conseil]] [Historique]
} -result {{1 disabled {}} 0 3 {} 0 {}}

test conseil-4 {with animation on, a see-through copy goes the hint's way; nothing is played} -setup {
    set ::virovove::etat(animation) 1
    rename ::virovove::PlacerPion ::virovove::PlacerPion_vrai
    set ::images {}
    proc ::virovove::PlacerPion {objet de {vers {}} {t 0}} {
        if {$vers ne "" && [lindex $::images end] ne $vers} { lappend ::images $vers }
        ::virovove::PlacerPion_vrai $objet $de $vers $t
    }
} -body {
    Nouvelle 2
    set avant [list [array get ::virovove::positions] $::COUP]
    Presser .barre.conseil
    lassign $::virovove::etat(conseil) l0 c0 l1 c1 chemin
    set piece $::virovove::cases($l0,$c0)
    set fantome [$c find withtag fantome]
    set pendant [list [llength $fantome] [$c type $fantome] [::virovove::TourDeLaPersonne]]
    # The copy lies over the hinted piece; another piece of the person's is free to click.
    Clic p[expr {$piece == 50 ? 51 : 50}]
    lappend pendant [Statut] $::virovove::etat(selection)
    Attendre {[Attente]}
    # The copy went through each landing of the hint's way, in order.
    list $pendant [expr {$::images eq [lrange $chemin 1 end]}] \
        [llength [$c find withtag fantome]] [expr {[CaseDessinee $piece] eq [list $l0 $c0]}] \
        [expr {[list [array get ::virovove::positions] $::COUP] eq $avant}] [Historique] \
        [expr {[Statut] eq "Conseil : le pion en $l0,$c0 va en $l1,$c1."}] \
        [::virovove::TourDeLaPersonne]
} -cleanup {
    rename ::virovove::PlacerPion {}
    rename ::virovove::PlacerPion_vrai ::virovove::PlacerPion
    set ::virovove::etat(animation) 0
} -result {{1 image 0 {Un instant : le conseil se montre.} {}} 1 0 1 1 {} 1 1}

test mode-1 {a new game "Machine-Vous": the computer opens with side 0} -body {
    Nouvelle 3
    set premier $::FIRST
    Attendre {[Attente] && $::virovove::etat(tour) == 5}
    set h [Historique]
    list $premier $::virovove::etat(mode) [llength $h] [lindex $h 0 0] [lindex $h 0 6]
} -result {0 3 1 0 1}

test mode-2 {undo in "Machine-Vous" with no move of the person yet does nothing} -body {
    set avant [Historique]
    event generate . <Control-z>
    update
    list [expr {[Historique] eq $avant}] [Statut]
} -result [list 1 "Rien \u00e0 annuler."]

test mode-3 {"Joueur1-Joueur2": two persons alternate the red and the blue pieces} -body {
    Nouvelle 4
    set sorties [list $::virovove::etat(mode) [expr {$::FIRST in {0 5}}]]
    foreach _ {1 2} {
        set camp $::virovove::etat(tour)
        set piece [expr {$camp == 5 ? 56 : 6}]
        Clic p$piece
        lassign [lindex $::virovove::etat(destinations) 0] l co
        Clic d${l}_$co
        lappend sorties [list [lindex [Historique] end 0] [CaseDessinee $piece] $::virovove::etat(tour)] \
            [expr {$::virovove::etat(tour) == 5 - $camp}]
    }
    event generate . <Control-z>
    update
    lappend sorties [llength [Historique]] $::virovove::etat(tour) [expr {$::virovove::etat(tour) == $camp}]
} -match glob -result {4 1 {? {* *} ?} 1 {? {* *} ?} 1 1 ? 1}

test mode-4 {"Machine-Machine" plays by itself and can be stopped and resumed} -body {
    Nouvelle 1
    Attendre {[llength [Historique]] >= 3}
    .barre.arret invoke
    set arret [llength [Historique]]
    set etiquette [.barre.arret cget -text]
    after 300 {set ::tic 1}
    vwait ::tic
    set toujours [llength [Historique]]
    .barre.arret invoke
    Attendre {[llength [Historique]] > $::toujours}
    .barre.arret invoke
    set camps [lsort -unique [lmap e [Historique] {lindex $e 0}]]
    list [expr {$arret == $toujours}] $etiquette $camps [.barre.arret cget -text]
} -result {1 Reprendre {0 5} Reprendre}

# Blue leaves its point; red fills it but for (4, 10), with piece 50 one step away, and the person
# plays that step.
proc GagnerEnUnCoup {} {
    Teleporter {
        0 9 5  1 9 7  2 9 9  3 9 11  4 9 13  5 9 15  6 9 17  7 9 19  8 9 21  9 8 6
        51 1 13  52 2 12  53 2 14  54 3 11  55 3 13  56 3 15  57 4 12  58 4 14  59 4 16  50 5 9
    }
    Clic p50
    Clic d4_10
}

test fin-1 {the person's winning move ends the game with "Vous avez gagn\u00e9, bravo !"} -body {
    Nouvelle 2
    GagnerEnUnCoup
    update
    list $::GAGNE [Statut] $::virovove::etat(fin) [expr {[Attente]}] [llength [$c find withtag destination]]
} -result [list 5 "Vous avez gagn\u00e9, bravo !" 1 1 0]

test fin-2 {after the end no piece answers clicks and undo is refused} -body {
    set avant [Historique]
    Clic p51
    event generate . <Control-z>
    update
    list [expr {[Historique] eq $avant}] $::virovove::etat(selection) [Statut]
} -result [list 1 {} \
    "Vous avez gagn\u00e9, bravo ! \u2014 la partie est finie : \u00ab Nouvelle partie \u00bb pour rejouer."]

test fin-5 {a win whose files a stopped program holds locked waits, says so, is stored once free;\
        leaving asks first} -body {
    file delete stats.txt parties.txt
    # A holder that says its pid, as a store does, then stops as Ctrl+Z would stop it.
    set detenteur [exec sh -c {exec 9>>parties.txt.verrou; flock 9; echo $$ > parties.txt.verrou
        kill -STOP $$} &]
    while {[catch {exec flock -n parties.txt.verrou true}] == 0} { after 10 }
    Nouvelle 2
    GagnerEnUnCoup
    update
    set attente "Partie gagn\u00e9e pas encore enregistr\u00e9e : \"*/parties.txt.verrou\" est tenu\
        par le processus $detenteur (arr\u00eat\u00e9)"
    set pendant [string match "Vous avez gagn\u00e9, bravo ! \u2014 $attente ; nouvel essai dans 2 s." \
        [Statut]]
    set ::questions {}
    set ::reponse 0
    ::virovove::Quitter
    set question [string match "$attente. Quitter quand m\u00eame et la perdre ?" \
        [lindex $::questions 0]]
    set avant [file exists stats.txt]
    exec kill -KILL $detenteur
    Attendre {[Statut] eq "Vous avez gagn\u00e9, bravo !"}
    set f [open stats.txt]
    set scores [llength [split [string trim [read $f]] \n]]
    close $f
    list $pendant $question [winfo exists .] $avant $scores
} -cleanup {
    set ::reponse 1
} -result {1 1 1 0 1}

test fin-3 {the computer's winning move ends the game with "J'ai gagn\u00e9 !"} -body {
    Nouvelle 2
    # Red leaves its point; blue fills it but for (14, 10), with piece 0 one step away.
    Teleporter {
        50 9 5  51 9 7  52 9 9  53 9 11  54 9 13  55 9 15  56 9 17  57 9 19  58 9 21  59 10 6
        1 17 13  2 16 12  3 16 14  4 15 11  5 15 13  6 15 15  7 14 12  8 14 14  9 14 16  0 13 9
    }
    Clic p59
    foreach case $::virovove::etat(destinations) {
        if {[lindex $case 0] < 12} break
    }
    Clic d[join $case _]
    Attendre {[Attente] && $::virovove::etat(fin)}
    list $::GAGNE [Statut] [lindex [Historique] end 0]
} -result [list 0 "J'ai gagn\u00e9 !" 0]

# ---------------------------------------------------------------------------------------------
# Moves you can follow, a state always true.

test anime-1 {with animation on, a jump chain slides through each of its landings in turn} -setup {
    set ::virovove::etat(animation) 1
    rename ::virovove::PlacerPion ::virovove::PlacerPion_vrai
    set ::images {}
    proc ::virovove::PlacerPion {objet de {vers {}} {t 0}} {
        lappend ::images [list $objet $de $vers]
        ::virovove::PlacerPion_vrai $objet $de $vers $t
    }
} -body {
    Nouvelle 4
    set camp $::virovove::etat(tour)
    # Side 5 (or side 0) with a two-hop chain: (15,11) over (14,12) to (13,13), over (12,12) to (11,11).
    if {$camp == 5} {
        Teleporter {59 12 12}
        set piece 53
        set arrivee {11 11}
    } else {
        Teleporter {9 6 14}
        set piece 3
        set arrivee {7 15}
    }
    Clic p$piece
    Clic d[join $arrivee _]
    set pendant [list [::virovove::TourDeLaPersonne] [expr {$::virovove::etat(anime) ne ""}]]
    Attendre {[Attente]}
    # The hops the piece was drawn along, in order, and where it stands at the end.
    set sauts {}
    foreach image $::images {
        lassign $image p de vers
        if {$p eq "p$piece" && $vers ne "" && [lindex $sauts end] ne $vers} { lappend sauts $vers }
    }
    set chemin [lindex [Historique] end 7]
    list $pendant [llength $chemin] [expr {$sauts eq [lrange $chemin 1 end]}] \
        [expr {[CaseDessinee $piece] eq $arrivee}] [llength [$c find withtag chemin]] \
        [::virovove::TourDeLaPersonne]
} -cleanup {
    rename ::virovove::PlacerPion {}
    rename ::virovove::PlacerPion_vrai ::virovove::PlacerPion
    set ::virovove::etat(animation) 0
} -result {{0 1} 3 1 1 1 1}

test etat-1 {each side's last move stays ringed, also after undo and between two persons} -body {
    Nouvelle 4
    set sorties {}
    foreach _ {1 2 3} {
        set camp $::virovove::etat(tour)
        set piece [expr {$camp == 5 ? 56 + $_ : 6 - $_}]
        Clic p$piece
        lassign [lindex $::virovove::etat(destinations) 0] l co
        Clic d${l}_$co
    }
    # Three moves: both sides ringed, each on its own last move.
    foreach camp {0 5} {
        lassign [::virovove::DernierCoupDe $camp] l0 c0 l1 c1
        lappend sorties [expr {[TrouSous dernier${camp}_arrivee] eq [list $l1 $c1]
            && [TrouSous dernier${camp}_origine] eq [list $l0 $c0]}]
    }
    event generate . <Control-z>
    update
    # One undone: the side that moved it is ringed on its move before, the other keeps its own.
    set h [Historique]
    foreach camp {0 5} {
        set derniers [lsearch -all -inline -index 0 $h $camp]
        if {$derniers eq ""} {
            lappend sorties [llength [$c find withtag dernier$camp]]
        } else {
            lassign [lindex $derniers end] - - l0 c0 l1 c1
            lappend sorties [expr {[TrouSous dernier${camp}_arrivee] eq [list $l1 $c1]}]
        }
    }
    set sorties
} -match glob -result {1 1 [01] [01]}

test etat-2 {every click that does nothing says why; Escape brings the turn's message back} -body {
    Nouvelle 2
    set sorties {}
    foreach tag {p3 p19 t9_13} {
        Clic $tag
        lappend sorties [Statut]
    }
    Clic p56
    set choisi [Statut]
    Clic t9_13
    lappend sorties [Statut] $::virovove::etat(selection)
    Clic p56
    focus -force .
    event generate . <Escape>
    update
    lappend sorties [Statut] $choisi
} -result [list "Ce pion n'est pas \u00e0 vous : cliquez sur un pion rouge." \
    "Les pions des autres pointes ne bougent jamais : ils servent d'appui aux sauts." \
    "Cliquez d'abord sur un pion rouge." \
    "Ce trou n'est pas une destination : cliquez sur une case verte, ou \u00c9chap." {} \
    "\u00c0 vous de jouer : cliquez sur un pion rouge." "Cliquez sur une case verte pour jouer."]

test etat-3 {a finished game's result stays in the status line until a new game} -body {
    Nouvelle 2
    GagnerEnUnCoup
    set sorties [list [Statut]]
    update
    exec /usr/bin/import -window [winfo id .] [file join [file dirname $capture] rizev_fin.png]
    foreach geste {{Clic p51} {Clic t9_13} {event generate . <Control-z>} {Presser .barre.conseil}} {
        eval $geste
        update
        lappend sorties [string match "Vous avez gagn\u00e9, bravo !*" [Statut]]
    }
    Nouvelle 2
    lappend sorties [Statut]
} -result [list "Vous avez gagn\u00e9, bravo !" 1 1 1 1 "\u00c0 vous de jouer : cliquez sur un pion rouge."]

# ---------------------------------------------------------------------------------------------
# A game you can keep.

test garder-1 {a new game or Ctrl+N asks before throwing a game in progress away} -body {
    Nouvelle 2
    set ::questions {}
    set sans_coup [llength $::questions]
    Clic p56
    Clic d13_9
    Attendre {[Attente]}
    set avant [Historique]
    set ::reponse 0
    .outils.mode3 invoke
    focus -force .
    event generate . <Control-n>
    update
    set garde [list [expr {[Historique] eq $avant}] $::virovove::etat(mode) [llength $::questions]]
    set ::reponse 1
    Nouvelle 3
    Attendre {[Attente]}
    list $sans_coup $garde [lindex $::questions 0] $::virovove::etat(mode) [llength [Historique]]
} -cleanup {
    set ::reponse 1
} -result [list 0 {1 2 2} "La partie en cours sera perdue. Commencer une nouvelle partie ?" 3 1]

test garder-2 {the way of playing, the animation and the size come back from reglages.txt} -body {
    set f [open reglages.txt w]
    puts $f "jeu fort\nanimation 1\ntaille 800x600\ninconnu 3"
    close $f
    ::virovove::LireReglages
    Attendre {[winfo width .] == 800} 5000
    set lus [list $::virovove::etat(jeu) $::virovove::etat(animation) [winfo width .] [winfo height .]]
    # A damaged file changes nothing.
    set f [open reglages.txt w]
    puts $f "jeu rapide\nanimation oui\ntaille 80x60000\n\u00e9\u00e9"
    close $f
    ::virovove::LireReglages
    set abimes [list $::virovove::etat(jeu) $::virovove::etat(animation)]
    set ::virovove::etat(jeu) lsa
    set ::virovove::etat(animation) 0
    ::virovove::EcrireReglages
    set f [open reglages.txt]
    set ecrits [read $f]
    close $f
    list $lus $abimes $ecrits [file exists reglages.txt.nouveau]
} -cleanup {
    set ::virovove::etat(jeu) normal
    set ::virovove::etat(animation) 0
} -result [list {fort 1 800 600} {fort 1} "jeu lsa\nniveau 3\nanimation 0\ncoordonnees 0\ntaille 800x600\n" 0]

test voir-1 {a click on a move of the list shows that position; Escape brings the game back} -body {
    Nouvelle 4
    set pieces {}
    foreach k {1 2 3} {
        set camp $::virovove::etat(tour)
        set piece [expr {$camp == 5 ? 55 + $k : 5 - $k}]
        lappend pieces $piece [CaseDessinee $piece]
        Clic p$piece
        lassign [lindex $::virovove::etat(destinations) 0] l co
        Clic d${l}_$co
    }
    set fin [lmap {p -} $pieces {CaseDessinee $p}]
    .jeu.cote.liste selection set 0
    event generate .jeu.cote.liste <<ListboxSelect>>
    update
    # After move 1: the first piece moved, the two others still home.
    lassign $pieces p1 d1 p2 d2 p3 d3
    set vue [list [expr {[CaseDessinee $p1] eq [lindex $fin 0]}] [CaseDessinee $p2] [CaseDessinee $p3]]
    set attendu [list 1 $d2 $d3]
    Clic p$p1
    set clic [string match "Vous regardez le coup 1*" [Statut]]
    focus -force .
    event generate . <Escape>
    update
    set retour [lmap {p -} $pieces {CaseDessinee $p}]
    list [expr {$vue eq $attendu}] $clic [expr {$retour eq $fin}] [::virovove::TourDeLaPersonne] \
        [llength [Historique]]
} -result {1 1 1 1 3}

test garder-3 {a game saved to a file comes back move for move, replayed through the commands} -body {
    Nouvelle 2
    Clic p56
    Clic d13_9
    Attendre {[Attente]}
    Clic p53
    lassign [lindex $::virovove::etat(destinations) 0] l co
    Clic d${l}_$co
    Attendre {[Attente]}
    set avant [list [array get ::virovove::positions] [Historique]]
    ::virovove::EnregistrerPartie sauvee.partie
    set f [open sauvee.partie]
    set texte [read $f]
    close $f
    Nouvelle 3
    Attendre {[Attente]}
    ::virovove::OuvrirPartie sauvee.partie
    Attendre {[Attente]}
    set apres [list [array get ::virovove::positions] [Historique]]
    # The C side holds the same game: undo takes back the four moves, one pair at a time.
    focus -force .
    event generate . <Control-z>
    Attendre {[Attente]}
    list [lindex [split $texte \n] 0] [llength [split [string trim $texte] \n]] \
        [expr {$apres eq $avant}] $::virovove::etat(mode) [llength [Historique]] [Statut]
} -result [list "rizev-partie 1" 7 1 2 2 "\u00c0 vous de jouer : cliquez sur un pion rouge."]

test garder-4 {a damaged or unlawful game file is refused at the line at fault} -body {
    set sorties {}
    foreach {texte} {
        "bonjour\n"
        "rizev-partie 1\nmode 2\npremier 5\ncoup 5 56 14 10 13 x\n"
        "rizev-partie 1\nmode 2\npremier 5\ncoup 5 56 14 10 13 9\ncoup 0 1 2 12 9 13\n"
    } {
        set f [open mauvaise.partie w]
        puts -nonewline $f $texte
        close $f
        Nouvelle 2
        set ::avertissements {}
        ::virovove::OuvrirPartie mauvaise.partie
        Attendre {[Attente]}
        # The refused move's side is the computer here: it plays in its place.
        lappend sorties $::avertissements [lrange [lindex [Historique] 0] 0 5]
    }
    set sorties
} -result [list {{Partie illisible : ce n'est pas une partie de Rizev}} {} \
    {{Partie illisible : ligne 4 illisible : coup 5 56 14 10 13 x}} {} \
    [list "Coup 2 refus\u00e9 (le pion 1 ne peut pas aller en 9,13) : la partie reprend avant lui."] \
    {5 56 14 10 13 9}]

test stats-1 {the statistics count the stored games by winner and the person's own, and plot every score} -body {
    set f [open stats.txt w]
    puts $f "-281\n300\n-12\n0\nabc"
    close $f
    set f [open resultats.txt w]
    puts $f "1700000000 2 5\n1700000100 3 0\n1700000200 2 5\n1700000300 4 0"
    close $f
    .menu.affichage invoke "Statistiques\u2026"
    update
    list [.stats.f.parties cget -text] [.stats.f.vous cget -text] \
        [llength [.stats.f.courbe find withtag point]]
} -cleanup {
    destroy .stats
} -result [list "Parties enregistr\u00e9es : 4 \u2014 gagn\u00e9es par les bleus : 1, par les rouges : 2" \
    "Vos parties contre l'ordinateur : gagn\u00e9es 2, perdues 1" 4]

test archives-1 {the stored games viewer draws each record where the game's pieces stood} -body {
    .menu.affichage invoke "Parties enregistr\u00e9es\u2026"
    update
    set a .archives.f
    set nombre [$a.liste size]
    # The first stored game is the hint test's won game: blue on row 9 and at (8, 6), red home
    # in the top point. Its last record is drawn from the numbers of the cells alone.
    $a.liste selection clear 0 end
    $a.liste selection set 0
    event generate $a.liste <<ListboxSelect>>
    focus -force .archives
    for {set k 0} {$k < 30} {incr k} { event generate .archives <Right> }
    update
    set bleues {}
    set rouges {}
    foreach item [$a.damier find withtag case] {
        set couleur [$a.damier itemcget $item -fill]
        regexp {c(\d+)_(\d+)} [$a.damier gettags $item] -> l co
        if {$couleur eq [lindex $::virovove::couleurs 0]} { lappend bleues [list $l $co] }
        if {$couleur eq [lindex $::virovove::couleurs 5]} { lappend rouges [list $l $co] }
    }
    set attendues {{8 6} {9 5} {9 7} {9 9} {9 11} {9 13} {9 15} {9 17} {9 19} {9 21}}
    set maison {{1 13} {2 12} {2 14} {3 11} {3 13} {3 15} {4 10} {4 12} {4 14} {4 16}}
    list [expr {$nombre >= 2}] [expr {[lsort $bleues] eq [lsort $attendues]}] \
        [expr {[lsort $rouges] eq [lsort $maison]}] \
        [regexp {^Partie 1, coup (\d+) sur \1 : 5,9 \u2192 4,10 \u2014 score -?\d+$} [$a.etat cget -text]]
} -cleanup {
    destroy .archives
} -result {1 1 1 1}

# ---------------------------------------------------------------------------------------------
# Help and coordinates.

test aide-1 {the Aide menu opens the rules with their drawing, the ways of playing, the keys, and About} -body {
    set sorties {}
    foreach entree {0 1 2 3} mot {sym\u00e9trique "par exp\u00e9rience" Ctrl+Z 121} {
        .menu.aide invoke $entree
        update
        lappend sorties [winfo ismapped .aide] \
            [expr {[string first $mot [.aide.f.texte get 1.0 end]] >= 0}]
    }
    lappend sorties [winfo exists .aide.f.dessin]
    focus -force .
    event generate . <F1>
    update
    lappend sorties [winfo exists .aide.f.dessin] [llength [.aide.f.dessin find all]]
    event generate .aide <Escape>
    update
    lappend sorties [winfo exists .aide]
} -match glob -result {1 1 1 1 1 1 1 1 0 1 * 0}

test coordonnees-1 {the coordinates toggle numbers the rows and columns where the holes are} -body {
    .menu.affichage invoke 0
    update
    set textes [lmap item [$c find withtag coordonnee] {$c itemcget $item -text}]
    # Row 9's number stands level with row 9's holes, column 13's under hole (9, 13).
    foreach item [$c find withtag coordonnee] {
        set texte [$c itemcget $item -text]
        lassign [$c coords $item] x y
        if {$texte == 9 && [$c itemcget $item -anchor] eq "e"} { set ligne9 $y }
        if {$texte == 13 && [$c itemcget $item -anchor] eq "n"} { set colonne13 $x }
    }
    lassign [Milieu t9_13] x0 y0
    set sorties [list [llength $textes] [expr {abs($ligne9 - $y0) < 1}] \
        [expr {abs($colonne13 - $x0) < 1}]]
    .menu.affichage invoke 0
    update
    lappend sorties [llength [$c find withtag coordonnee]]
} -result {42 1 1 0}

# ---------------------------------------------------------------------------------------------
# A long think: by experience through a toolkit whose query takes 0.3 s a candidate.

set ::lent [file join $::dossier_de_travail lent]
file mkdir $::lent
foreach programme {tplus} {
    set f [open [file join $::lent $programme] w]
    puts $f "#!/bin/sh\nsleep 0.3"
    close $f
    file attributes [file join $::lent $programme] -permissions 0755
}
set ::env(PATH) "$::lent:$::env(PATH)"
# The slow stand-in only slows the way through the shell.
set ::env(RIZEV_LSA) shell

proc Reflechit {} { string match "reflechit *" [Ordi_Etat] }
proc Pause {ms} { after $ms {set ::tic 1}; vwait ::tic }

test reflexion-1 {during a long think the window repaints, resizes, answers clicks and counts candidates} -body {
    Nouvelle 2
    Presser .jeu.cote.lsa
    Clic p56
    Clic d13_9
    Attendre {[Reflechit] && [string match "*candidat * sur *" [Statut]]}
    set avant [$c bbox etoile]
    wm geometry . 760x640
    Attendre {[$c bbox etoile] ne $avant} 5000
    Clic p57
    set clic [Statut]
    set statut [list [Reflechit] [winfo ismapped .barre.reflexion] [llength [Historique]] \
        [catch {Undo} message] $message]
    Nouvelle 2
    list $clic $statut
} -cleanup {
    Presser .jeu.cote.normal
} -result [list "Je r\u00e9fl\u00e9chis : attendez mon coup." [list 1 1 1 1 \
    "Undo : l'ordinateur r\u00e9fl\u00e9chit, attendre son coup ou l'abandonner"]]

# What the C side holds after a turn was given up: the board as the window draws it and nothing
# recorded beyond the window's list (Undo takes back exactly those moves, then has nothing).
proc RienDePlusQueLaListe {} {
    set n [llength [lsearch -all -index 6 [Historique] 1]]
    set repris 0
    for {set k 0} {$k <= $n} {incr k} {
        Undo
        if {[string range $::COUP 0 1] eq "-1"} break
        incr repris
    }
    expr {$repris == $n}
}

test reflexion-2 {"Nouvelle partie", undo and stop give a long think up at once: nothing played nor recorded} -body {
    set sorties {}
    set parties [expr {[file exists parties.txt] ? [file size parties.txt] : 0}]
    # A new game: the think stops at once, the game starts when the thread lets go.
    Nouvelle 2
    Presser .jeu.cote.lsa
    Clic p56
    Clic d13_9
    Attendre {[Reflechit]}
    .outils.mode2 invoke
    lappend sorties $::virovove::etat(occupe) [Statut] [Ordi_Etat]
    Attendre {[Attente]}
    lappend sorties [Historique] [expr {([file exists parties.txt] ? [file size parties.txt] : 0) - $parties}] \
        [CaseDessinee 56] [RienDePlusQueLaListe]
    # Undo: the person's move comes back, the computer's never comes.
    Nouvelle 2
    Clic p56
    Clic d13_9
    Attendre {[Reflechit]}
    focus -force .
    event generate . <Control-z>
    Attendre {[Attente]}
    Pause 400
    lappend sorties [Historique] [CaseDessinee 56] [Ordi_Etat] [Statut] [RienDePlusQueLaListe]
    # Stop in a machine-machine game: no move is added, however long one waits.
    Nouvelle 1
    Attendre {[Reflechit]}
    .barre.arret invoke
    set n [llength [Historique]]
    Pause 700
    lappend sorties [expr {[llength [Historique]] == $n}] [Ordi_Etat] [RienDePlusQueLaListe]
    .barre.arret invoke
    Attendre {[Reflechit]}
    Nouvelle 2
    set sorties
} -cleanup {
    Presser .jeu.cote.normal
} -result [list 0 "Nouvelle partie\u2026" abandonnee {} 0 {14 10} 1 \
    {} {14 10} libre "\u00c0 vous de jouer : cliquez sur un pion rouge." 1 \
    1 libre 1]

test reflexion-4 {stop and go on at once during a long think: the next turn starts once the one given up lets go} -body {
    Presser .jeu.cote.lsa
    Nouvelle 1
    Attendre {[Reflechit]}
    .barre.arret invoke
    .barre.arret invoke
    Attendre {[Reflechit]}
    list [string match "Erreur*" [Statut]] [.barre.arret cget -text]
} -cleanup {
    Nouvelle 2
    Presser .jeu.cote.normal
} -result [list 0 "Arr\u00eater"]

test reflexion-3 {"Quitter" during a long think ends the program at once, with status 0} -body {
    set f [open quitter.tcl w]
    puts $f [list source [lindex $::arguments 0]]
    puts $f {
        set ::virovove::etat(jeu) lsa
        ::virovove::NouvellePartie 3
        proc Guetter {} {
            if {[string match "reflechit *" [Ordi_Etat]]} {
                puts stderr [Ordi_Etat]
                .barre.quitter invoke
            }
            after 20 Guetter
        }
        Guetter
    }
    close $f
    set statut [catch {exec [info nameofexecutable] quitter.tcl >quitter.out 2>quitter.err} message]
    set f [open quitter.err]
    set erreurs [read $f]
    close $f
    set f [open reglages.txt]
    set reglages [read $f]
    close $f
    # It quit while thinking (about 0.3 s a candidate for some twenty), its settings written.
    list $statut $message [regexp -line {^reflechit \d+ \d+$} $erreurs] \
        [string match "jeu lsa\n*" $reglages]
} -result {0 {} 1 1}

test taille-1 {the board follows the window's size} -body {
    wm geometry . 700x560
    Attendre {[winfo width .jeu.damier] < 500}
    update
    lassign [$c bbox etoile] x0 y0 x1 y1
    set largeur [winfo width $c]
    set hauteur [winfo height $c]
    list [expr {$x0 >= 0 && $y0 >= 0 && $x1 <= $largeur + 1 && $y1 <= $hauteur + 1}] \
        [expr {$y1 - $y0 > 0.8 * $hauteur || $x1 - $x0 > 0.8 * $largeur}] \
        [llength [$c find withtag trou]] [llength [Pieces]]
} -result {1 1 121 60}

test taille-2 {at the minimum size, tall and narrow, and large, every control is whole and in sight} -body {
    set sorties {}
    set boutons {.outils.titre .outils.mode1 .outils.mode2 .outils.mode3 .outils.mode4
        .barre.conseil .barre.annuler .barre.arret .barre.quitter .barre.message}
    lassign [wm minsize .] lmin hmin
    # A long status text wraps instead of pushing the buttons out.
    ::virovove::Message "Ce trou n'est pas une destination : cliquez sur une case verte, ou \u00c9chap."
    foreach taille [list ${lmin}x$hmin 700x1000 1200x950] {
        wm geometry . $taille
        Attendre {[winfo width .] == [lindex [split $taille x] 0]} 5000
        after 100 {set ::tic 1}
        vwait ::tic
        update
        set fautes {}
        foreach w $boutons {
            set parent [winfo parent $w]
            set x [winfo x $w]
            set y [winfo y $w]
            if {![winfo ismapped $w] || $x < 0 || $y < 0
                || $x + [winfo width $w] > [winfo width $parent]
                || $y + [winfo height $w] > [winfo height $parent]
                || ($w ne ".barre.message" && [winfo width $w] < [winfo reqwidth $w])} {
                lappend fautes $w
            }
        }
        lappend sorties $taille $fautes
        exec /usr/bin/import -window [winfo id .] [file join [file dirname $capture] rizev_$taille.png]
    }
    set sorties
} -result {560x480 {} 700x1000 {} 1200x950 {}}

Terminer
