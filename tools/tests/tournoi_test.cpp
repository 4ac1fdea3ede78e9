// The tournament tool: its Elo arithmetic, its tally, its command line, and a short run of the
// program itself.
#include "tools/bilan.h"
#include "tools/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const double INF = HUGE_VAL;

struct Sortie {
    int statut;
    std::string texte; // standard output
    std::string erreurs; // standard error
};

std::string Lire(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the tool with the given arguments in folder dossier.
Sortie Lancer(const std::string& dossier, const std::string& arguments)
{
    const std::string commande = "cd '" + dossier + "' && '" TOURNOI_BINAIRE "' " + arguments
        + " >sortie.txt 2>erreurs.txt";
    int s = system(commande.c_str());
    return Sortie { WIFEXITED(s) ? WEXITSTATUS(s) : -1, Lire(dossier + "/sortie.txt"),
        Lire(dossier + "/erreurs.txt") };
}

std::string DossierTemporaire()
{
    char modele[] = "/tmp/tournoi_test_XXXXXX";
    const char* d = mkdtemp(modele);
    EXPECT_NE(d, nullptr);
    return d ? d : "/tmp";
}

// The lines of the journal that list the moves.
std::string Coups(const std::string& journal)
{
    std::istringstream in(journal);
    std::string ligne, coups;
    while (std::getline(in, ligne))
        if (ligne.rfind("  coups : ", 0) == 0)
            coups += ligne + "\n";
    return coups;
}

} // namespace

TEST(Elo, DifferenceAndWilsonIntervalFromTheScore)
{
    struct {
        int victoires, nulles, defaites;
        double difference, bas, haut;
    } cas[] = {
        { 50, 0, 50, 0, -67.67, 67.67 }, { 0, 10, 0, 0, -203.50, 203.50 }, // draws count half
        { 75, 0, 25, 190.85, 112.87, 268.82 }, { 60, 20, 20, 147.19, 73.45, 220.94 },
        { 39, 1, 60, -74.06, -143.26, -4.87 }, { 95, 0, 5, 511.50, 360.11, 662.89 },
        { 99, 1, 0, 919.54, 526.31, 1312.77 }, { 100, 0, 0, INF, 566.20, INF },
        { 0, 0, 100, -INF, -INF, -566.20 }, { 1, 0, 0, INF, -233.80, INF }, // one game says little
    };
    for (auto& c : cas) {
        Score s;
        s.victoires = c.victoires;
        s.nulles = c.nulles;
        s.defaites = c.defaites;
        const Elo e = CalculerElo(s);
        const std::string nom = std::to_string(c.victoires) + "/" + std::to_string(c.nulles) + "/"
            + std::to_string(c.defaites);
        for (auto v : { std::make_pair(e.difference, c.difference), std::make_pair(e.bas, c.bas),
                 std::make_pair(e.haut, c.haut) }) {
            if (std::isinf(v.second))
                EXPECT_EQ(v.first, v.second) << nom;
            else
                EXPECT_NEAR(v.first, v.second, 0.01) << nom;
        }
    }
    const Elo rien = CalculerElo(Score());
    EXPECT_EQ(rien.difference, 0);
    EXPECT_EQ(rien.bas, -INF);
    EXPECT_EQ(rien.haut, INF);
}

TEST(Elo, TextRoundsWithASign)
{
    struct {
        double d;
        const char* texte;
    } cas[] = { { 190.85, "+191" }, { -74.06, "-74" }, { -0.3, "+0" }, { 0, "+0" },
        { 1312.77, "+1313" }, { INF, "+inf" }, { -INF, "-inf" } };
    for (auto& c : cas)
        EXPECT_EQ(TexteElo(c.d), c.texte) << c.d;
}

