// The shared test helpers: a fixture that puts a piece where no piece can stand is refused, and a
// scratch folder leaves nothing behind.
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

TEST(Aides, PoserMovesThePiecesAndEmptiesTheirHoles)
{
    // Piece 9 steps out of its point; piece 0 takes the hole it leaves.
    const Point ancien0 = Rizev_Virovoves().pions[0].position;
    const Point ancien9 = Rizev_Virovoves().pions[9].position;
    const Rizev_Virovoves jeu = Poser({ { 9, 11, 5 }, { 0, ancien9.X, ancien9.Y } });
    EXPECT_TRUE(jeu.pions[9].position == Point(11, 5));
    EXPECT_EQ(jeu.damier.Plateau[5][11], 9);
    EXPECT_TRUE(jeu.pions[0].position == ancien9);
    EXPECT_EQ(jeu.damier.Plateau[ancien9.Y][ancien9.X], 0);
    EXPECT_EQ(jeu.damier.Plateau[ancien0.Y][ancien0.X], TROU_VIDE) << "piece 0's old hole";
}

TEST(Aides, PoserRefusesCellsThatAreNoFreeHole)
{
    struct {
        const char* nom;
        Pose pose;
    } cas[] = {
        { "outside the star", { 9, 0, 0 } },
        { "a spacer between two holes of row 12", { 9, 13, 12 } },
        { "a hole of a piece that stays", { 9, 1, 5 } },
        { "outside the grid", { 9, 40, 5 } },
    };
    for (auto& c : cas)
        EXPECT_THROW(Poser({ c.pose }), std::logic_error) << c.nom;
    EXPECT_THROW(Poser({ { 8, 12, 6 }, { 9, 12, 6 } }), std::logic_error) << "one hole twice";
}

TEST(Aides, PlacerCampsWantsTenHolesASide)
{
    const std::vector<Point> neuf(9, Point(9, 5));
    std::vector<Point> haut, bas;
    for (int k = 0; k < 10; k++) {
        haut.push_back(Rizev_Virovoves().pions[k].position);
        bas.push_back(Rizev_Virovoves().pions[50 + k].position);
    }
    EXPECT_THROW(PlacerCamps(neuf, bas), std::logic_error);
    EXPECT_THROW(PlacerCamps(haut, neuf), std::logic_error);
    // The two sides swapped end to end: every piece on the other side's start hole.
    const Rizev_Virovoves jeu = PlacerCamps(bas, haut);
    for (int k = 0; k < 10; k++) {
        EXPECT_TRUE(jeu.pions[k].position == bas[k]) << k;
        EXPECT_EQ(jeu.damier.Plateau[bas[k].Y][bas[k].X], k);
    }
}

TEST(Aides, DossierDeTravailComesBackAndLeavesNothing)
{
    const fs::path avant = fs::current_path();
    fs::path chemin;
    {
        DossierDeTravail travail("aides_");
        chemin = travail.chemin();
        EXPECT_EQ(fs::current_path(), chemin);
        EcrireFichier("f", "octets");
        fs::create_directory("sous");
        EcrireFichier("sous/g", "");
        EXPECT_EQ(LireFichierSiPresent("f"), "octets");
    }
    EXPECT_EQ(fs::current_path(), avant);
    EXPECT_FALSE(fs::exists(chemin));
    EXPECT_EQ(LireFichierSiPresent(chemin / "f"), std::nullopt);
    EXPECT_EQ(LireFichier(chemin / "f"), "");
}
