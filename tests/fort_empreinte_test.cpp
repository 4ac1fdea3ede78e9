// The strong player's fingerprint, in the spirit of a chess engine's bench: fixed positions, each
// searched under a node budget, give a known move, node count, score and depth; and its move
// generation counts the known number of move sequences (perft), which DeplPos counts too. The
// positions come from a fixed generator and a greedy mover, so they do not depend on the player.
#include "board/dames.h"
#include "game/fort.h"
#include "record/coups.h"
#include "tests/aides.h"
#include "tests/perft_deplpos.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The position after `coups` moves of a greedy game: each side plays a move that wins the most
// rows, the ties drawn from a fixed generator. With `enregistrer` the moves go to the game
// record as the computer turn writes them (the position before the move).
Rizev_Virovoves Position(unsigned graine, int coups, bool enregistrer)
{
    std::mt19937 alea(graine);
    Rizev_Virovoves jeu;
    for (int coup = 0; coup < coups; coup++) {
        const int numero = coup % 2 ? 5 : 0;
        if (jeu.JoueurGagne(0) || jeu.JoueurGagne(5))
            break;
        std::vector<std::pair<int, Point>> meilleurs;
        int gainMax = -100;
        for (const auto& c : CoupsDeplPos(jeu, numero)) {
            const int avant = jeu.pions[c.first].position.Y;
            const int gain = numero == 0 ? c.second.Y - avant : avant - c.second.Y;
            if (gain > gainMax) {
                gainMax = gain;
                meilleurs.clear();
            }
            if (gain == gainMax)
                meilleurs.push_back(c);
        }
        if (meilleurs.empty())
            continue;
        const auto c = meilleurs[alea() % meilleurs.size()];
        const Point depart = jeu.pions[c.first].position;
        if (enregistrer)
            jeu.memorise_coup(depart.X, depart.Y, c.second.X, c.second.Y);
        jeu.DeplacerPion(c.first, c.second.X, c.second.Y);
    }
    return jeu;
}

} // namespace

// The current version and the frozen ones, from the opening to the race home, with and without
// the game record: the move, the nodes searched, the score and the depth reached stay as they
// were recorded.
TEST(EmpreinteFort, FixedSearchesGiveTheirRecordedMoveAndNodeCount)
{
    struct Cas {
        unsigned graine;
        int coups; // greedy moves before the position; the side to move follows
        bool enregistrer;
        int version; // 1 to 6 for the frozen versions, 0 for the current one
        long noeudsMax;
        int pion, x, y;
        long noeuds;
        int score, profondeur;
    };
    const Cas cas[] = {
        { 1, 0, false, 2, 20000, 7, 13, 5, 20001, -2, 6 },
        { 1, 7, false, 2, 20000, 51, 16, 12, 20000, -58, 5 },
        { 2, 20, true, 2, 20000, 1, 15, 7, 20000, 38, 5 },
        { 3, 31, true, 2, 20000, 59, 14, 4, 20000, 77, 5 },
        { 4, 44, true, 2, 20000, 7, 15, 5, 20000, -171, 5 },
        { 5, 57, false, 2, 20000, 59, 12, 8, 1077, -29996, 4 },
        { 6, 70, true, 2, 20000, 3, 13, 13, 20003, 167, 7 },
        { 7, 90, true, 2, 20000, 3, 8, 12, 509, -29996, 4 },
        { 2, 20, true, 1, 20000, 1, 16, 10, 20000, 34, 4 },
        { 5, 57, false, 1, 20000, 59, 12, 8, 1791, -29996, 4 },
        { 2, 20, true, 3, 20000, 1, 15, 7, 20001, 38, 5 },
        { 3, 31, true, 3, 20000, 59, 14, 4, 20000, 80, 7 },
        { 4, 44, true, 3, 20000, 7, 15, 5, 20000, -171, 5 },
        { 5, 57, false, 3, 20000, 59, 12, 8, 1077, -29996, 4 },
        { 6, 70, true, 3, 20000, 3, 13, 13, 20003, 167, 7 },
        { 2, 20, true, 4, 20000, 1, 15, 7, 20000, 108, 5 },
        { 3, 31, true, 4, 20000, 59, 14, 4, 20002, 68, 6 },
        { 4, 44, true, 4, 20000, 2, 16, 8, 20000, -210, 5 },
        { 5, 57, false, 4, 20000, 59, 12, 8, 1077, -29996, 4 },
        { 6, 70, true, 4, 20000, 3, 17, 13, 20000, 342, 6 },
        { 2, 20, true, 5, 20000, 7, 13, 13, 20001, 80, 6 },
        { 3, 31, true, 5, 20000, 59, 14, 4, 20001, 81, 8 },
        { 4, 44, true, 5, 20000, 7, 12, 6, 20001, -190, 6 },
        { 5, 57, false, 5, 20000, 59, 12, 8, 591, -29996, 4 },
        { 6, 70, true, 5, 20000, 5, 13, 13, 20000, 295, 7 },
        { 2, 20, true, 6, 20000, 7, 13, 13, 20000, 80, 6 },
        { 3, 31, true, 6, 20000, 59, 14, 4, 20002, 81, 8 },
        { 4, 44, true, 6, 20000, 7, 12, 6, 20001, -190, 6 },
        { 5, 57, false, 6, 20000, 59, 12, 8, 591, -29996, 4 },
        { 6, 70, true, 6, 20000, 5, 13, 13, 20001, 295, 7 },
        { 2, 20, true, 0, 20000, 7, 13, 13, 20000, 80, 6 },
        { 3, 31, true, 0, 20000, 59, 14, 4, 20002, 81, 8 },
        { 4, 44, true, 0, 20000, 7, 12, 6, 20001, -190, 6 },
        { 5, 57, false, 0, 20000, 59, 12, 8, 591, -29996, 4 },
        { 6, 70, true, 0, 20000, 5, 13, 13, 20000, 295, 7 },
    };
    for (const Cas& c : cas) {
        InitCoups();
        const Rizev_Virovoves jeu = Position(c.graine, c.coups, c.enregistrer);
        ReglagesFort r;
        r.budgetMs = 0;
        r.noeudsMax = c.noeudsMax;
        r.parametres = ParametresDeVersion(c.version);
        StatistiquesFort s;
        const CoupFort m = ChoisirCoupFort(jeu, c.coups % 2 ? 5 : 0, r, &s);
        EXPECT_EQ(m.pion, c.pion) << "seed " << c.graine << ", " << c.coups << " moves";
        EXPECT_TRUE(m.arrivee == Point(c.x, c.y)) << "seed " << c.graine << ", " << c.coups;
        EXPECT_EQ(s.noeuds, c.noeuds) << "seed " << c.graine << ", " << c.coups << " moves";
        EXPECT_EQ(s.score, c.score) << "seed " << c.graine << ", " << c.coups << " moves";
        EXPECT_EQ(s.profondeur, c.profondeur) << "seed " << c.graine << ", " << c.coups;
    }
    InitCoups();
}

