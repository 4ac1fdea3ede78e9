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
