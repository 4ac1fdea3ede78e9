// The tournament tool: its Elo arithmetic, its tally, its command line, and a short run of the
// program itself.
#include "tests/aides.h"
#include "tools/bilan.h"
#include "tools/journal.h"
#include "tools/options.h"
#include "tools/serie.h"
#include "tools/sprt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks the tournament tool at two levels: its functions called directly, then the program run
// through the shell. The direct tests cover the Elo and SPRT arithmetic, the tally, the option
// reader, the players' settings, the text line that carries a game's result and the recognition of
// journal lines. The Programme tests go through Lancer, which runs the binary in a temporary
// folder and returns its status and both streams; they then read the files left there. Runs that
// must be compared fix the seed, and a node budget where the strong players are involved, and
// compare moves rather than times.
const double INF = HUGE_VAL;

struct Sortie {
    int statut;
    std::string texte; // standard output
    std::string erreurs; // standard error
};

// Runs the tool with the given arguments in folder dossier; one that hangs is stopped (status
// 124).
Sortie Lancer(const std::string& dossier, const std::string& arguments)
{
    // timeout covers the tool itself, and a failed cd skips it through the &&. The folder and the
    // binary stand in single quotes, the arguments do not, so the shell splits them into words.
    const std::string commande = "cd '" + dossier + "' && timeout 300 '" TOURNOI_BINAIRE "' "
        + arguments + " >sortie.txt 2>erreurs.txt";
    int s = system(commande.c_str());
    // -1 when the shell did not end normally, a value that no exit status can equal.
    return Sortie { WIFEXITED(s) ? WEXITSTATUS(s) : -1, LireFichier(dossier + "/sortie.txt"),
        LireFichier(dossier + "/erreurs.txt") };
}

// The lines of the journal that list the moves.
std::string Coups(const std::string& journal)
{
    // Keeps the move lines and drops the "partie" lines, which hold times: two runs of the same
    // games then give equal text. getline removes the newline, so it is put back.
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
        // The score counts a draw as half a win: 60/20/20 gives 70 points of 100, and 400
        // log10(0.70 / 0.30) = 147.19.
        int victoires, nulles, defaites;
        // A score of 0 or 1 has an infinite difference, yet Wilson's interval keeps one finite
        // end: 100 wins of 100 give a lower score of 100 / (100 + 1.96²), about 0.963, hence
        // 566.20.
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
            // Infinity minus infinity is not a number, so EXPECT_NEAR would fail on two equal
            // infinities; those need exact equality.
            if (std::isinf(v.second))
                EXPECT_EQ(v.first, v.second) << nom;
            else
                EXPECT_NEAR(v.first, v.second, 0.01) << nom;
        }
    }
    // Without games the score would be 0 / 0. The expected answer is an even difference with an
    // interval that excludes nothing.
    const Elo rien = CalculerElo(Score());
    EXPECT_EQ(rien.difference, 0);
    EXPECT_EQ(rien.bas, -INF);
    EXPECT_EQ(rien.haut, INF);
}

TEST(Elo, TextRoundsWithASign)
{
    // -0.3 rounds to zero and must read "+0", not "-0", so the sign has to follow the rounded
    // value.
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
    Bilan b(TypeJoueur::FORT, TypeJoueur::RECHERCHE);
    struct {
        // The winning camp, 0 or 5, or -1 for a draw. Combined with aCamp0 the rows give A a win,
        // a win, a loss, a draw and a loss. A tally that ignored the camps would count camp 0's
        // results instead.
        int gagnant;
        bool aCamp0;
    } parties[] = { { 0, true }, { 5, false }, { 5, true }, { -1, false }, { 0, false } };
    for (auto& p : parties) {
        ResultatPartie r;
        r.gagnant = p.gagnant;
        r.coups = 100;
        r.joues[0] = r.joues[1] = 50;
        // Only A's camp gets times, so a mix-up of camps would move milliseconds into B's
        // averages, which must stay at 0.0. msMax is left unset, hence the "au plus 0.0" of both.
        r.ms[p.aCamp0 ? 0 : 1] = 500; // A thinks 10 ms a move, 2 of them on this process
        r.msProcesseur[p.aCamp0 ? 0 : 1] = 100;
        b.Ajouter(r, p.aCamp0);
    }
    EXPECT_EQ(b.ScoreA().victoires, 2);
    EXPECT_EQ(b.ScoreA().nulles, 1);
    EXPECT_EQ(b.ScoreA().defaites, 2);
    // The whole report is compared, line order and newlines included. A's 2.5 points of 5 are an
    // even score, so the difference is +0, and five games leave an interval as wide as 275 Elo on
    // either side.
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
    // Fifteen words: the program's name and seven options with their values. The seed is the
    // largest 32-bit unsigned number, which a signed int could not hold.
    const char* argv[]
        = { "tournoi", "--a", "glouton-rangs", "--b", "experience", "--parties", "12", "--graine",
              "4294967295", "--journal", "j.txt", "--budget-ms", "25", "--noeuds", "900" };
    Options o;
    std::string erreur;
    ASSERT_TRUE(LireOptions(15, argv, o, erreur)) << erreur;
    EXPECT_EQ(o.a, TypeJoueur::GLOUTON_RANGS);
    EXPECT_EQ(o.b, TypeJoueur::EXPERIENCE);
    EXPECT_EQ(o.parties, 12);
    EXPECT_EQ(o.graine, 4294967295u);
    EXPECT_EQ(o.journal, "j.txt");
    // With both limits on the command line both are kept; the node budget does not erase a time
    // budget that was asked for.
    EXPECT_EQ(o.fort.budgetMs, 25);
    EXPECT_EQ(o.fort.noeudsMax, 900);
    EXPECT_FALSE(o.aide);

    // --b before --a: the order of the options must not matter. What is left out takes the
    // defaults checked below.
    const char* defauts[] = { "tournoi", "--b", "hasard", "--a", "fort" };
    Options d;
    ASSERT_TRUE(LireOptions(5, defauts, d, erreur)) << erreur;
    EXPECT_EQ(d.parties, 100);
    EXPECT_EQ(d.graine, 1u);
    EXPECT_EQ(d.fort.budgetMs, BUDGET_FORT_MS);
    EXPECT_EQ(d.fort.noeudsMax, 0);

    // A node budget alone replaces the time budget, for moves that do not depend on the machine.
    const char* noeuds[] = { "tournoi", "--a", "fort", "--b", "fort", "--noeuds", "100" };
    Options n;
    ASSERT_TRUE(LireOptions(7, noeuds, n, erreur)) << erreur;
    EXPECT_EQ(n.fort.budgetMs, 0);

    // Help wins over the rest: neither the unknown option after --help nor the missing --a and --b
    // makes the reading fail.
    const char* aide[] = { "tournoi", "--parties", "3", "--help", "--bogus" };
    Options h;
    ASSERT_TRUE(LireOptions(5, aide, h, erreur));
    EXPECT_TRUE(h.aide);
}

