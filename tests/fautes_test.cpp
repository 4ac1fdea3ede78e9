// Faults from outside: a game file or results file whose writes fail (a file system that fills
// up, a file size limit, a full device), a process killed while it stores games, and a toolkit
// that fails during a turn by experience. Whatever happens, "parties.txt" holds only whole games
// (its header, then pairs of a well-formed stored line and an empty line, one score per game),
// every stored line stays where the experience-based play looks for it, and "stats.txt" never
// counts a game that "parties.txt" lacks.
#include "board/dames.h"
#include "record/coups.h"
#include "record/experience.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string DEPART
    = "b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 ";

std::string Programme(const char* nom)
{
    const char* bin = std::getenv("DAMES_BIN_DIR");
    return bin == nullptr ? "" : (fs::path(bin) / nom).string();
}

// One stored line as store writes it, with the 20 square tokens of a real game: returns the
// score and the position part, or nothing for any other line.
std::optional<std::pair<int, std::string>> LireLigneDeJeu(const std::string& ligne)
{
    int score = 0;
    RecordLu record;
    if (LireLigneStockee(ligne.data(), ligne.size(), score, record, INT_MIN, INT_MAX)
            != LigneStockee::RECORD
        || record.nbPions != 20)
        return std::nullopt;
    return std::make_pair(score, ligne.substr(ligne.find("  ", ligne.find("   ") + 3) + 2));
}

struct Partie {
    int score;
    std::vector<size_t> lignes; // line numbers in the game file, from 1
};

// What the two files hold, and the first thing wrong with them ("" when they are sound).
struct Bilan {
    std::string defaut;
    std::vector<std::string> lignes; // of the game file, index 0 unused
    std::vector<Partie> parties;
    std::vector<int> resultats;
};

// A game starts at a record of the start position (both programs record the first move before
// making it, and no game comes back to it) and all its lines carry one score.
Bilan Examiner(const fs::path& dossier)
{
    Bilan b;
    b.lignes.emplace_back();
    // A FIFO, a device or a directory in place of a file is a fault set up by a test: it has no
    // content to check, and reading a FIFO would block.
    const std::optional<std::string> parties = fs::is_regular_file(dossier / "parties.txt")
        ? LireFichierSiPresent(dossier / "parties.txt")
        : std::nullopt;
    if (parties) {
        const std::string entete = ENTETE_PARTIES;
        if (parties->compare(0, entete.size(), entete) != 0)
            return b.defaut = "the game file does not start with the whole header", b;
        if (parties->size() == entete.size())
            return b.defaut = "the game file holds its header only", b;
        std::istringstream in(*parties);
        for (std::string l; std::getline(in, l);)
            b.lignes.push_back(l);
        if (parties->back() != '\n')
            return b.defaut = "the game file ends in a cut line", b;
        const size_t fin = b.lignes.size() - 1;
        if (fin % 2 != 0)
            return b.defaut = "the game file has an odd number of lines", b;
        for (size_t n = LIGNES_ENTETE + 1; n <= fin; n += 2) {
            const std::string ici = "line " + std::to_string(n) + ": ";
            const auto stockee = LireLigneDeJeu(b.lignes[n]);
            if (!stockee)
                return b.defaut = ici + "not a stored line: \"" + b.lignes[n] + "\"", b;
            if (!b.lignes[n + 1].empty())
                return b.defaut = ici + "not followed by an empty line", b;
            if (stockee->second == DEPART)
                b.parties.push_back({ stockee->first, {} });
            else if (b.parties.empty())
                return b.defaut = ici + "the first game does not start at the start position", b;
            else if (b.parties.back().score != stockee->first)
                return b.defaut = ici + "a game with two scores", b;
            b.parties.back().lignes.push_back(n);
        }
    }

    if (fs::is_regular_file(dossier / "stats.txt")) {
        if (const auto stats = LireFichierSiPresent(dossier / "stats.txt")) {
            if (!stats->empty() && stats->back() != '\n')
                return b.defaut = "the results file ends in a cut line", b;
            std::istringstream in(*stats);
            for (std::string l; std::getline(in, l);) {
                char* fin = nullptr;
                const long v = std::strtol(l.c_str(), &fin, 10);
                if (l.empty() || *fin != '\0' || l[0] == ' ' || l[0] == '+')
                    return b.defaut = "results line \"" + l + "\" is not a score", b;
                b.resultats.push_back(static_cast<int>(v));
            }
        }
    }
    // store writes the game, then its score: a process stopped in between leaves a game without
    // its score, never a score without its game.
    size_t p = 0;
    for (int r : b.resultats) {
        while (p < b.parties.size() && b.parties[p].score != r)
            p++;
        if (p == b.parties.size())
            return b.defaut = "results score " + std::to_string(r) + " has no game", b;
        p++;
    }
    return b;
}

// A scratch working directory, made current for the test's lifetime.
struct Dossier : DossierDeTravail {
    Dossier()
        : DossierDeTravail("fautes_")
    {
    }
};

// A tmpfs of the given size mounted on a fresh directory. Mounting needs root (CI and the
// developers' machines run the tests as root); raison() says why it failed otherwise.
class PetitSysteme {
public:
    explicit PetitSysteme(const char* taille)
    {
        try {
            dossier_.emplace("fautes_plein_");
        } catch (const std::exception& e) {
            raison_ = e.what();
            return;
        }
        if (mount("tmpfs", chemin().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                (std::string("size=") + taille).c_str())
            != 0)
            raison_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        else
            monte_ = true;
    }
    // Unmounted before the folder goes, so that only the empty mount point is removed.
    ~PetitSysteme()
    {
        if (monte_)
            umount2(chemin().c_str(), MNT_DETACH);
    }
    bool monte() const { return monte_; }
    const std::string& raison() const { return raison_; }
    const fs::path& chemin() const { return dossier_->chemin(); }

private:
    std::optional<DossierTemporaire> dossier_;
    bool monte_ = false;
    std::string raison_;
};

// Records n moves of one game, from the start position, each followed by a piece of side 0 or
// 5 put on a random empty hole between the two points, so that records differ from game to game
// and only the first is of the start position (Examiner starts a game there).
void Jouer(Rizev_Virovoves& jeu, int n, std::mt19937& alea)
{
    jeu.InitRizev_Virovoves();
    InitCoups();
    std::vector<Point> trous;
    for (int i = 0; i < n; i++) {
        const int piece = (alea() % 2 ? 50 : 0) + alea() % 10;
        trous.clear();
        for (int y = 5; y <= 13; y++)
            for (int x = 0; x < NB_COLONNES; x++)
                if (jeu.damier.Plateau[y][x] == TROU_VIDE)
                    trous.emplace_back(x, y);
        const Point p = jeu.pions[piece].position;
        const Point q = trous[alea() % trous.size()];
        jeu.memorise_coup(p.X, p.Y, q.X, q.Y);
        jeu.DeplacerPion(piece, q.X, q.Y);
    }
}

// Stores games, game k of 1 + 37k mod 150 moves with score k * 1000 + its length, so that
// every game's score tells how many lines it must have; nombre < 0 stores for ever.
[[noreturn]] void Stocker(int premiere, int nombre)
{
    std::mt19937 alea(premiere);
    Rizev_Virovoves jeu;
    for (int k = premiere; nombre < 0 || k < premiere + nombre; k++) {
        const int n = 1 + (37 * k) % 150;
        Jouer(jeu, n, alea);
        store(k * 1000 + n);
    }
    _exit(0);
}

