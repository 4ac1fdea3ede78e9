/*
 * Keeps a piece's colour, position and list of possible moves, and prints its numero as one
 * character.
 */
#include "board/dames.h"

#include <cstdio>

Pion::Pion()
    : numero(0)
    , couleur(noir)
    , nbmouvementspossibles(0)
{
}

Pion::Pion(Couleur c, int x, int y)
    : couleur(c)
    , position(x, y)
    , nbmouvementspossibles(0)
{
}

void Pion::operator=(Pion p)
{
    numero = p.numero;
    couleur = p.couleur;
    position = p.position;
    but = p.but;
    nbmouvementspossibles = p.nbmouvementspossibles;
    // Copies just the entries in use; older ones past the new count stay in place and must not be
    // read.
    for (int k = 0; k < p.nbmouvementspossibles && k < NB_MOUVEMENTS; k++)
        mouvementspossibles[k] = p.mouvementspossibles[k];
}

void Pion::Placer(int ligne, int colonne)
{
    position.X = colonne;
    position.Y = ligne;
}

void Pion::Afficher() { putchar(48 + numero); }
