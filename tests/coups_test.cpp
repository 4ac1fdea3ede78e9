// The game record, and the game and results files it is stored to.
#include "board/dames.h"
#include "record/coups.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string DEPART
    = "b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 ";

// Every test runs in a fresh temporary directory with an empty record.
class Record : public ::testing::Test {
protected:
    std::optional<DossierDeTravail> travail;
    fs::path dossier;

    void SetUp() override
    {
        travail.emplace("coups_");
        dossier = travail->chemin();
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
std::optional<std::string> contenu(const char* chemin)
{
    if (fs::is_directory(chemin))
        return "<dossier>";
    return LireFichierSiPresent(chemin);
}

// The file's lines, as "head -N | tail -1" numbers them from 1 (index 0 stays empty).
std::vector<std::string> lignes(const char* chemin)
{
    std::vector<std::string> l(1);
    std::istringstream in(contenu(chemin).value_or(""));
    for (std::string ligne; std::getline(in, ligne);)
        l.push_back(ligne);
    return l;
}

// Records n moves of made-up coordinates on a new game; returns the records made.
std::vector<std::string> enregistre(int n)
{
    Rizev_Virovoves jeu;
    std::vector<std::string> faits;
    for (int k = 0; k < n; k++) {
        jeu.memorise_coup(k, k + 1, k + 2, k + 3);
        faits.push_back(coups[nbcoups - 1].c_str());
    }
    return faits;
}

void verifie_vide()
{
    EXPECT_EQ(nbcoups, 0);
    for (int i = 0; i < 10; i++)
        EXPECT_STREQ(coups[i].c_str(), "") << "slot " << i;
}

} // namespace

TEST_F(Record, MoveRecordText)
{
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
        InitCoups();
        jeu.memorise_coup(c.oldx, c.oldy, c.newx, c.newy);
        EXPECT_EQ(nbcoups, 1);
        EXPECT_EQ(coups[0].c_str(), c.texte);
        EXPECT_EQ(coups[0].Longueur(), c.texte.size());
        EXPECT_EQ(std::memcmp(&avant, &jeu.damier, sizeof avant), 0) << "the board is only read";
    }
}

TEST_F(Record, EnleveUnCoupTakesBackTheLastRecord)
{
    const std::vector<std::string> faits = enregistre(2);
    String dernier = EnleveUnCoup();
    EXPECT_EQ(dernier.c_str(), faits[1]);
    EXPECT_EQ(nbcoups, 1);
    EXPECT_EQ(coups[1].c_str(), faits[1]) << "the slot keeps its text";
    EXPECT_EQ(EnleveUnCoup().c_str(), faits[0]);
    EXPECT_EQ(nbcoups, 0);

    // An empty record never reaches below slot 0.
    for (int k = 0; k < 2; k++) {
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
    for (int k = 0; k < NB_COUPS_MAX; k++)
        jeu.memorise_coup(k % 28, k % 20, 1, 1);
    ASSERT_EQ(nbcoups, NB_COUPS_MAX);
    const std::string dernier = coups[NB_COUPS_MAX - 1].c_str();

    jeu.memorise_coup(5, 5, 5, 5);
    EXPECT_EQ(nbcoups, NB_COUPS_MAX);
    EXPECT_EQ(coups[NB_COUPS_MAX - 1].c_str(), dernier);
    EXPECT_EQ(EnleveUnCoup().c_str(), dernier);
    EXPECT_EQ(nbcoups, NB_COUPS_MAX - 1);
}

// A game without a move is no game: neither file is touched, not even created.
TEST_F(Record, StoreWithAnEmptyRecordWritesNothing)
{
    EXPECT_EQ(store(7), 1);
    EXPECT_EQ(contenu("stats.txt"), std::nullopt);
    EXPECT_EQ(contenu("parties.txt"), std::nullopt);

    enregistre(1);
    ASSERT_EQ(store(8), 1);
    const std::string avant = contenu("parties.txt").value();
    EXPECT_EQ(store(-2), 1);
    EXPECT_EQ(contenu("parties.txt"), avant);
    EXPECT_EQ(contenu("stats.txt"), "8\n");
}

TEST_F(Record, StoreAppendsTwoLinesPerMoveAfterTheHeader)
{
    struct {
        int score;
        int n;
        const char* debut;
    } cas[]
        = { { -1, 1, "-1   " }, { 460, 3, "460   " }, { 0, 2, "0   " }, { -300, 5, "-300   " } };
    std::string stats_attendu;
    int lignes_attendues = LIGNES_ENTETE;
    bool premier = true;
    for (auto& c : cas) {
        SCOPED_TRACE(c.debut);
        const std::vector<std::string> faits = enregistre(c.n);
        const std::string avant = contenu("parties.txt").value_or("");
        ASSERT_EQ(store(c.score), 1);
        verifie_vide();

        std::string ajout;
        for (auto& f : faits)
            ajout += c.debut + f + "\n\n";
        const std::string apres = contenu("parties.txt").value();
        EXPECT_EQ(apres, avant + (premier ? ENTETE_PARTIES : "") + ajout);
        lignes_attendues += 2 * c.n;
        EXPECT_EQ(lignes("parties.txt").size() - 1, static_cast<size_t>(lignes_attendues));

        stats_attendu += std::to_string(c.score) + "\n";
        EXPECT_EQ(contenu("stats.txt"), stats_attendu);
        premier = false;
    }
}

TEST_F(Record, HeaderIsSeventeenCommentPairs)
{
    enregistre(1);
    ASSERT_EQ(store(3), 1);
    const std::vector<std::string> l = lignes("parties.txt");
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
        for (auto& f : enregistre(p.n))
            attendues.push_back(std::to_string(p.score) + "   " + f);
        ASSERT_EQ(store(p.score), 1);
    }
    const std::vector<std::string> l = lignes("parties.txt");
    for (size_t k = 0; k < attendues.size(); k++) {
        const size_t ligne = 35 + 2 * k;
        const size_t d = k + 3;
        EXPECT_EQ(ligne, 2 * (d - 2) + 33);
        ASSERT_LT(ligne, l.size());
        EXPECT_EQ(l[ligne], attendues[k]) << "record " << k;
    }
    EXPECT_EQ(l.size() - 1, 34 + 2 * attendues.size());
}