// Exit status of a shell command line, or 128 + the signal that ended it.
int Shell(const std::string& commande)
{
    const int s = std::system(commande.c_str());
    if (s == -1)
        return -1;
    return WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
}

std::string Guillemets(const std::string& s) { return "'" + s + "'"; }

// Runs virovove in dossier with a fixed seed, prefixe first in the same shell (a limit); its
// standard error goes to the file erreurs, which must not sit on a file system the test fills.
// A run that hangs is ended after two minutes (status 124).
int Virovove(
    const fs::path& dossier, int parties, const fs::path& erreurs, const std::string& prefixe = "")
{
    return Shell("cd " + Guillemets(dossier.string()) + " && " + prefixe
        + " VIROVOVE_SEED=7 VIROVOVE_GAMES=" + std::to_string(parties) + " timeout 120 "
        + Guillemets(Programme("virovove")) + " < /dev/null > /dev/null 2> "
        + Guillemets(erreurs.string()));
}

// Builds the toolkit's index of dossier's game file and checks, for a few stored lines whose
// position no other line shares, that the game's query with that line's record (every result
// kept) finds the document at that line: document d at line 2 * (d - 2) + 33, similarity 1.
void VerifieNumerotation(const fs::path& dossier, const Bilan& b)
{
    const std::string bin = Programme("");
    ASSERT_EQ(
        Shell("cd " + Guillemets(dossier.string()) + " && " + Guillemets(bin + "pindex")
            + " -P -w log entropy parties.txt && " + Guillemets(bin + "indexdoc") + " parties.txt"),
        0);
    std::multiset<std::string> positions;
    for (size_t n = LIGNES_ENTETE + 1; n < b.lignes.size(); n += 2)
        positions.insert(LireLigneDeJeu(b.lignes[n])->second);
    std::vector<size_t> choisies;
    for (size_t n = LIGNES_ENTETE + 1; n < b.lignes.size(); n += 2)
        if (positions.count(LireLigneDeJeu(b.lignes[n])->second) == 1)
            choisies.push_back(n);
    ASSERT_FALSE(choisies.empty());
    for (size_t k = 0; k < 5; k++) {
        const size_t ligne = choisies[k * (choisies.size() - 1) / 4];
        SCOPED_TRACE("line " + std::to_string(ligne));
        const std::string record = b.lignes[ligne].substr(b.lignes[ligne].find("   ") + 3);
        const std::string sortie = (dossier / "requete").string();
        ASSERT_EQ(Shell("cd " + Guillemets(dossier.string()) + " && " + Guillemets(bin + "tplus")
                      + " -S- " + record + " | " + Guillemets(bin + "syn")
                      + " -S -d a -S -n 0 - > requete"),
            0);
        std::istringstream resultats(LireFichierSiPresent(sortie).value_or(""));
        bool trouve = false;
        for (std::string d, l, similarite; resultats >> d >> l >> similarite;) {
            if (std::stoul(l) != ligne)
                continue;
            trouve = true;
            EXPECT_EQ(2 * (std::stoul(d) - 2) + 33, ligne);
            EXPECT_EQ(similarite, "1.000000");
        }
        EXPECT_TRUE(trouve) << "no document at that line";
    }
}

} // namespace

// A file system that fills up: each store either appends its whole game and score, or leaves
// both files as they were and says why; the next games that fit go right after the last whole
// one.
TEST(FautesFichiers, StoreOnAFileSystemThatFillsUp)
{
    PetitSysteme plein("48k");
    if (!plein.monte())
        GTEST_SKIP() << plein.raison();
    const fs::path ancien = fs::current_path();
    fs::current_path(plein.chemin());
    std::mt19937 alea(3);
    Rizev_Virovoves jeu;
    int reussis = 0, echecs = 0;
    for (int k = 1; echecs < 12 && k < 200; k++) {
        const int n = k % 3 == 0 ? 1 + k % 4 : 20 + 13 * k % 90;
        Jouer(jeu, n, alea);
        const auto parties_avant = LireFichierSiPresent("parties.txt");
        const auto stats_avant = LireFichierSiPresent("stats.txt");
        testing::internal::CaptureStderr();
        const int resultat = store(k * 1000 + n);
        const std::string message = testing::internal::GetCapturedStderr();
        if (resultat == 1) {
            reussis++;
            EXPECT_EQ(message, "");
            continue;
        }
        echecs++;
        EXPECT_EQ(LireFichierSiPresent("parties.txt"), parties_avant) << "game " << k;
        EXPECT_EQ(LireFichierSiPresent("stats.txt"), stats_avant) << "game " << k;
        EXPECT_NE(message.find(std::strerror(ENOSPC)), std::string::npos) << message;
    }
    const Bilan b = Examiner(".");
    fs::current_path(ancien);
    EXPECT_EQ(b.defaut, "");
    EXPECT_GT(reussis, 1);
    EXPECT_EQ(echecs, 12) << "the file system never filled up";
    EXPECT_EQ(b.parties.size(), static_cast<size_t>(reussis));
    EXPECT_EQ(b.resultats.size(), static_cast<size_t>(reussis));
    for (const Partie& p : b.parties)
        EXPECT_EQ(p.lignes.size(), static_cast<size_t>(p.score % 1000)) << p.score;
}

