// The sequential probability ratio test that stops a match between two versions as soon as the
// games say which of two Elo hypotheses holds, and the Elo interval of paired games.
//
// The games come in pairs, the same opening with the colours swapped; a pair scores 0, 1/2, 1,
// 3/2 or 2 for A (the pentanomial model). Pairs, not games, are the independent trials: the
// opening's bias cancels within a pair, so their variance is smaller than the games'.
#ifndef SPRT_H
#define SPRT_H

#include "tools/bilan.h"

struct Pentanomial {
    long paires[5] = {}; // paires[k]: pairs where A scored k / 2
    long Paires() const;
    void Ajouter(double scoreA); // the pair's score for A, 0 to 2
};

// The score fraction of an Elo difference, 1 / (1 + 10^(-elo / 400)).
double ScoreDElo(double elo);

// The log-likelihood ratio of elo1 against elo0 (logistic Elo) given the pairs, in the normal
// approximation of the generalised SPRT: N (s1 - s0) (2 m - s0 - s1) / (2 v), with m and v the
// mean and variance of a pair's score fraction and s0, s1 the score fractions of elo0 and elo1.
// The variance counts half a pair more at each end, so that a run of a single outcome decides.
// 0 without pairs.
double RapportVraisemblance(const Pentanomial& p, double elo0, double elo1);

// -1 when elo0 is accepted (llr <= ln(beta / (1 - alpha))), +1 when elo1 is (llr >=
// ln((1 - beta) / alpha)), 0 to go on.
int DecisionSprt(double llr, double alpha, double beta);

// A's Elo difference and its 95 % interval from the pairs' mean and standard error (the same
// variance as the ratio's).
Elo EloDesPaires(const Pentanomial& p);

#endif