TEST(Options, SetsEachSidesBudgetAndTheMatchOptions)
{
    struct {
        std::vector<const char*> argv;
        // The limits expected after the shared options, the side options and the defaults are
        // combined. In the third case --noeuds gives both sides 900, --noeuds-a raises A to 1800,
        // and both times drop to 0 because no time was asked for.
        int budgetA, budgetB;
        long noeudsA, noeudsB;
    } cas[] = {
        // Time odds: each side its own time.
        { { "--budget-ms-a", "40", "--budget-ms-b", "1000" }, 40, 1000, 0, 0 },
        // A node budget for one side replaces its time, not the other's.
        { { "--noeuds-b", "500" }, BUDGET_FORT_MS, 0, 0, 500 },
        // Both sides' node budget, and one side's on top.
        { { "--noeuds", "900", "--noeuds-a", "1800" }, 0, 0, 1800, 900 },
        // A time given for both keeps the time with a side's node budget.
        { { "--budget-ms", "25", "--noeuds-a", "7" }, 25, 25, 7, 0 },
    };
    for (auto& c : cas) {
        // The case's options follow a complete choice of players, so a failure can come only from
        // the budget options.
        std::vector<const char*> argv = { "tournoi", "--a", "fort", "--b", "fort-1" };
        argv.insert(argv.end(), c.argv.begin(), c.argv.end());
        Options o;
        std::string erreur;
        ASSERT_TRUE(LireOptions(static_cast<int>(argv.size()), argv.data(), o, erreur)) << erreur;
        EXPECT_EQ(o.fortA.budgetMs, c.budgetA) << c.argv[0];
        EXPECT_EQ(o.fortB.budgetMs, c.budgetB) << c.argv[0];
        EXPECT_EQ(o.fortA.noeudsMax, c.noeudsA) << c.argv[0];
        EXPECT_EQ(o.fortB.noeudsMax, c.noeudsB) << c.argv[0];
    }

    // The value of --sprt begins with a minus sign and must still be read as a value, not as an
    // option. Its bounds may be negative or have decimals.
    const char* argv[] = { "tournoi", "--a", "fort", "--b", "fort-1", "--ouverture", "6", "--jobs",
        "2", "--sprt", "-5,5.5" };
    Options o;
    std::string erreur;
    ASSERT_TRUE(LireOptions(11, argv, o, erreur)) << erreur;
    EXPECT_EQ(o.a, TypeJoueur::FORT);
    EXPECT_EQ(o.b, TypeJoueur::FORT_1);
    EXPECT_EQ(o.ouverture, 6);
    EXPECT_EQ(o.jobs, 2);
    EXPECT_TRUE(o.sprt);
    // Exact comparison is sound here: -5 and 5.5 both have an exact binary form.
    EXPECT_EQ(o.elo0, -5);
    EXPECT_EQ(o.elo1, 5.5);
}

TEST(Joueurs, TheFirstVersionAndTheLevelsHaveTheirOwnSettings)
{
    // Limits that are easy to recognise: the frozen versions and FORT must hand on the 1234 nodes,
    // while the level players must replace them by their own.
    ReglagesFort donnes;
    donnes.budgetMs = 0;
    donnes.noeudsMax = 1234;
    const ReglagesFort f1 = ReglagesDuJoueur(TypeJoueur::FORT_1, donnes);
    EXPECT_EQ(f1.noeudsMax, 1234);
    EXPECT_FALSE(f1.parametres.reductions);
    // From here to version 6, each version is checked for a setting it has and one it lacks.
    // Version 2 has reductions but no coupNul, version 3 has coupNul but a zero trait, and so on:
    // a setting that leaks into an older version changes an opponent that is meant to stay fixed.
    const ReglagesFort f2 = ReglagesDuJoueur(JoueurDeVersion(2), donnes);
    EXPECT_TRUE(f2.parametres.reductions);
    EXPECT_FALSE(f2.parametres.coupNul);
    const ReglagesFort f3 = ReglagesDuJoueur(JoueurDeVersion(3), donnes);
    EXPECT_TRUE(f3.parametres.coupNul);
    EXPECT_EQ(f3.parametres.poids.trait, 0);
    const ReglagesFort f4 = ReglagesDuJoueur(JoueurDeVersion(4), donnes);
    EXPECT_NE(f4.parametres.poids.trait, 0);
    EXPECT_FALSE(f4.parametres.reductionsFortes);
    const ReglagesFort f5 = ReglagesDuJoueur(JoueurDeVersion(5), donnes);
    EXPECT_TRUE(f5.parametres.reductionsFortes);
    EXPECT_FALSE(f5.parametres.enfermementFinal);
    const ReglagesFort f6 = ReglagesDuJoueur(JoueurDeVersion(6), donnes);
    EXPECT_TRUE(f6.parametres.sansRetourMaison);
    EXPECT_FALSE(f6.parametres.gardeBut);
    // The current player has the settings the older versions lack, up to enfermementFinal and
    // gardeBut, and still obeys the given node limit.
    EXPECT_TRUE(ReglagesDuJoueur(TypeJoueur::FORT, donnes).parametres.enfermementFinal);
    EXPECT_TRUE(ReglagesDuJoueur(TypeJoueur::FORT, donnes).parametres.gardeBut);
    EXPECT_TRUE(ReglagesDuJoueur(TypeJoueur::FORT, donnes).parametres.reductionsFortes);
    EXPECT_NE(ReglagesDuJoueur(TypeJoueur::FORT, donnes).parametres.poids.trait, 0);
    EXPECT_TRUE(ReglagesDuJoueur(TypeJoueur::FORT, donnes).parametres.coupNul);
    EXPECT_TRUE(ReglagesDuJoueur(TypeJoueur::FORT, donnes).parametres.reductions);
    EXPECT_EQ(ReglagesDuJoueur(TypeJoueur::FORT, donnes).noeudsMax, 1234);
    const TypeJoueur niveaux[]
        = { TypeJoueur::FORT_DEBUTANT, TypeJoueur::FORT_MOYEN, TypeJoueur::FORT_EXPERT };
    // Parallel to niveaux: entry k is the level number whose settings player k must have. The
    // expert is level 4, not 3, so the index cannot stand in for the number.
    const int numeros[] = { 1, 2, 4 };
    for (int k = 0; k < 3; k++) {
        const ReglagesFort r = ReglagesDuJoueur(niveaux[k], donnes);
        // The expected limits come from the level itself, not from donnes: a level must play the
        // same whatever budget the command line gives.
        const ReglagesFort n = ReglagesNiveauFort(numeros[k]);
        EXPECT_EQ(r.budgetMs, n.budgetMs) << k;
        EXPECT_EQ(r.noeudsMax, n.noeudsMax) << k;
        EXPECT_EQ(r.profondeurMax, n.profondeurMax) << k;
    }
    // Name to type and back must return the same text. EXPECT_STREQ compares characters; EXPECT_EQ
    // on two char pointers would compare addresses.
    for (const char* nom : { "fort-1", "fort-2", "fort-3", "fort-4", "fort-5", "fort-6",
             "fort-debutant", "fort-moyen", "fort-expert" }) {
        TypeJoueur t;
        ASSERT_TRUE(JoueurDeNom(nom, t)) << nom;
        EXPECT_STREQ(NomJoueur(t), nom);
    }
}

