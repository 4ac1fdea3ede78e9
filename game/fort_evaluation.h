// The strong player's static evaluation: its own progress against the opponent's, in tenths of
// a row, under a version's weights (PoidsEvaluation, game/fort.h).
//
// The terms, per side: rows still to go (rang); the rearmost piece's lag behind the side's mean
// beyond retardTolere rows (retard, per row): a piece left behind costs a long walk alone at the
// end; the columns off the middle of the pieces outside the target (centre): the middle is where
// the long jumps are; and, once the opponent has at most RESTANTS_ENFERMABLES pieces left at
// home, an opponent's piece there that our pieces leave without a way forward (enferme): it
// cannot leave, our last piece cannot enter, and the game stalls until the move cap, a draw
// whatever the rows say. Early on, the pieces at home are held back by their own side.
#ifndef FORT_EVALUATION_H
#define FORT_EVALUATION_H

#include "game/fort_position.h"

namespace fort {

const int COLONNE_MILIEU = 13;
// The most columns a hole of the star lies off the middle.
const int COLONNES_MAX = 12;
const int RESTANTS_ENFERMABLES = 4;

// True when camp c holds one of the opponent's last pieces at home without a move forward.
bool Enferme(Position& p, int c);

// The value of p for camp c, whoever is to move (the side to move's edge is the search's to
// add); zero-sum. p comes back unchanged.
int Evaluer(Position& p, int c, const PoidsEvaluation& w);

} // namespace fort

#endif
