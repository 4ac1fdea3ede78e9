// Step and jump generation, move lists, and the tests for the end of the game.
#include "board/dames.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

using Liste = std::vector<std::pair<int, int>>;

// A game whose star holds only the given pieces (codes), keyed by (column, row).
static Rizev_Virovoves etoile(std::vector<std::pair<Point, int>> pieces)
{
    // Start from a complete new game, since its pieces already exist. Pieces not named keep the
    // position recorded at the start although their holes become empty, so a test may only ask
    // about the codes it placed.
    Rizev_Virovoves jeu;
    jeu.damier = Damier();
    for (auto& [p, code] : pieces) {
        jeu.damier.Plateau[p.Y][p.X] = code;
        // A negative code is a mark or a kind of cell, with no entry in pions; only a piece code
        // has a position that must agree with the board.
        if (code >= 0)
            jeu.pions[code].Placer(p.Y, p.X);
    }
    return jeu;
}

static Liste liste(const Pion& p)
{
    Liste l;
    for (int k = 0; k < p.nbmouvementspossibles; k++)
        l.push_back({ p.mouvementspossibles[k].X, p.mouvementspossibles[k].Y });
    return l;
}

// Holes of one row stand two columns apart and those of neighbouring rows one column apart, so a
// sideways move changes j by 2 and a diagonal one changes both by 1. Any sense outside the six, 0
// included, must leave i and j alone.
TEST(Generation, IncrijMovesOneHoleOrNothing)
{
    struct {
        int sens, di, dj;
    } cas[] = {
        { -2, 0, -2 },
        { -1, 0, 2 },
        { 1, -1, -1 },
        { 2, -1, 1 },
        { 3, 1, -1 },
        { 4, 1, 1 },
        { 0, 0, 0 },
        { 5, 0, 0 },
        { -3, 0, 0 },
    };
    for (auto& c : cas) {
        int i = 9, j = 13;
        incrij(i, j, c.sens);
        EXPECT_EQ(i, 9 + c.di) << c.sens;
        EXPECT_EQ(j, 13 + c.dj) << c.sens;
    }
}

// In "repeated landing" the piece on (13, 9) reaches (15, 11) twice: directly over (14, 10), and
// over (15, 9) to (17, 9), then back over (16, 10). The list keeps both entries, so its order and
// its repeats are part of what is checked.
TEST(Generation, WorkedExamplesGiveTheirListsInOrder)
{
    struct Cas {
        const char* nom;
        Rizev_Virovoves jeu;
        int piece;
        Liste attendu;
    };
    // Each case owns its game because DeplPos leaves destination marks on the board, which would
    // shorten the next list.
    Cas cas[] = {
        { "piece 3 of a new game", Rizev_Virovoves(), 3, { { 9, 5 }, { 13, 5 } } },
        { "the tip", Rizev_Virovoves(), 0, {} },
        { "piece 6 of a new game", Rizev_Virovoves(), 6, { { 9, 5 }, { 11, 5 } } },
        { "long jump", etoile({ { Point(9, 9), 50 }, { Point(13, 9), 30 } }), 50,
            { { 8, 8 }, { 8, 10 }, { 7, 9 }, { 11, 9 }, { 10, 8 }, { 10, 10 }, { 17, 9 } } },
        { "repeated landing",
            etoile({ { Point(13, 9), 50 }, { Point(15, 9), 30 }, { Point(14, 10), 31 },
                { Point(16, 10), 32 } }),
            50,
            { { 12, 8 }, { 12, 10 }, { 11, 9 }, { 14, 8 }, { 17, 9 }, { 15, 11 }, { 15, 11 } } },
    };
    for (auto& c : cas) {
        Pion& p = c.jeu.pions[c.piece];
        c.jeu.DeplPos(p);
        EXPECT_EQ(liste(p), c.attendu) << c.nom;
        // Entries past the count must be default points. The tip's empty list comes right after a
        // list of two, so a leftover would show.
        for (int k = p.nbmouvementspossibles; k < NB_MOUVEMENTS; k++)
            EXPECT_TRUE(MP[k] == Point()) << c.nom << " entry " << k;
    }
}

