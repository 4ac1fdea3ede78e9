// The game record's text as the strong player reads it: the record's squares to a position key.
#include "game/fort_record.h"

#include "game/fort_position.h"

namespace fort {

uint64_t CleDuRecord(const char* texte)
{
    const char* c = texte;
    for (int k = 0; k < 4; k++) {
        while (*c == ' ')
            c++;
        if (*c < '0' || *c > '9')
            return 0;
        while (*c >= '0' && *c <= '9')
            c++;
    }
    uint64_t cle = 0;
    int nb[2] = { 0, 0 };
    for (;;) {
        while (*c == ' ')
            c++;
        if (*c == '\0')
            break;
        const int camp = *c == 'b' ? 0 : *c == 'r' ? 1 : -1;
        if (camp < 0)
            return 0;
        c++;
        int n = 0, chiffres = 0;
        for (; *c >= '0' && *c <= '9' && chiffres < 3; c++, chiffres++)
            n = 10 * n + (*c - '0');
        if (chiffres == 0 || n < 1 || n > NB_CARRES || (*c != ' ' && *c != '\0'))
            return 0;
        cle ^= ZOBRIST.cle[camp][GEO.trouDuCarre[n - 1]];
        nb[camp]++;
    }
    return nb[0] == 10 && nb[1] == 10 ? cle : 0;
}

} // namespace fort