// A results file that cannot grow (the file size limit): the game written before it is taken
// back.
TEST(FautesFichiers, ResultsFileThatCannotGrow)
{
    Dossier d;
    std::mt19937 alea(5);
    Rizev_Virovoves jeu;
    Jouer(jeu, 4, alea);
    ASSERT_EQ(store(1004), 1);
    // A results file already larger than the game file will be: the limit stops its append only.
    std::string scores;
    while (scores.size() < 40000)
        scores += "1004\n";
    EcrireFichier("stats.txt", scores);
    const auto parties_avant = LireFichierSiPresent("parties.txt");

    Jouer(jeu, 6, alea);
    struct rlimit limite, avant;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
    limite = avant;
    limite.rlim_cur = scores.size();
    testing::internal::CaptureStderr();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const int resultat = store(2006);
    setrlimit(RLIMIT_FSIZE, &avant);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(resultat, 0);
    EXPECT_EQ(LireFichierSiPresent("parties.txt"), parties_avant);
    EXPECT_EQ(LireFichierSiPresent("stats.txt"), scores);
    EXPECT_NE(message.find("\"stats.txt\""), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
    EXPECT_EQ(nbcoups, 0);
    EXPECT_FALSE(fs::exists("parties.txt.ajout"));
}

// The console batch where its writes fail or its files are not files: it reports each lost
// game, never blocks, goes on to the end of the batch (status 1, as after any batch), and leaves
// whole games, each with its score.
TEST(FautesProcessus, BatchWhereWritesFail)
{
    if (Programme("").empty())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built programs";
    struct Cas {
        const char* nom;
        std::string prefixe; // shell commands before virovove
        std::function<void(const fs::path&)> prepare;
        const char* fichier; // named in the messages
        std::string raison; // said in the messages
        bool aucune; // no game can be stored
    };
    const std::string pas_un_fichier = "n'est pas un fichier ordinaire";
    auto tube = [](const fs::path& chemin) { ASSERT_EQ(mkfifo(chemin.c_str(), 0666), 0); };
    // dash's ulimit -f counts 512-byte blocks: room for the header and about one game.
    const Cas cas[] = {
        { "file size limit", "ulimit -f 24 &&", [](const fs::path&) {}, "parties.txt",
            std::strerror(EFBIG), false },
        { "game file is a device", "",
            [](const fs::path& d) { fs::create_symlink("/dev/full", d / "parties.txt"); },
            "parties.txt", pas_un_fichier + " (p\xe9riph\xe9rique)", true },
        { "game file is a FIFO", "", [&](const fs::path& d) { tube(d / "parties.txt"); },
            "parties.txt", pas_un_fichier + " (tube nomm\xe9)", true },
        { "results file is a FIFO", "", [&](const fs::path& d) { tube(d / "stats.txt"); },
            "stats.txt", pas_un_fichier + " (tube nomm\xe9)", true },
        { "results file is a directory", "",
            [](const fs::path& d) { fs::create_directory(d / "stats.txt"); }, "stats.txt",
            pas_un_fichier + " (r\xe9pertoire)", true },
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        c.prepare(d.chemin());
        EXPECT_EQ(Virovove(d.chemin(), 3, d.chemin() / "erreurs", c.prefixe), 1);
        const std::string erreurs = LireFichierSiPresent(d.chemin() / "erreurs").value_or("");
        EXPECT_NE(erreurs.find(std::string("\"") + c.fichier + "\""), std::string::npos) << erreurs;
        EXPECT_NE(erreurs.find(c.raison), std::string::npos) << erreurs;
        const Bilan b = Examiner(d.chemin());
        EXPECT_EQ(b.defaut, "");
        EXPECT_EQ(b.resultats.size(), b.parties.size()) << "after a clean finish";
        if (c.aucune) {
            EXPECT_EQ(b.parties.size() + b.resultats.size(), 0u);
        }
    }
}

TEST(FautesProcessus, BatchOnAFileSystemThatFillsUp)
{
    if (Programme("").empty())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built programs";
    PetitSysteme plein("16k");
    if (!plein.monte())
        GTEST_SKIP() << plein.raison();
    Dossier ailleurs;
    EXPECT_EQ(Virovove(plein.chemin(), 4, ailleurs.chemin() / "erreurs"), 1);
    const std::string erreurs = LireFichierSiPresent(ailleurs.chemin() / "erreurs").value_or("");
    EXPECT_NE(erreurs.find(std::strerror(ENOSPC)), std::string::npos) << erreurs;
    const Bilan b = Examiner(plein.chemin());
    EXPECT_EQ(b.defaut, "");
    EXPECT_EQ(b.resultats.size(), b.parties.size());
}

namespace {

// The marker a store leaves while it appends: the identity of both files as they are now, and
// their sizes before and after the append.
std::string Temoin(size_t parties_avant, size_t parties_apres, size_t stats_avant,
    size_t stats_apres, const char* parties = "parties.txt")
{
    struct stat p, r;
    if (stat(parties, &p) != 0 || stat("stats.txt", &r) != 0)
        return "";
    std::ostringstream o;
    o << "2 " << p.st_dev << ' ' << p.st_ino << ' ' << parties_avant << ' ' << parties_apres << ' '
      << r.st_dev << ' ' << r.st_ino << ' ' << stats_avant << ' ' << stats_apres << '\n';
    return o.str();
}

// Stores a game of two moves with score 7; returns the lines it appends to the game file.
std::string StockerSept(int& resultat, std::string& message)
{
    std::mt19937 alea(1);
    Rizev_Virovoves jeu;
    Jouer(jeu, 2, alea);
    std::string ajout;
    for (int i = 0; i < nbcoups; i++)
        ajout += std::string("7   ") + coups[i].c_str() + "\n\n";
    testing::internal::CaptureStderr();
    resultat = store(7);
    message = testing::internal::GetCapturedStderr();
    return ajout;
}

const std::string ECARTE = "ne d\xe9"
                           "crit pas les fichiers pr\xe9sents";

} // namespace

// The state a store killed in the middle leaves, and what the next store makes of it: the
// interrupted game is in neither file, the new one right after the last whole game.
TEST(FautesFichiers, InterruptedStoreIsUndoneByTheNext)
{
    const std::string entete = ENTETE_PARTIES;
    const std::string partie = "-5   10 14 9 13  " + DEPART + "\n\n";
    const std::string interrompue = "12   9 13 10 12  " + DEPART + "\n\n12   1 2 3 4  b1 b2 r7";
    const size_t avant = entete.size() + partie.size();
    const size_t apres = avant + interrompue.size() + 60;
    struct {
        const char* nom;
        std::string parties, stats; // as the kill left them
        std::function<std::string()> temoin;
        std::optional<std::string> parties_avant, stats_avant; // before the interrupted store
    } cas[] = {
        { "game file cut mid-line", entete + partie + interrompue, "-5\n",
            [&] { return Temoin(avant, apres, 3, 6); }, entete + partie, "-5\n" },
        { "killed before the score",
            entete + partie + interrompue.substr(0, interrompue.rfind("12   ")), "-5\n",
            [&] { return Temoin(avant, apres, 3, 6); }, entete + partie, "-5\n" },
        { "killed before removing the marker", entete + partie + "12   " + partie.substr(5),
            "-5\n12\n", [&] { return Temoin(avant, avant + partie.size() + 2, 3, 6); },
            entete + partie, "-5\n" },
        { "first game cut in the header", entete.substr(0, 700), "",
            [&] { return Temoin(0, entete.size() + 400, 0, 3); }, std::nullopt, std::nullopt },
        { "killed while writing the marker", entete + partie, "-5\n", [] { return ""; },
            entete + partie, "-5\n" },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        EcrireFichier("parties.txt", c.parties);
        EcrireFichier("stats.txt", c.stats);
        EcrireFichier("parties.txt.ajout", c.temoin());

        int resultat = 0;
        std::string message;
        const std::string ajout = StockerSept(resultat, message);
        EXPECT_EQ(resultat, 1);
        EXPECT_EQ(message, "");
        const std::string lu = LireFichierSiPresent("parties.txt").value_or("<absent>");
        EXPECT_TRUE(lu == c.parties_avant.value_or(entete) + ajout)
            << "after the header: " << lu.substr(std::min(lu.size(), entete.size()));
        EXPECT_EQ(LireFichierSiPresent("stats.txt"), c.stats_avant.value_or("") + "7\n");
        EXPECT_FALSE(fs::exists("parties.txt.ajout"));
    }
}

// A marker that is not about the files present (left over from files since replaced, moved in
// from elsewhere, of an older format, or reaching them through a symbolic link) cuts nothing: it
// is moved aside with one message, and the new game goes after the files' whole content.
TEST(FautesFichiers, MarkerOfOtherFilesCutsNothing)
{
    const std::string entete = ENTETE_PARTIES;
    std::string corpus = entete;
    for (int k = 0; k < 30; k++)
        corpus += std::to_string(-k) + "   10 14 9 13  " + DEPART + "\n\n";
    const std::string scores = "-3\n-4\n";
    struct {
        const char* nom;
        std::function<std::string()> temoin; // run once the files are in place
        bool lien = false; // parties.txt is a link to ailleurs/parties.txt
    } cas[] = {
        { "older format, sizes of a smaller corpus", [] { return "1000 10\n"; } },
        { "older format, files said absent", [] { return "-1 -1\n"; } },
        { "older format through a link", [] { return "0 0\n"; }, true },
        { "files replaced since: another inode",
            [&] {
                const std::string t = Temoin(1000, corpus.size(), 2, 6);
                fs::copy_file("parties.txt", "copie");
                fs::rename("copie", "parties.txt");
                return t;
            } },
        { "file grown past the append it describes", [&] { return Temoin(1000, 1200, 2, 4); } },
        { "results file shorter than before", [&] { return Temoin(1000, corpus.size(), 7, 9); } },
        { "the very files, but through a link",
            [&] { return Temoin(1000, corpus.size(), 2, 6, "ailleurs/parties.txt"); }, true },
        { "a marker that is a link",
            [] {
                fs::create_symlink("parties.txt", "lien");
                return "";
            } },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        const fs::path jeu = c.lien ? "ailleurs/parties.txt" : "parties.txt";
        fs::create_directory("ailleurs");
        EcrireFichier(jeu, corpus);
        if (c.lien)
            fs::create_symlink(jeu, "parties.txt");
        EcrireFichier("stats.txt", scores);
        const std::string temoin = c.temoin();
        if (fs::exists("lien"))
            fs::rename("lien", "parties.txt.ajout");
        else
            EcrireFichier("parties.txt.ajout", temoin);

        int resultat = 0;
        std::string message;
        const std::string ajout = StockerSept(resultat, message);
        EXPECT_EQ(resultat, 1);
        EXPECT_EQ(LireFichierSiPresent(jeu), corpus + ajout);
        EXPECT_EQ(LireFichierSiPresent("stats.txt"), scores + "7\n");
        EXPECT_NE(message.find(ECARTE), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << "one message: " << message;
        EXPECT_FALSE(fs::is_symlink("parties.txt.ajout") || fs::exists("parties.txt.ajout"));
        EXPECT_TRUE(
            fs::is_symlink("parties.txt.ajout.ecarte") || fs::exists("parties.txt.ajout.ecarte"));
    }
}

// Files a user edited, or that came from elsewhere: a game file that does not end with a whole
// pair of lines is refused untouched, whatever its content, since every later line would be
// misnumbered; a results file whose last line lacks its end gets one before the score.
TEST(FautesFichiers, NothingIsGluedToAFileWithoutItsEnd)
{
    const std::string debut = std::string(ENTETE_PARTIES) + "-5   10 14 9 13  " + DEPART + "\n\n";
    struct {
        const char* nom;
        std::string parties, stats;
        bool refuse; // the game file is refused
    } cas[] = {
        { "a line without its end", debut + "-7   3 4", "-5\n", true },
        { "a line without its empty line", debut + "-7   3 4 5 6  b1\n", "-5\n", true },
        { "an odd number of lines", debut + "notes\n-7   3 4 5 6  b1\n\n", "-5\n", true },
        { "two empty lines", debut + "\n", "-5\n", true },
        { "a header without its last empty line",
            std::string(ENTETE_PARTIES).substr(0, std::string(ENTETE_PARTIES).size() - 1), "",
            true },
        { "a results line without its end", debut, "-5\n234", false },
        { "one pair and no header", "-5   10 14 9 13  b1\n\n", "-5\n", false },
        { "one line and no empty line", "-5   10 14 9 13  b1\n", "-5\n", true },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        EcrireFichier("parties.txt", c.parties);
        EcrireFichier("stats.txt", c.stats);
        int resultat = 0;
        std::string message;
        const std::string ajout = StockerSept(resultat, message);
        if (c.refuse) {
            EXPECT_EQ(resultat, 0);
            EXPECT_EQ(LireFichierSiPresent("parties.txt"), c.parties);
            EXPECT_EQ(LireFichierSiPresent("stats.txt"), c.stats);
            EXPECT_NE(message.find("\"parties.txt\" ne finit pas par une ligne suivie d'une ligne "
                                   "vide"),
                std::string::npos)
                << message;
        } else {
            EXPECT_EQ(resultat, 1);
            EXPECT_EQ(message, "");
            EXPECT_EQ(LireFichierSiPresent("parties.txt"), c.parties + ajout);
            EXPECT_EQ(LireFichierSiPresent("stats.txt"),
                c.stats + (c.stats.empty() || c.stats.back() == '\n' ? "" : "\n") + "7\n");
        }
        EXPECT_FALSE(fs::exists("parties.txt.ajout"));
    }
}

// Three processes storing at once into one folder: every game is in both files once and whole,
// the results in the order of the games, and no marker is left.
TEST(FautesProcessus, ThreeWritersAtOnceLoseNothing)
{
    Dossier d;
    const int par_enfant = 25;
    std::vector<pid_t> enfants;
    for (int j = 0; j < 3; j++) {
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0) << std::strerror(errno);
        if (enfant == 0)
            Stocker(1 + 200 * j, par_enfant);
        enfants.push_back(enfant);
    }
    for (pid_t enfant : enfants) {
        int statut = 0;
        ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
    }
    const Bilan b = Examiner(d.chemin());
    ASSERT_EQ(b.defaut, "");
    std::multiset<int> attendus, stockes;
    for (int j = 0; j < 3; j++)
        for (int k = 1 + 200 * j; k < 1 + 200 * j + par_enfant; k++)
            attendus.insert(k * 1000 + 1 + (37 * k) % 150);
    std::vector<int> ordre;
    for (const Partie& p : b.parties) {
        stockes.insert(p.score);
        ordre.push_back(p.score);
        EXPECT_EQ(p.lignes.size(), static_cast<size_t>(p.score % 1000)) << "game " << p.score;
    }
    EXPECT_TRUE(stockes == attendus) << stockes.size() << " games stored of " << attendus.size();
    EXPECT_TRUE(b.resultats == ordre) << "the results are not in step with the games";
    EXPECT_FALSE(fs::exists(d.chemin() / "parties.txt.ajout"));
    EXPECT_FALSE(fs::exists(d.chemin() / "parties.txt.ajout.ecarte"));
}

// A process killed at any moment of its stores, round after round in the same files: once the
// next store has run, no round has left a cut line, a partial game or a score without its game,
// and the toolkit still finds every line where the experience-based play looks for it.
TEST(FautesProcessus, KilledWhileStoringLeavesWholeGames)
{
    Dossier d;
    std::mt19937 alea(11);
    auto attend = [](pid_t enfant) {
        int statut = 0;
        EXPECT_EQ(waitpid(enfant, &statut, 0), enfant);
        return statut;
    };
    // A clean run of three games sets the pace: the kills fall within a child's first four
    // games however fast the machine is (the sanitizers slow it several times).
    const auto debut = std::chrono::steady_clock::now();
    const pid_t mesure = fork();
    ASSERT_GE(mesure, 0) << std::strerror(errno);
    if (mesure == 0)
        Stocker(1, 3);
    ASSERT_EQ(attend(mesure), 0);
    const long partie = std::max<long>(200,
        std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - debut)
                .count()
            / 3);

    // Killed round t stores games t * 2000 + 1, ...; the clean run after it t * 2000 + 1001, ...
    int tues = 0, interrompus = 0;
    for (int tour = 1; tour <= 150; tour++) {
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0) << std::strerror(errno);
        if (enfant == 0)
            Stocker(1 + tour * 2000, -1);
        std::this_thread::sleep_for(std::chrono::microseconds(alea() % (4 * partie)));
        kill(enfant, SIGKILL);
        const int statut = attend(enfant);
        tues += WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL;
        // The marker of an append still in progress: a store cut short, the case under test.
        interrompus += fs::exists(d.chemin() / "parties.txt.ajout");
        if (tour % 30 != 0)
            continue;
        // A run that finishes: its first store undoes what the last kill interrupted.
        const pid_t propre = fork();
        ASSERT_GE(propre, 0);
        if (propre == 0)
            Stocker(1 + tour * 2000 + 1000, 2);
        ASSERT_EQ(attend(propre), 0);
        const Bilan b = Examiner(d.chemin());
        ASSERT_EQ(b.defaut, "") << "after round " << tour;
        ASSERT_EQ(b.resultats.size(), b.parties.size()) << "after round " << tour;
    }
    EXPECT_EQ(tues, 150);
    EXPECT_GT(interrompus, 0) << "no kill fell inside a store";
    const Bilan b = Examiner(d.chemin());
    int des_tues = 0;
    for (const Partie& p : b.parties) {
        EXPECT_EQ(p.lignes.size(), static_cast<size_t>(p.score % 1000)) << "game " << p.score;
        des_tues += p.score / 1000 > 2000 && (p.score / 1000 - 1) % 2000 < 1000;
    }
    EXPECT_GT(des_tues, 10) << "the killed rounds stored too few games to test anything";
    if (!Programme("").empty())
        VerifieNumerotation(d.chemin(), b);
}

