// The computer's turn in the background (tk/reflexion.h): the same move, record and rand() draws
// as the turn played at once, and a turn given up leaves nothing behind.
#include "board/dames.h"
#include "record/coups.h"
#include "record/experience.h"
#include "record/notation.h"
#include "tests/aides.h"
#include "tk/reflexion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Stands in for the toolkit's commands: runs nothing, so every query finds nothing and every
// candidate by experience is rated 0; the coin flips of randsup choose.
int Muet(const char*) { return 0; }
int Lent(const char*)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return 0;
}

// What a turn leaves: the board, the published move, the last record and the next draw.
struct Trace {
    std::string plateau;
    std::string coup;
    std::string record;
    int nbcoups = 0;
    int tirage = 0;
};

Trace Tracer(Rizev_Virovoves& jeu)
{
    Trace t;
    t.plateau.assign(reinterpret_cast<const char*>(jeu.damier.Plateau), sizeof jeu.damier.Plateau);
    t.coup = COUP;
    t.nbcoups = nbcoups;
    t.record = nbcoups > 0 ? coups[nbcoups - 1].c_str() : "";
    t.tirage = std::rand();
    return t;
}

// A game after the person's first move, with that move recorded.
Rizev_Virovoves Ouverture()
{
    InitCoups();
    Rizev_Virovoves jeu;
    jeu.DeplacerPion(56, 9, 13);
    jeu.memorise_coup(10, 14, 9, 13);
    return jeu;
}

EtatReflexion AttendreFin()
{
    EtatReflexion e;
    while ((e = EtatDeLaReflexion()) == EtatReflexion::Reflechit || e == EtatReflexion::Abandonnee)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return e;
}

class Reflexion : public testing::Test {
protected:
    std::optional<DossierDeTravail> travail;
    char coup_[TAILLE_COUP] = {};
    char poss_[TAILLE_POSS] = {};
    int (*lance)(const char*) = nullptr;

    void SetUp() override
    {
        travail.emplace("reflexion_");
        lance = lanceCommande;
        lanceCommande = Muet;
        // The stand-ins replace the shell's commands, so experience takes the shell's way.
        setenv("RIZEV_LSA", "shell", 1);
        TCLTK = 1;
        UNIX = 1;
        COUP = coup_;
        POSS = poss_;
    }
    void TearDown() override
    {
        AbandonnerReflexion();
        AttendreFin();
        COUP = nullptr;
        POSS = nullptr;
        TCLTK = 0;
        UNIX = 0;
        lanceCommande = lance;
        unsetenv("RIZEV_LSA");
        InitCoups();
        travail.reset();
    }
};

// The strong player's search is cut by a time budget, so two of its runs may differ; its turn is
// checked by the window tests. The other two ways depend on the position and rand() alone.
TEST_F(Reflexion, PlaysTheMoveOfTheTurnPlayedAtOnce)
{
    for (FaconDeJouer facon : { FaconDeJouer::Normal, FaconDeJouer::Experience }) {
        for (unsigned graine : { 1u, 2u, 2024u }) {
            CaptureStdout();
            Rizev_Virovoves a = Ouverture();
            std::srand(graine);
            a.Ordi_Jouer_Lsa(0, facon == FaconDeJouer::Experience);
            const Trace attendue = Tracer(a);
            const std::string sortie_attendue = GetCapturedStdout();

            CaptureStdout();
            Rizev_Virovoves b = Ouverture();
            std::srand(graine);
            ASSERT_TRUE(CommencerReflexion(b, 0, facon));
            EXPECT_FALSE(CommencerReflexion(b, 0, facon)) << "one turn at a time";
            ASSERT_EQ(AttendreFin(), EtatReflexion::Prete);
            ASSERT_TRUE(TerminerReflexion(b));
            const Trace obtenue = Tracer(b);
            const std::string sortie = GetCapturedStdout();

            SCOPED_TRACE(std::string("way ") + std::to_string(static_cast<int>(facon)) + ", seed "
                + std::to_string(graine));
            EXPECT_EQ(obtenue.coup, attendue.coup);
            EXPECT_EQ(obtenue.record, attendue.record);
            EXPECT_EQ(obtenue.nbcoups, attendue.nbcoups);
            EXPECT_TRUE(obtenue.plateau == attendue.plateau) << "the same board";
            EXPECT_EQ(obtenue.tirage, attendue.tirage) << "the same rand() draws";
            EXPECT_EQ(sortie, sortie_attendue);
            EXPECT_EQ(EtatDeLaReflexion(), EtatReflexion::Libre);
        }
    }
}

