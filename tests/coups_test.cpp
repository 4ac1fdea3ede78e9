// The game record, and the game and results files it is stored to.
#include "board/dames.h"
#include "record/coups.h"
#include "tests/aides.h"
#include "tests/reecriture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Follows moves through the global record (coups and nbcoups): memorise_coup appends one,
// EnleveUnCoup takes the last back, and store appends them all to the game file, adds the score to
// stats.txt and empties the record. LireRecord goes the other way, from a record's text to its
// move and squares. In the game file a header of 34 lines comes first, then each record followed
// by an empty line, and several tests depend on those line numbers. Because the record outlives a
// test, the fixture empties it before and after each one.
const std::string DEPART
    = "b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 ";

// Every test runs in a fresh temporary directory with an empty record.
class Record : public ::testing::Test {
protected:
    // Optional so that the directory is made in SetUp and given up in TearDown, at chosen points
    // in the sequence.
    std::optional<DossierDeTravail> travail;
    fs::path dossier;

    void SetUp() override
    {
        travail.emplace("coups_");
        dossier = travail->chemin();
        // The record and the file name are globals, so both are put back to a known state here and
        // again in TearDown.
        InitCoups();
        nomfich = "parties.txt";
    }
    void TearDown() override
    {
        InitCoups();
        nomfich = "parties.txt";
        travail.reset();
    }
};

// The file's bytes; nullopt when absent, "<dossier>" for a directory.
std::optional<std::string> Contenu(const char* chemin)
{
    // Tested first, so that a directory left in place of a file cannot be mistaken for an absent
    // or empty one.
    if (fs::is_directory(chemin))
        return "<dossier>";
    return LireFichierSiPresent(chemin);
}

// The file's lines, as "head -N | tail -1" numbers them from 1 (index 0 stays empty).
std::vector<std::string> Lignes(const char* chemin)
{
    // The unused entry 0 makes an index equal to a line number, which is why the tests subtract 1
    // from the size to count lines.
    std::vector<std::string> l(1);
    // An absent file gives no lines, like an empty one.
    std::istringstream in(Contenu(chemin).value_or(""));
    for (std::string ligne; std::getline(in, ligne);)
        l.push_back(ligne);
    return l;
}

// Records n moves of made-up coordinates on a new game; returns the records made.
std::vector<std::string> Enregistre(int n)
{
    Rizev_Virovoves jeu;
    std::vector<std::string> faits;
    for (int k = 0; k < n; k++) {
        // The pieces never move, so the records differ by their coordinates alone: k = 0 gives "0
        // 1 2 3" before the position.
        jeu.memorise_coup(k, k + 1, k + 2, k + 3);
        // nbcoups is one past the last record.
        faits.push_back(coups[nbcoups - 1].c_str());
    }
    return faits;
}

void VerifieVide()
{
    EXPECT_EQ(nbcoups, 0);
    // Ten slots are enough, as the callers record at most five moves. The text is checked as well
    // as the count because taking a move back lowers the count and leaves the text.
    for (int i = 0; i < 10; i++)
        EXPECT_STREQ(coups[i].c_str(), "") << "slot " << i;
}

} // namespace

