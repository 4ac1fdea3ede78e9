// The game record's positions as the strong player knows them: the record's squares, read by
// the record's own reader, to a position key.
#include "game/fort_record.h"

#include "game/fort_position.h"
#include "record/coups.h"

namespace fort {

uint64_t CleDuRecord(const char* texte)
{
    RecordLu record;
    if (!LireRecord(texte, record))
        return 0;
    uint64_t cle = 0;
    int nb[2] = { 0, 0 };
    for (int k = 0; k < record.nbPions; k++) {
        const int camp = record.pions[k].camp == 5 ? 1 : 0;
        cle ^= ZOBRIST.cle[camp][GEO.trouDuCarre[record.pions[k].carre - 1]];
        nb[camp]++;
    }
    return nb[0] == 10 && nb[1] == 10 ? cle : 0;
}

} // namespace fort
