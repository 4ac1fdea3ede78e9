// The stored games of a game file indexed in one pass and read one game at a time.
#include "record/archives.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Writes small game files, indexes them with IndexerParties, then reads single games back with
// LirePartieStockee through the entries the index produced. An entry carries the byte offset, the
// record count and the score of its game, so the second call depends on the file still matching
// the first. Several tests therefore rewrite the file between the two calls. The last test starts
// from the global move record instead, turns it into file lines and checks how the index counts
// its moves.
const std::string DEPART
    = "b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 ";
// Two pieces of each side away from home.
const std::string MILIEU
    = "b1 b2 b3 b4 b5 b6 b7 b8 b30 b31 r40 r41 r74 r75 r76 r77 r78 r79 r80 r81 ";

// A stored line and the empty line after it, as store writes them.
std::string Ligne(const std::string& score, const std::string& coup, const std::string& position)
{
    // The separators are part of the format: three spaces after the score and two before the
    // position, which itself ends in a space. The table below shows that two or four spaces after
    // the score make a line unreadable.
    return score + "   " + coup + "  " + position + "\n\n";
}

TEST(LignesStockees, EachLineIsARecordLayoutOrUnreadable)
{
    // score is compared for RECORD lines alone; the 0 in the other rows is filler.
    struct Cas {
        std::string ligne;
        LigneStockee sorte;
        int score;
    };
    const std::string record = "15 3 17 5  " + DEPART;
    // The bounds come in pairs: 1000000 is read and 1000001 refused, a minus sign is read and a
    // plus sign refused. The last row gives its length, 22, because the text holds a zero byte
    // after "b1 "; built without it, the string would stop at 18 characters and look like a
    // well-formed record.
    const std::vector<Cas> cas = {
        { "-223   " + record, LigneStockee::RECORD, -223 },
        { "0   " + record, LigneStockee::RECORD, 0 },
        { "1000000   " + record, LigneStockee::RECORD, 1000000 },
        { "", LigneStockee::MISE_EN_PAGE, 0 },
        { "# fin de l'en-t\xeate", LigneStockee::MISE_EN_PAGE, 0 },
        // Beyond the range, however many digits: never wrapped into another number.
        { "99999999999999999999999   " + record, LigneStockee::ILLISIBLE, 0 },
        { "1000001   " + record, LigneStockee::ILLISIBLE, 0 },
        { "+5   " + record, LigneStockee::ILLISIBLE, 0 },
        { "\xef\xbc\x95   " + record, LigneStockee::ILLISIBLE, 0 }, // a full-width 5 in UTF-8
        { "5  " + record, LigneStockee::ILLISIBLE, 0 },
        { "5    " + record, LigneStockee::ILLISIBLE, 0 },
        { "5", LigneStockee::ILLISIBLE, 0 },
        { "5   ", LigneStockee::ILLISIBLE, 0 },
        { "5   15 3 17 5  b1 b2 x", LigneStockee::ILLISIBLE, 0 },
        { "5   15 3 17 5 " + DEPART, LigneStockee::ILLISIBLE, 0 },
        { "bonjour", LigneStockee::ILLISIBLE, 0 },
        { std::string("5   15 3 17 5  b1 \0b2 ", 22), LigneStockee::ILLISIBLE, 0 },
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        int score = 0;
        RecordLu lu;
        // The length travels with the pointer, so a zero byte inside the line counts as content
        // and does not end it.
        EXPECT_EQ(LireLigneStockee(c.ligne.data(), c.ligne.size(), score, lu), c.sorte);
        if (c.sorte == LigneStockee::RECORD) {
            EXPECT_EQ(score, c.score);
            EXPECT_EQ(lu.oldx, 15);
            EXPECT_EQ(lu.newy, 5);
            EXPECT_EQ(lu.nbPions, 20);
        }
    }
}

class Archives : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this member is constructed before
    // the body and destroyed after it.
    DossierDeTravail travail { "archives_" };
    // The error messages quote this name exactly as passed, and the expected texts below rely on
    // that.
    const char* fichier = "parties.txt";
};