TEST(FautesProcessus, KilledBatchLeavesWholeGames)
{
    if (Programme("").empty())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built programs";
    Dossier d;
    std::mt19937 alea(13);
    for (int tour = 0; tour < 6; tour++) {
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            const std::string seed = "VIROVOVE_SEED=" + std::to_string(tour);
            const std::string programme = Programme("virovove");
            char* const argv[] = { const_cast<char*>(programme.c_str()), nullptr };
            char* const envp[] = { const_cast<char*>(seed.c_str()),
                const_cast<char*>("VIROVOVE_GAMES=1000"), nullptr };
            if (freopen("/dev/null", "w", stdout) != nullptr)
                execve(programme.c_str(), argv, envp);
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + alea() % 900));
        kill(enfant, SIGKILL);
        int statut = 0;
        ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
        ASSERT_TRUE(WIFSIGNALED(statut)) << "virovove ended before it was killed";
        ASSERT_EQ(Virovove(d.chemin(), 1, d.chemin() / "erreurs"), 1);
        const Bilan b = Examiner(d.chemin());
        ASSERT_EQ(b.defaut, "") << "after round " << tour;
        ASSERT_EQ(b.resultats.size(), b.parties.size()) << "after round " << tour;
    }
}

namespace {

// A turn by experience as the graphical program plays it, in a scratch directory with its own
// PATH; the stand-ins for the toolkit live in "faux", the real one in DAMES_BIN_DIR.
class FautesOutils : public testing::Test {
protected:
    std::optional<TourParExperience> dossier;
    std::string chemin;

