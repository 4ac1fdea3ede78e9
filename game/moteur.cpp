#include "game/moteur.h"

#include "record/coups.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace {

const int NB_TROUS = DamierCompact::NB_TROUS;
const int AUCUN = DamierCompact::AUCUN;
const int NB_LIGNES_FAMILLE = DamierCompact::NB_LIGNES_FAMILLE;

// SimpleDepl's order of single steps, (column, row): up-left, down-left, left, right, up-right,
// down-right.
const int PAS[6][2] = { { -1, -1 }, { -1, 1 }, { -2, 0 }, { 2, 0 }, { 1, -1 }, { 1, 1 } };
// The jump search's order of directions: left, right, up-left, up-right, down-left, down-right.
const int SENS[6][2] = { { -2, 0 }, { 2, 0 }, { -1, -1 }, { 1, -1 }, { -1, 1 }, { 1, 1 } };
// The family of lines each direction runs along: rows, the up-left to down-right diagonals, the
// up-right to down-left ones; and whether it runs the way holes are numbered along the line
// (reading order).
constexpr int FAMILLE[6] = { 0, 0, 1, 2, 2, 1 };
constexpr bool CROISSANT[6] = { false, true, false, false, true, true };
const int AVANCE[3][2] = { { 2, 0 }, { 1, 1 }, { -1, 1 } };
// No straight line crosses more than 13 holes of the star.
const int LONGUEUR_MAX = 13;

// The star's holes, lines and rays, from the board as Damier builds it.
struct Geometrie {
    int8_t trou[NB_LIGNES][NB_COLONNES]; // hole number, or -1
    int8_t x[NB_TROUS], y[NB_TROUS];
    uint8_t voisin[NB_TROUS][6]; // in SimpleDepl's order; AUCUN off the star
    Trous voisins[NB_TROUS];
    // A line is a run of holes along one family's direction between two off-board cells.
    uint8_t ligne[NB_TROUS][3], rang[NB_TROUS][3];
    uint8_t trou_ligne[3][NB_LIGNES_FAMILLE][LONGUEUR_MAX];
    uint8_t longueur[3][NB_LIGNES_FAMILLE];
    // From hole t in direction d, the holes met before the first off-board cell.
    Trous rayon[NB_TROUS][6];

    Geometrie()
    {
        Damier etoile;
        int n = 0;
        for (int i = 0; i < NB_LIGNES; i++)
            for (int j = 0; j < NB_COLONNES; j++) {
                trou[i][j] = -1;
                if (etoile.Plateau[i][j] == TROU_VIDE) {
                    trou[i][j] = static_cast<int8_t>(n);
                    x[n] = static_cast<int8_t>(j);
                    y[n] = static_cast<int8_t>(i);
                    n++;
                }
            }
        assert(n == NB_TROUS);
        for (int f = 0; f < 3; f++) {
            int nb_lignes = 0;
            for (int t = 0; t < NB_TROUS; t++) {
                if (Indice(x[t] - AVANCE[f][0], y[t] - AVANCE[f][1]) != AUCUN)
                    continue; // not the first hole of its line
                assert(nb_lignes < NB_LIGNES_FAMILLE);
                int k = 0;
                for (int u = t; u != AUCUN; u = Indice(x[u] + AVANCE[f][0], y[u] + AVANCE[f][1])) {
                    assert(k < LONGUEUR_MAX);
                    ligne[u][f] = static_cast<uint8_t>(nb_lignes);
                    rang[u][f] = static_cast<uint8_t>(k);
                    trou_ligne[f][nb_lignes][k++] = static_cast<uint8_t>(u);
                }
                longueur[f][nb_lignes++] = static_cast<uint8_t>(k);
            }
        }
        for (int t = 0; t < NB_TROUS; t++)
            voisins[t] = Trous {};
        for (int t = 0; t < NB_TROUS; t++)
            for (int d = 0; d < 6; d++) {
                voisin[t][d] = static_cast<uint8_t>(Indice(x[t] + PAS[d][0], y[t] + PAS[d][1]));
                if (voisin[t][d] != AUCUN)
                    voisins[t].Ajouter(voisin[t][d]);
                rayon[t][d] = Trous {};
                for (int u = Indice(x[t] + SENS[d][0], y[t] + SENS[d][1]); u != AUCUN;
                     u = Indice(x[u] + SENS[d][0], y[u] + SENS[d][1]))
                    rayon[t][d].Ajouter(u);
            }
    }

