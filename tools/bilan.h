// The tally of a tournament between players A and B, its Elo arithmetic and its report.
#ifndef BILAN_H
#define BILAN_H

#include "tools/partie.h"

#include <string>

// Results from A's side.
struct Score {
    int victoires = 0;
    int nulles = 0;
    int defaites = 0;
    int Parties() const { return victoires + nulles + defaites; }
};

// An Elo difference and its 95 % interval, bas <= difference <= haut. A score of all wins (all
// losses) gives +infinity (-infinity) for the difference and the interval's upper (lower) end.
struct Elo {
    double difference;
    double bas;
    double haut;
};

// The logistic Elo difference of a score fraction s: -400 log10(1/s - 1), +-infinity at 1 and 0.
double EloDeScore(double s);

// A's Elo difference from its score fraction s = (wins + draws / 2) / games: -400 log10(1/s - 1).
// The interval is the Wilson score interval of s at z = 1.96 through the same formula: it stays
// finite on the side away from a perfect score and widens as the games get fewer. No games:
// difference 0 and an unbounded interval.
Elo CalculerElo(const Score& s);

// "+123", "-45", "+0", "+inf", "-inf": rounded to the nearest unit, always with a sign.
std::string TexteElo(double d);

// The games of a tournament, A and B alternating sides.
class Bilan {
public:
    Bilan(TypeJoueur a, TypeJoueur b)
        : a_(a)
        , b_(b)
    {
    }
    // aCamp0: A played side 0 in this game.
    void Ajouter(const ResultatPartie& r, bool aCamp0);
    const Score& ScoreA() const { return score_; }
    // The report, Latin-1: wins, draws and losses of A, the mean number of moves per game, each
    // player's time per move (elapsed, and processor time of this process), the Elo difference
    // with its interval.
    std::string Rapport() const;

private:
    TypeJoueur a_, b_;
    Score score_;
    long coups_ = 0;
    double ms_[2] = {}; // A, B
    double msMax_[2] = {};
    double msProcesseur_[2] = {};
    long joues_[2] = {};
};

#endif