TEST(Bilan, CountsFromASideWhicheverSideItPlayed)
{
    Bilan b(TypeJoueur::fort, TypeJoueur::recherche);
    struct {
        int gagnant;
        bool aCamp0;
    } parties[] = { { 0, true }, { 5, false }, { 5, true }, { -1, false }, { 0, false } };
    for (auto& p : parties) {
        ResultatPartie r;
        r.gagnant = p.gagnant;
        r.coups = 100;
        r.joues[0] = r.joues[1] = 50;
        r.ms[p.aCamp0 ? 0 : 1] = 500; // A thinks 10 ms a move, 2 of them on this process
        r.msProcesseur[p.aCamp0 ? 0 : 1] = 100;
        b.Ajouter(r, p.aCamp0);
    }
    EXPECT_EQ(b.ScoreA().victoires, 2);
    EXPECT_EQ(b.ScoreA().nulles, 1);
    EXPECT_EQ(b.ScoreA().defaites, 2);
    EXPECT_EQ(b.Rapport(),
        "fort contre recherche : 5 parties, camps altern\xe9s\n"
        "fort : 2 victoires, 1 nulle, 2 d\xe9"
        "faites\n"
        "coups par partie : 100.0 en moyenne\n"
        "temps par coup : fort 10.0 ms en moyenne (au plus 0.0), recherche 0.0 ms en moyenne (au "
        "plus 0.0)\n"
        "temps de processeur par coup : fort 2.0 ms, recherche 0.0 ms\n"
        "diff\xe9rence Elo de fort : +0 (intervalle de confiance \xe0 95 % : -275 \xe0 +275)\n");
}

TEST(Options, ReadsAWholeCommandLine)
{
    const char* argv[]
        = { "tournoi", "--a", "glouton-rangs", "--b", "experience", "--parties", "12", "--graine",
              "4294967295", "--journal", "j.txt", "--budget-ms", "25", "--noeuds", "900" };
    Options o;
    std::string erreur;
    ASSERT_TRUE(LireOptions(15, argv, o, erreur)) << erreur;
    EXPECT_EQ(o.a, TypeJoueur::glouton_rangs);
    EXPECT_EQ(o.b, TypeJoueur::experience);
    EXPECT_EQ(o.parties, 12);
    EXPECT_EQ(o.graine, 4294967295u);
    EXPECT_EQ(o.journal, "j.txt");
    EXPECT_EQ(o.fort.budget_ms, 25);
    EXPECT_EQ(o.fort.noeuds_max, 900);
    EXPECT_FALSE(o.aide);

    const char* defauts[] = { "tournoi", "--b", "hasard", "--a", "fort" };
    Options d;
    ASSERT_TRUE(LireOptions(5, defauts, d, erreur)) << erreur;
    EXPECT_EQ(d.parties, 100);
    EXPECT_EQ(d.graine, 1u);
    EXPECT_EQ(d.fort.budget_ms, BUDGET_FORT_MS);
    EXPECT_EQ(d.fort.noeuds_max, 0);

    // A node budget alone replaces the time budget, for moves that do not depend on the machine.
    const char* noeuds[] = { "tournoi", "--a", "fort", "--b", "fort", "--noeuds", "100" };
    Options n;
    ASSERT_TRUE(LireOptions(7, noeuds, n, erreur)) << erreur;
    EXPECT_EQ(n.fort.budget_ms, 0);

    const char* aide[] = { "tournoi", "--parties", "3", "--help", "--bogus" };
    Options h;
    ASSERT_TRUE(LireOptions(5, aide, h, erreur));
    EXPECT_TRUE(h.aide);
}

