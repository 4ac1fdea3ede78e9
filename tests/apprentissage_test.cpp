// Learning from the game file: the terms the fit reads are the ones the search weighs, a model
// knows the game file it was learned from (refreshed when it grows, refitted when it changed,
// refused when damaged), and the learned player with the hand-written weights is the strong
// player, move for move.
#include "game/appris.h"
#include "game/conduite.h"
#include "game/fort.h"
#include "game/fort_evaluation.h"
#include "game/fort_position.h"
#include "record/apprentissage.h"
#include "record/coups.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Stores n games of the look-ahead against itself in the working folder, seeds graine onwards.
void StockerParties(int n, unsigned graine)
{
    static Rizev_Virovoves jeu;
    CaptureStdout();
    for (int i = 0; i < n; i++) {
        jeu.InitRizev_Virovoves();
        InitCoups();
        srand(graine + i);
        const ResultatConduite fin = ConduirePartie(jeu, i % 2 ? 5 : 0, [&](int numero, int) {
            const int avant = nbcoups;
            jeu.Ordi_Jouer_Lsa(numero, 0);
            return nbcoups > avant;
        });
        if (fin.gagnant >= 0) {
            const int note = jeu.EvalueConfig();
            store(fin.gagnant == 0 ? -note : note);
        }
        InitCoups();
    }
    GetCapturedStdout();
}

// Positions along a seeded game of the look-ahead, every fifth move.
std::vector<Rizev_Virovoves> Positions(unsigned graine)
{
    std::vector<Rizev_Virovoves> positions;
    static Rizev_Virovoves jeu;
    jeu.InitRizev_Virovoves();
    InitCoups();
    srand(graine);
    CaptureStdout();
    ConduirePartie(jeu, 0, [&](int numero, int faits) {
        if (faits % 5 == 0)
            positions.push_back(jeu);
        const int avant = nbcoups;
        jeu.Ordi_Jouer_Lsa(numero, 0);
        return nbcoups > avant;
    });
    GetCapturedStdout();
    InitCoups();
    return positions;
}

ModeleAppris ModeleAuHasard(unsigned graine)
{
    std::mt19937 alea(graine);
    std::uniform_int_distribution<int> poids(0, 60), classe(-80, 80);
    ModeleAppris m {};
    m.poids = { 10, poids(alea), 3, poids(alea), 120, poids(alea) };
    for (int16_t& v : m.classes)
        v = static_cast<int16_t>(classe(alea));
    return m;
}

// The learned model that is the hand-written evaluation.
ModeleAppris ModeleDeLaMain()
{
    ModeleAppris m {};
    m.poids = POIDS_AJUSTES;
    return m;
}

// Brings the working folder's model up to date; true when it went as `attendue` says.
bool MisAJour(Mise attendue, ModeleFichier& m, std::string& erreur)
{
    BilanApprentissage bilan;
    return MettreAJourModele("parties.txt", NOM_MODELE, false, m, bilan, erreur)
        && bilan.mise == attendue;
}

} // namespace

TEST(Apprentissage, TheWeightedTermsAreTheSearchsValue)
{
    const ModeleAppris m = ModeleAuHasard(7);
    const fort::Enfermement regle = fort::RegleEnfermement(ParametresFort());
    int vues = 0;
    for (const Rizev_Virovoves& jeu : Positions(3)) {
        fort::Position p;
        p.Charger(jeu);
        for (int c = 0; c < 2; c++) {
            fort::TermesPosition t;
            fort::TermesAppris(p, c, true, regle, t);
            const PoidsEvaluation& w = m.poids;
            double somme = fort::ValeurDesTermes(t.principaux, w);
            for (int k = 0; k < t.nbClasses; k++)
                somme += m.classes[t.classe[k]] * t.compte[k];
            const int valeur = fort::EvaluerAppris(p, c, m, regle) + w.trait;
            // The lag is a whole number of tenths in the search, a fraction of rows in the fit.
            EXPECT_NEAR(valeur, somme, 1.0) << "camp " << c << ", position " << vues;
            EXPECT_EQ(
                fort::EvaluerAppris(p, c, m, regle), -fort::EvaluerAppris(p, 1 - c, m, regle));
            // The hand-written evaluation is the same terms under the versions' weights, its
            // lag counted from any tolerance, under either rule of boxing in.
            PoidsEvaluation tolerant = POIDS_AJUSTES;
            tolerant.retardTolere = 1;
            for (const PoidsEvaluation& v : { POIDS_MAIN, POIDS_AJUSTES, tolerant, m.poids })
                for (fort::Enfermement r : { fort::Enfermement::Toujours, regle }) {
                    double termes[fort::NB_TERMES_MAIN];
                    fort::TermesEvaluation(p, c, c == 1, v.retardTolere, r, termes);
                    EXPECT_NEAR(fort::Evaluer(p, c, v, r) + (c == 1 ? v.trait : 0),
                        fort::ValeurDesTermes(termes, v), 1.0)
                        << "camp " << c << ", position " << vues;
                }
        }
        vues++;
    }
    EXPECT_GT(vues, 10);
}