TEST_F(Record, MoveRecordText)
{
    // A negative coordinate is written as 0. Occupied squares are listed in ascending order: piece
    // 6 leaving (10, 4) for (9, 5) removes b7 and adds b11 at the end of its side's list, and
    // piece 56 leaving (10, 14) removes r72 and puts r67 before the rest. A hole still carrying a
    // mark is listed as a side 0 square, so marks have to be cleared before recording.
    struct {
        const char* nom;
        std::function<void(Rizev_Virovoves&)> prepare;
        int oldx, oldy, newx, newy;
        std::string texte;
    } cas[] = {
        { "start position", [](Rizev_Virovoves&) {}, 10, 14, 9, 13, "10 14 9 13  " + DEPART },
        { "unpadded coordinates", [](Rizev_Virovoves&) {}, 9, 13, 10, 12, "9 13 10 12  " + DEPART },
        { "zero and negative", [](Rizev_Virovoves&) {}, 0, -3, 27, 19, "0 0 27 19  " + DEPART },
        { "side-0 piece in the middle", [](Rizev_Virovoves& j) { j.DeplacerPion(6, 9, 5); }, 10, 4,
            9, 5,
            "10 4 9 5  b1 b2 b3 b4 b5 b6 b8 b9 b10 b11 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 " },
        { "side-5 piece in the middle", [](Rizev_Virovoves& j) { j.DeplacerPion(56, 9, 13); }, 10,
            14, 9, 13,
            "10 14 9 13  b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r67 r73 r74 r75 r76 r77 r78 r79 r80 r81 " },
        { "a mark left on a hole counts as side 0",
            [](Rizev_Virovoves& j) { j.damier.Plateau[5][9] = MARQUE_POSSIBLE; }, 1, 2, 3, 4,
            "1 2 3 4  b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 b11 r72 r73 r74 r75 r76 r77 r78 r79 r80 "
            "r81 " },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Rizev_Virovoves jeu;
        c.prepare(jeu);
        const Damier avant(jeu.damier);
        // Called for each case, so that the new record lands in slot 0.
        InitCoups();
        jeu.memorise_coup(c.oldx, c.oldy, c.newx, c.newy);
        EXPECT_EQ(nbcoups, 1);
        EXPECT_EQ(coups[0].c_str(), c.texte);
        EXPECT_EQ(coups[0].Longueur(), c.texte.size());
        // Compares the whole board, so even a mark changed by the recording would show.
        EXPECT_EQ(std::memcmp(&avant, &jeu.damier, sizeof avant), 0) << "the board is only read";
    }
}

TEST_F(Record, EnleveUnCoupTakesBackTheLastRecord)
{
    const std::vector<std::string> faits = Enregistre(2);
    String dernier = EnleveUnCoup();
    EXPECT_EQ(dernier.c_str(), faits[1]);
    EXPECT_EQ(nbcoups, 1);
    // Only the count goes down; the text stays until something overwrites or clears it.
    EXPECT_EQ(coups[1].c_str(), faits[1]) << "the slot keeps its text";
    EXPECT_EQ(EnleveUnCoup().c_str(), faits[0]);
    EXPECT_EQ(nbcoups, 0);

    // An empty record never reaches below slot 0.
    for (int k = 0; k < 2; k++) {
        // On an empty record the call returns an empty string and leaves the count at 0. A count
        // gone negative would send the next move below slot 0, which the record made after this
        // loop would reveal.
        EXPECT_STREQ(EnleveUnCoup().c_str(), "");
        EXPECT_EQ(nbcoups, 0);
    }
    Rizev_Virovoves jeu;
    jeu.memorise_coup(1, 2, 3, 4);
    EXPECT_EQ(nbcoups, 1);
    EXPECT_EQ(std::string(coups[0].c_str()), "1 2 3 4  " + DEPART);
}

TEST_F(Record, AFullRecordRecordsNothingMore)
{
    Rizev_Virovoves jeu;
    // The remainders keep the coordinates within 28 columns and 20 rows while the record fills up.
    for (int k = 0; k < NB_COUPS_MAX; k++)
        jeu.memorise_coup(k % 28, k % 20, 1, 1);
    ASSERT_EQ(nbcoups, NB_COUPS_MAX);
    const std::string dernier = coups[NB_COUPS_MAX - 1].c_str();

    // The extra move is dropped without replacing the last one, so taking a move back still
    // returns the last move that fitted.
    jeu.memorise_coup(5, 5, 5, 5);
    EXPECT_EQ(nbcoups, NB_COUPS_MAX);
    EXPECT_EQ(coups[NB_COUPS_MAX - 1].c_str(), dernier);
    EXPECT_EQ(EnleveUnCoup().c_str(), dernier);
    EXPECT_EQ(nbcoups, NB_COUPS_MAX - 1);
}