TEST(Options, RefusesBadCommandLinesWithAMessage)
{
    struct {
        std::vector<const char*> argv;
        std::string message;
    } cas[] = {
        { { "--a", "fort" }, "il manque --b JOUEUR" },
        { { "--b", "fort" }, "il manque --a JOUEUR" },
        { {}, "il manque --a JOUEUR" },
        { { "--a", "fort", "--b", "Fort" }, "joueur inconnu pour --b : \"Fort\"" },
        { { "--a", "", "--b", "fort" }, "joueur inconnu pour --a : \"\"" },
        { { "--a", "fort", "--b", "hasard", "--parties" }, "il manque la valeur de --parties" },
        { { "--a", "fort", "--b", "hasard", "--parties", "0" },
            "--parties attend un entier de 1 \xe0 1000000, pas \"0\"" },
        { { "--a", "fort", "--b", "hasard", "--parties", "-3" }, "pas \"-3\"" },
        { { "--a", "fort", "--b", "hasard", "--parties", "12x" }, "pas \"12x\"" },
        { { "--a", "fort", "--b", "hasard", "--parties", " 12" }, "pas \" 12\"" },
        { { "--a", "fort", "--b", "hasard", "--parties", "99999999999999999999" },
            "--parties attend" },
        { { "--a", "fort", "--b", "hasard", "--graine", "4294967296" }, "--graine attend" },
        { { "--a", "fort", "--b", "hasard", "--budget-ms", "0" }, "--budget-ms attend" },
        { { "--a", "fort", "--b", "hasard", "--noeuds", "1e6" }, "--noeuds attend" },
        { { "--a", "fort", "--b", "hasard", "--journal", "" }, "--journal attend" },
        { { "--a", "fort", "--b", "hasard", "--games", "3" }, "option inconnue : \"--games\"" },
        { { "fort", "hasard" }, "option inconnue : \"fort\"" },
    };
    for (auto& c : cas) {
        std::vector<const char*> argv = { "tournoi" };
        argv.insert(argv.end(), c.argv.begin(), c.argv.end());
        Options o;
        std::string erreur;
        EXPECT_FALSE(LireOptions(static_cast<int>(argv.size()), argv.data(), o, erreur))
            << c.message;
        EXPECT_NE(erreur.find(c.message), std::string::npos) << erreur;
    }
}

TEST(Programme, ReportsAndLogsReproducibleGames)
{
    const std::string d = DossierTemporaire();
    const std::string arguments
        = "--a glouton-rangs --b hasard --parties 2 --graine 3 --journal journal.txt";
    Sortie s = Lancer(d, arguments);
    ASSERT_EQ(s.statut, 0) << s.erreurs;
    EXPECT_EQ(s.erreurs, "");
    EXPECT_EQ(s.texte.rfind("glouton-rangs contre hasard : 2 parties, camps altern\xe9s\n", 0), 0u)
        << s.texte;
    EXPECT_NE(s.texte.find("\ndiff\xe9rence Elo de glouton-rangs : "), std::string::npos);
    EXPECT_EQ(std::count(s.texte.begin(), s.texte.end(), '\n'), 6) << "nothing of the players";

    const std::string journal = Lire(d + "/journal.txt");
    EXPECT_NE(journal.find("partie 1, graine 3 : glouton-rangs (camp 0) contre hasard (camp 5)"),
        std::string::npos)
        << journal;
    EXPECT_NE(journal.find("partie 2, graine 4 : hasard (camp 0) contre glouton-rangs (camp 5)"),
        std::string::npos);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 4);

    ASSERT_EQ(Lancer(d, arguments).statut, 0);
    EXPECT_EQ(Coups(Lire(d + "/journal.txt")), Coups(journal)) << "the same seeds, the same games";
    EXPECT_NE(Coups(journal), "");
    system(("rm -r '" + d + "'").c_str());
}

TEST(Programme, StopsOnBadInputBeforePlaying)
{
    const std::string d = DossierTemporaire();
    struct {
        std::string arguments;
        std::string message;
    } cas[] = {
        { "--a fort --b hasard --parties deux", "tournoi : --parties attend" },
        { "--a experience --b fort", "parties.txt" },
        { "--a fort --b hasard --journal absent/j.txt",
            "impossible d'\xe9"
            "crire le journal" },
    };
    for (auto& c : cas) {
        Sortie s = Lancer(d, c.arguments);
        EXPECT_EQ(s.statut, 2) << c.arguments;
        EXPECT_EQ(s.texte, "") << c.arguments;
        EXPECT_NE(s.erreurs.find(c.message), std::string::npos) << s.erreurs;
    }
    Sortie aide = Lancer(d, "--help");
    EXPECT_EQ(aide.statut, 0);
    EXPECT_EQ(aide.texte, AIDE_TOURNOI);
    system(("rm -r '" + d + "'").c_str());
}
