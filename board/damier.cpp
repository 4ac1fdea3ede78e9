/*
 * Builds the star board as a grid of cell codes in Plateau, copies and prints it, and wipes the
 * temporary marks of a search. Construction first sets the whole grid off-board, then lays two
 * overlapping triangles; no piece is placed here. Holes of a row stand two columns apart with a
 * spacer between them.
 */
#include "board/dames.h"

#include <cstdio>

Damier::Damier() { PoserEtoile(); }

// The star is two triangles of holes, one pointing down from row 1 and one up from row 17.
void Damier::PoserEtoile()
{
    initialiser_Damier();
    triangle(1, 13, 13, 1);
    // The triangles share rows 5 to 13. Row 5 starts at column 9 in the first and column 1 in the
    // second, both odd, so holes fall on holes.
    triangle(17, 13, 13, -1);
}

void Damier::operator=(const Damier& d1)
{
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            Plateau[i][j] = d1.Plateau[i][j];
}

void Damier::initialiser_Damier()
{
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            Plateau[i][j] = HORS_DAMIER;
}

// Lays rows i, i + incr, ... each one hole wider on both sides, until the first column would
// leave the grid.
void Damier::triangle(int i, int j, int k, int incr)
{
    while (j > 0 && i >= 0 && i < NB_LIGNES && k < NB_COLONNES) {
        Plateau[i][j] = TROU_VIDE;
        for (int m = j + 1; m < k; m += 2) {
            Plateau[i][m] = ESPACEUR;
            Plateau[i][m + 1] = TROU_VIDE;
        }
        i += incr;
        j -= 1;
        k += 1;
    }
}

void Damier::Afficher()
{
    char ligne[NB_COLONNES + 1];
    for (int i = 0; i < NB_LIGNES; i++) {
        for (int j = 0; j < NB_COLONNES; j++) {
            int code = Plateau[i][j];
            char c;
            switch (code) {
            case HORS_DAMIER:
                c = '#';
                break;
            case ESPACEUR:
                c = ' ';
                break;
            case TROU_VIDE:
                c = '.';
                break;
            case MARQUE_PASSAGE:
                c = '-';
                break;
            case MARQUE_POSSIBLE:
                c = ',';
                break;
            default:
                // The tens of a piece's code give its side: 37 prints as '3'.
                c = static_cast<char>('0' + code / 10);
            }
            ligne[j] = c;
        }
        ligne[NB_COLONNES] = '\n';
        fwrite(ligne, 1, sizeof ligne, stdout);
    }
}

// The jump search marks its starting cell too, overwriting a piece's code there. This pass leaves
// that cell an empty hole; it does not bring the piece back.
void Damier::Effacer_Passage()
{
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            if (Plateau[i][j] == MARQUE_PASSAGE)
                Plateau[i][j] = TROU_VIDE;
}

void Damier::Effacer_Possibles()
{
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            if (Plateau[i][j] == MARQUE_POSSIBLE)
                Plateau[i][j] = TROU_VIDE;
}

// Takes column then row, the reverse of Case. A marked hole does not count as empty.
int Damier::Vide(int x, int y) { return Case(y, x) == TROU_VIDE; }
