// The strong player: it sees exactly DeplPos's moves, plays only legal ones, takes a win in one,
// does not box in the opponent's last piece (and counts boxing in only near the end), takes no
// piece back home to block the winner, and leaves the game and rand() alone.
#include "board/dames.h"
#include "game/fort.h"
#include "game/fort_evaluation.h"
#include "record/coups.h"
#include "record/notation.h"
#include "tests/aides.h"
#include "tests/perft_deplpos.h"

#include <atomic>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

typedef std::vector<Point> Cases;

// The star is symmetric about row 9: the same position with the two sides' roles swapped.
Cases Miroir(const Cases& c)
{
    Cases m;
    for (Point p : c)
        m.push_back(Point(p.X, 18 - p.Y));
    return m;
}

bool MemeJeu(const Rizev_Virovoves& a, const Rizev_Virovoves& b)
{
    for (int n = 0; n < NB_PIONS; n++)
        if (a.pions[n].position != b.pions[n].position)
            return false;
    return memcmp(a.damier.Plateau, b.damier.Plateau, sizeof a.damier.Plateau) == 0;
}

// Side 5 in its target but for one piece on row 5; side 0 nine pieces in its target, and a
// tenth that can fill the last hole in one move. From the row 5 piece, side 5 also wins next.
const Cases CAMP5_PRESQUE = { { 13, 1 }, { 12, 2 }, { 14, 2 }, { 11, 3 }, { 13, 3 }, { 15, 3 },
    { 10, 4 }, { 12, 4 }, { 16, 4 }, { 13, 5 } };
const Cases BUT0_SANS_10_14 = { { 13, 17 }, { 12, 16 }, { 14, 16 }, { 11, 15 }, { 13, 15 },
    { 15, 15 }, { 12, 14 }, { 14, 14 }, { 16, 14 } };
const Cases BUT0_SANS_12_14 = { { 13, 17 }, { 12, 16 }, { 14, 16 }, { 11, 15 }, { 13, 15 },
    { 15, 15 }, { 10, 14 }, { 14, 14 }, { 16, 14 } };

Cases Avec(Cases c, Point p)
{
    c.push_back(p);
    return c;
}

struct GainEnUn {
    const char* nom;
    Cases camp0;
    Cases camp5;
};

std::vector<GainEnUn> GainsEnUn()
{
    // The side-5 pieces on (9, 11) and (11, 13) are the pivots of the jumps.
    const Cases camp5Pivots = { { 13, 1 }, { 12, 2 }, { 14, 2 }, { 11, 3 }, { 13, 3 }, { 15, 3 },
        { 10, 4 }, { 12, 4 }, { 9, 11 }, { 11, 13 } };
    return {
        { "a step", Avec(BUT0_SANS_10_14, { 9, 13 }), CAMP5_PRESQUE },
        { "one jump", Avec(BUT0_SANS_12_14, { 10, 12 }), camp5Pivots },
        { "a chain of two jumps", Avec(BUT0_SANS_12_14, { 8, 10 }), camp5Pivots },
        { "a long jump over a piece three holes away", Avec(BUT0_SANS_12_14, { 6, 8 }),
            { { 13, 1 }, { 12, 2 }, { 14, 2 }, { 11, 3 }, { 13, 3 }, { 15, 3 }, { 10, 4 },
                { 12, 4 }, { 14, 4 }, { 9, 11 } } },
    };
}

} // namespace