// A failed store leaves both files as they were, says why on standard error and still empties
// the record; the next game is stored right after the last complete one.
TEST_F(Record, AFailedStoreLeavesBothFilesAsTheyWere)
{
    struct Cas {
        const char* nom;
        bool partie_avant; // a game stored beforehand
        std::function<void()> prepare;
        std::function<void()> remet;
        const char* fichier; // named in the message
        std::string raison; // said in the message
    };
    const std::string repertoire = "n'est pas un fichier ordinaire (r\xe9pertoire)";
    struct rlimit limite_initiale;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite_initiale), 0);
    // Room for part of the game, or of the header of a new file, only: the first write is
    // partial. The limit also binds the file capturing standard error, hence 500 bytes at least.
    auto coupe_court = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit l;
        getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = fs::exists("parties.txt") ? fs::file_size("parties.txt") + 40 : 500;
        setrlimit(RLIMIT_FSIZE, &l);
    };
    auto remet_limite = [&limite_initiale] {
        setrlimit(RLIMIT_FSIZE, &limite_initiale);
        std::signal(SIGXFSZ, SIG_DFL);
    };
    Cas cas[] = {
        { "game file is a directory", false, [] { fs::create_directory("parties.txt"); },
            [] { fs::remove("parties.txt"); }, "parties.txt", repertoire },
        { "game file is a device", false, [] { fs::create_symlink("/dev/full", "parties.txt"); },
            [] { fs::remove("parties.txt"); }, "parties.txt",
            "n'est pas un fichier ordinaire (p\xe9riph\xe9rique)" },
        { "write cut short", true, coupe_court, remet_limite, "parties.txt", std::strerror(EFBIG) },
        { "write cut short, first game", false, coupe_court, remet_limite, "parties.txt",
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
        fs::remove_all("parties.txt");
        fs::remove_all("stats.txt");
        size_t stockes = 0;
        if (c.partie_avant) {
            stockes = enregistre(2).size();
            ASSERT_EQ(store(-4), 1);
        }
        const auto parties_avant = contenu("parties.txt");
        const auto stats_avant = contenu("stats.txt");

        enregistre(3);
        c.prepare();
        testing::internal::CaptureStderr();
        const int resultat = store(9);
        const std::string message = testing::internal::GetCapturedStderr();
        c.remet();

        EXPECT_EQ(resultat, 0);
        verifie_vide();
        EXPECT_EQ(contenu("parties.txt"), parties_avant);
        EXPECT_EQ(contenu("stats.txt"), stats_avant);
        EXPECT_NE(message.find(std::string("\"") + c.fichier + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.raison), std::string::npos) << message;

        const std::vector<std::string> faits = enregistre(2);
        ASSERT_EQ(store(11), 1);
        const std::vector<std::string> l = lignes("parties.txt");
        ASSERT_EQ(l.size() - 1, 34 + 2 * (stockes + 2));
        EXPECT_EQ(l[35 + 2 * stockes], "11   " + faits[0]);
        EXPECT_EQ(contenu("stats.txt"), stats_avant.value_or("") + "11\n");
    }
}
