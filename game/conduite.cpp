#include "game/conduite.h"

#include <cassert>

Arbitre::Arbitre(int premier)
    : trait(premier)
{
    assert(premier == 0 || premier == 5);
}

Issue Arbitre::ApresTour(Rizev_Virovoves& jeu, bool joue)
{
    if (joue) {
        coups++;
        passes = 0;
    } else {
        passes++;
    }
    // A pass leaves the side's pieces where its last move put them, so it never wins; looking
    // all the same keeps one order for every turn.
    if (jeu.JoueurGagne(trait))
        return Issue::GAIN;
    if (coups >= COUPS_NULLE)
        return Issue::NULLE_COUPS;
    if (passes >= PASSES_NULLE)
        return Issue::NULLE_PASSES;
    trait = 5 - trait;
    return Issue::EN_COURS;
}