// A game without a move is no game: neither file is touched, not even created.
TEST_F(Record, StoreWithAnEmptyRecordWritesNothing)
{
    // Nothing to store is reported as success, 1, and not as a failure.
    EXPECT_EQ(store(7), 1);
    EXPECT_EQ(Contenu("stats.txt"), std::nullopt);
    EXPECT_EQ(Contenu("parties.txt"), std::nullopt);

    Enregistre(1);
    ASSERT_EQ(store(8), 1);
    const std::string avant = Contenu("parties.txt").value();
    // The same again with both files present: no line is added and the score -2 is not written
    // either.
    EXPECT_EQ(store(-2), 1);
    EXPECT_EQ(Contenu("parties.txt"), avant);
    EXPECT_EQ(Contenu("stats.txt"), "8\n");
}

TEST_F(Record, StoreAppendsTwoLinesPerMoveAfterTheHeader)
{
    struct {
        int score;
        int n;
        const char* debut;
    } cas[]
        = { { -1, 1, "-1   " }, { 460, 3, "460   " }, { 0, 2, "0   " }, { -300, 5, "-300   " } };
    std::string statsAttendu;
    // The header counts once, since it is written with the first game only. The totals then run
    // 36, 42, 46 and 56 lines for games of 1, 3, 2 and 5 moves.
    int lignesAttendues = LIGNES_ENTETE;
    bool premier = true;
    for (auto& c : cas) {
        SCOPED_TRACE(c.debut);
        const std::vector<std::string> faits = Enregistre(c.n);
        // Comparing with the full earlier content shows that a store appends and never rewrites
        // what was there.
        const std::string avant = Contenu("parties.txt").value_or("");
        ASSERT_EQ(store(c.score), 1);
        VerifieVide();

        std::string ajout;
        // The score of the game is repeated in front of every one of its moves.
        for (auto& f : faits)
            ajout += c.debut + f + "\n\n";
        const std::string apres = Contenu("parties.txt").value();
        EXPECT_EQ(apres, avant + (premier ? ENTETE_PARTIES : "") + ajout);
        lignesAttendues += 2 * c.n;
        EXPECT_EQ(Lignes("parties.txt").size() - 1, static_cast<size_t>(lignesAttendues));

        statsAttendu += std::to_string(c.score) + "\n";
        EXPECT_EQ(Contenu("stats.txt"), statsAttendu);
        premier = false;
    }
}

TEST_F(Record, HeaderIsSeventeenCommentPairs)
{
    Enregistre(1);
    ASSERT_EQ(store(3), 1);
    const std::vector<std::string> l = Lignes("parties.txt");
    ASSERT_EQ(l.size() - 1, static_cast<size_t>(LIGNES_ENTETE + 2));
    for (int n = 1; n <= LIGNES_ENTETE; n += 2) {
        EXPECT_EQ(l[n].substr(0, 2), "# ") << "line " << n;
        EXPECT_EQ(l[n + 1], "") << "line " << n + 1;
    }
    EXPECT_EQ(l[1], "# parties.txt : parties de dames chinoises, un coup par ligne");
    EXPECT_EQ(l[LIGNES_ENTETE + 1].substr(0, 4), "3   ");
}

// The experience-based play reads the toolkit's document d as line 2 * (d - 2) + 33.
TEST_F(Record, StoredRecordKIsLine35Plus2K)
{
    struct {
        int score, n;
    } parties[] = { { 12, 3 }, { -5, 1 }, { 0, 2 }, { 880, 4 } };
    std::vector<std::string> attendues;
    for (auto& p : parties) {
        for (auto& f : Enregistre(p.n))
            attendues.push_back(std::to_string(p.score) + "   " + f);
        ASSERT_EQ(store(p.score), 1);
    }
    const std::vector<std::string> l = Lignes("parties.txt");
    for (size_t k = 0; k < attendues.size(); k++) {
        const size_t ligne = 35 + 2 * k;
        const size_t d = k + 3;
        EXPECT_EQ(ligne, 2 * (d - 2) + 33);
        ASSERT_LT(ligne, l.size());
        EXPECT_EQ(l[ligne], attendues[k]) << "record " << k;
    }
    // Ten records take 20 lines after the 34 of the header, 54 in all.
    EXPECT_EQ(l.size() - 1, 34 + 2 * attendues.size());
}

