// virovove end to end: runs the built program in scratch directories.
#include "tests/aides.h"
#include "tests/depart.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

size_t Compte(const std::string& texte, const std::string& motif)
{
    size_t n = 0;
    for (size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1))
        n++;
    return n;
}

// A scratch working directory, removed with everything in it.
struct Dossier : DossierTemporaire {
    Dossier()
        : DossierTemporaire("virovove")
    {
    }
};

// Runs virovove in dossier with the given environment assignments (any other VIROVOVE_ value
// removed), stdin closed to input; stdout and stderr go to the files "sortie" and "erreurs"
// beside it. Returns the exit status, or -1 when it did not exit normally.
int Lancer(const fs::path& dossier, const std::string& env)
{
    const char* bin = getenv("DAMES_BIN_DIR");
    fs::path sorties = dossier.parent_path() / (dossier.filename().string() + ".sorties");
    fs::create_directories(sorties);
    std::string commande = "cd '" + dossier.string()
        + "' && env -u VIROVOVE_SEED -u VIROVOVE_GAMES -u VIROVOVE_ANTIBLOCAGE " + env + " '"
        + (fs::path(bin) / "virovove").string() + "' < /dev/null > '"
        + (sorties / "sortie").string() + "' 2> '" + (sorties / "erreurs").string() + "'";
    int s = system(commande.c_str());
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

fs::path Sorties(const fs::path& dossier)
{
    return dossier.parent_path() / (dossier.filename().string() + ".sorties");
}

class Virovove : public testing::Test {
protected:
    void SetUp() override
    {
        if (getenv("DAMES_BIN_DIR") == nullptr)
            GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built programs";
    }
    void TearDown() override
    {
        std::error_code ec;
        for (auto* d : { &a, &b })
            if (!d->chemin().empty())
                fs::remove_all(Sorties(d->chemin()), ec);
    }
    Dossier a, b;
};

const char* const MENU
    = "1.Machine-Machine\n2.Vous-Machine\n3.Machine-Vous\n4.Joueur1-Joueur2\n5.Quitter\nchoix :";

} // namespace

TEST_F(Virovove, FixedSeedBatchIsReproducibleAndStoresEveryGame)
{
    ASSERT_FALSE(a.chemin().empty());
    ASSERT_FALSE(b.chemin().empty());
    // Two games in a, the first of them alone in b: b must be the start of a, byte for byte.
    ASSERT_EQ(Lancer(a.chemin(), "VIROVOVE_SEED=2 VIROVOVE_GAMES=2"), 1);
    ASSERT_EQ(Lancer(b.chemin(), "VIROVOVE_SEED=2 VIROVOVE_GAMES=1"), 1);
    std::string sortie = LireFichier(Sorties(a.chemin()) / "sortie");
    std::string sortieSeule = LireFichier(Sorties(b.chemin()) / "sortie");
    EXPECT_EQ(LireFichier(Sorties(a.chemin()) / "erreurs"), "");

    srand(2);
    std::string ouverture = rand() % 2 ? "Je cherche mon premier coup\n" : "A vous de jouer\n";
    std::string debut = std::string("bonjour, je propose un jeu de dames chinoises\n") + MENU
        + DEPART + ouverture + "\xe0 l'ordi ......\n..........";
    EXPECT_EQ(sortie.compare(0, debut.size(), debut), 0) << sortie.substr(0, debut.size());
    EXPECT_EQ(Compte(sortie, MENU), 2u);
    EXPECT_EQ(Compte(sortie, std::string(MENU) + DEPART), 2u)
        << "every game starts from the start position";
    ASSERT_FALSE(sortieSeule.empty());
    EXPECT_EQ(sortie.compare(0, sortieSeule.size(), sortieSeule), 0);

    // One results line per game, its sign telling the winner: side 0 is stored with -score >= 0.
    std::string stats = LireFichier(a.chemin() / "stats.txt");
    std::istringstream lignes(stats);
    int positifs = 0, negatifs = 0;
    for (int note; lignes >> note;)
        (note > 0 ? positifs : negatifs)++;
    EXPECT_EQ(positifs + negatifs, 2);
    EXPECT_EQ(static_cast<size_t>(positifs), Compte(sortie, "J'ai gagn\xe9 !"));
    EXPECT_EQ(static_cast<size_t>(negatifs), Compte(sortie, "Vous avez gagn\xe9, bravo !"));
    std::istringstream fichier(LireFichier(a.chemin() / "parties.txt"));
    size_t records = 0;
    for (std::string ligne; std::getline(fichier, ligne);)
        records += !ligne.empty() && ligne[0] != '#';
    EXPECT_EQ(Compte(sortie, "\xe0 l'ordi ......\n"), records) << "one stored record per move";

    std::string statsSeule = LireFichier(b.chemin() / "stats.txt");
    EXPECT_EQ(stats.compare(0, statsSeule.size(), statsSeule), 0);
    std::string parties = LireFichier(a.chemin() / "parties.txt");
    std::string partiesSeule = LireFichier(b.chemin() / "parties.txt");
    ASSERT_FALSE(partiesSeule.empty());
    EXPECT_EQ(parties.compare(0, partiesSeule.size(), partiesSeule), 0);
}

