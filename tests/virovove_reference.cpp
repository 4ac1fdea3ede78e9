// ChoisirMeilleurCoup playing the plain search, for the console program virovove_reference. This
// object comes before the library on the link line, so the library's fast version (and its
// engine) is never pulled in.
#include "board/dames.h"
#include "tests/reference_recherche.h"

Point Rizev_Virovoves::ChoisirMeilleurCoup(
    int numero, int& no_pion, int max, int niveau, int premierappel)
{
    return ChoisirMeilleurCoupReference(*this, numero, no_pion, max, niveau, premierappel);
}