TEST(Generation, JumpSearchMarksStartAndLandingsOnly)
{
    Rizev_Virovoves jeu = etoile({ { Point(9, 9), 50 }, { Point(13, 9), 30 } });
    // The search writes its marks on the board it is given, so it runs on a copy and the original
    // stays for comparison.
    Damier d(jeu.damier);
    int nbpos = 0;
    d.Sauts(9, 9, 0, nbpos);
    // The jump over column 13 lands on 9 + 2 * 4 = 17. Jumping back would land on column 9, but
    // the start is marked by then, so the chain ends with one landing.
    ASSERT_EQ(nbpos, 1);
    EXPECT_TRUE(MP[0] == Point(17, 9));
    int marques = 0;
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            if (d.Plateau[i][j] != jeu.damier.Plateau[i][j]) {
                EXPECT_EQ(d.Plateau[i][j], MARQUE_PASSAGE);
                marques++;
            }
    // The two are the start, where the mark replaces piece 50, and the landing. The holes flown
    // over and the jumped piece keep their codes.
    EXPECT_EQ(marques, 2);
    EXPECT_EQ(d.Plateau[9][9], MARQUE_PASSAGE);
    EXPECT_EQ(d.Plateau[9][17], MARQUE_PASSAGE);
}

// A jump lands as far beyond the first piece as that piece is from the start: a piece on column 13
// is 4 away, so the landing is 17. Marks may lie on the path but not on the landing square, and no
// second piece may stand between.
TEST(Generation, SingleJumpRules)
{
    // Jumper on (9, 9), moving right; cells of row 9 set per case.
    struct {
        const char* nom;
        std::vector<std::pair<int, int>> cellules; // column, code
        Point attendu;
    } cas[] = {
        { "adjacent piece", { { 11, 30 } }, Point(13, 9) },
        { "piece two holes away", { { 13, 30 } }, Point(17, 9) },
        { "second piece before the mirror", { { 13, 30 }, { 15, 31 } }, Point() },
        { "piece on the mirror", { { 13, 30 }, { 17, 31 } }, Point() },
        { "passage mark on the mirror", { { 13, 30 }, { 17, MARQUE_PASSAGE } }, Point() },
        { "possible mark on the mirror", { { 13, 30 }, { 17, MARQUE_POSSIBLE } }, Point() },
        { "marks on the path", { { 11, MARQUE_PASSAGE }, { 13, 30 }, { 15, MARQUE_POSSIBLE } },
            Point(17, 9) },
        { "border before the mirror", { { 17, 30 } }, Point() },
        { "nothing to jump", {}, Point() },
    };
    for (auto& c : cas) {
        Damier d;
        d.Plateau[9][9] = 50;
        for (auto& [col, code] : c.cellules)
            d.Plateau[9][col] = code;
        EXPECT_TRUE(d.saut(9, 9, -1) == c.attendu) << c.nom;
    }
    Rizev_Virovoves jeu;
    EXPECT_TRUE(jeu.damier.saut(13, 1, 1) == Point());
    // From the top tip both upward senses leave the star at once, so there is no piece to jump.
    EXPECT_TRUE(jeu.damier.saut(13, 1, 2) == Point());
    EXPECT_TRUE(jeu.damier.saut(11, 3, 3) == Point(9, 5));
    // Sense 0 never advances along a line, so the call has to come back with no jump.
    EXPECT_TRUE(jeu.damier.saut(11, 3, 0) == Point());
}

TEST(Generation, StepsAreTakenInTheirOwnOrder)
{
    Damier d;
    int nbpos = 0;
    d.SimpleDepl(13, 9, nbpos);
    Liste l;
    for (int k = 0; k < nbpos; k++)
        l.push_back({ MP[k].X, MP[k].Y });
    // Steps come out as up-left, down-left, left, right, up-right, down-right. This is not the
    // numeric order of the senses, and the move lists depend on it.
    EXPECT_EQ(l, (Liste { { 12, 8 }, { 12, 10 }, { 11, 9 }, { 15, 9 }, { 14, 8 }, { 14, 10 } }));
    // From the left tip the step two columns left leaves the grid at column -1.
    nbpos = 0;
    d.SimpleDepl(1, 5, nbpos);
    // What remains is the step right to (3, 5) and the one down-right to (2, 6).
    EXPECT_EQ(nbpos, 2);
}

