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
