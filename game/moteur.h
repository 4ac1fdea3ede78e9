// The look-ahead search played on one compact board with make and unmake, instead of a copy of
// the whole game per candidate.
#ifndef MOTEUR_H
#define MOTEUR_H

#include "board/dames.h"
#include "game/damier_compact.h"

// Same contract, results and rand() draws as Rizev_Virovoves::ChoisirMeilleurCoup, dots on
// standard output included, for any position whose pieces stand on holes of the star or on
// spacer cells, where they can never move (asserted). jeu's pieces and board come back
// unchanged and free of possible-destination marks; the pieces of side numero that the
// outermost loop reaches get the move lists DeplPos would give them; MP is not touched.
// Below the outermost level only a level's value matters, and it does not depend on how equal
// scores fall: those levels keep no scratch games, count their coin flips and draw them in one
// batch just before the outermost level's own flip, and reuse a move list from the level above
// wherever the move in between changed none of the holes it read. Allocation-free; uses only
// the stack, about 13 kilobytes per level.
Point ChoisirMeilleurCoupRapide(
    Rizev_Virovoves& jeu, int numero, int& no_pion, int max, int niveau, int premierappel);

#endif
