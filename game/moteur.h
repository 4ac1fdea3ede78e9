// The look-ahead search played on one compact board with make and unmake, instead of a copy of
// the whole game per candidate.
#ifndef MOTEUR_H
#define MOTEUR_H

#include "board/dames.h"

#include <cstdint>

// A set of the star's 121 holes, bit t for hole t; holes are numbered in reading order (row by
// row from the top, left to right).
struct Trous {
    uint64_t mots[2];

    bool Contient(int t) const { return (mots[t >> 6] >> (t & 63)) & 1; }
    void Ajouter(int t) { mots[t >> 6] |= uint64_t(1) << (t & 63); }
    void Retirer(int t) { mots[t >> 6] &= ~(uint64_t(1) << (t & 63)); }
};

// The board as the search sees it. The star's holes lie on straight lines in three families
// (rows and the two diagonals), each line at most 13 holes long and without gaps; the holes
// holding a piece are kept as one bit mask per line, so that a jump, a walk along one line,
// comes down to a few bit operations. The holes that are empty and unmarked, the only possible
// destinations, are one set. A hole that is in neither carries a mark: free on the path of a
// jump, but no destination. The off-board cells must be those of a Damier as built; walks from
// a hole never meet a spacer cell, so a piece there is merely one that can never move.
class DamierCompact {
public:
    static const int NB_TROUS = 121;
    // Stands for "no hole" in lists and tables; never a member of a set.
    static const int AUCUN = NB_TROUS;
    static const int NB_LIGNES_FAMILLE = 17;

    // What the search for one list did, enough to tell whether the list still holds once a few
    // holes have changed: the holes read, which neighbours were steps, the holes entered by the
    // jump search (start first, at most the 37 holes of the start's quarter), and for each of
    // these and each direction how far the walk read and where it landed, if it did.
    struct Parcours {
        static const int NB_MAX = 37;
        int depart;
        int nb; // NB_MAX + 1 when there were too many to record
        Trous lues;
        Trous pas; // the neighbours that were steps
        uint8_t trous[NB_MAX];
        uint32_t lignes[3]; // per family, bit l: an entered hole lies on line l
        uint8_t portee[NB_MAX][6]; // holes read along the ray; PORTEE_BORD: up to the edge
        uint8_t arrivee[NB_MAX][6]; // AUCUN when the jump found no landing
    };
    static const int PORTEE_BORD = 255;

    DamierCompact() = default;
    explicit DamierCompact(const Damier& d) { Charger(d); }
    // Returns how many holes carry a possible-destination mark.
    int Charger(const Damier& d);

    // The hole at column x, row y, or AUCUN when that cell of the grid is not a hole.
    static int Indice(int x, int y);
    static Point Carre(int trou);

    // What Deplacer changed, for Annuler.
    struct Trace {
        uint16_t lignes[2][3];
        Trous vides;
    };
    // DeplacerPion's change on this board: `depart` becomes an empty hole, `arrivee` a piece.
    Trace Deplacer(int depart, int arrivee);
    // Undoes Deplacer(depart, arrivee), given what it returned.
    void Annuler(int depart, int arrivee, const Trace& trace);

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

    uint16_t pions[3][NB_LIGNES_FAMILLE]; // per family and line, bit k: a piece on its k-th hole
    Trous vides;

private:
    void Poser(int trou, bool pion);
    template <int sens> int Miroir(int depart, int& portee) const;
    void Ajouter(int miroir, uint8_t liste[NB_MOUVEMENTS], int& nb) const;
    template <bool SUIVRE>
    void Sauts(int depart, uint8_t liste[NB_MOUVEMENTS], int& nb, int profondeur, Parcours* p);
    template <bool SUIVRE> int Genere(int depart, uint8_t liste[NB_MOUVEMENTS], Parcours* p);
};

// Same contract, results and rand() draws as Rizev_Virovoves::ChoisirMeilleurCoup, dots on
// standard output included, for any position whose pieces stand on holes of the star or on
// spacer cells, where they can never move (asserted). jeu's pieces and board come back
// unchanged and free of possible-destination marks; the pieces of side numero that the
// outermost loop reaches get the move lists DeplPos would give them; MP is not touched.
// Below the outermost level only a level's value matters, and it does not depend on how equal
// scores fall: those levels keep no scratch games, count their coin flips and draw them in one
// batch just before the outermost level's own flip, and reuse a move list from the level above
// wherever the move in between changed none of the holes it read. Allocation-free; uses only
// the stack, about 13 kilobytes per level.
Point ChoisirMeilleurCoupRapide(
    Rizev_Virovoves& jeu, int numero, int& no_pion, int max, int niveau, int premierappel);

#endif
