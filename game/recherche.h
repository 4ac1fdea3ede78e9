// The look-ahead's seam: the search Rizev_Virovoves::ChoisirMeilleurCoup plays.
#ifndef RECHERCHE_H
#define RECHERCHE_H

#include "board/dames.h"

// A look-ahead search with the contract of Rizev_Virovoves::ChoisirMeilleurCoup, on the game jeu.
typedef Point (*RechercheCoup)(
    Rizev_Virovoves& jeu, int numero, int& no_pion, int max, int niveau, int premierappel);

// The search ChoisirMeilleurCoup plays: the fast engine, ChoisirMeilleurCoupRapide
// (game/moteur.h). Tests and the reference program put the plain search in its place to compare
// or time the two; set it before any game is played, never during a search.
extern RechercheCoup rechercheMeilleurCoup;

#endif
