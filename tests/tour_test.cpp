// The computer's turn: its message, its depth, what it records and publishes, and the turns whose
// choice gives no square.
#include "board/dames.h"
#include "game/fort.h"
#include "game/tour.h"
#include "record/coups.h"
#include "record/notation.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// The record memorise_coup makes of a move on the position avant, taken back at once.
std::string Record(Rizev_Virovoves avant, int ox, int oy, int nx, int ny)
{
    // avant is a by-value copy, so the caller's position is untouched, but the record is global:
    // the new entry is the last one, and its text must be copied into r before EnleveUnCoup takes
    // it back. Squares are given column first, so (11, 3) is Plateau[3][11].
    avant.memorise_coup(ox, oy, nx, ny);
    std::string r = coups[nbcoups - 1].c_str();
    EnleveUnCoup();
    return r;
}

std::string TexteCoup(int no, int ox, int oy, int nx, int ny)
{
    char t[40];
    // Two digits per number, zero-padded: piece 3 going from (11, 3) to (9, 5) gives "03 11 03 09
    // 05".
    snprintf(t, sizeof t, "%02d %02d %02d %02d %02d", no, ox, oy, nx, ny);
    return t;
}

// The graphical program's flags and buffers for one test; the record is emptied at the end.
class Tour : public testing::Test {
protected:
    // The record is global and outlives a test, so it is emptied on the way in as well as on the
    // way out.
    void SetUp() override { InitCoups(); }
    void TearDown() override
    {
        InitCoups();
        // COUP and POSS point into this fixture, which is destroyed after the test; left set, they
        // would dangle in the next one.
        if (COUP == tamponCoup) {
            COUP = nullptr;
            POSS = nullptr;
        }
        TCLTK = 0;
        UNIX = 0;
    }
    void CommeRizev()
    {
        TCLTK = 1;
        UNIX = 1;
        COUP = tamponCoup;
        POSS = tamponPoss;
        // Recognisable leftovers: a test can tell that the turn replaced COUP and emptied POSS,
        // which a buffer blank from the start would not show.
        strcpy(COUP, "xx");
        strcpy(POSS, "P1-1 ");
    }

    char tamponCoup[TAILLE_COUP] = {};
    char tamponPoss[TAILLE_POSS] = {};
};

// Every side-0 piece within six rows of its goal: nine in the bottom point, its tip free, piece 9
// in row 12. Side 5 fills the top point.
Rizev_Virovoves PresqueFini()
{
    // Each entry is piece number, column, line. A piece's number is its side times ten plus its
    // rank, so 50 to 59 belong to side 5.
    return Poser({ { 0, 12, 16 }, { 1, 14, 16 }, { 2, 11, 15 }, { 3, 13, 15 }, { 4, 15, 15 },
        { 5, 10, 14 }, { 6, 12, 14 }, { 7, 14, 14 }, { 8, 16, 14 }, { 9, 12, 12 }, { 50, 13, 1 },
        { 51, 12, 2 }, { 52, 14, 2 }, { 53, 11, 3 }, { 54, 13, 3 }, { 55, 15, 3 }, { 56, 10, 4 },
        { 57, 12, 4 }, { 58, 14, 4 }, { 59, 16, 4 } });
}

} // namespace

TEST_F(Tour, PlaysTheSearchedMoveWhateverMarksADisplayLeft)
{
    // UNIX is 0: asking for experience still searches.
    for (unsigned graine = 1; graine <= 4; graine++) {
        InitCoups();
        Rizev_Virovoves reference;
        int no = 0;
        // The turn prints as it thinks. GoogleTest allows one stdout capture at a time, so each
        // one must be closed by GetCapturedStdout before the next pass opens another.
        CaptureStdout();
        Point attendu;
        int tirages
            = Tirages(graine, [&] { attendu = reference.ChoisirMeilleurCoup(0, no, 1, 2, 1); });

        Rizev_Virovoves jeu;
        jeu.DeplPossibles(3, 11); // marks (9, 5) and (13, 5), which piece 3 must still reach
        // no comes from the reference search; the square has to be read now, before jeu plays and
        // the piece leaves it.
        Point depart = jeu.pions[no].position;
        int resultat = 0;
        // The same seed must lead to the same count as the direct search above, which shows that
        // the turn ran that search and consumed no extra random numbers.
        EXPECT_EQ(Tirages(graine, [&] { resultat = jeu.Ordi_Jouer_Lsa(0, 1); }), tirages);
        GetCapturedStdout();
        EXPECT_EQ(resultat, 1);
        EXPECT_TRUE(jeu.pions[no].position == attendu) << "seed " << graine;
        // The grid is indexed line first, so Y comes before X, and an occupied hole holds its
        // piece's number.
        EXPECT_EQ(jeu.damier.Plateau[attendu.Y][attendu.X], no);
        EXPECT_EQ(jeu.damier.Plateau[depart.Y][depart.X], TROU_VIDE);
        for (int i = 0; i < NB_LIGNES; i++)
            for (int j = 0; j < NB_COLONNES; j++)
                EXPECT_NE(jeu.damier.Plateau[i][j], MARQUE_POSSIBLE) << i << " " << j;
        ASSERT_EQ(nbcoups, 1);
        EXPECT_EQ(
            coups[0].c_str(), Record(Rizev_Virovoves(), depart.X, depart.Y, attendu.X, attendu.Y))
            << "recorded from the position before the move";
    }
}

