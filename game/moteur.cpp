#include "game/moteur.h"

#include "record/coups.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace {

const int L = DamierCompact::LARGEUR;
// SimpleDepl's order: up-left, down-left, left, right, up-right, down-right.
const int PAS_SIMPLES[6] = { -L - 1, L - 1, -2, 2, -L + 1, L + 1 };
// The jump search's order: left, right, up-left, up-right, down-left, down-right.
const int PAS_SAUTS[6] = { -2, 2, -L - 1, -L + 1, L - 1, L + 1 };

// Free on the path of a jump: -9 to -1, an empty hole or a mark.
inline bool Libre(int code) { return static_cast<unsigned>(code + 9) < 9u; }

} // namespace

void DamierCompact::Charger(const Damier& d)
{
    std::fill(cases, cases + NB_CASES, static_cast<int8_t>(HORS_DAMIER));
    for (int y = 0; y < NB_LIGNES; y++)
        for (int x = 0; x < NB_COLONNES; x++) {
            int code = d.Plateau[y][x];
            assert(code >= -128 && code <= 127);
            cases[Indice(x, y)] = static_cast<int8_t>(code);
        }
}

namespace {

inline void Lire(uint64_t* lues, int c) { lues[c >> 6] |= uint64_t(1) << (c & 63); }

} // namespace

template <bool SUIVRE> int DamierCompact::Saut(int depart, int pas, uint64_t* lues) const
{
    int c = depart + pas;
    int vide = 0;
    while (Libre(cases[c])) {
        if (SUIVRE)
            Lire(lues, c);
        vide++;
        c += pas;
    }
    if (SUIVRE)
        Lire(lues, c);
    if (cases[c] == HORS_DAMIER)
        return AUCUNE;
    c += pas;
    int vide_2 = 0;
    while (vide_2 != vide && Libre(cases[c])) {
        if (SUIVRE)
            Lire(lues, c);
        vide_2++;
        c += pas;
    }
    if (SUIVRE)
        Lire(lues, c);
    return cases[c] == TROU_VIDE ? c : AUCUNE;
}

// Landings found by one call are followed only after all six are listed, and a shallower call
// goes on over the entries its deeper calls appended: that is what makes the repeats. A square
// met again is already marked, and from it every landing has been entered, so it is skipped.
template <bool SUIVRE>
void DamierCompact::Sauts(
    int depart, uint16_t liste[NB_MOUVEMENTS], int& nb, int profondeur, uint64_t* lues)
{
    assert(profondeur < NB_MOUVEMENTS);
    int premier = nb;
    for (int pas : PAS_SAUTS) {
        int arrivee = Saut<SUIVRE>(depart, pas, lues);
        if (arrivee != AUCUNE && nb < NB_MOUVEMENTS)
            liste[nb++] = static_cast<uint16_t>(arrivee);
    }
    for (int k = premier; k < nb; k++) {
        int c = liste[k];
        if (cases[c] == TROU_VIDE) {
            cases[c] = MARQUE_PASSAGE;
            Sauts<SUIVRE>(c, liste, nb, profondeur + 1, lues);
        }
    }
}

template <bool SUIVRE>
int DamierCompact::Genere(int depart, uint16_t liste[NB_MOUVEMENTS], uint64_t* lues)
{
    if (SUIVRE) {
        std::fill(lues, lues + NB_MOTS, 0);
        Lire(lues, depart);
    }
    int nb = 0;
    for (int pas : PAS_SIMPLES) {
        if (SUIVRE)
            Lire(lues, depart + pas);
        if (cases[depart + pas] == TROU_VIDE)
            liste[nb++] = static_cast<uint16_t>(depart + pas);
    }
    int premier_saut = nb;
    int8_t code_depart = cases[depart];
    cases[depart] = MARQUE_PASSAGE;
    Sauts<SUIVRE>(depart, liste, nb, 0, lues);
    // Every landing was an empty hole when listed and has been entered since.
    for (int k = premier_saut; k < nb; k++)
        cases[liste[k]] = TROU_VIDE;
    cases[depart] = code_depart;
    return nb;
}

