// The move text and the possibles list published in COUP and POSS.
#include "board/dames.h"
#include "record/notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const int GARDE = 32;

// COUP and POSS point into buffers of their capacity followed by guard bytes, all filled with
// 'x' first, so a test sees both a byte written past the capacity and a byte left uncleared.
class Notation : public ::testing::Test {
protected:
    std::vector<char> coup = std::vector<char>(TAILLE_COUP + GARDE, 'x');
    std::vector<char> poss = std::vector<char>(TAILLE_POSS + GARDE, 'x');
    Rizev_Virovoves jeu;

    void SetUp() override
    {
        COUP = coup.data();
        POSS = poss.data();
    }
    void TearDown() override
    {
        COUP = nullptr;
        POSS = nullptr;
    }
};

// The buffer holds texte, then NULs up to its capacity, and the guard bytes are untouched.
void Verifie(const std::vector<char>& tampon, int capacite, const std::string& texte)
{
    ASSERT_LT(texte.size(), static_cast<size_t>(capacite));
    std::string attendu = texte + std::string(capacite - texte.size(), '\0');
    attendu += std::string(tampon.size() - capacite, 'x');
    EXPECT_EQ(std::string(tampon.begin(), tampon.end()), attendu);
}

void Marque(Rizev_Virovoves& jeu, std::vector<std::pair<int, int>> cases, int code)
{
    for (auto [ligne, colonne] : cases)
        jeu.damier.Plateau[ligne][colonne] = code;
}

} // namespace

TEST_F(Notation, MoveTextHasFiveTwoDigitFields)
{
    struct {
        int no, oldx, oldy, newx, newy;
        const char* texte;
    } cas[] = {
        { 0, 0, 0, 0, 0, "00 00 00 00 00" },
        { 3, 12, 2, 13, 3, "03 12 02 13 03" },
        { 56, 10, 14, 9, 13, "56 10 14 09 13" },
        { 59, 27, 19, 1, 17, "59 27 19 01 17" },
        // Outside the two-digit field: negatives as 0, larger values keep their last two digits.
        { -1, -5, -100, 7, 0, "00 00 00 07 00" },
        { 123, 100, 99, 105, 2147483647, "23 00 99 05 47" },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.texte);
        std::fill(coup.begin(), coup.end(), 'x');
        jeu.Chin2Dam(c.no, c.oldx, c.oldy, c.newx, c.newy, COUP);
        Verifie(coup, TAILLE_COUP, c.texte);
        Verifie(poss, TAILLE_POSS, "");
        char texte[TAILLE_COUP + GARDE];
        std::fill(texte, texte + sizeof texte, 'x');
        EXPECT_EQ(TexteDuCoup(c.no, c.oldx, c.oldy, c.newx, c.newy, texte), texte);
        Verifie(std::vector<char>(texte, texte + sizeof texte), TAILLE_COUP, c.texte);
    }
}

TEST_F(Notation, MoveTextReadsBack)
{
    for (int v = 0; v < 100; v++) {
        const int valeurs[5] = { v, 99 - v, v % 28, v % 20, (7 * v) % 100 };
        jeu.Chin2Dam(valeurs[0], valeurs[1], valeurs[2], valeurs[3], valeurs[4], COUP);
        int lus[5] = { -1, -1, -1, -1, -1 };
        jeu.Dam2Chin(lus[0], lus[1], lus[2], lus[3], lus[4], COUP);
        for (int k = 0; k < 5; k++)
            EXPECT_EQ(lus[k], valeurs[k]) << COUP;
    }
}

TEST_F(Notation, PossiblesListNamesMarkedCellsInScanOrder)
{
    struct {
        const char* nom;
        std::vector<std::pair<int, int>> marques; // (row, column), in any order
        std::vector<std::pair<int, int>> passages;
        const char* liste;
    } cas[] = {
        { "no mark", {}, {}, "" },
        { "row before column, unpadded", { { 13, 25 }, { 5, 1 } }, {}, "P5-1 P13-25 " },
        { "one row", { { 13, 11 }, { 13, 9 } }, {}, "P13-9 P13-11 " },
        { "passage marks are not listed", { { 9, 15 } }, { { 9, 13 }, { 5, 9 } }, "P9-15 " },
        { "only passage marks", {}, { { 9, 13 } }, "" },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Rizev_Virovoves j;
        Marque(j, c.marques, MARQUE_POSSIBLE);
        Marque(j, c.passages, MARQUE_PASSAGE);
        const Damier avant(j.damier);
        j.Chin2Dam(0, 0, 0, 0, 0, POSS);
        Verifie(coup, TAILLE_COUP, "00 00 00 00 00");
        Verifie(poss, TAILLE_POSS, c.liste);
        EXPECT_EQ(std::memcmp(&avant, &j.damier, sizeof avant), 0) << "the board is only read";
    }
}

