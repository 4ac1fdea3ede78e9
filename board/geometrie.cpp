/*
 * Numbers the star's holes and derives from them the lines, neighbours, rays, goal distances and
 * record numbers held in GEO. The constructor scans a fresh Damier first, because both helpers
 * walk the star through Indice, which reads the finished hole table. Assertions check the totals
 * against the array sizes.
 */
#include "board/geometrie.h"

#include <cassert>

namespace {

// Lines of family f: each starts at a hole with no hole one step back along AVANCE.
void RemplirLignes(Geometrie& g, int f)
{
    int nbLignes = 0;
    for (int t = 0; t < NB_TROUS; t++) {
        if (g.Indice(g.x[t] - AVANCE[f][0], g.y[t] - AVANCE[f][1]) != AUCUN)
            continue;
        assert(nbLignes < NB_LIGNES_FAMILLE);
        int k = 0;
        for (int u = t; u != AUCUN; u = g.Indice(g.x[u] + AVANCE[f][0], g.y[u] + AVANCE[f][1])) {
            assert(k < LONGUEUR_LIGNE_MAX);
            g.ligne[u][f] = static_cast<uint8_t>(nbLignes);
            g.rang[u][f] = static_cast<uint8_t>(k);
            g.trouLigne[f][nbLignes][k++] = static_cast<uint8_t>(u);
        }
        g.longueurLigne[f][nbLignes++] = static_cast<uint8_t>(k);
    }
    assert(nbLignes == NB_LIGNES_FAMILLE);
}

void RemplirRayons(Geometrie& g, int t)
{
    g.voisins[t] = Trous {};
    for (int d = 0; d < NB_DIRECTIONS; d++) {
        const int v = g.Indice(g.x[t] + PAS[d][0], g.y[t] + PAS[d][1]);
        g.voisin[t][d] = static_cast<uint8_t>(v);
        // AUCUN is 121, which fits in the 128 bits of a set: adding it would record a hole that
        // does not exist.
        if (v != AUCUN)
            g.voisins[t].Ajouter(v);
        g.rayonTrous[t][d] = Trous {};
        int l = 0;
        // Starts at the neighbour, so t is not in its own ray; without a neighbour the ray stays
        // empty, with length 0.
        for (int u = v; u != AUCUN; u = g.Indice(g.x[u] + PAS[d][0], g.y[u] + PAS[d][1])) {
            assert(l < LONGUEUR_LIGNE_MAX);
            g.rayon[t][d][l++] = static_cast<uint8_t>(u);
            g.rayonTrous[t][d].Ajouter(u);
        }
        g.longueurRayon[t][d] = static_cast<uint8_t>(l);
    }
}

} // namespace

Geometrie::Geometrie()
{
    const Damier etoile;
    int n = 0;
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++) {
            trou[i][j] = AUCUN;
            if (etoile.Plateau[i][j] == TROU_VIDE) {
                assert(n < NB_TROUS);
                trou[i][j] = static_cast<uint8_t>(n);
                x[n] = static_cast<int8_t>(j);
                y[n] = static_cast<int8_t>(i);
                n++;
            }
        }
    assert(n == NB_TROUS);
    for (int f = 0; f < NB_FAMILLES; f++)
        RemplirLignes(*this, f);
    for (int t = 0; t < NB_TROUS; t++) {
        RemplirRayons(*this, t);
        distanceBut[0][t] = static_cast<uint8_t>(DistanceBut(0, y[t]));
        distanceBut[1][t] = static_cast<uint8_t>(DistanceBut(5, y[t]));
    }
    // The numbering the record gives the starting position, which it keeps for the whole game.
    static const Rizev_Virovoves depart;
    int nbCarres = 0;
    for (int t = 0; t < NB_TROUS; t++) {
        carre[t] = 0;
        if (CaseNumerotee(depart.damier.Plateau[y[t]][x[t]])) {
            assert(nbCarres < NB_CARRES);
            trouDuCarre[nbCarres++] = static_cast<uint8_t>(t);
            // Stored after the increment, so numbers begin at 1 and 0 is left for holes the record
            // skips.
            carre[t] = static_cast<uint8_t>(nbCarres);
        }
    }
    assert(nbCarres == NB_CARRES);
}

const Geometrie GEO;
