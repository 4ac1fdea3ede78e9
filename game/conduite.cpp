#include "game/conduite.h"

#include <cassert>

Arbitre::Arbitre(int premier, RegleGain regleDeGain)
    : trait(premier)
    , regle(regleDeGain)
{
    assert(premier == 0 || premier == 5);
}

Issue IssueDuTour(bool gagne, int coupsFaits, int passesDeSuite)
{
    if (gagne)
        return Issue::GAIN;
    if (coupsFaits >= COUPS_NULLE)
        return Issue::NULLE_COUPS;
    if (passesDeSuite >= PASSES_NULLE)
        return Issue::NULLE_PASSES;
    return Issue::EN_COURS;
}

Issue Arbitre::ApresTour(Rizev_Virovoves& jeu, bool joue)
{
    if (joue) {
        coupsFaits++;
        passesDeSuite = 0;
    } else {
        passesDeSuite++;
    }
    // A pass leaves the side's pieces where its last move put them, so it never wins; looking
    // all the same keeps one order for every turn.
    const Issue issue = IssueDuTour(CampGagne(jeu, trait, regle), coupsFaits, passesDeSuite);
    if (issue == Issue::EN_COURS)
        trait = 5 - trait;
    return issue;
}
