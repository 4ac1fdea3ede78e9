# The person's side and moves: the side chosen, clicks on the board, undo, the hint, pause and quit.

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
    # Who starts is the mode's, which its buttons say: the move list keeps the room at the
    # window's smallest size.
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

# ---------------------------------------------------------------------------------------------
# The person's moves: clicks on the board.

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
# Undo, the hint, pause and quit.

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
