# virovove.tcl - the window of rizev: Chinese checkers against the computer.
#
# The script draws, listens and calls the game's commands (Premier_a_jouer, Possibilites, Joueur,
# JoueurGagne, Undo, Partie_Gagnee and the other commands of how a game ends, the strong player's
# Conseil, Chemin for a move's path, and Ordi_Commencer, Ordi_Etat, Ordi_Terminer, Ordi_Abandonner,
# Ordi_Maintenant for the computer's turn, which runs in the background so that the window never
# freezes); it reads COUP, POSS, FIRST and GAGNE and never writes them.
# The board, the rules and the order of the turns stay in C++ (Plateau_Trous, Plateau_Pions,
# Issue_Du_Tour, Partie_Gagnee): the script draws a picture of the board, read from the game at
# each new game and moved along with the moves it sees in COUP.
#
# Non-ASCII texts are \u escapes: Tk's main reads a script in the system encoding, which is
# not UTF-8 under every locale.

package require Tk 8.6

namespace eval ::virovove {
    # The whole window state; the board model is in `cases` and `positions`.
    variable etat
    array set etat {
        mode 2 jeu normal tour 5 fin 0 occupe 0 pause 0 passes 0
        selection {} destinations {} conseil {} resultat {}
        apres {} redessin {} suivi {} libre {} anime {} animation 1 avis 0 coordonnees 0
        enregistrement {}
        niveau 3 nom_niveau fort
        vue {}
        camp 5 camp_choisi 5 debut {} gagnant {} date {} duree {} reglages_connus 1
        message {} u 10 cx 0 cy 0
        curseur {} colonne_curseur 13 clavier 0
    }
    # "row,col" -> piece number standing there, -1 for an empty hole; only the 121 holes.
    variable cases
    array set cases {}
    # piece number -> {row col}
    variable positions
    array set positions {}
    # Moves shown in the list, oldest first: {side piece row0 col0 row1 col1 recorded path},
    # path the landings as {row col} pairs, from Chemin. A pass has piece -1 and is not recorded
    # on the C side.
    variable historique {}

