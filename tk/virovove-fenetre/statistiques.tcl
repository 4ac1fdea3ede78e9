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
    # The statistics tell a game noted in both files by this time.
    if {[catch {Resultat_Lignes [clock seconds] $etat(mode) $gagnant $etat(jeu) $etat(niveau) \
            $etat(camp)} lignes]} {
        Message "R\u00e9sultat non not\u00e9 : [RaisonDuRefus $lignes]"
        return
    }
    lassign $lignes adversaire resultat
    set refus [AjouterEnRemplacant adversaires.txt $adversaire]
    if {$resultat ne "" && [catch {Fichier_Ajouter resultats.txt $resultat} message]} {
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

# The records of one of the results files, sorte stats, resultats or adversaires (Resultats_Lire);
# a line of another form is skipped and counted. Returns {records skipped}; an absent file has
# none, a file refused raises the reason.
proc ::virovove::LireLignes {fichier sorte} {
    variable taille_resultats_max
    if {[catch {Fichier_Lire $fichier $taille_resultats_max} texte options]} {
        if {[dict get $options -errorcode] eq {FICHIER ABSENT}} { return {{} 0} }
        error [RaisonDuRefus $texte]
    }
    Resultats_Lire $sorte $texte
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
    if {[catch {LireLignes stats.txt stats} lus]} {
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
    if {[catch {LireLignes resultats.txt resultats} lus]} {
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
    if {[catch {LireLignes adversaires.txt adversaires} lus]} {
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
