#include "tools/sprt.h"

#include <cmath>

namespace {

// Mean and variance of a pair's score fraction (0, 1/4, ... 1). The variance counts half a
// pair more at each end: a run of one outcome only (a level that loses every game) has no
// variance of its own, yet its evidence is strong, not absent.
void Moments(const Pentanomial& p, double& moyenne, double& variance)
{
    const double n = p.Paires();
    double s = 0, s2 = 0;
    for (int k = 0; k < 5; k++) {
        const double x = k / 4.0;
        s += p.paires[k] * x;
        s2 += p.paires[k] * x * x;
    }
    moyenne = n > 0 ? s / n : 0.5;
    const double m = (s + 0.5) / (n + 1);
    variance = (s2 + 0.5) / (n + 1) - m * m;
}

} // namespace

long Pentanomial::Paires() const
{
    long n = 0;
    for (long k : paires)
        n += k;
    return n;
}

void Pentanomial::Ajouter(double scoreA)
{
    const int k = static_cast<int>(std::lround(2 * scoreA));
    paires[k < 0 ? 0 : k > 4 ? 4 : k]++;
}

double ScoreDElo(double elo) { return 1 / (1 + std::pow(10.0, -elo / 400)); }

double RapportVraisemblance(const Pentanomial& p, double elo0, double elo1)
{
    double m, v;
    Moments(p, m, v);
    if (p.Paires() == 0)
        return 0;
    const double s0 = ScoreDElo(elo0), s1 = ScoreDElo(elo1);
    return p.Paires() * (s1 - s0) * (2 * m - s0 - s1) / (2 * v);
}

int DecisionSprt(double llr, double alpha, double beta)
{
    if (llr <= std::log(beta / (1 - alpha)))
        return -1;
    if (llr >= std::log((1 - beta) / alpha))
        return 1;
    return 0;
}

Elo EloDesPaires(const Pentanomial& p)
{
    const long n = p.Paires();
    if (n == 0)
        return Elo { 0, -HUGE_VAL, HUGE_VAL };
    double m, v;
    Moments(p, m, v);
    const double demi = 1.96 * std::sqrt((v > 0 ? v : 0) / n);
    return Elo { EloDeScore(m), EloDeScore(m - demi), EloDeScore(m + demi) };
}