    variable couleurs {#7ec8f5 #9d6ad8 #f2cf48 #4caf50 #2ad4e0 #e0383e}
    # The kinds of game, numbered as Premier_a_jouer takes them; the console's menu numbers its
    # labels ("2.Vous-Machine"), the window says them in words.
    variable modes {
        1 "Machine contre machine"
        2 "Vous commencez"
        3 "La machine commence"
        4 "Deux joueurs"
    }
    # How the computer chooses its moves: the look-ahead, by experience, the strong player, or
    # the strong player's search over the evaluation learned from parties.txt (Modele_Appris).
    variable facons {
        normal "normal"
        lsa "par exp\u00e9rience (LSA)"
        fort "fort"
        appris "par apprentissage"
    }
    # The strong player's levels, as Ordi_Commencer's last word takes them; 3 is its default.
    variable niveaux {
        1 "d\u00e9butant"
        2 "moyen"
        3 "fort"
        4 "expert"
    }
    # Milliseconds between two moves of a machine-machine game, and before the computer's answer
    # (enough for the person's move to be drawn first).
    variable pause_machines 400
    variable pause_reponse 60
    # Milliseconds between two images of a piece sliding from one landing to the next, and images
    # per hop: a long jump chain is followed hop by hop.
    variable pause_image 25
    variable images_par_saut 7
    # Milliseconds between two looks at the computer's turn under way.
    variable pause_suivi 40
}

# ---------------------------------------------------------------------------------------------
# The board, computed: nothing here touches a widget.

# The 121 holes as {row col}, in reading order, as the game lays the star (Plateau_Trous also
# gives each hole's square number in the record). The geometry never changes: asked once.
proc ::virovove::Trous {} {
    variable trous
    if {![info exists trous]} {
        set trous [lmap trou [Plateau_Trous] { lrange $trou 0 1 }]
    }
    return $trous
}

# The start position as {piece row col}, pieces 0 to 59, as the game sets it up.
proc ::virovove::PositionDeDepart {} { Plateau_Depart }

# A move text "NN XX YY XX YY" as {piece oldx oldy newx newy}; fields are decimal even with a
# leading zero ("09"), which expr would take for octal. Undo's "-1" head gives piece -1.
proc ::virovove::LireCoup {texte} {
    if {[scan $texte {%d %d %d %d %d} no ox oy nx ny] != 5} {
        return {-1 0 0 0 0}
    }
    return [list $no $ox $oy $nx $ny]
}

# True when COUP says that no piece moved: the computer passed, or there was nothing to undo.
proc ::virovove::CoupVide {coup} {
    lassign $coup no ox oy nx ny
    expr {$no < 0 || ($ox == 0 && $oy == 0 && $nx == 0 && $ny == 0)}
}

# The possibles list "P<row>-<col> ..." as a list of {row col}.
proc ::virovove::LirePoss {texte} {
    set cases {}
    foreach {- l c} [regexp -all -inline {P(\d+)-(\d+)} $texte] {
        lappend cases [list [scan $l %d] [scan $c %d]]
    }
    return $cases
}

proc ::virovove::Camp {piece} { expr {$piece / 10} }

proc ::virovove::EstMachine {camp} {
    variable etat
    switch -- $etat(mode) {
        1 { return 1 }
        4 { return 0 }
        default { return [expr {$camp != $etat(camp)}] }
    }
}

# Who a side is, for the list and the status line.
proc ::virovove::NomDuCamp {camp} {
    variable etat
    set couleur [expr {$camp == 0 ? "Bleus" : "Rouges"}]
    switch -- $etat(mode) {
        2 - 3 { return [expr {$camp == $etat(camp) ? "Vous" : "Moi"}] }
        default { return $couleur }
    }
}

proc ::virovove::TexteDuCoup {numero entree} {
    lassign $entree camp piece l0 c0 l1 c1
    set qui [NomDuCamp $camp]
    if {$piece < 0} {
        return [format {%3d. %-6s passe} $numero $qui]
    }
    return [format "%3d. %-6s %2d,%-2d \u2192 %2d,%d" $numero $qui $l0 $c0 $l1 $c1]
}

# ---------------------------------------------------------------------------------------------
# The model: the script's own picture of the board.

proc ::virovove::InitModele {} {
    variable cases
    variable positions
    array unset cases
    array unset positions
    foreach trou [Trous] { set cases([join $trou ,]) -1 }
    foreach pion [Plateau_Pions] {
        lassign $pion n l c
        set cases($l,$c) $n
        set positions($n) [list $l $c]
    }
}

# Moves piece from column/row (ox, oy) to (nx, ny) in the model, as COUP writes them.
proc ::virovove::AppliquerCoup {piece ox oy nx ny} {
    variable cases
    variable positions
    set cases($oy,$ox) -1
    set cases($ny,$nx) $piece
    set positions($piece) [list $ny $nx]
}

# ---------------------------------------------------------------------------------------------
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

# ---------------------------------------------------------------------------------------------
# The game: calling the commands and following the turns.

proc ::virovove::AnnulerAttente {} {
    variable etat
    after cancel $etat(apres)
    set etat(apres) {}
}

# Gives the computer's turn up, at once: nothing is played nor recorded. The game's commands
# refuse until its thread has ended, which QuandLibre waits for.
proc ::virovove::AbandonnerTour {} {
    variable etat
    QuitterVue
    # A move being drawn is already played: it ends now, win test included.
    FinirAnimation
    AnnulerAttente
    after cancel $etat(suivi)
    set etat(suivi) {}
    if {$etat(occupe)} {
        Ordi_Abandonner
        set etat(occupe) 0
        Reflexion {}
    }
}

# Runs script once no turn of the computer is under way on the C side, now if it can. A later
# request replaces an earlier one still waiting.
proc ::virovove::QuandLibre {script} {
    variable etat
    after cancel $etat(libre)
    set etat(libre) {}
    if {[Ordi_Etat] eq "libre"} {
        uplevel #0 $script
    } else {
        set etat(libre) [after 10 [namespace code [list QuandLibre $script]]]
    }
}

proc ::virovove::FermerDamier {} {
    variable etat
    AnnulerAttente
    foreach id {redessin suivi libre anime rangement enregistrement} {
        if {[info exists etat($id)]} { after cancel $etat($id) }
    }
}

# True when a game the person plays is under way with moves in it: a new game would lose it.
proc ::virovove::PartieEnJeu {} {
    variable etat
    variable historique
    expr {!$etat(fin) && $etat(mode) != 1 && [llength $historique] > 0}
}

# French punctuation keeps its space before "?", "!", ":" and ";": a no-break space, so that a
# dialog never wraps the sign onto a line of its own.
proc ::virovove::Insecable {texte} {
    string map {" ?" "\u00a0?" " !" "\u00a0!" " :" "\u00a0:" " ;" "\u00a0;"} $texte
}

# Tells the person something that must not slip by in the status line.
proc ::virovove::Avertir {texte} {
    tk_messageBox -parent . -icon warning -type ok -title "Rizev" -message [Insecable $texte]
}

# Asks the person a yes-or-no question; true for yes.
proc ::virovove::Confirmer {question} {
    expr {[tk_messageBox -parent . -icon question -type yesno -default no \
        -title "Rizev" -message [Insecable $question]] eq "yes"}
}

# Tk's own dialogs (Oui/Non, the file choosers) in French whatever the locale: its catalogue is
# loaded again for the French locale.
proc ::virovove::DialoguesEnFrancais {} {
    package require msgcat
    ::msgcat::mclocale fr
    namespace eval ::tk { ::msgcat::mcload [file join $::tk_library msgs] }
}

# Asks a new game: the computer's turn is given up at once, the game starts when it has let go.
# A game in progress is only thrown away once the person agrees.
proc ::virovove::NouvellePartie {{mode {}} {demander 1}} {
    variable etat
    if {$demander && [PartieEnJeu] && ![Confirmer \
            "La partie en cours sera perdue. Commencer une nouvelle partie ?"]} {
        return
    }
    if {$mode ne ""} { set etat(mode) $mode }
    AbandonnerTour
    set etat(fin) 0
    set etat(resultat) {}
    Message "Nouvelle partie\u2026"
    QuandLibre [namespace code CommencerPartie]
}

proc ::virovove::CommencerPartie {} {
    variable etat
    variable historique
    update idletasks
    # The semantic space is rebuilt beside the game: a turn by experience waits for it.
    Premier_a_jouer $etat(mode)
    set etat(camp) $etat(camp_choisi)
    set premier $::FIRST
    # Against the computer the mode says who starts, the person's side with which colour.
    switch -- $etat(mode) {
        2 { set premier $etat(camp) }
        3 { set premier [expr {5 - $etat(camp)}] }
    }
    set etat(tour) $premier
    set etat(premier) $premier
    set etat(debut) [clock seconds]
    set etat(date) [clock format $etat(debut) -format %Y-%m-%dT%H:%M:%SZ -gmt 1]
    set etat(gagnant) {}
    set etat(reglages_connus) 1
    destroy .bilan
    set etat(fin) 0
    set etat(resultat) {}
    set etat(pause) 0
    set etat(passes) 0
    set etat(selection) {}
    set etat(destinations) {}
    set etat(conseil) {}
    set historique {}
    InitModele
    Redessiner
    MajListe
    MajBoutons
    Suite
}

# What comes next: the person waits for a click, the computer is scheduled.
proc ::virovove::Suite {} {
    variable etat
    variable pause_machines
    variable pause_reponse
    AnnulerAttente
    if {$etat(fin)} return
    MessageDuTour
    if {![EstMachine $etat(tour)] || $etat(pause)} return
    set delai [expr {$etat(mode) == 1 ? $pause_machines : $pause_reponse}]
    set etat(apres) [after $delai [namespace code JouerMachine]]
}

# Starts the computer's turn in the background and follows it.
proc ::virovove::JouerMachine {} {
    variable etat
    set etat(apres) {}
    if {$etat(fin) || $etat(occupe) || $etat(pause)} return
    # The first model is learned beside the game: its turn waits for it, the window does not.
    if {$etat(jeu) eq "appris" && [lindex [Modele_Appris] 1] == 0} {
        AttendreModele
        return
    }
    set appel [list Ordi_Commencer $etat(tour) $etat(jeu)]
    if {$etat(jeu) in {fort appris}} { lappend appel $etat(niveau) }
    if {[catch $appel message]} {
        Message "Erreur du jeu : $message"
        return
    }
    set etat(occupe) 1
    MessageDuTour
    Reflexion {0 0}
    SuivreMachine
}

# The computer's turn by apprentissage while the first model is being learned: says so, and
# tries again shortly; a fit that failed is said, and the turn is played by the strong player.
proc ::virovove::AttendreModele {} {
    variable etat
    lassign [Modele_Appris] quoi positions octets message
    if {$quoi eq "aucun"} {
        lassign [Modele_Appris apprendre] quoi positions octets message
    }
    if {$quoi eq "echec"} {
        Message "Rien \u00e0 apprendre de parties.txt ($message) : je joue en joueur fort."
        set etat(jeu) fort
        set etat(apres) [after 1500 [namespace code JouerMachine]]
        return
    }
    Message "J'apprends des parties de parties.txt\u2026"
    Reflexion {0 0}
    set etat(apres) [after 200 [namespace code JouerMachine]]
}

# Brings the learned model up to date on its own thread while "par apprentissage" is the way of
# playing; nothing is read or learned for the other ways. Also a trace on etat(jeu).
proc ::virovove::ApprendreSiAppris {args} {
    variable etat
    if {$etat(jeu) eq "appris"} { Modele_Appris apprendre }
}

# The thinking indicator: a progress bar, candidate k of n when the count is known (by
# experience), running otherwise; {} hides it.
proc ::virovove::Reflexion {progres} {
    variable etat
    set b .barre.reflexion
    if {$progres eq ""} {
        $b stop
        set etat(reflexion_visible) 0
        RangerBarre
        return
    }
    lassign $progres k n
    if {![winfo ismapped $b]} {
        set etat(reflexion_visible) 1
        RangerBarre
    }
    if {$n > 0} {
        $b stop
        $b configure -mode determinate -maximum $n -value $k
    } elseif {[$b cget -mode] ne "indeterminate"} {
        $b configure -mode indeterminate
        $b start 30
    }
}

# Said in the status line when play by experience finds no index of the stored games (none
# built yet, or refused); standard error says why.
proc ::virovove::SansIndex {} {
    variable etat
    if {$etat(jeu) ne "lsa" || ![Ordi_SansIndex]} { return "" }
    return " \u2014 sans index des parties jou\u00e9es : coup choisi sans l'exp\u00e9rience\
        (voir la sortie d'erreur)"
}

proc ::virovove::SuivreMachine {} {
    variable etat
    variable pause_suivi
    set etat(suivi) {}
    set reponse [Ordi_Etat]
    switch -- [lindex $reponse 0] {
        reflechit {
            lassign $reponse - k n quoi
            Reflexion [list $k $n]
            if {$quoi eq "index"} {
                Message "Reconstruction de l'index des parties\u2026"
            } elseif {$n > 0 && [clock milliseconds] > $etat(avis)} {
                # A click's explanation stays readable a moment before the count comes back.
                MessageDuTour
                Message "$etat(message) (candidat [expr {min($k + 1, $n)}] sur $n)[SansIndex]"
            }
            set etat(suivi) [after $pause_suivi [namespace code SuivreMachine]]
        }
        prete {
            set etat(occupe) 0
            Reflexion {}
            if {[catch {Ordi_Terminer} message]} {
                Message "Erreur du jeu : $message"
                return
            }
            set sans [SansIndex]
            CoupDeLaMachine $etat(tour)
            if {$sans ne ""} { Message "$etat(message)$sans" }
        }
        default {
            # Given up elsewhere: nothing to play.
            set etat(occupe) 0
            Reflexion {}
        }
    }
}

# Asks the computer to play now the best move it has found so far; the turn then ends as usual.
proc ::virovove::JouerMaintenant {} {
    variable etat
    if {!$etat(occupe) || [catch {Ordi_Maintenant} demande] || !$demande} return
    Message "Je joue le meilleur coup trouv\u00e9 jusqu'ici\u2026"
}

# The computer has played for camp: COUP holds its move, or the no-move text for a pass.
proc ::virovove::CoupDeLaMachine {camp} {
    variable etat
    variable historique
    set coup [LireCoup $::COUP]
    if {[CoupVide $coup]} {
        # The side could not move: it passes, and the game driver says what follows.
        set coups [llength [lsearch -all -index 6 $historique 1]]
        lassign [Issue_Du_Tour $camp 0 $coups $etat(passes)] issue suivant - etat(passes)
        lappend historique [list $camp -1 0 0 0 0 0 {}]
        MajListe
        if {$issue ne "en_cours"} {
            Terminer [TexteDeFin $issue $camp] [expr {$issue eq "gain" ? $camp : "nul"}]
            return
        }
        set etat(tour) $suivant
        Suite
        if {![EstMachine $etat(tour)]} {
            Message "Je passe mon tour. \u00c0 vous de jouer."
        }
        return
    }
    JouerCoupVu $camp $coup
    if {$etat(mode) == 1 && $etat(anime) ne ""} { MessageDuTour }
}

# What the status line says of a game the driver ended after a turn of camp (Issue_Du_Tour).
proc ::virovove::TexteDeFin {issue camp} {
    switch -- $issue {
        gain { TexteDeVictoire $camp }
        nulle_coups { return "Partie nulle : mille coups sans vainqueur." }
        default { return "Partie bloqu\u00e9e : aucun camp ne peut jouer." }
    }
}

# A move made on the C side and read from COUP: into the model and the list, drawn hop by hop,
# then the win test and the next turn.
proc ::virovove::JouerCoupVu {camp coup} {
    variable etat
    variable historique
    QuitterVue
    lassign $coup no ox oy nx ny
    set chemin [CheminDe $ox $oy $nx $ny]
    AppliquerCoup $no $ox $oy $nx $ny
    lappend historique [list $camp $no $oy $ox $ny $nx 1 $chemin]
    set etat(selection) {}
    set etat(destinations) {}
    set etat(conseil) {}
    MajPlateau
    MajListe
    Animer p$no $chemin [namespace code [list FinDeCoup $camp]]
}

# The landings of the move from column/row (ox, oy) to (nx, ny) as {row col} pairs, from the
# game's own move generation; just both ends if it cannot tell.
proc ::virovove::CheminDe {ox oy nx ny} {
    if {[catch {Chemin $ox $oy $nx $ny} paires]} {
        return [list [list $oy $ox] [list $ny $nx]]
    }
    lmap paire $paires { list [lindex $paire 1] [lindex $paire 0] }
}

# Slides the canvas item tagged objet (p<n> for a piece) along chemin ({row col} landings), then
# runs suite. Without animation, or for a plain step, suite runs at once.
proc ::virovove::Animer {objet chemin suite} {
    variable etat
    if {!$etat(animation) || [llength $chemin] < 2} {
        uplevel #0 $suite
        return
    }
    set etat(suite_animation) $suite
    PlacerPion $objet [lindex $chemin 0]
    ImageSuivante $objet $chemin 1 0
}

# Puts the centre of the image tagged objet on a point {row col}, or between two points at
# fraction t. An item gone with a redraw is left gone.
proc ::virovove::PlacerPion {objet de {vers {}} {t 0}} {
    set c .jeu.damier
    lassign [Centre {*}$de] x y
    if {$vers ne ""} {
        lassign [Centre {*}$vers] x1 y1
        set x [expr {$x + ($x1 - $x) * $t}]
        set y [expr {$y + ($y1 - $y) * $t}]
    }
    lassign [$c coords $objet] x0 y0
    if {$x0 eq ""} return
    $c move $objet [expr {$x - $x0}] [expr {$y - $y0}]
    $c raise $objet
}

proc ::virovove::ImageSuivante {objet chemin saut image} {
    variable etat
    variable pause_image
    variable images_par_saut
    set etat(anime) {}
    incr image
    set t [expr {double($image) / $images_par_saut}]
    # Ease in and out, so that each landing is seen.
    set t [expr {$t * $t * (3 - 2 * $t)}]
    PlacerPion $objet [lindex $chemin [expr {$saut - 1}]] [lindex $chemin $saut] $t
    if {$image >= $images_par_saut} {
        incr saut
        set image 0
        if {$saut >= [llength $chemin]} {
            FinirAnimation
            return
        }
    }
    set etat(anime) [after $pause_image \
        [namespace code [list ImageSuivante $objet $chemin $saut $image]]]
}

# Ends a move's animation where it is: the piece stands where the model says, what was to
# follow runs now. Nothing happens when no animation runs.
proc ::virovove::FinirAnimation {} {
    variable etat
    after cancel $etat(anime)
    set etat(anime) {}
    if {![info exists etat(suite_animation)]} return
    set suite $etat(suite_animation)
    unset etat(suite_animation)
    DessinerPions
    uplevel #0 $suite
}

proc ::virovove::Terminer {texte {gagnant {}}} {
    variable etat
    set etat(fin) 1
    set etat(resultat) $texte
    if {$gagnant in {0 5}} { set etat(gagnant) $gagnant }
    set etat(duree) [expr {$etat(debut) eq "" ? "" : [clock seconds] - $etat(debut)}]
    Message $texte
    MajBoutons
    if {$gagnant ne "" && $etat(mode) != 1} { NoterResultat $gagnant }
    Bilan
}

# ---------------------------------------------------------------------------------------------
# The end of a game, to study: its result, length, time and opponent, and the strong player's
# evaluation along it with its biggest swings; the game can be taken up again from there.

# Who the game was played against, from the settings it was played with.
proc ::virovove::TexteAdversaire {} {
    variable etat
    variable facons
    set facon [dict get $facons $etat(jeu)]
    if {$etat(jeu) in {fort appris}} { append facon ", niveau $etat(nom_niveau)" }
    switch -- $etat(mode) {
        1 { return "l'ordinateur contre lui-m\u00eame ($facon)" }
        4 { return "deux joueurs" }
        default { return "l'ordinateur ($facon)" }
    }
}

proc ::virovove::TexteDeDuree {secondes} {
    if {$secondes eq ""} { return "inconnue (partie rouverte)" }
    if {$secondes < 60} { return "$secondes s" }
    format "%d min %02d s" [expr {$secondes / 60}] [expr {$secondes % 60}]
}

# The strong player's evaluation of each position of the list, from the bottom side's view, in
# tenths of a row: the start first, one more than the entries.
proc ::virovove::Evaluations {} {
    variable etat
    variable historique
    set coups [lmap entree $historique {
        lassign $entree - piece l0 c0 l1 c1
        expr {$piece < 0 ? {} : [list $c0 $l0 $c1 $l1]}
    }]
    Partie_Evaluations $etat(camp) $coups
}

# The n moves (numbered from 1) after which the evaluation moved most, biggest first, as
# {move change}; a won position counts as borne points ahead.
proc ::virovove::PlusGrandsEcarts {valeurs n {borne 2000}} {
    set ecarts {}
    set avant {}
    set k 0
    foreach v $valeurs {
        set v [expr {max(-$borne, min($borne, $v))}]
        if {$avant ne ""} { lappend ecarts [list $k [expr {$v - $avant}]] }
        set avant $v
        incr k
    }
    set tries [lsort -decreasing -integer -command {apply {{a b} {
        expr {abs([lindex $a 1]) - abs([lindex $b 1])}
    }}} $ecarts]
    lrange [lmap e $tries { if {[lindex $e 1] == 0} continue; set e }] 0 [expr {$n - 1}]
}

# The evaluation along the game on canvas c: above the middle line the bottom side leads. A won
# position is drawn at the top (or bottom) of the scale of the others.
proc ::virovove::DessinerEvaluations {c valeurs} {
    variable etat
    set l [$c cget -width]
    set h [$c cget -height]
    set marge 34
    set max 10
    foreach v $valeurs { if {abs($v) < 20000} { set max [expr {max($max, abs($v))}] } }
    set y0 [expr {$h / 2.0}]
    $c create line $marge $y0 [expr {$l - 8}] $y0 -fill #888888 -dash {4 2} -tags axe
    set rangs [string map {. ,} [format %.1f [expr {$max / 10.0}]]]
    $c create text 4 10 -text "+$rangs" -anchor w -font TkSmallCaptionFont -tags echelle
    $c create text 4 [expr {$h - 10}] -text "-$rangs" -anchor w -font TkSmallCaptionFont \
        -tags echelle
    set n [llength $valeurs]
    if {$n < 2} return
    set pas [expr {($l - $marge - 8) / double($n - 1)}]
    set points {}
    set k 0
    foreach v $valeurs {
        set v [expr {max(-$max, min($max, $v))}]
        lappend points [expr {$marge + $k * $pas}] [expr {$y0 - $v * ($h / 2.0 - 14) / $max}]
        incr k
    }
    $c create line $points -fill #1c2128 -width 2 -tags courbe
    foreach ecart [PlusGrandsEcarts $valeurs 3 $max] {
        lassign $ecart k delta
        set x [lindex $points [expr {2 * $k}]]
        set y [lindex $points [expr {2 * $k + 1}]]
        set couleur [expr {$delta > 0 ? "#2e8b2e" : "#d2691e"}]
        $c create oval [expr {$x - 5}] [expr {$y - 5}] [expr {$x + 5}] [expr {$y + 5}] \
            -outline $couleur -width 2 -tags [list ecart ecart$k]
        # The label below a high point, above a low one, and inside the chart near its ends.
        set ancre [expr {$y < $y0 ? "n" : "s"}]
        if {$x > $l - 40} { append ancre e } elseif {$x < $marge + 30} { append ancre w }
        $c create text $x [expr {$y < $y0 ? $y + 8 : $y - 8}] -text "coup $k" -fill $couleur \
            -anchor $ancre -font TkSmallCaptionFont -tags [list ecart ecart$k]
        # A click shows that position on the board.
        $c bind ecart$k <Button-1> [namespace code [list VoirPosition $k]]
    }
    $c bind ecart <Enter> [list $c configure -cursor hand2]
    $c bind ecart <Leave> [list $c configure -cursor {}]
}

# The summary of the game just ended, in a window of its own beside the board.
proc ::virovove::Bilan {} {
    variable etat
    variable historique
    set w .bilan
    destroy $w
    toplevel $w
    wm title $w "Rizev \u2014 fin de partie"
    wm transient $w .
    ttk::frame $w.f -padding 10
    pack $w.f -fill both -expand 1
    set joues [llength [lsearch -all -index 1 -integer -not $historique -1]]
    set passes [expr {[llength $historique] - $joues}]
    set coups "Coups jou\u00e9s : $joues"
    if {$passes > 0} { append coups " (et $passes tour[expr {$passes > 1 ? "s" : ""}] pass\u00e9[expr {$passes > 1 ? "s" : ""}])" }
    set vue [expr {$etat(camp) == 5 ? "rouges" : "bleus"}]
    ttk::label $w.f.resultat -text $etat(resultat) -font TkHeadingFont
    ttk::label $w.f.coups -text $coups
    ttk::label $w.f.duree -text "Dur\u00e9e : [TexteDeDuree $etat(duree)]"
    ttk::label $w.f.adversaire -text "Adversaire : [TexteAdversaire]"
    ttk::label $w.f.titre -wraplength 440 -text "\u00c9valuation du joueur fort, vue des $vue\
        (au-dessus : ils m\u00e8nent ; les cercles : les plus grands \u00e9carts), en rangs"
    canvas $w.f.courbe -width 440 -height 170 -background white -highlightthickness 1 \
        -highlightbackground #888888
    pack $w.f.resultat -anchor w -pady {0 6}
    pack $w.f.coups $w.f.duree $w.f.adversaire -anchor w
    pack $w.f.titre -anchor w -pady {8 2}
    pack $w.f.courbe -anchor w
    if {[catch {Evaluations} valeurs]} {
        $w.f.courbe create text 220 85 -text "\u00c9valuation impossible : [RaisonDuRefus $valeurs]" \
            -width 400 -tags vide
    } else {
        DessinerEvaluations $w.f.courbe $valeurs
    }
    ttk::frame $w.f.boutons
    ttk::button $w.f.boutons.reprendre -text "Reprendre (annuler le dernier coup)" \
        -command [namespace code Reprendre]
    ttk::button $w.f.boutons.fermer -text Fermer -command [list destroy $w]
    pack $w.f.boutons.reprendre -side left
    pack $w.f.boutons.fermer -side right
    pack $w.f.boutons -fill x -pady {8 0}
    if {[llength $historique] == 0} { $w.f.boutons.reprendre state disabled }
    bind $w <Escape> [list destroy $w]
}

# Takes the last move back after the end, against the computer its answer too (as Annuler does
# during the game), and the game goes on. The store emptied the game's record at the end, so the
# game is played again up to there through the commands; the stored game stays stored.
proc ::virovove::Reprendre {} {
    variable etat
    variable historique
    if {!$etat(fin)} {
        Message "La partie n'est pas finie : \u00ab Annuler \u00bb reprend un coup."
        return
    }
    if {[llength $historique] == 0} return
    destroy .bilan
    QuitterVue
    set coups $historique
    set contre_machine [expr {$etat(mode) == 2 || $etat(mode) == 3}]
    while {[llength $coups] > 0} {
        lassign [lindex $coups end] camp piece
        set coups [lrange $coups 0 end-1]
        if {!$contre_machine || ($camp == $etat(camp) && $piece >= 0)} break
    }
    set debut $etat(debut)
    set date $etat(date)
    QuandLibre [namespace code [list RejouerPartie $etat(mode) $etat(premier) \
        [lmap entree $coups {lrange $entree 0 5}] \
        [list camp $etat(camp) date $date debut $debut connus $etat(reglages_connus)]]]
    if {$etat(mode) == 1} {
        # Machines would play the same game again at once: the person resumes it.
        set etat(pause) 1
        AnnulerAttente
        MajBoutons
        MessageDuTour
    }
}

proc ::virovove::TexteDeVictoire {camp} {
    variable etat
    if {$etat(mode) == 2 || $etat(mode) == 3} {
        return [expr {$camp == $etat(camp) ? "Vous avez gagn\u00e9, bravo !" : "J'ai gagn\u00e9 !"}]
    }
    expr {$camp == 5 ? "Les rouges ont gagn\u00e9 !" : "Les bleus ont gagn\u00e9 !"}
}

# After a move of side camp: a win ends the game, otherwise the other side plays.
proc ::virovove::FinDeCoup {camp} {
    variable etat
    set etat(passes) 0
    if {[catch {Partie_Gagnee $camp} message]} {
        Message "Erreur du jeu : $message"
        return
    }
    if {$::GAGNE == $camp} {
        # The game just stored is learned from, beside the next one.
        ApprendreSiAppris
        Terminer [TexteDeVictoire $camp] $camp
        # The store's reason, which would otherwise only reach a terminal nobody reads.
        if {$message ne ""} { Avertir "La partie est finie, mais $message." }
        SuivreEnregistrement
        return
    }
    # The C side records at most COUPS_NULLE moves; past them undo would lose track, so the game
    # ends there as the console program's do.
    variable historique
    if {[llength [lsearch -all -index 6 $historique 1]] >= $::COUPS_NULLE} {
        Terminer "Partie nulle : mille coups sans vainqueur." nul
        return
    }
    set etat(tour) [expr {5 - $camp}]
    Suite
}

# A won game whose files another program holds locked waits on the C side: tried again every
# two seconds, said in the status line until it is stored.
proc ::virovove::SuivreEnregistrement {} {
    variable etat
    after cancel $etat(enregistrement)
    set etat(enregistrement) {}
    lassign [Parties_En_Attente] attente raison refus
    if {$refus ne ""} { Avertir "Une partie gagn\u00e9e n'a pas pu \u00eatre enregistr\u00e9e : $refus." }
    if {$attente > 0} {
        Message "[PartiesEnAttente $attente] : $raison ; nouvel essai dans 2 s."
        set etat(enregistrement) [after 2000 [namespace code SuivreEnregistrement]]
    } elseif {$etat(message) ne "" && [string match "*nouvel essai dans 2 s." $etat(message)]} {
        MessageDuTour
    }
}

proc ::virovove::PartiesEnAttente {n} {
    expr {$n == 1 ? "Partie gagn\u00e9e pas encore enregistr\u00e9e"
        : "$n parties gagn\u00e9es pas encore enregistr\u00e9es"}
}

proc ::virovove::TourDeLaPersonne {} {
    variable etat
    expr {!$etat(fin) && !$etat(occupe) && $etat(anime) eq "" && $etat(vue) eq ""
        && ![EstMachine $etat(tour)]}
}

# ---------------------------------------------------------------------------------------------
# Looking back: a click on a line of the move list shows the board as it stood after that move;
# the game itself goes on from its last move, which Escape, a click on the last line or any
# move brings back. The script's own model is swapped for the time of the look.

proc ::virovove::VoirCoup {} {
    set choix [.jeu.cote.liste curselection]
    if {$choix eq ""} return
    VoirPosition [expr {$choix + 1}]
}

# Shows the board after move n of the list, 0 for the start; n at or past the last move brings
# the game back. The model is rebuilt from the game's own by taking the later moves back.
proc ::virovove::VoirPosition {n} {
    variable etat
    variable historique
    variable cases
    variable positions
    if {$etat(vue) eq ""} {
        # A move being drawn is already played: it ends first, win test included.
        FinirAnimation
        set etat(vue_cases) [array get cases]
        set etat(vue_positions) [array get positions]
        set etat(vue_historique) $historique
    }
    set tous $etat(vue_historique)
    if {$n >= [llength $tous]} {
        QuitterVue
        return
    }
    set n [expr {max(0, $n)}]
    set etat(vue) $n
    array set cases $etat(vue_cases)
    array set positions $etat(vue_positions)
    for {set k [expr {[llength $tous] - 1}]} {$k >= $n} {incr k -1} {
        lassign [lindex $tous $k] - piece l0 c0 l1 c1
        if {$piece >= 0} { AppliquerCoup $piece $c1 $l1 $c0 $l0 }
    }
    set etat(selection) {}
    set etat(destinations) {}
    MajPlateau
    set l .jeu.cote.liste
    $l selection clear 0 end
    if {$n > 0} {
        $l selection set [expr {$n - 1}]
        $l see [expr {$n - 1}]
    }
    if {$n == 0} {
        Message "Position de d\u00e9part : \u00c9chap ou Fin pour revenir \u00e0 la partie."
    } else {
        Message "Position apr\u00e8s le coup $n sur [llength $tous] : \u00c9chap ou le dernier coup pour revenir \u00e0 la partie."
    }
}

# The review keys: -1 and 1 a move back and forth from the position shown, debut the start,
# fin the game as it stands. Left alone while a text field has the focus or the board's
# keyboard cursor is active (etat(curseur) set), which use the same keys.
proc ::virovove::Parcourir {quoi} {
    variable etat
    variable historique
    set focus [focus]
    if {$focus ne "" && [winfo class $focus] in {Entry TEntry TCombobox Text Spinbox TSpinbox}} return
    if {[info exists etat(curseur)] && $etat(curseur) ne ""} return
    set n [expr {$etat(vue) eq "" ? [llength $historique] : $etat(vue)}]
    switch -- $quoi {
        debut { set n 0 }
        fin { set n [llength $historique] }
        default { incr n $quoi }
    }
    if {$n < 0 || ($etat(vue) eq "" && $n >= [llength $historique])} return
    VoirPosition $n
}

proc ::virovove::LierTouchesDeRevue {} {
    foreach {touche quoi} {Left -1 Right 1 Home debut End fin} {
        bind . <$touche> [namespace code [list Parcourir $quoi]]
    }
}

proc ::virovove::QuitterVue {} {
    variable etat
    variable cases
    variable positions
    if {$etat(vue) eq ""} return
    set etat(vue) {}
    array set cases $etat(vue_cases)
    array set positions $etat(vue_positions)
    .jeu.cote.liste selection clear 0 end
    MajPlateau
    MessageDuTour
}

# The person's side, drawn at the bottom: under the move list and in the Partie menu. A change
# starts a new game (asked first when one is under way).
proc ::virovove::ConstruireChoixDuCamp {} {
    variable etat
    set variable [namespace which -variable etat](camp_choisi)
    set f .jeu.cote.camp
    ttk::labelframe $f -text "Vous jouez (en bas)" -padding 4
    menu .menu.partie.camp -tearoff 0
    foreach {camp libelle} {5 rouges 0 bleus} {
        ttk::radiobutton $f.camp$camp -text "les $libelle" -value $camp -variable $variable \
            -command [namespace code ChoisirCamp]
        pack $f.camp$camp -side left -padx {0 10}
        .menu.partie.camp add radiobutton -label "les $libelle, en bas" -value $camp \
            -variable $variable -command [namespace code ChoisirCamp]
    }
    # Who starts is the mode's: said here, beside the side.
    ttk::label $f.qui -wraplength 200 -foreground #555555 -font TkSmallCaptionFont \
        -text "Vous-Machine : vous commencez ; Machine-Vous : l'ordinateur commence."
    pack $f.qui -side bottom -anchor w -pady {4 0} -before $f.camp5
    grid $f - -sticky ew -pady {8 0}
    AjouterAuMenu "L'ordinateur joue" cascade -label "Vous jouez" -menu .menu.partie.camp
    # A finished game: its summary again, and the game taken up again.
    set apres [expr {[.menu.partie index "Annuler le coup"] + 1}]
    AjouterAuMenu $apres command -label "Reprendre la partie finie" \
        -command [namespace code Reprendre]
    AjouterAuMenu $apres command -label "Bilan de la partie\u2026" -command [namespace code {
        if {$etat(fin)} { Bilan } else { Message "Le bilan vient \u00e0 la fin de la partie." }
    }]
}

# Inserts an entry into the Partie menu before entry avant, keeping the entries MajBoutons
# configures by index.
proc ::virovove::AjouterAuMenu {avant args} {
    variable etat
    set ici [.menu.partie index $avant]
    .menu.partie insert $ici {*}$args
    foreach entree [array names etat entree_*] {
        if {$etat($entree) >= $ici} { incr etat($entree) }
    }
}

proc ::virovove::ChoisirCamp {} {
    variable etat
    if {$etat(camp_choisi) == $etat(camp)} return
    if {[PartieEnJeu] && ![Confirmer \
            "La partie en cours sera perdue. Changer de camp et commencer une nouvelle partie ?"]} {
        set etat(camp_choisi) $etat(camp)
        return
    }
    NouvellePartie {} 0
}

# Why a click on the board did nothing, said in the status line.
proc ::virovove::ClicSansEffet {{piece {}}} {
    variable etat
    set etat(avis) [expr {[clock milliseconds] + 1500}]
    if {$etat(vue) ne ""} {
        Message "Vous regardez le coup $etat(vue) : \u00c9chap ou le dernier coup pour revenir \u00e0 la partie."
    } elseif {$etat(fin)} {
        Message "la partie est finie : \u00ab Nouvelle partie \u00bb pour rejouer."
    } elseif {$etat(anime) ne "" && [.jeu.damier find withtag fantome] ne ""} {
        Message "Un instant : le conseil se montre."
    } elseif {$etat(anime) ne ""} {
        Message "Un instant : le coup se joue."
    } elseif {$etat(occupe)} {
        Message "Je r\u00e9fl\u00e9chis : attendez mon coup."
    } elseif {[EstMachine $etat(tour)]} {
        if {$etat(mode) == 1} {
            Message "L'ordinateur joue les deux camps : regardez, ou choisissez une autre partie."
        } else {
            Message "Attendez mon coup."
        }
    } elseif {$piece ne "" && [Camp $piece] ni {0 5}} {
        Message "Les pions des autres pointes ne bougent jamais : ils servent d'appui aux sauts."
    } elseif {$piece ne ""} {
        set mien [expr {$etat(tour) == 5 ? "rouge" : "bleu"}]
        Message "Ce pion n'est pas \u00e0 vous : cliquez sur un pion $mien."
    } elseif {$etat(selection) ne ""} {
        Message "Ce trou n'est pas une destination : cliquez sur une case verte, ou \u00c9chap."
    } else {
        set mien [expr {$etat(tour) == 5 ? "rouge" : "bleu"}]
        Message "Cliquez d'abord sur un pion $mien."
    }
}

proc ::virovove::ClicPion {} {
    set piece [PieceCourante]
    if {$piece ne ""} { ChoisirPion $piece }
}

# Picks piece to move, or drops it when it is picked already; says why when it cannot be.
proc ::virovove::ChoisirPion {piece} {
    variable etat
    variable positions
    if {![TourDeLaPersonne] || [Camp $piece] != $etat(tour)} {
        ClicSansEffet $piece
        return
    }
    if {$piece == $etat(selection)} {
        Deselectionner
        return
    }
    lassign $positions($piece) l co
    if {[catch {Possibilites $l $co} message]} {
        Message "Erreur du jeu : $message"
        return
    }
    set etat(selection) $piece
    set etat(destinations) [LirePoss $::POSS]
    DessinerPions
    DessinerDestinations
    if {[llength $etat(destinations)] == 0} {
        set etat(selection) {}
        DessinerPions
        Message "Ce pion ne peut pas bouger : choisissez-en un autre."
    } else {
        MessageDuTour
    }
}

proc ::virovove::PieceCourante {} {
    foreach tag [.jeu.damier gettags current] {
        if {[regexp {^p(\d+)$} $tag -> n]} { return $n }
    }
    return {}
}

proc ::virovove::ClicDestination {} {
    variable etat
    foreach tag [.jeu.damier gettags current] {
        if {[regexp {^d(\d+)_(\d+)$} $tag -> l co]} {
            JouerPersonne $etat(selection) $l $co
            return
        }
    }
}

# A click on an empty hole: it drops the selection and says why nothing moved.
proc ::virovove::ClicTrou {} {
    ClicSansEffet
    Deselectionner 0
}

# Drops the selection; the status line then says again what the person can do, unless dire is 0.
proc ::virovove::Deselectionner {{dire 1}} {
    variable etat
    set avait [expr {$etat(selection) ne ""}]
    set etat(selection) {}
    set etat(destinations) {}
    DessinerPions
    DessinerDestinations
    if {$avait && $dire} { MessageDuTour }
}

# The person moves piece to (row l, column c); the C side records it and publishes it in COUP.
proc ::virovove::JouerPersonne {piece l c} {
    variable etat
    variable positions
    if {$piece eq "" || ![TourDeLaPersonne]} return
    lassign $positions($piece) l0 c0
    if {[catch {Joueur $piece $c0 $l0 $c $l} message]} {
        Message "Erreur du jeu : $message"
        return
    }
    set coup [LireCoup $::COUP]
    JouerCoupVu [Camp [lindex $coup 0]] $coup
}

# ---------------------------------------------------------------------------------------------
# Playing with the keyboard. Once the board has the keyboard focus (Tab, or Enter while no other
# widget has it), a ring shows the hole under the cursor: the arrow keys move it from hole to
# hole, Enter or space does what a click on that hole does (picks the piece there, plays the
# selected piece to it), Escape drops the selection. Without the focus the arrows are not the
# board's.

# The hole next to trou ({row col}) towards sens (gauche, droite, haut, bas), or trou itself at
# the star's edge. Up and down go to the hole of the next row nearest the column the cursor keeps
# (voulue), the right one of two as near: up then down comes back.
proc ::virovove::TrouVoisin {trou sens voulue} {
    variable cases
    lassign $trou l c
    switch -- $sens {
        gauche - droite {
            set c2 [expr {$sens eq "gauche" ? $c - 2 : $c + 2}]
            if {[info exists cases($l,$c2)]} { return [list $l $c2] }
            return $trou
        }
    }
    set l2 [expr {$sens eq "haut" ? $l - 1 : $l + 1}]
    set choisi $trou
    set ecart {}
    foreach cle [array names cases $l2,*] {
        set c2 [lindex [split $cle ,] 1]
        set e [expr {abs($c2 - $voulue)}]
        if {$ecart eq "" || $e < $ecart || ($e == $ecart && $c2 > [lindex $choisi 1])} {
            set choisi [list $l2 $c2]
            set ecart $e
        }
    }
    return $choisi
}

proc ::virovove::DeplacerCurseur {sens} {
    variable etat
    PlacerCurseur
    set trou [TrouVoisin $etat(curseur) $sens $etat(colonne_curseur)]
    set etat(curseur) $trou
    if {$sens in {gauche droite}} { set etat(colonne_curseur) [lindex $trou 1] }
    DessinerCurseur
}

# A cursor not placed yet starts on the selected piece, or on a piece of the side to play.
proc ::virovove::PlacerCurseur {} {
    variable etat
    variable positions
    if {$etat(curseur) ne ""} return
    set piece $etat(selection)
    if {$piece eq ""} { set piece [expr {$etat(tour) * 10}] }
    set etat(curseur) $positions($piece)
    set etat(colonne_curseur) [lindex $etat(curseur) 1]
}

# Enter or space on the hole under the cursor: as a click there.
proc ::virovove::ValiderCurseur {} {
    variable etat
    variable cases
    PlacerCurseur
    lassign $etat(curseur) l c
    if {$cases($l,$c) >= 0} {
        ChoisirPion $cases($l,$c)
    } elseif {$etat(selection) ne "" && [list $l $c] in $etat(destinations)} {
        JouerPersonne $etat(selection) $l $c
    } else {
        ClicTrou
    }
    DessinerCurseur
}

proc ::virovove::FocusClavier {a} {
    variable etat
    set etat(clavier) $a
    if {$a} { PlacerCurseur }
    DessinerCurseur
}

# The ring on the hole under the cursor, above everything, while the board has the focus; it
# lets clicks through to the piece or hole below.
proc ::virovove::DessinerCurseur {} {
    variable etat
    set c .jeu.damier
    $c delete curseur
    if {!$etat(clavier) || $etat(curseur) eq ""} return
    lassign [Centre {*}$etat(curseur)] x y
    set r [expr {$etat(u) * 0.98}]
    $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
        -outline #ffd84a -width [expr {max(2.0, $etat(u) * 0.22)}] -state disabled -tags curseur
}

# Enter gives the board the keyboard focus unless a widget that takes Enter has it.
proc ::virovove::EntreeHorsDuDamier {} {
    set f [focus]
    if {$f ne "" && $f ne "." && [winfo class $f] in {TEntry Entry TCombobox Text Listbox}} return
    focus .jeu.damier
}

# The keyboard's play and "Jouer maintenant" (a button, a menu entry and Ctrl+J); called once the
# window is built.
proc ::virovove::BrancherJeu {} {
    variable etat
    set c .jeu.damier
    $c configure -takefocus 1
    foreach {touche sens} {Left gauche Right droite Up haut Down bas} {
        bind $c <$touche> "[namespace code [list DeplacerCurseur $sens]]; break"
    }
    foreach touche {Return KP_Enter space} {
        bind $c <$touche> "[namespace code ValiderCurseur]; break"
    }
    bind $c <FocusIn> [namespace code {FocusClavier 1}]
    bind $c <FocusOut> [namespace code {FocusClavier 0}]
    bind . <Return> [namespace code EntreeHorsDuDamier]

    # With the ways of playing, where it leaves the board's size alone.
    ttk::button .jeu.cote.ordi.maintenant -text "Jouer maintenant" -state disabled \
        -command [namespace code JouerMaintenant]
    pack .jeu.cote.ordi.maintenant -anchor w -pady {6 0}
    .menu.partie insert [expr {$etat(entree_arret) + 1}] command -label "Jouer maintenant" \
        -accelerator Ctrl+J -state disabled -command [namespace code JouerMaintenant]
    set etat(entree_maintenant) [expr {$etat(entree_arret) + 1}]
    bind . <Control-j> [namespace code JouerMaintenant]
    # The buttons follow the computer's turn: a hint waits for it, "Jouer maintenant" needs it.
    trace add variable [namespace which -variable etat](occupe) write \
        [list apply {args { ::virovove::MajBoutons }}]
}

# Takes back the last move; against the computer, its answer and the person's move before it.
# A turn of the computer under way is given up first.
proc ::virovove::Annuler {} {
    variable etat
    FinirAnimation
    if {$etat(fin)} {
        Message "la partie est finie : \u00ab Nouvelle partie \u00bb pour rejouer."
        return
    }
    AbandonnerTour
    QuandLibre [namespace code AnnulerMaintenant]
}

proc ::virovove::AnnulerMaintenant {} {
    variable etat
    variable historique
    set contre_machine [expr {$etat(mode) == 2 || $etat(mode) == 3}]
    if {$contre_machine && [lsearch -index 0 $historique $etat(camp)] < 0} {
        Suite
        Message "Rien \u00e0 annuler."
        return
    }
    set etat(selection) {}
    set etat(destinations) {}
    set etat(conseil) {}
    if {$etat(mode) == 1} { set etat(pause) 1 }
    set annule 0
    while {[llength $historique] > 0} {
        set entree [lindex $historique end]
        set historique [lrange $historique 0 end-1]
        lassign $entree camp piece
        set etat(tour) $camp
        if {$piece >= 0} {
            Undo
            set coup [LireCoup $::COUP]
            if {[CoupVide $coup]} {
                # The record and the list disagree (a record full at 1000 moves): stop here.
                set historique {}
                break
            }
            AppliquerCoup {*}$coup
            incr annule
        }
        if {!$contre_machine || $camp == $etat(camp)} break
    }
    MajPlateau
    MajListe
    MajBoutons
    Suite
    if {$annule == 0} { Message "Rien \u00e0 annuler." }
}

# Shows the strong player's move for the side to play, without playing it.
proc ::virovove::Conseiller {} {
    variable etat
    if {![TourDeLaPersonne]} {
        if {!$etat(fin)} { Message "Le conseil attend votre tour de jouer." }
        return
    }
    Message "Je cherche un conseil\u2026"
    update idletasks
    set appel [list [expr {$etat(jeu) eq "appris" ? "Conseil_Appris" : "Conseil"}] $etat(tour)]
    if {[catch $appel texte]} {
        Message "Erreur du jeu : $texte"
        return
    }
    set coup [LireCoup $texte]
    if {[CoupVide $coup]} {
        Message "Aucun coup possible."
        return
    }
    lassign $coup no ox oy nx ny
    set chemin [CheminDe $ox $oy $nx $ny]
    set etat(conseil) [list $oy $ox $ny $nx $chemin]
    DessinerConseil
    DessinerPions
    DessinerDestinations
    set texte "Conseil : le pion en $oy,$ox va en $ny,$nx."
    if {!$etat(animation)} {
        Message $texte
        return
    }
    # A see-through copy of the piece goes the way, hop by hop; the piece itself stays.
    variable couleurs
    set c .jeu.damier
    lassign [Centre $oy $ox] x y
    $c create image $x $y -tags fantome \
        -image [Disque pion [Rayon 0.8] [lindex $couleurs [Camp $no]] #3a2a1a 1 0.6]
    Message "Conseil : regardez le pion en $oy,$ox\u2026"
    Animer fantome $chemin [namespace code [list FinDuConseil $texte]]
}

proc ::virovove::FinDuConseil {texte} {
    .jeu.damier delete fantome
    Message $texte
}

proc ::virovove::ArreterOuReprendre {} {
    variable etat
    if {$etat(mode) != 1 || $etat(fin)} return
    set etat(pause) [expr {!$etat(pause)}]
    if {$etat(pause)} { AbandonnerTour }
    MajBoutons
    # A turn just given up may still hold the game for a moment: resume once it has let go.
    QuandLibre [namespace code {Suite; MessageDuTour}]
    MessageDuTour
}

# Leaves at once; a turn still thinking is left behind (the C side ends the process without it).
proc ::virovove::Quitter {} {
    if {[PartieEnJeu] && ![Confirmer "La partie en cours sera perdue. Quitter ?"]} return
    lassign [Parties_En_Attente] attente raison
    if {$attente > 0 && ![Confirmer "[PartiesEnAttente $attente] : $raison.\
            Quitter quand m\u00eame et [expr {$attente == 1 ? "la" : "les"}] perdre ?"]} {
        return
    }
    AbandonnerTour
    EcrireReglages
    destroy .
}

# ---------------------------------------------------------------------------------------------
# Help.

namespace eval ::virovove {
    variable aides
    set aides(regles) [list "R\u00e8gles du jeu" [join {
        "Deux camps s'affrontent : les rouges, en bas, et les bleus, en haut. Chacun doit amener ses dix pions dans la pointe d'en face ; le premier qui l'a remplie a gagn\u00e9."
        ""
        "\u00c0 son tour, on d\u00e9place un seul pion :"
        "  \u2022 d'un pas, vers l'un des six trous voisins s'il est libre ;"
        "  \u2022 ou par des sauts. Un saut passe par-dessus un pion, quel qu'il soit, en ligne droite, et retombe aussi loin derri\u00e8re lui qu'il \u00e9tait devant : autant de trous libres de chaque c\u00f4t\u00e9 (le saut long sym\u00e9trique du dessin). Les sauts s'encha\u00eenent dans toutes les directions, tant qu'il y en a."
        ""
        "Les pions des quatre autres pointes (violets, jaunes, verts et cyan) ne bougent jamais : ils servent d'appui aux sauts."
        ""
        "R\u00e8gle anti-blocage (menu Partie, en service par d\u00e9faut) : un camp gagne aussi quand la pointe d'en face est pleine, de ses pions et de ceux que l'adversaire n'en a jamais fait sortir, pourvu qu'il y ait au moins un des siens. Garder des pions chez soi ne bloque donc plus une partie perdue. Sans cette r\u00e8gle, il faut les dix pions dans la pointe d'en face."
        ""
        "On peut aussi abandonner (l'adversaire gagne) ou proposer la nulle : l'ordinateur l'accepte quand il s'estime nettement en retard. Une partie abandonn\u00e9e ou nulle n'est pas ajout\u00e9e \u00e0 parties.txt."
        ""
        "Cliquez sur un de vos pions : les trous o\u00f9 il peut aller deviennent verts ; cliquez sur l'un d'eux. Chaque coup est montr\u00e9 saut par saut, et le dernier coup de chaque camp reste entour\u00e9 de sa couleur."
    } \n]]
    set aides(facons) [list "Fa\u00e7ons de jouer" [join {
        "Les parties :"
        "  \u2022 Machine contre machine : l'ordinateur joue les deux camps ; \u00ab Arr\u00eater \u00bb le met en pause."
        "  \u2022 Vous commencez : vous jouez les rouges contre l'ordinateur et commencez."
        "  \u2022 La machine commence : l'ordinateur joue le premier coup."
        "  \u2022 Deux joueurs : deux personnes jouent chacune un camp."
        ""
        "L'ordinateur joue :"
        "  \u2022 normal : il examine tous les coups deux demi-coups \u00e0 l'avance (trois en fin de partie) et garde celui qui rapproche le plus ses pions du but."
        "  \u2022 par exp\u00e9rience (LSA) : il apprend des parties finies, enregistr\u00e9es dans parties.txt. Pour chaque coup possible, il cherche les coups enregistr\u00e9s les plus semblables (analyse s\u00e9mantique latente) et le note d'apr\u00e8s le score des parties d'o\u00f9 ils viennent. Chaque partie termin\u00e9e enrichit son exp\u00e9rience ; la barre d'avancement compte les coups not\u00e9s."
        "  \u2022 fort : il cherche plus loin, \u00e0 l'un de quatre niveaux :"
        "      \u2013 d\u00e9butant : il regarde un demi-coup \u00e0 l'avance, son propre coup ;"
        "      \u2013 moyen : deux demi-coups, son coup et votre r\u00e9ponse ;"
        "      \u2013 fort : aussi loin qu'il le peut en 40 ms environ par coup ;"
        "      \u2013 expert : aussi loin qu'il le peut en 0,4 s environ par coup."
        "  \u2022 par apprentissage : il cherche comme le joueur fort, au niveau choisi, mais juge les positions d'apr\u00e8s ce qu'il a appris des parties de parties.txt, les v\u00f4tres comprises : qui a gagn\u00e9 depuis des positions semblables. Il apprend \u00e0 c\u00f4t\u00e9 du jeu, d\u00e8s qu'on le choisit et apr\u00e8s chaque partie enregistr\u00e9e ; plus il y a de parties, mieux il juge."
        ""
        "\u00ab Conseil \u00bb montre le coup que jouerait le joueur fort \u00e0 votre place (par apprentissage, celui du joueur qui a appris)."
    } \n]]
    # Written from the window's bindings when shown (TexteDesRaccourcis).
    set aides(raccourcis) [list "Raccourcis clavier" {}]
    # What each bound command does, by the command's name and first word.
    variable actions {
        NouvellePartie "nouvelle partie (du m\u00eame genre)"
        Annuler "annuler le dernier coup (et la r\u00e9ponse de l'ordinateur)"
        Conseiller "conseil"
        EnregistrerSous "enregistrer la partie"
        OuvrirDepuis "ouvrir une partie"
        Quitter "quitter"
        QuitterVue "revenir \u00e0 la partie, oublier le pion choisi"
        Aide "r\u00e8gles du jeu"
        {ArchivePas -1} "coup pr\u00e9c\u00e9dent"
        {ArchivePas 1} "coup suivant"
        {ArchivePas -1000} "premier coup"
        {ArchivePas 1000} "dernier coup"
        destroy "fermer la fen\u00eatre"
        JouerMaintenant "jouer maintenant : l'ordinateur joue le meilleur coup trouv\u00e9 jusqu'ici"
        {Parcourir -1} "revoir le coup pr\u00e9c\u00e9dent de la partie"
        {Parcourir 1} "revoir le coup suivant"
        {Parcourir debut} "revoir la position de d\u00e9part"
        {Parcourir fin} "revenir \u00e0 la partie"
        EntreeHorsDuDamier "jouer au clavier sur le damier (comme Tab)"
        {DeplacerCurseur gauche} "trou pr\u00e9c\u00e9dent de la rang\u00e9e"
        {DeplacerCurseur droite} "trou suivant de la rang\u00e9e"
        {DeplacerCurseur haut} "rang\u00e9e du dessus"
        {DeplacerCurseur bas} "rang\u00e9e du dessous"
        Abandonner "abandonner la partie"
        ProposerNulle "proposer la nulle"
        ValiderCurseur "choisir le pion sous le curseur, puis sa case"
    }
    set aides(apropos) [list "\u00c0 propos" [join {
        "Rizev \u2014 dames chinoises sur l'\u00e9toile de 121 trous."
        "Version @VERSION@"
        ""
        "L'ordinateur joue par anticipation, par exp\u00e9rience, en joueur fort ou par apprentissage. Les parties finies sont ajout\u00e9es \u00e0 parties.txt et leurs scores \u00e0 stats.txt, vos r\u00e9sultats \u00e0 resultats.txt et adversaires.txt, dans le dossier de travail ; les r\u00e9glages de la fen\u00eatre y sont gard\u00e9s dans reglages.txt."
    } \n]]
}

# A key sequence as the help names it: <Control-z> is Ctrl+Z.
proc ::virovove::NomDeTouche {sequence} {
    set touche [string trim $sequence <>]
    set touche [string map {Control- Ctrl+ Key- ""} $touche]
    set nom [string map [list Escape \u00c9chap Left \u2190 Right \u2192 Up \u2191 Down \u2193 \
        Home D\u00e9but End Fin Return Entr\u00e9e KP_Enter "Entr\u00e9e (pav\u00e9)" space Espace] \
        [lindex [split $touche +] end]]
    set debut [expr {[string first + $touche] >= 0 ? "[lindex [split $touche +] 0]+" : ""}]
    if {[string length $nom] == 1} { set nom [string toupper $nom] }
    return $debut$nom
}

# The keys bound on the main window, then in the stored games' viewer, each with what it does,
# from the bindings themselves.
proc ::virovove::TexteDesRaccourcis {} {
    variable actions
    set lignes {}
    variable touches_vue
    set principales {}
    foreach sequence [lsort [bind .]] { lappend principales $sequence [bind . $sequence] }
    # The board's own keys end with "; break", which keeps them from the window's.
    set damier {}
    foreach sequence [lsort [bind .jeu.damier]] {
        set script [bind .jeu.damier $sequence]
        if {[regsub {; break$} $script {} script]} { lappend damier $sequence $script }
    }
    foreach {titre liaisons} [list "Dans la fen\u00eatre du jeu :" $principales \
            "Sur le damier, une fois choisi par Tab ou Entr\u00e9e :" $damier \
            "Dans les parties enregistr\u00e9es :" $touches_vue] {
        lappend lignes $titre
        foreach {sequence script} $liaisons {
            # [namespace code X] is "::namespace inscope ::virovove X": the words after it.
            if {[lindex $script 0] eq "::namespace"} { set script [lindex $script 3] }
            set quoi {}
            foreach commande [split $script \;] {
                set commande [string trim $commande]
                foreach cle [list [lrange $commande 0 1] [lindex $commande 0]] {
                    if {[dict exists $actions $cle]} {
                        lappend quoi [dict get $actions $cle]
                        break
                    }
                }
            }
            if {$quoi eq ""} continue
            lappend lignes [format "  %-10s %s" [NomDeTouche $sequence] [lindex $quoi 0]]
        }
        lappend lignes ""
    }
    join [lrange $lignes 0 end-1] \n
}

# A window of help on one subject: regles, facons, raccourcis or apropos, sized to its text and
# scrolled when the screen is too small for it.
proc ::virovove::Aide {sujet} {
    variable aides
    set w .aide
    destroy $w
    toplevel $w
    lassign $aides($sujet) titre texte
    if {$sujet eq "raccourcis"} { set texte [TexteDesRaccourcis] }
    set texte [string map [list @VERSION@ $::rizev_version] $texte]
    wm title $w "Rizev \u2014 $titre"
    wm transient $w .
    ttk::frame $w.f -padding 10
    pack $w.f -fill both -expand 1
    if {$sujet eq "regles"} {
        canvas $w.f.dessin -width 420 -height 110 -background #e3c28c -highlightthickness 0
        DessinerSautLong $w.f.dessin
        grid $w.f.dessin - -pady {0 8}
    }
    text $w.f.texte -wrap word -width 70 -height 10 -relief flat -font TkTextFont \
        -background [ttk::style lookup TFrame -background] -padx 4 \
        -yscrollcommand [list $w.f.defil set]
    ttk::scrollbar $w.f.defil -command [list $w.f.texte yview]
    $w.f.texte insert end $texte
    $w.f.texte configure -state disabled
    ttk::button $w.f.fermer -text Fermer -command [list destroy $w]
    grid $w.f.texte $w.f.defil -sticky nsew
    grid $w.f.fermer - -sticky e -pady {8 0}
    grid rowconfigure $w.f $w.f.texte -weight 1
    grid columnconfigure $w.f 0 -weight 1
    bind $w <Escape> [list destroy $w]
    focus $w.f.fermer
    # As many lines as the text takes at this width, up to what the screen holds.
    update idletasks
    set lignes [$w.f.texte count -displaylines 1.0 end]
    set ligne [font metrics TkTextFont -linespace]
    set place [expr {([winfo screenheight $w] - 200) / $ligne}]
    $w.f.texte configure -height [expr {max(3, min($lignes + 1, $place))}]
}

# A long symmetric jump along one row: two free holes before the piece jumped over, two after.
proc ::virovove::DessinerSautLong {c} {
    variable couleurs
    set pas 50
    set y 70
    set r 14
    for {set k 0} {$k < 7} {incr k} {
        set x [expr {40 + $k * $pas}]
        $c create oval [expr {$x - 6}] [expr {$y - 6}] [expr {$x + 6}] [expr {$y + 6}] \
            -fill #7a5330 -outline #5c3b1e
    }
    foreach {k couleur} [list 0 [lindex $couleurs 5] 3 [lindex $couleurs 3]] {
        set x [expr {40 + $k * $pas}]
        $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
            -fill $couleur -outline #3a2a1a
    }
    set x6 [expr {40 + 6 * $pas}]
    $c create oval [expr {$x6 - $r}] [expr {$y - $r}] [expr {$x6 + $r}] [expr {$y + $r}] \
        -outline [lindex $couleurs 5] -width 3 -dash {4 3}
    $c create line 40 [expr {$y - 18}] [expr {40 + 3 * $pas}] 12 $x6 [expr {$y - 18}] \
        -smooth 1 -arrow last -width 2 -fill #3a2a1a
    $c create text [expr {40 + 1.5 * $pas}] [expr {$y + 28}] -text "2 trous libres" -fill #3a2a1a
    $c create text [expr {40 + 4.5 * $pas}] [expr {$y + 28}] -text "2 trous libres" -fill #3a2a1a
}

# ---------------------------------------------------------------------------------------------
# A game kept in a file and played again through the commands. The file is text:
#   rizev-partie 1
#   mode <1-4> [<name> <value>]...                      the settings it was played with
#   premier <0|5>
#   coup <side> <piece> <row0> <col0> <row1> <col1>     one line a move, in order
#   passe <side>                                        a side that could not move
# The settings after the mode, each a name and a word: jeu (the computer's way of playing), niveau
# (1-4), camp (the person's side, 0 or 5), date (its start, 2026-12-17T01:12:00Z), resultat
# (encours, nulle, gagne-0 or gagne-5) and antiblocage when the rule has that setting. Older
# files have none: the game was played by red, the rest is the window's current choice; names
# not known here are skipped.
# Loading starts a new game and replays every move through Possibilites (the move must be one it
# lists) and Joueur, so a file can never put the game in a position the rules do not reach. The
# replayed computer's moves are recorded as the person's are (after the move).

proc ::virovove::TexteDePartie {} {
    variable etat
    variable historique
    set resultat [expr {!$etat(fin) ? "encours" : $etat(gagnant) eq "" ? "nulle" : "gagne-$etat(gagnant)"}]
    set mode "mode $etat(mode)"
    # A game from an older file was played with settings nobody knows: it keeps the older form.
    if {$etat(reglages_connus)} {
        append mode " jeu $etat(jeu) niveau $etat(niveau) camp $etat(camp)"
        if {[info exists etat(antiblocage)]} { append mode " antiblocage $etat(antiblocage)" }
        append mode " date $etat(date) resultat $resultat"
    }
    set lignes [list "rizev-partie 1" $mode "premier $etat(premier)"]
    foreach entree $historique {
        lassign $entree camp piece l0 c0 l1 c1
        if {$piece < 0} {
            lappend lignes "passe $camp"
        } else {
            lappend lignes "coup $camp $piece $l0 $c0 $l1 $c1"
        }
    }
    return "[join $lignes \n]\n"
}

# The file's text as {mode first moves settings}, moves as the list keeps them, settings a dict;
# an error names the line.
proc ::virovove::LirePartie {texte} {
    variable facons
    variable niveaux
    set lignes [split [string trimright $texte \n] \n]
    if {[lindex $lignes 0] ne "rizev-partie 1"} {
        error "ce n'est pas une partie de Rizev"
    }
    set mode {}
    set premier {}
    set coups {}
    set reglages {}
    set numero 1
    set motifs [dict create jeu [join [dict keys $facons] |] niveau [join [dict keys $niveaux] |] \
        camp {0|5} antiblocage {0|1} resultat {encours|nulle|gagne-0|gagne-5} \
        date {[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z}]
    foreach ligne [lrange $lignes 1 end] {
        incr numero
        if {[regexp {^mode ([1-4])((?: [a-z]+ [!-~]+)*)$} $ligne -> mode suite]} {
            foreach {nom valeur} [regexp -all -inline {[!-~]+} $suite] {
                if {![dict exists $motifs $nom]} continue
                if {![regexp "^([dict get $motifs $nom])\$" $valeur]} {
                    error "ligne $numero illisible : $nom $valeur"
                }
                dict set reglages $nom $valeur
            }
            continue
        }
        if {[regexp {^premier ([05])$} $ligne -> premier]} continue
        set nombre {([0-9]{1,2})}
        if {[regexp "^coup (\[05\]) $nombre $nombre $nombre $nombre $nombre\$" $ligne -> \
                camp piece l0 c0 l1 c1]} {
            lappend coups [lmap v [list $camp $piece $l0 $c0 $l1 $c1] {scan $v %d}]
            continue
        }
        if {[regexp {^passe ([05])$} $ligne -> camp]} {
            lappend coups [list $camp -1 0 0 0 0]
            continue
        }
        error "ligne $numero illisible : $ligne"
    }
    if {$mode eq "" || $premier eq ""} { error "mode ou premier camp absent" }
    # The game ends at COUPS_NULLE recorded moves: a longer one was never played here.
    set joues [llength [lsearch -all -index 1 -integer -not $coups -1]]
    if {$joues > $::COUPS_NULLE} {
        error "$joues coups, plus que les $::COUPS_NULLE d'une partie"
    }
    list $mode $premier $coups $reglages
}

proc ::virovove::EnregistrerSous {} {
    set fichier [tk_getSaveFile -parent . -title "Enregistrer la partie" \
        -defaultextension .partie -filetypes {{"Parties de Rizev" .partie}}]
    if {$fichier ne ""} { EnregistrerPartie $fichier }
}

proc ::virovove::EnregistrerPartie {fichier} {
    if {[catch {
        set f [open $fichier.nouveau w]
        puts -nonewline $f [TexteDePartie]
        close $f
        file rename -force $fichier.nouveau $fichier
    } message]} {
        catch {close $f}
        catch {file delete $fichier.nouveau}
        Avertir "Partie non enregistr\u00e9e : $message"
        return
    }
    Message "Partie enregistr\u00e9e dans [file tail $fichier]."
}

proc ::virovove::OuvrirDepuis {} {
    set fichier [tk_getOpenFile -parent . -title "Ouvrir une partie" \
        -filetypes {{"Parties de Rizev" .partie} {"Tous les fichiers" *}}]
    if {$fichier ne ""} { OuvrirPartie $fichier }
}

# A saved game is a few tens of bytes a move, passes included: no game of the window's comes near.
variable ::virovove::taille_partie_max 262144

proc ::virovove::OuvrirPartie {fichier} {
    variable taille_partie_max
    if {[catch {Fichier_Lire $fichier $taille_partie_max} texte]} {
        Avertir "Partie illisible : [RaisonDuRefus $texte]"
        return
    }
    if {[catch {LirePartie $texte} partie]} {
        Avertir "Partie illisible : $partie"
        return
    }
    if {[PartieEnJeu] && ![Confirmer "La partie en cours sera perdue. Ouvrir cette partie ?"]} {
        return
    }
    AbandonnerTour
    Message "Ouverture de la partie\u2026"
    QuandLibre [namespace code [list RejouerPartie {*}$partie]]
}

# A new game in mode, first side premier, and the moves played again through the commands, by the
# rules: a move must be one Possibilites lists, a pass only comes from a side that has no move, and
# nothing follows the game's end (a win, PASSES_NULLE passes in a row, COUPS_NULLE moves). Stops
# at the first line refused and says which; a game that ended reopens ended.
# reglages (a dict, as LirePartie gives them; also debut, the clock's seconds at the start) are
# taken up first, so that the game goes on as it was played.
proc ::virovove::RejouerPartie {mode premier coups {reglages {}}} {
    variable etat
    variable historique
    variable positions
    set etat(mode) $mode
    # An older file's games were all played by red.
    set etat(camp_choisi) [expr {[dict exists $reglages camp] ? [dict get $reglages camp] : 5}]
    if {[dict exists $reglages jeu]} { set etat(jeu) [dict get $reglages jeu] }
    if {[dict exists $reglages niveau]} { ChoisirNiveau [dict get $reglages niveau] 0 }
    if {[dict exists $reglages antiblocage] && [info exists etat(antiblocage)]} {
        set etat(antiblocage) [dict get $reglages antiblocage]
    }
    CommencerPartie
    AnnulerAttente
    set etat(debut) [expr {[dict exists $reglages debut] ? [dict get $reglages debut] : ""}]
    set etat(reglages_connus) [expr {[dict exists $reglages connus] ? [dict get $reglages connus]
        : [dict exists $reglages jeu]}]
    if {[dict exists $reglages date]} { set etat(date) [dict get $reglages date] }
    set etat(premier) $premier
    set etat(tour) $premier
    set numero 0
    set fin {}
    set refus {}
    foreach coup $coups {
        incr numero
        lassign $coup camp piece l0 c0 l1 c1
        if {$fin ne ""} {
            set refus "la partie est d\u00e9j\u00e0 finie"
        } elseif {$camp != $etat(tour)} {
            set refus "ce n'est pas le tour de ce camp"
        } elseif {$piece < 0} {
            if {[CampPeutJouer $camp]} {
                set refus "le camp $camp peut jouer, il ne passe pas"
            } else {
                lappend historique [list $camp -1 0 0 0 0 0 {}]
                set etat(tour) [expr {5 - $camp}]
                if {[incr etat(passes)] >= $::PASSES_NULLE} {
                    set fin "Partie bloqu\u00e9e : aucun camp ne peut jouer."
                }
                continue
            }
        } elseif {![info exists positions($piece)] || $positions($piece) ne [list $l0 $c0]
                || [Camp $piece] != $camp} {
            set refus "le pion $piece n'est pas en $l0,$c0"
        } else {
            Possibilites $l0 $c0
            if {[list $l1 $c1] ni [LirePoss $::POSS]} {
                set refus "le pion $piece ne peut pas aller en $l1,$c1"
            } elseif {[catch {Joueur $piece $c0 $l0 $c1 $l1} message]} {
                set refus [RaisonDuRefus $message]
            }
        }
        if {$refus ne ""} break
        AppliquerCoup $piece $c0 $l0 $c1 $l1
        lappend historique [list $camp $piece $l0 $c0 $l1 $c1 1 [CheminDe $c0 $l0 $c1 $l1]]
        set etat(tour) [expr {5 - $camp}]
        set etat(passes) 0
        if {[CampArrive $camp]} {
            # Already won and stored when it was played: shown, not stored again.
            set fin [TexteDeVictoire $camp]
            set etat(gagnant) $camp
        } elseif {[llength [lsearch -all -index 6 $historique 1]] >= $::COUPS_NULLE} {
            set fin "Partie nulle : mille coups sans vainqueur."
        }
    }
    MajPlateau
    MajListe
    if {$refus ne ""} {
        if {$fin eq ""} {
            set etat(tour) $camp
            Avertir "Coup $numero refus\u00e9 ($refus) : la partie reprend avant lui."
        } else {
            Avertir "Coup $numero refus\u00e9 ($refus) : la partie s'arr\u00eate avant lui."
        }
    }
    if {$fin ne ""} {
        Terminer $fin
        return
    }
    Suite
}

# True when some piece of side camp has a move.
proc ::virovove::CampPeutJouer {camp} { Camp_Peut_Jouer $camp }

# True when side camp has won under the window's rule, the game's own (Camp_Arrive).
proc ::virovove::CampArrive {camp} { Camp_Arrive $camp }

# ---------------------------------------------------------------------------------------------
# Games that end: the anti-block rule, resigning and a draw offer.

namespace eval ::virovove {
    # The anti-block rule, on unless reglages.txt says otherwise: a side that keeps pieces at
    # home can no longer hold up a game it has lost. The game's commands read it from C++.
    variable etat
    set etat(antiblocage) 1
    Regle_Anti_Blocage 1
    trace add variable etat(antiblocage) write [list apply {{args} {
        Regle_Anti_Blocage $::virovove::etat(antiblocage)
    }}]
}

# The Partie menu's entries for ending a game, the rule's checkbutton, and their keys.
proc ::virovove::MenusDeFin {} {
    .menu.partie add command -label "Abandonner" -accelerator Ctrl+A \
        -command [namespace code Abandonner]
    .menu.partie add command -label "Proposer la nulle" -accelerator Ctrl+L \
        -command [namespace code ProposerNulle]
    .menu.partie add checkbutton -label "R\u00e8gle anti-blocage" \
        -variable [namespace which -variable etat](antiblocage)
    bind . <Control-a> [namespace code Abandonner]
    bind . <Control-l> [namespace code ProposerNulle]
}

# A person may resign or offer a draw on their own turn of a game in progress; otherwise the
# status line says why not, and the answer is 0.
proc ::virovove::PeutConclure {} {
    variable etat
    if {$etat(fin)} {
        Message "la partie est finie : \u00ab Nouvelle partie \u00bb pour rejouer."
    } elseif {$etat(mode) == 1} {
        Message "L'ordinateur joue les deux camps : \u00ab Arr\u00eater \u00bb ou une nouvelle partie."
    } elseif {![TourDeLaPersonne]} {
        Message "Attendez votre tour."
    } else {
        return 1
    }
    return 0
}

# The camp's side in the words of the status line: "Les rouges", "Les bleus".
proc ::virovove::Couleurs {camp} { expr {$camp == 5 ? "Les rouges" : "Les bleus"} }

# The side to move gives up; the other wins. The game is not stored in parties.txt: its lines
# are the positions of a finished game scored by its final position, which a resigned game does
# not have, and play by experience would learn the wrong lesson from it. The person's own result
# is noted (resultats.txt), as for any game they lose.
proc ::virovove::Abandonner {} {
    variable etat
    if {![PeutConclure] || ![Confirmer "Abandonner la partie ?"]} return
    set camp $etat(tour)
    if {$etat(mode) == 4} {
        set texte "[Couleurs $camp] abandonnent : [string tolower [Couleurs [expr {5 - $camp}]]]\
            ont gagn\u00e9."
    } else {
        set texte "Vous abandonnez : j'ai gagn\u00e9."
    }
    Deselectionner 0
    Terminer $texte [expr {5 - $camp}]
}

# The side to move offers a draw: the computer answers by its evaluation (Nulle_Acceptee), the
# other person of a two-person game by a question. A draw is not stored, as no draw is.
proc ::virovove::ProposerNulle {} {
    variable etat
    if {![PeutConclure]} return
    set camp $etat(tour)
    if {$etat(mode) == 4} {
        set autre [Couleurs [expr {5 - $camp}]]
        if {[Confirmer "[Couleurs $camp] proposent la nulle. $autre l'acceptent-ils ?"]} {
            Deselectionner 0
            Terminer "Partie nulle d'un commun accord."
        } else {
            Message "$autre refusent la nulle. [Couleurs $camp] jouent."
        }
        return
    }
    if {[catch {Nulle_Acceptee $camp} reponse]} {
        Message "Erreur du jeu : $reponse"
        return
    }
    if {[lindex $reponse 0]} {
        Deselectionner 0
        Terminer "Partie nulle : j'accepte votre proposition."
    } else {
        Message "Je refuse la nulle : je ne m'estime pas perdu. \u00c0 vous de jouer."
    }
}

# ---------------------------------------------------------------------------------------------
# Statistics: every stored game's score from stats.txt (positive when side 0 won, negative when
# side 5 won), and the person's own results in the working folder: one line "<seconds> <mode>
# <winning side>" a won game in "resultats.txt", and one line "<seconds> <mode> <winning side or
# nul> <way of playing or personne> <level, 0 for none>" a game in "adversaires.txt".

# The files of the statistics are read whole up to this bound: some ten bytes a game.
variable ::virovove::taille_resultats_max [expr {16 * 1024 * 1024}]

# Appends the person's result; a result that cannot be written is said in the status line.
# "n lignes illisibles ignorées dans fichier", in the singular for one.
proc ::virovove::LignesIgnorees {n fichier} {
    if {$n == 1} { return "1 ligne illisible ignor\u00e9e dans $fichier" }
    return "$n lignes illisibles ignor\u00e9es dans $fichier"
}

# Appends the person's result to resultats.txt (a won game: "<seconds> <mode> <winning side>")
# and, for the statistics by opponent, to "adversaires.txt" (also a draw, gagnant "nul"); a
# result that cannot be written is said in the status line.
proc ::virovove::NoterResultat {gagnant} {
    variable etat
    set niveau [expr {$etat(jeu) in {fort appris} ? $etat(niveau) : 0}]
    set adversaire [expr {$etat(mode) == 4 ? "personne" : $etat(jeu)}]
    # The statistics tell a game noted in both files by this time.
    set secondes [clock seconds]
    set refus [AjouterEnRemplacant adversaires.txt \
        "$secondes $etat(mode) $gagnant $adversaire $niveau\n"]
    # A fourth field names the person's side when it is not red.
    set ligne "$secondes $etat(mode) $gagnant"
    if {$etat(camp) != 5} { append ligne " $etat(camp)" }
    if {$gagnant ne "nul"
        && [catch {Fichier_Ajouter resultats.txt "$ligne\n"} message]} {
        set refus [RaisonDuRefus $message]
    }
    if {$refus ne ""} { Message "R\u00e9sultat non not\u00e9 : $refus" }
}

# Appends ligne to the window's file fichier by writing the whole new text beside it and
# renaming it over the old one, so that a crash leaves the old file whole. A file that is not a
# regular one is refused and left alone. Returns "" or why nothing was written.
proc ::virovove::AjouterEnRemplacant {fichier ligne} {
    variable taille_resultats_max
    if {[catch {Fichier_Lire $fichier $taille_resultats_max} texte options]} {
        if {[dict get $options -errorcode] ne {FICHIER ABSENT}} { return [RaisonDuRefus $texte] }
        set texte ""
    }
    if {$texte ne "" && [string index $texte end] ne "\n"} { append texte \n }
    if {[catch {
        set f [open $fichier.nouveau w]
        fconfigure $f -encoding iso8859-1 -translation lf
        puts -nonewline $f $texte$ligne
        close $f
        file rename -force $fichier.nouveau $fichier
    } message]} {
        catch {close $f}
        catch {file delete $fichier.nouveau}
        return $message
    }
    return ""
}

# The records of a file of lines, each matched whole by motif ([0-9] only: no sign but '-', no
# other digit); a line that does not match is skipped whole and counted. Returns
# {records skipped}, each record the list of the motif's groups (numbers read as decimals); an
# absent file has none, a file refused raises the reason.
proc ::virovove::LireLignes {fichier motif} {
    variable taille_resultats_max
    if {[catch {Fichier_Lire $fichier $taille_resultats_max} texte options]} {
        if {[dict get $options -errorcode] eq {FICHIER ABSENT}} { return {{} 0} }
        error [RaisonDuRefus $texte]
    }
    set lus {}
    set ecartees 0
    foreach ligne [split [string trimright $texte \n] \n] {
        set groupes [lrange [regexp -inline $motif [string trimright $ligne \r]] 1 end]
        if {$groupes eq ""} {
            if {[string trim $ligne] ne ""} { incr ecartees }
            continue
        }
        lappend lus [lmap g $groupes { expr {[string is entier -strict $g] ? [scan $g %d] : $g} }]
    }
    list $lus $ecartees
}

# {games won-by-side-0 won-by-side-5 others} of a list of scores.
proc ::virovove::CompterScores {scores} {
    set bleus 0
    set rouges 0
    foreach s $scores {
        if {$s > 0} { incr bleus } elseif {$s < 0} { incr rouges }
    }
    list [llength $scores] $bleus $rouges [expr {[llength $scores] - $bleus - $rouges}]
}

# The person's games in the order played, as {seconds opponent level outcome}: outcome gagnee,
# nulle or perdue (for red, the person's side), opponent a way of playing, "personne" for two
# persons, or "inconnu" for a game noted in resultats.txt alone (before adversaires.txt).
proc ::virovove::PartiesDeLaPersonne {resultats adversaires} {
    # resultats.txt holds every won game; adversaires.txt names their opponents and adds draws.
    set parties {}
    set details [dict create]
    foreach a $adversaires {
        lassign $a secondes mode gagnant adversaire niveau
        if {$gagnant eq "nul"} {
            lappend parties [list $secondes $adversaire $niveau nulle]
        } else {
            dict set details "$secondes $mode $gagnant" [list $adversaire $niveau]
        }
    }
    foreach r $resultats {
        lassign $r secondes mode gagnant camp
        set qui [list [expr {$mode == 4 ? "personne" : "inconnu"}] 0]
        if {[dict exists $details "$secondes $mode $gagnant"]} {
            set qui [dict get $details "$secondes $mode $gagnant"]
        }
        set gagnee [expr {$gagnant == ($camp eq "" ? 5 : $camp)}]
        lappend parties [list $secondes {*}$qui [expr {$gagnee ? "gagnee" : "perdue"}]]
    }
    lsort -integer -index 0 $parties
}

# An opponent and level as the statistics name them.
proc ::virovove::NomDAdversaire {adversaire niveau} {
    variable facons
    variable niveaux
    switch -- $adversaire {
        personne { return "une autre personne" }
        inconnu { return "non not\u00e9" }
    }
    set nom [dict get $facons $adversaire]
    if {$niveau > 0} { append nom ", " [dict get $niveaux $niveau] }
    return $nom
}

proc ::virovove::Statistiques {} {
    variable statistiques
    set w .stats
    destroy $w
    toplevel $w
    wm title $w "Rizev \u2014 statistiques"
    ttk::frame $w.f -padding 10
    pack $w.f -fill both -expand 1
    set avis {}
    set scores {}
    if {[catch {LireLignes stats.txt {^(-?[0-9]{1,9})$}} lus]} {
        lappend avis "stats.txt illisible : $lus"
    } else {
        lassign $lus scores ecartees
        set scores [concat {*}$scores]
        if {$ecartees > 0} { lappend avis [LignesIgnorees $ecartees stats.txt] }
    }
    lassign [CompterScores $scores] n bleus rouges nuls
    # One game a line: its time, its mode and its winner, read as one record.
    set vous 0
    set moi 0
    set resultats {}
    if {[catch {LireLignes resultats.txt {^([0-9]{1,12}) ([1-4]) ([05])(?: ([05]))?$}} lus]} {
        lappend avis "resultats.txt illisible : $lus"
    } else {
        lassign $lus resultats ecartees
        foreach resultat $resultats {
            lassign $resultat - mode gagnant camp
            if {$mode in {2 3}} { if {$gagnant == ($camp eq "" ? 5 : $camp)} { incr vous } else { incr moi } }
        }
        if {$ecartees > 0} { lappend avis [LignesIgnorees $ecartees resultats.txt] }
    }
    set adversaires {}
    if {[catch {LireLignes adversaires.txt \
            {^([0-9]{1,12}) ([2-4]) ([05]|nul) (normal|lsa|fort|appris|personne) ([0-4])$}} lus]} {
        lappend avis "adversaires.txt illisible : $lus"
    } else {
        lassign $lus adversaires ecartees
        if {$ecartees > 0} { lappend avis [LignesIgnorees $ecartees adversaires.txt] }
    }
    set statistiques(parties) [PartiesDeLaPersonne $resultats $adversaires]
    ttk::label $w.f.parties -text "Parties enregistr\u00e9es : $n \u2014 gagn\u00e9es par les bleus : $bleus, par les rouges : $rouges"
    ttk::label $w.f.vous -text "Vos parties contre l'ordinateur : gagn\u00e9es $vous, perdues $moi"
    ttk::label $w.f.modele -text [TexteDuModele]
    ttk::label $w.f.avis -text [join $avis \n] -foreground #b3202a
    # Wins, draws and losses by opponent and level; the plot follows the line chosen.
    ttk::treeview $w.f.table -columns {gagnees nulles perdues} -height 5 -selectmode browse
    $w.f.table heading #0 -text "Adversaire" -anchor w
    $w.f.table column #0 -width 220
    foreach colonne {gagnees nulles perdues} titre {"Gagn\u00e9es" "Nulles" "Perdues"} {
        $w.f.table heading $colonne -text $titre
        $w.f.table column $colonne -width 80 -anchor e
    }
    set bilans [dict create]
    foreach partie $statistiques(parties) {
        lassign $partie - adversaire niveau issue
        dict update bilans [list $adversaire $niveau] b {
            if {![info exists b]} { set b {gagnee 0 nulle 0 perdue 0} }
            dict incr b $issue
        }
    }
    $w.f.table insert {} end -id tous -text "Tous les adversaires" \
        -values [BilanDe $statistiques(parties) {}]
    foreach cle [lsort [dict keys $bilans]] {
        $w.f.table insert {} end -id [join $cle :] -text [NomDAdversaire {*}$cle] \
            -values [dict values [dict get $bilans $cle]]
    }
    canvas $w.f.courbe -width 560 -height 240 -background white -highlightthickness 1 \
        -highlightbackground #888888
    pack $w.f.parties $w.f.vous $w.f.modele -anchor w
    if {$avis ne ""} { pack $w.f.avis -anchor w }
    ttk::button $w.f.fermer -text Fermer -command [list destroy $w]
    pack $w.f.fermer -side bottom -anchor e
    pack $w.f.table -fill x -pady {8 0}
    pack $w.f.courbe -fill both -expand 1 -pady 8
    bind $w.f.table <<TreeviewSelect>> [namespace code DessinerResultats]
    bind $w.f.courbe <Configure> [namespace code DessinerResultats]
    bind $w <Escape> [list destroy $w]
    $w.f.table selection set tous
}

# {won drawn lost} of the games of one opponent and level (cle {} for all).
proc ::virovove::BilanDe {parties cle} {
    set b {gagnee 0 nulle 0 perdue 0}
    foreach partie $parties {
        lassign $partie - adversaire niveau issue
        if {$cle eq "" || $cle eq [list $adversaire $niveau]} { dict incr b $issue }
    }
    dict values $b
}

# The games of the opponent chosen in the table, in the order played, left to right: the number
# won, drawn and lost so far, one point a game on the curve of its outcome.
proc ::virovove::DessinerResultats {} {
    variable statistiques
    set c .stats.f.courbe
    set choix [.stats.f.table selection]
    set cle [expr {$choix in {"" tous} ? "" : [split $choix :]}]
    set parties {}
    foreach partie $statistiques(parties) {
        if {$cle eq "" || $cle eq [lrange $partie 1 2]} { lappend parties $partie }
    }
    $c delete all
    set l [winfo width $c]
    set h [winfo height $c]
    if {$l < 50} { set l [$c cget -width]; set h [$c cget -height] }
    set gauche 48
    set droite [expr {$l - 12}]
    set haut 28
    set bas [expr {$h - 40}]
    set n [llength $parties]
    set max [expr {max(1, [tcl::mathfunc::max 0 {*}[BilanDe $parties {}]])}]
    set police TkSmallCaptionFont
    $c create line $gauche $bas $droite $bas -fill #555555 -tags axe
    $c create line $gauche $haut $gauche $bas -fill #555555 -tags axe
    $c create text [expr {($gauche + $droite) / 2}] [expr {$h - 6}] -anchor s -font $police \
        -text "Vos parties, dans l'ordre o\u00f9 vous les avez jou\u00e9es" -tags axe
    $c create text 6 [expr {$haut - 14}] -anchor w -font $police \
        -text "Nombre de parties (cumul\u00e9)" -tags axe
    foreach v [list 0 $max] {
        set y [expr {$bas - $v * ($bas - $haut) / double($max)}]
        $c create text [expr {$gauche - 4}] $y -anchor e -text $v -font $police -tags axe
    }
    if {$n == 0} {
        $c create text [expr {($gauche + $droite) / 2}] [expr {($haut + $bas) / 2}] \
            -text "Aucune partie not\u00e9e" -tags vide
        return
    }
    foreach {k x} [list 1 $gauche $n $droite] {
        set date [clock format [lindex $parties [expr {$k - 1}] 0] -format %d/%m/%Y]
        $c create text $x [expr {$bas + 4}] -anchor [expr {$k == 1 ? "nw" : "ne"}] \
            -text "$k ($date)" -font $police -tags axe
    }
    set pas [expr {($droite - $gauche) / double(max(1, $n - 1))}]
    set couleurs {gagnee #2e8b2e nulle #777777 perdue #b3202a}
    set comptes {gagnee 0 nulle 0 perdue 0}
    set traits {gagnee {} nulle {} perdue {}}
    set k 0
    foreach partie $parties {
        set issue [lindex $partie 3]
        dict incr comptes $issue
        set x [expr {$n == 1 ? ($gauche + $droite) / 2.0 : $gauche + $k * $pas}]
        dict for {sorte v} $comptes {
            dict lappend traits $sorte $x [expr {$bas - $v * ($bas - $haut) / double($max)}]
        }
        set y [expr {$bas - [dict get $comptes $issue] * ($bas - $haut) / double($max)}]
        $c create oval [expr {$x - 3}] [expr {$y - 3}] [expr {$x + 3}] [expr {$y + 3}] \
            -fill [dict get $couleurs $issue] -outline {} -tags [list point $issue]
        incr k
    }
    dict for {sorte points} $traits {
        if {[llength $points] >= 4} {
            $c create line $points -fill [dict get $couleurs $sorte] -width 2 -tags courbe
        }
    }
    $c lower courbe point
    set x [expr {$gauche + 8}]
    foreach {sorte texte} {gagnee "gagn\u00e9es" nulle "nulles" perdue "perdues"} {
        $c create text $x [expr {$haut + 2}] -anchor nw -text "\u25cf $texte [dict get $comptes $sorte]" \
            -fill [dict get $couleurs $sorte] -font $police -tags legende
        incr x 110
    }
}

# What the learned player knows: the games its model was learned from.
proc ::virovove::TexteDuModele {} {
    lassign [Modele_Appris] quoi positions octets message
    if {$positions > 0} {
        set mo [string map {. ,} [format %.1f [expr {$octets / 1048576.0}]]]
        set texte "Mod\u00e8le appris de $positions positions de parties.txt ($mo Mo)"
        if {$quoi eq "apprend"} { append texte ", en cours de mise \u00e0 jour" }
        return $texte
    }
    if {$quoi eq "apprend"} { return "Mod\u00e8le appris : apprentissage en cours\u2026" }
    if {$quoi eq "echec"} { return "Mod\u00e8le appris : aucun ($message)" }
    return "Mod\u00e8le appris : aucun pour l'instant"
}

# ---------------------------------------------------------------------------------------------
# The stored games of parties.txt, move by move, each shown as the board after its move, as the
# move list shows it. Partie_Vue decodes a game (the side that moved, whether the record was the
# window's person's, the board after the move); the index says which games hold moves of the
# person: the window records them after making them, the computer's before.

namespace eval ::virovove {
    # The radii of the viewer's images, kept when the main board forgets its others.
    variable rayons_vue {}
    # The viewer's keys, bound on its window and listed by the help.
    variable touches_vue {
        <Left> {ArchivePas -1} <Right> {ArchivePas 1} <Home> {ArchivePas -1000}
        <End> {ArchivePas 1000} <Escape> {destroy .archives}
    }
}

# The viewer holds the index of the file's games (Parties_Index: {offset moves score after}
# each, one streaming pass in C++) and the decoded records of the game shown only (Partie_Vue),
# so that a file of thousands of games opens at once and memory stays at one game.
proc ::virovove::Archives {} {
    variable archives
    set w .archives
    destroy $w
    toplevel $w
    wm title $w "Rizev \u2014 parties enregistr\u00e9es"
    array unset archives
    set archives(index) {}
    set archives(coups) {}
    set archives(fichier) parties.txt
    set archives(curseur) 1
    set illisibles 0
    set refus {}
    if {[catch {Parties_Index $archives(fichier)} index options]} {
        if {[dict get $options -errorcode] ne {FICHIER ABSENT}} { set refus [RaisonDuRefus $index] }
    } else {
        lassign $index illisibles archives(index)
    }
    set f $w.f
    ttk::frame $f -padding 8
    pack $f -fill both -expand 1
    listbox $f.liste -width 30 -height 12 -exportselection 0 -activestyle none \
        -yscrollcommand [list $f.defil set]
    ttk::scrollbar $f.defil -command [list $f.liste yview]
    set k 0
    foreach partie $archives(index) {
        lassign $partie - n score apres
        set qui [expr {$score > 0 ? "bleus" : $score < 0 ? "rouges" : "personne"}]
        $f.liste insert end [format "Partie %d : %d coups, %s (%d)" [incr k] $n $qui $score]
        # The person's games stand out.
        if {$apres > 0} {
            $f.liste itemconfigure end -foreground #b3202a -background #fbeaea \
                -selectforeground #ffffff -selectbackground #b3202a
        }
    }
    ttk::label $f.legende -text "En rouge : vos parties" -foreground #b3202a
    canvas $f.damier -width 330 -height 360 -background #2f3640 -highlightthickness 0
    ttk::label $f.etat -text "" -anchor w
    ttk::label $f.qui -text "" -anchor w
    ttk::label $f.avis -text "" -anchor w -foreground #b3202a
    ttk::scale $f.curseur -from 1 -to 1 -orient horizontal \
        -variable [namespace which -variable archives](curseur) \
        -command [namespace code ArchiveCurseur]
    ttk::frame $f.pas
    ttk::button $f.pas.avant -text "\u25c0" -width 3 -command [namespace code {ArchivePas -1}]
    ttk::button $f.pas.apres -text "\u25b6" -width 3 -command [namespace code {ArchivePas 1}]
    ttk::button $f.pas.ouvrir -text "Ouvrir dans le plateau" -state disabled \
        -command [namespace code ArchiveOuvrir]
    ttk::button $f.pas.fermer -text Fermer -command [list destroy $w]
    pack $f.pas.avant $f.pas.apres -side left
    pack $f.pas.fermer $f.pas.ouvrir -side right -padx {4 0}
    # The board takes what is left: the rows under it keep their height at any size.
    grid $f.liste $f.defil $f.damier -sticky nsew
    grid $f.legende - ^ -sticky w
    grid $f.etat - - -sticky ew
    grid $f.qui - - -sticky ew
    grid $f.avis - - -sticky ew
    grid $f.curseur - - -sticky ew -pady {4 0}
    grid $f.pas - - -sticky ew -pady {4 0}
    grid columnconfigure $f 2 -weight 1
    grid rowconfigure $f 0 -weight 1
    bind $f.liste <<ListboxSelect>> [namespace code {ArchiveChoisie}]
    bind $f.damier <Configure> [namespace code ArchiveMontrer]
    bind $f <Configure> [namespace code ArchiveLignes]
    variable touches_vue
    foreach {sequence commande} $touches_vue { bind $w $sequence [namespace code $commande] }
    if {$refus ne ""} {
        $f.avis configure -text "Parties illisibles : $refus"
    } elseif {$illisibles > 0} {
        $f.avis configure -text "[LignesIgnorees $illisibles parties.txt]."
    }
    update idletasks
    # Never smaller than the list and the rows under the board.
    wm minsize $w [winfo reqwidth $f.pas] [expr {[winfo reqheight $f] - [winfo reqheight $f.damier] + 120}]
    if {[llength $archives(index)] == 0} {
        $f.etat configure -text "Aucune partie enregistr\u00e9e dans parties.txt."
        return
    }
    $f.liste selection set 0
    ArchiveChoisie
}

# The texts under the board wrap to its width instead of widening the window.
proc ::virovove::ArchiveLignes {} {
    set f .archives.f
    set largeur [expr {max(100, [winfo width $f] - 20)}]
    foreach l {etat qui avis} { $f.$l configure -wraplength $largeur }
}

# Reads the game chosen in the list from the file, and shows its first move.
proc ::virovove::ArchiveChoisie {} {
    variable archives
    set f .archives.f
    set choix [$f.liste curselection]
    if {$choix eq ""} return
    lassign [lindex $archives(index) $choix] debut n score
    set archives(coups) {}
    unset -nocomplain archives(partie)
    $f.damier delete all
    $f.pas.ouvrir state disabled
    if {[catch {Partie_Vue $archives(fichier) $debut $n $score} coups]} {
        $f.etat configure -text ""
        $f.qui configure -text ""
        $f.avis configure -text "Partie illisible : [RaisonDuRefus $coups]"
        return
    }
    set archives(coups) $coups
    set archives(partie) $choix
    set archives(score) $score
    set archives(coup) 0
    $f.curseur configure -to [expr {max(1, [llength $coups])}]
    set archives(qui) [QuiAJoue $coups]
    if {[lsearch -index 6 -integer $coups -1] < 0} {
        $f.pas.ouvrir state !disabled
    } else {
        append archives(qui) " Elle ne suit pas la position de d\u00e9part : elle ne s'ouvre pas\
            dans le plateau."
    }
    ArchiveMontrer
}

# Who played the game, from its records: the person's moves are those recorded after the move.
proc ::virovove::QuiAJoue {coups} {
    set personne {}
    foreach coup $coups {
        lassign $coup camp apres
        if {$apres && $camp ni $personne} { lappend personne $camp }
    }
    switch -- [llength $personne] {
        0 { return "Partie de l'ordinateur contre lui-m\u00eame." }
        1 {
            set couleur [expr {$personne == 5 ? "rouges" : "bleus"}]
            return "Votre partie : vous jouiez les $couleur."
        }
        default { return "Partie entre deux personnes." }
    }
}

proc ::virovove::ArchivePas {sens} {
    variable archives
    if {![info exists archives(partie)]} return
    set n [llength $archives(coups)]
    set archives(coup) [expr {max(0, min($n - 1, $archives(coup) + $sens))}]
    ArchiveMontrer
}

proc ::virovove::ArchiveCurseur {valeur} {
    variable archives
    if {![info exists archives(partie)]} return
    set coup [expr {int(round($valeur)) - 1}]
    if {$coup == $archives(coup)} return
    set archives(coup) $coup
    ArchiveMontrer
}

# Draws the board after move archives(coup) of the game shown, with the star of the main board
# at the viewer's own scale, and rings on the move's two holes in the mover's colour.
proc ::virovove::ArchiveMontrer {} {
    variable archives
    variable etat
    variable couleurs
    variable rayons_vue
    if {![info exists archives(partie)]} return
    set c .archives.f.damier
    lassign [lindex $archives(coups) $archives(coup)] camp apres l0 c0 l1 c1 - trous
    $c delete all
    set echelle [list $etat(u) $etat(cx) $etat(cy)]
    Echelle [winfo width $c] [winfo height $c]
    set rayons_vue [list [Rayon 0.32]]
    DessinerEtoile $c
    set r [expr {$etat(u) * 0.8}]
    foreach {l co camp_trou} $trous {
        lassign [Centre $l $co] x y
        $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
            -fill [lindex $couleurs $camp_trou] -outline #3a2a1a -tags [list case c${l}_$co]
    }
    set couleur [expr {$camp >= 0 ? [lindex $couleurs $camp] : "#ff8c1a"}]
    set r [expr {$etat(u) * 0.95}]
    foreach {l co} [list $l0 $c0 $l1 $c1] tirets {{4 3} {}} {
        lassign [Centre $l $co] x y
        $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
            -outline $couleur -width 3 -dash $tirets -tags coup
    }
    lassign $echelle etat(u) etat(cx) etat(cy)
    set archives(curseur) [expr {$archives(coup) + 1}]
    .archives.f.qui configure -text [string trim "$archives(qui) [expr {$apres
        ? "Ce coup est le v\u00f4tre."
        : $camp < 0 ? "Ce coup ne se lit pas sur la position enregistr\u00e9e." : ""}]"]
    .archives.f.etat configure -text [format "Partie %d, coup %d sur %d : %d,%d \u2192 %d,%d \u2014 score %d" \
        [expr {$archives(partie) + 1}] [expr {$archives(coup) + 1}] [llength $archives(coups)] \
        $l0 $c0 $l1 $c1 $archives(score)]
}

# The game shown, up to the move shown, opened on the main board to study or to go on: played
# again through the commands as a saved game is. Sides that move twice in a row passed between.
proc ::virovove::ArchiveOuvrir {} {
    variable archives
    if {![info exists archives(partie)]} return
    set coups {}
    set personne {}
    set avant {}
    foreach coup [lrange $archives(coups) 0 $archives(coup)] {
        lassign $coup camp apres l0 c0 l1 c1 pion
        if {$avant eq $camp} { lappend coups [list [expr {5 - $camp}] -1 0 0 0 0] }
        lappend coups [list $camp $pion $l0 $c0 $l1 $c1]
        if {$apres && $camp ni $personne} { lappend personne $camp }
        set avant $camp
    }
    set premier [lindex $coups 0 0]
    # Against the computer the person plays red; two persons when both sides were played so.
    set mode [expr {[llength $personne] == 2 ? 4 : ($premier == 5 ? 2 : 3)}]
    if {[PartieEnJeu] && ![Confirmer "La partie en cours sera perdue. Ouvrir cette partie ?"]} {
        return
    }
    destroy .archives
    AbandonnerTour
    Message "Ouverture de la partie\u2026"
    QuandLibre [namespace code [list RejouerPartie $mode $premier $coups]]
}

# The strong player's level 1-4; the person's choice (avec_fort 1) also makes it the way of
# playing.
proc ::virovove::ChoisirNiveau {niveau {avec_fort 1}} {
    variable etat
    variable niveaux
    set etat(niveau) $niveau
    set etat(nom_niveau) [dict get $niveaux $niveau]
    # The learned player takes the same levels.
    if {$avec_fort && $etat(jeu) ne "appris"} { set etat(jeu) fort }
}

# ---------------------------------------------------------------------------------------------
# Settings kept between runs, in the working folder: "reglages.txt", one "name value" a line.
# The way the computer plays and the strong player's level, the animation, the coordinates and the
# window's size; anything else or anything unreadable is ignored, its default kept, so a damaged
# file only brings back the defaults. Numbers are ASCII decimals (Tcl's \d and "string is digit"
# take any Unicode digit, expr takes "0800" for octal).

# Reads the settings; returns why the file was refused as a whole, or "" (also when it is absent).
proc ::virovove::LireReglages {{fichier reglages.txt}} {
    variable etat
    variable facons
    variable niveaux
    if {[catch {Fichier_Lire $fichier 4096} texte options]} {
        if {[dict get $options -errorcode] eq {FICHIER ABSENT}} { return "" }
        return [RaisonDuRefus $texte]
    }
    foreach ligne [split $texte \n] {
        if {![regexp {^([a-z]+) ([!-~]+)$} [string trim $ligne " \t\r"] -> nom valeur]} continue
        switch -- $nom {
            jeu { if {[dict exists $facons $valeur]} { set etat(jeu) $valeur } }
            niveau { if {[dict exists $niveaux $valeur]} { ChoisirNiveau $valeur 0 } }
            animation - coordonnees - antiblocage { if {$valeur in {0 1}} { set etat($nom) $valeur } }
            camp { if {$valeur in {0 5}} { set etat(camp) $valeur; set etat(camp_choisi) $valeur } }
            taille {
                if {[regexp {^([0-9]{3,4})x([0-9]{3,4})$} $valeur -> l h]} {
                    wm geometry . [join [TailleAdmise [scan $l %d] [scan $h %d]] x]
                }
            }
        }
    }
    return ""
}

# A window's size between its minimum and the screen's.
proc ::virovove::TailleAdmise {l h} {
    lassign [wm minsize .] lmin hmin
    set lmax [expr {max($lmin, [winfo screenwidth .])}]
    set hmax [expr {max($hmin, [winfo screenheight .])}]
    list [expr {min(max($l, $lmin), $lmax)}] [expr {min(max($h, $hmin), $hmax)}]
}

# A command's refusal without the command's name in front.
proc ::virovove::RaisonDuRefus {message} {
    regsub {^[A-Za-z_]+ : } $message {}
}

# Written whole under another name and then renamed, so that a crash leaves the old file.
proc ::virovove::EcrireReglages {{fichier reglages.txt}} {
    variable etat
    # A FIFO, a directory or a device the person put there is left alone.
    if {[file exists $fichier] && ![file isfile $fichier]} return
    set taille [join [TailleAdmise [winfo width .] [winfo height .]] x]
    if {[catch {
        set f [open $fichier.nouveau w]
        puts $f "jeu $etat(jeu)\nniveau $etat(niveau)\nanimation $etat(animation)"
        puts $f "coordonnees $etat(coordonnees)"
        # Red, the side of old, is the default and goes unsaid.
        if {$etat(camp_choisi) != 5} { puts $f "camp $etat(camp_choisi)" }
        # The anti-block rule is on by default: only its being off is worth a line.
        if {!$etat(antiblocage)} { puts $f "antiblocage 0" }
        puts $f "taille $taille"
        close $f
        file rename -force $fichier.nouveau $fichier
    }]} {
        catch {close $f}
        catch {file delete $fichier.nouveau}
    }
}

# ---------------------------------------------------------------------------------------------
# The window.

# Places widgets left to right from (x, y) in rows no wider than largeur, each row pushed to the
# right edge when droite is 1. Returns the height used. Nothing is ever cut: a row holds at least
# one widget.
proc ::virovove::Couler {widgets x y largeur {droite 0}} {
    set ecart 4
    set rangees {}
    set rangee {}
    set occupe 0
    foreach w $widgets {
        set l [winfo reqwidth $w]
        if {$rangee ne "" && $occupe + $ecart + $l > $largeur} {
            lappend rangees [list $occupe $rangee]
            set rangee {}
            set occupe 0
        }
        set occupe [expr {$occupe + ($rangee eq "" ? 0 : $ecart) + $l}]
        lappend rangee $w
    }
    if {$rangee ne ""} { lappend rangees [list $occupe $rangee] }
    set haut 0
    foreach r $rangees {
        lassign $r occupe rangee
        set xi [expr {$droite ? $x + max(0, $largeur - $occupe) : $x}]
        set h 0
        foreach w $rangee { set h [expr {max($h, [winfo reqheight $w])}] }
        foreach w $rangee {
            place $w -x $xi -y [expr {$y + $haut + ($h - [winfo reqheight $w]) / 2}]
            incr xi [expr {[winfo reqwidth $w] + $ecart}]
        }
        incr haut [expr {$h + 2}]
    }
    return $haut
}

# The toolbar wraps its buttons onto more rows rather than cut one.
proc ::virovove::RangerOutils {} {
    set largeur [expr {[winfo width .outils] - 8}]
    if {$largeur < 50} return
    variable modes
    set widgets [list .outils.titre]
    foreach {mode -} $modes { lappend widgets .outils.mode$mode }
    set h [Couler $widgets 4 4 $largeur]
    if {[winfo reqheight .outils] != $h + 8} { .outils configure -height [expr {$h + 8}] }
}

# The status bar: the whose-turn dot, the thinking indicator, the message (wrapped) and the
# buttons, beside it when there is room, on rows of their own below it otherwise.
proc ::virovove::RangerBarre {} {
    variable etat
    set largeur [expr {[winfo width .barre] - 8}]
    if {$largeur < 50} return
    set boutons {.barre.conseil .barre.annuler .barre.arret .barre.quitter}
    set lb [expr {4 * 3}]
    foreach b $boutons { incr lb [winfo reqwidth $b] }
    set x 4
    place .barre.tour -x $x -y 4
    incr x 26
    if {[info exists etat(reflexion_visible)] && $etat(reflexion_visible)} {
        place .barre.reflexion -x $x -y 6
        incr x [expr {[winfo reqwidth .barre.reflexion] + 6}]
    } else {
        place forget .barre.reflexion
    }
    set reste [expr {$largeur - $x}]
    # Room for two lines of message whatever it says, so that a message wrapping onto a second
    # line does not move the board.
    set deuxLignes [expr {2 * [font metrics TkHeadingFont -linespace] + 8}]
    if {$reste - $lb - 8 >= 220} {
        set texte [expr {$reste - $lb - 8}]
        .barre.message configure -wraplength $texte
        place .barre.message -x $x -y 4 -width $texte
        set hb [Couler $boutons [expr {$x + $texte + 8}] 2 $lb 1]
        set h [expr {max($hb, [winfo reqheight .barre.message] + 4, $deuxLignes, 26)}]
    } else {
        .barre.message configure -wraplength $reste
        place .barre.message -x $x -y 4 -width $reste
        set hm [expr {max([winfo reqheight .barre.message] + 6, $deuxLignes + 2, 26)}]
        set h [expr {$hm + [Couler $boutons 4 $hm $largeur 1]}]
    }
    if {[winfo reqheight .barre] != $h + 6} { .barre configure -height [expr {$h + 6}] }
}

# The level box only speaks for the ways that take a level: greyed out, and saying so, for the
# others. Also a trace on etat(jeu).
proc ::virovove::MajNiveau {args} {
    variable etat
    if {![winfo exists .jeu.cote.niveau]} return
    if {$etat(jeu) in {fort appris}} {
        .jeu.cote.niveau state !disabled
        .jeu.cote.niveau configure -textvariable [namespace which -variable etat](nom_niveau)
        .jeu.cote.ligne_niveau.titre state !disabled
    } else {
        .jeu.cote.niveau configure -textvariable {}
        .jeu.cote.niveau set "\u2014"
        .jeu.cote.niveau state disabled
        .jeu.cote.ligne_niveau.titre state disabled
    }
}

proc ::virovove::ConstruireFenetre {} {
    variable etat
    variable modes
    wm title . "Rizev \u2014 dames chinoises"
    wm minsize . 560 480
    wm geometry . 980x760
    wm protocol . WM_DELETE_WINDOW [namespace code Quitter]
    ttk::style configure Barre.TFrame -padding 4

    menu .menu
    . configure -menu .menu
    menu .menu.partie -tearoff 0
    .menu add cascade -label Partie -menu .menu.partie -underline 0
    foreach {mode libelle} $modes {
        .menu.partie add command -label "Nouvelle partie : [string tolower $libelle 0 0]" \
            -command [namespace code [list NouvellePartie $mode]]
    }
    .menu.partie add separator
    variable facons
    menu .menu.partie.ordi -tearoff 0
    .menu.partie add cascade -label "L'ordinateur joue" -menu .menu.partie.ordi
    foreach {facon libelle} $facons {
        .menu.partie.ordi add radiobutton -label $libelle -value $facon \
            -variable [namespace which -variable etat](jeu)
    }
    variable niveaux
    .menu.partie.ordi add separator
    foreach {niveau nom} $niveaux {
        .menu.partie.ordi add radiobutton -label "fort, niveau $nom" -value $niveau \
            -variable [namespace which -variable etat](niveau) \
            -command [namespace code [list ChoisirNiveau $niveau]]
    }
    .menu.partie add command -label "Conseil" -accelerator Ctrl+H \
        -command [namespace code Conseiller]
    set etat(entree_conseil) [.menu.partie index end]
    .menu.partie add command -label "Annuler le coup" -accelerator Ctrl+Z \
        -command [namespace code Annuler]
    .menu.partie add command -label "Arr\u00eater" -command [namespace code ArreterOuReprendre]
    set etat(entree_arret) [.menu.partie index end]
    MenusDeFin
    .menu.partie add separator
    .menu.partie add command -label "Enregistrer la partie\u2026" -accelerator Ctrl+S \
        -command [namespace code EnregistrerSous]
    .menu.partie add command -label "Ouvrir une partie\u2026" -accelerator Ctrl+O \
        -command [namespace code OuvrirDepuis]
    .menu.partie add separator
    .menu.partie add command -label Quitter -accelerator Ctrl+Q -command [namespace code Quitter]

    menu .menu.affichage -tearoff 0
    .menu add cascade -label Affichage -menu .menu.affichage -underline 0
    .menu.affichage add checkbutton -label "Coordonn\u00e9es (ligne, colonne)" \
        -variable [namespace which -variable etat](coordonnees) -command [namespace code Redessiner]
    .menu.affichage add checkbutton -label "Animer les coups" \
        -variable [namespace which -variable etat](animation)

    menu .menu.aide -tearoff 0
    .menu add cascade -label Aide -menu .menu.aide -underline 0
    foreach {sujet libelle} {
        regles "R\u00e8gles du jeu" facons "Fa\u00e7ons de jouer" raccourcis "Raccourcis clavier"
        apropos "\u00c0 propos"
    } {
        .menu.aide add command -label $libelle -command [namespace code [list Aide $sujet]]
    }
    .menu.aide entryconfigure 0 -accelerator F1
    .menu.affichage add separator
    .menu.affichage add command -label "Statistiques\u2026" -command [namespace code Statistiques]
    .menu.affichage add command -label "Parties enregistr\u00e9es\u2026" \
        -command [namespace code Archives]

    ttk::frame .outils -style Barre.TFrame
    ttk::label .outils.titre -text "Nouvelle partie :"
    foreach {mode libelle} $modes {
        ttk::button .outils.mode$mode -text $libelle \
            -command [namespace code [list NouvellePartie $mode]]
    }
    bind .outils <Configure> [namespace code RangerOutils]

    ttk::frame .jeu
    canvas .jeu.damier -background #2f3640 -highlightthickness 0 -width 620 -height 680
    ttk::frame .jeu.cote -padding {6 0 0 0}
    ttk::label .jeu.cote.titre -text "Coups jou\u00e9s (ligne,colonne)" -font TkHeadingFont
    listbox .jeu.cote.liste -width 26 -height 20 -font TkFixedFont -activestyle none \
        -yscrollcommand {.jeu.cote.defil set} -borderwidth 1 -relief solid -selectmode browse
    ttk::scrollbar .jeu.cote.defil -command {.jeu.cote.liste yview}
    bind .jeu.cote.liste <<ListboxSelect>> [namespace code VoirCoup]
    ttk::labelframe .jeu.cote.ordi -text "L'ordinateur joue" -padding 4
    foreach {facon libelle} $facons {
        ttk::radiobutton .jeu.cote.$facon -text $libelle -value $facon \
            -variable [namespace which -variable etat](jeu)
        pack .jeu.cote.$facon -in .jeu.cote.ordi -anchor w
    }
    # The level sits under "fort", which choosing one selects.
    ttk::frame .jeu.cote.ligne_niveau
    ttk::label .jeu.cote.ligne_niveau.titre -text "niveau"
    ttk::combobox .jeu.cote.niveau -state readonly -width 9 -values [dict values $niveaux] \
        -textvariable [namespace which -variable etat](nom_niveau)
    bind .jeu.cote.niveau <<ComboboxSelected>> [namespace code {
        ChoisirNiveau [expr {[.jeu.cote.niveau current] + 1}]
    }]
    pack .jeu.cote.ligne_niveau.titre -side left -padx {0 4}
    pack .jeu.cote.niveau -in .jeu.cote.ligne_niveau -side left
    pack .jeu.cote.ligne_niveau -in .jeu.cote.ordi -anchor w -padx {22 0} -pady {2 0}
    trace add variable [namespace which -variable etat](jeu) write [namespace code MajNiveau]
    MajNiveau
    grid .jeu.cote.ordi - -sticky ew -pady {0 8}
    grid .jeu.cote.titre - -sticky w -pady {0 4}
    grid .jeu.cote.liste .jeu.cote.defil -sticky nsew
    grid rowconfigure .jeu.cote 2 -weight 1
    grid columnconfigure .jeu.cote 0 -weight 1
    pack .jeu.cote -side right -fill y -padx 6 -pady 6
    pack .jeu.damier -side left -fill both -expand 1

    ttk::frame .barre -style Barre.TFrame
    canvas .barre.tour -width 20 -height 20 -highlightthickness 0
    ttk::progressbar .barre.reflexion -length 90 -mode indeterminate
    ttk::label .barre.message -textvariable [namespace which -variable etat](message) \
        -font TkHeadingFont
    ttk::button .barre.conseil -text "Conseil" -command [namespace code Conseiller]
    ttk::button .barre.annuler -text "Annuler" -command [namespace code Annuler]
    ttk::button .barre.arret -text "Arr\u00eater" -command [namespace code ArreterOuReprendre]
    ttk::button .barre.quitter -text "Quitter" -command [namespace code Quitter]
    bind .barre <Configure> [namespace code RangerBarre]

    pack .outils -side top -fill x
    pack .barre -side bottom -fill x
    pack .jeu -side top -fill both -expand 1

    set c .jeu.damier
    bind $c <Configure> [namespace code RedessinerPlusTard]
    bind $c <Destroy> [namespace code FermerDamier]
    $c bind pion <Button-1> [namespace code ClicPion]
    $c bind destination <Button-1> [namespace code ClicDestination]
    $c bind trou <Button-1> [namespace code ClicTrou]
    $c bind destination <Enter> [list $c configure -cursor hand2]
    $c bind destination <Leave> [list $c configure -cursor {}]
    bind . <Control-z> [namespace code Annuler]
    bind . <Control-h> [namespace code Conseiller]
    bind . <Control-q> [namespace code Quitter]
    bind . <Control-s> [namespace code EnregistrerSous]
    bind . <Control-o> [namespace code OuvrirDepuis]
    bind . <Control-n> [namespace code NouvellePartie]
    bind . <Escape> [namespace code {QuitterVue; Deselectionner}]
    bind . <F1> [namespace code [list Aide regles]]
    BrancherJeu
}

proc ::virovove::Demarrer {} {
    DialoguesEnFrancais
    ConstruireFenetre
    ConstruireChoixDuCamp
    LierTouchesDeRevue
    # Nothing in the settings may keep the window from opening.
    # The model is learned, beside the game, from the moment this way of playing is chosen.
    trace add variable [namespace which -variable etat](jeu) write \
        [namespace code ApprendreSiAppris]
    catch {LireReglages} refus
    NouvellePartie 2
    if {$refus ne ""} { Message "R\u00e9glages par d\u00e9faut : $refus" }
}

::virovove::Demarrer
