// The position score, the coin flip and the look-ahead, checked against hand computations.
#include "board/dames.h"
#include "record/coups.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// The first n draws of rand() after srand(graine).
std::vector<int> Suite(unsigned graine, int n)
{
    srand(graine);
    std::vector<int> s(n);
    for (int& r : s)
        r = rand();
    return s;
}

// Side 0 in the bottom point except piece 2, one step from the last free hole (10, 14); side 5
// in the top point.
Rizev_Virovoves UnCoupDeLaFin()
{
    return Poser({ { 0, 13, 17 }, { 1, 12, 16 }, { 3, 14, 16 }, { 4, 11, 15 }, { 5, 13, 15 },
        { 6, 15, 15 }, { 7, 12, 14 }, { 8, 14, 14 }, { 9, 16, 14 }, { 2, 11, 13 }, { 50, 13, 1 },
        { 51, 12, 2 }, { 52, 14, 2 }, { 53, 11, 3 }, { 54, 13, 3 }, { 55, 15, 3 }, { 56, 10, 4 },
        { 57, 12, 4 }, { 58, 14, 4 }, { 59, 16, 4 } });
}

// Side 0's candidates in the start position, in search order: pieces 3 to 5 jump to row 5,
// pieces 6 to 9 step there.
const int PIECES_DEPART[14] = { 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9 };
const Point CASES_DEPART[14] = { { 9, 5 }, { 13, 5 }, { 11, 5 }, { 15, 5 }, { 13, 5 }, { 17, 5 },
    { 9, 5 }, { 11, 5 }, { 11, 5 }, { 13, 5 }, { 13, 5 }, { 15, 5 }, { 15, 5 }, { 17, 5 } };

// Candidate i's own coin flip is draw tirage(i). The first candidate beats the starting -2000;
// candidates 1 to derniers - 1 tie with it and replace the choice on an even draw.
template <class F> int ChoixAttendu(const std::vector<int>& s, int derniers, F tirage)
{
    int k = 0;
    for (int i = 1; i < derniers; i++)
        if (s[tirage(i)] % 2 == 0)
            k = i;
    return k;
}

struct RemiseACoups {
    ~RemiseACoups() { nbcoups = 0; }
};

} // namespace

TEST(Randsup, ComparesAndFlipsOnEqualityWithOneDrawPerCall)
{
    struct {
        int un, deux;
        int siPair, siImpair;
    } cas[] = {
        { 4, 3, 1, 1 },
        { 3, 4, 0, 0 },
        { 3, 3, 1, 0 },
        { -2000, -2000, 1, 0 },
        { 4000, -1020, 1, 1 },
    };
    for (unsigned graine = 1; graine <= 8; graine++)
        for (auto& c : cas) {
            std::vector<int> s = Suite(graine, 2);
            srand(graine);
            EXPECT_EQ(randsup(c.un, c.deux), s[0] % 2 ? c.siImpair : c.siPair)
                << c.un << " " << c.deux;
            EXPECT_EQ(rand(), s[1]) << "one draw per call";
        }
}

TEST(EvalueConfig, SumsTheRowDistancesOfAllSixtyPieces)
{
    struct {
        const char* nom;
        Rizev_Virovoves jeu;
        int attendu;
    } cas[] = {
        { "start", Rizev_Virovoves(), -460 },
        { "piece 3 jumps two rows", Poser({ { 3, 9, 5 } }), -458 },
        { "side 5 counts the same way", Poser({ { 56, 9, 13 } }), -459 },
        { "the column does not count", Poser({ { 6, 17, 5 } }), -459 },
        { "near the end", UnCoupDeLaFin(), -160 - 31 - 30 },
    };
    for (auto& c : cas)
        EXPECT_EQ(c.jeu.EvalueConfig(), c.attendu) << c.nom;
}

TEST(Recherche, TiesAtOneLevelFollowTheCoinFlipsInCandidateOrder)
{
    // Depth 1: the six jumps (-458) tie, the eight steps (-459) lose; one draw per candidate.
    for (unsigned graine = 1; graine <= 12; graine++) {
        std::vector<int> s = Suite(graine, 14);
        int k = ChoixAttendu(s, 6, [](int i) { return i; });
        Rizev_Virovoves jeu;
        int no = -1;
        Point coup;
        CaptureStdout();
        EXPECT_EQ(Tirages(graine, [&] { coup = jeu.ChoisirMeilleurCoup(0, no, 1, 1, 1); }), 14);
        EXPECT_EQ(GetCapturedStdout(), "..........");
        EXPECT_EQ(no, PIECES_DEPART[k]) << "seed " << graine;
        EXPECT_TRUE(coup == CASES_DEPART[k]) << "seed " << graine;
    }
}

