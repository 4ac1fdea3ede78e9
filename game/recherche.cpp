// The position score, the coin flip, and the look-ahead, which the fast engine plays (the plain
// version, a scratch game per candidate, is kept with the tests as their yardstick).
#include "board/dames.h"
#include "game/moteur.h"

#include <cstdlib>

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

Point Rizev_Virovoves::ChoisirMeilleurCoup(int numero, int& no_pion, int max, int niveau, int premierappel)
{
    return ChoisirMeilleurCoupRapide(*this, numero, no_pion, max, niveau, premierappel);
}
