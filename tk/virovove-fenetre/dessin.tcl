# Drawing.

# Pixel centre of a hole. Holes of one row are two columns apart and rows are one column-step
# times sqrt(3) apart, so that all six neighbours are equally far.
proc ::virovove::Centre {l c} {
    variable etat
    set u $etat(u)
    # The person's side is drawn at the bottom: playing blue turns the board half a turn.
    if {$etat(camp) == 0} {
        set l [expr {18 - $l}]
        set c [expr {26 - $c}]
    }
    list [expr {$etat(cx) + ($c - 13) * $u}] [expr {$etat(cy) + ($l - 9) * $u * sqrt(3)}]
}

proc ::virovove::Echelle {largeur hauteur} {
    variable etat
    # The star with its rim spans about 30 column-steps across and 34 down; the column numbers,
    # when shown, take a strip of their own below it.
    set reserve 0
    if {$etat(coordonnees)} {
        set u [expr {max(4.0, min($largeur / 30.0, $hauteur / 34.5))}]
        set reserve [expr {0.5 * $u + 1.5 * [TailleDesCoordonnees $u] + 2}]
    }
    set etat(u) [expr {max(4.0, min($largeur / 30.0, ($hauteur - $reserve) / 34.5))}]
    set etat(cx) [expr {$largeur / 2.0}]
    set etat(cy) [expr {($hauteur - $reserve) / 2.0}]
}

# Pixel size of the coordinates' font at scale u.
proc ::virovove::TailleDesCoordonnees {u} { expr {max(7, int($u * 0.55))} }

# How far below the centre the star's lower tip ends, its wood, rim and shadow included.
proc ::virovove::BasDeLEtoile {} {
    variable etat
    expr {8 * sqrt(3) * $etat(u) * 1.22 + max(2, $etat(u) * 0.25) + 1}
}

# The triangle with corners at the three holes, pushed out from the board's centre by k.
proc ::virovove::Triangle {k args} {
    lassign [Centre 9 13] x0 y0
    set points {}
    foreach {l c} $args {
        lassign [Centre $l $c] x y
        lappend points [expr {$x0 + ($x - $x0) * $k}] [expr {$y0 + ($y - $y0) * $k}]
    }
    return $points
}

proc ::virovove::Eclaircir {couleur part} {
    lassign [winfo rgb . $couleur] r g b
    format #%02x%02x%02x {*}[lmap v [list $r $g $b] {
        expr {int(($v / 257) + (255 - $v / 257) * $part)}
    }]
}

# ---------------------------------------------------------------------------------------------
# Smooth discs: Tk draws ovals without anti-aliasing, so pieces and holes are photo images
# with alpha, made here as palette PNGs. A pixel's palette entry depends only on its distance
# inside the edge and on its shading, so one table of entries per (style, radius) serves every
# colour: a new colour only costs a new palette, not a new pass over the pixels.

namespace eval ::virovove {
    # (style, radius) -> {side idat keys}; (style, radius, colours) -> image.
    variable tables
    array set tables {}
    variable disques
    array set disques {}
    # Ordered dither over 4x4 pixels, so that 12 shades show no bands.
    variable bayer {0 8 2 10 12 4 14 6 3 11 1 9 15 7 13 5}
}

# Edge distance e (pixels inside the rim, -0.5 at the outer edge) in 21 steps: fine near the
# edge, where it sets the alpha, coarser up to 3.5 pixels in, where a rim up to 3 pixels ends.
proc ::virovove::BordDuPas {pas} {
    if {$pas < 8} { return [expr {-0.5 + ($pas + 0.5) / 8.0}] }
    if {$pas < 20} { return [expr {0.5 + ($pas - 7.5) / 4.0}] }
    return 1000.0
}