TEST_F(Virovove, TheAntiBlockRuleIsOffUnlessAsked)
{
    ASSERT_FALSE(a.chemin().empty());
    ASSERT_FALSE(b.chemin().empty());
    // 0 is the classic rule itself: the same bytes as no setting. Seed 1's first game drags on
    // past a target its loser keeps blocked.
    ASSERT_EQ(Lancer(a.chemin(), "VIROVOVE_SEED=1 VIROVOVE_GAMES=1"), 1);
    ASSERT_EQ(Lancer(b.chemin(), "VIROVOVE_SEED=1 VIROVOVE_GAMES=1 VIROVOVE_ANTIBLOCAGE=0"), 1);
    const std::string classique = LireFichier(Sorties(a.chemin()) / "sortie");
    EXPECT_EQ(LireFichier(Sorties(b.chemin()) / "sortie"), classique);
    EXPECT_EQ(LireFichier(b.chemin() / "parties.txt"), LireFichier(a.chemin() / "parties.txt"));
    const size_t coupsClassiques = Lignes(LireFichier(a.chemin() / "parties.txt")).size();

    // Under the rule the same game ends sooner, by a win stored like any other.
    Dossier c;
    ASSERT_EQ(Lancer(c.chemin(), "VIROVOVE_SEED=1 VIROVOVE_GAMES=1 VIROVOVE_ANTIBLOCAGE=1"), 1);
    const std::string sortie = LireFichier(Sorties(c.chemin()) / "sortie");
    EXPECT_EQ(sortie.compare(0, 200, classique, 0, 200), 0) << "the same game at first";
    EXPECT_NE(sortie.find("J'ai gagn\xe9 !"), std::string::npos);
    const size_t coups = Lignes(LireFichier(c.chemin() / "parties.txt")).size();
    EXPECT_GT(coups, 0u);
    EXPECT_LT(coups, coupsClassiques);
    EXPECT_EQ(Lignes(LireFichier(c.chemin() / "stats.txt")).size(), 1u);
    std::error_code ec;
    fs::remove_all(Sorties(c.chemin()), ec);
}

TEST_F(Virovove, BadSettingsStopBeforeAnythingIsPlayed)
{
    ASSERT_FALSE(a.chemin().empty());
    const char* cas[] = {
        "VIROVOVE_SEED=",
        "VIROVOVE_SEED=abc",
        "VIROVOVE_SEED=12x",
        "VIROVOVE_SEED=' 5'",
        "VIROVOVE_SEED=2147483648",
        "VIROVOVE_SEED=-99999999999999999999",
        "VIROVOVE_GAMES=0",
        "VIROVOVE_GAMES=-3",
        "VIROVOVE_GAMES=3.5",
        "VIROVOVE_GAMES=",
        "VIROVOVE_GAMES=2147483648",
        "VIROVOVE_SEED=1 VIROVOVE_GAMES=x",
        "VIROVOVE_ANTIBLOCAGE=2",
        "VIROVOVE_ANTIBLOCAGE=oui",
        "VIROVOVE_ANTIBLOCAGE=",
    };
    for (const char* env : cas) {
        EXPECT_EQ(Lancer(a.chemin(), env), 2) << env;
        EXPECT_EQ(LireFichier(Sorties(a.chemin()) / "sortie"), "") << env;
        std::string erreurs = LireFichier(Sorties(a.chemin()) / "erreurs");
        std::string variable = std::string(env).substr(std::string(env).rfind("VIROVOVE_"));
        variable = variable.substr(0, variable.find('='));
        EXPECT_NE(erreurs.find(variable), std::string::npos) << env << ": " << erreurs;
        EXPECT_TRUE(fs::is_empty(a.chemin())) << env << ": nothing written";
    }
}
