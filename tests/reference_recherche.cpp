#include "tests/reference_recherche.h"

#include "record/coups.h"

#include <cstdio>
#include <cstdlib>

static int randsupReference(int un, int deux)
{
    int r = rand();
    if (r % 2 == 1)
        return un > deux;
    return un >= deux;
}

static int EvalueConfigReference(Rizev_Virovoves& jeu)
{
    int somme = 0;
    for (int k = 0; k < NB_PIONS; k++)
        somme += jeu.pions[k].EvaluePosition();
    return somme;
}

Point ChoisirMeilleurCoupReference(
    Rizev_Virovoves& jeu, int numero, int& no_pion, int max, int niveau, int premierappel)
{
    Point bestcoup, meilleur, pmax;
    Rizev_Virovoves dc;
    meilleur.X = max ? -2000 : 2000;
    for (int nop = 0; nop < 10; nop++) {
        int n = numero * 10 + nop;
        if (premierappel)
            putchar('.');
        jeu.DeplPos(jeu.pions[n]);
        jeu.damier.Effacer_Possibles();
        for (int nb = 0; nb < jeu.pions[n].nbmouvementspossibles; nb++) {
            Point d = jeu.pions[n].mouvementspossibles[nb];
            dc = jeu;
            dc.DeplacerPion(n, d.X, d.Y);
            if (premierappel && dc.JoueurGagne(numero)) {
                no_pion = n;
                return d;
            }
            if (max && dc.JoueurGagne(numero))
                pmax.X = 4000;
            else if (niveau == 1)
                pmax.X = EvalueConfigReference(dc);
            else if (nbcoups > 10 && dc.JoueurBloque(5 - numero))
                pmax.X = -2000;
            else {
                int adverse = 0;
                pmax.X = ChoisirMeilleurCoupReference(dc, 5 - numero, adverse, !max, niveau - 1, 0).X;
            }
            if (max ? randsupReference(pmax.X, meilleur.X) : randsupReference(meilleur.X, pmax.X)) {
                meilleur.X = pmax.X;
                no_pion = n;
                bestcoup = d;
            }
        }
    }
    return premierappel ? bestcoup : meilleur;
}