// A failed store leaves both files as they were, says why on standard error and still empties
// the record; the next game is stored right after the last complete one.
TEST_F(Record, AFailedStoreLeavesBothFilesAsTheyWere)
{
    // prepare creates the obstacle just before the store and remet removes it just after, so the
    // files can be compared and used again.
    struct Cas {
        const char* nom;
        bool partieAvant; // a game stored beforehand
        std::function<void()> prepare;
        std::function<void()> remet;
        const char* fichier; // named in the message
        std::string raison; // said in the message
    };
    const std::string repertoire = "n'est pas un fichier ordinaire (r\xe9pertoire)";
    // Kept so that remetLimite can restore the exact limit; later cases and tests write files in
    // the same process.
    struct rlimit limiteInitiale;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limiteInitiale), 0);
    // Room for part of the game, or of the header of a new file, only: the first write is
    // partial. The limit also binds the file capturing standard error, hence 500 bytes at least.
    auto coupeCourt = [] {
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with EFBIG, the reason expected in the message.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit l;
        getrlimit(RLIMIT_FSIZE, &l);
        // Only the soft limit is lowered. A process may raise it again up to the hard limit, which
        // remetLimite needs. The 40 extra bytes are less than one record.
        l.rlim_cur = fs::exists("parties.txt") ? fs::file_size("parties.txt") + 40 : 500;
        setrlimit(RLIMIT_FSIZE, &l);
    };
    auto remetLimite = [&limiteInitiale] {
        setrlimit(RLIMIT_FSIZE, &limiteInitiale);
        std::signal(SIGXFSZ, SIG_DFL);
    };
    // The device and directory cases are refused for their kind, and removing the symbolic link
    // leaves the device alone. In the stats.txt cases the game file itself could be written, so
    // they check that a failure on the second file also leaves the first unchanged. With a game
    // already stored, stats.txt is set aside by renaming and comes back with its content.
    Cas cas[] = {
        { "game file is a directory", false, [] { fs::create_directory("parties.txt"); },
            [] { fs::remove("parties.txt"); }, "parties.txt", repertoire },
        { "game file is a device", false, [] { fs::create_symlink("/dev/full", "parties.txt"); },
            [] { fs::remove("parties.txt"); }, "parties.txt",
            "n'est pas un fichier ordinaire (p\xe9riph\xe9rique)" },
        { "write cut short", true, coupeCourt, remetLimite, "parties.txt", std::strerror(EFBIG) },
        { "write cut short, first game", false, coupeCourt, remetLimite, "parties.txt",
            std::strerror(EFBIG) },
        { "results file is a directory", true,
            [] {
                fs::rename("stats.txt", "stats.sauve");
                fs::create_directory("stats.txt");
            },
            [] {
                fs::remove("stats.txt");
                fs::rename("stats.sauve", "stats.txt");
            },
            "stats.txt", repertoire },
        { "results file is a directory, first game", false,
            [] { fs::create_directory("stats.txt"); }, [] { fs::remove("stats.txt"); }, "stats.txt",
            repertoire },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts without files, as the previous one ends by storing a game.
        fs::remove_all("parties.txt");
        fs::remove_all("stats.txt");
        size_t stockes = 0;
        if (c.partieAvant) {
            stockes = Enregistre(2).size();
            ASSERT_EQ(store(-4), 1);
        }
        // Taken before the obstacle is set up and compared after it is removed, so the obstacle
        // itself never enters the comparison.
        const auto partiesAvant = Contenu("parties.txt");
        const auto statsAvant = Contenu("stats.txt");

        Enregistre(3);
        c.prepare();
        testing::internal::CaptureStderr();
        const int resultat = store(9);
        const std::string message = testing::internal::GetCapturedStderr();
        // Has to run before the checks: they read the real files, and the store further down needs
        // the normal size limit.
        c.remet();

        EXPECT_EQ(resultat, 0);
        // The game is lost from memory even though it was not stored, so a caller cannot retry by
        // calling store again.
        VerifieVide();
        EXPECT_EQ(Contenu("parties.txt"), partiesAvant);
        EXPECT_EQ(Contenu("stats.txt"), statsAvant);
        EXPECT_NE(message.find(std::string("\"") + c.fichier + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.raison), std::string::npos) << message;

        const std::vector<std::string> faits = Enregistre(2);
        ASSERT_EQ(store(11), 1);
        const std::vector<std::string> l = Lignes("parties.txt");
        ASSERT_EQ(l.size() - 1, 34 + 2 * (stockes + 2));
        EXPECT_EQ(l[35 + 2 * stockes], "11   " + faits[0]);
        EXPECT_EQ(Contenu("stats.txt"), statsAvant.value_or("") + "11\n");
    }
}