TEST_F(Tour, PrintsItsModeThenOneDotPerPiece)
{
    Rizev_Virovoves jeu;
    CaptureStdout();
    jeu.Ordi_Jouer_Lsa(5, 0);
    // One Latin-1 line announces the mode, then come ten dots for the side's ten pieces, with no
    // line end after them.
    EXPECT_EQ(GetCapturedStdout(), "\xe0 l'ordi ......\n..........");
}

TEST_F(Tour, SearchesThreePliesOnceTheSideIsNearlyHome)
{
    struct {
        const char* nom;
        Rizev_Virovoves jeu;
        // The depth the turn is expected to use. It cannot be read from outside, so it is
        // recognised by the random draws the search consumes.
        int profondeur;
    } cas[] = {
        { "start", Rizev_Virovoves(), 2 },
        { "every piece within six rows", PresqueFini(), 3 },
    };
    for (auto& c : cas) {
        InitCoups();
        Rizev_Virovoves reference = c.jeu;
        int no = 0;
        Point attendu;
        CaptureStdout();
        int tirages = Tirages(
            5, [&] { attendu = reference.ChoisirMeilleurCoup(0, no, 1, c.profondeur, 1); });
        int autre = 0;
        // 5 - profondeur swaps the two depths, 2 for 3 and 3 for 2. This copy is taken before
        // c.jeu plays, so all three searches start from the same position.
        Rizev_Virovoves temoin = c.jeu;
        int tiragesAutre
            = Tirages(5, [&] { temoin.ChoisirMeilleurCoup(0, autre, 1, 5 - c.profondeur, 1); });
        int tiragesTour = Tirages(5, [&] { c.jeu.Ordi_Jouer_Lsa(0, 0); });
        GetCapturedStdout();
        EXPECT_EQ(tiragesTour, tirages) << c.nom;
        // Without this check the equality above would prove nothing, as both depths might consume
        // the same number of draws.
        EXPECT_NE(tiragesAutre, tirages) << c.nom << ": the other depth must be told apart";
        EXPECT_TRUE(c.jeu.pions[no].position == attendu) << c.nom;
    }
}

TEST_F(Tour, PublishesTheMoveTextForTheTkScript)
{
    CommeRizev();
    Rizev_Virovoves jeu;
    jeu.DeplPossibles(3, 11);
    Rizev_Virovoves reference;
    int no = 0;
    srand(3);
    CaptureStdout();
    Point attendu = reference.ChoisirMeilleurCoup(0, no, 1, 2, 1);
    // Seeding again gives the turn the same random numbers as the reference search, so both settle
    // on the same move.
    srand(3);
    jeu.Ordi_Jouer_Lsa(0, 0);
    GetCapturedStdout();
    // Choosing does not move the piece, so reference still holds the departure square after its
    // search.
    Point depart = reference.pions[no].position;
    EXPECT_EQ(std::string(COUP), TexteCoup(no, depart.X, depart.Y, attendu.X, attendu.Y));
    EXPECT_STREQ(POSS, "") << "the choice cleared every mark";
}

