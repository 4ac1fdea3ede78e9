// One game between two computer players: whose turn it is, the passes, the draw rules and the
// result. virovove, the tournament tool and the benchmarks play their games through it; the Tk
// script applies the same rules to the person's games (tk/virovove.tcl).
#ifndef CONDUITE_H
#define CONDUITE_H

#include "board/dames.h"
#include "game/regles.h"
#include "record/coups.h"

// The draw rules. A game whose moves, both sides counted, reach COUPS_NULLE ends without a winner:
// the record holds no more. So does a game in which PASSES_NULLE turns in a row moved nothing:
// neither side can move and the position never changes again. Together they end every game.
const int COUPS_NULLE = NB_COUPS_MAX;
const int PASSES_NULLE = 2;

enum class Issue {
    EN_COURS, // the game goes on, the other side to move
    GAIN, // the side that has just played has all ten pieces home
    NULLE_COUPS, // COUPS_NULLE moves made
    NULLE_PASSES, // PASSES_NULLE turns in a row without a move
};

// The rule on a turn, for a caller that keeps its own counts (the window counts from its list of
// moves, which undo shortens): gagne says whether the side that has just played has won,
// coupsFaits and passesDeSuite are the moves made and the turns in a row without a move, that
// turn included. A win comes first, then the move limit, then the passes.
Issue IssueDuTour(bool gagne, int coupsFaits, int passesDeSuite);

// Keeps the score of one game for a caller that plays the turns itself.
class Arbitre {
public:
    // premier (0 or 5) is to move first; no move made yet. A win is ruled by regle.
    explicit Arbitre(int premier, RegleGain regle = RegleGain::CLASSIQUE);

    // The side to move; once the game is over, the side that played last.
    int Trait() const { return trait; }
    // The moves made so far, both sides.
    int Coups() const { return coupsFaits; }

    // Rules on the turn the side to move has just played, `joue` saying whether it moved a piece:
    // IssueDuTour with its win (CampGagne on partie under the rule) and the counts, so a finishing
    // move wins even when it is the last one allowed. While the game goes on, hands the turn to the
    // other side. partie is only read.
    Issue ApresTour(Rizev_Virovoves& partie, bool joue);

private:
    int trait;
    RegleGain regle;
    int coupsFaits = 0;
    int passesDeSuite = 0;
};

struct ResultatConduite {
    Issue issue; // GAIN, NULLE_COUPS or NULLE_PASSES
    int gagnant; // 0 or 5 after a GAIN, -1 after a draw
    int coups; // moves made, both sides
};

// Plays a game on partie from its position, premier (0 or 5) to move first, sides alternating.
// tour(numero, faits) plays one turn of side numero, faits being the moves made before it, and
// returns true when it moved a piece, false when the side passed. While the game goes on after a
// turn, suivant(numero, joue) runs before the other side's turn (for messages). The board is not
// reset nor the record emptied: the caller owns both. A win is ruled by regle. Returns how the
// game ended.
template <class Tour, class Suivant>
ResultatConduite ConduirePartie(Rizev_Virovoves& partie, int premier, Tour tour, Suivant suivant,
    RegleGain regle = RegleGain::CLASSIQUE)
{
    Arbitre arbitre(premier, regle);
    for (;;) {
        const int numero = arbitre.Trait();
        const bool joue = tour(numero, arbitre.Coups());
        const Issue issue = arbitre.ApresTour(partie, joue);
        if (issue != Issue::EN_COURS)
            return ResultatConduite { issue, issue == Issue::GAIN ? numero : -1, arbitre.Coups() };
        suivant(numero, joue);
    }
}

template <class Tour>
ResultatConduite ConduirePartie(Rizev_Virovoves& partie, int premier, Tour tour)
{
    return ConduirePartie(partie, premier, tour, [](int, bool) {});
}

#endif