// An obviously correct generator of the distinct reachable squares, for random positions.
static std::set<std::pair<int, int>> atteignables(const Damier& depart, int x, int y)
{
    Damier d(depart);
    d.Plateau[y][x] = TROU_VIDE; // the mover is not in its own way
    // Squares off the grid are asked for too, such as column -1 beside the left tip, so the lookup
    // goes through Case and does not index Plateau.
    auto code = [&](int i, int j) { return d.Case(i, j); };
    std::set<std::pair<int, int>> resultat;
    static const int dirs[6][2]
        = { { 0, -2 }, { 0, 2 }, { -1, -1 }, { -1, 1 }, { 1, -1 }, { 1, 1 } };
    for (auto& dir : dirs)
        if (code(y + dir[0], x + dir[1]) == TROU_VIDE)
            resultat.insert({ x + dir[1], y + dir[0] });
    // The start counts as seen from the beginning: a chain may pass over it, as it is empty in d,
    // but returning to it is not a destination. Steps are never put on the stack, because a step
    // cannot be followed by a jump.
    std::set<std::pair<int, int>> vus { { x, y } };
    std::vector<std::pair<int, int>> pile { { x, y } };
    while (!pile.empty()) {
        auto [cx, cy] = pile.back();
        pile.pop_back();
        for (auto& dir : dirs) {
            int n = 1;
            // n becomes the distance to the first square that is not an empty hole; a negative
            // code there is no piece, so there is nothing to jump.
            while (code(cy + n * dir[0], cx + n * dir[1]) == TROU_VIDE)
                n++;
            if (code(cy + n * dir[0], cx + n * dir[1]) < 0)
                continue;
            bool libre = true;
            // The squares strictly between the piece and the landing must be empty. With n = 1
            // there are none; with n = 2 only the one at distance 3 is tested.
            for (int m = n + 1; m < 2 * n && libre; m++)
                libre = code(cy + m * dir[0], cx + m * dir[1]) == TROU_VIDE;
            int lx = cx + 2 * n * dir[1], ly = cy + 2 * n * dir[0];
            if (libre && code(ly, lx) == TROU_VIDE && !vus.count({ lx, ly })) {
                vus.insert({ lx, ly });
                resultat.insert({ lx, ly });
                pile.push_back({ lx, ly });
            }
        }
    }
    return resultat;
}

TEST(Generation, ListsReachExactlyTheSquaresOfASimpleGenerator)
{
    srand(12345);
    for (int essai = 0; essai < 300; essai++) {
        Rizev_Virovoves jeu;
        // Scatter the two playing sides over the star's holes.
        std::vector<Point> trous;
        // Codes below 10 include the negative ones, hence the second test that drops cells outside
        // the star and spacers. Holes under codes 10 to 49 are left out, so the idle sides stay
        // where they are.
        for (int i = 0; i < NB_LIGNES; i++)
            for (int j = 0; j < NB_COLONNES; j++)
                if (jeu.damier.Plateau[i][j] == TROU_VIDE || jeu.damier.Plateau[i][j] < 10
                    || jeu.damier.Plateau[i][j] >= 50)
                    if (jeu.damier.Plateau[i][j] != HORS_DAMIER
                        && jeu.damier.Plateau[i][j] != ESPACEUR)
                        trous.push_back(Point(j, i));
        Disperser(jeu, trous);
        for (int n : { 0, 5, 9, 50, 57 }) {
            Pion& p = jeu.pions[n];
            jeu.damier.Effacer_Possibles();
            // The reference is computed before DeplPos, which marks the board, and after the
            // previous piece's marks are cleared, since a marked square is no landing.
            auto attendu = atteignables(jeu.damier, p.position.X, p.position.Y);
            jeu.DeplPos(p);
            // A set, because the list may name one landing several times while the reference holds
            // it once.
            std::set<std::pair<int, int>> obtenu;
            for (auto [x, y] : liste(p))
                obtenu.insert({ x, y });
            ASSERT_EQ(obtenu, attendu) << "try " << essai << " piece " << n;
        }
    }
}

