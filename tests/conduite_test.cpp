// The game driver: alternation, passes, the draw rules and the result, with scripted turns.
#include "game/conduite.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Puts side 0's pieces on side 5's start holes and side 5's on side 0's: both sides are home.
void Echanger(Rizev_Virovoves& jeu)
{
    // Piece k trades places with piece 50 + k. Both holes stay occupied, so no cell has to be
    // emptied, and a second call would undo the first.
    for (int k = 0; k < 10; k++) {
        Pion& a = jeu.pions[k];
        Pion& b = jeu.pions[50 + k];
        // Both positions are copied before either piece moves; otherwise b would be placed where a
        // has just gone.
        const Point pa = a.position, pb = b.position;
        a.Placer(pb.Y, pb.X);
        b.Placer(pa.Y, pa.X);
        // Placer is given no board, so the grid is updated by hand to agree with the pieces.
        jeu.damier.Plateau[pb.Y][pb.X] = a.numero;
        jeu.damier.Plateau[pa.Y][pa.X] = b.numero;
    }
}

std::string Repete(const std::string& motif, int fois)
{
    std::string s;
    for (int i = 0; i < fois; i++)
        s += motif;
    return s;
}

// What Jouer saw during one game. The two flags start true and can only fall to false, so one
// wrong turn anywhere is remembered until the end.
struct Deroulement {
    ResultatConduite fin;
    // Passes included, unlike the move count in fin.
    int tours = 0;
    bool alterne = true; // every turn went to the side the alternation expects
    bool coupsJustes = true; // every turn was told the moves made before it
    std::vector<std::pair<int, bool>> suivants; // suivant's calls
};

// Plays a game whose turns follow script: 'M' a move, 'P' a pass, 'G' a move that brings the
// side home. The pieces stay put except on 'G'.
Deroulement Jouer(int premier, const std::string& script)
{
    Rizev_Virovoves jeu;
    Deroulement d;
    // Counts moves independently of the driver, to check the number it hands to each turn.
    int faits = 0;
    d.fin = ConduirePartie(
        jeu, premier,
        [&](int numero, int avant) {
            // Past the end of the script every turn is a pass, so a driver that missed its
            // stopping point would end by passes without the string being read out of range.
            const char t = d.tours < static_cast<int>(script.size()) ? script[d.tours] : 'P';
            // 5 - premier is the other side, as the two are 0 and 5. Even turns belong to the side
            // that starts.
            d.alterne = d.alterne && numero == (d.tours % 2 ? 5 - premier : premier);
            d.coupsJustes = d.coupsJustes && avant == faits;
            d.tours++;
            // The pieces change places before the turn returns, so the driver judges the position
            // as the move leaves it.
            if (t == 'G')
                Echanger(jeu);
            // Moves count, 'G' included, and passes do not. This comes after the comparison above
            // because avant covers earlier turns only.
            faits += t != 'P';
            return t != 'P';
        },
        [&](int numero, bool joue) { d.suivants.emplace_back(numero, joue); });
    return d;
}

} // namespace

