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
    # The game driver rules what follows, the draw at COUPS_NULLE moves as the console program's
    # games end (the C side records no more, and undo would lose track past them).
    variable historique
    set coups [expr {max(0, [llength [lsearch -all -index 6 $historique 1]] - 1)}]
    lassign [Issue_Du_Tour $camp 1 $coups 0] issue suivant
    if {$issue ne "en_cours"} {
        Terminer [TexteDeFin $issue $camp] nul
        return
    }
    set etat(tour) $suivant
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
