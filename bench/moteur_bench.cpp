// The fast look-ahead against the plain one (tests/reference_recherche.cpp), each pair on the
// same position in the same run: a depth-2 turn from the start, a depth-3 turn from the end of a
// played game, and the move lists of one side.
#include "bench/muet.h"
#include "board/dames.h"
#include "game/moteur.h"
#include "record/coups.h"
#include "tests/reference_recherche.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The position of a game played by the fast search from seed 3 at its first turn that searches
// three plies (the side to move in `camp`), or after `coupsMax` moves, whichever comes first.
std::unique_ptr<Rizev_Virovoves> Jouee(int coupsMax, bool jusquaProfondeur3, int& camp, int& coups)
{
    Muet muet;
    srand(3);
    auto jeu = std::make_unique<Rizev_Virovoves>();
    camp = rand() % 2 ? 0 : 5;
    for (coups = 0; coups < coupsMax; coups++) {
        if (jusquaProfondeur3 && jeu->JoueurGagnePresque(camp))
            break;
        nbcoups = coups;
        int no_pion = camp * 10;
        Point d = ChoisirMeilleurCoupRapide(
            *jeu, camp, no_pion, 1, jeu->JoueurGagnePresque(camp) ? 3 : 2, 1);
        if (d == Point() || jeu->JoueurGagne(0) || jeu->JoueurGagne(5))
            break;
        jeu->DeplacerPion(no_pion, d.X, d.Y);
        camp = 5 - camp;
    }
    nbcoups = 0;
    return jeu;
}

typedef Point (*Recherche)(Rizev_Virovoves&, int, int&, int, int, int);

// One turn as Ordi_Jouer_Lsa asks for it, on a fresh copy of the position each time.
void Tour(benchmark::State& state, Recherche recherche, const Rizev_Virovoves& position, int camp,
    int coups, int niveau)
{
    Muet muet;
    auto jeu = std::make_unique<Rizev_Virovoves>();
    nbcoups = coups;
    srand(1);
    for (auto _ : state) {
        *jeu = position;
        int no_pion = camp * 10;
        benchmark::DoNotOptimize(recherche(*jeu, camp, no_pion, 1, niveau, 1));
    }
    nbcoups = 0;
}

void BM_TourDepartProfondeur2_Rapide(benchmark::State& state)
{
    Tour(state, ChoisirMeilleurCoupRapide, Rizev_Virovoves(), 0, 0, 2);
}
void BM_TourDepartProfondeur2_Reference(benchmark::State& state)
{
    Tour(state, ChoisirMeilleurCoupReference, Rizev_Virovoves(), 0, 0, 2);
}
BENCHMARK(BM_TourDepartProfondeur2_Rapide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TourDepartProfondeur2_Reference)->Unit(benchmark::kMicrosecond);

void TourFin(benchmark::State& state, Recherche recherche)
{
    int camp, coups;
    auto jeu = Jouee(1000, true, camp, coups);
    if (!jeu->JoueurGagnePresque(camp)) {
        state.SkipWithError("the game never reached a depth-3 turn");
        return;
    }
    Tour(state, recherche, *jeu, camp, coups, 3);
}
void BM_TourFinProfondeur3_Rapide(benchmark::State& state)
{
    TourFin(state, ChoisirMeilleurCoupRapide);
}
void BM_TourFinProfondeur3_Reference(benchmark::State& state)
{
    TourFin(state, ChoisirMeilleurCoupReference);
}
BENCHMARK(BM_TourFinProfondeur3_Rapide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TourFinProfondeur3_Reference)->Unit(benchmark::kMicrosecond);

// The ten move lists of the side to move in the middle of a game: DeplPos then
// Effacer_Possibles per piece, as the plain search makes them, against the compact board.
void BM_ListesMilieu_Rapide(benchmark::State& state)
{
    int camp, coups;
    auto jeu = Jouee(40, false, camp, coups);
    DamierCompact damier(jeu->damier);
    int departs[10];
    for (int k = 0; k < 10; k++) {
        Point p = jeu->pions[camp * 10 + k].position;
        departs[k] = DamierCompact::Indice(p.X, p.Y);
    }
    uint8_t liste[NB_MOUVEMENTS];
    for (auto _ : state)
        for (int depart : departs)
            benchmark::DoNotOptimize(damier.Destinations(depart, liste));
    state.SetItemsProcessed(10 * state.iterations());
}
void BM_ListesMilieu_Reference(benchmark::State& state)
{
    int camp, coups;
    auto jeu = Jouee(40, false, camp, coups);
    for (auto _ : state)
        for (int k = 0; k < 10; k++) {
            jeu->DeplPos(jeu->pions[camp * 10 + k]);
            jeu->damier.Effacer_Possibles();
        }
    state.SetItemsProcessed(10 * state.iterations());
}
BENCHMARK(BM_ListesMilieu_Rapide);
BENCHMARK(BM_ListesMilieu_Reference);

} // namespace
