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

# The window is one file per concern in the folder virovove-fenetre/ beside this script. The
# files only define procs and their own variables: the order matters only for the state, first.
namespace eval ::virovove {
    variable dossier [file join [file dirname [file normalize [info script]]] virovove-fenetre]
}
foreach ::virovove::fichier {
    etat plateau dessin tours bilan retour personne clavier aide fichiers fin statistiques archives
    reglages fenetre
} {
    source -encoding utf-8 [file join $::virovove::dossier $::virovove::fichier.tcl]
}
unset ::virovove::fichier

::virovove::Demarrer