int DamierCompact::Destinations(int depart, uint16_t liste[NB_MOUVEMENTS])
{
    return Genere<false>(depart, liste, nullptr);
}

int DamierCompact::Destinations(int depart, uint16_t liste[NB_MOUVEMENTS], Lues lues)
{
    return Genere<true>(depart, liste, lues);
}

bool DamierCompact::Immobile(int depart) const
{
    for (int pas : PAS_SIMPLES)
        if (cases[depart + pas] == TROU_VIDE)
            return false;
    // The jump search marks its start first, but no straight walk reads the start again.
    for (int pas : PAS_SAUTS)
        if (Saut<false>(depart, pas, nullptr) != AUCUNE)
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

// randsup: one draw whatever the operands; on equality the draw's parity decides.
inline int Superieur(int un, int deux)
{
    int r = rand();
    return (r & 1) ? un > deux : un >= deux;
}

// A piece's move list on the board of some level, with the cells it was read from.
struct Liste {
    DamierCompact::Lues lues;
    int nb;
    int dmin, dmax; // rows from the piece's goal row of its nearest and farthest destination
    uint16_t cases[NB_MOUVEMENTS];
};

// The move lists of the two playing sides at one level of the search. A list is taken from the
// level above when the move in between (it changed cells a and b only) left every cell it read
// as it was; otherwise it is computed on this level's board.
struct Niveau {
    const Niveau* dessus;
    int a, b;
    bool rempli[2];
    const Liste* listes[2][10];
    Liste propres[2][10];
};

// One position of the search: the compact board, where the pieces stand, and the running sums
// that EvalueConfig and JoueurGagne would compute from scratch.
class Recherche {
public:
    struct Coup {
        int n, depart, arrivee;
        int8_t code_depart, code_arrivee;
    };

    void Charger(const Rizev_Virovoves& jeu, int numero)
    {
        damier.Charger(jeu.damier);
        camp_racine = numero;
        eval = 0;
        std::fill(loin, loin + 6, 0);
        for (int n = 0; n < NB_PIONS; n++) {
            const Pion& p = jeu.pions[n];
            assert(p.position.X >= 0 && p.position.X < NB_COLONNES);
            assert(p.position.Y >= 0 && p.position.Y < NB_LIGNES);
            position[n] = DamierCompact::Indice(p.position.X, p.position.Y);
            ligne_but[n] = p.but.Y;
            int d = Distance(n, position[n]);
            eval -= d;
            loin[n / 10] += d > DISTANCE_ARRIVE;
        }
        compte_bloque = nbcoups > 10;
        tirages = 0;
    }

    int Distance(int n, int c) const { return std::abs(DamierCompact::Ligne(c) - ligne_but[n]); }
    int Cote(int camp) const { return camp == camp_racine ? 0 : 1; }

    // DeplacerPion, with what it takes to undo it.
    Coup Jouer(int n, int arrivee)
    {
        Coup c { n, position[n], arrivee, damier.cases[position[n]], damier.cases[arrivee] };
        damier.cases[c.depart] = TROU_VIDE;
        damier.cases[arrivee] = static_cast<int8_t>(n);
        position[n] = arrivee;
        int avant = Distance(n, c.depart), apres = Distance(n, arrivee);
        eval += avant - apres;
        loin[n / 10] += (apres > DISTANCE_ARRIVE) - (avant > DISTANCE_ARRIVE);
        return c;
    }

    void Dejouer(const Coup& c)
    {
        int avant = Distance(c.n, c.depart), apres = Distance(c.n, c.arrivee);
        eval -= avant - apres;
        loin[c.n / 10] -= (apres > DISTANCE_ARRIVE) - (avant > DISTANCE_ARRIVE);
        position[c.n] = c.depart;
        damier.cases[c.arrivee] = c.code_arrivee;
        damier.cases[c.depart] = c.code_depart;
    }

    bool Gagne(int camp) const { return loin[camp] == 0; }

    bool Bloque(int camp) const
    {
        for (int n = camp * 10; n < camp * 10 + 10; n++)
            if (Distance(n, position[n]) >= DISTANCE_MAISON && damier.Immobile(position[n]))
                return true;
        return false;
    }

    void Calculer(int n, Liste& l)
    {
        l.nb = damier.Destinations(position[n], l.cases, l.lues);
        Bornes(n, l.cases, l.nb, l.dmin, l.dmax);
    }

    void Bornes(int n, const uint16_t* cases, int nb, int& dmin, int& dmax) const
    {
        dmin = NB_LIGNES;
        dmax = 0;
        for (int k = 0; k < nb; k++) {
            int d = Distance(n, cases[k]);
            dmin = std::min(dmin, d);
            dmax = std::max(dmax, d);
        }
    }

    void Remplir(Niveau& nv, int camp)
    {
        int cote = Cote(camp);
        const Niveau* dessus = nv.dessus && nv.dessus->rempli[cote] ? nv.dessus : nullptr;
        for (int k = 0; k < 10; k++) {
            const Liste* l = dessus ? dessus->listes[cote][k] : nullptr;
            if (!l || DamierCompact::Lue(l->lues, nv.a) || DamierCompact::Lue(l->lues, nv.b)) {
                Calculer(camp * 10 + k, nv.propres[cote][k]);
                l = &nv.propres[cote][k];
            }
            nv.listes[cote][k] = l;
        }
        nv.rempli[cote] = true;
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
            for (int k = 0; k < 10; k++) {
                int n = camp * 10 + k;
                const Liste* l = dessus.listes[cote][k];
                int nb = l->nb, dmin = l->dmin, dmax = l->dmax;
                if (DamierCompact::Lue(l->lues, a) || DamierCompact::Lue(l->lues, b)) {
                    uint16_t cases[NB_MOUVEMENTS];
                    nb = damier.Destinations(position[n], cases);
                    Bornes(n, cases, nb, dmin, dmax);
                }
                tirages += nb;
                if (nb == 0)
                    continue;
                int d0 = Distance(n, position[n]);
                if (max) {
                    bool finit = loin[camp] - (d0 > DISTANCE_ARRIVE) == 0 && dmin <= DISTANCE_ARRIVE;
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
                Coup c = Jouer(n, l.cases[i]);
                int score = ScoreCandidat(camp, max, niveau, nv, c);
                Dejouer(c);
                meilleur = max ? std::max(meilleur, score) : std::min(meilleur, score);
            }
        }
        return meilleur;
    }

    // The deeper levels' coin flips, made before the outermost level flips its own.
    void Tirer()
    {
        for (; tirages > 0; tirages--)
            (void)rand();
    }

    DamierCompact damier;
    int camp_racine;
    int position[NB_PIONS];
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
    Niveau racine;
    for (int nop = 0; nop < 10; nop++) {
        int n = numero * 10 + nop;
        if (premierappel)
            putchar('.');
        // On jeu itself: the caller sees these lists, and the first one must see any marks the
        // board came with.
        Pion& p = jeu.pions[n];
        jeu.DeplPos(p);
        jeu.damier.Effacer_Possibles();
        if (nop == 0) {
            r.Charger(jeu, numero);
            racine.dessus = nullptr;
            racine.a = racine.b = DamierCompact::AUCUNE;
            racine.rempli[0] = racine.rempli[1] = false;
            if (niveau >= 2)
                r.Remplir(racine, 5 - numero);
            if (niveau >= 3)
                r.Remplir(racine, numero);
        }
        for (int nb = 0; nb < p.nbmouvementspossibles; nb++) {
            Point d = p.mouvementspossibles[nb];
            Recherche::Coup c = r.Jouer(n, DamierCompact::Indice(d.X, d.Y));
            if (premierappel && r.Gagne(numero)) {
                no_pion = n;
                return d;
            }
            int pmax = r.ScoreCandidat(numero, max != 0, niveau, racine, c);
            r.Dejouer(c);
            r.Tirer();
            if (max ? Superieur(pmax, meilleur) : Superieur(meilleur, pmax)) {
                meilleur = pmax;
                no_pion = n;
                bestcoup = d;
            }
        }
    }
    if (premierappel)
        return bestcoup;
    return Point(meilleur, 0);
}