TEST_F(Tour, ChoiceWithoutSquarePlaysTheFirstLegalMove)
{
    // From the 11th recorded move on, side 5 blocked at home makes every root candidate -2000;
    // with 14 odd draws none wins its coin flip and the search gives (0, 0).
    unsigned graine = 1;
    // Looks for a seed whose first 14 draws are all odd. That is one chance in 2^14 = 16384 per
    // seed, so the limit below is a guard against looping for ever.
    for (;; graine++) {
        srand(graine);
        int impairs = 0;
        for (int i = 0; i < 14; i++)
            impairs += rand() % 2;
        if (impairs == 14)
            break;
        ASSERT_LT(graine, 10000000u);
    }
    Rizev_Virovoves jeu;
    for (int i = 0; i < 11; i++)
        jeu.memorise_coup(1, 1, 1, 1);
    CommeRizev();
    // The search is first tried on a copy, to learn what it returns for this seed while jeu stays
    // ready to play.
    Rizev_Virovoves copie = jeu;
    int no = 0;
    srand(graine);
    CaptureStdout();
    Point rien = copie.ChoisirMeilleurCoup(0, no, 1, 2, 1);
    srand(graine);
    int resultat = jeu.Ordi_Jouer_Lsa(0, 0);
    GetCapturedStdout();
    // The premise is checked before the outcome: had the search found a square, the lines below
    // would be testing an ordinary turn.
    ASSERT_TRUE(rien == Point()) << "the seed must make the search accept nothing";
    EXPECT_EQ(resultat, 1);
    // Taken literally, the empty choice (0, 0) would have put a piece in this corner, which lies
    // off the board.
    EXPECT_EQ(jeu.damier.Plateau[0][0], HORS_DAMIER);
    EXPECT_EQ(jeu.damier.Plateau[5][9], 3) << "piece 3's first entry, (9, 5)";
    EXPECT_EQ(jeu.damier.Plateau[3][11], TROU_VIDE);
    ASSERT_EQ(nbcoups, 12);
    // A fresh start position serves for the comparison because the eleven placeholders left the
    // pieces in place.
    EXPECT_EQ(coups[11].c_str(), Record(Rizev_Virovoves(), 11, 3, 9, 5));
    EXPECT_STREQ(COUP, "03 11 03 09 05");
}

TEST_F(Tour, SideWithoutMovePassesWithoutRecording)
{
    CommeRizev();
    Rizev_Virovoves jeu = Emmure();
    Rizev_Virovoves avant = jeu;
    CaptureStdout();
    // The result is 1 here just as after a real move, so a pass shows in the record and in COUP,
    // not in the return value.
    EXPECT_EQ(jeu.Ordi_Jouer_Lsa(0, 0), 1);
    EXPECT_EQ(GetCapturedStdout(), "\xe0 l'ordi ......\n..........");
    EXPECT_EQ(memcmp(jeu.damier.Plateau, avant.damier.Plateau, sizeof avant.damier.Plateau), 0);
    for (int n = 0; n < NB_PIONS; n++)
        EXPECT_TRUE(jeu.pions[n].position == avant.pions[n].position) << n;
    EXPECT_EQ(nbcoups, 0);
    EXPECT_STREQ(COUP, "00 00 00 00 00") << "the script is told there was no move";
    EXPECT_STREQ(POSS, "");
}

TEST_F(Tour, FixedSeedGameFingerprint)
{
    // A regression fingerprint of the reference search: the positions after each of the first 24
    // moves of a game with a fixed seed (glibc's rand), hashed. A faster search must give the same
    // number.
    Rizev_Virovoves jeu;
    // Seeded once for the whole game: a turn that drew one number more or less would shift the
    // draws of the turns after it, and the hash with them.
    srand(2024);
    Fnv1a h;
    CaptureStdout();
    for (int ply = 0; ply < 24; ply++) {
        int side = ply % 2 ? 5 : 0;
        jeu.Ordi_Jouer_Lsa(side, 0);
        // The hash depends on the order of feeding: pieces in array order, X before Y, after each
        // move. Changing that order changes the expected value even if the game is the same.
        for (const Pion& p : jeu.pions)
            for (int v : { p.position.X, p.position.Y })
                h.Mot(static_cast<unsigned>(v));
    }
    GetCapturedStdout();
    EXPECT_EQ(h.Valeur(), 16835417115220942605ull);
}

