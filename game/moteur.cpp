// The look-ahead search on the compact board: make and unmake, move lists reused from the level
// above where the move in between changed nothing they read, the deeper levels' coin flips
// counted and drawn in one batch.
#include "game/moteur.h"

#include "game/damier_compact.h"
#include "game/tirages.h"
#include "record/coups.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace {

const int SCORE_GAGNE = 4000;
const int SCORE_MAX_DEPART = -2000; // also the score of a move that leaves the other side stuck
const int SCORE_MIN_DEPART = 2000;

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
        campRacine = numero;
        eval = 0;
        std::fill(loin, loin + 6, 0);
        for (int n = 0; n < NB_PIONS; n++) {
            const Pion& p = jeu.pions[n];
            // Off the holes (AUCUN) only on a spacer cell, where a piece can never move.
            position[n] = DamierCompact::Indice(p.position.X, p.position.Y);
            assert(position[n] != AUCUN || (p.position.X + p.position.Y) % 2 != 0);
            ligne[n] = p.position.Y;
            ligneBut[n] = p.but.Y;
            int d = Distance(n);
            eval -= d;
            loin[n / 10] += d > DISTANCE_BUT;
        }
        compteBloque = nbcoups > 10;
        tirages = 0;
        return marques;
    }

    // Rows between piece n and its goal row, where it stands or on hole t.
    int Distance(int n) const { return std::abs(ligne[n] - ligneBut[n]); }
    int Distance(int n, int t) const { return std::abs(GEO.y[t] - ligneBut[n]); }
    int Cote(int camp) const { return camp == campRacine ? 0 : 1; }

    // DeplacerPion, with what it takes to undo it.
    Coup Jouer(int n, int arrivee)
    {
        Coup c { n, position[n], arrivee, damier.Deplacer(position[n], arrivee) };
        position[n] = arrivee;
        int avant = Distance(n), apres = Distance(n, arrivee);
        ligne[n] = GEO.y[arrivee];
        eval += avant - apres;
        loin[n / 10] += (apres > DISTANCE_BUT) - (avant > DISTANCE_BUT);
        return c;
    }

    void Dejouer(const Coup& c)
    {
        ligne[c.n] = GEO.y[c.depart];
        int avant = Distance(c.n), apres = Distance(c.n, c.arrivee);
        eval -= avant - apres;
        loin[c.n / 10] -= (apres > DISTANCE_BUT) - (avant > DISTANCE_BUT);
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
        if (compteBloque && Bloque(5 - camp))
            return SCORE_MAX_DEPART;
        return ValeurNiveau(5 - camp, !max, niveau - 1, nv, c.depart, c.arrivee);
    }

    // The last level, reached from `dessus` by a move that changed cells a and b: only the count
    // and the nearest or farthest destination of each list matter here.
    int ValeurDernierNiveau(int camp, bool max, const Niveau& dessus, int a, int b)
    {
        int meilleur = max ? SCORE_MAX_DEPART : SCORE_MIN_DEPART;
        const int cote = Cote(camp);
        assert(dessus.rempli[cote]);
        const uint16_t touchees = dessus.lecteurs[cote][a] | dessus.lecteurs[cote][b];
        int changes[2] = { a, b };
        for (int k = 0; k < 10; k++) {
            const int n = camp * 10 + k;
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
            const int d0 = Distance(n);
            if (max) {
                const bool finit = loin[camp] - (d0 > DISTANCE_BUT) == 0 && dmin <= DISTANCE_BUT;
                meilleur = std::max(meilleur, finit ? SCORE_GAGNE : eval + d0 - dmin);
            } else {
                meilleur = std::min(meilleur, eval + d0 - dmax);
            }
        }
        return meilleur;
    }

    // A level below the outermost one, reached from `dessus` by a move that changed cells a and
    // b. Its value does not depend on the coin flips: an equal score replaces the best with the
    // same number. So it is the extreme score, bounded by the starting value, and the level only
    // has to count its draws.
    int ValeurNiveau(int camp, bool max, int niveau, const Niveau& dessus, int a, int b)
    {
        if (niveau == 1)
            return ValeurDernierNiveau(camp, max, dessus, a, b);
        int meilleur = max ? SCORE_MAX_DEPART : SCORE_MIN_DEPART;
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

    // What DeplPos then Effacer_Possibles would leave for piece n: the list in the piece, no
    // mark; the holes in `liste`.
    int ListeDuPion(Pion& p, int n, uint8_t liste[NB_MOUVEMENTS])
    {
        const int nb = damier.Destinations(position[n], liste);
        p.nbmouvementspossibles = nb;
        for (int k = 0; k < nb; k++)
            p.mouvementspossibles[k] = DamierCompact::Carre(liste[k]);
        return nb;
    }

    // The outermost level's lists of the sides the levels below will read.
    void RemplirRacine(Niveau& racine, int numero, int niveau)
    {
        if (niveau >= 2)
            Remplir(racine, 5 - numero);
        if (niveau >= 3)
            Remplir(racine, numero);
    }

    // The deeper levels' coin flips, made before the outermost level flips its own.
    void Tirer(Tirages& t)
    {
        t.Passer(tirages);
        tirages = 0;
    }

    DamierCompact damier;
    int campRacine;
    int position[NB_PIONS]; // hole, or AUCUN
    int ligne[NB_PIONS];
    int ligneBut[NB_PIONS];
    int eval;
    int loin[6]; // pieces of each side farther than DISTANCE_BUT rows from their goal row
    bool compteBloque;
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
        uint8_t liste[NB_MOUVEMENTS];
        Pion& p = jeu.pions[n];
        const int nb = r.ListeDuPion(p, n, liste);
        if (nop == 0) {
            if (marques > 0) {
                jeu.damier.Effacer_Possibles();
                r.damier.Charger(jeu.damier);
            }
            r.RemplirRacine(racine, numero, niveau);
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
