// The Tcl side of rizev: the game object, the six commands a Tk script drives it with and two
// for the strong player, and the four variables through which the script reads what the game
// did.
//
// Commands (string-argument procedures, registered in this order):
//   Ordi_Jouer side lsa                       the computer plays side (0 or 5)
//   Joueur piece oldx oldy newx newy          the person's move, x = column, y = row
//   JoueurGagne side                          records the game when side (0-5) has won
//   Possibilites row column                   lists the destinations of the piece there in POSS
//   Premier_a_jouer mode                      a new game; FIRST by mode (2 -> 5, 3 -> 0, ...)
//   Undo                                      takes back the last recorded move
// and two more, beside them, for the strong player (game/fort.h):
//   Ordi_Jouer_Fort side ?niveau?             the strong player plays side (0 or 5), level 1-4
//   Conseil side                              the strong player's move for side, not played
//   Conseil_Appris side                       the same over the learned evaluation
// and, beside them, for the window: the path of a move, and the computer's turn in the
// background so that the window never freezes while it thinks (tk/reflexion.h):
//   Chemin oldx oldy newx newy                the landings of that move, {column row} pairs
//   Ordi_Commencer side way ?niveau?          starts the turn; way: normal, lsa, fort or appris
//                                             (fort and appris: level 1-4)
//   Ordi_Etat                                 libre, reflechit <k> <n>, prete or abandonnee
//   Ordi_Terminer                             plays the chosen move as Ordi_Jouer would
//   Ordi_Abandonner                           gives the turn up: nothing played nor recorded
//   Ordi_SansIndex                            1 when the last turn by experience had no index
// and the learned model of the working folder, learned beside the game (tk/apprentissage_fond.h):
//   Modele_Appris ?apprendre?                 aucun, apprend, pret or echec; positions, bytes,
//                                             message
// and the won games whose store found its lock held (the window never waits for it):
//   Parties_En_Attente                        tries them again; {count reason refusal}
// and, for the files the window reads and writes, opened without blocking (record/fichiers.h) and
// read one stored game at a time (record/archives.h):
//   Fichier_Lire path max                     the text of a regular file of at most max bytes
//   Fichier_Ajouter path text                 appends text to a regular file, whole or not at all
//   Parties_Index path                        {unreadable {{offset moves score after} ...}}
//   Partie_Lire path offset moves score       the records of one stored game
// and, for drawing the board and following the turns, those of tk/commandes_plateau.h (the star's
// holes, the start position, the pieces, what follows a turn, the computer told to play now).
// and the rule that ends the window's games, the resignation's and the draw's partner
// (tk/commandes_regle.h): Regle_Anti_Blocage, Partie_Gagnee, Camp_Arrive, Camp_Peut_Jouer,
// Nulle_Acceptee.
// One table in commandes.cpp lists the commands with their word counts (tk/arguments.h): a wrong
// count is refused before the command runs. While a background turn is under way, the nine
// commands that touch the game refuse with a French message. Each returns TCL_OK with an empty
// result (Conseil: the move text), or TCL_ERROR with nothing changed: with an empty result for a
// wrong number of words, with a French message for a call before the first game or for a number
// outside the board. A side, piece, row or column must be a whole decimal word ("07" is 7; " 7",
// "0x7" and "sept" are refused); lsa and mode are read with atoi, where any text is harmless (0:
// look-ahead; an unknown mode: FIRST 5).
//
// Linked variables, all read-only for scripts: COUP (move text, 14 characters), POSS (list of
// "P<row>-<column> " items), FIRST (side that moves first), GAGNE (side that won, or -1), and
// the draw rules COUPS_NULLE and PASSES_NULLE (game/conduite.h).
#ifndef COMMANDES_H
#define COMMANDES_H

#include "board/dames.h"
#include "record/archives.h"
#include "tk/arguments.h"

#include <tcl.h>
#include <vector>

extern Rizev_Virovoves jeu;
extern int FIRST;
extern int GAGNE;

// A new game: semantic space rebuilt (beside the game, LancerEspaceSemantique; to completion
// first with RIZEV_LSA=shell), start position, generator seeded, FIRST 5, GAGNE -1,
// fresh zeroed buffers behind COUP and POSS, empty record, COUP "00 00 00 00 00", POSS "".
void InitJeu();

void create_commands(Tcl_Interp* interp);

// Shared by the command files, beside the word readers of tk/arguments.h.
// A file refused: "<command> : <reason>", error code {FICHIER ABSENT} for a missing file.
int RefuserFichier(Tcl_Interp* interp, const char* commande, const ErreurFichier& erreur);
void AjouterEntier(Tcl_Obj* liste, long long valeur);
// The stored game a command "<name> path offset moves score" names, as Parties_Index gave it,
// read from the file; false with the interpreter's result saying what is wrong (word count,
// a word, the file).
bool LirePartieDemandee(
    Tcl_Interp* interp, int argc, const char* argv[], std::vector<CoupStocke>& lus);
// What JoueurGagne does once it has seen side camp win: the game stored with its score (the
// final evaluation, negated for side 0), the record emptied, GAGNE set to camp; a store that
// fails says why in the result.
void EnregistrerLaVictoire(Tcl_Interp* interp, int camp);
void link_global_variables(Tcl_Interp* interp);

int Ordi_Jouer(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Joueur(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int JoueurGagne(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Possibilites(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Premier_a_jouer(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Undo(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Ordi_Jouer_Fort(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Conseil(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Conseil_Appris(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Chemin(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Ordi_Commencer(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Ordi_Etat(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Parties_En_Attente(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Ordi_Terminer(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Ordi_Abandonner(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Ordi_SansIndex(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Modele_Appris(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Fichier_Lire(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Fichier_Ajouter(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Parties_Index(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Partie_Lire(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);

#endif