TEST_F(Tour, ChosenMoveIsRecordedPublishedAndMade)
{
    const struct {
        const char* nom;
        bool rizev;
        // A negative number means a pass, and arrivee is then a mere placeholder.
        int pion;
        Point arrivee;
        const char* coup; // COUP afterwards, for the graphical program
    } cas[] = {
        { "console move", false, 3, Point(9, 5), nullptr },
        { "console pass", false, -1, Point(), nullptr },
        { "window move", true, 3, Point(9, 5), "03 11 03 09 05" },
        { "window pass", true, -1, Point(), "00 00 00 00 00" },
    };
    for (const auto& c : cas) {
        InitCoups();
        TCLTK = 0;
        // Undoes what an earlier window case set. The console cases run with both pointers null,
        // so JouerCoupChoisi has to do without the buffers.
        COUP = POSS = nullptr;
        if (c.rizev)
            CommeRizev();
        Rizev_Virovoves jeu;
        const Rizev_Virovoves avant = jeu;
        JouerCoupChoisi(jeu, c.pion, c.arrivee);
        if (c.coup != nullptr) {
            EXPECT_STREQ(COUP, c.coup) << c.nom;
        }
        if (c.pion < 0) {
            EXPECT_EQ(nbcoups, 0) << c.nom;
            EXPECT_EQ(
                memcmp(jeu.damier.Plateau, avant.damier.Plateau, sizeof avant.damier.Plateau), 0)
                << c.nom;
            // A pass leaves the record empty, so the checks on coups[0] below do not apply to it.
            continue;
        }
        ASSERT_EQ(nbcoups, 1) << c.nom;
        EXPECT_EQ(coups[0].c_str(), Record(avant, 11, 3, 9, 5))
            << c.nom << ": from the position before";
        EXPECT_TRUE(jeu.pions[3].position == c.arrivee) << c.nom;
        EXPECT_EQ(jeu.damier.Plateau[5][9], 3) << c.nom;
        EXPECT_EQ(jeu.damier.Plateau[3][11], TROU_VIDE) << c.nom;
    }
}

TEST_F(Tour, DistinctMovesAreEachPieceDestinationOnce)
{
    // Along a game of random moves, against the strong player's own generator (one ply of
    // PerftFort counts each piece's destination once) and DeplPos on a copy of the board.
    std::mt19937 alea(7);
    Rizev_Virovoves jeu;
    // The array is reused from ply to ply and entries from nb on may be stale, so the loops below
    // stop at nb.
    static CoupDistinct liste[COUPS_DISTINCTS_MAX];
    int repetes = 0;
    for (int ply = 0; ply < 160; ply++) {
        const int numero = ply % 2 ? 5 : 0;
        Rizev_Virovoves temoin = jeu;
        // The arguments are line then column, the reverse of a Point's order. This leaves marks on
        // jeu, while temoin, copied just before, stays unmarked for comparison.
        jeu.DeplPossibles(jeu.pions[numero * 10].position.Y, jeu.pions[numero * 10].position.X);
        const int nb = CoupsDistincts(jeu, numero, liste);
        ASSERT_EQ(nb, PerftFort(temoin, numero, 1)) << "ply " << ply;
        EXPECT_EQ(
            memcmp(jeu.damier.Plateau, temoin.damier.Plateau, sizeof temoin.damier.Plateau), 0)
            << "ply " << ply << ": the marks a display left are gone, no other";
        int entrees = 0;
        for (int k = 0; k < 10; k++) {
            Pion p = temoin.pions[numero * 10 + k];
            temoin.DeplPos(p);
            // The marks of one piece are cleared before the next is listed, so each piece is
            // examined on the same board.
            temoin.damier.Effacer_Possibles();
            entrees += p.nbmouvementspossibles;
            std::vector<Point> attendus;
            // Keeps the first occurrence of each destination: A, B, A becomes A, B. As vectors
            // compare in order, the list under test must follow DeplPos's order too.
            for (int i = 0; i < p.nbmouvementspossibles; i++)
                if (std::find(attendus.begin(), attendus.end(), p.mouvementspossibles[i])
                    == attendus.end())
                    attendus.push_back(p.mouvementspossibles[i]);
            std::vector<Point> donnes;
            for (int i = 0; i < nb; i++)
                if (liste[i].pion == p.numero)
                    donnes.push_back(liste[i].arrivee);
            EXPECT_TRUE(donnes == attendus) << "ply " << ply << ", piece " << p.numero;
        }
        for (int i = 1; i < nb; i++)
            EXPECT_LE(liste[i - 1].pion, liste[i].pion) << "ply " << ply << ": pieces in order";
        // Counts the repeats that were dropped: 16 entries for 14 distinct moves add 2.
        repetes += entrees - nb;
        // An empty list would make the range below run from 0 to -1, which
        // uniform_int_distribution does not accept. The mapping from generator to index is left to
        // the library, so the game played may differ between standard libraries.
        ASSERT_GT(nb, 0);
        const CoupDistinct m = liste[std::uniform_int_distribution<int>(0, nb - 1)(alea)];
        jeu.DeplacerPion(m.pion, m.arrivee.X, m.arrivee.Y);
    }
    EXPECT_GT(repetes, 0) << "the game must reach holes DeplPos lists twice";

    Rizev_Virovoves emmure = Emmure();
    EXPECT_EQ(CoupsDistincts(emmure, 0, liste), 0) << "a side that cannot move";
}
