// The strong player's tables of positions: the transposition table's entries, and the set of
// the game record's positions.
#ifndef FORT_TABLE_H
#define FORT_TABLE_H

#include <cstdint>
#include <cstring>

namespace fort {

enum TypeEntree : uint8_t { VIDE, EXACT, MINIMUM, MAXIMUM };

// One entry of the transposition table: a score bound and the best move found, for a position
// key with the side to move.
struct Entree {
    uint64_t cle;
    int16_t score;
    int8_t profondeur;
    uint8_t type;
    uint8_t de, vers;
};

const int BITS_TABLE = 17;
// Added to the key when camp 1 is to move.
const uint64_t TRAIT_CAMP_1 = 0x5bd1e9955bd1e995ULL;

// A set of position keys, open addressing in a fixed table; 0 is never stored.
class Cles {
public:
    void Vider() { memset(cles, 0, sizeof cles); }
    void Ajouter(uint64_t cle)
    {
        if (cle == 0)
            return;
        for (uint64_t i = cle;; i++) {
            uint64_t& c = cles[i & (TAILLE - 1)];
            if (c == cle)
                return;
            if (c == 0) {
                c = cle;
                return;
            }
        }
    }
    bool Contient(uint64_t cle) const
    {
        for (uint64_t i = cle;; i++) {
            uint64_t c = cles[i & (TAILLE - 1)];
            if (c == cle)
                return true;
            if (c == 0)
                return false;
        }
    }

private:
    // Four times the record's capacity: the table never fills.
    static const int TAILLE = 4096;
    uint64_t cles[TAILLE];
};

} // namespace fort

#endif
