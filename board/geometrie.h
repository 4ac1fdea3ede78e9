// The star's geometry, written once: its 121 holes, their neighbours, the straight lines and rays
// through them, the rows between a hole and each playing side's goal row, and the record's square
// numbers. Filled once before main from the board as Damier builds it, then only read: the board,
// the look-ahead, the strong player and the game record all take their geometry from here.
#ifndef GEOMETRIE_H
#define GEOMETRIE_H

#include "board/dames.h"

#include <cstdint>

// Holes are numbered 0 to NB_TROUS - 1 in reading order (row by row from the top, left to right).
const int NB_TROUS = 121;
// Stands for "no hole" in every list and table; never a member of a set of holes.
const int AUCUN = NB_TROUS;

// A set of holes, bit t for hole t.
struct Trous {
    uint64_t mots[2];

    bool Contient(int t) const { return (mots[t >> 6] >> (t & 63)) & 1; }
    void Ajouter(int t) { mots[t >> 6] |= uint64_t(1) << (t & 63); }
    void Retirer(int t) { mots[t >> 6] &= ~(uint64_t(1) << (t & 63)); }
};

// The six directions, numbered in the order of the single steps (Damier::SimpleDepl): up-left,
// down-left, left, right, up-right, down-right. PAS gives each as a (column, row) offset, the one
// place the offsets are written; SENS names each by its code for incrij and Damier::saut.
const int NB_DIRECTIONS = 6;
constexpr int PAS[NB_DIRECTIONS][2]
    = { { -1, -1 }, { -1, 1 }, { -2, 0 }, { 2, 0 }, { 1, -1 }, { 1, 1 } };
constexpr int SENS[NB_DIRECTIONS] = { 1, 3, -2, -1, 2, 4 };
// The direction of one of incrij's codes, or -1 for any other number.
constexpr int DirectionDuSens(int sens)
{
    for (int d = 0; d < NB_DIRECTIONS; d++)
        if (SENS[d] == sens)
            return d;
    return -1;
}
// The jump search's order (Damier::Sauts): left, right, up-left, up-right, down-left,
// down-right.
constexpr int ORDRE_SAUTS[NB_DIRECTIONS] = { 2, 3, 0, 4, 1, 5 };

// The star's holes lie on straight lines in three families: rows, the up-left to down-right
// diagonals and the up-right to down-left ones; AVANCE is the step along a family's lines, the
// way holes are numbered along them. Each line is a run of holes without gaps between two
// off-board cells, at most LONGUEUR_LIGNE_MAX long; a family has NB_LIGNES_FAMILLE lines.
const int NB_FAMILLES = 3;
const int NB_LIGNES_FAMILLE = 17;
const int LONGUEUR_LIGNE_MAX = 13;
constexpr int AVANCE[NB_FAMILLES][2] = { { 2, 0 }, { 1, 1 }, { -1, 1 } };
// Per direction, the family of lines it runs along and whether it runs along AVANCE.
constexpr int FAMILLE[NB_DIRECTIONS] = { 1, 2, 0, 0, 2, 1 };
constexpr bool CROISSANT[NB_DIRECTIONS] = { false, true, false, true, false, true };

// Rows between a piece and its goal row: side 0's goal row is 18, side 5's is 0, so a piece in
// its target is 1 to DISTANCE_BUT rows from it and a piece at home DISTANCE_MAISON or more. A side
// has won when all ten pieces are within DISTANCE_BUT rows, has nearly won within
// DISTANCE_PRESQUE.
const int LIGNE_BUT_0 = 18;
const int LIGNE_BUT_5 = 0;
const int DISTANCE_BUT = 4;
const int DISTANCE_PRESQUE = 6;
const int DISTANCE_MAISON = 14;
inline int DistanceBut(int numero, int ligne)
{
    return numero == 0 ? LIGNE_BUT_0 - ligne : ligne - LIGNE_BUT_5;
}

// The record numbers, from 1 in reading order, the NB_CARRES holes of the star that are empty or
// hold a piece of side 0 or 5: sides 1 to 4 never move, so their 40 holes are left out. True
// for a cell code the record's numbering counts (memorise_coup scans the board with it).
const int NB_CARRES = 81;
inline bool CaseNumerotee(int code)
{
    return code != HORS_DAMIER && code != ESPACEUR && !(code >= 10 && code < 50);
}

struct Geometrie {
    uint8_t trou[NB_LIGNES][NB_COLONNES]; // the hole of a cell, or AUCUN
    int8_t x[NB_TROUS], y[NB_TROUS];
    uint8_t voisin[NB_TROUS][NB_DIRECTIONS]; // AUCUN off the star
    Trous voisins[NB_TROUS];
    // Hole t lies on line ligne[t][f] of family f, as its rang[t][f]-th hole along AVANCE.
    uint8_t ligne[NB_TROUS][NB_FAMILLES], rang[NB_TROUS][NB_FAMILLES];
    uint8_t trouLigne[NB_FAMILLES][NB_LIGNES_FAMILLE][LONGUEUR_LIGNE_MAX];
    uint8_t longueurLigne[NB_FAMILLES][NB_LIGNES_FAMILLE];
    // From hole t in direction d, the holes met before the first off-board cell, nearest first,
    // as a list and as a set.
    uint8_t rayon[NB_TROUS][NB_DIRECTIONS][LONGUEUR_LIGNE_MAX];
    uint8_t longueurRayon[NB_TROUS][NB_DIRECTIONS];
    Trous rayonTrous[NB_TROUS][NB_DIRECTIONS];
    // Rows from the goal row of side 0 (index 0) and of side 5 (index 1).
    uint8_t distanceBut[2][NB_TROUS];
    // The record's number of a hole (0 for the holes of sides 1 to 4), and the hole of number
    // n at trouDuCarre[n - 1].
    uint8_t carre[NB_TROUS];
    uint8_t trouDuCarre[NB_CARRES];

    Geometrie();
    // The hole at column x, row y; AUCUN for any other cell or a position outside the grid.
    int Indice(int colonne, int rangee) const
    {
        if (rangee < 0 || rangee >= NB_LIGNES || colonne < 0 || colonne >= NB_COLONNES)
            return AUCUN;
        return trou[rangee][colonne];
    }
    Point PointDuTrou(int t) const { return Point(x[t], y[t]); }
};

// Built before main runs from Damier and the game's set-up; no static constructor reads it.
extern const Geometrie GEO;

#endif
