# A game kept in a file and played again through the commands. The file is text:
#   rizev-partie 1
#   mode <1-4> [<name> <value>]...                      the settings it was played with
#   premier <0|5>
#   coup <side> <piece> <row0> <col0> <row1> <col1>     one line a move, in order
#   passe <side>                                        a side that could not move
# The settings after the mode: the computer's way of playing, its level, the person's side, the
# game's start and result, and the rule. Older files have none: the game was played by red, the
# rest is the window's current choice. Partie_Sauvee_Texte writes the text, Partie_Sauvee_Lire
# reads it.
# Loading starts a new game and replays every move through Possibilites (the move must be one it
# lists) and Joueur, so a file can never put the game in a position the rules do not reach. The
# replayed computer's moves are recorded as the person's are (after the move).

proc ::virovove::TexteDePartie {} {
    variable etat
    variable historique
    set reglages {}
    # A game from an older file was played with settings nobody knows: it keeps the older form.
    if {$etat(reglages_connus)} {
        set resultat [expr {!$etat(fin) ? "encours"
            : $etat(gagnant) eq "" ? "nulle" : "gagne-$etat(gagnant)"}]
        set reglages [list jeu $etat(jeu) niveau $etat(niveau) camp $etat(camp) \
            date $etat(date) resultat $resultat]
        if {[info exists etat(antiblocage)]} { lappend reglages antiblocage $etat(antiblocage) }
    }
    Partie_Sauvee_Texte $etat(mode) $etat(premier) $historique $reglages
}

# The file's text as {mode first moves settings}, moves as the list keeps them, settings a dict;
# an error names the line.
proc ::virovove::LirePartie {texte} {
    if {[catch {Partie_Sauvee_Lire $texte} partie]} { error [RaisonDuRefus $partie] }
    return $partie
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
                # The game driver rules what follows, as in a game played here.
                set joues [llength [lsearch -all -index 6 $historique 1]]
                lassign [Issue_Du_Tour $camp 0 $joues $etat(passes)] issue etat(tour) - etat(passes)
                lappend historique [list $camp -1 0 0 0 0 0 {}]
                if {$issue ne "en_cours"} { set fin [TexteDeFin $issue $camp] }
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
        set joues [llength [lsearch -all -index 6 $historique 1]]
        lappend historique [list $camp $piece $l0 $c0 $l1 $c1 1 [CheminDe $c0 $l0 $c1 $l1]]
        set etat(tour) [expr {5 - $camp}]
        set etat(passes) 0
        if {[CampArrive $camp]} {
            # Already won and stored when it was played: shown, not stored again.
            set fin [TexteDeVictoire $camp]
            set etat(gagnant) $camp
        } else {
            # The game driver rules the rest, as in a game played here.
            lassign [Issue_Du_Tour $camp 1 $joues 0] issue
            if {$issue ne "en_cours"} { set fin [TexteDeFin $issue $camp] }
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
