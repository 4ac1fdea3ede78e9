#include "board/dames.h"
#include "board/geometrie.h"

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
static inline void Ajoute(int x, int y, int& nbpos)
{
    if (nbpos < 0 || nbpos >= NB_MOUVEMENTS)
        return;
    MP[nbpos].X = x;
    MP[nbpos].Y = y;
    nbpos++;
}

int Damier::SimpleDepl(int x, int y, int& nbpos)
{
    for (const auto& d : PAS)
        if (Vide(x + d[0], y + d[1]))
            Ajoute(x + d[0], y + d[1], nbpos);
    return 1;
}

// Free for the path of a jump: an empty hole or either mark (a spacer never lies on a path).
static inline bool Libre(int code) { return code >= -9 && code <= -1; }

Point Damier::saut(int x, int y, int sens)
{
    if (sens < -2 || sens > 4 || sens == 0)
        return Point(); // no direction: the walk would never move
    int i = y, j = x;
    incrij(i, j, sens);
    int vide = 0;
    while (Libre(Case(i, j))) {
        vide++;
        incrij(i, j, sens);
    }
    if (Case(i, j) == HORS_DAMIER)
        return Point();
    incrij(i, j, sens);
    int vide2 = 0;
    while (vide2 != vide && Libre(Case(i, j))) {
        vide2++;
        incrij(i, j, sens);
    }
    if (Case(i, j) == TROU_VIDE)
        return Point(j, i);
    return Point();
}

int Damier::Sauts(int x, int y, int nbsaut, int& nbpos)
{
    if (nbsaut >= NB_MOUVEMENTS)
        return 1;
    if (Case(y, x) == HORS_DAMIER)
        return 1;
    int nbposdep = nbpos;
    Plateau[y][x] = MARQUE_PASSAGE;
    Point arrivees[6];
    for (int d = 0; d < 6; d++)
        arrivees[d] = saut(x, y, SENS_SAUTS[d]);
    for (int d = 0; d < 6; d++)
        if (arrivees[d] != Point())
            Ajoute(arrivees[d].X, arrivees[d].Y, nbpos);
    for (int k = nbposdep; k < nbpos; k++)
        Sauts(MP[k].X, MP[k].Y, nbsaut + 1, nbpos);
    return 1;
}

namespace {

// The generators' list with, for each entry, the entry it was reached from (-1: the start).
struct ListeAvecParents {
    Point pos[NB_MOUVEMENTS];
    int parent[NB_MOUVEMENTS];
    int n = 0;
    void Ajoute(Point p, int depuis)
    {
        if (n >= NB_MOUVEMENTS)
            return;
        pos[n] = p;
        parent[n] = depuis;
        n++;
    }
};

// Sauts step for step, the same order, the same marks and the same cap, keeping parents.
void SautsAvecParents(Damier& d, int x, int y, int nbsaut, int depuis, ListeAvecParents& l)
{
    if (nbsaut >= NB_MOUVEMENTS || d.Case(y, x) == HORS_DAMIER)
        return;
    const int debut = l.n;
    d.Plateau[y][x] = MARQUE_PASSAGE;
    Point arrivees[6];
    for (int k = 0; k < 6; k++)
        arrivees[k] = d.saut(x, y, SENS_SAUTS[k]);
    for (int k = 0; k < 6; k++)
        if (arrivees[k] != Point())
            l.Ajoute(arrivees[k], depuis);
    for (int k = debut; k < l.n; k++)
        SautsAvecParents(d, l.pos[k].X, l.pos[k].Y, nbsaut + 1, k, l);
}

} // namespace

int Damier::CheminDuCoup(int oldx, int oldy, int newx, int newy, Point* chemin) const
{
    if (Case(oldy, oldx) == HORS_DAMIER || Case(newy, newx) == HORS_DAMIER)
        return 0;
    Damier d(*this);
    d.Effacer_Possibles();
    d.Effacer_Passage();
    // The search starts from the piece's origin with its destination empty.
    if (d.Plateau[oldy][oldx] < 0)
        d.Plateau[oldy][oldx] = d.Plateau[newy][newx];
    d.Plateau[newy][newx] = TROU_VIDE;
    if (d.Plateau[oldy][oldx] < 0)
        return 0;

    // The single steps come first in the list, as in DeplPos; only their number matters here.
    ListeAvecParents l;
    for (const auto& p : PAS) {
        if (!d.Vide(oldx + p[0], oldy + p[1]))
            continue;
        if (Point(oldx + p[0], oldy + p[1]) == Point(newx, newy)) {
            chemin[0] = Point(oldx, oldy);
            chemin[1] = Point(newx, newy);
            return 2;
        }
        l.Ajoute(Point(oldx + p[0], oldy + p[1]), -1);
    }
    const int nbpas = l.n;
    SautsAvecParents(d, oldx, oldy, 0, -1, l);
    for (int k = nbpas; k < l.n; k++) {
        if (l.pos[k] != Point(newx, newy))
            continue;
        int longueur = 0;
        for (int e = k; e >= 0; e = l.parent[e])
            longueur++;
        chemin[0] = Point(oldx, oldy);
        int i = longueur;
        for (int e = k; e >= 0; e = l.parent[e])
            chemin[i--] = l.pos[e];
        return longueur + 1;
    }
    return 0;
}
