// The board grid, points and pieces, and the game set-up.
#include "board/dames.h"
#include "tests/depart.h"

#include <gtest/gtest.h>

#include <string>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Checks the board grid, its points and pieces, and the starting layout, largely by comparing
// printed boards with expected text. Moves and set-up write into Plateau and into the pieces'
// positions, Afficher prints the grid, and imprime captures that output as a string. Two argument
// orders coexist: Plateau, SurDamier and Placer take the row first, while Point, Vide and
// DeplacerPion take the column first. Each printed row is 28 characters and a newline, so row r
// starts at r * 29.
static const char* const ETOILE_VIDE = "############################\n"
                                       "#############.##############\n"
                                       "############. .#############\n"
                                       "###########. . .############\n"
                                       "##########. . . .###########\n"
                                       "#. . . . . . . . . . . . .##\n"
                                       "##. . . . . . . . . . . .###\n"
                                       "###. . . . . . . . . . .####\n"
                                       "####. . . . . . . . . .#####\n"
                                       "#####. . . . . . . . .######\n"
                                       "####. . . . . . . . . .#####\n"
                                       "###. . . . . . . . . . .####\n"
                                       "##. . . . . . . . . . . .###\n"
                                       "#. . . . . . . . . . . . .##\n"
                                       "##########. . . .###########\n"
                                       "###########. . .############\n"
                                       "############. .#############\n"
                                       "#############.##############\n"
                                       "############################\n"
                                       "############################\n";

static std::string imprime(Damier& d)
{
    // GoogleTest allows one capture of standard output at a time, and the matching
    // GetCapturedStdout ends it. A caller must not have a capture open already.
    CaptureStdout();
    d.Afficher();
    return GetCapturedStdout();
}

TEST(Damier, EmptyStarHasItsHolesSpacersAndBorder)
{
    Damier d;
    int trous = 0, espaceurs = 0, hors = 0;
    for (auto& ligne : d.Plateau)
        for (int code : ligne) {
            // Each comparison adds 0 or 1.
            trous += code == TROU_VIDE;
            espaceurs += code == ESPACEUR;
            hors += code == HORS_DAMIER;
        }
    // The three counts add up to 560, the 20 rows of 28 cells, so no cell holds another code.
    EXPECT_EQ(trous, 121);
    EXPECT_EQ(espaceurs, 104);
    EXPECT_EQ(hors, 335);
    EXPECT_EQ(imprime(d), ETOILE_VIDE);
    // A hole always has an even row + column.
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++) {
            if (d.Plateau[i][j] == TROU_VIDE) {
                EXPECT_EQ((i + j) % 2, 0) << i << "," << j;
            }
        }
}

TEST(Damier, PrintsEveryCellCode)
{
    Damier d;
    d.Plateau[9][13] = 37;
    d.Plateau[9][15] = 5;
    d.Plateau[9][11] = MARQUE_PASSAGE;
    d.Plateau[9][9] = MARQUE_POSSIBLE;
    std::string texte = imprime(d);
    // Row 9 starts at character 261. A piece prints as the tens digit of its number, that is its
    // side: 37 gives 3 and 5 gives 0. The possible mark in column 9 prints as a comma and the
    // passage mark in column 11 as a dash.
    EXPECT_EQ(texte.substr(9 * 29, 29), "#####. . , - 3 0 . . .######\n");
}

TEST(Damier, ClearingOneKindOfMarkLeavesTheOther)
{
    Damier d;
    d.Plateau[5][1] = MARQUE_PASSAGE;
    d.Plateau[5][3] = MARQUE_POSSIBLE;
    // A piece between the marks: neither clearing may touch it, and the last line finds it again
    // as the 1 in column 5.
    d.Plateau[5][5] = 12;
    d.Effacer_Passage();
    EXPECT_EQ(d.Plateau[5][1], TROU_VIDE);
    EXPECT_EQ(d.Plateau[5][3], MARQUE_POSSIBLE);
    // Put back so that the second clearing also runs with both kinds of mark on the board.
    d.Plateau[5][1] = MARQUE_PASSAGE;
    d.Effacer_Possibles();
    EXPECT_EQ(d.Plateau[5][1], MARQUE_PASSAGE);
    EXPECT_EQ(d.Plateau[5][3], TROU_VIDE);
    d.Effacer_Passage();
    EXPECT_EQ(imprime(d).substr(5 * 29, 29), "#. . 1 . . . . . . . . . .##\n");
}

TEST(Damier, VideAcceptsOnlyUnmarkedEmptyHoles)
{
    Damier d;
    d.Plateau[9][7] = MARQUE_PASSAGE;
    d.Plateau[9][9] = MARQUE_POSSIBLE;
    d.Plateau[9][11] = 3;
    // x is the column and y the row, so { 5, 9 } is Plateau[9][5]. The row { 6, 9 } is a spacer,
    // and 28 and 20 are the first column and row past the grid. Column -1 of row 9 would fall on
    // the end of row 8 in memory, so the bounds have to be tested before the grid is read.
    struct {
        int x, y, attendu;
    } cas[] = {
        { 5, 9, 1 },
        { 7, 9, 0 },
        { 9, 9, 0 },
        { 11, 9, 0 },
        { 6, 9, 0 },
        { 0, 0, 0 },
        { -1, 5, 0 },
        { -1, 9, 0 },
        { 28, 9, 0 },
        { 13, -1, 0 },
        { 13, 20, 0 },
        { 13, 1, 1 },
    };
    for (auto& c : cas)
        EXPECT_EQ(d.Vide(c.x, c.y), c.attendu) << c.x << "," << c.y;
}