TEST(Apprentissage, WithTheHandWeightsTheLearnedPlayerIsTheStrongPlayer)
{
    const ModeleAppris main = ModeleDeLaMain();
    ReglagesFort fort;
    fort.budgetMs = 0;
    fort.noeudsMax = 3000;
    ReglagesFort appris = fort;
    appris.parametres = AvecModele(fort.parametres, main);
    const std::vector<Rizev_Virovoves> positions = Positions(11);
    for (size_t i = 0; i < positions.size(); i += 3) {
        for (int numero : { 0, 5 }) {
            StatistiquesFort a, b;
            const CoupFort m1 = ChoisirCoupFort(positions[i], numero, fort, &a);
            const CoupFort m2 = ChoisirCoupFort(positions[i], numero, appris, &b);
            EXPECT_EQ(m1.pion, m2.pion) << i;
            EXPECT_EQ(m1.arrivee, m2.arrivee) << i;
            EXPECT_EQ(a.noeuds, b.noeuds) << i;
            EXPECT_EQ(a.score, b.score) << i;
        }
    }
}

TEST(Apprentissage, AModelKnowsItsGameFile)
{
    DossierDeTravail dossier("apprentissage");
    StockerParties(20, 40);
    ModeleFichier m, bis;
    std::string erreur;
    ASSERT_TRUE(MisAJour(Mise::COMPLET, m, erreur)) << erreur;
    EXPECT_GT(m.positions, 300);
    EXPECT_EQ(m.ignorees, 0);
    EXPECT_GT(m.modele.poids.trait, -1000);
    const std::string premier = LireFichier(NOM_MODELE);
    ASSERT_TRUE(MisAJour(Mise::A_JOUR, bis, erreur)) << erreur;
    EXPECT_EQ(LireFichier(NOM_MODELE), premier);
    EXPECT_TRUE(ModeleAJour("parties.txt", bis));

    // The same bytes give the same model, byte for byte.
    {
        DossierDeTravail autre("apprentissage-bis");
        EcrireFichier("parties.txt", LireFichier(dossier.chemin() / "parties.txt"));
        ASSERT_TRUE(MisAJour(Mise::COMPLET, bis, erreur)) << erreur;
        EXPECT_EQ(LireFichier(NOM_MODELE), premier);
    }

    // A game more: one step from the kept Hessian, close to a full fit of the same file.
    StockerParties(1, 90);
    EXPECT_FALSE(ModeleAJour("parties.txt", m));
    ModeleFichier rafraichi, complet;
    ASSERT_TRUE(MisAJour(Mise::RAFRAICHI, rafraichi, erreur)) << erreur;
    EXPECT_GT(rafraichi.positions, m.positions);
    BilanApprentissage bilan;
    ASSERT_TRUE(MettreAJourModele("parties.txt", "complet.txt", true, complet, bilan, erreur));
    EXPECT_EQ(complet.positions, rafraichi.positions);
    for (int i = 0; i < NB_PARAMETRES; i++)
        EXPECT_NEAR(rafraichi.logit[i], complet.logit[i], 0.02 + 0.1 * std::fabs(complet.logit[i]))
            << i;

    // A store under way: the half-written game is left for the next time.
    const std::string parties = LireFichier("parties.txt");
    EcrireFichier("parties.txt", parties + "-230   10 14 9 13  b1 b2");
    ASSERT_TRUE(MisAJour(Mise::A_JOUR, bis, erreur)) << erreur;

    // The same size, one square changed in the learned prefix: refitted in full.
    std::string change = parties;
    const size_t ou = change.find(" r72 ", change.size() / 2);
    ASSERT_NE(ou, std::string::npos);
    change[ou + 3] = '3';
    EcrireFichier("parties.txt", change);
    ASSERT_TRUE(MisAJour(Mise::COMPLET, bis, erreur)) << erreur;
}