    void SetUp() override
    {
        dossier.emplace("fautes_");
        chemin = dossier->PathDeDepart();
    }
    void TearDown() override { dossier.reset(); }

    // pindex, indexdoc, tplus and syn all run script; syn first prints the file "classement".
    void FauxOutils(const std::string& script)
    {
        const fs::path faux = dossier->chemin() / "faux";
        fs::create_directories(faux);
        for (const char* outil : { "pindex", "indexdoc", "tplus", "syn" }) {
            std::string texte = "#!/bin/sh\n";
            if (std::string(outil) == "syn")
                texte += "cat classement 2> /dev/null\n";
            EcrireFichier(faux / outil, texte + script + "\n");
            fs::permissions(faux / outil, fs::perms::owner_all);
        }
        setenv("PATH", (faux.string() + ":" + chemin).c_str(), 1);
        setenv("RIZEV_LSA", "shell", 1);
    }

    bool VraiOutils() { return dossier->OutilsConstruits(); }
};

// A game file of three short games of random moves, and its index.
void PartiesEtIndex()
{
    std::mt19937 alea(17);
    Rizev_Virovoves jeu;
    for (int k = 1; k <= 3; k++) {
        Jouer(jeu, 12, alea);
        ASSERT_EQ(store(k * 40 - 70), 1);
    }
    EspaceSemantique();
    ASSERT_TRUE(fs::exists("keys.dat") && fs::exists("out"));
}

// Plays side 0's turn by experience on the narrow position: one piece of side 0 goes to one of
// its destinations, the move is recorded, nothing else on the board changes.
void VerifieTourLegal(const char* nom)
{
    SCOPED_TRACE(nom);
    const Rizev_Virovoves avant = Etroit();
    Rizev_Virovoves jeu = Etroit();
    std::vector<std::vector<Point>> listes(10);
    for (int nop = 0; nop < 10; nop++) {
        Rizev_Virovoves copie = avant;
        copie.DeplPos(copie.pions[nop]);
        listes[nop].assign(copie.pions[nop].mouvementspossibles,
            copie.pions[nop].mouvementspossibles + copie.pions[nop].nbmouvementspossibles);
    }
    InitCoups();
    // The programs' complaints and the turn's progress lines are not what is tested here.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(jeu.Ordi_Jouer_Lsa(0, 1), 1);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();

    int bouges = 0;
    for (int n = 0; n < NB_PIONS; n++) {
        const Point p = jeu.pions[n].position;
        if (p == avant.pions[n].position)
            continue;
        bouges++;
        ASSERT_LT(n, 10) << "piece " << n << " of another side moved";
        EXPECT_NE(std::find(listes[n].begin(), listes[n].end(), p), listes[n].end())
            << "piece " << n << " went to (" << p.X << ", " << p.Y << ")";
        EXPECT_EQ(jeu.damier.Plateau[p.Y][p.X], n);
    }
    EXPECT_EQ(bouges, 1);
    EXPECT_EQ(nbcoups, 1);
}

} // namespace

// Toolkit programs that fail or answer nonsense: every candidate goes without a result, and the
// turn still plays a legal move.
TEST_F(FautesOutils, BrokenToolkitStillPlaysALegalMove)
{
    struct {
        const char* nom;
        const char* script;
        std::string classement; // what syn prints before running script
    } cas[] = {
        { "programs that fail", "exit 3", "" },
        { "programs killed by a signal", "kill -KILL $$", "" },
        { "binary output", "exit 0", std::string("\x01\xff\0\x7f 3 35 1.0\n\x80\n", 14) },
        { "numbers beyond any int", "exit 0",
            "99999999999999999999 35 1.000000\n-99999999999999999999 35 1.000000\n" },
        { "negative and tiny document numbers", "exit 0", "-7 35 1.0\n0 1 1.0\n2 2 1.0\n" },
        { "documents past the end of the game file", "exit 0",
            "2147483647 4294967323 1.0\n1000000 1999933 1.0\n" },
        { "a line without its end", "exit 0", "000003" },
        { "a line of 100000 characters", "exit 0", std::string(100000, '7') },
        { "blanks and signs before the number", "exit 0", "  3 35 1.0\n+3 35 1.0\n\t3 35 1.0\n" },
    };
    for (auto& c : cas) {
        FauxOutils(c.script);
        EcrireFichier("classement", c.classement);
        EspaceSemantique();
        VerifieTourLegal(c.nom);
    }
}

