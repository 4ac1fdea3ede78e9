// DamierCompact's move generation: DeplPos's lists walked on the line masks, and the test that a
// list found on one board still holds on another.
#include "game/damier_compact.h"

#include <cassert>
#include <cstdlib>

namespace {

// saut() without its last test, along one line: from the hole at position `pos`, the first piece
// k holes away, then the k - 1 holes beyond it free and the k-th not a piece. Seen from the
// line's mask m: no piece from k + 1 to 2k holes away, and the line long enough. Returns the
// position of that k-th hole, or -1; `portee` gets how many holes the walk reads.
inline int MiroirLigne(unsigned m, int pos, int longueur, bool croissant, int& portee)
{
    const int BORD = DamierCompact::PORTEE_BORD;
    if (croissant) {
        unsigned p = m >> (pos + 1); // bit i: a piece i + 1 holes away
        if (!p) {
            portee = BORD;
            return -1;
        }
        int k = __builtin_ctz(p) + 1;
        unsigned entre = (p >> k) & ((1u << k) - 1);
        if (entre) {
            portee = k + 1 + __builtin_ctz(entre);
            return -1;
        }
        if (pos + 2 * k >= longueur) {
            portee = BORD;
            return -1;
        }
        portee = 2 * k;
        return pos + 2 * k;
    }
    unsigned p = m & ((1u << pos) - 1); // bit i: a piece pos - i holes away
    if (!p) {
        portee = BORD;
        return -1;
    }
    int saute = 31 - __builtin_clz(p);
    int k = pos - saute;
    int bas = pos - 2 * k;
    unsigned entre = p & ((1u << saute) - 1);
    if (bas > 0)
        entre &= ~((1u << bas) - 1);
    if (entre) {
        portee = pos - (31 - __builtin_clz(entre));
        return -1;
    }
    if (bas < 0) {
        portee = BORD;
        return -1;
    }
    portee = 2 * k;
    return bas;
}

} // namespace

template <int k>
__attribute__((always_inline)) inline int DamierCompact::Miroir(int depart, int& portee) const
{
    constexpr int d = ORDRE_SAUTS[k];
    constexpr int f = FAMILLE[d];
    const int l = GEO.ligne[depart][f];
    const int q = MiroirLigne(
        pions[f][l], GEO.rang[depart][f], GEO.longueurLigne[f][l], CROISSANT[d], portee);
    return q < 0 ? AUCUN : GEO.trouLigne[f][l][q];
}

namespace {

// The holes of the ray from t in the jump search's k-th direction that a walk reading `portee` of
// them reads.
void Lire(Trous& lues, int t, int k, int portee)
{
    const int d = ORDRE_SAUTS[k];
    const Trous& r = GEO.rayonTrous[t][d];
    const int f = FAMILLE[d], l = GEO.ligne[t][f], pos = GEO.rang[t][f];
    const int fin = CROISSANT[d] ? pos + portee : pos - portee;
    if (portee == DamierCompact::PORTEE_BORD || fin < 0 || fin >= GEO.longueurLigne[f][l]) {
        lues.mots[0] |= r.mots[0];
        lues.mots[1] |= r.mots[1];
        return;
    }
    const Trous& auDela = GEO.rayonTrous[GEO.trouLigne[f][l][fin]][d];
    lues.mots[0] |= r.mots[0] & ~auDela.mots[0];
    lues.mots[1] |= r.mots[1] & ~auDela.mots[1];
}

} // namespace

// A jump's landing, when it has one, at the end of a list that is not full.
inline void DamierCompact::Ajouter(int miroir, uint8_t liste[NB_MOUVEMENTS], int& nb) const
{
    if (miroir != AUCUN && vides.Contient(miroir) && nb < NB_MOUVEMENTS)
        liste[nb++] = static_cast<uint8_t>(miroir);
}

