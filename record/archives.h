// The stored games of a game file, for a viewer that shows one game at a time: one streaming pass
// finds where each game starts, and a game's records are read when it is shown, so that memory
// stays bounded by one game whatever the file's size.
//
// Each line is read by LireLigneStockee (fichier_parties.h): a stored line is a record, empty
// lines and the header's "#" lines are the layout's own, any other line is unreadable, skipped
// and counted. Games follow one another without a separator: a new game starts where the score
// changes, where the pieces of both sides stand back near their start (fewer pieces away from
// home by more than two), or after NB_COUPS_MAX records, which store never exceeds.
#ifndef ARCHIVES_H
#define ARCHIVES_H

#include "record/coups.h"
#include "record/fichiers.h"

#include <vector>

struct PartieIndexee {
    long long debut; // byte offset of the game's first record line
    int nbCoups; // its records, 1 to NB_COUPS_MAX
    int score;
    // Its records that hold the position after their move: the window records its person's
    // moves after making them, the computer's before (RecordApresLeCoup).
    int coupsApres = 0;
};

struct IndexParties {
    std::vector<PartieIndexee> parties; // in the file's order
    long long lignesIllisibles = 0;
};

// One pass over the regular file chemin (refused without blocking when it is anything else).
// Returns false with erreur filled when it cannot be opened or read; index then holds nothing.
bool IndexerParties(const char* chemin, IndexParties& index, ErreurFichier& erreur);

// True when the record's position already shows its move: the destination holds a piece of
// side 0 or 5 and the origin is empty (memorise_coup called after DeplacerPion, as the window
// does for its person). A computer's record shows the origin full and the destination empty.
bool RecordApresLeCoup(const RecordLu& record);

struct CoupStocke {
    int score;
    RecordLu record;
};

// The records of partie, as IndexerParties found it, read from its offset: unreadable lines are
// skipped as the index skipped them. Refused when the file no longer holds that game there (cut,
// rewritten: the records found differ in number or score); the file only grown is fine.
bool LirePartieStockee(const char* chemin, const PartieIndexee& partie,
    std::vector<CoupStocke>& lus, ErreurFichier& erreur);

#endif
