// The pieces of a computer turn that every computer player shares: the distinct moves of a side,
// and a chosen move recorded, published and made. The look-ahead's turn itself is the member
// Ordi_Jouer_Lsa (game/tour.cpp).
#ifndef TOUR_H
#define TOUR_H

#include "board/dames.h"

struct CoupDistinct {
    int pion; // 0 to 59
    Point arrivee;
};

// Ten pieces, each with at most NB_MOUVEMENTS destinations.
const int COUPS_DISTINCTS_MAX = 10 * NB_MOUVEMENTS;

// Fills liste with the moves of side numero (0 to 5): its pieces from the first, each piece's
// DeplPos destinations in list order without repeats (chains of jumps can list a hole twice).
// The board's marks are cleared first, since the generators take them for taken holes, and none
// is left. Every piece of the side gets its move list refreshed and MP is overwritten; nothing
// else in jeu changes. Returns the count, 0 when the side cannot move.
int CoupsDistincts(Rizev_Virovoves& jeu, int numero, CoupDistinct* liste);

// Plays a chosen move the way every computer turn does: records it from the position before it
// (memorise_coup), publishes its move text in COUP when TCLTK is set (Chin2Dam), then moves the
// piece. The caller has checked that arrivee is a destination of pion. pion < 0 is a pass:
// nothing is recorded or moved, and with TCLTK COUP gets the all-zero move text, which the
// script reads as a side that could not move.
void JouerCoupChoisi(Rizev_Virovoves& jeu, int pion, Point arrivee);

// The computer turn Ordi_Jouer_Lsa(numero, lsa); true when it recorded a move, false when the
// side passed.
bool TourOrdi(Rizev_Virovoves& jeu, int numero, int lsa);

#endif
