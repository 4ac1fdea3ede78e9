// Stand-in until play by experience lands: it never chooses, so the turn falls back to its
// first legal move, and there is no semantic space to rebuild.
#include "board/dames.h"
#include "record/experience.h"

Point Rizev_Virovoves::MeilleurCoupParLExperience(int numero, int& no_pion)
{
    return Point();
}

void EspaceSemantique()
{
}
