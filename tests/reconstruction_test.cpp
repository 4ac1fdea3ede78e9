// The index rebuilt beside the game: a turn by experience that comes first waits for it and
// answers as after a rebuild run to completion; rebuilds asked meanwhile never overlap.
#include "board/dames.h"
#include "record/coups.h"
#include "record/experience.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

const char* const PINDEX = "pindex -P -w log entropy parties.txt";

// What the stand-in command runner saw, from the rebuild's thread and the test's.
struct Journal {
    std::mutex verrou;
    std::vector<std::string> commandes;
    int enCours = 0;
    int auPlus = 0; // the most commands running at once
    bool attenteVue = false; // a turn was waiting for the index while pindex was held
    std::atomic<bool> retenir { false }; // pindex waits while true
    bool jusquALAttente = false; // ... or until a turn waits for the index
    bool reel = false; // run the commands through the shell, after logging them
};
Journal* journal = nullptr;

int Consigner(const char* commande)
{
    {
        std::lock_guard<std::mutex> l(journal->verrou);
        journal->commandes.push_back(commande);
        journal->auPlus = std::max(journal->auPlus, ++journal->enCours);
    }
    if (std::strcmp(commande, PINDEX) == 0) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Held until the test lets go, or until a turn shows it waits: the turn then surely
        // comes before the index.
        while (journal->retenir && std::chrono::steady_clock::now() < fin) {
            if (suivi_experience.index) {
                std::lock_guard<std::mutex> l(journal->verrou);
                journal->attenteVue = true;
                if (journal->jusquALAttente)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    const int statut = journal->reel ? std::system(commande) : 0;
    std::lock_guard<std::mutex> l(journal->verrou);
    journal->enCours--;
    return statut;
}

class Reconstruction : public testing::Test {
protected:
    std::optional<TourParExperience> travail;
    Journal j;
    int (*ancien)(const char*) = nullptr;

    void SetUp() override
    {
        travail.emplace("reconstruction_");
        journal = &j;
        ancien = lanceCommande;
        lanceCommande = Consigner;
        suivi_experience.abandon = false;
    }
    void TearDown() override
    {
        j.retenir = false;
        AttendreEspaceSemantique();
        lanceCommande = ancien;
        journal = nullptr;
        suivi_experience.abandon = false;
        travail.reset();
    }

    // The built toolkit first on the PATH; false (the test skips) without DAMES_BIN_DIR.
    bool VraiOutils()
    {
        if (!travail->OutilsConstruits())
            return false;
        j.reel = true;
        return true;
    }
};

// One stored one-move game per opening move of side 0, each with its own score.
void Ouvertures()
{
    const Rizev_Virovoves depart;
    int rang = 0;
    for (int no = 0; no < 10; no++) {
        Rizev_Virovoves jeu = depart;
        jeu.DeplPos(jeu.pions[no]);
        jeu.damier.Effacer_Possibles();
        const std::vector<Point> arrivees(jeu.pions[no].mouvementspossibles,
            jeu.pions[no].mouvementspossibles + jeu.pions[no].nbmouvementspossibles);
        for (const Point& a : arrivees) {
            Rizev_Virovoves apres = depart;
            apres.DeplacerPion(no, a.X, a.Y);
            InitCoups();
            apres.memorise_coup(depart.pions[no].position.X, depart.pions[no].position.Y, a.X, a.Y);
            store((rang++ * 37) % 301 - 150);
        }
    }
    InitCoups();
}

// Everything a turn leaves behind that the game could see.
struct Tour {
    std::string sortie;
    Point coup;
    int no = -1;
    std::string tmp1, tmp2;
    int suivant = 0; // the next rand() after the turn

    bool operator==(const Tour& t) const
    {
        return sortie == t.sortie && coup == t.coup && no == t.no && tmp1 == t.tmp1
            && tmp2 == t.tmp2 && suivant == t.suivant;
    }
};

// Starts the rebuild the way given, then at once plays side 0's turn by experience from the
// start position with the generator seeded as a new game would. Output of the rebuild and of
// the turn are taken together, as the window's terminal shows them.
Tour TourApres(void (*reconstruire)())
{
    for (const char* f : { "tmp1", "tmp2", "out", "RUN_SUMMARY" })
        fs::remove(f);
    InitCoups();
    Tour t;
    CaptureStderr();
    CaptureStdout();
    reconstruire();
    srand(20261216);
    Rizev_Virovoves jeu;
    t.coup = jeu.MeilleurCoupParLExperience(0, t.no);
    std::fflush(stdout);
    t.sortie = GetCapturedStdout();
    GetCapturedStderr();
    t.suivant = rand();
    t.tmp1 = LireFichierSiPresent("tmp1").value_or("(absent)");
    t.tmp2 = LireFichierSiPresent("tmp2").value_or("(absent)");
    return t;
}

TEST_F(Reconstruction, TurnBeforeTheBackgroundRebuildEndsAnswersAsAfterTheWholeRebuild)
{
    if (!VraiOutils())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";
    Ouvertures();
    for (const char* voie : { "interne", "requete", "shell" }) {
        SCOPED_TRACE(voie);
        setenv("RIZEV_LSA", voie, 1);
        j.retenir = false;
        const Tour attendu = TourApres(EspaceSemantique);
        ASSERT_NE(attendu.tmp1, "") << "the toolkit found nothing: no test";

        j.retenir = true;
        j.jusquALAttente = true;
        j.attenteVue = false;
        const Tour tour = TourApres(LancerEspaceSemantique);
        EXPECT_TRUE(j.attenteVue) << "the turn did not wait for the index";
        EXPECT_FALSE(suivi_experience.index);
        EXPECT_FALSE(EspaceSemantiqueEnCours());
        EXPECT_EQ(tour.sortie, attendu.sortie);
        EXPECT_TRUE(tour.coup == attendu.coup);
        EXPECT_EQ(tour.no, attendu.no);
        EXPECT_EQ(tour.tmp1, attendu.tmp1);
        EXPECT_EQ(tour.tmp2, attendu.tmp2);
        EXPECT_EQ(tour.suivant, attendu.suivant) << "the rebuild drew from rand()";
    }
}

TEST_F(Reconstruction, RequestsDuringARebuildQueueOneMoreRunNeverTwoAtOnce)
{
    const std::vector<std::string> uneFois
        = { "rm RUN_SUMMARY", "rm keys.*", "rm out", PINDEX, "indexdoc parties.txt" };
    struct {
        const char* nom;
        int demandes; // made while the first run is held in pindex
        int executions;
    } cas[] = {
        { "alone", 0, 1 },
        { "one more", 1, 2 },
        { "three more make one run", 3, 2 },
    };
    for (auto& c : cas) {
        j.commandes.clear();
        j.auPlus = 0;
        j.retenir = true;
        LancerEspaceSemantique();
        // The first run has reached pindex before the others are asked.
        for (int k = 0; k < 2000; k++) {
            {
                std::lock_guard<std::mutex> l(j.verrou);
                if (j.commandes.size() >= 4)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int d = 0; d < c.demandes; d++)
            LancerEspaceSemantique();
        EXPECT_TRUE(EspaceSemantiqueEnCours()) << c.nom;
        j.retenir = false;
        EXPECT_TRUE(AttendreEspaceSemantique()) << c.nom;
        EXPECT_FALSE(EspaceSemantiqueEnCours()) << c.nom;
        std::vector<std::string> attendues;
        for (int e = 0; e < c.executions; e++)
            attendues.insert(attendues.end(), uneFois.begin(), uneFois.end());
        std::lock_guard<std::mutex> l(j.verrou);
        EXPECT_EQ(j.commandes, attendues) << c.nom;
        EXPECT_EQ(j.auPlus, 1) << c.nom;
    }
}

TEST_F(Reconstruction, TurnGivenUpWhileWaitingForTheIndexStopsAtOnce)
{
    j.retenir = true;
    LancerEspaceSemantique();
    Rizev_Virovoves jeu;
    const Rizev_Virovoves avant = jeu;
    int no = 42;
    std::thread abandon([] {
        while (!suivi_experience.index)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        suivi_experience.abandon = true;
    });
    CaptureStdout();
    const Point coup = jeu.MeilleurCoupParLExperience(0, no);
    const std::string sortie = GetCapturedStdout();
    abandon.join();
    EXPECT_TRUE(coup == Point());
    EXPECT_EQ(no, 42);
    EXPECT_EQ(sortie, "");
    EXPECT_FALSE(suivi_experience.index);
    EXPECT_TRUE(EspaceSemantiqueEnCours()) << "the rebuild itself goes on";
    EXPECT_FALSE(AttendreEspaceSemantique(&suivi_experience.abandon));
    for (int n = 0; n < NB_PIONS; n++)
        EXPECT_TRUE(jeu.pions[n].position == avant.pions[n].position) << n;
    EXPECT_FALSE(fs::exists("tmp1")) << "the turn queried the index";
}

} // namespace
