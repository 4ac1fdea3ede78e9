// The stored-games viewer's commands, beside the game's: a stored game decoded into what the
// window draws, and the program's version for "À propos".
//   Partie_Vue path offset moves score        each record of that game as the board after its
//                                             move; see DecoderPartie
// and the Tcl variable rizev_version, the project's version as CMake gives it.
#ifndef COMMANDES_VUE_H
#define COMMANDES_VUE_H

#include "record/archives.h"

#include <tcl.h>
#include <vector>

// One stored record as the viewer shows it: the board after the move.
struct CoupVu {
    int camp; // the side that moved, 0 or 5; -1 when the record does not say (see below)
    bool apres; // the record held the position after its move: a move the window's person made
    int ligne0, colonne0, ligne1, colonne1;
    int pion; // the piece that moved, numbered as the game numbers them; -1 once lost track
    int campDuTrou[NB_TROUS]; // after the move: the side on each hole, -1 for an empty one
};

// Decodes a stored game's records. The computer records its move from the position before it,
// the window's person from the position after it (memorise_coup after DeplacerPion): the
// record says which, since exactly one of the move's two holes holds a playing piece. A record
// where neither or both do is shown as it stands, with camp -1. Pieces are numbered by
// following the moves from the start position; a game that does not follow from it (a cut or
// edited file) loses the numbers from the first record that disagrees.
void DecoderPartie(const std::vector<CoupStocke>& lus, std::vector<CoupVu>& vus);

int Partie_Vue(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);

// Registers the viewer's commands and sets rizev_version.
void CreerCommandesVue(Tcl_Interp* interp);

#endif
