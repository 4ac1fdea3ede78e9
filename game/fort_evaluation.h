// The strong player's static evaluation: its own progress against the opponent's, in tenths of
// a row.
#ifndef FORT_EVALUATION_H
#define FORT_EVALUATION_H

#include "game/fort_position.h"

namespace fort {

// Evaluation weights, in tenths of a row.
const int POIDS_RANG = 10;
// Per row that the rearmost piece lags more than RETARD_TOLERE rows behind the side's mean: a
// piece left behind costs a long walk alone at the end.
const int POIDS_RETARD = 8;
const int RETARD_TOLERE = 3;
// Per column off the middle, outside the target: the middle is where the long jumps are.
const int POIDS_CENTRE = 1;
const int COLONNE_MILIEU = 13;
// An opponent's piece still at home, which is our target, that our pieces leave without a way
// forward: it cannot leave, our last piece cannot enter, and the game stalls until the move cap,
// a draw whatever the rows say. Counted once the opponent has at most RESTANTS_ENFERMABLES
// pieces left at home: early on, the pieces at home are held back by their own side.
const int RESTANTS_ENFERMABLES = 4;
const int POIDS_ENFERME = 60;

// True when camp c holds one of the opponent's last pieces at home without a move forward.
bool Enferme(Position& p, int c);

// The value of p for camp c, whoever is to move; zero-sum. p comes back unchanged.
int Evaluer(Position& p, int c);

} // namespace fort

#endif
