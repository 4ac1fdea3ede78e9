// The game file's line: written by AjouterLigneStockee, read back by LireLigneStockee, and the
// score rule that says who won.
#include "record/coups.h"
#include "record/fichier_parties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string DEPART
    = "b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 ";

TEST(FichierParties, WhatTheWriterWritesTheReaderReadsBack)
{
    struct Cas {
        int score;
        std::string record;
        int oldx, newy, nbPions;
    };
    const std::vector<Cas> cas = {
        { -460, "10 14 9 13  " + DEPART, 10, 13, 20 },
        { 0, "0 0 0 0  ", 0, 0, 0 },
        { 1020, "27 19 27 19  b81 ", 27, 19, 1 },
        { -SCORE_STOCKE_MAX, "9 13 10 12  b1 r81 ", 9, 12, 2 },
        { SCORE_STOCKE_MAX, "9 13 10 12  r1 b81 ", 9, 12, 2 },
    };
    for (const Cas& c : cas) {
        std::string lignes = "avant\n";
        AjouterLigneStockee(lignes, c.score, c.record.c_str());
        SCOPED_TRACE(lignes);
        ASSERT_EQ(lignes, "avant\n" + std::to_string(c.score) + "   " + c.record + "\n\n");
        const std::string ligne = lignes.substr(6, lignes.size() - 8);
        int score = 1;
        RecordLu lu;
        ASSERT_EQ(LireLigneStockee(ligne.data(), ligne.size(), score, lu), LigneStockee::RECORD);
        EXPECT_EQ(score, c.score);
        EXPECT_EQ(lu.oldx, c.oldx);
        EXPECT_EQ(lu.newy, c.newy);
        EXPECT_EQ(lu.nbPions, c.nbPions);
    }
}

// The reader looks at its n bytes only: what follows them, a line end in a file's buffer or
// nothing at all, is not part of the line.
TEST(FichierParties, ReaderStopsAtItsLength)
{
    const std::string tampon = "-5   10 14 9 13  b1 r81 \n\n7   10 14 9 13  b2 \n";
    int score = 0;
    RecordLu lu;
    const size_t n = tampon.find('\n');
    ASSERT_EQ(LireLigneStockee(tampon.data(), n, score, lu), LigneStockee::RECORD);
    EXPECT_EQ(score, -5);
    EXPECT_EQ(lu.nbPions, 2);
    EXPECT_EQ(LireLigneStockee(tampon.data(), n + 1, score, lu), LigneStockee::ILLISIBLE);
    EXPECT_EQ(LireLigneStockee(tampon.data(), n - 1, score, lu), LigneStockee::ILLISIBLE);
    const std::string longue = "5   10 14 9 13  " + std::string(LIGNE_STOCKEE_MAX, 'b');
    EXPECT_EQ(LireLigneStockee(longue.data(), longue.size(), score, lu), LigneStockee::ILLISIBLE);
}

TEST(FichierParties, ScoreSaysWhoWon)
{
    struct Cas {
        int gagnant, evaluation, score, lu;
    };
    const std::vector<Cas> cas = {
        { 0, -120, 120, 0 }, // side 0's win is stored positive
        { 5, -120, -120, 5 },
        { 0, 0, 0, -1 }, // a win at evaluation 0 cannot be told from no winner
        { 3, -120, 0, -1 },
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.gagnant);
        EXPECT_EQ(ScoreDeLaPartie(c.gagnant, c.evaluation), c.score);
        EXPECT_EQ(CampGagnantDuScore(c.score), c.lu);
    }
}

// Play by experience reads only the first field, whatever follows, over the whole int range.
TEST(FichierParties, ScoreInFrontIsTheWholeFirstField)
{
    struct Cas {
        const char* ligne;
        bool lu;
        int score;
    };
    const std::vector<Cas> cas = {
        { "-300   10 14 9 13  b1 ", true, -300 },
        { "-2147483648 x", true, -2147483647 - 1 },
        { "12", true, 12 },
        { "0007 y", true, 7 },
        { "2147483648 x", false, 0 },
        { "+6   b1", false, 0 },
        { "-3a b1", false, 0 },
        { " 5", false, 0 },
        { "", false, 0 },
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        int score = 99;
        EXPECT_EQ(LireScoreEnTete(c.ligne, score), c.lu);
        if (c.lu) {
            EXPECT_EQ(score, c.score);
        }
    }
}

} // namespace