# Each pixel's key {edge step, shade 0-11}, numbered from 1 in the order met (0: outside), and
# the rows of numbers PNG-compressed. Shading is lit from the top left: a dome for a piece, a
# hollow for a hole. Everything is inline: this loop is the whole cost of a resize.
proc ::virovove::TableDeDisque {style r} {
    variable tables
    variable bayer
    set cle "$style $r"
    if {[info exists tables($cle)]} { return $tables($cle) }
    set cote [expr {2 * int(ceil($r + 1))}]
    set centre [expr {$cote / 2.0}]
    set pion [expr {$style eq "pion"}]
    set indices [dict create]
    set lignes ""
    for {set y 0} {$y < $cote} {incr y} {
        set ligne [list 0]
        set dy [expr {$y + 0.5 - $centre}]
        set ny [expr {$dy / $r}]
        set seuils [lrange $bayer [expr {($y % 4) * 4}] [expr {($y % 4) * 4 + 3}]]
        for {set x 0} {$x < $cote} {incr x} {
            set dx [expr {$x + 0.5 - $centre}]
            # Coverage of the pixel by the disc is close to e + 0.5.
            set e [expr {$r - sqrt($dx * $dx + $dy * $dy)}]
            if {$e < -0.5} { lappend ligne 0; continue }
            set nx [expr {$dx / $r}]
            set lumiere [expr {-0.45 * $nx - 0.55 * $ny
                + 0.70 * sqrt(max(0.0, 1.0 - $nx * $nx - $ny * $ny))}]
            set s [expr {$pion ? ($lumiere - 0.55) * 1.6 : (0.7 - $lumiere) * 1.2}]
            set s [expr {$s < -1.0 ? -1.0 : ($s > 1.0 ? 1.0 : $s)}]
            set k [expr {$e < 0.5 ? int(($e + 0.5) * 8) : ($e < 3.5 ? 8 + int(($e - 0.5) * 4) : 20)}]
            lappend k [expr {min(11, int(($s + 1.0) * 5.5 + ([lindex $seuils [expr {$x % 4}]] + 0.5) / 16.0))}]
            if {![dict exists $indices $k]} { dict set indices $k [expr {[dict size $indices] + 1}] }
            lappend ligne [dict get $indices $k]
        }
        # Filter byte 0, then the row's palette indices.
        append lignes [binary format cu* $ligne]
    }
    set tables($cle) [list $cote [zlib compress $lignes] [dict keys $indices]]
}

proc ::virovove::MorceauPng {type donnees} {
    binary format Ia4a*I [string length $donnees] $type $donnees [zlib crc32 $type$donnees]
}

# The image of a disc of radius r pixels: fill colour shaded by style ("pion" or "trou"), a rim
# of largeur pixels in colour contour, opaque or see-through by opacite.
proc ::virovove::Disque {style r fond contour largeur {opacite 1.0}} {
    variable disques
    set r [expr {round($r * 4) / 4.0}]
    set cle [list $style $r $fond $contour $largeur $opacite]
    if {[info exists disques($cle)]} { return $disques($cle) }
    lassign [TableDeDisque $style $r] cote idat cles
    set f [lmap v [winfo rgb . $fond] {expr {$v / 257}}]
    set b [lmap v [winfo rgb . $contour] {expr {$v / 257}}]
    set palette [binary format cu3 {0 0 0}]
    set alphas [binary format cu 0]
    foreach k $cles {
        lassign $k pas ombre
        set e [BordDuPas $pas]
        set s [expr {$ombre / 5.5 - 1.0}]
        set clair [expr {$style eq "pion" ? 0.7 : 0.35}]
        set sombre [expr {$style eq "pion" ? 0.45 : 0.55}]
        set bord [expr {max(0.0, min(1.0, $largeur - $e + 0.5))}]
        set rgb {}
        foreach cf $f cb $b {
            set v [expr {$s > 0 ? $cf + (255 - $cf) * $s * $clair : $cf * (1 + $s * $sombre)}]
            lappend rgb [expr {int(round($v + ($cb - $v) * $bord))}]
        }
        append palette [binary format cu3 $rgb]
        append alphas [binary format cu \
            [expr {int(round(255 * $opacite * max(0.0, min(1.0, $e + 0.5))))}]]
    }
    set png "\x89PNG\r\n\x1a\n"
    append png [MorceauPng IHDR [binary format IIcucucucucu $cote $cote 8 3 0 0 0]] \
        [MorceauPng PLTE $palette] [MorceauPng tRNS $alphas] [MorceauPng IDAT $idat] \
        [MorceauPng IEND ""]
    set disques($cle) [image create photo -format png -data $png]
}

