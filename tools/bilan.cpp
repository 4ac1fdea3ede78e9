/*
 * Keeps the running totals of a match and turns them into a text report. Ajouter folds in one game
 * at a time and translates board sides into players, so that index 0 of the arrays is A and index
 * 1 is B. Rapport only reads these totals and computes the Elo figures afresh from the score, so
 * it can be called between games.
 */
#include "tools/bilan.h"

#include <cmath>
#include <cstdio>

double EloDeScore(double s)
{
    if (s <= 0)
        return -HUGE_VAL;
    if (s >= 1)
        return HUGE_VAL;
    // A score of 0.75 gives 1/s - 1 = 0.333, whose logarithm is -0.477, hence about +191.
    return -400 * std::log10(1 / s - 1);
}

Elo CalculerElo(const Score& s)
{
    const double n = s.Parties();
    if (n == 0)
        return Elo { 0, -HUGE_VAL, HUGE_VAL };
    const double z = 1.96;
    const double p = (s.victoires + s.nulles / 2.0) / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    // With 3 wins and 1 loss, p is 0.75, centre 0.628 and demi 0.327; the interval 0.301 to 0.954
    // becomes about -147 to +528 Elo.
    const double demi = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    // At a perfect score the formula's end lands on 1 (or 0) only up to rounding.
    const double bas = p == 0 ? 0 : centre - demi;
    const double haut = p == 1 ? 1 : centre + demi;
    return Elo { EloDeScore(p), EloDeScore(bas), EloDeScore(haut) };
}

std::string TexteElo(double d)
{
    if (std::isinf(d))
        return d > 0 ? "+inf" : "-inf";
    char t[32];
    // A small negative value rounds to -0.0, which %+.0f would print as "-0"; substituting 0.0
    // gives "+0".
    snprintf(t, sizeof t, "%+.0f", std::round(d) == 0 ? 0.0 : std::round(d));
    return t;
}

void Bilan::Ajouter(const ResultatPartie& r, bool aCamp0)
{
    // Winners are numbered 0 or 5, but the per-side arrays are indexed 0 or 1. With aCamp0 false,
    // A wins when gagnant is 5 and its times are read at index 1.
    const int gagnantA = aCamp0 ? 0 : 5;
    if (r.gagnant < 0)
        score_.nulles++;
    else if (r.gagnant == gagnantA)
        score_.victoires++;
    else
        score_.defaites++;
    coups_ += r.coups;
    const int campA = aCamp0 ? 0 : 1;
    for (int j = 0; j < 2; j++) {
        const int camp = j == 0 ? campA : 1 - campA;
        ms_[j] += r.ms[camp];
        msProcesseur_[j] += r.msProcesseur[camp];
        joues_[j] += r.joues[camp];
        if (r.msMax[camp] > msMax_[j])
            msMax_[j] = r.msMax[camp];
    }
}

std::string Bilan::Rapport() const
{
    const char* noms[2] = { NomJoueur(a_), NomJoueur(b_) };
    const int n = score_.Parties();
    const Elo elo = CalculerElo(score_);
    char t[1024];
    std::string r;
    snprintf(t, sizeof t, "%s contre %s : %d partie%s, camps altern\xe9s\n", noms[0], noms[1], n,
        n > 1 ? "s" : "");
    r += t;
    snprintf(t, sizeof t,
        "%s : %d victoire%s, %d nulle%s, %d d\xe9"
        "faite%s\n",
        noms[0], score_.victoires, score_.victoires > 1 ? "s" : "", score_.nulles,
        score_.nulles > 1 ? "s" : "", score_.defaites, score_.defaites > 1 ? "s" : "");
    r += t;
    // The test on n keeps a report without games from dividing by zero.
    snprintf(t, sizeof t, "coups par partie : %.1f en moyenne\n", n ? double(coups_) / n : 0.0);
    r += t;
    r += "temps par coup :";
    for (int j = 0; j < 2; j++) {
        snprintf(t, sizeof t, "%s %s %.1f ms en moyenne (au plus %.1f)", j ? "," : "", noms[j],
            joues_[j] ? ms_[j] / joues_[j] : 0.0, msMax_[j]);
        r += t;
    }
    r += "\ntemps de processeur par coup :";
    for (int j = 0; j < 2; j++) {
        snprintf(t, sizeof t, "%s %s %.1f ms", j ? "," : "", noms[j],
            joues_[j] ? msProcesseur_[j] / joues_[j] : 0.0);
        r += t;
    }
    r += "\n";
    snprintf(t, sizeof t,
        "diff\xe9rence Elo de %s : %s (intervalle de confiance \xe0 95 %% : %s \xe0 %s)\n", noms[0],
        TexteElo(elo.difference).c_str(), TexteElo(elo.bas).c_str(), TexteElo(elo.haut).c_str());
    r += t;
    return r;
}