TEST(Apprentissage, ReadsWhoMovesFromTheRecord)
{
    DossierDeTravail dossier("apprentissage-lignes");
    // Before side 0's move (its piece still on the old square), after side 5's move (its piece on
    // the new square, side 0 to move next), and lines that are no position with a winner.
    const std::string depart
        = "b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 ";
    const std::string apres
        = "b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r66 r73 r74 r75 r76 r77 r78 r79 r80 r81 ";
    const struct {
        const char* debut;
        const std::string& position;
        bool lue;
    } cas[] = {
        { "-230   16 4 15 5  ", depart, true }, // b10 on (16, 4)
        { "-230   10 14 18 12  ", apres, true }, // r72 gone to r66, on (18, 12)
        { "0   16 4 15 5  ", depart, false }, // no winner
        { "-230   7 7 8 8  ", depart, false }, // neither square holds a piece
        { "-230  16 4 15 5  ", depart, false }, // two blanks
        { "x   16 4 15 5  ", depart, false },
    };
    std::string texte;
    int attendues = 0, ignorees = 0;
    for (const auto& c : cas) {
        texte += c.debut + c.position + "\n\n";
        (c.lue ? attendues : ignorees)++;
    }
    EcrireFichier("parties.txt", texte);
    ModeleFichier m;
    BilanApprentissage bilan;
    std::string erreur;
    ASSERT_TRUE(MettreAJourModele("parties.txt", NOM_MODELE, false, m, bilan, erreur)) << erreur;
    EXPECT_EQ(m.positions, attendues);
    EXPECT_EQ(m.ignorees, ignorees);
}

TEST(Apprentissage, RefusesWhatIsNoGameFileAndNoModel)
{
    DossierDeTravail dossier("apprentissage-refus");
    ModeleFichier m;
    BilanApprentissage bilan;
    std::string erreur;
    EXPECT_FALSE(MettreAJourModele("parties.txt", NOM_MODELE, false, m, bilan, erreur));
    EXPECT_NE(erreur.find("parties.txt"), std::string::npos) << erreur;
    mkdir("dossier", 0755);
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    for (const char* nom : { "dossier", "fifo" }) {
        erreur.clear();
        EXPECT_FALSE(MettreAJourModele(nom, NOM_MODELE, false, m, bilan, erreur)) << nom;
        EXPECT_NE(erreur.find("n'est pas un fichier ordinaire"), std::string::npos) << erreur;
    }
    EcrireFichier("vide.txt", "# une en-t\xeate seule\n\n");
    EXPECT_FALSE(MettreAJourModele("vide.txt", NOM_MODELE, false, m, bilan, erreur));
    EXPECT_NE(erreur.find("aucune position"), std::string::npos) << erreur;

    StockerParties(3, 70);
    ASSERT_TRUE(MettreAJourModele("parties.txt", NOM_MODELE, false, m, bilan, erreur)) << erreur;
    const std::string bon = LireFichier(NOM_MODELE);
    auto remplacer = [&](const std::string& de, const std::string& par) {
        std::string t = bon;
        const size_t i = t.find(de);
        EXPECT_NE(i, std::string::npos) << de;
        return i == std::string::npos ? t : t.replace(i, de.size(), par);
    };
    const std::string logit = bon.substr(bon.find("logit ") + 6, 8);
    const struct {
        const char* nom;
        std::string texte;
    } abimes[] = {
        { "empty", "" },
        { "another version", remplacer("modele-appris 1", "modele-appris 2") },
        { "a weight changed", remplacer("logit " + logit, "logit 1" + logit.substr(1)) },
        { "the last line cut", bon.substr(0, bon.size() - 3) },
        { "a line lost", remplacer("perte ", "perdue ") },
        { "another program's file", "# Partie de dames chinoises\n" },
    };
    for (const auto& a : abimes) {
        EcrireFichier(NOM_MODELE, a.texte);
        ModeleFichier lu;
        erreur.clear();
        EXPECT_FALSE(LireModele(NOM_MODELE, lu, erreur)) << a.nom;
        EXPECT_NE(erreur.find("ab\xeem\xe9"), std::string::npos) << a.nom << ": " << erreur;
        // Learning again replaces it, and says why.
        std::string avertissement;
        ASSERT_TRUE(
            MettreAJourModele("parties.txt", NOM_MODELE, false, lu, bilan, erreur, &avertissement))
            << a.nom;
        EXPECT_EQ(bilan.mise, Mise::COMPLET) << a.nom;
        EXPECT_NE(avertissement.find("complet"), std::string::npos) << a.nom;
        EXPECT_EQ(LireFichier(NOM_MODELE), bon) << a.nom;
    }
}