TEST(Fort, SeesExactlyTheMovesOfDeplPos)
{
    Rizev_Virovoves milieu;
    // Positions with long jumps and crowded lines: a few moves of self-play from the start.
    ReglagesFort vite;
    vite.budgetMs = 0;
    vite.noeudsMax = 300;
    std::vector<Rizev_Virovoves> positions = { Rizev_Virovoves() };
    for (int coup = 0; coup < 24; coup++) {
        CoupFort m = ChoisirCoupFort(milieu, coup % 2 ? 5 : 0, vite);
        ASSERT_GE(m.pion, 0);
        milieu.DeplacerPion(m.pion, m.arrivee.X, m.arrivee.Y);
        if (coup % 8 == 7)
            positions.push_back(milieu);
    }
    for (const GainEnUn& g : GainsEnUn())
        positions.push_back(PlacerCamps(g.camp0, g.camp5));

    for (size_t i = 0; i < positions.size(); i++)
        for (int numero : { 0, 5 })
            for (int profondeur = 1; profondeur <= 2; profondeur++)
                EXPECT_EQ(PerftFort(positions[i], numero, profondeur),
                    PerftDeplPos(positions[i], numero, profondeur))
                    << "position " << i << ", side " << numero << ", depth " << profondeur;
    EXPECT_EQ(PerftFort(Rizev_Virovoves(), 0, 2), 14 * 14);
    EXPECT_EQ(PerftFort(Rizev_Virovoves(), 0, 3), PerftDeplPos(Rizev_Virovoves(), 0, 3));
}

// Games against a random mover and against itself: every move is an entry of DeplPos's list of
// its piece, the searched game comes back as it was, the search sees DeplPos's moves at every
// position, and rand() is never drawn.
TEST(Fort, PlaysOnlyLegalMovesAndLeavesTheGameAndRandAlone)
{
    ReglagesFort reglages;
    reglages.budgetMs = 0;
    reglages.noeudsMax = 1500;
    srand(77);
    const int premier = rand();
    srand(77);
    std::mt19937 alea(5);
    for (int partie = 0; partie < 3; partie++) {
        Rizev_Virovoves jeu;
        bool gagne = false;
        for (int coup = 0; coup < 400 && !gagne; coup++) {
            const int numero = coup % 2 ? 5 : 0;
            const bool fort = partie == 2 || numero == (partie == 0 ? 0 : 5);
            std::vector<std::pair<int, Point>> permis = CoupsDeplPos(jeu, numero);
            ASSERT_EQ(PerftFort(jeu, numero, 1), static_cast<long long>(permis.size()))
                << "game " << partie << ", move " << coup;
            int pion;
            Point arrivee;
            if (fort) {
                const Rizev_Virovoves avant = jeu;
                CoupFort m = ChoisirCoupFort(jeu, numero, reglages);
                ASSERT_TRUE(MemeJeu(jeu, avant)) << "game " << partie << ", move " << coup;
                pion = m.pion;
                arrivee = m.arrivee;
                bool trouve = false;
                for (auto& p : permis)
                    trouve = trouve || (p.first == pion && p.second == arrivee);
                ASSERT_TRUE(trouve) << "game " << partie << ", move " << coup << ": piece " << pion
                                    << " to (" << arrivee.X << ", " << arrivee.Y << ")";
            } else {
                ASSERT_FALSE(permis.empty());
                auto& p = permis[std::uniform_int_distribution<size_t>(0, permis.size() - 1)(alea)];
                pion = p.first;
                arrivee = p.second;
            }
            jeu.DeplacerPion(pion, arrivee.X, arrivee.Y);
            gagne = jeu.JoueurGagne(numero);
        }
        // A random mover may keep pieces at home for hundreds of moves; two strong players
        // must not stall.
        if (partie == 2) {
            EXPECT_TRUE(gagne) << "the strong player against itself wins within 400 moves";
        }
    }
    EXPECT_EQ(rand(), premier);
}

