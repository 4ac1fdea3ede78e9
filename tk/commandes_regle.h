// The window's commands about how a game ends: the rule it is played under (the classic one, the
// default of every program, or the anti-block one of game/regles.h), its win test, whether a side
// can move, and the computer's answer to a draw offer. Registered by create_commands; those that
// touch the game refuse while a background turn is under way, like the commands they sit beside.
//
//   Regle_Anti_Blocage ?0|1?                  sets the window's rule when given; 1 or 0, the rule
//   Partie_Gagnee side                        JoueurGagne under the window's rule (side 0 or 5)
//   Camp_Arrive side                          1 when side has won under the window's rule, else 0;
//                                             nothing stored
//   Camp_Peut_Jouer side                      1 when some piece of side has a move, else 0
//   Nulle_Acceptee side                       side, to move, offers a draw: {1|0 evaluation}, the
//                                             opponent's answer and its view of the position
#ifndef COMMANDES_REGLE_H
#define COMMANDES_REGLE_H

#include "game/regles.h"

#include <tcl.h>

// The rule of the window's games: CLASSIQUE until a script sets another.
RegleGain RegleDeLaFenetre();

void CreerCommandesRegle(Tcl_Interp* interp);

int Regle_Anti_Blocage(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Partie_Gagnee(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Camp_Arrive(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Camp_Peut_Jouer(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Nulle_Acceptee(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);

#endif
