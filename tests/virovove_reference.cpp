// virovove with the plain look-ahead, to time a whole batch against: the seam is set before main
// runs, so every game of the batch plays the plain search.
#include "game/recherche.h"
#include "tests/reference_recherche.h"

namespace {

const bool RECHERCHE_SIMPLE = (rechercheMeilleurCoup = ChoisirMeilleurCoupReference, true);

} // namespace