TEST_F(Archives, GamesAreFoundByScoreByPiecesBackHomeAndByTheRecordCap)
{
    std::string texte = "# en-t\xeate\n\n# fin\n\n";
    // Byte offsets, noted while the text is built, to compare with the debut of each entry.
    std::vector<long long> debuts;
    // Appends a game of n records, n being at least 1. The opening record has all pieces home and
    // the others do not, which is what separates two neighbouring games of equal score.
    auto partie = [&](const std::string& score, int n) {
        debuts.push_back(static_cast<long long>(texte.size()));
        texte += Ligne(score, "15 3 17 5", DEPART);
        for (int k = 1; k < n; k++)
            texte += Ligne(score, "13 5 12 6", MILIEU);
    };
    partie("-223", 3);
    partie("229", 2);
    // Same score, but the pieces stand back home: another game.
    partie("229", 4);
    // Two unreadable lines, one of them 3 MiB long. The line must count once however long it is,
    // and the offset of the next game must still be exact beyond it.
    texte += "abc\n\n" + std::string(3 * 1024 * 1024, 'x') + "\n\n";
    partie("-7", 1);
    EcrireFichier(fichier, texte);

    IndexParties index;
    ErreurFichier erreur;
    ASSERT_TRUE(IndexerParties(fichier, index, erreur)) << erreur.raison;
    EXPECT_EQ(index.lignesIllisibles, 2);
    // Fatal on purpose: the loop below indexes four entries.
    ASSERT_EQ(index.parties.size(), 4u);
    const int coups[] = { 3, 2, 4, 1 };
    const int scores[] = { -223, 229, 229, -7 };
    for (size_t k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(index.parties[k].debut, debuts[k]);
        EXPECT_EQ(index.parties[k].nbCoups, coups[k]);
        EXPECT_EQ(index.parties[k].score, scores[k]);
    }

    std::vector<CoupStocke> lus;
    // Entry 2 is the second game with score 229, so reading it also shows that the reader starts
    // at the entry's offset and not at the first matching score.
    ASSERT_TRUE(LirePartieStockee(fichier, index.parties[2], lus, erreur)) << erreur.raison;
    ASSERT_EQ(lus.size(), 4u);
    EXPECT_EQ(lus[0].record.oldx, 15);
    EXPECT_EQ(lus[3].record.newy, 6);
    // The ninth square of MILIEU: b1 to b8 fill indexes 0 to 7, so index 8 holds b30.
    EXPECT_EQ(lus[3].record.pions[8].carre, 30);
    EXPECT_EQ(lus[3].score, 229);
    // Past the unreadable lines, as the index skipped them.
    ASSERT_TRUE(LirePartieStockee(fichier, index.parties[3], lus, erreur)) << erreur.raison;
    // The vector held four records from the previous read; a size of 1 shows that the result
    // replaces them.
    EXPECT_EQ(lus.size(), 1u);
}

TEST_F(Archives, AGameNeverHoldsMoreThanTheRecordsCapacity)
{
    // Same score throughout and never all pieces home, so the capacity alone can split these
    // records: NB_COUPS_MAX in the first game, 5 in the second.
    std::string texte;
    for (int k = 0; k < NB_COUPS_MAX + 5; k++)
        texte += Ligne("12", "13 5 12 6", MILIEU);
    EcrireFichier(fichier, texte);
    IndexParties index;
    ErreurFichier erreur;
    ASSERT_TRUE(IndexerParties(fichier, index, erreur));
    ASSERT_EQ(index.parties.size(), 2u);
    EXPECT_EQ(index.parties[0].nbCoups, NB_COUPS_MAX);
    EXPECT_EQ(index.parties[1].nbCoups, 5);
    std::vector<CoupStocke> lus;
    // This game opens with pieces away from home and follows records of the same score; its offset
    // and count are enough to read it.
    ASSERT_TRUE(LirePartieStockee(fichier, index.parties[1], lus, erreur));
    EXPECT_EQ(lus.size(), 5u);
}

