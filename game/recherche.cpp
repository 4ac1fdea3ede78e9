// The position score, the coin flip and the look-ahead's entry point, which plays the search of
// the seam rechercheMeilleurCoup (the fast engine of game/moteur.cpp unless a test swaps it).
#include "game/recherche.h"

#include "game/moteur.h"

#include <cstdlib>

RechercheCoup rechercheMeilleurCoup = ChoisirMeilleurCoupRapide;

int randsup(int un, int deux)
{
    int r = rand();
    if (r % 2)
        return un > deux;
    return un >= deux;
}

int Rizev_Virovoves::EvalueConfig()
{
    int somme = 0;
    for (int n = 0; n < NB_PIONS; n++)
        somme += pions[n].EvaluePosition();
    return somme;
}

Point Rizev_Virovoves::ChoisirMeilleurCoup(
    int numero, int& no_pion, int max, int niveau, int premierappel)
{
    return rechercheMeilleurCoup(*this, numero, no_pion, max, niveau, premierappel);
}
