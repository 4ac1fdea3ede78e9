// The rule that gives a game its winner, written once: the game driver (game/conduite.h), the
// strong player's search (game/fort_recherche.h) and the window's commands all ask it.
#ifndef REGLES_H
#define REGLES_H

#include "board/dames.h"

enum class RegleGain {
    // A side wins when its ten pieces stand in the opposite point: JoueurGagne, the default of
    // every program.
    CLASSIQUE,
    // Also when the opposite point is full, the side's own pieces and the opponent's still at
    // home together, with at least one of its own there: a side can no longer stall a lost game
    // by never leaving home (the rule of the public two-player benchmark).
    ANTI_BLOCAGE,
};

// The rule on counts: `miens` of the side's pieces stand in its target, `adverses` of the
// opponent's are still at home, which is the same point.
inline bool CibleGagnee(int miens, int adverses, RegleGain regle)
{
    return miens == 10
        || (regle == RegleGain::ANTI_BLOCAGE && miens >= 1 && miens + adverses == 10);
}

// Whether side numero (0 or 5) has won jeu's position under regle. Under CLASSIQUE this is
// jeu.JoueurGagne(numero) itself.
bool CampGagne(Rizev_Virovoves& jeu, int numero, RegleGain regle);

#endif