TEST_F(Archives, AGameNoLongerWhereTheIndexSaysIsRefused)
{
    // A game of two records; the one-record game with score 8 follows it, so entry 1 starts at the
    // length of this text.
    const std::string premiere
        = Ligne("-5", "15 3 17 5", DEPART) + Ligne("-5", "13 5 12 6", MILIEU);
    EcrireFichier(fichier, premiere + Ligne("8", "15 3 17 5", DEPART));
    IndexParties index;
    ErreurFichier erreur;
    ASSERT_TRUE(IndexerParties(fichier, index, erreur));
    ASSERT_EQ(index.parties.size(), 2u);
    std::vector<CoupStocke> lus;

    // Grown by a new game: the games indexed are where they were.
    EcrireFichier(
        fichier, premiere + Ligne("8", "15 3 17 5", DEPART) + Ligne("3", "15 3 17 5", DEPART));
    EXPECT_TRUE(LirePartieStockee(fichier, index.parties[1], lus, erreur)) << erreur.raison;

    struct Cas {
        const char* nom;
        std::string texte;
        PartieIndexee partie;
    };
    // In "rewritten", entry 1 still points at byte 179, but the lines now start at 0, 88 and 177,
    // so the offset lands two bytes inside the last one. In "cut short" it equals the file's
    // length. In "fewer records", entry 0 expects two records with score -5 and finds a score of 8
    // on the second.
    const std::vector<Cas> cas = {
        { "cut short", premiere, index.parties[1] },
        { "rewritten", Ligne("8", "15 3 17 5", DEPART) + premiere, index.parties[1] },
        { "another score", premiere + Ligne("9", "15 3 17 5", DEPART), index.parties[1] },
        { "fewer records", Ligne("-5", "15 3 17 5", DEPART) + Ligne("8", "15 3 17 5", DEPART),
            index.parties[0] },
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EcrireFichier(fichier, c.texte);
        // Filled beforehand, so that the empty vector checked below proves a refused read clears
        // its output.
        lus.assign(3, CoupStocke());
        EXPECT_FALSE(LirePartieStockee(fichier, c.partie, lus, erreur));
        EXPECT_TRUE(lus.empty());
        EXPECT_EQ(erreur.raison,
            "\"parties.txt\" a chang\xe9 depuis son ouverture : rouvrir la liste des parties");
    }
}

TEST_F(Archives, AbsentStrangeAndEmptyFiles)
{
    IndexParties index;
    ErreurFichier erreur;
    EXPECT_FALSE(IndexerParties(fichier, index, erreur));
    EXPECT_TRUE(erreur.absent);

    // A blocking open of a named pipe for reading waits for a writer. Nobody writes here, so both
    // calls must recognise the kind of file without waiting.
    ASSERT_EQ(mkfifo(fichier, 0666), 0);
    // Clears the absent flag set by the first call, so that the check below sees what this call
    // reports.
    erreur = ErreurFichier();
    EXPECT_FALSE(IndexerParties(fichier, index, erreur));
    EXPECT_FALSE(erreur.absent);
    EXPECT_EQ(erreur.raison, "\"parties.txt\" n'est pas un fichier ordinaire (tube nomm\xe9)");
    std::vector<CoupStocke> lus;
    // A hand-made entry, since no index could be built: the reader checks the kind of file for
    // itself.
    EXPECT_FALSE(LirePartieStockee(fichier, PartieIndexee { 0, 1, 0 }, lus, erreur));
    EXPECT_EQ(erreur.raison, "\"parties.txt\" n'est pas un fichier ordinaire (tube nomm\xe9)");

    // The pipe has to go first, as opening it for writing would wait for a reader.
    fs::remove(fichier);
    EcrireFichier(fichier, "");
    // An empty file is a success with no games, unlike an absent one.
    EXPECT_TRUE(IndexerParties(fichier, index, erreur));
    EXPECT_TRUE(index.parties.empty());
    EXPECT_EQ(index.lignesIllisibles, 0);
}

} // namespace

// The window records its person's move after making it, the computer's before: the index counts
// the former, and a record that is neither (both holes empty) counts as no one's.
TEST_F(Archives, ThePersonsMovesAreTheRecordsThatAlreadyShowTheirMove)
{
    // The record is global, so moves left by earlier code would shift the slots read below.
    InitCoups();
    Rizev_Virovoves j;
    j.memorise_coup(15, 3, 17, 5);
    // SurDamier takes the row first and DeplacerPion the column first: (3, 15) and (17, 5) are the
    // two ends of the move recorded above.
    j.DeplacerPion(j.SurDamier(3, 15), 17, 5);
    j.memorise_coup(15, 3, 17, 5);
    j.memorise_coup(13, 9, 15, 9);
    // Record 0 shows the piece still at 15,3. Record 1 has the same coordinates but shows it at
    // 17,5, so it counts as made. Record 2 names two empty holes and counts for nobody.
    const bool attendus[] = { false, true, false };
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        RecordLu r;
        ASSERT_TRUE(LireRecord(coups[k].c_str(), r));
        EXPECT_EQ(RecordApresLeCoup(r), attendus[k]);
    }
    // The lines are built from the global record, so this must come before InitCoups empties it.
    EcrireFichier(fichier, LignesDuRecord(-40));
    InitCoups();
    IndexParties index;
    ErreurFichier erreur;
    ASSERT_TRUE(IndexerParties(fichier, index, erreur)) << erreur.raison;
    ASSERT_EQ(index.parties.size(), 1u);
    EXPECT_EQ(index.parties[0].nbCoups, 3);
    EXPECT_EQ(index.parties[0].coupsApres, 1);
}
