// The position score and the fixed-depth look-ahead.
//
// This is the reference search: one scratch game per level, a full copy per candidate, no
// pruning, candidates in the fixed order. Every rand() draw and every dot it makes is part of
// the program's observable behaviour, so a faster search must reproduce both exactly.
#include "board/dames.h"
#include "record/coups.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

// Scores that no evaluation can reach (an evaluation lies in -1020..0).
static const int SCORE_GAGNE = 4000;
static const int SCORE_PIRE_MIN = 2000;
static const int SCORE_PIRE_MAX = -2000;

// The blocked test only applies once this many moves are recorded: at the start both sides
// count as blocked at home.
static const int COUPS_AVANT_BLOCAGE = 10;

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
    assert(numero >= 0 && numero <= 5);
    assert(niveau >= 1);
    Point bestcoup, meilleur, pmax;
    Rizev_Virovoves dc;
    meilleur.X = max ? SCORE_PIRE_MAX : SCORE_PIRE_MIN;

    for (int nop = 0; nop < 10; nop++) {
        int n = numero * 10 + nop;
        if (premierappel)
            putchar('.');
        DeplPos(pions[n]);
        damier.Effacer_Possibles();
        for (int nb = 0; nb < pions[n].nbmouvementspossibles; nb++) {
            Point d = pions[n].mouvementspossibles[nb];
            dc.damier = damier;
            for (int k = 0; k < NB_PIONS; k++)
                dc.pions[k] = pions[k];
            dc.DeplacerPion(n, d.X, d.Y);

            if (premierappel && dc.JoueurGagne(numero)) {
                no_pion = n;
                return d;
            }

            if (max && dc.JoueurGagne(numero)) {
                pmax.X = SCORE_GAGNE;
            } else if (niveau == 1) {
                pmax.X = dc.EvalueConfig();
            } else if (nbcoups > COUPS_AVANT_BLOCAGE && dc.JoueurBloque(5 - numero)) {
                pmax.X = SCORE_PIRE_MAX;
            } else {
                int adverse = 0;
                pmax.X = dc.ChoisirMeilleurCoup(5 - numero, adverse, max ? 0 : 1, niveau - 1, 0).X;
            }

            int accepte = max ? randsup(pmax.X, meilleur.X) : randsup(meilleur.X, pmax.X);
            if (accepte) {
                meilleur.X = pmax.X;
                no_pion = n;
                bestcoup = d;
            }
        }
    }
    return premierappel ? bestcoup : meilleur;
}