TEST_F(Notation, PossiblesListOfARealPieceLeavesPiecesOut)
{
    // Piece 6 stands at row 4, column 10 of a new game: two single steps down, no jump.
    jeu.DeplPossibles(4, 10);
    jeu.Chin2Dam(0, 0, 0, 0, 0, POSS);
    Verifie(poss, TAILLE_POSS, "P5-9 P5-11 ");
}

TEST_F(Notation, PossiblesListFitsItsBuffer)
{
    // Every cell of the grid marked: a reference list built the slow way, longer than the buffer.
    std::ostringstream toutes;
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            toutes << 'P' << i << '-' << j << ' ';
    ASSERT_GT(toutes.str().size(), 999u);
    for (auto& ligne : jeu.damier.Plateau)
        for (int& cellule : ligne)
            cellule = MARQUE_POSSIBLE;
    jeu.Chin2Dam(0, 0, 0, 0, 0, POSS);
    Verifie(poss, TAILLE_POSS, toutes.str().substr(0, 999));

    // Every hole marked, the most a board can really carry, fits whole.
    Rizev_Virovoves vide;
    vide.damier = Damier();
    int trous = 0;
    for (auto& ligne : vide.damier.Plateau)
        for (int& cellule : ligne)
            if (cellule == TROU_VIDE) {
                cellule = MARQUE_POSSIBLE;
                trous++;
            }
    ASSERT_EQ(trous, 121);
    vide.Chin2Dam(0, 0, 0, 0, 0, POSS);
    const std::string liste(POSS);
    EXPECT_EQ(std::count(liste.begin(), liste.end(), 'P'), 121);
    EXPECT_EQ(liste.substr(0, 18), "P1-13 P2-12 P2-14 ");
    EXPECT_EQ(liste.substr(liste.size() - 7), "P17-13 ");
    EXPECT_EQ(POSS[TAILLE_POSS - 1], '\0');
}

TEST_F(Notation, NullBuffersAreNotWritten)
{
    Marque(jeu, { { 5, 1 } }, MARQUE_POSSIBLE);
    struct {
        bool coup, poss;
    } cas[] = { { false, true }, { true, false }, { false, false } };
    for (auto& c : cas) {
        SCOPED_TRACE(std::string("COUP ") + (c.coup ? "set" : "null") + ", POSS "
            + (c.poss ? "set" : "null"));
        std::fill(coup.begin(), coup.end(), 'x');
        std::fill(poss.begin(), poss.end(), 'x');
        COUP = c.coup ? coup.data() : nullptr;
        POSS = c.poss ? poss.data() : nullptr;
        jeu.Chin2Dam(56, 10, 14, 9, 13, COUP);
        if (c.coup)
            Verifie(coup, TAILLE_COUP, "56 10 14 09 13");
        if (c.poss)
            Verifie(poss, TAILLE_POSS, "P5-1 ");
    }
}

TEST_F(Notation, Dam2ChinReadsDigitPairsUpToTheTerminator)
{
    struct {
        const char* nom;
        std::string octets; // the text and what follows its NUL in the caller's buffer
        bool nul;
        int valeurs[5];
    } cas[] = {
        { "a move", "56 10 14 09 13", false, { 56, 10, 14, 9, 13 } },
        { "blanks not examined", "03x12x02x13x03", false, { 3, 12, 2, 13, 3 } },
        { "past 14 characters ignored", "03 12 02 13 0399", false, { 3, 12, 2, 13, 3 } },
        { "non-digits stored unchanged", "-1 ab cd ef gh", false, { -29, 540, 562, 584, 606 } },
        { "short text padded with '0'", "03 1", false, { 3, 10, 0, 0, 0 } },
        { "one character", "7", false, { 70, 0, 0, 0, 0 } },
        { "empty", "", false, { 0, 0, 0, 0, 0 } },
        { "null", "", true, { 0, 0, 0, 0, 0 } },
        { "nothing read past the NUL", std::string("12\0 99 99 99 99", 15), false,
            { 12, 0, 0, 0, 0 } },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Exactly the bytes of the case and one NUL: reading further would leave the block.
        std::vector<char> texte(c.octets.begin(), c.octets.end());
        texte.push_back('\0');
        Rizev_Virovoves j;
        Marque(j, { { 5, 9 }, { 13, 25 } }, MARQUE_POSSIBLE);
        Marque(j, { { 9, 13 } }, MARQUE_PASSAGE);
        int v[5] = { -7, -7, -7, -7, -7 };
        j.Dam2Chin(v[0], v[1], v[2], v[3], v[4], c.nul ? nullptr : texte.data());
        for (int k = 0; k < 5; k++)
            EXPECT_EQ(v[k], c.valeurs[k]) << "field " << k;
        EXPECT_EQ(j.SurDamier(5, 9), TROU_VIDE);
        EXPECT_EQ(j.SurDamier(13, 25), TROU_VIDE);
        EXPECT_EQ(j.SurDamier(9, 13), MARQUE_PASSAGE) << "only the destination marks go";
    }
}
