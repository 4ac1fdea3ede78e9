// The strong player's move generation: DeplPos's destinations, each once, found on the holes.
#include "game/fort_position.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

namespace fort {

// The jumped piece as far away as the landing beyond it, nothing else on the way. On sets of
// holes rather than hole by hole: the middle of the star is mostly empty, where the rays are long.
inline int Position::Saut(int t, int d) const
{
    const Trous& rayon = GEO.rayonTrous[t][d];
    const uint64_t bas = pris.mots[0] & rayon.mots[0], haut = pris.mots[1] & rayon.mots[1];
    if ((bas | haut) == 0)
        return AUCUN;
    // Holes are numbered in reading order, so along a ray they rise or fall with the direction.
    const int saute = CROISSANT[d]
        ? (bas ? __builtin_ctzll(bas) : 64 + __builtin_ctzll(haut))
        : (haut ? 127 - __builtin_clzll(haut) : 63 - __builtin_clzll(bas));
    const int f = FAMILLE[d];
    const int arrivee = 2 * abs(GEO.rang[saute][f] - GEO.rang[t][f]) - 1;
    if (arrivee >= GEO.longueurRayon[t][d])
        return AUCUN;
    const int a = GEO.rayon[t][d][arrivee];
    // The ray from t up to the landing, which the ray from the landing leaves out, holds only
    // the jumped piece.
    const Trous& apres = GEO.rayonTrous[a][d];
    Trous seul {};
    seul.Ajouter(saute);
    return (bas & ~apres.mots[0]) == seul.mots[0] && (haut & ~apres.mots[1]) == seul.mots[1]
        ? a
        : AUCUN;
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
    pris.Retirer(depart);
    int nb = 0;
    for (int d = 0; d < NB_DIRECTIONS; d++) {
        const int v = GEO.voisin[depart][d];
        if (v != AUCUN && !pris.Contient(v)) {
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
    pris.Ajouter(depart);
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
