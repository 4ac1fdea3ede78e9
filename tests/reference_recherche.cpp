// The look-ahead as the rules read, moved here from game/recherche.cpp when the game switched to
// the fast engine: one scratch game per level, a full copy per candidate.
#include "tests/reference_recherche.h"

#include "record/coups.h"

#include <cassert>
#include <cstdio>

// Scores that no evaluation can reach (an evaluation lies in -1020..0).
static const int SCORE_GAGNE = 4000;
static const int SCORE_PIRE_MIN = 2000;
static const int SCORE_PIRE_MAX = -2000;

// The blocked test only applies once this many moves are recorded: at the start both sides
// count as blocked at home.
static const int COUPS_AVANT_BLOCAGE = 10;

Point ChoisirMeilleurCoupReference(
    Rizev_Virovoves& jeu, int numero, int& no_pion, int max, int niveau, int premierappel)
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
        jeu.DeplPos(jeu.pions[n]);
        jeu.damier.Effacer_Possibles();
        for (int nb = 0; nb < jeu.pions[n].nbmouvementspossibles; nb++) {
            Point d = jeu.pions[n].mouvementspossibles[nb];
            dc.damier = jeu.damier;
            for (int k = 0; k < NB_PIONS; k++)
                dc.pions[k] = jeu.pions[k];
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
                pmax.X = ChoisirMeilleurCoupReference(
                    dc, 5 - numero, adverse, max ? 0 : 1, niveau - 1, 0)
                             .X;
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