// Records the hole `depart` entered by the jump search, with its walks; past NB_MAX the list
// counts as reading every hole.
inline void DamierCompact::Noter(
    Parcours& parcours, int depart, const int portees[], const int miroirs[]) const
{
    if (parcours.nb >= Parcours::NB_MAX) {
        parcours.nb = Parcours::NB_MAX + 1;
        parcours.lues.mots[0] = ~uint64_t(0);
        parcours.lues.mots[1] = (uint64_t(1) << (NB_TROUS - 64)) - 1;
        return;
    }
    const int i = parcours.nb++;
    parcours.trous[i] = static_cast<uint8_t>(depart);
    for (int f = 0; f < NB_FAMILLES; f++)
        parcours.lignes[f] |= 1u << GEO.ligne[depart][f];
    for (int k = 0; k < NB_DIRECTIONS; k++) {
        parcours.portee[i][k] = static_cast<uint8_t>(portees[k]);
        parcours.arrivee[i][k] = static_cast<uint8_t>(miroirs[k]);
        Lire(parcours.lues, depart, k, portees[k]);
    }
}

// Landings found by one call are followed only after all six are listed, and a shallower call
// goes on over the entries its deeper calls appended: that is what makes the repeats. A hole
// met again is already marked, and from it every landing has been entered, so it is skipped.
template <bool SUIVRE>
void DamierCompact::Sauts(
    int depart, uint8_t liste[NB_MOUVEMENTS], int& nb, int profondeur, Parcours* parcours)
{
    assert(profondeur < NB_MOUVEMENTS);
    const int premier = nb;
    if (!SUIVRE) {
        int p;
        Ajouter(Miroir<0>(depart, p), liste, nb);
        Ajouter(Miroir<1>(depart, p), liste, nb);
        Ajouter(Miroir<2>(depart, p), liste, nb);
        Ajouter(Miroir<3>(depart, p), liste, nb);
        Ajouter(Miroir<4>(depart, p), liste, nb);
        Ajouter(Miroir<5>(depart, p), liste, nb);
    } else {
        int portees[NB_DIRECTIONS];
        int miroirs[NB_DIRECTIONS] = { Miroir<0>(depart, portees[0]), Miroir<1>(depart, portees[1]),
            Miroir<2>(depart, portees[2]), Miroir<3>(depart, portees[3]),
            Miroir<4>(depart, portees[4]), Miroir<5>(depart, portees[5]) };
        for (int& m : miroirs)
            if (m != AUCUN && !vides.Contient(m))
                m = AUCUN;
        for (int arrivee : miroirs)
            if (arrivee != AUCUN && nb < NB_MOUVEMENTS)
                liste[nb++] = static_cast<uint8_t>(arrivee);
        Noter(*parcours, depart, portees, miroirs);
    }
    for (int k = premier; k < nb; k++) {
        const int t = liste[k];
        if (vides.Contient(t)) {
            vides.Retirer(t); // the passage mark: free on a path, no longer a landing
            Sauts<SUIVRE>(t, liste, nb, profondeur + 1, parcours);
        }
    }
}

template <bool SUIVRE>
int DamierCompact::Genere(int depart, uint8_t liste[NB_MOUVEMENTS], Parcours* parcours)
{
    assert(depart >= 0 && depart <= NB_TROUS);
    if (SUIVRE) {
        parcours->depart = depart;
        parcours->nb = 0;
        parcours->lignes[0] = parcours->lignes[1] = parcours->lignes[2] = 0;
        parcours->lues = Trous {};
        parcours->pas = Trous {};
    }
    if (depart == AUCUN)
        return 0;
    if (SUIVRE)
        parcours->lues.Ajouter(depart);
    int nb = 0;
    for (int d = 0; d < NB_DIRECTIONS; d++) {
        const int v = GEO.voisin[depart][d];
        if (v == AUCUN)
            continue;
        if (SUIVRE)
            parcours->lues.Ajouter(v);
        if (vides.Contient(v)) {
            liste[nb++] = static_cast<uint8_t>(v);
            if (SUIVRE)
                parcours->pas.Ajouter(v);
        }
    }
    uint16_t lignesDepart[NB_FAMILLES];
    for (int f = 0; f < NB_FAMILLES; f++)
        lignesDepart[f] = pions[f][GEO.ligne[depart][f]];
    const Trous videsAvant = vides;
    // The start gets the passage mark: free on a path, no landing.
    Poser(depart, false);
    vides.Retirer(depart);
    Sauts<SUIVRE>(depart, liste, nb, 0, parcours);
    for (int f = 0; f < NB_FAMILLES; f++)
        pions[f][GEO.ligne[depart][f]] = lignesDepart[f];
    vides = videsAvant;
    return nb;
}

