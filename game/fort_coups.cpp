// The strong player's move generation: DeplPos's destinations, each once, found on the holes.
#include "game/fort_position.h"

#include <cassert>
#include <cstring>

namespace fort {

// The jumped piece as far away as the landing beyond it, nothing else on the way.
inline int Position::Saut(int t, int d) const
{
    const uint8_t* r = GEO.rayon[t][d];
    const int l = GEO.longueurRayon[t][d];
    int k = 0;
    while (k < l && !occupe[r[k]])
        k++;
    const int arrivee = 2 * k + 1;
    if (arrivee >= l)
        return AUCUN;
    for (int m = k + 1; m <= arrivee; m++)
        if (occupe[r[m]])
            return AUCUN;
    return r[arrivee];
}

// The jump search enters every landing once and the moving piece is lifted first, which is what
// the passage marks do on DeplPos's copy of the board.
int Position::Destinations(int depart, uint8_t* liste)
{
    // Stamps instead of cleared sets: a hole is in a set when it carries this call's stamp.
    static uint32_t dansListe[NB_TROUS], entre[NB_TROUS];
    static uint32_t tampon = 0;
    if (++tampon == 0) {
        memset(dansListe, 0, sizeof dansListe);
        memset(entre, 0, sizeof entre);
        tampon = 1;
    }
    occupe[depart] = false;
    int nb = 0;
    for (int d = 0; d < NB_DIRECTIONS; d++) {
        const int v = GEO.voisin[depart][d];
        if (v != AUCUN && !occupe[v]) {
            dansListe[v] = tampon;
            liste[nb++] = static_cast<uint8_t>(v);
        }
    }
    uint8_t pile[NB_TROUS];
    int haut = 0;
    entre[depart] = tampon;
    pile[haut++] = static_cast<uint8_t>(depart);
    while (haut > 0) {
        const int t = pile[--haut];
        for (int d = 0; d < NB_DIRECTIONS; d++) {
            const int a = Saut(t, d);
            if (a == AUCUN || entre[a] == tampon)
                continue;
            entre[a] = tampon;
            pile[haut++] = static_cast<uint8_t>(a);
            if (dansListe[a] != tampon) {
                dansListe[a] = tampon;
                liste[nb++] = static_cast<uint8_t>(a);
            }
        }
    }
    occupe[depart] = true;
    return nb;
}

int Position::Coups(int c, Coup* coups)
{
    int nb = 0;
    uint8_t liste[NB_TROUS];
    for (int k = 0; k < 10; k++) {
        const int de = trous[c][k];
        const int n = Destinations(de, liste);
        const int avant = Distance(c, de);
        for (int i = 0; i < n; i++) {
            Coup& m = coups[nb++];
            m.pion = static_cast<uint8_t>(k);
            m.de = static_cast<uint8_t>(de);
            m.vers = liste[i];
            m.gain = static_cast<int8_t>(avant - Distance(c, liste[i]));
        }
    }
    assert(nb <= COUPS_CAMP_MAX);
    return nb;
}

bool Position::Avance(int c, int t)
{
    uint8_t liste[NB_TROUS];
    const int n = Destinations(t, liste);
    for (int i = 0; i < n; i++)
        if (Distance(c, liste[i]) < Distance(c, t))
            return true;
    return false;
}

} // namespace fort
