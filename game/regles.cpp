/*
 * Lists where a piece can go and judges from row distances whether a side has won or is blocked.
 * DeplPos does the listing: it leaves the destinations in the piece and marks them on the game's
 * board, where they stay until Effacer_Possibles. The win tests read only positions, so they need
 * no move lists.
 */
#include "game/regles.h"
#include "board/dames.h"
#include "board/geometrie.h"

#include <cassert>

void Rizev_Virovoves::DeplPos(Pion& p)
{
    // MP is reset by each call, which is why the destinations are copied into the piece below.
    for (int k = 0; k < NB_MOUVEMENTS; k++)
        MP[k] = Point();
    int x = p.position.X;
    int y = p.position.Y;
    // The jump search marks its start and landings: work on a copy.
    Damier damier2(damier);
    p.nbmouvementspossibles = 0;
    damier2.SimpleDepl(x, y, p.nbmouvementspossibles);
    // Takes the same counter as SimpleDepl, so jumps are listed after the single steps.
    damier2.Sauts(x, y, 0, p.nbmouvementspossibles);
    for (int k = 0; k < p.nbmouvementspossibles; k++) {
        p.mouvementspossibles[k] = MP[k];
        damier.Plateau[MP[k].Y][MP[k].X] = MARQUE_POSSIBLE;
    }
}

void Rizev_Virovoves::DeplPossibles(int i, int j)
{
    damier.Effacer_Possibles();
    int n = SurDamier(i, j);
    if (n < 0 || n >= NB_PIONS)
        return; // no piece there: nothing to show
    // Working on a copy leaves the real piece's move list as it was; only the board's marks show
    // the result.
    Pion p(pions[n]);
    DeplPos(p);
}

namespace {

// 1 when every piece of side numero is within `distance` rows of its goal row.
int TousAuPlus(const Rizev_Virovoves& jeu, int numero, int distance)
{
    assert(numero >= 0 && numero <= 5);
    // A piece scores minus its rows to go: for a distance of 4, -4 passes and -5 fails.
    for (int k = 0; k < 10; k++)
        if (jeu.pions[numero * 10 + k].EvaluePosition() < -distance)
            return 0;
    return 1;
}

} // namespace

int Rizev_Virovoves::JoueurGagne(int numero) { return TousAuPlus(*this, numero, DISTANCE_BUT); }

int Rizev_Virovoves::JoueurGagnePresque(int numero)
{
    return TousAuPlus(*this, numero, DISTANCE_PRESQUE);
}

int Rizev_Virovoves::JoueurBloque(int numero)
{
    assert(numero >= 0 && numero <= 5);
    for (int k = 0; k < 10; k++) {
        Pion& p = pions[numero * 10 + k];
        DeplPos(p);
        damier.Effacer_Possibles();
        // One stuck piece is enough, but only if it is still at least DISTANCE_MAISON rows from
        // its goal row; stuck pieces nearer than that do not count.
        if (p.nbmouvementspossibles == 0 && p.EvaluePosition() <= -DISTANCE_MAISON)
            return 1;
    }
    return 0;
}

// Adds up destinations, so a piece with three of them counts for three.
int Rizev_Virovoves::nb_pions_deplacables(int numero)
{
    assert(numero >= 0 && numero <= 5);
    int somme = 0;
    for (int k = 0; k < 10; k++) {
        DeplPos(pions[numero * 10 + k]);
        somme += pions[numero * 10 + k].nbmouvementspossibles;
    }
    return somme;
}

bool CampGagne(Rizev_Virovoves& jeu, int numero, RegleGain regle)
{
    assert(numero == 0 || numero == 5);
    if (regle == RegleGain::CLASSIQUE)
        return jeu.JoueurGagne(numero) != 0;
    // Seven own pieces in the target and three opponents still at home make ten and win under
    // ANTI_BLOCAGE; six and three do not.
    int miens = 0, adverses = 0;
    for (int k = 0; k < 10; k++) {
        miens += jeu.pions[numero * 10 + k].EvaluePosition() >= -DISTANCE_BUT;
        // The opponent's home is this side's target.
        adverses += jeu.pions[(5 - numero) * 10 + k].EvaluePosition() <= -DISTANCE_MAISON;
    }
    return CibleGagnee(miens, adverses, regle);
}
