// The position score and the coin flip. The look-ahead itself, ChoisirMeilleurCoup, is played by
// the fast engine in game/moteur.cpp; the plain version, a scratch game per candidate, is kept
// with the tests as their yardstick.
#include "board/dames.h"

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