TEST(Damier, CopiesAreIndependent)
{
    Damier a;
    // One copy by constructor and one by assignment, both taken before any write, so a grid shared
    // by two of the boards would show in the values below.
    Damier b(a);
    Damier c;
    c = a;
    b.Plateau[9][13] = 7;
    c.Plateau[9][13] = 8;
    EXPECT_EQ(a.Plateau[9][13], TROU_VIDE);
    EXPECT_EQ(b.Plateau[9][13], 7);
}

TEST(Point, ComparesBothCoordinates)
{
    Point zero;
    EXPECT_EQ(zero.X, 0);
    EXPECT_EQ(zero.Y, 0);
    // a and b differ in Y alone, so a comparison that looked only at X would take them for equal.
    Point a(3, 4), b(3, 5), c(3, 4);
    EXPECT_EQ(a != b, 1);
    EXPECT_EQ(a == b, 0);
    EXPECT_EQ(a == c, 1);
    EXPECT_EQ(a != c, 0);
}

// The count decides which entries mean anything. Assignment copies that many and leaves the rest
// of the target's list alone, so a reader must stop at nbmouvementspossibles.
TEST(Pion, AssignmentCopiesOnlyTheValidListEntries)
{
    Pion source, cible;
    source.numero = 4;
    source.nbmouvementspossibles = 2;
    source.mouvementspossibles[0] = Point(1, 1);
    source.mouvementspossibles[1] = Point(2, 2);
    cible.nbmouvementspossibles = 5;
    // Values the source never holds, so that an entry left alone can be told from one overwritten.
    for (int k = 0; k < 5; k++)
        cible.mouvementspossibles[k] = Point(10 + k, 10 + k);
    cible = source;
    EXPECT_EQ(cible.numero, 4);
    EXPECT_EQ(cible.nbmouvementspossibles, 2);
    EXPECT_TRUE(cible.mouvementspossibles[1] == Point(2, 2));
    // Entries 2 to 4 still hold the target's old points, (12, 12) to (14, 14).
    for (int k = 2; k < 5; k++)
        EXPECT_TRUE(cible.mouvementspossibles[k] == Point(10 + k, 10 + k));
}

TEST(Pion, PlacesRowFirstAndScoresItsRowDistance)
{
    // The constructor takes the column first, Placer below the row first: Placer(5, 9) gives X 9
    // and Y 5.
    Pion p(rouge, 1, 2);
    EXPECT_EQ(p.couleur, rouge);
    EXPECT_TRUE(p.position == Point(1, 2));
    p.Placer(5, 9);
    EXPECT_EQ(p.position.X, 9);
    EXPECT_EQ(p.position.Y, 5);

    // The score is minus the distance in rows to the goal: row 1 with goal row 18 gives -17. The
    // column has no effect, so columns 3 and 25 on the goal row both score 0, the highest value
    // here.
    struct {
        int x, y, buty, score;
    } cas[] = {
        { 13, 17, 18, -1 },
        { 13, 1, 18, -17 },
        { 13, 1, 0, -1 },
        { 13, 17, 0, -17 },
        { 3, 18, 18, 0 },
        { 25, 18, 18, 0 },
        { 9, 9, 0, -9 },
    };
    for (auto& c : cas) {
        p.Placer(c.y, c.x);
        p.but = Point(13, c.buty);
        EXPECT_EQ(p.EvaluePosition(), c.score) << c.x << "," << c.y;
    }
}

TEST(Pion, PrintsOneCharacterFromItsNumber)
{
    Pion p;
    std::string texte;
    for (int n : { 0, 9, 10, 12, 59 }) {
        p.numero = n;
        CaptureStdout();
        p.Afficher();
        texte += GetCapturedStdout();
    }
    // The character is '0' plus the number, with no wrap after 9: 10 gives ':', 12 gives '<' and
    // 59 gives 'k'.
    EXPECT_EQ(texte, "09:<k");
}

