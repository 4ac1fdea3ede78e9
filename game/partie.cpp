/*
 * Places the six sides' pieces on the star and moves them, keeping two records in step: each
 * piece's own position and the board cell that holds its number. Initialising lays the holes
 * first, then the pieces.
 */
#include "board/dames.h"

#include <cassert>

Rizev_Virovoves::Rizev_Virovoves() { InitRizev_Virovoves(); }

void Rizev_Virovoves::operator=(Rizev_Virovoves dc)
{
    damier = dc.damier;
    for (int n = 0; n < NB_PIONS; n++)
        pions[n] = dc.pions[n];
}

void Rizev_Virovoves::InitRizev_Virovoves()
{
    damier.PoserEtoile();
    // Sides 0 and 5 aim one row past the opposite tip: 18 where side 5's tip is row 17, and 0
    // where side 0's is row 1.
    triangle(0, 9, bleuclair, 1, 13, 13, 18, 13, 1);
    triangle(10, 19, violet, 8, 4, 4, 10, 22, -1);
    triangle(20, 29, jaune, 8, 22, 22, 10, 4, -1);
    triangle(30, 39, vert, 10, 4, 4, 8, 22, 1);
    triangle(40, 49, cyan, 10, 22, 22, 8, 4, 1);
    triangle(50, 59, rouge, 17, 13, 13, 0, 13, -1);
}

// Rows of 1, 2, 3, 4 pieces from the side's tip; the tenth piece ends the fourth row.
void Rizev_Virovoves::triangle(
    int num, int fin, Couleur coul, int i, int j, int k, int buty, int butx, int incr)
{
    // For side 0, row 1 gets column 13, row 2 columns 12 and 14, and row 4 columns 10, 12, 14 and
    // 16.
    while (num <= fin && num < NB_PIONS) {
        for (int m = j; m <= k && num <= fin && num < NB_PIONS; m += 2) {
            Pion& p = pions[num];
            p.numero = num;
            p.couleur = coul;
            p.but = Point(butx, buty);
            p.Placer(i, m);
            damier.Plateau[i][m] = num;
            num++;
        }
        i += incr;
        j -= 1;
        k += 1;
    }
}

int Rizev_Virovoves::SurDamier(int i, int j) { return damier.Case(i, j); }

void Rizev_Virovoves::DeplacerPion(int numero_pion, int newx, int newy)
{
    assert(numero_pion >= 0 && numero_pion < NB_PIONS);
    assert(damier.Case(newy, newx) != HORS_DAMIER);
    Pion& p = pions[numero_pion];
    // Must come before Placer, which replaces the position read here.
    damier.Plateau[p.position.Y][p.position.X] = TROU_VIDE;
    p.Placer(newy, newx);
    damier.Plateau[newy][newx] = numero_pion;
}

void Rizev_Virovoves::Afficher() { damier.Afficher(); }

void Rizev_Virovoves::AfficherDeplacement(int numero_pion, int newx, int newy)
{
    damier.Afficher();
}
