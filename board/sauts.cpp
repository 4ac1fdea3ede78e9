#include "board/dames.h"

MouvementsPossibles MP;

void incrij(int& i, int& j, int sens)
{
    switch (sens) {
    case -2:
        j -= 2;
        break;
    case -1:
        j += 2;
        break;
    case 1:
        i -= 1;
        j -= 1;
        break;
    case 2:
        i -= 1;
        j += 1;
        break;
    case 3:
        i += 1;
        j -= 1;
        break;
    case 4:
        i += 1;
        j += 1;
        break;
    default:
        break;
    }
}

// A full list drops further results instead of writing past its end.
static inline void ajoute(int x, int y, int& nbpos)
{
    if (nbpos < 0 || nbpos >= NB_MOUVEMENTS)
        return;
    MP[nbpos].X = x;
    MP[nbpos].Y = y;
    nbpos++;
}

int Damier::SimpleDepl(int x, int y, int& nbpos)
{
    static const int pas[6][2] = { { -1, -1 }, { -1, 1 }, { -2, 0 }, { 2, 0 }, { 1, -1 }, { 1, 1 } };
    for (const auto& d : pas)
        if (Vide(x + d[0], y + d[1]))
            ajoute(x + d[0], y + d[1], nbpos);
    return 1;
}

// Free for the path of a jump: an empty hole or either mark (a spacer never lies on a path).
static inline bool libre(int code)
{
    return code >= -9 && code <= -1;
}

Point Damier::saut(int x, int y, int sens)
{
    if (sens < -2 || sens > 4 || sens == 0)
        return Point(); // no direction: the walk would never move
    int i = y, j = x;
    incrij(i, j, sens);
    int vide = 0;
    while (libre(Case(i, j))) {
        vide++;
        incrij(i, j, sens);
    }
    if (Case(i, j) == HORS_DAMIER)
        return Point();
    incrij(i, j, sens);
    int vide_2 = 0;
    while (vide_2 != vide && libre(Case(i, j))) {
        vide_2++;
        incrij(i, j, sens);
    }
    if (Case(i, j) == TROU_VIDE)
        return Point(j, i);
    return Point();
}

int Damier::Sauts(int x, int y, int nbsaut, int& nbpos)
{
    static const int sens[6] = { -2, -1, 1, 2, 3, 4 };
    if (nbsaut >= NB_MOUVEMENTS)
        return 1;
    if (Case(y, x) == HORS_DAMIER)
        return 1;
    int nbposdep = nbpos;
    Plateau[y][x] = MARQUE_PASSAGE;
    Point arrivees[6];
    for (int d = 0; d < 6; d++)
        arrivees[d] = saut(x, y, sens[d]);
    for (int d = 0; d < 6; d++)
        if (arrivees[d] != Point())
            ajoute(arrivees[d].X, arrivees[d].Y, nbpos);
    for (int k = nbposdep; k < nbpos; k++)
        Sauts(MP[k].X, MP[k].Y, nbsaut + 1, nbpos);
    return 1;
}
