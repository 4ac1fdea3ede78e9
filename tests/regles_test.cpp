// The win rule under its two forms: the classic one (all ten pieces home) and the anti-block
// one (a full target with at least one of the side's own pieces), as the game driver, the
// strong player's search and its evaluation each see it.
#include "game/appris.h"
#include "game/conduite.h"
#include "game/fort.h"
#include "game/regles.h"
#include "record/coups.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The ten holes of side 5's point, side 0's target, and of side 0's point, side 5's target.
const std::vector<Point> POINTE_BAS = { { 13, 17 }, { 12, 16 }, { 14, 16 }, { 11, 15 }, { 13, 15 },
    { 15, 15 }, { 10, 14 }, { 12, 14 }, { 14, 14 }, { 16, 14 } };
const std::vector<Point> POINTE_HAUT = { { 13, 1 }, { 12, 2 }, { 14, 2 }, { 11, 3 }, { 13, 3 },
    { 15, 3 }, { 10, 4 }, { 12, 4 }, { 14, 4 }, { 16, 4 } };

// Free holes in the middle of the star, away from both points.
std::vector<Point> Milieu()
{
    std::vector<Point> trous;
    for (int x = 5; x <= 21; x += 2)
        trous.push_back({ x, 9 });
    for (int y : { 8, 10 })
        for (int x = 6; x <= 20; x += 2)
            trous.push_back({ x, y });
    return trous;
}

// Side camp's target holds `miens` of its pieces and `adverses` of the opponent's (the first
// holes of the point, in that order); every other piece of both sides waits in the middle.
Rizev_Virovoves Cible(int camp, int miens, int adverses)
{
    const std::vector<Point>& cible = camp == 0 ? POINTE_BAS : POINTE_HAUT;
    const std::vector<Point> milieu = Milieu();
    std::vector<Point> lui, autre;
    size_t libre = 0;
    for (int k = 0; k < 10; k++)
        lui.push_back(k < miens ? cible[k] : milieu[libre++]);
    for (int k = 0; k < 10; k++)
        autre.push_back(k < adverses ? cible[miens + k] : milieu[libre++]);
    return camp == 0 ? PlacerCamps(lui, autre) : PlacerCamps(autre, lui);
}

ReglagesFort Noeuds(long noeuds, RegleGain regle)
{
    ReglagesFort r;
    r.budgetMs = 0;
    r.noeudsMax = noeuds;
    r.regle = regle;
    return r;
}

} // namespace

TEST(Regles, FullTargetWithOneOwnPieceWinsOnlyUnderTheAntiBlockRule)
{
    const struct {
        const char* nom;
        int camp, miens, adverses;
        bool classique, antiBlocage;
    } cas[] = {
        { "all ten home", 0, 10, 0, true, true },
        { "seven home, three blockers", 0, 7, 3, false, true },
        { "one home, nine blockers", 0, 1, 9, false, true },
        { "the opponent never left: no piece of one's own", 0, 0, 10, false, false },
        { "one hole free", 0, 6, 3, false, false },
        { "nine home, one hole free", 0, 9, 0, false, false },
        { "side 5, seven home, three blockers", 5, 7, 3, false, true },
        { "side 5, no piece of its own", 5, 0, 10, false, false },
        { "side 5, one hole free", 5, 8, 1, false, false },
    };
    for (const auto& c : cas) {
        Rizev_Virovoves jeu = Cible(c.camp, c.miens, c.adverses);
        EXPECT_EQ(CampGagne(jeu, c.camp, RegleGain::CLASSIQUE), c.classique) << c.nom;
        EXPECT_EQ(jeu.JoueurGagne(c.camp) != 0, c.classique) << c.nom;
        EXPECT_EQ(CampGagne(jeu, c.camp, RegleGain::ANTI_BLOCAGE), c.antiBlocage) << c.nom;
        // The opponent, whose own point is empty of either side, has not won.
        EXPECT_FALSE(CampGagne(jeu, 5 - c.camp, RegleGain::ANTI_BLOCAGE)) << c.nom;
        // The strong player's own picture of the position agrees, both ways round.
        for (RegleGain r : { RegleGain::CLASSIQUE, RegleGain::ANTI_BLOCAGE }) {
            const bool gagne = r == RegleGain::CLASSIQUE ? c.classique : c.antiBlocage;
            EXPECT_EQ(EvaluationFort(jeu, c.camp, r) == SCORE_FORT_GAGNE, gagne) << c.nom;
            EXPECT_EQ(EvaluationFort(jeu, 5 - c.camp, r) == -SCORE_FORT_GAGNE, gagne) << c.nom;
        }
    }
}

TEST(Regles, TheDriverEndsAGameOnAnAntiBlockWinOnlyUnderThatRule)
{
    // Side 0 fills the last free hole of a target whose other holes hold seven of its pieces and
    // two of side 5's; then, by the script, both sides pass.
    for (RegleGain r : { RegleGain::CLASSIQUE, RegleGain::ANTI_BLOCAGE }) {
        Rizev_Virovoves jeu = Cible(0, 7, 2);
        int tours = 0;
        const ResultatConduite fin = ConduirePartie(
            jeu, 0,
            [&](int numero, int) {
                if (tours++ > 0)
                    return false;
                EXPECT_EQ(numero, 0);
                jeu.DeplacerPion(7, POINTE_BAS[9].X, POINTE_BAS[9].Y);
                return true;
            },
            [](int, bool) {}, r);
        if (r == RegleGain::ANTI_BLOCAGE) {
            EXPECT_EQ(fin.issue, Issue::GAIN);
            EXPECT_EQ(fin.gagnant, 0);
            EXPECT_EQ(tours, 1);
        } else {
            EXPECT_EQ(fin.issue, Issue::NULLE_PASSES);
            EXPECT_EQ(tours, 3);
        }
    }
}

