// The reference look-ahead: one search at depth 2 from the start, one at depth 3 near the end,
// and whole computer-against-computer games as virovove plays them.
#include "bench/muet.h"
#include "board/dames.h"
#include "game/conduite.h"
#include "game/tour.h"
#include "record/coups.h"
#include "tests/aides.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Every side-0 piece within six rows of its goal (rows 12 to 14), the bottom point nearly empty;
// side 5 on its way out of the top point.
Rizev_Virovoves FinDePartie()
{
    return Poser({ { 0, 8, 12 }, { 1, 10, 12 }, { 2, 12, 12 }, { 3, 14, 12 }, { 4, 16, 12 },
        { 5, 18, 12 }, { 6, 11, 13 }, { 7, 13, 13 }, { 8, 15, 13 }, { 9, 12, 14 }, { 50, 13, 1 },
        { 51, 12, 2 }, { 52, 14, 2 }, { 53, 11, 3 }, { 54, 13, 3 }, { 55, 15, 3 }, { 56, 11, 5 },
        { 57, 15, 5 }, { 58, 12, 6 }, { 59, 14, 6 } });
}

void Recherche(benchmark::State& state, Rizev_Virovoves jeu, int niveau)
{
    Muet muet;
    srand(1);
    for (auto _ : state) {
        int no = 0;
        benchmark::DoNotOptimize(jeu.ChoisirMeilleurCoup(0, no, 1, niveau, 1));
    }
}

void BM_RechercheDepartProfondeur2(benchmark::State& state)
{
    Recherche(state, Rizev_Virovoves(), 2);
}
BENCHMARK(BM_RechercheDepartProfondeur2)->Unit(benchmark::kMillisecond);

void BM_RechercheFinDePartieProfondeur3(benchmark::State& state)
{
    Rizev_Virovoves jeu = FinDePartie();
    if (!jeu.JoueurGagnePresque(0)) {
        state.SkipWithError("the end-game position is not within six rows of the goal");
        return;
    }
    Recherche(state, jeu, 3);
}
BENCHMARK(BM_RechercheFinDePartieProfondeur3)->Unit(benchmark::kMillisecond);

// One game as virovove plays it, boards printed; the record is emptied instead of stored.
// Returns the number of moves made.
int Partie(Rizev_Virovoves& jeu)
{
    const int premier = rand() % 2 ? 0 : 5;
    const ResultatConduite fin = ConduirePartie(jeu, premier, [&jeu](int joueur, int) {
        const bool joue = TourOrdi(jeu, joueur, 0);
        jeu.Afficher();
        return joue;
    });
    InitCoups();
    jeu.InitRizev_Virovoves();
    return fin.coups;
}

// A short batch with a fixed seed, as VIROVOVE_SEED=2 VIROVOVE_GAMES=2 plays it.
void BM_LotDeParties(benchmark::State& state)
{
    const int parties = 2;
    Muet muet;
    Rizev_Virovoves jeu;
    long coups = 0;
    for (auto _ : state) {
        srand(2);
        for (int k = 0; k < parties; k++)
            coups += Partie(jeu);
    }
    state.counters["parties"]
        = benchmark::Counter(static_cast<double>(parties) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate);
    state.counters["coups"]
        = benchmark::Counter(static_cast<double>(coups), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LotDeParties)->Unit(benchmark::kSecond);

} // namespace