TEST(Fort, TakesAWinInOne)
{
    ReglagesFort unCoup, unNoeud, parDefaut;
    unCoup.budgetMs = 0;
    unCoup.profondeurMax = 1;
    unNoeud.budgetMs = 0;
    unNoeud.noeudsMax = 1;
    for (const GainEnUn& g : GainsEnUn())
        for (int numero : { 0, 5 }) {
            Rizev_Virovoves jeu = numero == 0 ? PlacerCamps(g.camp0, g.camp5)
                                              : PlacerCamps(Miroir(g.camp5), Miroir(g.camp0));
            ASSERT_FALSE(jeu.JoueurGagne(numero)) << g.nom;
            for (const ReglagesFort& r : { unCoup, unNoeud, parDefaut }) {
                StatistiquesFort bilan;
                CoupFort m = ChoisirCoupFort(jeu, numero, r, &bilan);
                ASSERT_GE(m.pion, 0) << g.nom;
                Rizev_Virovoves apres = jeu;
                apres.DeplacerPion(m.pion, m.arrivee.X, m.arrivee.Y);
                EXPECT_TRUE(apres.JoueurGagne(numero)) << g.nom << ", side " << numero;
                EXPECT_EQ(bilan.score, SCORE_FORT_GAGNE - 1) << g.nom << ", side " << numero;
            }
        }
}

// Side 5's last piece at home is on side 0's target's tip; side 0 has eight pieces in the
// target and two outside, and filling (12, 16) would take the piece's last way out. In the
// middle of the game, side 0's four pieces around the tip hold it just the same: they stay
// there, and the box would last until side 0 has to break it at its end.
TEST(Fort, DoesNotBoxInTheOpponentsLastPieceAndLetsItOut)
{
    const Cases camp5 = { { 13, 17 }, { 12, 2 }, { 14, 2 }, { 11, 3 }, { 13, 3 }, { 15, 3 },
        { 10, 4 }, { 12, 4 }, { 14, 4 }, { 16, 4 } };
    const Cases autour = { { 14, 16 }, { 11, 15 }, { 13, 15 }, { 15, 15 }, { 10, 14 }, { 12, 14 },
        { 14, 14 }, { 16, 14 } };
    const Cases auMilieu = { { 12, 16 }, { 14, 16 }, { 11, 15 }, { 15, 15 }, { 7, 9 }, { 9, 9 },
        { 11, 9 }, { 13, 9 }, { 15, 9 }, { 17, 9 } };
    struct {
        const char* nom;
        Cases camp0;
    } cas[] = {
        { "one move would box it in", Avec(Avec(autour, { 13, 13 }), { 9, 11 }) },
        { "it is boxed in already", Avec(Avec(autour, { 12, 16 }), { 9, 11 }) },
        { "boxed in, in the middle of the game", auMilieu },
    };
    for (auto& c : cas) {
        Rizev_Virovoves jeu = PlacerCamps(c.camp0, camp5);
        CoupFort m = ChoisirCoupFort(jeu, 0);
        ASSERT_GE(m.pion, 0) << c.nom;
        jeu.DeplacerPion(m.pion, m.arrivee.X, m.arrivee.Y);
        jeu.DeplPos(jeu.pions[50]);
        EXPECT_GT(jeu.pions[50].nbmouvementspossibles, 0)
            << c.nom << ": piece " << m.pion << " to (" << m.arrivee.X << ", " << m.arrivee.Y
            << ")";
    }
}

// Side 0 has nine pieces in its target and its tenth next to the last hole, (10, 14); side 5,
// far behind, could step into that hole, its own home, and stall the game for ever. The
// current version takes the loss; the fourth, which lacks the rule, blocks.
TEST(Fort, DoesNotGoBackHomeToBlockTheWinner)
{
    const Cases camp5 = { { 7, 9 }, { 9, 9 }, { 11, 9 }, { 13, 9 }, { 15, 9 }, { 17, 9 }, { 19, 9 },
        { 8, 8 }, { 10, 8 }, { 11, 13 } };
    const Rizev_Virovoves jeu = PlacerCamps(Avec(BUT0_SANS_10_14, { 9, 13 }), camp5);
    ReglagesFort courante, quatrieme;
    courante.budgetMs = quatrieme.budgetMs = 0;
    courante.noeudsMax = quatrieme.noeudsMax = 3000;
    quatrieme.parametres = ParametresDeVersion(4);
    for (const ReglagesFort* r : { &courante, &quatrieme }) {
        const CoupFort m = ChoisirCoupFort(jeu, 5, *r);
        ASSERT_GE(m.pion, 50);
        EXPECT_EQ(m.arrivee == Point(10, 14), r == &quatrieme)
            << "piece " << m.pion << " to (" << m.arrivee.X << ", " << m.arrivee.Y << ")";
    }
}