TEST(Conduite, EndsByTheRuleThatComesFirst)
{
    const std::string mille = Repete("M", COUPS_NULLE);
    // In the "MP" row, move number COUPS_NULLE falls on turn 2 * COUPS_NULLE - 1 and the last pass
    // is never played. In the last row, COUPS_NULLE - 1 moves precede the winning one; side 5
    // starts and COUPS_NULLE is even, so that final turn is side 0's.
    const struct {
        const char* nom;
        int premier;
        std::string script;
        Issue issue;
        int gagnant, coups, tours;
    } cas[] = {
        { "both sides stuck from the start", 5, "PP", Issue::NULLE_PASSES, -1, 0, 2 },
        { "a move, then two passes", 0, "MPP", Issue::NULLE_PASSES, -1, 1, 3 },
        { "single passes between moves go on", 0, "PMPMPMPP", Issue::NULLE_PASSES, -1, 3, 8 },
        { "the move limit", 0, mille, Issue::NULLE_COUPS, -1, COUPS_NULLE, COUPS_NULLE },
        { "passes are not moves", 5, Repete("MP", COUPS_NULLE), Issue::NULLE_COUPS, -1, COUPS_NULLE,
            2 * COUPS_NULLE - 1 },
        { "a win on the first turn", 0, "G", Issue::GAIN, 0, 1, 1 },
        { "side 5 wins after a pass of side 0", 0, "PG", Issue::GAIN, 5, 1, 2 },
        { "a finishing last allowed move wins", 5, mille.substr(1) + "G", Issue::GAIN, 0,
            COUPS_NULLE, COUPS_NULLE },
    };
    for (const auto& c : cas) {
        const Deroulement d = Jouer(c.premier, c.script);
        EXPECT_EQ(d.fin.issue, c.issue) << c.nom;
        EXPECT_EQ(d.fin.gagnant, c.gagnant) << c.nom;
        EXPECT_EQ(d.fin.coups, c.coups) << c.nom;
        EXPECT_EQ(d.tours, c.tours) << c.nom;
        EXPECT_TRUE(d.alterne) << c.nom;
        EXPECT_TRUE(d.coupsJustes) << c.nom;
        // The final turn gets no call. The check is fatal because the loop below indexes the list.
        ASSERT_EQ(static_cast<int>(d.suivants.size()), c.tours - 1)
            << c.nom << ": suivant runs between turns only";
        for (int i = 0; i < c.tours - 1; i++) {
            EXPECT_EQ(d.suivants[i].first, i % 2 ? 5 - c.premier : c.premier) << c.nom << " " << i;
            EXPECT_EQ(d.suivants[i].second, c.script[i] != 'P') << c.nom << " " << i;
        }
    }
}

// The side to play changes after a move or a pass, provided the result is EN_COURS. A finished
// game keeps its last side, which is how the winner can be read from Trait.
TEST(Conduite, ArbitreHandsTheTurnOverOnlyWhileTheGameGoesOn)
{
    Rizev_Virovoves jeu;
    Arbitre a(5);
    EXPECT_EQ(a.Trait(), 5);
    EXPECT_EQ(a.ApresTour(jeu, true), Issue::EN_COURS);
    EXPECT_EQ(a.Trait(), 0);
    EXPECT_EQ(a.ApresTour(jeu, false), Issue::EN_COURS);
    EXPECT_EQ(a.Trait(), 5);
    // Two turns have been played, but one was a pass.
    EXPECT_EQ(a.Coups(), 1);
    Echanger(jeu);
    EXPECT_EQ(a.ApresTour(jeu, true), Issue::GAIN);
    EXPECT_EQ(a.Trait(), 5) << "the winner stays the side of the last turn";
    EXPECT_EQ(a.Coups(), 2) << "the finishing move counts";
}

TEST(Conduite, TheRuleOnATurnKeepsItsOrder)
{
    // The order is win, then move limit, then passes. With both limits reached and no win the
    // result is NULLE_COUPS; with a win, neither limit matters. Values one below the limits let
    // the game go on.
    const struct {
        bool gagne;
        int coups, passes;
        Issue issue;
    } cas[] = {
        { false, 0, 1, Issue::EN_COURS },
        { false, COUPS_NULLE - 1, PASSES_NULLE - 1, Issue::EN_COURS },
        { false, 12, PASSES_NULLE, Issue::NULLE_PASSES },
        { false, COUPS_NULLE, 0, Issue::NULLE_COUPS },
        { false, COUPS_NULLE, PASSES_NULLE, Issue::NULLE_COUPS },
        { true, COUPS_NULLE, 0, Issue::GAIN },
        { true, 3, PASSES_NULLE, Issue::GAIN },
    };
    for (const auto& c : cas)
        EXPECT_EQ(IssueDuTour(c.gagne, c.coups, c.passes), c.issue)
            << c.gagne << " " << c.coups << " " << c.passes;
}
