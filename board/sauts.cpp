#include "board/dames.h"
#include "board/geometrie.h"

MouvementsPossibles MP;

void incrij(int& i, int& j, int sens)
{
    const int d = DirectionDuSens(sens);
    if (d < 0)
        return;
    i += PAS[d][1];
    j += PAS[d][0];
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

namespace {

// Free for the path of a jump: an empty hole or either mark (a spacer never lies on a path).
inline bool Libre(int code) { return code >= -9 && code <= -1; }

// Damier::saut in direction d: as many free holes after the jumped piece as before it.
Point SautVers(const Damier& damier, int x, int y, int d)
{
    const int dx = PAS[d][0], dy = PAS[d][1];
    int i = y + dy, j = x + dx;
    int vide = 0;
    while (Libre(damier.Case(i, j))) {
        vide++;
        i += dy;
        j += dx;
    }
    if (damier.Case(i, j) == HORS_DAMIER)
        return Point();
    i += dy;
    j += dx;
    int vide2 = 0;
    while (vide2 != vide && Libre(damier.Case(i, j))) {
        vide2++;
        i += dy;
        j += dx;
    }
    if (damier.Case(i, j) == TROU_VIDE)
        return Point(j, i);
    return Point();
}

// MP from the caller's counter on, as the jump search's list; MP keeps no parents.
struct ListeMP {
    int& n;
    int Taille() const { return n; }
    Point Position(int k) const { return MP[k]; }
    void Ajoute(Point p, int) { ::Ajoute(p.X, p.Y, n); }
};

// The generators' list with, for each entry, the entry it was reached from (-1: the start).
struct ListeAvecParents {
    Point pos[NB_MOUVEMENTS];
    int parent[NB_MOUVEMENTS];
    int n = 0;
    int Taille() const { return n; }
    Point Position(int k) const { return pos[k]; }
    void Ajoute(Point p, int depuis)
    {
        if (n >= NB_MOUVEMENTS)
            return;
        pos[n] = p;
        parent[n] = depuis;
        n++;
    }
};

// The jump search, depth first: the landings of the six jumps from (x, y) in ORDRE_SAUTS's order,
// then the search from each of them in turn; the start and every landing are marked so that no
// hole is entered twice. depuis is the entry (x, y) stands at in the list, -1 for the start.
template <class Liste>
void ChercherSauts(Damier& damier, int x, int y, int nbsaut, int depuis, Liste& liste)
{
    if (nbsaut >= NB_MOUVEMENTS || damier.Case(y, x) == HORS_DAMIER)
        return;
    const int debut = liste.Taille();
    damier.Plateau[y][x] = MARQUE_PASSAGE;
    Point arrivees[NB_DIRECTIONS];
    for (int k = 0; k < NB_DIRECTIONS; k++)
        arrivees[k] = SautVers(damier, x, y, ORDRE_SAUTS[k]);
    for (const Point& a : arrivees)
        if (a != Point())
            liste.Ajoute(a, depuis);
    for (int k = debut; k < liste.Taille(); k++) {
        const Point p = liste.Position(k);
        ChercherSauts(damier, p.X, p.Y, nbsaut + 1, k, liste);
    }
}

} // namespace

Point Damier::saut(int x, int y, int sens)
{
    const int d = DirectionDuSens(sens);
    if (d < 0)
        return Point(); // no direction: the walk would never move
    return SautVers(*this, x, y, d);
}

int Damier::Sauts(int x, int y, int nbsaut, int& nbpos)
{
    ListeMP liste { nbpos };
    ChercherSauts(*this, x, y, nbsaut, -1, liste);
    return 1;
}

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
    ChercherSauts(d, oldx, oldy, 0, -1, l);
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
