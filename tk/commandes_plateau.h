// The board as the window draws it, asked from the game rather than kept in the script: the
// star's holes with their record numbers, the start position, the pieces of the game under way,
// and what the game driver rules after a turn; and the computer's turn told to play at once.
//   Plateau_Trous                             {{row column number} ...}, the 121 holes in reading
//                                             order; number: the record's square (1-81), 0 for
//                                             the holes of the four points that never move
//   Plateau_Depart                            {{piece row column} ...}, the 60 pieces at the start
//   Plateau_Pions                             the same for the game under way
//   Issue_Du_Tour side moved moves passes     after a turn of side: {issue next moves passes}
//   Ordi_Maintenant                           the turn under way plays its best move so far
#ifndef COMMANDES_PLATEAU_H
#define COMMANDES_PLATEAU_H

#include <tcl.h>

void CreerCommandesPlateau(Tcl_Interp* interp);

#endif
