// The position as the strong player's search sees it: the holes of sides 0 and 5 with make and
// unmake, the running sums the evaluation reads, the position key, and the move generation.
#ifndef FORT_POSITION_H
#define FORT_POSITION_H

#include "board/dames.h"
#include "board/geometrie.h"
#include "game/fort.h"

#include <cstdint>

namespace fort {

// A piece reaches at most 42 distinct holes (6 steps and the 36 other holes of the quarter its
// jumps keep to), so a side has at most 420 moves.
const int COUPS_CAMP_MAX = 448;
const int PLY_MAX = PROFONDEUR_FORT_MAX + 2;

// Inside the search a side is a camp: 0 for side 0, 1 for side 5.
inline int Camp(int numero) { return numero == 0 ? 0 : 1; }
inline int Numero(int camp) { return camp == 0 ? 0 : 5; }
// Rows between hole t and camp c's goal row: 1 to DISTANCE_BUT in the target, DISTANCE_MAISON
// or more at home.
inline int Distance(int c, int t) { return GEO.distanceBut[c][t]; }

struct Coup {
    uint8_t pion; // 0-9 within the camp
    uint8_t de, vers;
    int8_t gain; // rows won
};

inline bool operator==(const Coup& a, const Coup& b) { return a.de == b.de && a.vers == b.vers; }

// The position keys' random numbers, per camp and hole; from a fixed generator, not rand(): the
// keys must not depend on the look-ahead's draws.
struct ClesZobrist {
    uint64_t cle[2][NB_TROUS];
    ClesZobrist();
};
extern const ClesZobrist ZOBRIST;

// The pieces of the four other sides never move, so only which holes are taken matters about
// them.
struct Position {
    Trous pris; // the taken holes, of every side
    uint8_t trous[2][10];
    int distance[2]; // sum of the ten row distances
    int dansBut[2]; // pieces in the target
    int aLaMaison[2]; // pieces still in their own starting point
    uint64_t cle; // the two camps' holes; the side to move is added by the table's users

    // The board, not the pieces, says which holes are taken, as for DeplPos.
    void Charger(const Rizev_Virovoves& jeu);

    void Jouer(int c, const Coup& m)
    {
        pris.Retirer(m.de);
        pris.Ajouter(m.vers);
        trous[c][m.pion] = m.vers;
        const int avant = Distance(c, m.de), apres = Distance(c, m.vers);
        distance[c] += apres - avant;
        dansBut[c] += (apres <= DISTANCE_BUT) - (avant <= DISTANCE_BUT);
        aLaMaison[c] += (apres >= DISTANCE_MAISON) - (avant >= DISTANCE_MAISON);
        cle ^= ZOBRIST.cle[c][m.de] ^ ZOBRIST.cle[c][m.vers];
    }

    void Dejouer(int c, const Coup& m)
    {
        Coup inverse = m;
        inverse.de = m.vers;
        inverse.vers = m.de;
        Jouer(c, inverse);
    }

    // Fills m with camp c's move from `de` to `vers` when c has a piece on `de` and `vers` is
    // empty: enough for a move the table recorded in a position with the same key.
    bool Plausible(int c, int de, int vers, Coup& m) const
    {
        if (de == vers || pris.Contient(vers))
            return false;
        for (int k = 0; k < 10; k++)
            if (trous[c][k] == de) {
                m.pion = static_cast<uint8_t>(k);
                m.de = static_cast<uint8_t>(de);
                m.vers = static_cast<uint8_t>(vers);
                m.gain = static_cast<int8_t>(Distance(c, de) - Distance(c, vers));
                return true;
            }
        return false;
    }

    // True when camp c has a piece next to hole t.
    bool Voisin(int t, int c) const
    {
        for (int d = 0; d < NB_DIRECTIONS; d++)
            if (GEO.voisin[t][d] != AUCUN)
                for (int k = 0; k < 10; k++)
                    if (trous[c][k] == GEO.voisin[t][d])
                        return true;
        return false;
    }

    // Whether camp c has won under regle (game/regles.h): the opponent's pieces at home stand
    // in c's target.
    bool Gagne(int c, RegleGain regle) const
    {
        return CibleGagnee(dansBut[c], aLaMaison[1 - c], regle);
    }

    // Move generation (game/fort_coups.cpp).
    // The landing of one jump from t in direction d, as Damier::saut finds it, or AUCUN.
    int Saut(int t, int d) const;
    // The distinct destinations of the piece on hole `depart`: DeplPos's list without its
    // repeats, in an order of its own. Returns the count.
    int Destinations(int depart, uint8_t* liste);
    // Camp c's moves, piece by piece; at most COUPS_CAMP_MAX.
    int Coups(int c, Coup* coups);
    // True when camp c's piece on t has a move that brings it nearer its goal row.
    bool Avance(int c, int t);
};

} // namespace fort

#endif
