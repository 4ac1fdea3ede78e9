# virovove.tcl - the window of rizev: Chinese checkers against the computer.
#
# The script draws, listens and calls the game's six commands (Premier_a_jouer, Possibilites,
# Joueur, JoueurGagne, Ordi_Jouer, Undo) and the strong player's two (Ordi_Jouer_Fort, Conseil);
# it reads COUP, POSS, FIRST and GAGNE and never writes them. The rules stay in C++: the script only keeps its own picture of the board, built from
# the start position and the moves it sees in COUP.
#
# Non-ASCII texts are \u escapes: Tk's main reads a script in the system encoding, which is
# not UTF-8 under every locale.

package require Tk 8.6

namespace eval ::virovove {
    # The whole window state; the board model is in `cases` and `positions`.
    variable etat
    array set etat {
        mode 2 jeu normal tour 5 fin 0 occupe 0 pause 0 passes 0
        selection {} destinations {} dernier {} conseil {}
        apres {} redessin {}
        message {} u 10 cx 0 cy 0
    }
    # "row,col" -> piece number standing there, -1 for an empty hole; only the 121 holes.
    variable cases
    array set cases {}
    # piece number -> {row col}
    variable positions
    array set positions {}
    # Moves shown in the list, oldest first: {side piece row0 col0 row1 col1 recorded}.
    # A pass has piece -1 and is not recorded on the C side.
    variable historique {}

    variable couleurs {#7ec8f5 #9d6ad8 #f2cf48 #4caf50 #2ad4e0 #e0383e}
    variable modes {
        1 "1.Machine-Machine"
        2 "2.Vous-Machine"
        3 "3.Machine-Vous"
        4 "4.Joueur1-Joueur2"
    }
    # How the computer chooses its moves: the look-ahead, by experience, or the strong player.
    variable facons {
        normal "normal"
        lsa "par exp\u00e9rience (LSA)"
        fort "fort"
    }
    # Milliseconds between two moves of a machine-machine game, and before the computer's answer
    # (enough for the person's move to be drawn first).
    variable pause_machines 400
    variable pause_reponse 60
}

# ---------------------------------------------------------------------------------------------
# The board, computed: nothing here touches a widget.

# The 121 holes as {row col}: the union of the two triangles of the star.
proc ::virovove::Trous {} {
    set trous {}
    for {set l 1} {$l <= 17} {incr l} {
        set colonnes {}
        if {$l <= 13} {
            for {set c [expr {14 - $l}]} {$c <= 12 + $l} {incr c 2} { lappend colonnes $c }
        }
        if {$l >= 5} {
            for {set c [expr {$l - 4}]} {$c <= 30 - $l} {incr c 2} { lappend colonnes $c }
        }
        foreach c [lsort -integer -unique $colonnes] { lappend trous [list $l $c] }
    }
    return $trous
}

# The start position as {piece row col}: each side fills four rows of its point, 1 to 4 holes,
# numbered left to right, from the row given below outward.
proc ::virovove::PositionDeDepart {} {
    set pions {}
    foreach {camp ligne colonne sens} {0 1 13 1  1 8 4 -1  2 8 22 -1  3 10 4 1  4 10 22 1  5 17 13 -1} {
        set n [expr {$camp * 10}]
        for {set rang 0} {$rang < 4} {incr rang} {
            set l [expr {$ligne + $sens * $rang}]
            for {set c [expr {$colonne - $rang}]} {$c <= $colonne + $rang} {incr c 2} {
                lappend pions [list $n $l $c]
                incr n
            }
        }
    }
    return $pions
}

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
        default { return [expr {$camp == 0}] }
    }
}