int DamierCompact::Destinations(int depart, uint8_t liste[NB_MOUVEMENTS])
{
    return Genere<false>(depart, liste, nullptr);
}

int DamierCompact::Destinations(int depart, uint8_t liste[NB_MOUVEMENTS], Parcours& parcours)
{
    return Genere<true>(depart, liste, &parcours);
}

// The list is made of the steps, which read the start's neighbours, and of the jumps from the
// entered holes, in an order fixed by where they land alone. A jump whose walk reads none of the
// changed holes lands as before. Another is walked again: when it was made, the holes entered so
// far carried the passage mark and the others their codes of now, so it landed where its mirror
// hole is an empty hole not yet entered. If every step and landing is as before, so is the list.
bool DamierCompact::Inchange(const Parcours& parcours, const int* changes, int nb)
{
    if (parcours.nb > Parcours::NB_MAX)
        return false; // not recorded
    const int depart = parcours.depart;
    for (int k = 0; k < nb; k++) {
        const int c = changes[k];
        if (!parcours.lues.Contient(c))
            continue; // no walk read it
        assert(depart != AUCUN); // it read no hole
        if (c == depart)
            return false; // the piece itself moved
        if (GEO.voisins[depart].Contient(c) && vides.Contient(c) != parcours.pas.Contient(c))
            return false; // a step came or went
        for (int f = 0; f < NB_FAMILLES; f++) {
            if (!((parcours.lignes[f] >> GEO.ligne[c][f]) & 1))
                continue; // no entered hole on c's line: no walk along it read c
            const int l = GEO.ligne[c][f];
            for (int i = 0; i < parcours.nb; i++) {
                const int t = parcours.trous[i];
                if (GEO.ligne[t][f] == l && t != c && !RayonInchange(parcours, i, c, f))
                    return false;
            }
        }
    }
    return true;
}

// Whether the walk along family f's line from the i-th entered hole, another hole of c's line,
// towards the changed hole c, if it read c, lands where it did.
inline bool DamierCompact::RayonInchange(const Parcours& parcours, int i, int c, int f) const
{
    // Per family, the jump search's direction against and along the line.
    static constexpr int SENS_FAMILLE[NB_FAMILLES][2] = { { 0, 1 }, { 2, 5 }, { 3, 4 } };
    const int t = parcours.trous[i];
    const int l = GEO.ligne[c][f];
    const int pos = GEO.rang[t][f];
    const int r = GEO.rang[c][f] - pos;
    const int k = SENS_FAMILLE[f][r > 0];
    if (std::abs(r) > parcours.portee[i][k])
        return true; // the walk stopped before c
    // Walked again as the search walked it: its start carrying the passage mark.
    unsigned m = pions[f][l];
    if (GEO.ligne[parcours.depart][f] == l)
        m &= ~(1u << GEO.rang[parcours.depart][f]);
    int portee;
    const int q = MiroirLigne(m, pos, GEO.longueurLigne[f][l], r > 0, portee);
    int arrivee = q < 0 ? AUCUN : GEO.trouLigne[f][l][q];
    if (arrivee != AUCUN && !vides.Contient(arrivee))
        arrivee = AUCUN;
    for (int j = 0; j <= i && arrivee != AUCUN; j++)
        if (parcours.trous[j] == arrivee)
            arrivee = AUCUN; // entered before it: marked
    return arrivee == parcours.arrivee[i][k];
}

bool DamierCompact::Immobile(int depart) const
{
    if (depart == AUCUN)
        return true;
    for (int d = 0; d < NB_DIRECTIONS; d++) {
        const int v = GEO.voisin[depart][d];
        if (v != AUCUN && vides.Contient(v))
            return false;
    }
    // The jump search marks its start first, but no ray from the start passes over it.
    int p[NB_DIRECTIONS];
    const int arrivees[NB_DIRECTIONS]
        = { Miroir<0>(depart, p[0]), Miroir<1>(depart, p[1]), Miroir<2>(depart, p[2]),
              Miroir<3>(depart, p[3]), Miroir<4>(depart, p[4]), Miroir<5>(depart, p[5]) };
    for (int arrivee : arrivees)
        if (arrivee != AUCUN && vides.Contient(arrivee))
            return false;
    return true;
}