// The real toolkit over an index that a killed, failed or outdated rebuild left behind.
TEST_F(FautesOutils, DamagedIndexStillPlaysALegalMove)
{
    if (!VraiOutils())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";
    PartiesEtIndex();
    const auto cles = LireFichierSiPresent("keys.dat").value();
    const auto documents = LireFichierSiPresent("out").value();
    const auto parties = LireFichierSiPresent("parties.txt").value();
    struct {
        const char* nom;
        std::function<void()> abime;
    } cas[] = {
        { "keys.dat cut in half",
            [&] { EcrireFichier("keys.dat", cles.substr(0, cles.size() / 2)); } },
        { "out cut in half",
            [&] { EcrireFichier("out", documents.substr(0, documents.size() / 2)); } },
        { "out missing", [] { fs::remove("out"); } },
        { "keys.dat missing, a half-written one left aside",
            [&] {
                fs::remove("keys.dat");
                EcrireFichier("keys.new-keys.dat-999", cles.substr(0, 300));
            } },
        { "out from the build before",
            [&] {
                std::mt19937 alea(19);
                Rizev_Virovoves jeu;
                Jouer(jeu, 5, alea);
                store(55);
                Shell("pindex -P -w log entropy parties.txt");
            } },
        { "game file shorter than the index",
            [&] { EcrireFichier("parties.txt", parties.substr(0, parties.size() / 3)); } },
        { "empty game file", [] { EcrireFichier("parties.txt", ""); } },
    };
    for (auto& c : cas) {
        EcrireFichier("keys.dat", cles);
        EcrireFichier("out", documents);
        EcrireFichier("parties.txt", parties);
        c.abime();
        VerifieTourLegal(c.nom);
    }
}