// A frozen version is one row of VERSIONS_FORT: a player of that name with the row's levers and
// the given limits, and a line of the help.
TEST(Joueurs, EachFrozenVersionIsAPlayerWithItsRowsLeversAndHelpLine)
{
    ReglagesFort donnes;
    donnes.budgetMs = 0;
    donnes.noeudsMax = 4321;
    const std::string aide = AideTournoi();
    for (int v = 1; v <= NB_VERSIONS_FORT; v++) {
        // Versions count from 1 and the table from 0.
        const VersionFort& version = VERSIONS_FORT[v - 1];
        TypeJoueur t;
        ASSERT_TRUE(JoueurDeNom(version.nom, t)) << version.nom;
        // The type found by name and the type found by number must agree, or a row's name would
        // start another version.
        EXPECT_EQ(t, JoueurDeVersion(v));
        EXPECT_EQ(VersionDuJoueur(t), v);
        EXPECT_FALSE(JoueurAppris(t));
        const ReglagesFort r = ReglagesDuJoueur(t, donnes);
        EXPECT_EQ(r.noeudsMax, 4321) << version.nom;
        const ParametresFort& a = r.parametres;
        const ParametresFort& b = version.parametres;
        // Compared field by field, so a new member of ParametresFort is not covered until it is
        // added to this list. The model must be null: a frozen version plays without learned
        // weights.
        EXPECT_TRUE(a.reductions == b.reductions && a.retraiteMax == b.retraiteMax
            && a.tempsPlein == b.tempsPlein && a.futilite == b.futilite && a.coupNul == b.coupNul
            && a.sansEnfermer == b.sansEnfermer && a.elagageTardif == b.elagageTardif
            && a.reductionsFortes == b.reductionsFortes && a.enfermementFinal == b.enfermementFinal
            && a.sansRetourMaison == b.sansRetourMaison
            && a.enfermementDernier == b.enfermementDernier && a.gardeBut == b.gardeBut
            && a.modele == nullptr && a.poids.rang == b.poids.rang
            && a.poids.retard == b.poids.retard && a.poids.trait == b.poids.trait)
            << version.nom;
        std::string ligne = std::string("\n  ") + version.nom;
        // For "fort-1" the text so far has 9 characters and gets 9 spaces, so the description
        // starts right after character 18. A name longer than 15 characters would be cut here and
        // not be found.
        ligne.resize(18, ' '); // the line end, two spaces, the name in 15 columns
        EXPECT_NE(aide.find(ligne + version.aide + "\n"), std::string::npos) << version.nom;
    }
    // The frozen versions must close the enumeration, in version order: the last one's value plus
    // one is the number of types. A new ordinary player therefore goes before them.
    EXPECT_EQ(NB_TYPES_JOUEUR, static_cast<int>(JoueurDeVersion(NB_VERSIONS_FORT)) + 1);
    EXPECT_EQ(VersionDuJoueur(TypeJoueur::FORT), 0);
    EXPECT_EQ(VersionDuJoueur(TypeJoueur::APPRIS_EXPERT), 0);
    // The other players' names stay unique beside the versions'.
    for (int i = 0; i < NB_TYPES_JOUEUR; i++) {
        // Walks the values from 0 to NB_TYPES_JOUEUR - 1, which must have no gap. If two players
        // shared a name, that name could lead back to one of them only, and the other would fail.
        TypeJoueur t;
        ASSERT_TRUE(JoueurDeNom(NomJoueur(static_cast<TypeJoueur>(i)), t));
        EXPECT_EQ(static_cast<int>(t), i) << NomJoueur(static_cast<TypeJoueur>(i));
    }
}

