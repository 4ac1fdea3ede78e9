// The look-ahead search played on one compact board with make and unmake, instead of a copy of
// the whole game per candidate.
#ifndef MOTEUR_H
#define MOTEUR_H

#include "board/dames.h"

#include <cstdint>

// The 20 x 28 grid with one off-board row above and below and two off-board columns on either
// side, one byte per cell. A square is one index, each direction a constant index step, and every
// walk from a hole stops on an off-board cell inside the array, so no walk needs a bounds test.
// Cells hold the codes of Damier; the jump search marks in place and restores before returning.
class DamierCompact {
public:
    static const int LARGEUR = NB_COLONNES + 4;
    static const int HAUTEUR = NB_LIGNES + 2;
    static const int NB_CASES = LARGEUR * HAUTEUR;
    // Index 0 is off-board, so it also stands for "no square".
    static const int AUCUNE = 0;

    DamierCompact() = default;
    explicit DamierCompact(const Damier& d) { Charger(d); }
    void Charger(const Damier& d);

    // Column first, like Point. Squares of the 20 x 28 grid only.
    static int Indice(int x, int y) { return (y + 1) * LARGEUR + x + 2; }
    static int Ligne(int indice) { return indice / LARGEUR - 1; }
    static Point Carre(int indice) { return Point(indice % LARGEUR - 2, indice / LARGEUR - 1); }

    // One bit per cell, for the cells a computation has read.
    static const int NB_MOTS = (NB_CASES + 63) / 64;
    typedef uint64_t Lues[NB_MOTS];
    static bool Lue(const Lues lues, int c) { return (lues[c >> 6] >> (c & 63)) & 1; }

    // The destinations of the piece on `depart` as DeplPos lists them on this board: same order,
    // same repeats, at most NB_MOUVEMENTS. Returns the count. On return the board is exactly as
    // before; MP is not touched.
    int Destinations(int depart, uint16_t liste[NB_MOUVEMENTS]);
    // The same, also setting in `lues` (cleared first) every cell whose code the result depends
    // on: on any board that agrees with this one on those cells the list is the same.
    int Destinations(int depart, uint16_t liste[NB_MOUVEMENTS], Lues lues);

    // True when Destinations(depart) would be empty; looks only at the first step of each move.
    bool Immobile(int depart) const;

    int8_t cases[NB_CASES];

private:
    template <bool SUIVRE> int Saut(int depart, int pas, uint64_t* lues) const;
    template <bool SUIVRE>
    void Sauts(int depart, uint16_t liste[NB_MOUVEMENTS], int& nb, int profondeur, uint64_t* lues);
    template <bool SUIVRE> int Genere(int depart, uint16_t liste[NB_MOUVEMENTS], uint64_t* lues);
};

// Same contract, results and rand() draws as Rizev_Virovoves::ChoisirMeilleurCoup, dots on
// standard output included: jeu's pieces and board come back unchanged and free of
// possible-destination marks, and the pieces of side numero that the outermost loop reaches get
// fresh move lists (that loop runs DeplPos on jeu itself). What MP holds afterwards is unspecified.
// Below the outermost level only the value of a level matters, so those levels keep no scratch
// games and draw their coin flips in one batch just before the outermost level's own flip, and a
// move list is reused from the level above wherever the move in between left the cells it read
// unchanged. Allocation-free; uses only the stack (a few kilobytes per level).
Point ChoisirMeilleurCoupRapide(
    Rizev_Virovoves& jeu, int numero, int& no_pion, int max, int niveau, int premierappel);

#endif