TEST(Partie, NewGameLaysTheSixPoints)
{
    Rizev_Virovoves jeu;
    EXPECT_EQ(imprime(jeu.damier), DEPART);
    // Column then row, in piece order. Piece n belongs to side n / 10, and the first piece of each
    // side stands on the outermost hole of its point.
    static const int cases[NB_PIONS][2] = {
        { 13, 1 },
        { 12, 2 },
        { 14, 2 },
        { 11, 3 },
        { 13, 3 },
        { 15, 3 },
        { 10, 4 },
        { 12, 4 },
        { 14, 4 },
        { 16, 4 }, //
        { 4, 8 },
        { 3, 7 },
        { 5, 7 },
        { 2, 6 },
        { 4, 6 },
        { 6, 6 },
        { 1, 5 },
        { 3, 5 },
        { 5, 5 },
        { 7, 5 }, //
        { 22, 8 },
        { 21, 7 },
        { 23, 7 },
        { 20, 6 },
        { 22, 6 },
        { 24, 6 },
        { 19, 5 },
        { 21, 5 },
        { 23, 5 },
        { 25, 5 }, //
        { 4, 10 },
        { 3, 11 },
        { 5, 11 },
        { 2, 12 },
        { 4, 12 },
        { 6, 12 },
        { 1, 13 },
        { 3, 13 },
        { 5, 13 },
        { 7, 13 }, //
        { 22, 10 },
        { 21, 11 },
        { 23, 11 },
        { 20, 12 },
        { 22, 12 },
        { 24, 12 },
        { 19, 13 },
        { 21, 13 },
        { 23, 13 },
        { 25, 13 }, //
        { 13, 17 },
        { 12, 16 },
        { 14, 16 },
        { 11, 15 },
        { 13, 15 },
        { 15, 15 },
        { 10, 14 },
        { 12, 14 },
        { 14, 14 },
        { 16, 14 },
    };
    static const Couleur couleurs[6] = { bleuclair, violet, jaune, vert, cyan, rouge };
    // Opposite sides have numbers that add up to 5. Sides 1 to 4 aim at the first hole of the
    // opposite side: side 1 starts from (4, 8) and aims at (22, 10). Sides 0 and 5 aim one row
    // beyond the opposite tip, at rows 18 and 0, so a piece on the tip still scores -1.
    static const int buts[6][2]
        = { { 13, 18 }, { 22, 10 }, { 4, 10 }, { 22, 8 }, { 4, 8 }, { 13, 0 } };
    for (int n = 0; n < NB_PIONS; n++) {
        const Pion& p = jeu.pions[n];
        EXPECT_EQ(p.numero, n);
        EXPECT_TRUE(p.position == Point(cases[n][0], cases[n][1])) << n;
        // The grid and the piece list describe the same position twice; this ties them together,
        // with the pair swapped because SurDamier wants the row first.
        EXPECT_EQ(jeu.SurDamier(cases[n][1], cases[n][0]), n);
        EXPECT_EQ(p.couleur, couleurs[n / 10]) << n;
        EXPECT_TRUE(p.but == Point(buts[n / 10][0], buts[n / 10][1])) << n;
    }
    EXPECT_EQ(jeu.SurDamier(1, 13), 0);
    EXPECT_EQ(jeu.SurDamier(17, 13), 50);
    // An empty hole gives -1, while the border and coordinates outside the grid both give -10.
    EXPECT_EQ(jeu.SurDamier(9, 13), -1);
    EXPECT_EQ(jeu.SurDamier(0, 0), -10);
    EXPECT_EQ(jeu.SurDamier(-5, 40), -10);
}

TEST(Partie, MovingAPieceAndStartingAgain)
{
    Rizev_Virovoves jeu;
    // One mark on the destination and one elsewhere: the move overwrites the first and must leave
    // the second.
    jeu.damier.Plateau[5][9] = MARQUE_POSSIBLE;
    jeu.damier.Plateau[9][13] = MARQUE_POSSIBLE;
    jeu.DeplacerPion(6, 9, 5);
    EXPECT_EQ(jeu.SurDamier(4, 10), TROU_VIDE);
    EXPECT_EQ(jeu.SurDamier(5, 9), 6);
    EXPECT_TRUE(jeu.pions[6].position == Point(9, 5));
    EXPECT_EQ(jeu.SurDamier(9, 13), MARQUE_POSSIBLE);
    jeu.DeplacerPion(6, 9, 5); // onto its own square
    // The order of the two grid writes matters here: emptying the old hole after filling the new
    // one would erase the piece.
    EXPECT_EQ(jeu.SurDamier(5, 9), 6);

    Rizev_Virovoves copie(jeu);
    jeu.DeplacerPion(55, 13, 9);
    // Starting again restores the pieces as well as the grid, including the moved pieces 6 and 55.
    jeu.InitRizev_Virovoves();
    EXPECT_EQ(imprime(jeu.damier), DEPART);
    EXPECT_TRUE(jeu.pions[6].position == Point(10, 4));
    // The copy kept the moved position.
    EXPECT_EQ(copie.SurDamier(5, 9), 6);
    Rizev_Virovoves autre;
    autre = copie;
    EXPECT_EQ(autre.SurDamier(5, 9), 6);
    EXPECT_TRUE(autre.pions[6].position == Point(9, 5));
}

TEST(Partie, DisplayPrintsOnlyTheBoard)
{
    Rizev_Virovoves jeu;
    CaptureStdout();
    jeu.Afficher();
    jeu.AfficherDeplacement(3, 9, 5);
    // Both calls print the same starting board: AfficherDeplacement shows the position as it
    // stands and does not move piece 3. The conversion to std::string is needed because two
    // character pointers cannot be added.
    EXPECT_EQ(GetCapturedStdout(), std::string(DEPART) + DEPART);
}