TEST(Recherche, StartPositionAtDepthTwo)
{
    // Each of the 14 candidates is answered by side 5's 14 moves. The answering level keeps the
    // lowest score: side 5's single steps (+1 row), so the jumps are worth -457 and the steps
    // -458. Candidate i's own flip comes after its 14 answers: draw 15 i + 14.
    for (unsigned graine = 1; graine <= 6; graine++) {
        std::vector<int> s = Suite(graine, 210);
        int k = ChoixAttendu(s, 6, [](int i) { return 15 * i + 14; });
        Rizev_Virovoves jeu;
        jeu.damier.Plateau[9][13] = MARQUE_POSSIBLE; // a leftover mark out of anyone's reach
        Rizev_Virovoves avant;
        int no = -1;
        Point coup;
        CaptureStdout();
        EXPECT_EQ(Tirages(graine, [&] { coup = jeu.ChoisirMeilleurCoup(0, no, 1, 2, 1); }), 210);
        EXPECT_EQ(GetCapturedStdout(), "..........");
        EXPECT_EQ(no, PIECES_DEPART[k]) << "seed " << graine;
        EXPECT_TRUE(coup == CASES_DEPART[k]) << "seed " << graine;

        EXPECT_EQ(memcmp(jeu.damier.Plateau, avant.damier.Plateau, sizeof avant.damier.Plateau), 0)
            << "pieces back in place and no mark left";
        for (int n = 0; n < NB_PIONS; n++)
            EXPECT_TRUE(jeu.pions[n].position == avant.pions[n].position) << n;
        for (int i = 0; i < 14; i++) {
            const Pion& p = jeu.pions[PIECES_DEPART[i]];
            ASSERT_EQ(p.nbmouvementspossibles, 2);
            EXPECT_TRUE(p.mouvementspossibles[i % 2] == CASES_DEPART[i])
                << "fresh list, entry " << i;
        }
    }
}

TEST(Recherche, BlockedAnswerCountsOnlyAfterTenRecordedMovesAndAboveTheLastLevel)
{
    RemiseACoups remise;
    // Side 5 is blocked at home in the start position. From the 11th recorded move on, every
    // root candidate scores -2000 without any look further: one draw each, and a tie with the
    // starting -2000 that only an even draw accepts.
    for (unsigned graine = 1; graine <= 6; graine++) {
        std::vector<int> s = Suite(graine, 210);
        Rizev_Virovoves jeu;
        int no = -1;
        Point coup;
        CaptureStdout();
        nbcoups = 10;
        EXPECT_EQ(Tirages(graine, [&] { coup = jeu.ChoisirMeilleurCoup(0, no, 1, 2, 1); }), 210);
        int k = ChoixAttendu(s, 6, [](int i) { return 15 * i + 14; });
        EXPECT_TRUE(coup == CASES_DEPART[k]);

        nbcoups = 11;
        EXPECT_EQ(Tirages(graine, [&] { coup = jeu.ChoisirMeilleurCoup(0, no, 1, 1, 1); }), 14)
            << "no blocked test at the last level";

        no = -1;
        EXPECT_EQ(Tirages(graine, [&] { coup = jeu.ChoisirMeilleurCoup(0, no, 1, 2, 1); }), 14);
        GetCapturedStdout();
        int dernier = -1;
        for (int i = 0; i < 14; i++)
            if (s[i] % 2 == 0)
                dernier = i;
        if (dernier < 0) {
            EXPECT_TRUE(coup == Point());
            EXPECT_EQ(no, -1);
        } else {
            EXPECT_TRUE(coup == CASES_DEPART[dernier]) << "seed " << graine;
            EXPECT_EQ(no, PIECES_DEPART[dernier]) << "seed " << graine;
        }
    }
}

TEST(Recherche, NoCandidateAcceptedGivesNoSquare)
{
    RemiseACoups remise;
    // A seed whose first 14 draws are all odd: every -2000 candidate loses its flip.
    unsigned graine = 1;
    for (;; graine++) {
        std::vector<int> s = Suite(graine, 14);
        int impairs = 0;
        for (int r : s)
            impairs += r % 2;
        if (impairs == 14)
            break;
        ASSERT_LT(graine, 10000000u);
    }
    Rizev_Virovoves jeu;
    nbcoups = 11;
    int no = 42;
    Point coup;
    CaptureStdout();
    EXPECT_EQ(Tirages(graine, [&] { coup = jeu.ChoisirMeilleurCoup(0, no, 1, 2, 1); }), 14);
    GetCapturedStdout();
    EXPECT_TRUE(coup == Point());
    EXPECT_EQ(no, 42) << "left as the caller set it";
}

TEST(Recherche, LevelWithoutCandidateKeepsItsStartingScore)
{
    Rizev_Virovoves jeu = Emmure();
    struct {
        int max, premierappel;
        Point attendu;
        const char* points;
    } cas[] = {
        { 0, 0, Point(2000, 0), "" },
        { 1, 0, Point(-2000, 0), "" },
        { 1, 1, Point(), ".........." },
    };
    for (auto& c : cas) {
        int no = 7;
        Point resultat;
        CaptureStdout();
        EXPECT_EQ(Tirages(1,
                      [&] { resultat = jeu.ChoisirMeilleurCoup(0, no, c.max, 2, c.premierappel); }),
            0);
        EXPECT_EQ(GetCapturedStdout(), c.points);
        EXPECT_TRUE(resultat == c.attendu) << resultat.X << " " << resultat.Y;
        EXPECT_EQ(no, 7);
    }
}

TEST(Recherche, FinishingMoveEndsTheRootSearchAndScores4000Below)
{
    // Piece 2's first entry (10, 12) is tried and answered; its second, (10, 14), finishes.
    Rizev_Virovoves jeu = UnCoupDeLaFin();
    int no = -1;
    CaptureStdout();
    Point coup = jeu.ChoisirMeilleurCoup(0, no, 1, 2, 1);
    EXPECT_EQ(GetCapturedStdout(), "...") << "no dot after the finishing piece";
    EXPECT_EQ(no, 2);
    EXPECT_TRUE(coup == Point(10, 14));

    no = -1;
    CaptureStdout();
    Point score = jeu.ChoisirMeilleurCoup(0, no, 1, 1, 0);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_TRUE(score == Point(4000, 0));
    EXPECT_EQ(no, 2);
}
