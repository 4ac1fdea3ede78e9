// The window's commands for a finished game it shows (tk/virovove.tcl's summary):
//   Partie_Evaluations side moves    the strong player's evaluation of each position of a game
#ifndef COMMANDES_PARTIE_H
#define COMMANDES_PARTIE_H

#include <tcl.h>

void CreerCommandesPartie(Tcl_Interp* interp);

int Partie_Evaluations(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);

#endif