    int Indice(int j, int i) const
    {
        if (i < 0 || i >= NB_LIGNES || j < 0 || j >= NB_COLONNES || trou[i][j] < 0)
            return AUCUN;
        return trou[i][j];
    }
};

// Built before main runs; nothing uses the engine from a static constructor.
const Geometrie G;

} // namespace

int DamierCompact::Indice(int x, int y) { return G.Indice(x, y); }

Point DamierCompact::Carre(int trou)
{
    assert(trou >= 0 && trou < NB_TROUS);
    return Point(G.x[trou], G.y[trou]);
}

void DamierCompact::Poser(int trou, bool pion)
{
    for (int f = 0; f < 3; f++) {
        uint16_t bit = static_cast<uint16_t>(1u << G.rang[trou][f]);
        uint16_t& m = pions[f][G.ligne[trou][f]];
        m = pion ? (m | bit) : (m & ~bit);
    }
}

int DamierCompact::Charger(const Damier& d)
{
    int marques = 0;
    std::fill(&pions[0][0], &pions[0][0] + 3 * NB_LIGNES_FAMILLE, 0);
    vides = Trous {};
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++) {
            int code = d.Plateau[i][j];
            int t = G.trou[i][j];
            if (t < 0) {
                // Walks from a hole meet only holes and off-board cells.
                assert((i + j) % 2 == 1 || code == HORS_DAMIER);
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

DamierCompact::Trace DamierCompact::Deplacer(int depart, int arrivee)
{
    Trace trace;
    for (int f = 0; f < 3; f++) {
        trace.lignes[0][f] = pions[f][G.ligne[depart][f]];
        trace.lignes[1][f] = pions[f][G.ligne[arrivee][f]];
    }
    trace.vides = vides;
    Poser(depart, false);
    vides.Ajouter(depart);
    vides.Retirer(arrivee);
    Poser(arrivee, true);
    return trace;
}

void DamierCompact::Annuler(int depart, int arrivee, const Trace& trace)
{
    for (int f = 0; f < 3; f++) {
        pions[f][G.ligne[arrivee][f]] = trace.lignes[1][f];
        pions[f][G.ligne[depart][f]] = trace.lignes[0][f];
    }
    vides = trace.vides;
}

bool DamierCompact::operator==(const DamierCompact& d) const
{
    return std::equal(&pions[0][0], &pions[0][0] + 3 * NB_LIGNES_FAMILLE, &d.pions[0][0])
        && vides.mots[0] == d.vides.mots[0] && vides.mots[1] == d.vides.mots[1];
}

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

template <int sens>
__attribute__((always_inline)) inline int DamierCompact::Miroir(int depart, int& portee) const
{
    const int f = FAMILLE[sens];
    int l = G.ligne[depart][f];
    int q = MiroirLigne(pions[f][l], G.rang[depart][f], G.longueur[f][l], CROISSANT[sens], portee);
    return q < 0 ? AUCUN : G.trou_ligne[f][l][q];
}

namespace {

// The holes of ray (t, d) that a walk reading `portee` of them reads.
void Lire(Trous& lues, int t, int d, int portee)
{
    const Trous& r = G.rayon[t][d];
    int f = FAMILLE[d], l = G.ligne[t][f], pos = G.rang[t][f];
    int fin = CROISSANT[d] ? pos + portee : pos - portee;
    if (portee == DamierCompact::PORTEE_BORD || fin < 0 || fin >= G.longueur[f][l]) {
        lues.mots[0] |= r.mots[0];
        lues.mots[1] |= r.mots[1];
        return;
    }
    const Trous& au_dela = G.rayon[G.trou_ligne[f][l][fin]][d];
    lues.mots[0] |= r.mots[0] & ~au_dela.mots[0];
    lues.mots[1] |= r.mots[1] & ~au_dela.mots[1];
}

} // namespace

// A jump's landing, when it has one, at the end of a list that is not full.
inline void DamierCompact::Ajouter(int miroir, uint8_t liste[NB_MOUVEMENTS], int& nb) const
{
    if (miroir != AUCUN && vides.Contient(miroir) && nb < NB_MOUVEMENTS)
        liste[nb++] = static_cast<uint8_t>(miroir);
}

// Landings found by one call are followed only after all six are listed, and a shallower call
// goes on over the entries its deeper calls appended: that is what makes the repeats. A hole
// met again is already marked, and from it every landing has been entered, so it is skipped.
template <bool SUIVRE>
void DamierCompact::Sauts(
    int depart, uint8_t liste[NB_MOUVEMENTS], int& nb, int profondeur, Parcours* parcours)
{
    assert(profondeur < NB_MOUVEMENTS);
    int premier = nb;
    if (!SUIVRE) {
        int p;
        Ajouter(Miroir<0>(depart, p), liste, nb);
        Ajouter(Miroir<1>(depart, p), liste, nb);
        Ajouter(Miroir<2>(depart, p), liste, nb);
        Ajouter(Miroir<3>(depart, p), liste, nb);
        Ajouter(Miroir<4>(depart, p), liste, nb);
        Ajouter(Miroir<5>(depart, p), liste, nb);
    }
    int portees[6];
    int miroirs[6];
    if (SUIVRE) {
        miroirs[0] = Miroir<0>(depart, portees[0]);
        miroirs[1] = Miroir<1>(depart, portees[1]);
        miroirs[2] = Miroir<2>(depart, portees[2]);
        miroirs[3] = Miroir<3>(depart, portees[3]);
        miroirs[4] = Miroir<4>(depart, portees[4]);
        miroirs[5] = Miroir<5>(depart, portees[5]);
        for (int& m : miroirs)
            if (m != AUCUN && !vides.Contient(m))
                m = AUCUN;
        for (int arrivee : miroirs)
            if (arrivee != AUCUN && nb < NB_MOUVEMENTS)
                liste[nb++] = static_cast<uint8_t>(arrivee);
    }
    if (SUIVRE && parcours->nb < Parcours::NB_MAX) {
        int i = parcours->nb++;
        parcours->trous[i] = static_cast<uint8_t>(depart);
        for (int f = 0; f < 3; f++)
            parcours->lignes[f] |= 1u << G.ligne[depart][f];
        for (int d = 0; d < 6; d++) {
            parcours->portee[i][d] = static_cast<uint8_t>(portees[d]);
            parcours->arrivee[i][d] = static_cast<uint8_t>(miroirs[d]);
            Lire(parcours->lues, depart, d, portees[d]);
        }
    } else if (SUIVRE) {
        // Not recorded: the list must count as reading every hole.
        parcours->nb = Parcours::NB_MAX + 1;
        parcours->lues.mots[0] = ~uint64_t(0);
        parcours->lues.mots[1] = (uint64_t(1) << (NB_TROUS - 64)) - 1;
    }
    for (int k = premier; k < nb; k++) {
        int t = liste[k];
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
    for (int pas = 0; pas < 6; pas++) {
        int v = G.voisin[depart][pas];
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
    uint16_t lignes_depart[3];
    for (int f = 0; f < 3; f++)
        lignes_depart[f] = pions[f][G.ligne[depart][f]];
    Trous vides_avant = vides;
    // The start gets the passage mark: free on a path, no landing.
    Poser(depart, false);
    vides.Retirer(depart);
    Sauts<SUIVRE>(depart, liste, nb, 0, parcours);
    for (int f = 0; f < 3; f++)
        pions[f][G.ligne[depart][f]] = lignes_depart[f];
    vides = vides_avant;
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
        return false;
    // Only the changed holes that some walk read matter.
    const int NB_LUS_MAX = 16;
    if (nb > NB_LUS_MAX)
        return false;
    int lus[NB_LUS_MAX];
    int nb_lus = 0;
    for (int k = 0; k < nb; k++)
        if (parcours.lues.Contient(changes[k]))
            lus[nb_lus++] = changes[k];
    if (nb_lus == 0)
        return true;
    int depart = parcours.depart;
    assert(depart != AUCUN); // it read no hole
    for (int k = 0; k < nb_lus; k++)
        if (lus[k] == depart) // the piece itself moved
            return false;
    for (int k = 0; k < nb_lus; k++)
        if (G.voisins[depart].Contient(lus[k])
            && vides.Contient(lus[k]) != parcours.pas.Contient(lus[k]))
            return false;
    static const int SENS_FAMILLE[3][2] = { { 0, 1 }, { 2, 5 }, { 3, 4 } }; // against, along
    for (int k = 0; k < nb_lus; k++) {
        int c = lus[k];
        for (int f = 0; f < 3; f++) {
            int l = G.ligne[c][f];
            if (!((parcours.lignes[f] >> l) & 1))
                continue; // no entered hole on c's line: no walk along it read c
            for (int i = 0; i < parcours.nb; i++) {
                int t = parcours.trous[i];
                if (G.ligne[t][f] != l || t == c)
                    continue;
                int pos = G.rang[t][f];
                int r = G.rang[c][f] - pos;
                int d = SENS_FAMILLE[f][r > 0];
                if (std::abs(r) > parcours.portee[i][d])
                    continue;
                // Walked again as the search walked it: its start carrying the passage mark.
                unsigned m = pions[f][l];
                if (G.ligne[depart][f] == l)
                    m &= ~(1u << G.rang[depart][f]);
                int portee;
                int q = MiroirLigne(m, pos, G.longueur[f][l], r > 0, portee);
                int arrivee = q < 0 ? AUCUN : G.trou_ligne[f][l][q];
                if (arrivee != AUCUN && !vides.Contient(arrivee))
                    arrivee = AUCUN;
                for (int j = 0; j <= i && arrivee != AUCUN; j++)
                    if (parcours.trous[j] == arrivee)
                        arrivee = AUCUN;
                if (arrivee != parcours.arrivee[i][d])
                    return false;
            }
        }
    }
    return true;
}

bool DamierCompact::Immobile(int depart) const
{
    if (depart == AUCUN)
        return true;
    for (int pas = 0; pas < 6; pas++) {
        int v = G.voisin[depart][pas];
        if (v != AUCUN && vides.Contient(v))
            return false;
    }
    // The jump search marks its start first, but no ray from the start passes over it.
    int p[6];
    int arrivees[6] = { Miroir<0>(depart, p[0]), Miroir<1>(depart, p[1]), Miroir<2>(depart, p[2]),
        Miroir<3>(depart, p[3]), Miroir<4>(depart, p[4]), Miroir<5>(depart, p[5]) };
    for (int arrivee : arrivees)
        if (arrivee != AUCUN && vides.Contient(arrivee))
            return false;
    return true;
}

namespace {

const int SCORE_GAGNE = 4000;
const int SCORE_MAX_DEPART = -2000; // also the score of a move that leaves the other side stuck
const int SCORE_MIN_DEPART = 2000;

// A piece counts as arrived within this many rows of its goal row (JoueurGagne), and as stuck at
// home from this many rows on (JoueurBloque).
const int DISTANCE_ARRIVE = 4;
const int DISTANCE_MAISON = 14;

// The draws of rand(), taken faster. glibc's rand() takes a lock around every draw, and a search
// takes hundreds of thousands; but its rand() is random() (man 3 rand). So for the length of a
// search the generator's own state array is lent to a private random_data and drawn from with
// the lock-free random_r, then handed back where it stopped: the sequence of numbers and the
// generator's state afterwards are those of as many rand() calls. Other C libraries use rand().
class Tirages {
public:
#ifdef __GLIBC__
    Tirages()
    {
        static bool pret = false;
        if (!pret) {
            // Two private state arrays: one for the global generator to hold while its own is
            // lent, one for `emprunt` to hold between searches.
            random_data jetable {};
            initstate_r(1, etat_interim, sizeof etat_interim, &jetable);
            emprunt = random_data {};
            initstate_r(1, etat_repos, sizeof etat_repos, &emprunt);
            pas_a_pas = !SautsConformes();
            pret = true;
        }
        // setstate() records where the global generator stands in its array and returns it.
        etat_global = setstate(etat_interim);
        setstate_r(etat_global, &emprunt);
    }
    ~Tirages()
    {
        setstate_r(etat_repos, &emprunt); // records where the draws stopped
        setstate(etat_global);
    }
    int Tirer()
    {
        int32_t r;
        random_r(&emprunt, &r);
        return r;
    }
    // n draws whose values nobody reads.
    void Passer(long n)
    {
        if (pas_a_pas || emprunt.rand_type == 0) {
            for (; n > 0; n--)
                (void)Tirer();
            return;
        }
        Avancer(emprunt, n);
    }

private:
    // random_r's step for the additive generators (every type but 0), without the call and
    // without the result: the front value takes the rear one's, then both move on, wrapping.
    static void Avancer(random_data& g, long n)
    {
        int32_t *avant = g.fptr, *arriere = g.rptr;
        for (; n > 0; n--) {
            *avant = static_cast<int32_t>(
                static_cast<uint32_t>(*avant) + static_cast<uint32_t>(*arriere));
            if (++avant >= g.end_ptr) {
                avant = g.state;
                ++arriere;
            } else if (++arriere >= g.end_ptr) {
                arriere = g.state;
            }
        }
        g.fptr = avant;
        g.rptr = arriere;
    }

    // Whether Avancer leaves a generator as random_r does, tried once on two private ones.
    static bool SautsConformes()
    {
        static char etat_a[128], etat_b[128];
        random_data a {}, b {};
        initstate_r(7, etat_a, sizeof etat_a, &a);
        initstate_r(7, etat_b, sizeof etat_b, &b);
        if (a.rand_type == 0)
            return false;
        int32_t r;
        for (int k = 0; k < 1000; k++)
            random_r(&a, &r);
        Avancer(b, 1000);
        for (int k = 0; k < 100; k++) {
            int32_t ra, rb;
            random_r(&a, &ra);
            random_r(&b, &rb);
            if (ra != rb)
                return false;
        }
        return true;
    }

    static random_data emprunt;
    static char etat_interim[128], etat_repos[128];
    static bool pas_a_pas;
    char* etat_global;
#else
    int Tirer() { return rand(); }
    void Passer(long n)
    {
        for (; n > 0; n--)
            (void)rand();
    }
#endif
    Tirages(const Tirages&) = delete;
    void operator=(const Tirages&) = delete;
};

#ifdef __GLIBC__
random_data Tirages::emprunt;
char Tirages::etat_interim[128];
char Tirages::etat_repos[128];
bool Tirages::pas_a_pas;
#endif

// randsup: one draw whatever the operands; on equality the draw's parity decides.
inline int Superieur(Tirages& t, int un, int deux)
{
    int r = t.Tirer();
    return (r & 1) ? un > deux : un >= deux;
}

// A piece's move list on the board of some level, and how it was found there.
struct Liste {
    DamierCompact::Parcours parcours;
    int nb;
    int dmin, dmax; // rows from the piece's goal row of its nearest and farthest destination
    uint8_t trous[NB_MOUVEMENTS];
};

// The move lists of the two playing sides at one level of the search, each read from this
// level's board: the holes it records as read are the holes its search reads here. A list is
// taken from the level above when the move in between changed none of them; otherwise it is
// computed again on this level's board.
struct Niveau {
    const Niveau* dessus;
    int a, b; // the holes changed by the move from the level above
    bool rempli[2];
    const Liste* listes[2][10];
    uint16_t lecteurs[2][NB_TROUS + 1]; // bit k: the list of the side's k-th piece read this hole
    Liste propres[2][10];
};

// One position of the search: the compact board, where the pieces stand, and the running sums
// that EvalueConfig and JoueurGagne would compute from scratch.
class Recherche {
public:
    struct Coup {
        int n, depart, arrivee;
        DamierCompact::Trace trace;
    };

    // Returns how many holes carry a possible-destination mark.
    int Charger(const Rizev_Virovoves& jeu, int numero)
    {
        int marques = damier.Charger(jeu.damier);
        camp_racine = numero;
        eval = 0;
        std::fill(loin, loin + 6, 0);
        for (int n = 0; n < NB_PIONS; n++) {
            const Pion& p = jeu.pions[n];
            // Off the holes (AUCUN) only on a spacer cell, where a piece can never move.
            position[n] = DamierCompact::Indice(p.position.X, p.position.Y);
            assert(position[n] != AUCUN || (p.position.X + p.position.Y) % 2 != 0);
            ligne[n] = p.position.Y;
            ligne_but[n] = p.but.Y;
            int d = Distance(n);
            eval -= d;
            loin[n / 10] += d > DISTANCE_ARRIVE;
        }
        compte_bloque = nbcoups > 10;
        tirages = 0;
        return marques;
    }

    // Rows between piece n and its goal row, where it stands or on hole t.
    int Distance(int n) const { return std::abs(ligne[n] - ligne_but[n]); }
    int Distance(int n, int t) const { return std::abs(G.y[t] - ligne_but[n]); }
    int Cote(int camp) const { return camp == camp_racine ? 0 : 1; }

    // DeplacerPion, with what it takes to undo it.
    Coup Jouer(int n, int arrivee)
    {
        Coup c { n, position[n], arrivee, damier.Deplacer(position[n], arrivee) };
        position[n] = arrivee;
        int avant = Distance(n), apres = Distance(n, arrivee);
        ligne[n] = G.y[arrivee];
        eval += avant - apres;
        loin[n / 10] += (apres > DISTANCE_ARRIVE) - (avant > DISTANCE_ARRIVE);
        return c;
    }

    void Dejouer(const Coup& c)
    {
        ligne[c.n] = G.y[c.depart];
        int avant = Distance(c.n), apres = Distance(c.n, c.arrivee);
        eval -= avant - apres;
        loin[c.n / 10] -= (apres > DISTANCE_ARRIVE) - (avant > DISTANCE_ARRIVE);
        position[c.n] = c.depart;
        damier.Annuler(c.depart, c.arrivee, c.trace);
    }

    bool Gagne(int camp) const { return loin[camp] == 0; }

    bool Bloque(int camp) const
    {
        for (int n = camp * 10; n < camp * 10 + 10; n++)
            if (Distance(n) >= DISTANCE_MAISON && damier.Immobile(position[n]))
                return true;
        return false;
    }

    void Calculer(int n, Liste& l)
    {
        l.nb = damier.Destinations(position[n], l.trous, l.parcours);
        Bornes(n, l.trous, l.nb, l.dmin, l.dmax);
    }

    void Bornes(int n, const uint8_t* trous, int nb, int& dmin, int& dmax) const
    {
        dmin = NB_LIGNES;
        dmax = 0;
        for (int k = 0; k < nb; k++) {
            int d = Distance(n, trous[k]);
            dmin = std::min(dmin, d);
            dmax = std::max(dmax, d);
        }
    }

    void Remplir(Niveau& nv, int camp)
    {
        int cote = Cote(camp);
        uint16_t* lecteurs = nv.lecteurs[cote];
        const Niveau* dessus = nv.dessus && nv.dessus->rempli[cote] ? nv.dessus : nullptr;
        uint16_t touchees = 0x3ff;
        if (dessus) {
            std::copy(dessus->lecteurs[cote], dessus->lecteurs[cote] + NB_TROUS + 1, lecteurs);
            touchees = lecteurs[nv.a] | lecteurs[nv.b];
        } else {
            std::fill(lecteurs, lecteurs + NB_TROUS + 1, 0);
        }
        for (int k = 0; k < 10; k++) {
            if (!((touchees >> k) & 1)) {
                nv.listes[cote][k] = dessus->listes[cote][k];
                continue;
            }
            uint16_t bit = static_cast<uint16_t>(1u << k);
            if (dessus)
                Lecteur(lecteurs, dessus->listes[cote][k]->parcours.lues, bit, false);
            Calculer(camp * 10 + k, nv.propres[cote][k]);
            Lecteur(lecteurs, nv.propres[cote][k].parcours.lues, bit, true);
            nv.listes[cote][k] = &nv.propres[cote][k];
        }
        nv.rempli[cote] = true;
    }

    // Sets or clears `bit` in lecteurs[h] for every hole h of `lues`.
    static void Lecteur(uint16_t* lecteurs, const Trous& lues, uint16_t bit, bool lu)
    {
        for (int m = 0; m < 2; m++)
            for (uint64_t w = lues.mots[m]; w; w &= w - 1) {
                int h = 64 * m + __builtin_ctzll(w);
                lecteurs[h] = lu ? (lecteurs[h] | bit) : (lecteurs[h] & ~bit);
            }
    }

    // The score of a candidate of side camp, once played: the four rules in their order.
    int ScoreCandidat(int camp, bool max, int niveau, const Niveau& nv, const Coup& c)
    {
        if (max && Gagne(camp))
            return SCORE_GAGNE;
        if (niveau == 1)
            return eval;
        if (compte_bloque && Bloque(5 - camp))
            return SCORE_MAX_DEPART;
        return ValeurNiveau(5 - camp, !max, niveau - 1, nv, c.depart, c.arrivee);
    }

    // A level below the outermost one, reached from `dessus` by a move that changed cells a and
    // b. Its value does not depend on the coin flips: an equal score replaces the best with the
    // same number. So it is the extreme score, bounded by the starting value, and the level only
    // has to count its draws.
    int ValeurNiveau(int camp, bool max, int niveau, const Niveau& dessus, int a, int b)
    {
        int meilleur = max ? SCORE_MAX_DEPART : SCORE_MIN_DEPART;
        if (niveau == 1) {
            // Only the count and the nearest or farthest destination of each list matter here.
            int cote = Cote(camp);
            assert(dessus.rempli[cote]);
            uint16_t touchees = dessus.lecteurs[cote][a] | dessus.lecteurs[cote][b];
            int changes[2] = { a, b };
            for (int k = 0; k < 10; k++) {
                int n = camp * 10 + k;
                const Liste* l = dessus.listes[cote][k];
                int nb = l->nb, dmin = l->dmin, dmax = l->dmax;
                if (((touchees >> k) & 1) && !damier.Inchange(l->parcours, changes, 2)) {
                    uint8_t trous[NB_MOUVEMENTS];
                    nb = damier.Destinations(position[n], trous);
                    Bornes(n, trous, nb, dmin, dmax);
                }
                tirages += nb;
                if (nb == 0)
                    continue;
                int d0 = Distance(n);
                if (max) {
                    bool finit
                        = loin[camp] - (d0 > DISTANCE_ARRIVE) == 0 && dmin <= DISTANCE_ARRIVE;
                    meilleur = std::max(meilleur, finit ? SCORE_GAGNE : eval + d0 - dmin);
                } else {
                    meilleur = std::min(meilleur, eval + d0 - dmax);
                }
            }
            return meilleur;
        }
        Niveau nv;
        nv.dessus = &dessus;
        nv.a = a;
        nv.b = b;
        nv.rempli[0] = nv.rempli[1] = false;
        Remplir(nv, camp);
        Remplir(nv, 5 - camp);
        for (int k = 0; k < 10; k++) {
            int n = camp * 10 + k;
            const Liste& l = *nv.listes[Cote(camp)][k];
            tirages += l.nb;
            for (int i = 0; i < l.nb; i++) {
                Coup c = Jouer(n, l.trous[i]);
                int score = ScoreCandidat(camp, max, niveau, nv, c);
                Dejouer(c);
                meilleur = max ? std::max(meilleur, score) : std::min(meilleur, score);
            }
        }
        return meilleur;
    }

    // The deeper levels' coin flips, made before the outermost level flips its own.
    void Tirer(Tirages& t)
    {
        t.Passer(tirages);
        tirages = 0;
    }

    DamierCompact damier;
    int camp_racine;
    int position[NB_PIONS]; // hole, or AUCUN
    int ligne[NB_PIONS];
    int ligne_but[NB_PIONS];
    int eval;
    int loin[6]; // pieces of each side farther than DISTANCE_ARRIVE rows from their goal row
    bool compte_bloque;
    long tirages;
};

} // namespace

Point ChoisirMeilleurCoupRapide(
    Rizev_Virovoves& jeu, int numero, int& no_pion, int max, int niveau, int premierappel)
{
    assert(numero >= 0 && numero <= 5);
    assert(niveau >= 1);
    Point bestcoup;
    int meilleur = max ? SCORE_MAX_DEPART : SCORE_MIN_DEPART;
    Recherche r;
    // With the marks the board came with: they hide squares from the first piece's list.
    int marques = r.Charger(jeu, numero);
    Niveau racine;
    racine.dessus = nullptr;
    racine.a = racine.b = AUCUN;
    racine.rempli[0] = racine.rempli[1] = false;
    Tirages t;
    for (int nop = 0; nop < 10; nop++) {
        int n = numero * 10 + nop;
        if (premierappel)
            putchar('.');
        // What DeplPos then Effacer_Possibles would leave: the list in the piece, no mark.
        uint8_t liste[NB_MOUVEMENTS];
        int nb = r.damier.Destinations(r.position[n], liste);
        Pion& p = jeu.pions[n];
        p.nbmouvementspossibles = nb;
        for (int k = 0; k < nb; k++)
            p.mouvementspossibles[k] = DamierCompact::Carre(liste[k]);
        if (nop == 0) {
            if (marques > 0) {
                jeu.damier.Effacer_Possibles();
                r.damier.Charger(jeu.damier);
            }
            if (niveau >= 2)
                r.Remplir(racine, 5 - numero);
            if (niveau >= 3)
                r.Remplir(racine, numero);
        }
        for (int k = 0; k < nb; k++) {
            Recherche::Coup c = r.Jouer(n, liste[k]);
            if (premierappel && r.Gagne(numero)) {
                no_pion = n;
                return p.mouvementspossibles[k];
            }
            int pmax = r.ScoreCandidat(numero, max != 0, niveau, racine, c);
            r.Dejouer(c);
            r.Tirer(t);
            if (max ? Superieur(t, pmax, meilleur) : Superieur(t, meilleur, pmax)) {
                meilleur = pmax;
                no_pion = n;
                bestcoup = p.mouvementspossibles[k];
            }
        }
    }
    if (premierappel)
        return bestcoup;
    return Point(meilleur, 0);
}

// Alone in this file with the engine, so that a program can link its own version instead (the
// tests' virovove_reference plays the plain search).
Point Rizev_Virovoves::ChoisirMeilleurCoup(
    int numero, int& no_pion, int max, int niveau, int premierappel)
{
    return ChoisirMeilleurCoupRapide(*this, numero, no_pion, max, niveau, premierappel);
}