// Side 5 has eight pieces in its target and two next to its last holes, (15, 3) and (12, 4);
// side 0, far behind, can jump back into (15, 3), its own home, if side 5 fills (12, 4) first,
// and keep that hole for ever. The current version fills the target so that side 0 has no way
// back; without gardeBut the search does not see the way back. (A game against the first
// version, drawn at the move cap.)
TEST(Fort, FillsItsTargetSoThatTheOpponentCannotGoBackHome)
{
    const Cases camp0 = { { 7, 11 }, { 13, 17 }, { 7, 7 }, { 14, 16 }, { 13, 15 }, { 15, 15 },
        { 11, 15 }, { 12, 16 }, { 18, 12 }, { 9, 13 } };
    const Cases camp5 = { { 16, 4 }, { 13, 3 }, { 12, 2 }, { 13, 1 }, { 14, 2 }, { 13, 5 },
        { 11, 3 }, { 14, 6 }, { 14, 4 }, { 10, 4 } };
    const Rizev_Virovoves jeu = PlacerCamps(camp0, camp5);
    InitCoups();
    for (const bool garde : { true, false }) {
        ReglagesFort r;
        r.budgetMs = 0;
        r.noeudsMax = 20000;
        r.parametres.gardeBut = garde;
        const CoupFort m = ChoisirCoupFort(jeu, 5, r);
        ASSERT_GE(m.pion, 50);
        Rizev_Virovoves apres = jeu;
        apres.DeplacerPion(m.pion, m.arrivee.X, m.arrivee.Y);
        int retours = 0;
        for (int k = 0; k < 10; k++) {
            Pion& pion = apres.pions[k];
            if (pion.position.Y <= 4)
                continue;
            apres.DeplPos(pion);
            apres.damier.Effacer_Possibles();
            for (int i = 0; i < pion.nbmouvementspossibles; i++)
                retours += pion.mouvementspossibles[i].Y <= 4;
        }
        EXPECT_EQ(retours > 0, !garde) << "gardeBut " << garde << ": piece " << m.pion << " to ("
                                       << m.arrivee.X << ", " << m.arrivee.Y << ")";
    }
}