// Whatever memorise_coup writes during real games reads back as the same move and squares.
TEST(LireRecord, ReadsBackWhatTheWriterWrote)
{
    // A fixed seed, and a generator whose sequence the standard defines, so the numbers drawn are
    // the same on each run.
    std::mt19937 alea(16);
    int lus = 0;
    for (int partie = 0; partie < 4; partie++) {
        Rizev_Virovoves jeu;
        for (int coup = 0; coup < 120; coup++) {
            const int camp = coup % 2 == 0 ? 0 : 5;
            std::vector<std::pair<int, Point>> possibles;
            // Pieces are numbered by side: 0 to 9 for side 0 and 50 to 59 for side 5.
            for (int p = camp * 10; p < camp * 10 + 10; p++) {
                jeu.DeplPos(jeu.pions[p]);
                // DeplPos leaves marks on the holes it finds. They must go before the next piece
                // is examined and before the move is recorded, where a mark would be written as a
                // side 0 piece. The list of moves in the piece is kept.
                jeu.damier.Effacer_Possibles();
                for (int n = 0; n < jeu.pions[p].nbmouvementspossibles; n++)
                    possibles.push_back({ p, jeu.pions[p].mouvementspossibles[n] });
            }
            if (possibles.empty())
                break;
            const auto [p, vers] = possibles[alea() % possibles.size()];
            // Copied before the move, since DeplacerPion changes the piece's position.
            const Point de = jeu.pions[p].position;
            // Emptied at every move, so the record is always in slot 0 and can never fill up.
            InitCoups();
            jeu.memorise_coup(de.X, de.Y, vers.X, vers.Y);
            const std::string texte = coups[0].c_str();
            RecordLu r;
            ASSERT_TRUE(LireRecord(texte.c_str(), r)) << texte;
            // Rewriting the parsed record must give the same text, character for character, so
            // nothing may be lost or normalised in reading.
            EXPECT_EQ(Reecrit(r), texte);
            EXPECT_EQ(Point(r.oldx, r.oldy), de);
            EXPECT_EQ(Point(r.newx, r.newy), vers);
            int parCamp[6] = {};
            for (int k = 0; k < r.nbPions; k++)
                parCamp[r.pions[k].camp]++;
            // Ten pieces on each side also shows that no mark slipped into the record.
            EXPECT_EQ(parCamp[0], 10) << texte;
            EXPECT_EQ(parCamp[5], 10) << texte;
            jeu.DeplacerPion(p, vers.X, vers.Y);
            lus++;
        }
    }
    // This test has no fixture to empty the global record for it.
    InitCoups();
    // The inner loop stops early when a side has no move; this makes sure that enough of the 480
    // possible moves were really read.
    EXPECT_GT(lus, 200);
}

