// The look-ahead search written plainly, one scratch game copied per candidate: the yardstick
// that the fast engine is checked and timed against.
#ifndef REFERENCE_RECHERCHE_H
#define REFERENCE_RECHERCHE_H

#include "board/dames.h"
#include "game/recherche.h"

// Same contract as Rizev_Virovoves::ChoisirMeilleurCoup.
Point ChoisirMeilleurCoupReference(
    Rizev_Virovoves& jeu, int numero, int& no_pion, int max, int niveau, int premierappel);

// While it lives, Rizev_Virovoves::ChoisirMeilleurCoup plays `recherche` (the plain search
// unless told otherwise); the search it played before comes back when it goes.
class RechercheRemplacee {
public:
    explicit RechercheRemplacee(RechercheCoup recherche = ChoisirMeilleurCoupReference)
        : avant(rechercheMeilleurCoup)
    {
        rechercheMeilleurCoup = recherche;
    }
    ~RechercheRemplacee() { rechercheMeilleurCoup = avant; }
    RechercheRemplacee(const RechercheRemplacee&) = delete;
    void operator=(const RechercheRemplacee&) = delete;

private:
    RechercheCoup avant;
};

#endif
