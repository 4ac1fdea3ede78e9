// One game of the tournament between two computer players.
#ifndef PARTIE_H
#define PARTIE_H

#include "game/conduite.h"
#include "tools/joueurs.h"

#include <string>

struct ResultatPartie {
    int gagnant = -1; // 0 or 5; -1 for a draw
    int coups = 0; // moves made, both sides
    double ms[2] = {}; // thinking time of the side-0 and the side-5 player, in milliseconds
    double msMax[2] = {}; // their longest move
    double msProcesseur[2] = {}; // this process's processor time during their moves
    int joues[2] = {}; // moves each of them made
    std::string textes; // the moves in the move text notation, "; " between them, when asked
    Issue issue = Issue::EN_COURS; // how the game ended (game/conduite.h)
    bool parBlocage = false; // won under the anti-block rule with the opponent still at home
};

// Plays a game from the start position, side 0 first, between the players of sides 0 and 5,
// with the strong player's settings fort[0] for side 0 and fort[1] for side 5. The first
// `ouverture` moves are drawn at random (TypeJoueur::HASARD) from a generator seeded with
// graineOuverture: the two games of a pair share an opening with the colours swapped, and games
// between two searches that ignore rand() differ. They count as moves, not as the players'. Then
// until a side wins or the game is drawn, by the rules of ConduirePartie (game/conduite.h). Seeds
// rand() and the players' generator with graine first, so a game depends only on its players,
// its seed and, for a strong player with a time budget, the machine's speed. Empties the game
// record at the start and at the end. With stocker, a game with a winner is stored in the game
// and results files of the working folder as virovove stores its own (store, record/coups.h),
// its opening included; otherwise nothing is stored. A win is ruled by regle, which the strong
// players are given too, whatever fort[] says.
ResultatPartie JouerPartie(TypeJoueur camp0, TypeJoueur camp5, unsigned graine,
    const ReglagesFort fort[2], bool textes, int ouverture = 0, unsigned graineOuverture = 0,
    bool stocker = false, RegleGain regle = RegleGain::CLASSIQUE);

#endif
