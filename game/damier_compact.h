// The board as the look-ahead sees it: make and unmake on bit masks instead of a copy of the
// whole game per candidate, and the move lists DeplPos would give, found on those masks.
#ifndef DAMIER_COMPACT_H
#define DAMIER_COMPACT_H

#include "board/dames.h"
#include "board/geometrie.h"

#include <cstdint>

// The holes holding a piece are kept as one bit mask per line of the star (board/geometrie.h), so
// that a jump, a walk along one line, comes down to a few bit operations. The holes that are
// empty and unmarked, the only possible destinations, are one set. A hole that is in neither
// carries a mark: free on the path of a jump, but no destination. The off-board cells must be
// those of a Damier as built; walks from a hole never meet a spacer cell, so a piece there is
// merely one that can never move.
class DamierCompact {
public:
    // What the search for one list did, enough to tell whether the list still holds once a few
    // holes have changed: the holes read, which neighbours were steps, the holes entered by the
    // jump search (start first, at most the 37 holes of the start's quarter), and for each of
    // these and each direction of the jump search's order how far the walk read and where it
    // landed, if it did.
    struct Parcours {
        static const int NB_MAX = 37;
        int depart;
        int nb; // NB_MAX + 1 when there were too many to record
        Trous lues;
        Trous pas; // the neighbours that were steps
        uint8_t trous[NB_MAX];
        uint32_t lignes[NB_FAMILLES]; // per family, bit l: an entered hole lies on line l
        uint8_t portee[NB_MAX][NB_DIRECTIONS]; // holes read along the ray; PORTEE_BORD: to the edge
        uint8_t arrivee[NB_MAX][NB_DIRECTIONS]; // AUCUN when the jump found no landing
    };
    static const int PORTEE_BORD = 255;

    DamierCompact() = default;
    explicit DamierCompact(const Damier& d) { Charger(d); }
    // Returns how many holes carry a possible-destination mark.
    int Charger(const Damier& d);

    // The hole at column x, row y, or AUCUN when that cell of the grid is not a hole.
    static int Indice(int x, int y) { return GEO.Indice(x, y); }
    static Point Carre(int trou);

    // What Deplacer changed, for Annuler.
    struct Trace {
        uint16_t lignes[2][NB_FAMILLES];
        Trous vides;
    };
    // DeplacerPion's change on this board: `depart` becomes an empty hole, `arrivee` a piece.
    Trace Deplacer(int depart, int arrivee)
    {
        Trace trace;
        for (int f = 0; f < NB_FAMILLES; f++) {
            trace.lignes[0][f] = pions[f][GEO.ligne[depart][f]];
            trace.lignes[1][f] = pions[f][GEO.ligne[arrivee][f]];
        }
        trace.vides = vides;
        Poser(depart, false);
        vides.Ajouter(depart);
        vides.Retirer(arrivee);
        Poser(arrivee, true);
        return trace;
    }
    // Undoes Deplacer(depart, arrivee), given what it returned.
    void Annuler(int depart, int arrivee, const Trace& trace)
    {
        for (int f = 0; f < NB_FAMILLES; f++) {
            pions[f][GEO.ligne[arrivee][f]] = trace.lignes[1][f];
            pions[f][GEO.ligne[depart][f]] = trace.lignes[0][f];
        }
        vides = trace.vides;
    }

    // The destinations of the piece on hole `depart` as DeplPos lists them on this board: same
    // order, same repeats, at most NB_MOUVEMENTS. Returns the count. The board is left as it
    // was; MP is not touched. A piece off the holes, which can only be on a spacer cell, has
    // none: `depart` AUCUN gives an empty list.
    int Destinations(int depart, uint8_t liste[NB_MOUVEMENTS]);
    // The same, also recording how the list was found.
    int Destinations(int depart, uint8_t liste[NB_MOUVEMENTS], Parcours& parcours);
    // True when this board, which differs from the one `parcours` was recorded on in the
    // `nb` holes `changes` at most, still gives the same list from the same start. False may
    // also mean "not known". The board is left as it was.
    bool Inchange(const Parcours& parcours, const int* changes, int nb);

    // True when Destinations(depart) would be empty; looks only at the first step of each move.
    bool Immobile(int depart) const;

    bool operator==(const DamierCompact& d) const;

    uint16_t pions[NB_FAMILLES][NB_LIGNES_FAMILLE]; // per line, bit k: a piece on its k-th hole
    Trous vides;

private:
    void Poser(int trou, bool pion)
    {
        for (int f = 0; f < NB_FAMILLES; f++) {
            uint16_t bit = static_cast<uint16_t>(1u << GEO.rang[trou][f]);
            uint16_t& m = pions[f][GEO.ligne[trou][f]];
            m = pion ? (m | bit) : (m & ~bit);
        }
    }
    // The jump in the jump search's k-th direction from `depart`, without its last test (is the
    // landing free).
    template <int k> int Miroir(int depart, int& portee) const;
    void Ajouter(int miroir, uint8_t liste[NB_MOUVEMENTS], int& nb) const;
    template <bool SUIVRE>
    void Sauts(int depart, uint8_t liste[NB_MOUVEMENTS], int& nb, int profondeur, Parcours* p);
    template <bool SUIVRE> int Genere(int depart, uint8_t liste[NB_MOUVEMENTS], Parcours* p);
    void Noter(Parcours& parcours, int depart, const int portees[], const int miroirs[]) const;
    bool RayonInchange(const Parcours& parcours, int i, int change, int famille) const;
};

#endif
