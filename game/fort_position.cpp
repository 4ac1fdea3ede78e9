/*
 * Builds the search's position from the game's board and fills the key table. Charger computes
 * from zero the sums and key that Position::Jouer later adjusts move by move, so both must use the
 * same distance limits and keys.
 */
#include "game/fort_position.h"

#include <cassert>

namespace fort {

ClesZobrist::ClesZobrist()
{
    // splitmix64 from a fixed seed.
    uint64_t s = 0x9e3779b97f4a7c15ULL;
    for (auto& camp : cle)
        for (uint64_t& k : camp) {
            s += 0x9e3779b97f4a7c15ULL;
            // Only the copy is mixed, so s keeps advancing by equal steps.
            uint64_t z = s;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            k = z ^ (z >> 31);
        }
}

const ClesZobrist ZOBRIST;

void Position::Charger(const Rizev_Virovoves& jeu)
{
    pris = Trous {};
    for (int t = 0; t < NB_TROUS; t++)
        if (jeu.damier.Plateau[GEO.y[t]][GEO.x[t]] >= 0)
            pris.Ajouter(t);
    cle = 0;
    for (int c = 0; c < 2; c++) {
        distance[c] = dansBut[c] = aLaMaison[c] = 0;
        for (int k = 0; k < 10; k++) {
            const Point q = jeu.pions[Numero(c) * 10 + k].position;
            assert(jeu.damier.Case(q.Y, q.X) == Numero(c) * 10 + k);
            const int t = GEO.Indice(q.X, q.Y);
            trous[c][k] = static_cast<uint8_t>(t);
            const int d = Distance(c, t);
            distance[c] += d;
            dansBut[c] += d <= DISTANCE_BUT;
            aLaMaison[c] += d >= DISTANCE_MAISON;
            // XOR ignores order: two pieces of a camp trading holes leave the key unchanged.
            cle ^= ZOBRIST.cle[c][t];
        }
    }
}

} // namespace fort
