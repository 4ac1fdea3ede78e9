// The computer players the tournament tool pits against each other.
#ifndef JOUEURS_H
#define JOUEURS_H

#include "board/dames.h"
#include "game/appris.h"
#include "game/fort.h"

#include <random>
#include <string>

// A player of the tournament. The frozen versions of the strong player come last, one per row
// of VERSIONS_FORT (game/fort.h): version n is JoueurDeVersion(n).
enum class TypeJoueur {
    HASARD, // a move drawn uniformly among the distinct legal moves
    GLOUTON, // the best move by the strong player's two-sided evaluation, one ply deep
    GLOUTON_RANGS, // the move that brings the side's own pieces nearest their goal row
    RECHERCHE, // the look-ahead, as the computer turn plays it (depth 2, or 3 near the end)
    EXPERIENCE, // the computer turn by experience: needs the LSA toolkit and parties.txt
    FORT, // the strong player, at the level "fort" unless the command line sets its budget
    FORT_DEBUTANT, // the strong player's levels 1, 2 and 4
    FORT_MOYEN,
    FORT_EXPERT,
    // The strong player's search over the learned evaluation (game/appris.h), at the four
    // levels; APPRIS at the budget the command line sets, like FORT.
    APPRIS_DEBUTANT,
    APPRIS_MOYEN,
    APPRIS,
    APPRIS_EXPERT,
    FORT_1, // the first frozen version, the yardstick; the others follow it
};
const int NB_TYPES_JOUEUR = static_cast<int>(TypeJoueur::FORT_1) + NB_VERSIONS_FORT;

// The player of frozen version n, 1 to NB_VERSIONS_FORT; and the version of player t, 0 for a
// player that is no frozen version.
TypeJoueur JoueurDeVersion(int version);
int VersionDuJoueur(TypeJoueur t);

// True for the players that search over the learned evaluation.
bool JoueurAppris(TypeJoueur t);

// The model the learned players play with, which the caller loads before the first game (tournoi:
// the working folder's, learned first when it is missing or stale); none until then.
extern const ModeleAppris* modeleDesJoueurs;

// The strong player's settings for player t: the level's for a level, the given ones with the
// levers of the frozen version for a version, the given ones for FORT; for the learned players,
// the same with modeleDesJoueurs's evaluation.
ReglagesFort ReglagesDuJoueur(TypeJoueur t, const ReglagesFort& donnes);

// The name on the command line and in the reports.
const char* NomJoueur(TypeJoueur t);
// The frozen versions' lines of tournoi --help, in the help's layout (Latin-1).
std::string AideDesVersions();
// False when nom names no player; t is then unchanged.
bool JoueurDeNom(const std::string& nom, TypeJoueur& t);

// What the players use besides the game. Random choices and ties draw from alea, never from
// rand(), whose draws belong to the look-ahead and to play by experience.
struct Ressources {
    std::mt19937 alea;
    ReglagesFort fort; // of the side to move
};

// Plays one move of side numero (0 or 5) the way t chooses it, as a computer turn does: the
// board's marks cleared, the move chosen among CoupsDistincts (or by the turn of the look-ahead,
// of experience or of the strong player), then recorded, published and made (JouerCoupChoisi,
// game/tour.h). Returns false when the side had no move: then nothing is recorded or moved.
// The look-ahead, the strong player and play by experience print their messages on standard
// output; play by experience sets UNIX for the length of the move.
bool JouerCoup(TypeJoueur t, Rizev_Virovoves& jeu, int numero, Ressources& r);

#endif