// Every frozen version's row carries the hash of its searches on the positions above, from the
// opening to the race home, with and without the record: a version keeps its moves, node
// counts, scores and depths for as long as it is in the table. The message gives the hash to
// write in a new row.
TEST(EmpreinteFort, EachFrozenVersionKeepsTheFingerprintOfItsRow)
{
    const struct {
        unsigned graine;
        int coups;
        bool enregistrer;
    } positions[] = { { 1, 0, false }, { 1, 7, false }, { 2, 20, true }, { 3, 31, true },
        { 4, 44, true }, { 5, 57, false }, { 6, 70, true }, { 7, 90, true } };
    for (int v = 1; v <= NB_VERSIONS_FORT; v++) {
        const VersionFort& version = VERSIONS_FORT[v - 1];
        EXPECT_EQ(std::string(version.nom), "fort-" + std::to_string(v));
        EXPECT_GT(std::string(version.aide).size(), 0u) << version.nom;
        Fnv1a h;
        for (const auto& c : positions) {
            InitCoups();
            const Rizev_Virovoves jeu = Position(c.graine, c.coups, c.enregistrer);
            ReglagesFort r;
            r.budgetMs = 0;
            r.noeudsMax = 20000;
            r.parametres = ParametresDeVersion(v);
            StatistiquesFort s;
            const CoupFort m = ChoisirCoupFort(jeu, c.coups % 2 ? 5 : 0, r, &s);
            for (long n : { static_cast<long>(m.pion), static_cast<long>(m.arrivee.X),
                     static_cast<long>(m.arrivee.Y), s.noeuds, static_cast<long>(s.score),
                     static_cast<long>(s.profondeur) })
                h.Mot(static_cast<uint64_t>(n));
        }
        char attendu[32];
        snprintf(attendu, sizeof attendu, "0x%016" PRIx64 "ull", h.Valeur());
        EXPECT_EQ(h.Valeur(), version.empreinte)
            << version.nom << "'s searches hash to " << attendu;
    }
    InitCoups();
}

// Long jumps, repeated landings and crowded lines: the counts of the search's own generation are
// those recorded, and the plain count from DeplPos agrees with every one.
TEST(EmpreinteFort, PerftCountsMatchTheirRecordAndDeplPos)
{
    struct Cas {
        unsigned graine;
        int coups;
        int numero, profondeur;
        long long attendu;
    };
    const Cas cas[] = {
        { 1, 0, 0, 1, 14 },
        { 1, 0, 0, 2, 196 },
        { 1, 0, 0, 3, 4872 },
        { 1, 0, 5, 4, 121104 },
        { 1, 7, 5, 3, 68914 },
        { 2, 20, 0, 3, 270693 },
        { 3, 31, 5, 3, 354132 },
        { 4, 44, 0, 3, 80592 },
        { 5, 57, 5, 2, 478 },
        { 6, 70, 0, 3, 14332 },
        { 7, 90, 5, 2, 294 },
    };
    for (const Cas& c : cas) {
        const Rizev_Virovoves jeu = Position(c.graine, c.coups, false);
        const long long n = PerftFort(jeu, c.numero, c.profondeur);
        EXPECT_EQ(n, c.attendu) << "seed " << c.graine << ", " << c.coups << " moves, side "
                                << c.numero << ", depth " << c.profondeur;
        EXPECT_EQ(PerftDeplPos(jeu, c.numero, c.profondeur), c.attendu)
            << "seed " << c.graine << ", " << c.coups << " moves, side " << c.numero << ", depth "
            << c.profondeur;
    }
}