# Forgets the images of the other radii: a resize makes new ones.
proc ::virovove::OublierDisques {rayons} {
    variable tables
    variable disques
    foreach cle [array names disques] {
        if {[lindex $cle 1] ni $rayons} {
            image delete $disques($cle)
            unset disques($cle)
        }
    }
    foreach cle [array names tables] {
        if {[lindex $cle 1] ni $rayons} { unset tables($cle) }
    }
}

# Radii of pieces and holes on the board, rounded as Disque rounds them.
proc ::virovove::Rayon {fois} {
    variable etat
    expr {round($etat(u) * $fois * 4) / 4.0}
}

# The star, its points tinted, and its holes on canvas c, at the scale Echelle last set.
proc ::virovove::DessinerEtoile {c} {
    variable etat
    variable couleurs
    # The star on its shadow, then each point tinted with its owner's colour.
    set decalage [expr {max(2, $etat(u) * 0.25)}]
    foreach triangle {{1 13 13 1 13 25} {17 13 5 1 5 25}} {
        set ombre [$c create polygon [Triangle 1.22 {*}$triangle] -fill #1c2128 -outline {} \
            -tags ombre]
        $c move $ombre $decalage $decalage
    }
    foreach triangle {{1 13 13 1 13 25} {17 13 5 1 5 25}} {
        $c create polygon [Triangle 1.22 {*}$triangle] -fill #e3c28c -outline #8a5a2b \
            -width 2 -joinstyle round -tags etoile
    }
    # Hide the outline where the two triangles cross.
    foreach triangle {{1 13 13 1 13 25} {17 13 5 1 5 25}} {
        $c create polygon [Triangle 1.21 {*}$triangle] -fill #e3c28c -outline {} -tags etoile
    }
    set pointes {
        {1 13 4 10 4 16} {5 1 5 7 8 4} {5 25 5 19 8 22}
        {13 1 13 7 10 4} {13 25 13 19 10 22} {17 13 14 10 14 16}
    }
    foreach pointe $pointes camp {0 1 2 3 4 5} {
        $c create polygon [Triangle 1.03 {*}$pointe] -fill [Eclaircir [lindex $couleurs $camp] 0.72] \
            -outline {} -tags [list etoile pointe$camp]
    }
    set image [Disque trou [Rayon 0.32] #7a5330 #5c3b1e 1]
    foreach trou [Trous] {
        lassign $trou l co
        lassign [Centre $l $co] x y
        $c create image $x $y -image $image -tags [list trou t${l}_$co]
    }
}

proc ::virovove::Redessiner {} {
    variable etat
    set etat(redessin) {}
    set c .jeu.damier
    if {![winfo exists $c]} return
    $c delete all
    Echelle [winfo width $c] [winfo height $c]
    # The viewer's board, drawn at its own scale, keeps its images.
    variable rayons_vue
    OublierDisques [list [Rayon 0.32] [Rayon 0.8] 7.0 {*}$rayons_vue]
    DessinerEtoile $c
    DessinerCoordonnees
    DessinerDernierCoup
    DessinerConseil
    DessinerPions
    DessinerDestinations
}

# Row numbers left of each row and column numbers under the star, as the move list writes them
# ("ligne,colonne"); shown when etat(coordonnees) is set.
proc ::virovove::DessinerCoordonnees {} {
    variable etat
    set c .jeu.damier
    $c delete coordonnee
    if {!$etat(coordonnees)} return
    set police [list TkDefaultFont -[TailleDesCoordonnees $etat(u)]]
    # Each row's number left of the row's leftmost hole on the screen, whichever way the board
    # is turned.
    set gauche {}
    foreach trou [Trous] {
        lassign $trou l co
        lassign [Centre $l $co] x y
        if {![dict exists $gauche $l] || $x < [lindex [dict get $gauche $l] 0]} {
            dict set gauche $l [list $x $y]
        }
    }
    dict for {l xy} $gauche {
        lassign $xy x y
        $c create text [expr {$x - 2.4 * $etat(u)}] $y -text $l -font $police -anchor e \
            -tags coordonnee
    }
    # The column numbers below the lower tip, in the strip Echelle keeps for them.
    set y [expr {$etat(cy) + [BasDeLEtoile] + 0.2 * $etat(u)}]
    for {set co 1} {$co <= 25} {incr co} {
        lassign [Centre 9 $co] x -
        $c create text $x $y -text $co -font $police -anchor n -tags coordonnee
    }
    # Dark on the wood, light on the background, whichever lies under each number.
    foreach item [$c find withtag coordonnee] {
        lassign [$c bbox $item] x0 y0 x1 y1
        set x [expr {($x0 + $x1) / 2.0}]
        set y [expr {($y0 + $y1) / 2.0}]
        set dessous [$c find overlapping $x $y $x $y]
        set bois 0
        foreach i $dessous { if {"etoile" in [$c gettags $i]} { set bois 1 } }
        $c itemconfigure $item -fill [expr {$bois ? "#4a3220" : "#f0e6d2"}]
    }
}

proc ::virovove::RedessinerPlusTard {} {
    variable etat
    after cancel $etat(redessin)
    set etat(redessin) [after idle [namespace code Redessiner]]
}

proc ::virovove::DessinerPions {} {
    variable etat
    variable positions
    variable couleurs
    set c .jeu.damier
    $c delete pion
    set r [Rayon 0.8]
    set bord [expr {max(1.0, $r * 0.06)}]
    set bord_choisi [expr {min(3.0, max(2.0, $r * 0.14))}]
    foreach n [lsort -integer [array names positions]] {
        set camp [Camp $n]
        set couleur [lindex $couleurs $camp]
        lassign [Centre {*}$positions($n)] x y
        if {$n == $etat(selection)} {
            set image [Disque pion $r $couleur #ffffff $bord_choisi]
        } else {
            set image [Disque pion $r $couleur #3a2a1a $bord]
        }
        $c create image $x $y -image $image -tags [list pion p$n camp$camp]
    }
    $c raise destination
}

proc ::virovove::DessinerDestinations {} {
    variable etat
    set c .jeu.damier
    $c delete destination
    set r [expr {$etat(u) * 0.5}]
    foreach case $etat(destinations) {
        lassign $case l co
        lassign [Centre $l $co] x y
        $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
            -fill #b8f2a0 -outline #2e8b2e -width 3 -tags [list destination d${l}_$co]
    }
    DessinerCurseur
}

# The moves up to the position shown: the whole list, or its first etat(vue) moves while an
# earlier position is looked at.
proc ::virovove::HistoriqueMontre {} {
    variable etat
    variable historique
    if {$etat(vue) eq ""} { return $historique }
    lrange $etat(vue_historique) 0 [expr {$etat(vue) - 1}]
}

# The last move of side camp among the moves shown as {row0 col0 row1 col1 path}, or {} when it
# has none.
proc ::virovove::DernierCoupDe {camp} {
    set montres [HistoriqueMontre]
    for {set k [expr {[llength $montres] - 1}]} {$k >= 0} {incr k -1} {
        lassign [lindex $montres $k] c piece l0 c0 l1 c1 - chemin
        if {$c == $camp && $piece >= 0} { return [list $l0 $c0 $l1 $c1 $chemin] }
    }
    return {}
}

# Rings on the origin (dashed) and destination of each side's last move, in the side's colour,
# and the path of the latest move through its landings.
proc ::virovove::DessinerDernierCoup {} {
    variable etat
    variable couleurs
    set c .jeu.damier
    $c delete dernier
    set r [expr {$etat(u) * 0.95}]
    set largeur [expr {max(2, $etat(u) * 0.22)}]
    foreach camp {0 5} {
        set coup [DernierCoupDe $camp]
        if {$coup eq ""} continue
        lassign $coup l0 c0 l1 c1 chemin
        set couleur [lindex $couleurs $camp]
        foreach {l co} [list $l0 $c0 $l1 $c1] partie {origine arrivee} {
            lassign [Centre $l $co] x y
            set boite [list [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}]]
            set etiquettes [list dernier dernier$camp dernier${camp}_$partie]
            if {$partie eq "arrivee"} {
                $c create oval $boite -outline $couleur -width 3 -tags $etiquettes
                continue
            }
            # Tk draws an oval's -dash solid under X11, a line's dashed: the origin's ring is a
            # closed line around the hole.
            set points {}
            for {set angle 0} {$angle <= 360} {incr angle 10} {
                set a [expr {$angle * acos(-1) / 180}]
                lappend points [expr {$x + $r * cos($a)}] [expr {$y + $r * sin($a)}]
            }
            $c create line $points -fill $couleur -width 3 -dash {5 4} -tags $etiquettes
        }
        set dernier [lindex [HistoriqueMontre] end]
        if {[lindex $dernier 0] == $camp && [lindex $dernier 1] >= 0 && [llength $chemin] > 2} {
            set points {}
            foreach case $chemin { lappend points {*}[Centre {*}$case] }
            $c create line $points -fill $couleur -width $largeur -dash {6 4} \
                -capstyle round -tags [list dernier chemin]
        }
    }
    $c raise dernier etoile
}

# The hint: a ring on the piece to move, an arrow to its destination and a ring there.
proc ::virovove::DessinerConseil {} {
    variable etat
    set c .jeu.damier
    $c delete conseil
    if {$etat(conseil) eq ""} return
    lassign $etat(conseil) l0 c0 l1 c1 chemin
    lassign [Centre $l0 $c0] x0 y0
    lassign [Centre $l1 $c1] x1 y1
    set r [expr {$etat(u) * 1.05}]
    # The arrow follows the hops of the chain.
    set points {}
    foreach case $chemin { lappend points {*}[Centre {*}$case] }
    if {[llength $points] < 4} { set points [list $x0 $y0 $x1 $y1] }
    # The head stops at the destination's ring, leaving the hole in sight.
    lassign [lrange $points end-3 end] xa ya xb yb
    set d [expr {hypot($xb - $xa, $yb - $ya)}]
    if {$d > $r} {
        lset points end-1 [expr {$xb - ($xb - $xa) * $r / $d}]
        lset points end [expr {$yb - ($yb - $ya) * $r / $d}]
    }
    $c create line $points -fill #f7f35a -width [expr {max(2, $etat(u) * 0.3)}] \
        -arrow last -arrowshape [lmap k {1.2 1.5 0.6} {expr {$k * $etat(u)}}] \
        -tags {conseil fleche}
    foreach {x y partie} [list $x0 $y0 origine $x1 $y1 arrivee] {
        $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
            -outline #f7f35a -width 3 -tags [list conseil $partie]
    }
    $c raise conseil
}

proc ::virovove::MajPlateau {} {
    DessinerDernierCoup
    DessinerConseil
    DessinerPions
    DessinerDestinations
}

proc ::virovove::MajListe {} {
    variable historique
    set l .jeu.cote.liste
    $l delete 0 end
    set numero 0
    foreach entree $historique {
        $l insert end [TexteDuCoup [incr numero] $entree]
        if {[lindex $entree 0] == 0} {
            $l itemconfigure end -foreground #1f6fa8
        } else {
            $l itemconfigure end -foreground #b3202a
        }
    }
    $l see end
}

# The status line and the whose-turn dot; the result of a finished game stays in front.
proc ::virovove::Message {texte} {
    variable etat
    variable couleurs
    if {$etat(fin) && $etat(resultat) ne "" && $texte ne $etat(resultat)} {
        set texte "$etat(resultat) \u2014 $texte"
    }
    set etat(message) $texte
    RangerBarrePlusTard
    set t .barre.tour
    $t delete all
    if {!$etat(fin)} {
        $t create image 10 10 -image [Disque pion 7.0 [lindex $couleurs $etat(tour)] #3a2a1a 1]
    }
}

proc ::virovove::RangerBarrePlusTard {} {
    variable etat
    if {[info exists etat(rangement)]} { after cancel $etat(rangement) }
    set etat(rangement) [after idle [namespace code RangerBarre]]
}

proc ::virovove::MessageDuTour {} {
    variable etat
    set camp $etat(tour)
    # Between two computers, a move that still slides is played: the other side is the one to
    # think.
    if {$etat(mode) == 1 && $etat(anime) ne ""} { set camp [expr {5 - $camp}] }
    if {$etat(fin)} {
        Message $etat(resultat)
    } elseif {[EstMachine $camp]} {
        if {$etat(mode) == 1} {
            set qui [expr {$camp == 0 ? "Les bleus" : "Les rouges"}]
            if {$etat(pause)} {
                Message "Partie arr\u00eat\u00e9e : \u00ab Reprendre \u00bb pour continuer."
            } else {
                Message "$qui r\u00e9fl\u00e9chissent\u2026"
            }
        } elseif {$etat(jeu) eq "fort"} {
            Message "Je r\u00e9fl\u00e9chis (niveau $etat(nom_niveau))\u2026"
        } elseif {$etat(jeu) eq "appris"} {
            Message "Je r\u00e9fl\u00e9chis (par apprentissage, niveau $etat(nom_niveau))\u2026"
        } else {
            Message "Je r\u00e9fl\u00e9chis\u2026"
        }
    } elseif {$etat(mode) == 4} {
        Message [expr {$camp == 5 ? "Aux rouges de jouer." : "Aux bleus de jouer."}]
    } elseif {$etat(selection) ne ""} {
        Message "Cliquez sur une case verte pour jouer."
    } else {
        Message "\u00c0 vous de jouer : cliquez sur un pion [expr {$camp == 5 ? "rouge" : "bleu"}]."
    }
}

proc ::virovove::MajBoutons {} {
    variable etat
    set machines [expr {$etat(mode) == 1 && !$etat(fin)}]
    .barre.arret configure -state [expr {$machines ? "normal" : "disabled"}] \
        -text [expr {$etat(pause) ? "Reprendre" : "Arr\u00eater"}]
    .menu.partie entryconfigure $etat(entree_arret) \
        -state [expr {$machines ? "normal" : "disabled"}] \
        -label [expr {$etat(pause) ? "Reprendre" : "Arr\u00eater"}]
    # A hint is for a person: none in a machine-machine game nor after the end, nor while the
    # computer thinks, which then has the game.
    set conseil [expr {$etat(mode) != 1 && !$etat(fin) && !$etat(occupe) ? "normal" : "disabled"}]
    .barre.conseil configure -state $conseil
    .menu.partie entryconfigure $etat(entree_conseil) -state $conseil
    set maintenant [expr {$etat(occupe) ? "normal" : "disabled"}]
    .jeu.cote.ordi.maintenant configure -state $maintenant
    .menu.partie entryconfigure $etat(entree_maintenant) -state $maintenant
}
