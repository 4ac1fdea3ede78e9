// The look-ahead search written plainly, one scratch game copied per candidate: the yardstick
// that the fast engine is checked and timed against.
#ifndef REFERENCE_RECHERCHE_H
#define REFERENCE_RECHERCHE_H

#include "board/dames.h"

// Same contract as Rizev_Virovoves::ChoisirMeilleurCoup.
Point ChoisirMeilleurCoupReference(
    Rizev_Virovoves& jeu, int numero, int& no_pion, int max, int niveau, int premierappel);

#endif