// Side 5's piece on the tip of side 0's target has no move forward: side 0's pieces hold it.
// Near side 0's end that is a stall in the making, which the evaluation holds against side 0.
// In the middle of the game it counts only when boxing in counts at any time, or, under the
// root's rule, when it is side 5's last piece at home.
TEST(Fort, BoxingInCountsNearTheEndOrOnTheLastPiece)
{
    using fort::Enfermement;
    const Cases dernier = { { 13, 17 }, { 12, 2 }, { 14, 2 }, { 11, 3 }, { 13, 3 }, { 15, 3 },
        { 10, 4 }, { 12, 4 }, { 14, 4 }, { 16, 4 } };
    const Cases trois = { { 13, 17 }, { 13, 15 }, { 12, 14 }, { 12, 2 }, { 14, 2 }, { 11, 3 },
        { 13, 3 }, { 15, 3 }, { 10, 4 }, { 12, 4 } };
    const Cases tenaille = { { 12, 16 }, { 14, 16 }, { 11, 15 }, { 15, 15 } };
    Cases loin = tenaille;
    for (Point p :
        { Point(7, 9), Point(9, 9), Point(11, 9), Point(13, 9), Point(15, 9), Point(17, 9) })
        loin.push_back(p);
    Cases pres = tenaille;
    for (Point p :
        { Point(13, 15), Point(10, 14), Point(12, 14), Point(14, 14), Point(16, 14), Point(9, 11) })
        pres.push_back(p);
    const struct {
        const char* nom;
        const Cases& camp0;
        const Cases& camp5;
        Enfermement regle;
        bool compte;
    } cas[] = {
        { "last piece, far, always", loin, dernier, Enfermement::Toujours, true },
        { "last piece, far, near the end", loin, dernier, Enfermement::Final, false },
        { "last piece, far, near the end or last", loin, dernier, Enfermement::FinalOuDernier,
            true },
        { "last piece, near, near the end", pres, dernier, Enfermement::Final, true },
        { "three at home, far, always", loin, trois, Enfermement::Toujours, true },
        { "three at home, far, near the end or last", loin, trois, Enfermement::FinalOuDernier,
            false },
    };
    for (const auto& c : cas) {
        Rizev_Virovoves jeu = PlacerCamps(c.camp0, c.camp5);
        jeu.DeplPos(jeu.pions[50]);
        ASSERT_EQ(jeu.pions[50].nbmouvementspossibles, 0) << c.nom;
        fort::Position p;
        p.Charger(jeu);
        EXPECT_EQ(fort::Enferme(p, 0, c.regle), c.compte) << c.nom;
        EXPECT_EQ(fort::Evaluer(p, 0, POIDS_AJUSTES, Enfermement::Toujours)
                - fort::Evaluer(p, 0, POIDS_AJUSTES, c.regle),
            c.compte ? 0 : -POIDS_AJUSTES.enferme)
            << c.nom;
    }
}

// A side that is ahead does not move into a position the game record already holds: that is
// how a game goes round in circles until the move cap.
TEST(Fort, DoesNotGoBackToAPositionOfTheGameWhenAhead)
{
    const Cases camp0 = { { 13, 17 }, { 12, 16 }, { 14, 16 }, { 11, 15 }, { 13, 15 }, { 15, 15 },
        { 12, 14 }, { 14, 14 }, { 11, 11 }, { 15, 11 } };
    const Cases camp5 = { { 7, 9 }, { 9, 9 }, { 11, 9 }, { 13, 9 }, { 15, 9 }, { 17, 9 }, { 19, 9 },
        { 8, 8 }, { 10, 8 }, { 12, 8 } };
    const Rizev_Virovoves jeu = PlacerCamps(camp0, camp5);
    ASSERT_GT(EvaluationFort(jeu, 0), 0);
    ReglagesFort r;
    r.budgetMs = 0;
    r.noeudsMax = 3000;
    InitCoups();
    const CoupFort premier = ChoisirCoupFort(jeu, 0, r);
    ASSERT_GE(premier.pion, 0);
    Rizev_Virovoves deja = jeu;
    deja.DeplacerPion(premier.pion, premier.arrivee.X, premier.arrivee.Y);
    deja.memorise_coup(0, 0, 0, 0);
    const CoupFort second = ChoisirCoupFort(jeu, 0, r);
    InitCoups();
    ASSERT_GE(second.pion, 0);
    Rizev_Virovoves apres = jeu;
    apres.DeplacerPion(second.pion, second.arrivee.X, second.arrivee.Y);
    EXPECT_FALSE(MemeJeu(apres, deja)) << "piece " << second.pion << " to (" << second.arrivee.X
                                       << ", " << second.arrivee.Y << ") again";
}