TEST(Sprt, LikelihoodRatioDecisionAndPairedElo)
{
    EXPECT_NEAR(ScoreDElo(0), 0.5, 1e-12);
    // 1 / (1 + 10^(-400 / 400)) = 1 / 1.1 = 10 / 11.
    EXPECT_NEAR(ScoreDElo(400), 10.0 / 11, 1e-12);

    // Pairs split evenly around an even score: no evidence either way beyond the bounds' sign.
    Pentanomial egal;
    // The six scores fill the classes as 1, 1, 2, 1, 1, a symmetrical spread with a mean fraction
    // of 0.5.
    for (double s : { 0.0, 0.5, 1.0, 1.0, 1.5, 2.0 })
        egal.Ajouter(s);
    EXPECT_EQ(egal.Paires(), 6);
    // With m = 0.5 and s0 = 0.5 the factor 2m - s0 - s1 is 0.5 - s1. As s1 is above 0.5 for +10
    // Elo, the ratio is negative.
    EXPECT_LT(RapportVraisemblance(egal, 0, 10), 0) << "an even score favours elo0 = 0";
    EXPECT_NEAR(EloDesPaires(egal).difference, 0, 1e-9);

    // 1000 pairs scoring 1.5 and 0.5 in turn, plus 100 won in full: a mean of 0.5455, +32 Elo.
    Pentanomial fort;
    // A pair's score is halved into a fraction: 1.5 points count as 0.75 and 0.5 points as 0.25.
    for (int k = 0; k < 500; k++) {
        fort.Ajouter(1.5);
        fort.Ajouter(0.5);
    }
    for (int k = 0; k < 100; k++)
        fort.Ajouter(2);
    // (375 + 125 + 100) / 1100 = 0.5455. This plain mean goes into the ratio and the Elo
    // difference; the corrected mean mv serves the variance alone.
    const double m = (500 * 0.75 + 500 * 0.25 + 100 * 1.0) / 1100;
    // The variance counts half a pair more at each end.
    const double mv = (500 * 0.75 + 500 * 0.25 + 100.0 + 0.5) / 1101;
    // Of the two added half pairs the lower one scores 0 and adds nothing to the sums, so they
    // grow by 0.5 while the count grows by a whole pair, to 1101.
    const double v = (500 * 0.75 * 0.75 + 500 * 0.25 * 0.25 + 100.0 + 0.5) / 1101 - mv * mv;
    const double s0 = ScoreDElo(0), s1 = ScoreDElo(10);
    EXPECT_NEAR(
        RapportVraisemblance(fort, 0, 10), 1100 * (s1 - s0) * (2 * m - s0 - s1) / (2 * v), 1e-9);
    const Elo e = EloDesPaires(fort);
    // The inverse of ScoreDElo: the mean 6/11 gives 400 log10(1.2), about 31.7.
    EXPECT_NEAR(e.difference, -400 * std::log10(1 / m - 1), 1e-9);
    EXPECT_LT(e.bas, e.difference);
    EXPECT_GT(e.haut, e.difference);

    // The bounds ln(beta / (1 - alpha)) and ln((1 - beta) / alpha), -2.94 and +2.94 at 5 %.
    struct {
        // Values just inside and just outside ±2.944, which is ln(0.95 / 0.05), so a swap of alpha
        // and beta would pass here but a wrong sign or bound would not.
        double llr;
        int decision;
    } cas[] = { { -3.0, -1 }, { -2.9, 0 }, { 0, 0 }, { 2.9, 0 }, { 2.95, 1 } };
    for (auto& c : cas)
        EXPECT_EQ(DecisionSprt(c.llr, 0.05, 0.05), c.decision) << c.llr;

    // No pairs, no ratio; pairs of a single outcome decide within a few pairs.
    Pentanomial seul;
    EXPECT_EQ(RapportVraisemblance(seul, 0, 50), 0);
    int paires = 0;
    // Each won pair raises the ratio: about 2.17 after five pairs and 3.00 after six, past the
    // bound of 2.944. The limit of 100 ends the loop if the ratio stops growing.
    while (DecisionSprt(RapportVraisemblance(seul, 0, 50), 0.05, 0.05) == 0 && paires < 100) {
        seul.Ajouter(2);
        paires++;
    }
    // The loop can also end through its limit or by accepting elo0, so the decision itself is
    // checked.
    EXPECT_EQ(DecisionSprt(RapportVraisemblance(seul, 0, 50), 0.05, 0.05), 1);
    EXPECT_LE(paires, 10);
}

TEST(Serie, AGameLineReadsBackWhole)
{
    ResultatPartie r;
    r.gagnant = 5;
    r.coups = 77;
    // The decimal values are exact in binary and short in text, so writing and reading them back
    // loses nothing.
    r.ms[0] = 12.5;
    r.ms[1] = 3;
    r.msMax[1] = 1.25;
    r.msProcesseur[0] = 9.125;
    r.joues[0] = 39;
    r.joues[1] = 38;
    // The moves hold spaces and a semicolon, so the reader must take them as one text and not stop
    // at the first word.
    r.textes = "09 13 04 12 05; 59 13 14 12 13";
    int i = -1;
    ResultatPartie lu;
    ASSERT_TRUE(Lire(Ecrire(41, r), i, lu));
    EXPECT_EQ(i, 41);
    // Writing the result again and comparing the lines checks the fields Ecrire puts out in one
    // go, without naming them. The index comes back through i, which started at -1.
    EXPECT_EQ(Ecrire(i, lu), Ecrire(41, r));
    EXPECT_EQ(lu.textes, r.textes);
    for (const char* mauvaise : { "", "1 2 3", "1 7 3 0 0 0 0 0 0 1 1|x", "a b c" })
        EXPECT_FALSE(Lire(mauvaise, i, lu)) << mauvaise;
}

TEST(Serie, AGameLineCarriesHowTheGameEnded)
{
    for (Issue issue : { Issue::GAIN, Issue::NULLE_COUPS, Issue::NULLE_PASSES })
        for (bool parBlocage : { false, true }) {
            ResultatPartie r;
            // The winner is set to agree with the end, as in the tally: camp 0 for a win, -1 for a
            // draw.
            r.gagnant = issue == Issue::GAIN ? 0 : -1;
            r.issue = issue;
            r.parBlocage = parBlocage;
            int i = -1;
            ResultatPartie lu;
            ASSERT_TRUE(Lire(Ecrire(3, r), i, lu));
            EXPECT_EQ(lu.issue, issue);
            EXPECT_EQ(lu.parBlocage, parBlocage);
        }
    // An unknown end, a flag other than 0 or 1, the line of a tool that did not know either.
    for (const char* mauvaise :
        { "1 0 3 0 0 0 0 0 0 1 1 9 0|", "1 0 3 0 0 0 0 0 0 1 1 1 2|", "1 0 3 0 0 0 0 0 0 1 1|" }) {
        // The twelfth number is the end and the thirteenth the flag: 9 and 2 are out of range, and
        // the third line stops after eleven numbers. It must be refused rather than completed with
        // defaults.
        int i = -1;
        ResultatPartie lu;
        EXPECT_FALSE(Lire(mauvaise, i, lu)) << mauvaise;
    }
}

