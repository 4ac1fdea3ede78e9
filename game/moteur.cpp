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

int DamierCompact::Saut(int depart, int pas) const
{
    int c = depart + pas;
    int vide = 0;
    while (Libre(cases[c])) {
        vide++;
        c += pas;
    }
    if (cases[c] == HORS_DAMIER)
        return AUCUNE;
    c += pas;
    int vide_2 = 0;
    while (vide_2 != vide && Libre(cases[c])) {
        vide_2++;
        c += pas;
    }
    return cases[c] == TROU_VIDE ? c : AUCUNE;
}

// Landings found by one call are followed only after all six are listed, and a shallower call
// goes on over the entries its deeper calls appended: that is what makes the repeats. A square
// met again is already marked, and from it every landing has been entered, so it is skipped.
void DamierCompact::Sauts(int depart, uint16_t liste[NB_MOUVEMENTS], int& nb, int profondeur)
{
    assert(profondeur < NB_MOUVEMENTS);
    int premier = nb;
    for (int pas : PAS_SAUTS) {
        int arrivee = Saut(depart, pas);
        if (arrivee != AUCUNE && nb < NB_MOUVEMENTS)
            liste[nb++] = static_cast<uint16_t>(arrivee);
    }
    for (int k = premier; k < nb; k++) {
        int c = liste[k];
        if (cases[c] == TROU_VIDE) {
            cases[c] = MARQUE_PASSAGE;
            Sauts(c, liste, nb, profondeur + 1);
        }
    }
}

int DamierCompact::Destinations(int depart, uint16_t liste[NB_MOUVEMENTS])
{
    int nb = 0;
    for (int pas : PAS_SIMPLES)
        if (cases[depart + pas] == TROU_VIDE)
            liste[nb++] = static_cast<uint16_t>(depart + pas);
    int premier_saut = nb;
    int8_t code_depart = cases[depart];
    cases[depart] = MARQUE_PASSAGE;
    Sauts(depart, liste, nb, 0);
    // Every landing was an empty hole when listed and has been entered since.
    for (int k = premier_saut; k < nb; k++)
        cases[liste[k]] = TROU_VIDE;
    cases[depart] = code_depart;
    return nb;
}

bool DamierCompact::Immobile(int depart) const
{
    for (int pas : PAS_SIMPLES)
        if (cases[depart + pas] == TROU_VIDE)
            return false;
    // The jump search marks its start first, but no straight walk reads the start again.
    for (int pas : PAS_SAUTS)
        if (Saut(depart, pas) != AUCUNE)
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

// One position of the search: the compact board, where the pieces stand, and the running sums
// that EvalueConfig and JoueurGagne would compute from scratch.
class Recherche {
public:
    struct Coup {
        int n, depart, arrivee;
        int8_t code_depart, code_arrivee;
    };

    void Charger(const Rizev_Virovoves& jeu)
    {
        damier.Charger(jeu.damier);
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

    // The score of a candidate of side camp, once played: the four rules in their order.
    int ScoreCandidat(int camp, bool max, int niveau)
    {
        if (max && Gagne(camp))
            return SCORE_GAGNE;
        if (niveau == 1)
            return eval;
        if (compte_bloque && Bloque(5 - camp))
            return SCORE_MAX_DEPART;
        return ValeurNiveau(5 - camp, !max, niveau - 1);
    }

    // A level below the outermost one. Its value does not depend on the coin flips: an equal
    // score replaces the best with the same number. So it is the extreme score, bounded by the
    // starting value, and the level only has to count its draws.
    int ValeurNiveau(int camp, bool max, int niveau)
    {
        int meilleur = max ? SCORE_MAX_DEPART : SCORE_MIN_DEPART;
        uint16_t liste[NB_MOUVEMENTS];
        for (int n = camp * 10; n < camp * 10 + 10; n++) {
            int nb = damier.Destinations(position[n], liste);
            tirages += nb;
            if (niveau == 1) {
                int d0 = Distance(n, position[n]);
                int loin_autres = loin[camp] - (d0 > DISTANCE_ARRIVE);
                for (int k = 0; k < nb; k++) {
                    int d = Distance(n, liste[k]);
                    if (max) {
                        int score = loin_autres + (d > DISTANCE_ARRIVE) == 0 ? SCORE_GAGNE
                                                                               : eval + d0 - d;
                        meilleur = std::max(meilleur, score);
                    } else {
                        meilleur = std::min(meilleur, eval + d0 - d);
                    }
                }
            } else {
                for (int k = 0; k < nb; k++) {
                    Coup c = Jouer(n, liste[k]);
                    int score = ScoreCandidat(camp, max, niveau);
                    Dejouer(c);
                    meilleur = max ? std::max(meilleur, score) : std::min(meilleur, score);
                }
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
    for (int nop = 0; nop < 10; nop++) {
        int n = numero * 10 + nop;
        if (premierappel)
            putchar('.');
        // On jeu itself: the caller sees these lists, and the first one must see any marks the
        // board came with.
        Pion& p = jeu.pions[n];
        jeu.DeplPos(p);
        jeu.damier.Effacer_Possibles();
        if (nop == 0)
            r.Charger(jeu);
        for (int nb = 0; nb < p.nbmouvementspossibles; nb++) {
            Point d = p.mouvementspossibles[nb];
            Recherche::Coup c = r.Jouer(n, DamierCompact::Indice(d.X, d.Y));
            if (premierappel && r.Gagne(numero)) {
                no_pion = n;
                return d;
            }
            int pmax = r.ScoreCandidat(numero, max != 0, niveau);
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
