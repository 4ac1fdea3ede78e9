/*
 * Turns a Damier into per-line piece masks and a set of free holes, and compares two boards in
 * that form.
 */
#include "game/damier_compact.h"

#include <algorithm>
#include <cassert>

Point DamierCompact::Carre(int trou)
{
    assert(trou >= 0 && trou < NB_TROUS);
    return GEO.PointDuTrou(trou);
}

int DamierCompact::Charger(const Damier& d)
{
    int marques = 0;
    // Poser touches one hole's bits only, so without this the bits of an earlier load would
    // survive.
    std::fill(&pions[0][0], &pions[0][0] + NB_FAMILLES * NB_LIGNES_FAMILLE, 0);
    vides = Trous {};
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++) {
            int code = d.Plateau[i][j];
            int t = GEO.trou[i][j];
            if (t == AUCUN) {
                // Walks from a hole meet only holes and off-board cells.
                assert((i + j) % 2 == 1 || code == HORS_DAMIER);
                // A piece on a spacer cell is thus left out of the masks.
                continue;
            }
            assert(code == TROU_VIDE || code == MARQUE_PASSAGE || code == MARQUE_POSSIBLE
                || (code >= 0 && code < NB_PIONS));
            if (code >= 0)
                Poser(t, true);
            else if (code == TROU_VIDE)
                vides.Ajouter(t);
            marques += code == MARQUE_POSSIBLE;
        }
    return marques;
}

// Equal pieces are not enough: a hole empty on one board and marked on the other differs in vides.
// Which mark it carries does not count.
bool DamierCompact::operator==(const DamierCompact& d) const
{
    return std::equal(&pions[0][0], &pions[0][0] + NB_FAMILLES * NB_LIGNES_FAMILLE, &d.pions[0][0])
        && vides.mots[0] == d.vides.mots[0] && vides.mots[1] == d.vides.mots[1];
}
