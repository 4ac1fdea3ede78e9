// The tournament tool's command line.
#ifndef OPTIONS_H
#define OPTIONS_H

#include "tools/joueurs.h"

#include <string>

struct Options {
    TypeJoueur a = TypeJoueur::FORT;
    TypeJoueur b = TypeJoueur::RECHERCHE;
    int parties = 100;
    unsigned graine = 1; // game i (from 0) is played with the seed graine + i
    std::string journal; // empty: no per-game log
    ReglagesFort fort; // both sides' budget, as --budget-ms and --noeuds give it
    ReglagesFort fortA, fortB; // each side's, with --budget-ms-a and the like applied on top
    int ouverture = 0; // random moves opening each pair of games
    bool stocker = false; // store each game with a winner in the working folder's game file
    RegleGain regle = RegleGain::CLASSIQUE; // --anti-blocage: the anti-block rule (game/regles.h)
    std::string modele; // the learned players' model file; empty: the working folder's, learned
    int jobs = 1; // games played at once
    bool sprt = false; // stop on a sequential test of [elo0, elo1]
    double elo0 = 0, elo1 = 10;
    bool aide = false;
};

// The text of --help, Latin-1: the players, the frozen versions of the strong player among
// them, and the options.
std::string AideTournoi();

// Reads argv[1] to argv[argc - 1] into o. --a and --b are required unless --help is given.
// False on an unknown option, a missing or malformed value, a value out of range or an unknown
// player, with a one-line French message (Latin-1, no line end) in erreur; o is then
// unspecified.
bool LireOptions(int argc, const char* const* argv, Options& o, std::string& erreur);

#endif