TEST(Fort, SameMoveForTheSamePositionAndNodeBudget)
{
    ReglagesFort r;
    r.budgetMs = 0;
    r.noeudsMax = 5000;
    Rizev_Virovoves jeu;
    for (int coup = 0; coup < 10; coup++) {
        const int numero = coup % 2 ? 5 : 0;
        StatistiquesFort s1, s2;
        CoupFort a = ChoisirCoupFort(jeu, numero, r, &s1);
        ChoisirCoupFort(Rizev_Virovoves(), 0, r); // something else in between
        CoupFort b = ChoisirCoupFort(jeu, numero, r, &s2);
        ASSERT_EQ(a.pion, b.pion) << "move " << coup;
        ASSERT_EQ(a.arrivee, b.arrivee) << "move " << coup;
        EXPECT_EQ(s1.noeuds, s2.noeuds);
        EXPECT_EQ(s1.score, s2.score);
        jeu.DeplacerPion(a.pion, a.arrivee.X, a.arrivee.Y);
    }
}

// The window's "play now": a search asked to hurry ends at its next look at the clock, as a
// search whose node budget ran out there: the same move, last depth completed and score. Without a
// budget it would go on to PROFONDEUR_FORT_MAX.
TEST(Fort, HurriedSearchEndsAsItsNodeBudgetWould)
{
    const std::atomic<bool> presse { true };
    ReglagesFort presseeSansLimite;
    presseeSansLimite.budgetMs = 0;
    presseeSansLimite.presse = &presse;
    Rizev_Virovoves jeu;
    for (int coup = 0; coup < 6; coup++) {
        const int numero = coup % 2 ? 5 : 0;
        StatistiquesFort pressee, bornee;
        const CoupFort a = ChoisirCoupFort(jeu, numero, presseeSansLimite, &pressee);
        ASSERT_GT(pressee.noeuds, 0) << "move " << coup;
        ASSERT_LT(pressee.noeuds, 10000) << "move " << coup;
        ReglagesFort r;
        r.budgetMs = 0;
        r.noeudsMax = pressee.noeuds;
        const CoupFort b = ChoisirCoupFort(jeu, numero, r, &bornee);
        ASSERT_EQ(a.pion, b.pion) << "move " << coup;
        ASSERT_EQ(a.arrivee, b.arrivee) << "move " << coup;
        EXPECT_EQ(pressee.profondeur, bornee.profondeur);
        EXPECT_EQ(pressee.score, bornee.score);
        jeu.DeplacerPion(a.pion, a.arrivee.X, a.arrivee.Y);
    }
}

TEST(Fort, EvaluationIsZeroSumAndEvenAtTheStart)
{
    EXPECT_EQ(EvaluationFort(Rizev_Virovoves(), 0), 0);
    GainEnUn g = GainsEnUn()[0];
    Rizev_Virovoves presque = PlacerCamps(g.camp0, g.camp5);
    Rizev_Virovoves fini = presque;
    fini.DeplacerPion(9, 10, 14);
    Rizev_Virovoves ouverture;
    ouverture.DeplacerPion(3, 9, 5);
    for (const Rizev_Virovoves* jeu : { &ouverture, &presque, &fini })
        EXPECT_EQ(EvaluationFort(*jeu, 0), -EvaluationFort(*jeu, 5));
    EXPECT_GT(EvaluationFort(ouverture, 0), 0) << "a jump forward is progress";
    EXPECT_EQ(EvaluationFort(fini, 0), SCORE_FORT_GAGNE);
}

// The computer turn of the strong player, seen as the Tk program sees it.
class TourFort : public testing::Test {
protected:
    void SetUp() override
    {
        InitCoups();
        TCLTK = 1;
        COUP = coup_;
        POSS = poss_;
        strcpy(COUP, "xx");
    }
    void TearDown() override
    {
        InitCoups();
        COUP = nullptr;
        POSS = nullptr;
        TCLTK = 0;
    }
    char coup_[TAILLE_COUP] = {};
    char poss_[TAILLE_POSS] = {};
};