namespace {

// Waits for a child at most a minute; false (the child killed) when it has not ended by then.
bool AttendreAuPlus(pid_t enfant, int& statut)
{
    for (int i = 0; i < 6000; i++) {
        if (waitpid(enfant, &statut, WNOHANG) == enfant)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(enfant, SIGKILL);
    waitpid(enfant, &statut, 0);
    return false;
}

// True when another process holds the store's lock of the current folder.
bool VerrouTenu()
{
    const int fd = open("parties.txt.verrou", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tenu = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return tenu;
}

// A child storing games for ever, stopped (as Ctrl+Z stops it) while it holds the lock.
pid_t StoreArreteDansLeVerrou()
{
    const pid_t enfant = fork();
    if (enfant == 0)
        Stocker(1, -1);
    for (int essai = 0; enfant > 0 && essai < 20000; essai++) {
        int statut = 0;
        kill(enfant, SIGSTOP);
        waitpid(enfant, &statut, WUNTRACED);
        if (VerrouTenu())
            return enfant;
        kill(enfant, SIGCONT);
        std::this_thread::sleep_for(std::chrono::microseconds(essai % 500));
    }
    return -1;
}

// A child holding the lock without saying who it is (an older program, a person's flock(1)).
pid_t DetenteurMuet()
{
    const pid_t enfant = fork();
    if (enfant == 0) {
        const int fd = open("parties.txt.verrou", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 || flock(fd, LOCK_EX) != 0 || ftruncate(fd, 0) != 0)
            _exit(1);
        raise(SIGSTOP);
        _exit(0);
    }
    int statut = 0;
    waitpid(enfant, &statut, WUNTRACED);
    return enfant;
}

// Stores a game of three moves with score 3003 in a child whose wait for the lock is attenteMs;
// the child's status is store's result, its standard error goes to the file erreurs.
pid_t StockerAvecAttente(int attenteMs, const fs::path& erreurs)
{
    const pid_t enfant = fork();
    if (enfant == 0) {
        if (freopen(erreurs.c_str(), "w", stderr) == nullptr)
            _exit(99);
        attenteVerrouMs = attenteMs;
        std::mt19937 alea(3);
        Rizev_Virovoves jeu;
        Jouer(jeu, 3, alea);
        const int resultat = store(3003);
        std::fflush(stderr);
        _exit(resultat);
    }
    return enfant;
}

} // namespace

// A holder stopped with the lock (Ctrl+Z in its terminal) holds no other writer for ever: the
// next one waits its bounded time, gives up naming the holder, and writes nothing; a store that
// must not wait at all (the window's) says so at once. Once the holder is gone, stores go on.
TEST(FautesProcessus, StoppedLockHolderIsNamedAndGivenUpOn)
{
    const std::string arrete = " (arr\xea"
                               "t\xe9)";
    struct {
        const char* nom;
        std::function<pid_t()> detenteur;
        bool nomme; // the holder said its pid
    } cas[] = {
        { "a store stopped inside its lock", StoreArreteDansLeVerrou, true },
        { "a holder that does not say its pid", DetenteurMuet, false },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        const pid_t detenteur = c.detenteur();
        ASSERT_GT(detenteur, 0) << "the holder never stopped inside the lock";
        const auto parties = LireFichierSiPresent("parties.txt");
        const auto resultats = LireFichierSiPresent("stats.txt");
        const std::string verrou = (fs::canonical(".") / "parties.txt.verrou").string();
        const std::string qui = c.nomme ? "le processus " + std::to_string(detenteur) + arrete
                                        : std::string("un autre processus");

        int statut = 0;
        const pid_t second = StockerAvecAttente(300, d.chemin() / "erreurs");
        const bool fini = AttendreAuPlus(second, statut);
        EXPECT_TRUE(fini) << "the second writer waits for ever";
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "its store succeeded";
        const std::string erreurs = LireFichierSiPresent(d.chemin() / "erreurs").value_or("");
        EXPECT_EQ(erreurs,
            "store : \"" + verrou + "\" est tenu par " + qui
                + ", attente abandonn\xe9"
                  "e apr\xe8s 300 ms ; la partie n'est pas enregistr\xe9"
                  "e\n");

        testing::internal::CaptureStderr();
        EXPECT_EQ(AjouterAuxFichiers("1   2 3 4 5  b1 \n\n", "1\n", 0), Ajout::VERROU_TENU);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(RaisonDuDernierRefus(), "\"" + verrou + "\" est tenu par " + qui);
        EXPECT_EQ(LireFichierSiPresent("parties.txt"), parties);
        EXPECT_EQ(LireFichierSiPresent("stats.txt"), resultats);

        kill(detenteur, SIGKILL);
        ASSERT_EQ(waitpid(detenteur, &statut, 0), detenteur);
        const pid_t apres = StockerAvecAttente(300, d.chemin() / "erreurs");
        ASSERT_TRUE(AttendreAuPlus(apres, statut));
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 1)
            << LireFichierSiPresent(d.chemin() / "erreurs").value_or("");
        const Bilan b = Examiner(d.chemin());
        EXPECT_EQ(b.defaut, "");
        ASSERT_FALSE(b.parties.empty());
        EXPECT_EQ(b.parties.back().score, 3003);
        EXPECT_EQ(b.resultats.size(), b.parties.size());
    }
}

// Folders that share their files through symbolic links (both, or only one of the two) share
// their locks and their markers: writers in both at once, some killed at any moment, leave every
// game whole in its game file with its score in a results file, and no marker behind.
TEST(FautesProcessus, FoldersSharingFilesThroughLinksExcludeEachOther)
{
    struct {
        const char* nom;
        bool jeuPartage, resultatsPartages;
    } cas[] = {
        { "both files shared", true, true },
        { "the game file shared", true, false },
        { "the results file shared", false, true },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        for (const char* dossier : { "commun", "a", "b" })
            fs::create_directory(dossier);
        for (const char* dossier : { "a", "b" }) {
            if (c.jeuPartage)
                fs::create_symlink("../commun/parties.txt", fs::path(dossier) / "parties.txt");
            if (c.resultatsPartages)
                fs::create_symlink("../commun/stats.txt", fs::path(dossier) / "stats.txt");
        }
        // Stores premiere, ... in the folder; nombre < 0 for ever.
        auto ecrivain = [&](const char* dossier, int premiere, int nombre) {
            const pid_t enfant = fork();
            if (enfant == 0) {
                if (chdir(dossier) != 0 || freopen("/dev/null", "w", stderr) == nullptr)
                    _exit(99);
                Stocker(premiere, nombre);
            }
            return enfant;
        };
        auto attend = [](pid_t enfant) {
            int statut = 0;
            EXPECT_TRUE(AttendreAuPlus(enfant, statut)) << "a writer waits for ever";
            return statut;
        };

        std::vector<pid_t> ensemble;
        for (int j = 0; j < 4; j++)
            ensemble.push_back(ecrivain(j % 2 ? "b" : "a", 1 + 100 * j, 15));
        for (pid_t enfant : ensemble)
            EXPECT_EQ(attend(enfant), 0);

        std::mt19937 alea(17);
        for (int tour = 1; tour <= 40; tour++) {
            const char* tue = tour % 2 ? "a" : "b";
            const pid_t victime = ecrivain(tue, 1000 * tour, -1);
            const pid_t voisin = ecrivain(tour % 2 ? "b" : "a", 1000 * tour + 500, 2);
            std::this_thread::sleep_for(std::chrono::microseconds(200 + alea() % 3000));
            kill(victime, SIGKILL);
            attend(victime);
            EXPECT_EQ(attend(voisin), 0) << "round " << tour;
        }
        for (const char* dossier : { "a", "b" })
            EXPECT_EQ(attend(ecrivain(dossier, 90000, 1)), 0);

        std::multiset<int> parties, scores;
        for (const char* dossier : c.jeuPartage ? std::vector<const char*> { "commun" }
                                                : std::vector<const char*> { "a", "b" }) {
            // The game file alone: its results may be in another folder's file.
            Dossier vue;
            fs::copy_file(d.chemin() / dossier / "parties.txt", vue.chemin() / "parties.txt");
            const Bilan b = Examiner(vue.chemin());
            EXPECT_EQ(b.defaut, "") << dossier;
            for (const Partie& p : b.parties) {
                EXPECT_EQ(p.lignes.size(), static_cast<size_t>(p.score % 1000)) << p.score;
                parties.insert(p.score);
            }
        }
        for (const char* dossier : c.resultatsPartages ? std::vector<const char*> { "commun" }
                                                       : std::vector<const char*> { "a", "b" })
            for (const std::string& l : Lignes(LireFichier(d.chemin() / dossier / "stats.txt")))
                scores.insert(std::stoi(l));
        EXPECT_GT(parties.size(), 60u);
        EXPECT_TRUE(parties == scores)
            << parties.size() << " games, " << scores.size() << " scores";
        if (c.jeuPartage && c.resultatsPartages) {
            const Bilan b = Examiner(d.chemin() / "commun");
            EXPECT_EQ(b.defaut, "");
        }
        for (const char* dossier : { "commun", "a", "b" }) {
            EXPECT_FALSE(fs::exists(d.chemin() / dossier / "parties.txt.ajout")) << dossier;
            EXPECT_FALSE(fs::exists(d.chemin() / dossier / "parties.txt.ajout.ecarte")) << dossier;
        }
    }
}

namespace {

// Folders a and b that share the file partage of commun through links, and a first game stored
// in a, which is then the current folder.
bool PartagerPuisStockerDansA(const char* partage)
{
    for (const char* dossier : { "commun", "a", "b" })
        fs::create_directory(dossier);
    for (const char* dossier : { "a", "b" })
        fs::create_symlink(std::string("../commun/") + partage, fs::path(dossier) / partage);
    int resultat = 0;
    std::string message;
    fs::current_path("a");
    StockerSept(resultat, message);
    return resultat == 1;
}

// What a store killed in the middle of its appends leaves: a cut game and a cut score in the real
// files jeu and scores, and its marker in each of the folders.
bool CouperUnStore(
    const fs::path& jeu, const fs::path& scores, std::initializer_list<const char*> dossiers)
{
    const std::string jeuAvant = LireFichier(jeu), scoresAvant = LireFichier(scores);
    EcrireFichier(jeu, jeuAvant + "12   9 13 10 12  " + DEPART + "\n\n12   1 2");
    EcrireFichier(scores, scoresAvant + "1");
    struct stat j, s;
    if (stat(jeu.c_str(), &j) != 0 || stat(scores.c_str(), &s) != 0)
        return false;
    std::ostringstream temoin;
    temoin << "3 " << j.st_dev << ' ' << j.st_ino << ' ' << jeuAvant.size() << ' '
           << jeuAvant.size() + 500 << ' ' << s.st_dev << ' ' << s.st_ino << ' '
           << scoresAvant.size() << ' ' << scoresAvant.size() + 3 << '\n'
           << jeu.string() << '\n'
           << scores.string() << '\n';
    for (const char* dossier : dossiers)
        EcrireFichier(fs::path(dossier) / "parties.txt.ajout", temoin.str());
    return true;
}

} // namespace

// A store killed in a folder that shares one of its files with another (its marker in the folder
// of each of its files) is undone by the next store of the other folder: both files cut back, the
// killed folder's own one too, and both copies of the marker gone, so that no later store cuts
// back the games stored since.
TEST(FautesFichiers, InterruptedStoreOfAFolderSharingAFileIsUndoneFromTheOther)
{
    struct {
        const char* nom;
        const char* partage; // the file a and b share through links
    } cas[]
        = { { "the game file shared", "parties.txt" }, { "the results file shared", "stats.txt" } };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        ASSERT_TRUE(PartagerPuisStockerDansA(c.partage));
        int resultat = 0;
        std::string message;
        const fs::path jeu = fs::canonical("parties.txt"), scores = fs::canonical("stats.txt");
        const std::string jeuAvant = LireFichier(jeu), scoresAvant = LireFichier(scores);
        ASSERT_TRUE(CouperUnStore(jeu, scores, { "../commun", "../a" }));

        fs::current_path("../b");
        const std::string ajout = StockerSept(resultat, message);
        EXPECT_EQ(resultat, 1);
        EXPECT_EQ(message, "");
        const bool jeuPartage = std::string(c.partage) == "parties.txt";
        EXPECT_EQ(LireFichier(jeu), jeuAvant + (jeuPartage ? ajout : ""));
        EXPECT_EQ(LireFichier(scores), scoresAvant + (jeuPartage ? "" : "7\n"));
        for (const char* dossier : { "../commun", "../a", "../b" })
            EXPECT_FALSE(fs::exists(fs::path(dossier) / "parties.txt.ajout")) << dossier;

        // The killed folder's next store cuts nothing of what b stored.
        fs::current_path("../a");
        StockerSept(resultat, message);
        EXPECT_EQ(resultat, 1);
        EXPECT_EQ(message, "");
        EXPECT_EQ(LireFichier(jeu), jeuAvant + ajout + (jeuPartage ? ajout : ""));
        EXPECT_EQ(LireFichier(scores), scoresAvant + "7\n" + (jeuPartage ? "" : "7\n"));
        fs::current_path("..");
    }
}