TEST(Regles, DeplPosMarksTheDestinationsOnTheGame)
{
    Rizev_Virovoves jeu;
    jeu.DeplPos(jeu.pions[3]);
    EXPECT_EQ(jeu.SurDamier(5, 9), MARQUE_POSSIBLE);
    EXPECT_EQ(jeu.SurDamier(5, 13), MARQUE_POSSIBLE);
    EXPECT_EQ(jeu.SurDamier(3, 11), 3); // the start keeps its piece: the search ran on a copy
    // A marked square is neither a step target nor a landing for the next piece.
    jeu.DeplPos(jeu.pions[6]);
    // On a new board piece 6 lists (9, 5) and (11, 5), but piece 3 has already marked (9, 5).
    EXPECT_EQ(liste(jeu.pions[6]), (Liste { { 11, 5 } }));
}

TEST(Regles, DeplPossiblesShowsWithoutChangingThePiece)
{
    Rizev_Virovoves jeu;
    jeu.damier.Plateau[9][13] = MARQUE_POSSIBLE;
    // A false count, so that any write to the piece's own list shows up in the check below.
    jeu.pions[3].nbmouvementspossibles = 0;
    jeu.DeplPossibles(3, 11);
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++) {
            bool attendu = (i == 5 && (j == 9 || j == 13));
            EXPECT_EQ(jeu.damier.Plateau[i][j] == MARQUE_POSSIBLE, attendu) << i << "," << j;
        }
    EXPECT_EQ(jeu.pions[3].nbmouvementspossibles, 0);
    EXPECT_TRUE(MP[0] == Point(9, 5));

    // A cell without a piece, or outside the grid, leaves no mark at all.
    for (auto [i, j] : std::vector<std::pair<int, int>> { { 9, 13 }, { 0, 0 }, { 9, 14 }, { -1, 5 },
             { 5, 28 }, { 20, 13 }, { 1000000, -1000000 } }) {
        jeu.DeplPossibles(3, 11);
        Damier avant(jeu.damier);
        jeu.DeplPossibles(i, j);
        // The expected board is the earlier one without its marks: a call that finds no piece
        // still clears what the previous call displayed.
        avant.Effacer_Possibles();
        for (int r = 0; r < NB_LIGNES; r++)
            for (int c = 0; c < NB_COLONNES; c++)
                EXPECT_EQ(jeu.damier.Plateau[r][c], avant.Plateau[r][c]) << i << "," << j;
    }
}

TEST(Regles, MovablePiecesCountsWithTheEarlierMarksInPlace)
{
    Rizev_Virovoves jeu;
    // The result adds up destinations, not pieces. Taken in number order, piece 3 marks two
    // squares, piece 4 two more, and piece 5 only (17, 5), as (13, 5) is taken; pieces 6 to 9 find
    // theirs all marked. That makes 2 + 2 + 1 = 5.
    EXPECT_EQ(jeu.nb_pions_deplacables(0), 5);
    std::set<std::pair<int, int>> marques;
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            if (jeu.damier.Plateau[i][j] == MARQUE_POSSIBLE)
                marques.insert({ j, i });
    EXPECT_EQ(marques,
        (std::set<std::pair<int, int>> { { 9, 5 }, { 11, 5 }, { 13, 5 }, { 15, 5 }, { 17, 5 } }));

    // With the marks cleared before each piece, pieces 3 to 9 have two destinations each.
    Rizev_Virovoves neuf;
    int total = 0;
    for (int n = 0; n < 10; n++) {
        neuf.damier.Effacer_Possibles();
        neuf.DeplPos(neuf.pions[n]);
        total += neuf.pions[n].nbmouvementspossibles;
        EXPECT_EQ(neuf.pions[n].nbmouvementspossibles, n < 3 ? 0 : 2) << n;
    }
    EXPECT_EQ(total, 14);
}