TEST_F(TourFort, RecordsPublishesAndMakesTheMove)
{
    GainEnUn g = GainsEnUn()[2];
    Rizev_Virovoves jeu = PlacerCamps(g.camp0, g.camp5);
    Rizev_Virovoves avant = jeu;
    // A display's marks on the way and on the landing must not hide the move.
    jeu.damier.Plateau[12][10] = MARQUE_POSSIBLE;
    jeu.damier.Plateau[14][12] = MARQUE_POSSIBLE;
    CaptureStdout();
    EXPECT_EQ(JouerTourFort(jeu, 0), 1);
    EXPECT_EQ(GetCapturedStdout(), "\xe0 l'ordi fort\n");

    EXPECT_TRUE(jeu.JoueurGagne(0));
    EXPECT_EQ(jeu.pions[9].position, Point(12, 14));
    ASSERT_EQ(nbcoups, 1);
    const std::string record = coups[0].c_str();
    avant.memorise_coup(8, 10, 12, 14);
    EXPECT_EQ(record, std::string(coups[1].c_str())) << "recorded from the position before";
    EXPECT_STREQ(COUP, "09 08 10 12 14");
    EXPECT_STREQ(POSS, "");
}

TEST_F(TourFort, SideWithoutMoveRecordsAndMovesNothing)
{
    Rizev_Virovoves jeu = Emmure();
    const Rizev_Virovoves avant = jeu;
    EXPECT_EQ(ChoisirCoupFort(jeu, 0).pion, -1);
    CaptureStdout();
    EXPECT_EQ(JouerTourFort(jeu, 0), 1);
    GetCapturedStdout();
    EXPECT_TRUE(MemeJeu(jeu, avant));
    EXPECT_EQ(nbcoups, 0);
    EXPECT_STREQ(COUP, "00 00 00 00 00");
}

// The first version of the strong player is the yardstick of the tournaments: its moves, node
// counts and scores along fixed games stay exactly as they were when it was frozen. Each game
// opens with a few moves drawn from a fixed generator, then the version plays both sides under
// a node budget; the hash covers every move and every search's statistics.
TEST(Fort, FirstVersionPlaysExactlyItsFrozenMoves)
{
    struct Empreinte {
        unsigned graine;
        int ouverture; // moves drawn before the version plays
        uint64_t attendue;
    };
    const Empreinte empreintes[] = {
        { 1, 0, 16160727243530449646ULL },
        { 2, 4, 13936684630185597360ULL },
        { 3, 6, 8011230600590991069ULL },
    };
    ReglagesFort r;
    r.budgetMs = 0;
    r.noeudsMax = 3000;
    r.parametres = ParametresDeVersion(1);
    InitCoups();
    for (const Empreinte& e : empreintes) {
        std::mt19937 alea(e.graine);
        Rizev_Virovoves jeu;
        Fnv1a h;
        auto melanger = [&h](long v) { h.Mot(static_cast<uint64_t>(v)); };
        for (int coup = 0; coup < 160; coup++) {
            const int numero = coup % 2 ? 5 : 0;
            if (jeu.JoueurGagne(5 - numero))
                break;
            CoupFort m;
            if (coup < e.ouverture) {
                auto permis = CoupsDeplPos(jeu, numero);
                auto c = permis[std::uniform_int_distribution<size_t>(0, permis.size() - 1)(alea)];
                m.pion = c.first;
                m.arrivee = c.second;
            } else {
                StatistiquesFort s;
                m = ChoisirCoupFort(jeu, numero, r, &s);
                if (m.pion < 0)
                    continue;
                for (long v :
                    { s.noeuds, static_cast<long>(s.score), static_cast<long>(s.profondeur) })
                    melanger(v);
            }
            for (long v : { m.pion, m.arrivee.X, m.arrivee.Y })
                melanger(v);
            jeu.DeplacerPion(m.pion, m.arrivee.X, m.arrivee.Y);
        }
        EXPECT_EQ(h.Valeur(), e.attendue) << "seed " << e.graine;
    }
}