TEST(LireRecord, AcceptsExactlyTheWritersLayout)
{
    const std::string depart = "10 14 9 13  " + DEPART;
    // Every square occupied, sides alternating: the longest list possible, and the base for the
    // last row, where b82 goes past the end.
    std::string tous = "27 19 0 0  ";
    for (int n = 1; n <= NB_CARRES; n++)
        tous += (n % 2 ? "b" : "r") + std::to_string(n) + " ";
    // Accepted columns run from 0 to 27, rows from 0 to 19 and squares from 1 to 81, in strictly
    // rising order, so "b2 b1" and "b5 r5" are both refused. Numbers carry no sign and no leading
    // zero, and every square, the last included, is followed by one space.
    struct {
        std::string texte;
        bool lu;
    } cas[] = {
        { depart, true },
        { "0 0 0 0  ", true }, // no piece of side 0 or 5 on the board
        { "27 19 27 19  r81 ", true },
        { tous, true },
        // The four numbers.
        { "", false },
        { "10 14 9 13", false },
        { "10 14 9 13 ", false },
        { " 10 14 9 13  " + DEPART, false },
        { "10  14 9 13  " + DEPART, false },
        { "010 14 9 13  " + DEPART, false },
        { "10 14 09 13  " + DEPART, false },
        { "-1 14 9 13  " + DEPART, false },
        { "+1 14 9 13  " + DEPART, false },
        { "28 14 9 13  " + DEPART, false },
        { "10 20 9 13  " + DEPART, false },
        { "10 14 28 13  " + DEPART, false },
        { "10 14 9 20  " + DEPART, false },
        { "10 14 9 99999999999999999999  " + DEPART, false },
        { "10 14 9  " + DEPART, false },
        { "10 14 9 13 5  " + DEPART, false },
        { "1x 14 9 13  " + DEPART, false },
        { "10\t14 9 13  " + DEPART, false },
        // The position part.
        { "10 14 9 13   " + DEPART, false },
        { "10 14 9 13 " + DEPART, false },
        { "10 14 9 13  b1  b2 ", false },
        { "10 14 9 13  b1", false },
        { "10 14 9 13  b1 b2", false },
        { "10 14 9 13  b1 \n", false },
        { "10 14 9 13  b1 r", false },
        { "10 14 9 13  b ", false },
        { "10 14 9 13  B1 ", false },
        { "10 14 9 13  x1 ", false },
        { "10 14 9 13  1 ", false },
        { "10 14 9 13  b0 ", false },
        { "10 14 9 13  b01 ", false },
        { "10 14 9 13  b-1 ", false },
        { "10 14 9 13  r82 ", false },
        { "10 14 9 13  b2 b1 ", false },
        { "10 14 9 13  b5 r5 ", false },
        { "10 14 9 13  b1 r72x ", false },
        { tous + "b82 ", false },
    };
    for (auto& c : cas) {
        SCOPED_TRACE("\"" + c.texte + "\"");
        RecordLu r;
        ASSERT_EQ(LireRecord(c.texte.c_str(), r), c.lu);
        // Accepted texts must also survive being written again; for refused ones the contents of r
        // are not examined.
        if (c.lu) {
            EXPECT_EQ(Reecrit(r), c.texte);
        }
    }
    RecordLu r;
    // A null pointer is refused like any unreadable text.
    EXPECT_FALSE(LireRecord(nullptr, r));
    ASSERT_TRUE(LireRecord(depart.c_str(), r));
    EXPECT_EQ(r.nbPions, 20);
    // Pieces keep the order of the text: index 9 is b10, the last of side 0, and index 10 is r72,
    // the first of side 5.
    EXPECT_EQ(r.pions[9].camp, 0);
    EXPECT_EQ(r.pions[9].carre, 10);
    EXPECT_EQ(r.pions[10].camp, 5);
    EXPECT_EQ(r.pions[10].carre, 72);
}