// The killed folder's own next store undoes it as well: beside a link to the shared game file,
// the marker is the copy for the folder's own results file, not one to move aside.
TEST(FautesFichiers, InterruptedStoreOfAFolderSharingAFileIsUndoneFromItsOwnFolder)
{
    for (const char* partage : { "parties.txt", "stats.txt" }) {
        SCOPED_TRACE(partage);
        Dossier d;
        ASSERT_TRUE(PartagerPuisStockerDansA(partage));
        int resultat = 0;
        std::string message;
        const fs::path jeu = fs::canonical("parties.txt"), scores = fs::canonical("stats.txt");
        const std::string jeuAvant = LireFichier(jeu), scoresAvant = LireFichier(scores);
        ASSERT_TRUE(CouperUnStore(jeu, scores, { "../commun", "." }));

        const std::string ajout = StockerSept(resultat, message);
        EXPECT_EQ(resultat, 1);
        EXPECT_EQ(message, "");
        EXPECT_EQ(LireFichier(jeu), jeuAvant + ajout);
        EXPECT_EQ(LireFichier(scores), scoresAvant + "7\n");
        for (const char* dossier : { "../commun", "." }) {
            EXPECT_FALSE(fs::exists(fs::path(dossier) / "parties.txt.ajout")) << dossier;
            EXPECT_FALSE(fs::exists(fs::path(dossier) / "parties.txt.ajout.ecarte")) << dossier;
        }
        fs::current_path("..");
    }
}

// A store writes its marker in the folder of each of its files before its first byte and removes
// both copies after its last, so a kill in between those steps (its own, or that of the store
// undoing it) leaves one copy alone, in a folder whose stores the other folder's stores never
// see: the files then hold the killed game whole, or none of it. Stores of the other folder
// append meanwhile; the copy left alone must then neither cut their games back nor be moved
// aside, and the killed game stays whole or absent, as the kill left it.
TEST(FautesFichiers, MarkerLeftInOneFolderOfTwoCutsNothing)
{
    struct {
        const char* nom;
        const char* partage; // the file a and b share through links
        bool entiere; // the killed game is whole in both files
        const char* reste; // the folder of the copy left
    } cas[] = {
        { "the game file shared, killed after its appends", "parties.txt", true, "a" },
        { "the game file shared, its undoing killed", "parties.txt", false, "a" },
        { "the results file shared, killed before its appends", "stats.txt", false, "a" },
        { "the results file shared, killed after its appends", "stats.txt", true, "commun" },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        ASSERT_TRUE(PartagerPuisStockerDansA(c.partage));
        int resultat = 0;
        std::string message;
        const fs::path jeu = fs::canonical("parties.txt"), scores = fs::canonical("stats.txt");
        const std::string tue = "12   9 13 10 12  " + DEPART + "\n\n";
        const std::string jeuAvant = LireFichier(jeu) + (c.entiere ? tue : "");
        const std::string scoresAvant = LireFichier(scores) + (c.entiere ? "12\n" : "");
        struct stat j, s;
        ASSERT_EQ(stat(jeu.c_str(), &j), 0);
        ASSERT_EQ(stat(scores.c_str(), &s), 0);
        std::ostringstream temoin;
        temoin << "3 " << j.st_dev << ' ' << j.st_ino << ' ' << j.st_size << ' '
               << j.st_size + static_cast<off_t>(tue.size()) << ' ' << s.st_dev << ' ' << s.st_ino
               << ' ' << s.st_size << ' ' << s.st_size + 3 << '\n'
               << jeu.string() << '\n'
               << scores.string() << '\n';
        EcrireFichier(jeu, jeuAvant);
        EcrireFichier(scores, scoresAvant);
        EcrireFichier(fs::path("..") / c.reste / "parties.txt.ajout", temoin.str());

        const bool jeuPartage = std::string(c.partage) == "parties.txt";
        fs::current_path("../b");
        const std::string ajout = StockerSept(resultat, message);
        EXPECT_EQ(resultat, 1);
        EXPECT_EQ(message, "");
        fs::current_path("../a");
        StockerSept(resultat, message);
        EXPECT_EQ(resultat, 1);
        EXPECT_EQ(message, "");
        EXPECT_EQ(LireFichier(jeu), jeuAvant + ajout + (jeuPartage ? ajout : ""));
        EXPECT_EQ(LireFichier(scores), scoresAvant + "7\n" + (jeuPartage ? "" : "7\n"));
        for (const char* dossier : { "../commun", "../a", "../b" }) {
            EXPECT_FALSE(fs::exists(fs::path(dossier) / "parties.txt.ajout")) << dossier;
            EXPECT_FALSE(fs::exists(fs::path(dossier) / "parties.txt.ajout.ecarte")) << dossier;
        }
        fs::current_path("..");
    }
}

// A marker naming a folder removed since is about files that are gone: it is moved aside and
// the store goes on, rather than every store failing on the lock of a folder that is no more.
TEST(FautesFichiers, MarkerOfARemovedFolderIsMovedAside)
{
    Dossier d;
    int resultat = 0;
    std::string message;
    const std::string ajout = StockerSept(resultat, message);
    ASSERT_EQ(resultat, 1);
    const std::string avant = LireFichier("parties.txt");
    struct stat j;
    ASSERT_EQ(stat("parties.txt", &j), 0);
    std::ostringstream temoin;
    temoin << "3 " << j.st_dev << ' ' << j.st_ino << ' ' << avant.size() << ' ' << avant.size()
           << " 1 1 0 2\n"
           << fs::canonical("parties.txt").string() << '\n'
           << (d.chemin() / "parti" / "stats.txt").string() << '\n';
    EcrireFichier("parties.txt.ajout", temoin.str());
    StockerSept(resultat, message);
    EXPECT_EQ(resultat, 1);
    EXPECT_NE(message.find(ECARTE), std::string::npos) << message;
    EXPECT_EQ(LireFichier("parties.txt"), avant + ajout);
    EXPECT_TRUE(fs::exists("parties.txt.ajout.ecarte"));
}
