// The computer's turn in the background, so that the window keeps answering while it thinks.
//
// One turn at a time. The choice runs on a thread over a copy of the game; the main thread then
// plays it on the game itself, which has not moved meanwhile (the Tcl commands that touch the game
// refuse while a turn is under way, see commandes.h). Started, chosen and played this way, a turn
// draws the same rand() values, prints the same lines and plays the same move as Ordi_Jouer or
// JouerTourFort would from the same generator state: the choice's side effects on the copy (move
// lists refreshed, marks cleared) are copied back before the move is played.
//
// A turn given up is never played nor recorded. A turn by experience stops between two
// candidates; the look-ahead and the strong player finish their short search first. Until the
// thread has ended the turn counts as under way (EtatReflexion::Abandonnee), so nothing can touch
// the game, the record, MP or the toolkit's files while it still reads or writes them. The rand()
// values it drew before stopping stay drawn.
#ifndef REFLEXION_H
#define REFLEXION_H

#include "board/dames.h"
#include "game/fort.h"

// Appris: the strong player over the learned evaluation (tk/apprentissage_fond.h).
enum class FaconDeJouer { Normal, Experience, Fort, Appris };
enum class EtatReflexion { Libre, Reflechit, Prete, Abandonnee };

// Starts choosing a move for camp (0 or 5) on a copy of jeu; the strong player plays at level
// niveau (1 to NB_NIVEAUX_FORT, game/fort.h), which the other ways ignore; Appris plays with the
// model ready when the turn starts (ModeleCourant), kept for the whole turn; both search under
// the win rule regle (game/regles.h). False, with nothing started, when a turn is already under
// way, or for Appris when no model is ready yet.
bool CommencerReflexion(const Rizev_Virovoves& jeu, int camp, FaconDeJouer facon,
    int niveau = NIVEAU_FORT_DEFAUT, RegleGain regle = RegleGain::CLASSIQUE);

// Where the turn stands. A turn given up whose thread has ended is forgotten here: Libre.
EtatReflexion EtatDeLaReflexion();

// Libre is the only state in which the game may be touched.
inline bool ReflexionEnCours() { return EtatDeLaReflexion() != EtatReflexion::Libre; }

// Gives the turn up: a chosen move is forgotten at once, a choice under way is asked to stop.
// Returns at once; harmless when no turn is under way.
void AbandonnerReflexion();

// Asks the choice under way to end now with the best move it has so far, which TerminerReflexion
// then plays as any other: the strong player stops its search as at the end of its budget (the
// best move of its last completed iteration, the first root move before any); play by experience
// stops before its next candidate with the best rated so far (the first legal move while none
// is: waiting for the index, or reading it in one pass). The look-ahead, a search of a few
// milliseconds, ends as it would have. False, with nothing done, unless the state is Reflechit.
bool PresserReflexion();

// Plays the chosen move on jeu, which must be the game the turn started from, in the same
// position, exactly as Ordi_Jouer (or Ordi_Jouer_Fort) ends its turn. False, with nothing done,
// unless the state is Prete.
bool TerminerReflexion(Rizev_Virovoves& jeu);

#endif