# Who a side is, for the list and the status line.
proc ::virovove::NomDuCamp {camp} {
    variable etat
    set couleur [expr {$camp == 0 ? "Bleus" : "Rouges"}]
    switch -- $etat(mode) {
        2 - 3 { return [expr {$camp == 5 ? "Vous" : "Moi"}] }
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
    foreach pion [PositionDeDepart] {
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
    list [expr {$etat(cx) + ($c - 13) * $u}] [expr {$etat(cy) + ($l - 9) * $u * sqrt(3)}]
}

proc ::virovove::Echelle {largeur hauteur} {
    variable etat
    # The star with its rim spans about 30 column-steps across and 34 down.
    set etat(u) [expr {max(4.0, min($largeur / 30.0, $hauteur / 34.5))}]
    set etat(cx) [expr {$largeur / 2.0}]
    set etat(cy) [expr {$hauteur / 2.0}]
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

proc ::virovove::Redessiner {} {
    variable etat
    set etat(redessin) {}
    set c .jeu.damier
    if {![winfo exists $c]} return
    $c delete all
    Echelle [winfo width $c] [winfo height $c]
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
    set r [expr {$etat(u) * 0.32}]
    foreach trou [Trous] {
        lassign $trou l co
        lassign [Centre $l $co] x y
        $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
            -fill #7a5330 -outline #5c3b1e -tags [list trou t${l}_$co]
    }
    DessinerDernierCoup
    DessinerConseil
    DessinerPions
    DessinerDestinations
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
    set r [expr {$etat(u) * 0.8}]
    set reflet [expr {$r * 0.35}]
    foreach n [lsort -integer [array names positions]] {
        set camp [Camp $n]
        set couleur [lindex $couleurs $camp]
        lassign [Centre {*}$positions($n)] x y
        set tags [list pion p$n camp$camp]
        set contour [expr {$n == $etat(selection) ? "#ffffff" : "#3a2a1a"}]
        set epaisseur [expr {$n == $etat(selection) ? 3 : 1}]
        $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
            -fill $couleur -outline $contour -width $epaisseur -tags $tags
        set rx [expr {$x - $r * 0.35}]
        set ry [expr {$y - $r * 0.35}]
        $c create oval [expr {$rx - $reflet}] [expr {$ry - $reflet}] \
            [expr {$rx + $reflet}] [expr {$ry + $reflet}] \
            -fill [Eclaircir $couleur 0.55] -outline {} -tags $tags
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
}

# Rings on the origin and the destination of the computer's last move.
proc ::virovove::DessinerDernierCoup {} {
    variable etat
    set c .jeu.damier
    $c delete dernier
    if {$etat(dernier) eq ""} return
    lassign $etat(dernier) l0 c0 l1 c1
    set r [expr {$etat(u) * 0.95}]
    foreach {l co} [list $l0 $c0 $l1 $c1] tirets {{4 3} {}} {
        lassign [Centre $l $co] x y
        $c create oval [expr {$x - $r}] [expr {$y - $r}] [expr {$x + $r}] [expr {$y + $r}] \
            -outline #ff8c1a -width 3 -dash $tirets -tags dernier
    }
    $c raise dernier etoile
}

# The hint: a ring on the piece to move, an arrow to its destination and a ring there.
proc ::virovove::DessinerConseil {} {
    variable etat
    set c .jeu.damier
    $c delete conseil
    if {$etat(conseil) eq ""} return
    lassign $etat(conseil) l0 c0 l1 c1
    lassign [Centre $l0 $c0] x0 y0
    lassign [Centre $l1 $c1] x1 y1
    set r [expr {$etat(u) * 1.05}]
    $c create line $x0 $y0 $x1 $y1 -fill #f7f35a -width [expr {max(2, $etat(u) * 0.3)}] \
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

# The status line and the whose-turn dot.
proc ::virovove::Message {texte} {
    variable etat
    variable couleurs
    set etat(message) $texte
    set t .barre.tour
    $t delete all
    if {!$etat(fin)} {
        $t create oval 3 3 17 17 -fill [lindex $couleurs $etat(tour)] -outline #3a2a1a
    }
}

proc ::virovove::MessageDuTour {} {
    variable etat
    set camp $etat(tour)
    if {[EstMachine $camp]} {
        if {$etat(mode) == 1} {
            set qui [expr {$camp == 0 ? "Les bleus" : "Les rouges"}]
            if {$etat(pause)} {
                Message "Partie arr\u00eat\u00e9e : \u00ab Reprendre \u00bb pour continuer."
            } else {
                Message "$qui r\u00e9fl\u00e9chissent\u2026"
            }
        } else {
            Message "Je r\u00e9fl\u00e9chis\u2026"
        }
    } elseif {$etat(mode) == 4} {
        Message [expr {$camp == 5 ? "Aux rouges de jouer." : "Aux bleus de jouer."}]
    } else {
        Message "\u00c0 vous de jouer : cliquez sur un pion rouge."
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
    # A hint is for a person: none in a machine-machine game nor after the end.
    set conseil [expr {$etat(mode) != 1 && !$etat(fin) ? "normal" : "disabled"}]
    .barre.conseil configure -state $conseil
    .menu.partie entryconfigure $etat(entree_conseil) -state $conseil
}

# ---------------------------------------------------------------------------------------------
# The game: calling the commands and following the turns.

proc ::virovove::AnnulerAttente {} {
    variable etat
    after cancel $etat(apres)
    set etat(apres) {}
}

proc ::virovove::FermerDamier {} {
    variable etat
    AnnulerAttente
    after cancel $etat(redessin)
}

proc ::virovove::NouvellePartie {{mode {}}} {
    variable etat
    variable historique
    if {$etat(occupe)} return
    if {$mode ne ""} { set etat(mode) $mode }
    AnnulerAttente
    Message "Nouvelle partie\u2026"
    update idletasks
    # Rebuilding the semantic space can take a moment; Premier_a_jouer blocks meanwhile.
    Premier_a_jouer $etat(mode)
    set etat(tour) $::FIRST
    set etat(fin) 0
    set etat(pause) 0
    set etat(passes) 0
    set etat(selection) {}
    set etat(destinations) {}
    set etat(dernier) {}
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
    if {$etat(fin)} return
    MessageDuTour
    if {![EstMachine $etat(tour)] || $etat(pause)} return
    set delai [expr {$etat(mode) == 1 ? $pause_machines : $pause_reponse}]
    set etat(apres) [after $delai [namespace code JouerMachine]]
}

proc ::virovove::JouerMachine {} {
    variable etat
    variable historique
    set etat(apres) {}
    if {$etat(fin) || $etat(occupe)} return
    set camp $etat(tour)
    set etat(occupe) 1
    MessageDuTour
    tk busy hold .jeu
    update idletasks
    # Blocks until the computer has chosen; clicks made meanwhile reach the busy window.
    if {$etat(jeu) eq "fort"} {
        set erreur [catch {Ordi_Jouer_Fort $camp} message]
    } else {
        set erreur [catch {Ordi_Jouer $camp [expr {$etat(jeu) eq "lsa"}]} message]
    }
    update
    tk busy forget .jeu
    set etat(occupe) 0
    if {$erreur} {
        Message "Erreur du jeu : $message"
        return
    }
    set coup [LireCoup $::COUP]
    if {[CoupVide $coup]} {
        # The side could not move: it passes. Two passes in a row and nobody can play.
        lappend historique [list $camp -1 0 0 0 0 0]
        MajListe
        if {[incr etat(passes)] >= 2} {
            set etat(fin) 1
            Message "Partie bloqu\u00e9e : aucun camp ne peut jouer."
            MajBoutons
            return
        }
        set etat(tour) [expr {5 - $camp}]
        Suite
        if {![EstMachine $etat(tour)]} {
            Message "Je passe mon tour. \u00c0 vous de jouer."
        }
        return
    }
    lassign $coup no ox oy nx ny
    AppliquerCoup $no $ox $oy $nx $ny
    set etat(dernier) [list $oy $ox $ny $nx]
    lappend historique [list $camp $no $oy $ox $ny $nx 1]
    MajPlateau
    MajListe
    FinDeCoup $camp
}

# After a move of side camp: a win ends the game, otherwise the other side plays.
proc ::virovove::FinDeCoup {camp} {
    variable etat
    set etat(passes) 0
    if {[catch {JoueurGagne $camp} message]} {
        Message "Erreur du jeu : $message"
        return
    }
    if {$::GAGNE == $camp} {
        set etat(fin) 1
        if {$etat(mode) == 2 || $etat(mode) == 3} {
            set texte [expr {$camp == 5 ? "Vous avez gagn\u00e9, bravo !" : "J'ai gagn\u00e9 !"}]
        } else {
            set texte [expr {$camp == 5 ? "Les rouges ont gagn\u00e9 !" : "Les bleus ont gagn\u00e9 !"}]
        }
        Message $texte
        MajBoutons
        return
    }
    # The C side records at most 1000 moves; past them undo would lose track, so the game
    # ends there as the console program's do.
    variable historique
    if {[llength [lsearch -all -index 6 $historique 1]] >= 1000} {
        set etat(fin) 1
        Message "Partie nulle : mille coups sans vainqueur."
        MajBoutons
        return
    }
    set etat(tour) [expr {5 - $camp}]
    Suite
}

proc ::virovove::TourDeLaPersonne {} {
    variable etat
    expr {!$etat(fin) && !$etat(occupe) && ![EstMachine $etat(tour)]}
}

proc ::virovove::ClicPion {} {
    variable etat
    variable positions
    set piece [PieceCourante]
    if {$piece eq "" || ![TourDeLaPersonne]} return
    if {[Camp $piece] != $etat(tour)} {
        Deselectionner
        MessageDuTour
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
        Message "Ce pion ne peut pas bouger : choisissez-en un autre."
    } else {
        Message "Cliquez sur une case verte pour jouer."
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

proc ::virovove::Deselectionner {} {
    variable etat
    set etat(selection) {}
    set etat(destinations) {}
    DessinerPions
    DessinerDestinations
}

# The person moves piece to (row l, column c); the C side records it and publishes it in COUP.
proc ::virovove::JouerPersonne {piece l c} {
    variable etat
    variable positions
    variable historique
    if {$piece eq "" || ![TourDeLaPersonne]} return
    lassign $positions($piece) l0 c0
    if {[catch {Joueur $piece $c0 $l0 $c $l} message]} {
        Message "Erreur du jeu : $message"
        return
    }
    lassign [LireCoup $::COUP] no ox oy nx ny
    AppliquerCoup $no $ox $oy $nx $ny
    set camp [Camp $no]
    lappend historique [list $camp $no $oy $ox $ny $nx 1]
    set etat(selection) {}
    set etat(destinations) {}
    set etat(dernier) {}
    set etat(conseil) {}
    MajPlateau
    MajListe
    FinDeCoup $camp
}

# Takes back the last move; against the computer, its answer and the person's move before it.
proc ::virovove::Annuler {} {
    variable etat
    variable historique
    if {$etat(occupe)} return
    if {$etat(fin)} {
        Message "La partie est finie : lancez une nouvelle partie."
        return
    }
    set contre_machine [expr {$etat(mode) == 2 || $etat(mode) == 3}]
    if {$contre_machine && [lsearch -index 0 $historique 5] < 0} {
        Message "Rien \u00e0 annuler."
        return
    }
    AnnulerAttente
    set etat(selection) {}
    set etat(destinations) {}
    set etat(dernier) {}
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
        if {!$contre_machine || $camp == 5} break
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
    if {[catch {Conseil $etat(tour)} texte]} {
        Message "Erreur du jeu : $texte"
        return
    }
    set coup [LireCoup $texte]
    if {[CoupVide $coup]} {
        Message "Aucun coup possible."
        return
    }
    lassign $coup no ox oy nx ny
    set etat(conseil) [list $oy $ox $ny $nx]
    DessinerConseil
    DessinerPions
    DessinerDestinations
    Message "Conseil : le pion en $oy,$ox va en $ny,$nx."
}

proc ::virovove::ArreterOuReprendre {} {
    variable etat
    if {$etat(mode) != 1 || $etat(fin)} return
    set etat(pause) [expr {!$etat(pause)}]
    if {$etat(pause)} { AnnulerAttente }
    MajBoutons
    Suite
    MessageDuTour
}

proc ::virovove::Quitter {} {
    AnnulerAttente
    destroy .
}

# ---------------------------------------------------------------------------------------------
# The window.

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
        .menu.partie add command -label "Nouvelle partie $libelle" \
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
    .menu.partie add command -label "Conseil" -accelerator Ctrl+H \
        -command [namespace code Conseiller]
    set etat(entree_conseil) [.menu.partie index end]
    .menu.partie add command -label "Annuler le coup" -accelerator Ctrl+Z \
        -command [namespace code Annuler]
    .menu.partie add command -label "Arr\u00eater" -command [namespace code ArreterOuReprendre]
    set etat(entree_arret) [.menu.partie index end]
    .menu.partie add separator
    .menu.partie add command -label Quitter -accelerator Ctrl+Q -command [namespace code Quitter]

    ttk::frame .outils -style Barre.TFrame
    ttk::label .outils.titre -text "Nouvelle partie :"
    pack .outils.titre -side left -padx {4 2}
    foreach {mode libelle} $modes {
        ttk::button .outils.mode$mode -text $libelle \
            -command [namespace code [list NouvellePartie $mode]]
        pack .outils.mode$mode -side left -padx 2
    }

    ttk::frame .jeu
    canvas .jeu.damier -background #2f3640 -highlightthickness 0 -width 620 -height 680
    ttk::frame .jeu.cote -padding {6 0 0 0}
    ttk::label .jeu.cote.titre -text "Coups jou\u00e9s (ligne,colonne)" -font TkHeadingFont
    listbox .jeu.cote.liste -width 26 -height 20 -font TkFixedFont -activestyle none \
        -yscrollcommand {.jeu.cote.defil set} -borderwidth 1 -relief solid -selectmode browse
    ttk::scrollbar .jeu.cote.defil -command {.jeu.cote.liste yview}
    ttk::labelframe .jeu.cote.ordi -text "L'ordinateur joue" -padding 4
    foreach {facon libelle} $facons {
        ttk::radiobutton .jeu.cote.$facon -text $libelle -value $facon \
            -variable [namespace which -variable etat](jeu)
        pack .jeu.cote.$facon -in .jeu.cote.ordi -anchor w
    }
    grid .jeu.cote.ordi - -sticky ew -pady {0 8}
    grid .jeu.cote.titre - -sticky w -pady {0 4}
    grid .jeu.cote.liste .jeu.cote.defil -sticky nsew
    grid rowconfigure .jeu.cote 2 -weight 1
    grid columnconfigure .jeu.cote 0 -weight 1
    pack .jeu.cote -side right -fill y -padx 6 -pady 6
    pack .jeu.damier -side left -fill both -expand 1

    ttk::frame .barre -style Barre.TFrame
    canvas .barre.tour -width 20 -height 20 -highlightthickness 0
    ttk::label .barre.message -textvariable [namespace which -variable etat](message) \
        -font TkHeadingFont
    ttk::button .barre.conseil -text "Conseil" -command [namespace code Conseiller]
    ttk::button .barre.annuler -text "Annuler" -command [namespace code Annuler]
    ttk::button .barre.arret -text "Arr\u00eater" -command [namespace code ArreterOuReprendre]
    ttk::button .barre.quitter -text "Quitter" -command [namespace code Quitter]
    pack .barre.tour -side left -padx {4 6}
    pack .barre.message -side left -fill x -expand 1
    pack .barre.quitter .barre.arret .barre.annuler .barre.conseil -side right -padx 2

    pack .outils -side top -fill x
    pack .barre -side bottom -fill x
    pack .jeu -side top -fill both -expand 1

    set c .jeu.damier
    bind $c <Configure> [namespace code RedessinerPlusTard]
    bind $c <Destroy> [namespace code FermerDamier]
    $c bind pion <Button-1> [namespace code ClicPion]
    $c bind destination <Button-1> [namespace code ClicDestination]
    $c bind trou <Button-1> [namespace code Deselectionner]
    $c bind destination <Enter> [list $c configure -cursor hand2]
    $c bind destination <Leave> [list $c configure -cursor {}]
    bind . <Control-z> [namespace code Annuler]
    bind . <Control-h> [namespace code Conseiller]
    bind . <Control-q> [namespace code Quitter]
    bind . <Control-n> [namespace code NouvellePartie]
    bind . <Escape> [namespace code Deselectionner]
}

proc ::virovove::Demarrer {} {
    ConstruireFenetre
    NouvellePartie 2
}

::virovove::Demarrer
