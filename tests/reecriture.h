// The text a RecordLu stands for, written the slow, obvious way in memorise_coup's layout
// (record/coups.h): a record reads back right when this gives back the text read.
#ifndef REECRITURE_H
#define REECRITURE_H

#include "record/coups.h"

#include <string>

inline std::string Reecrit(const RecordLu& r)
{
    std::string t = std::to_string(r.oldx) + " " + std::to_string(r.oldy) + " "
        + std::to_string(r.newx) + " " + std::to_string(r.newy) + "  ";
    for (int k = 0; k < r.nbPions; k++)
        t += (r.pions[k].camp == 5 ? "r" : "b") + std::to_string(r.pions[k].carre) + " ";
    return t;
}

#endif