TEST(Regles, TheStrongPlayerTakesAnAntiBlockWinInOne)
{
    // Seven pieces home, two blockers, and piece 7 one step from the last free hole (16, 14):
    // only the anti-block rule makes that step a win.
    std::vector<Point> camp0(POINTE_BAS.begin(), POINTE_BAS.begin() + 7);
    for (Point p : { Point { 17, 13 }, Point { 9, 9 }, Point { 11, 9 } })
        camp0.push_back(p);
    std::vector<Point> camp5(POINTE_BAS.begin() + 7, POINTE_BAS.begin() + 9);
    camp5.push_back({ 13, 9 });
    for (int x = 7; x <= 19; x += 2)
        camp5.push_back({ x, 7 });
    const Rizev_Virovoves jeu = PlacerCamps(camp0, camp5);
    InitCoups();
    StatistiquesFort s;
    const CoupFort m = ChoisirCoupFort(jeu, 0, Noeuds(20000, RegleGain::ANTI_BLOCAGE), &s);
    ASSERT_GE(m.pion, 0);
    Rizev_Virovoves apres = jeu;
    apres.DeplacerPion(m.pion, m.arrivee.X, m.arrivee.Y);
    EXPECT_TRUE(CampGagne(apres, 0, RegleGain::ANTI_BLOCAGE));
    EXPECT_EQ(s.score, SCORE_FORT_GAGNE - 1);

    ChoisirCoupFort(jeu, 0, Noeuds(20000, RegleGain::CLASSIQUE), &s);
    EXPECT_LT(s.score, SCORE_FORT_GAGNE - 1000) << "no win under the classic rule";
}

TEST(Regles, TheSearchOfTheStrongAndLearnedPlayersSeesAnAntiBlockWinInTwoMoves)
{
    // Six pieces home around two blockers that cannot move, (13, 17) and (12, 16); the holes
    // (12, 14) and (16, 14) are free, a step away from (11, 13) and (17, 13). Side 5's other
    // pieces are too far to step in: two moves of side 0 win, three plies.
    const std::vector<Point> camp0 = { { 14, 16 }, { 11, 15 }, { 13, 15 }, { 15, 15 }, { 10, 14 },
        { 14, 14 }, { 11, 13 }, { 17, 13 }, { 9, 9 }, { 11, 9 } };
    std::vector<Point> camp5 = { { 13, 17 }, { 12, 16 } };
    for (int x = 7; x <= 19; x += 2)
        camp5.push_back({ x, 7 });
    camp5.push_back({ 13, 9 });
    const Rizev_Virovoves jeu = PlacerCamps(camp0, camp5);
    ModeleAppris modele {};
    modele.poids = POIDS_AJUSTES;
    const ModeleAppris* modeles[] = { nullptr, &modele };
    for (const ModeleAppris* m : modeles) {
        InitCoups();
        ReglagesFort r = Noeuds(200000, RegleGain::ANTI_BLOCAGE);
        r.profondeurMax = 4;
        if (m)
            r.parametres = AvecModele(r.parametres, *m);
        StatistiquesFort s;
        ChoisirCoupFort(jeu, 0, r, &s);
        EXPECT_EQ(s.score, SCORE_FORT_GAGNE - 3) << (m ? "learned" : "strong");
        r.regle = RegleGain::CLASSIQUE;
        ChoisirCoupFort(jeu, 0, r, &s);
        EXPECT_LT(s.score, SCORE_FORT_GAGNE - 1000) << (m ? "learned" : "strong");
    }
}

TEST(Regles, StrongPlayersFinishAGameThatTheOpponentBlocksAtHome)
{
    // Side 5 keeps three pieces at home and has its other seven in its target; side 0 has four
    // home and six in the middle. Under the classic rule side 0 could never finish while they
    // stay; under the anti-block rule it fills the target around them and wins.
    std::vector<Point> camp0(POINTE_BAS.begin(), POINTE_BAS.begin() + 4);
    for (Point p : { Point { 9, 9 }, Point { 11, 9 }, Point { 13, 9 }, Point { 15, 9 },
             Point { 17, 9 }, Point { 13, 11 } })
        camp0.push_back(p);
    std::vector<Point> camp5(POINTE_BAS.begin() + 7, POINTE_BAS.end());
    camp5.insert(camp5.end(), POINTE_HAUT.begin(), POINTE_HAUT.begin() + 7);
    Rizev_Virovoves jeu = PlacerCamps(camp0, camp5);
    InitCoups();
    const ReglagesFort reglages = Noeuds(5000, RegleGain::ANTI_BLOCAGE);
    const ResultatConduite fin = ConduirePartie(
        jeu, 0,
        [&](int numero, int) {
            // Side 5 stays home: it passes, as the issue's blocker in effect did.
            if (numero == 5)
                return false;
            const CoupFort m = ChoisirCoupFort(jeu, numero, reglages);
            if (m.pion < 0)
                return false;
            jeu.DeplacerPion(m.pion, m.arrivee.X, m.arrivee.Y);
            return true;
        },
        [](int, bool) {}, RegleGain::ANTI_BLOCAGE);
    EXPECT_EQ(fin.issue, Issue::GAIN);
    EXPECT_EQ(fin.gagnant, 0);
    EXPECT_LE(fin.coups, 20);
    EXPECT_FALSE(jeu.JoueurGagne(0)) << "a win the classic rule does not give";
}
