// The strong player's search speed: nodes per second and the effective branching factor of a
// fixed-depth search, the frozen versions against the current one, on positions of a fixed game.
// Reported counters: noeuds (per search), noeuds/s, and ebf = noeuds^(1 / depth).
#include "board/dames.h"
#include "game/fort.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The position after `coups` moves of a game the first version plays against itself under a
// node budget: the same position on every machine.
Rizev_Virovoves Position(int coups)
{
    Rizev_Virovoves jeu;
    ReglagesFort r;
    r.budgetMs = 0;
    r.noeudsMax = 3000;
    r.parametres = ParametresDeVersion(1);
    for (int coup = 0; coup < coups; coup++) {
        const CoupFort m = ChoisirCoupFort(jeu, coup % 2 ? 5 : 0, r);
        if (m.pion >= 0)
            jeu.DeplacerPion(m.pion, m.arrivee.X, m.arrivee.Y);
    }
    return jeu;
}

// state.range(0): moves before the position; range(1): depth; range(2): 1 to NB_VERSIONS_FORT
// for the frozen versions, 0 for the current one.
void RechercheFort(benchmark::State& state)
{
    const Rizev_Virovoves jeu = Position(static_cast<int>(state.range(0)));
    ReglagesFort r;
    r.budgetMs = 0;
    r.profondeurMax = static_cast<int>(state.range(1));
    r.parametres = ParametresDeVersion(static_cast<int>(state.range(2)));
    const int numero = state.range(0) % 2 ? 5 : 0;
    long noeuds = 0;
    StatistiquesFort s;
    for (auto _ : state) {
        ChoisirCoupFort(jeu, numero, r, &s);
        noeuds += s.noeuds;
    }
    state.counters["noeuds"] = static_cast<double>(s.noeuds);
    state.counters["noeuds/s"]
        = benchmark::Counter(static_cast<double>(noeuds), benchmark::Counter::kIsRate);
    state.counters["ebf"] = std::pow(static_cast<double>(s.noeuds), 1.0 / r.profondeurMax);
}

// Positions of the opening, the middle game and the race home; depths that take a fraction of
// a second for the first version; every frozen version, then the current one.
void Cas(benchmark::internal::Benchmark* b)
{
    std::vector<int64_t> versions;
    for (int v = 1; v <= NB_VERSIONS_FORT; v++)
        versions.push_back(v);
    versions.push_back(0);
    b->ArgsProduct({ { 0, 20, 40, 60 }, { 4, 5, 6 }, versions });
}

} // namespace

BENCHMARK(RechercheFort)
    ->Apply(Cas)
    ->ArgNames({ "coups", "profondeur", "version" })
    ->Unit(benchmark::kMillisecond);