// Places side s's ten pieces on the given rows, left to right from the row's first hole.
static void range(Rizev_Virovoves& jeu, int s, const std::vector<int>& lignes)
{
    // All ten are lifted before any is put down, so a side can be laid out again on rows it
    // already occupies.
    for (int k = 0; k < 10; k++) {
        Pion& p = jeu.pions[s * 10 + k];
        jeu.damier.Plateau[p.position.Y][p.position.X] = TROU_VIDE;
    }
    int k = 0;
    for (int ligne : lignes)
        for (int j = 0; j < NB_COLONNES && k < 10; j++)
            if (jeu.damier.Plateau[ligne][j] == TROU_VIDE) {
                jeu.damier.Plateau[ligne][j] = s * 10 + k;
                jeu.pions[s * 10 + k].Placer(ligne, j);
                if (++k == 10)
                    break;
            }
    ASSERT_EQ(k, 10);
}

TEST(Regles, EndOfGameTests)
{
    // Each row is filled before the next is used. For rows 12 to 17, row 12 takes six pieces in
    // columns 8 to 18 and row 13 the other four, so the later rows stay empty. The near-win limit
    // is row 12 for side 0 and row 6 for side 5.
    struct {
        const char* nom;
        int cote;
        std::vector<int> lignes;
        int gagne, presque;
    } cas[] = {
        { "side 0 at home", 0, { 1, 2, 3, 4 }, 0, 0 },
        { "side 0 in the opposite point", 0, { 17, 16, 15, 14 }, 1, 1 },
        { "side 0 within six rows", 0, { 12, 13, 14, 15, 16, 17 }, 0, 1 },
        { "side 0 one piece on row 11", 0, { 11, 13, 14, 15, 16, 17 }, 0, 0 },
        { "side 5 at home", 5, { 17, 16, 15, 14 }, 0, 0 },
        { "side 5 in the opposite point", 5, { 1, 2, 3, 4 }, 1, 1 },
        { "side 5 within six rows", 5, { 6, 5, 4, 3 }, 0, 1 },
    };
    for (auto& c : cas) {
        Rizev_Virovoves jeu;
        // The other side goes first: range skips occupied holes, so a point still held by its
        // owner could not receive the side under test.
        if (c.cote == 0)
            range(jeu, 5, { 9, 10 }); // out of the way
        else
            range(jeu, 0, { 9, 8 });
        range(jeu, c.cote, c.lignes);
        EXPECT_EQ(jeu.JoueurGagne(c.cote), c.gagne) << c.nom;
        EXPECT_EQ(jeu.JoueurGagnePresque(c.cote), c.presque) << c.nom;
    }
    // The idle sides start within five rows of their goal hole; only the playing sides matter.
    Rizev_Virovoves jeu;
    for (int s : { 0, 5 }) {
        EXPECT_EQ(jeu.JoueurGagne(s), 0);
        EXPECT_EQ(jeu.JoueurGagnePresque(s), 0);
    }
}

TEST(Regles, BlockedSideAndItsMarks)
{
    Rizev_Virovoves jeu;
    jeu.damier.Plateau[9][13] = MARQUE_POSSIBLE;
    // Side 0 counts as blocked although pieces 3 to 9 can move; pieces 0 to 2 cannot.
    EXPECT_EQ(jeu.JoueurBloque(0), 1);
    EXPECT_EQ(jeu.JoueurBloque(5), 1);
    for (auto& ligne : jeu.damier.Plateau)
        for (int code : ligne)
            EXPECT_NE(code, MARQUE_POSSIBLE);

    // Once the home point has room, nothing is stuck there.
    jeu.DeplacerPion(3, 9, 5);
    jeu.DeplacerPion(6, 11, 5);
    jeu.DeplacerPion(4, 13, 5);
    // This hole is free only because piece 3 left it first. Moving piece 1 out of (12, 2) in turn
    // gives the tip piece a step.
    jeu.DeplacerPion(1, 11, 3);
    jeu.DeplacerPion(7, 15, 5);
    EXPECT_EQ(jeu.JoueurBloque(0), 0);
}