TEST_F(Reflexion, ATurnGivenUpPlaysAndRecordsNothing)
{
    lanceCommande = Lent;
    CaptureStdout();
    Rizev_Virovoves jeu = Ouverture();
    const Trace avant = Tracer(jeu);
    ASSERT_TRUE(CommencerReflexion(jeu, 0, FaconDeJouer::Experience));
    while (suivi_experience.notes < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(suivi_experience.total, 2);
    AbandonnerReflexion();
    const EtatReflexion juste_apres = EtatDeLaReflexion();
    EXPECT_TRUE(juste_apres == EtatReflexion::Abandonnee || juste_apres == EtatReflexion::Libre);
    EXPECT_FALSE(TerminerReflexion(jeu));
    EXPECT_EQ(AttendreFin(), EtatReflexion::Libre);
    // It stopped between two candidates, long before rating them all.
    EXPECT_LT(suivi_experience.notes, suivi_experience.total);
    GetCapturedStdout();
    const Trace apres = Tracer(jeu);
    EXPECT_EQ(apres.plateau, avant.plateau);
    EXPECT_EQ(apres.coup, avant.coup);
    EXPECT_EQ(apres.nbcoups, avant.nbcoups);
    EXPECT_EQ(apres.record, avant.record);

    // A chosen move given up is forgotten at once, and the next turn starts afresh.
    lanceCommande = Muet;
    CaptureStdout();
    ASSERT_TRUE(CommencerReflexion(jeu, 0, FaconDeJouer::Normal));
    ASSERT_EQ(AttendreFin(), EtatReflexion::Prete);
    AbandonnerReflexion();
    EXPECT_EQ(EtatDeLaReflexion(), EtatReflexion::Libre);
    ASSERT_TRUE(CommencerReflexion(jeu, 0, FaconDeJouer::Normal));
    EXPECT_FALSE(suivi_experience.abandon);
    EXPECT_EQ(AttendreFin(), EtatReflexion::Prete);
    GetCapturedStdout();
}

// "Play now": the turn ends with the best move it has so far, played and recorded as any other.
TEST_F(Reflexion, ATurnHurriedPlaysItsBestMoveSoFar)
{
    lanceCommande = Lent;
    CaptureStdout();
    Rizev_Virovoves jeu = Ouverture();
    EXPECT_FALSE(PresserReflexion()) << "no turn under way";
    ASSERT_TRUE(CommencerReflexion(jeu, 0, FaconDeJouer::Experience));
    while (suivi_experience.notes < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(PresserReflexion());
    ASSERT_EQ(AttendreFin(), EtatReflexion::Prete);
    EXPECT_FALSE(PresserReflexion()) << "a move is chosen already";
    EXPECT_LT(suivi_experience.notes, suivi_experience.total) << "it stopped before the end";
    ASSERT_TRUE(TerminerReflexion(jeu));
    EXPECT_EQ(nbcoups, 2);
    int no, ox, oy, nx, ny;
    jeu.Dam2Chin(no, ox, oy, nx, ny, COUP);
    EXPECT_GE(no, 0);
    EXPECT_LE(no, 9);
    EXPECT_FALSE(suivi_experience.presse) << "the request ends with its turn";

    // The strong player at its slowest level, hurried at once, also plays a move of its side.
    ASSERT_TRUE(CommencerReflexion(jeu, 5, FaconDeJouer::Fort, NB_NIVEAUX_FORT));
    PresserReflexion();
    ASSERT_EQ(AttendreFin(), EtatReflexion::Prete);
    ASSERT_TRUE(TerminerReflexion(jeu));
    EXPECT_EQ(nbcoups, 3);
    jeu.Dam2Chin(no, ox, oy, nx, ny, COUP);
    EXPECT_GE(no, 50);
    GetCapturedStdout();
}

} // namespace