TEST(Options, RefusesBadCommandLinesWithAMessage)
{
    struct {
        // The words after the program's name. The order of checks shows in the empty case, where
        // the missing --a is the one reported.
        std::vector<const char*> argv;
        // A part of the message, looked for anywhere in it. The number cases require a strict
        // reader: strtol alone would skip the blank of " 12" and take 12 from "12x". For --sprt,
        // "10,0" shows that the first bound must be the lower one.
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
        { { "--a", "fort", "--b", "fort-1", "--jobs", "0" }, "--jobs attend" },
        { { "--a", "fort", "--b", "fort-1", "--ouverture", "41" }, "--ouverture attend" },
        { { "--a", "fort", "--b", "fort-1", "--budget-ms-b", "0" }, "--budget-ms-b attend" },
        { { "--a", "fort", "--b", "fort-1", "--noeuds-a", "x" }, "--noeuds-a attend" },
        { { "--a", "fort", "--b", "fort-1", "--sprt", "10,0" }, "--sprt attend" },
        { { "--a", "fort", "--b", "fort-1", "--sprt", "0,10x" }, "--sprt attend" },
        { { "--a", "fort", "--b", "fort-1", "--sprt", "5" }, "--sprt attend" },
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

TEST(Options, TakesEachNumberToTheEdgesOfItsRange)
{
    // Each number option's bounds: both are taken, one past either is refused with the message
    // that states the range (an option whose smallest value is 0 has nothing below it to try).
    struct {
        const char* option;
        // min and max are the last accepted values, avant and apres the first refused ones. They
        // are text because they go into the command line and into the expected message unchanged.
        const char *min, *max, *avant, *apres;
    } cas[] = {
        { "--parties", "1", "1000000", "0", "1000001" },
        { "--graine", "0", "4294967295", nullptr, "4294967296" },
        { "--budget-ms", "1", "60000", "0", "60001" },
        { "--noeuds", "1", "1000000000", "0", "1000000001" },
        { "--budget-ms-a", "1", "60000", "0", "60001" },
        { "--budget-ms-b", "1", "60000", "0", "60001" },
        { "--noeuds-a", "1", "1000000000", "0", "1000000001" },
        { "--noeuds-b", "1", "1000000000", "0", "1000000001" },
        { "--ouverture", "0", "40", nullptr, "41" },
        { "--jobs", "1", "64", "0", "65" },
    };
    for (const auto& c : cas) {
        for (const char* valeur : { c.min, c.max }) {
            const char* argv[] = { "tournoi", "--a", "fort", "--b", "hasard", c.option, valeur };
            Options o;
            std::string erreur;
            EXPECT_TRUE(LireOptions(7, argv, o, erreur)) << c.option << " " << valeur << erreur;
        }
        for (const char* valeur : { c.avant, c.apres }) {
            // A null avant marks an option that starts at 0.
            if (valeur == nullptr)
                continue;
            const char* argv[] = { "tournoi", "--a", "fort", "--b", "hasard", c.option, valeur };
            Options o;
            std::string erreur;
            EXPECT_FALSE(LireOptions(7, argv, o, erreur)) << c.option << " " << valeur;
            // The whole message is compared, so the range it states must match the range enforced:
            // 0 for --parties gives "de 1 à 1000000, pas "0"".
            EXPECT_EQ(erreur,
                std::string(c.option) + " attend un entier de " + c.min + " \xe0 " + c.max
                    + ", pas \"" + valeur + "\"");
        }
    }
}

TEST(Programme, ReportsAndLogsReproducibleGames)
{
    const DossierTemporaire dossier("tournoi_test_");
    const std::string d = dossier.chemin().string();
    const std::string arguments
        = "--a glouton-rangs --b hasard --parties 2 --graine 3 --journal journal.txt";
    Sortie s = Lancer(d, arguments);
    ASSERT_EQ(s.statut, 0) << s.erreurs;
    EXPECT_EQ(s.erreurs, "");
    EXPECT_EQ(s.texte.rfind("glouton-rangs contre hasard : 2 parties, camps altern\xe9s\n", 0), 0u)
        << s.texte;
    EXPECT_NE(s.texte.find("\ndiff\xe9rence Elo de glouton-rangs : "), std::string::npos);
    // The report has exactly six lines; a single line printed by a player during the games would
    // change the count.
    EXPECT_EQ(std::count(s.texte.begin(), s.texte.end(), '\n'), 6) << "nothing of the players";

    // Read before the second run, which writes to the same name and replaces the file.
    const std::string journal = LireFichier(d + "/journal.txt");
    EXPECT_NE(journal.find("partie 1, graine 3 : glouton-rangs (camp 0) contre hasard (camp 5)"),
        std::string::npos)
        << journal;
    // The second game uses the next seed, 3 + 1, and swaps the camps.
    EXPECT_NE(journal.find("partie 2, graine 4 : hasard (camp 0) contre glouton-rangs (camp 5)"),
        std::string::npos);
    // Two games with two lines each, the result and the moves.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 4);

    ASSERT_EQ(Lancer(d, arguments).statut, 0);
    EXPECT_EQ(Coups(LireFichier(d + "/journal.txt")), Coups(journal))
        << "the same seeds, the same games";
    // Two empty texts would also be equal, so the comparison above means something only if moves
    // were logged.
    EXPECT_NE(Coups(journal), "");
}

TEST(Programme, TheAntiBlockRuleSaysHowTheGamesEnded)
{
    const DossierTemporaire dossier("tournoi_test_");
    const std::string d = dossier.chemin().string();
    Sortie s = Lancer(d, "--a glouton-rangs --b hasard --parties 2 --graine 3 --anti-blocage");
    ASSERT_EQ(s.statut, 0) << s.erreurs;
    // -1 is no possible count, so a field that sscanf left unread would spoil the sum below.
    int complets = -1, parBlocage = -1, longues = -1, bloquees = -1;
    const size_t ligne = s.texte.find("fins (r\xe8gle anti-blocage) : ");
    ASSERT_NE(ligne, std::string::npos) << s.texte;
    // %*[^,] skips the rest of a label up to its comma, plural or not, and suppressed fields are
    // not counted: the four numbers make the result 4.
    ASSERT_EQ(sscanf(s.texte.c_str() + ligne,
                  "fins (r\xe8gle anti-blocage) : %d gain%*[^,], %d gain%*[^,], %d nulle%*[^,], "
                  "%d nulle",
                  &complets, &parBlocage, &longues, &bloquees),
        4)
        << s.texte;
    // Each game must fall under one of the four ends, so the counts add up to the two games
    // played.
    EXPECT_EQ(complets + parBlocage + longues + bloquees, 2) << s.texte;
    // Without the option the report is the classic one, with no such line.
    s = Lancer(d, "--a glouton-rangs --b hasard --parties 2 --graine 3");
    ASSERT_EQ(s.statut, 0) << s.erreurs;
    EXPECT_EQ(s.texte.find("anti-blocage"), std::string::npos) << s.texte;
}

TEST(Programme, ExperienceThroughTheShellPlaysOneGameAtATime)
{
    const DossierTemporaire dossier("tournoi_test_");
    const std::string d = dossier.chemin().string();
    // The child process inherits the variable. It is removed straight after the run so that the
    // programs started by later tests do not see it.
    setenv("RIZEV_LSA", "shell", 1);
    Sortie s = Lancer(d, "--a experience --b hasard --parties 2 --jobs 2");
    unsetenv("RIZEV_LSA");
    // Refused before any game: two jobs are not allowed with this player in this mode, and the
    // message names the setting that is.
    EXPECT_EQ(s.statut, 2);
    EXPECT_NE(s.erreurs.find("(--jobs 1)"), std::string::npos) << s.erreurs;
    EXPECT_EQ(s.texte, "");
}

TEST(Programme, ParallelGamesAreTheSameGamesAndTheTestStopsEarly)
{
    const DossierTemporaire dossier("tournoi_test_");
    const std::string d = dossier.chemin().string();
    // Two strong players that ignore rand() differ only by their random openings.
    const std::string arguments
        = "--a fort --b fort-1 --noeuds 300 --parties 6 --ouverture 4 --graine 9 --journal ";
    // arguments ends with "--journal ", so the file name comes first in what is appended. The node
    // budget keeps the moves independent of the machine's load, which a time budget would not.
    Sortie un = Lancer(d, arguments + "un.txt");
    ASSERT_EQ(un.statut, 0) << un.erreurs;
    Sortie deux = Lancer(d, arguments + "deux.txt --jobs 2");
    ASSERT_EQ(deux.statut, 0) << deux.erreurs;
    // The lines come in the order the games end: compare them sorted, times left out.
    auto Triees = [](const std::string& journal) {
        std::vector<std::string> lignes;
        std::istringstream in(journal);
        std::string ligne, partie;
        // A "partie" line is kept in partie up to its times and put before the line that follows,
        // so a game becomes one string that sorts with its number. Sorting is by text: with ten
        // games or more "partie 10" would come before "partie 2" and the indexes used below would
        // shift.
        while (std::getline(in, ligne))
            if (ligne.rfind("partie ", 0) == 0)
                partie = ligne.substr(0, ligne.find(" ; ms"));
            else
                lignes.push_back(partie + ligne);
        std::sort(lignes.begin(), lignes.end());
        return lignes;
    };
    EXPECT_EQ(Triees(LireFichier(d + "/un.txt")), Triees(LireFichier(d + "/deux.txt")));
    // Guards the equality above, which two empty journals would also satisfy.
    EXPECT_EQ(Triees(LireFichier(d + "/un.txt")).size(), 6u);
    EXPECT_NE(un.texte.find("\npaires (A marque"), std::string::npos) << un.texte;
    // Openings differ between pairs, and the two games of a pair share theirs.
    const std::vector<std::string> parties = Triees(LireFichier(d + "/un.txt"));
    auto Ouverture = [](const std::string& l) {
        const size_t debut = l.find("coups : ");
        // 8 characters for "coups : " and 16 for each of the 4 opening moves, such as "09 13 04 12
        // 05; ". A change to --ouverture above changes this length.
        return l.substr(debut, 8 + 4 * 16);
    };
    // Entries 0 and 1 are games 1 and 2, the first pair; entry 2 opens the second pair.
    EXPECT_EQ(Ouverture(parties[0]), Ouverture(parties[1]));
    EXPECT_NE(Ouverture(parties[0]), Ouverture(parties[2]));

    // A player that loses every game: the test accepts ELO0 long before the games run out.
    Sortie sprt = Lancer(d, "--a hasard --b glouton-rangs --parties 400 --jobs 2 --sprt 0,50");
    ASSERT_EQ(sprt.statut, 0) << sprt.erreurs;
    EXPECT_NE(sprt.texte.find("ELO0 accept\xe9"), std::string::npos) << sprt.texte;
    // The report must not show the full 400 games, which proves that the decision stopped the
    // match.
    EXPECT_EQ(sprt.texte.find(": 400 parties"), std::string::npos) << sprt.texte;
}

TEST(Programme, StopsOnBadInputBeforePlaying)
{
    const DossierTemporaire dossier("tournoi_test_");
    const std::string d = dossier.chemin().string();
    struct {
        // The folder starts empty, so the second case fails for want of parties.txt and the third
        // because the folder absent does not exist.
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
        // Empty standard output shows that no report was begun; the reason goes to standard error.
        EXPECT_EQ(s.texte, "") << c.arguments;
        EXPECT_NE(s.erreurs.find(c.message), std::string::npos) << s.erreurs;
    }
    Sortie aide = Lancer(d, "--help");
    EXPECT_EQ(aide.statut, 0);
    // The program must print the same text as the function linked into this test, on standard
    // output and with status 0, since asking for help is no error.
    EXPECT_EQ(aide.texte, AideTournoi());
}

TEST(Programme, LearnedPlayersLearnFirstStoreTheirGamesAndTakeAGivenModel)
{
    const DossierTemporaire dossier("tournoi_test_");
    const std::string d = dossier.chemin().string();
    // Nothing to learn from yet.
    Sortie s = Lancer(d, "--a appris-debutant --b hasard --parties 2");
    EXPECT_EQ(s.statut, 2);
    EXPECT_NE(s.erreurs.find("n'a rien appris"), std::string::npos) << s.erreurs;
    // The failed start must not leave a model file, which a later run could take for a learned
    // one.
    EXPECT_FALSE(LireFichierSiPresent(d + "/modele-appris.txt"));

    // Games stored as virovove stores its own, then learned from before the learned player plays.
    s = Lancer(d, "--a glouton --b glouton-rangs --parties 4 --graine 5 --stocker");
    ASSERT_EQ(s.statut, 0) << s.erreurs;
    // Kept to show that the next run, without --stocker, leaves the stored games as they are.
    const std::string parties = LireFichier(d + "/parties.txt");
    // One line of statistics for each of the 4 games.
    EXPECT_EQ(Lignes(LireFichier(d + "/stats.txt")).size(), 4u);
    EXPECT_EQ(parties.rfind("# ", 0), 0u) << "the game file's header first";
    s = Lancer(d, "--a appris-debutant --b hasard --parties 2 --graine 5");
    ASSERT_EQ(s.statut, 0) << s.erreurs;
    // Learning is reported on standard error, apart from the match report on standard output.
    EXPECT_NE(s.erreurs.find("mod\xe8le appris de "), std::string::npos) << s.erreurs;
    EXPECT_EQ(LireFichier(d + "/parties.txt"), parties) << "nothing stored without --stocker";
    const std::string modele = LireFichier(d + "/modele-appris.txt");
    EXPECT_EQ(modele.rfind("modele-appris 1\n", 0), 0u);
    s = Lancer(d, "--a appris-debutant --b appris-moyen --parties 2");
    ASSERT_EQ(s.statut, 0) << s.erreurs;
    // No game was stored since the model was written, so it is used as it stands and no learning
    // message appears.
    EXPECT_EQ(s.erreurs, "") << "the model is up to date";

    // A model named on the command line, from another folder; a damaged one refused.
    const DossierTemporaire autre("tournoi_test_");
    EcrireFichier(autre.chemin() / "m.txt", modele);
    // Half of the text keeps the valid first line, so the reader has to notice the missing end and
    // not just check the header.
    EcrireFichier(autre.chemin() / "abime.txt", modele.substr(0, modele.size() / 2));
    s = Lancer(
        autre.chemin().string(), "--a appris-debutant --b hasard --parties 2 --modele m.txt");
    EXPECT_EQ(s.statut, 0) << s.erreurs;
    // This folder holds no stored games, so the damaged model cannot be replaced by learning
    // again: the run must stop.
    s = Lancer(autre.chemin().string(), "--a appris-debutant --b hasard --modele abime.txt");
    EXPECT_EQ(s.statut, 2);
    EXPECT_NE(s.erreurs.find("ab\xeem\xe9"), std::string::npos) << s.erreurs;
}

TEST(Joueurs, TheLearnedPlayersAreTheStrongPlayersLevelsOverTheModel)
{
    ModeleAppris m {};
    m.poids = { 10, 1, 3, 2, 120, 4 };
    // A global that the players' settings read. It points to a local variable here, so it has to
    // be set before ReglagesDuJoueur is called and cleared before m goes out of scope.
    modeleDesJoueurs = &m;
    ReglagesFort donnes;
    donnes.noeudsMax = 777;
    const struct {
        const char* nom;
        int niveau; // 0: the given settings
    } cas[] = { { "appris-debutant", 1 }, { "appris-moyen", 2 }, { "appris", 0 },
        { "appris-expert", 4 } };
    for (const auto& c : cas) {
        TypeJoueur t;
        ASSERT_TRUE(JoueurDeNom(c.nom, t)) << c.nom;
        EXPECT_STREQ(NomJoueur(t), c.nom);
        EXPECT_TRUE(JoueurAppris(t));
        const ReglagesFort r = ReglagesDuJoueur(t, donnes);
        // Level 0 stands for the player without a level, which takes the given limits, 777 nodes
        // included; the other three ignore them.
        const ReglagesFort attendu = c.niveau ? ReglagesNiveauFort(c.niveau) : donnes;
        EXPECT_EQ(r.profondeurMax, attendu.profondeurMax) << c.nom;
        EXPECT_EQ(r.budgetMs, attendu.budgetMs) << c.nom;
        EXPECT_EQ(r.noeudsMax, attendu.noeudsMax) << c.nom;
        EXPECT_EQ(r.parametres.modele, &m) << c.nom;
        // The weight 1 comes from m.poids: the learned weights replace those of the settings,
        // besides the pointer to the model.
        EXPECT_EQ(r.parametres.poids.retard, 1) << c.nom;
    }
    EXPECT_FALSE(JoueurAppris(TypeJoueur::FORT));
    // FORT must stay without a model even while one is set for the learned players.
    EXPECT_EQ(ReglagesDuJoueur(TypeJoueur::FORT, donnes).parametres.modele, nullptr);
    // Leaves the global as the other tests expect it, with no pointer to the ended test's
    // variable.
    modeleDesJoueurs = nullptr;
}

TEST(Journal, TellsItsOwnLinesFromOthers)
{
    struct {
        // The beginning of the line decides, with exact case and spacing: "partie", a number, ",
        // graine", a number and " : ", or two spaces and "coups : ". What follows is free and may
        // be missing.
        const char* ligne;
        bool journal;
    } cas[] = {
        { "partie 1, graine 3 : glouton-rangs (camp 0) contre hasard (camp 5) : nulle", true },
        { "partie 12, graine 4294967295 : ", true },
        { "  coups : 56 10 14 09 13; 06 10 04 11 05", true },
        { "  coups : ", true },
        { "", false }, // a blank line is nobody's
        { "-281   10 14 09 13 56 1 2 3", false }, // a game file's
        { "partie , graine 3 : x", false },
        { "partie 1, graine : x", false },
        { "partie 1 graine 3 : x", false },
        { "partie 1, graine 3", false },
        { " coups : 56", false },
        { "Partie 1, graine 3 : x", false },
        { "notes sur la partie 1, graine 3 : ", false },
    };
    for (auto& c : cas)
        EXPECT_EQ(LigneDeJournal(c.ligne), c.journal) << c.ligne;
}

// Whatever stands under the journal's name and is not a journal, or not a regular file, is
// left as it was and the series is not played; a journal of an earlier series is replaced.
TEST(Programme, TheJournalReplacesNothingButAJournal)
{
    const DossierTemporaire dossier("tournoi_test_");
    const std::string d = dossier.chemin().string();
    const std::string arguments = "--a glouton-rangs --b hasard --parties 2 --graine 3 --journal ";
    // A journal made by the tool itself serves twice: as the earlier file to be replaced and,
    // since the later runs use the same seed, as the expected moves.
    ASSERT_EQ(Lancer(d, arguments + "ancien.txt").statut, 0);
    const std::string ancien = LireFichier(d + "/ancien.txt");
    const std::string parties = "-281   10 14 09 13 56 1 2 3\n-281   09 13 10 12 56 1 2 3\n";
    // One such line after a real journal is enough for a refusal, so the whole file has to be
    // examined, not just its first lines.
    const std::string etranger = "hors du journal";
    const std::string ordinaire = "n'est pas un fichier ordinaire";
    struct {
        std::string nom;
        std::function<void(const std::string&)> preparer; // makes what stands at the path
        // True where the series must run and its journal take the place of what was there.
        bool joue;
        std::string message;
    } cas[] = {
        { "absent", [](const std::string&) {}, true, "" },
        { "vide", [](const std::string& f) { EcrireFichier(f, ""); }, true, "" },
        { "journal", [&](const std::string& f) { EcrireFichier(f, ancien); }, true, "" },
        { "journal sans fin de ligne",
            [&](const std::string& f) { EcrireFichier(f, ancien.substr(0, ancien.size() - 1)); },
            true, "" },
        { "parties", [&](const std::string& f) { EcrireFichier(f, parties); }, false,
            "n'est pas un journal de tournoi : il est laiss\xe9 tel quel" },
        { "journal et plus",
            [&](const std::string& f) { EcrireFichier(f, ancien + etranger + "\n"); }, false,
            "n'est pas un journal de tournoi" },
        { "journal et une ligne vide",
            [&](const std::string& f) { EcrireFichier(f, "\n" + ancien); }, false,
            "n'est pas un journal de tournoi" },
        { "lien vers des parties",
            [&](const std::string& f) {
                // The content lies in a second file and the link gets the journal's name, so the
                // tool must judge what the link leads to.
                EcrireFichier(f + ".cible", parties);
                symlink((f + ".cible").c_str(), f.c_str());
            },
            false, "n'est pas un journal de tournoi" },
        { "dossier", [](const std::string& f) { mkdir(f.c_str(), 0777); }, false,
            ordinaire + " (r\xe9pertoire)" },
        { "tube", [](const std::string& f) { mkfifo(f.c_str(), 0666); }, false,
            ordinaire + " (tube nomm\xe9)" },
        { "lien vers un tube",
            [](const std::string& f) {
                // A FIFO behind a link: opening it to look inside could wait for a writer, so its
                // type has to be found first.
                mkfifo((f + ".cible").c_str(), 0666);
                symlink((f + ".cible").c_str(), f.c_str());
            },
            false, ordinaire + " (tube nomm\xe9)" },
    };
    int k = 0;
    for (auto& c : cas) {
        // A new name for each case, so nothing left by an earlier one stands in the way.
        const std::string nom = "j" + std::to_string(k++);
        const std::string chemin = d + "/" + nom;
        c.preparer(chemin);
        struct stat avant;
        // lstat describes the link itself, not its target, so a link replaced by a plain file
        // would show in the comparison of modes. False for the "absent" case, where nothing stands
        // there yet.
        const bool present = lstat(chemin.c_str(), &avant) == 0;
        // The case's label chooses the file to compare: one that starts with "lien" has its
        // content under ".cible". Renaming such a case changes what is checked.
        const std::string cible = chemin + (c.nom.rfind("lien", 0) == 0 ? ".cible" : "");
        // Reading a FIFO would block: only a regular file's bytes are compared.
        struct stat etatCible;
        const bool ordinaireAvant
            = stat(cible.c_str(), &etatCible) == 0 && S_ISREG(etatCible.st_mode);
        const std::string contenu = ordinaireAvant ? LireFichier(cible) : "";
        Sortie s = Lancer(d, arguments + nom);
        if (c.joue) {
            EXPECT_EQ(s.statut, 0) << c.nom << " " << s.erreurs;
            EXPECT_EQ(Coups(LireFichier(chemin)), Coups(ancien)) << c.nom;
            const std::string journal = LireFichier(chemin);
            // Two games of two lines: an appended journal would have more.
            EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 4) << c.nom << ": replaced";
            continue;
        }
        EXPECT_EQ(s.statut, 2) << c.nom;
        EXPECT_EQ(s.texte, "") << c.nom;
        EXPECT_EQ(s.erreurs.rfind("tournoi : ", 0), 0u) << c.nom << ": " << s.erreurs;
        // The message must name the file as it was given on the command line, in quotes, and then
        // the reason.
        EXPECT_NE(s.erreurs.find("\"" + nom + "\" " + c.message), std::string::npos)
            << c.nom << ": " << s.erreurs;
        struct stat apres;
        ASSERT_TRUE(present && lstat(chemin.c_str(), &apres) == 0) << c.nom;
        // st_mode holds the type of the file as well as its permissions, so a folder, FIFO or link
        // turned into something else is caught.
        EXPECT_EQ(apres.st_mode, avant.st_mode) << c.nom;
        if (ordinaireAvant) {
            EXPECT_TRUE(LireFichier(cible) == contenu) << c.nom << ": untouched";
        }
    }
    // A device is refused too, even one that would accept the writes. It is tested outside the
    // table because its path is fixed and nothing has to be prepared.
    Sortie peripherique = Lancer(d, arguments + "/dev/null");
    EXPECT_EQ(peripherique.statut, 2);
    EXPECT_NE(peripherique.erreurs.find(ordinaire + " (p\xe9riph\xe9rique)"), std::string::npos)
        << peripherique.erreurs;
}
