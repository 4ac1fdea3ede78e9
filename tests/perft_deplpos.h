// The plain, obviously correct move generation the strong player's is checked against: DeplPos
// on a copy of the game per move.
#ifndef TESTS_PERFT_DEPLPOS_H
#define TESTS_PERFT_DEPLPOS_H

#include "board/dames.h"

#include <set>
#include <utility>
#include <vector>

// DeplPos's list of every piece of the side, each destination once, with the marks cleared.
inline std::vector<std::pair<int, Point>> CoupsDeplPos(Rizev_Virovoves jeu, int numero)
{
    std::vector<std::pair<int, Point>> liste;
    jeu.damier.Effacer_Possibles();
    for (int k = 0; k < 10; k++) {
        Pion& p = jeu.pions[numero * 10 + k];
        jeu.DeplPos(p);
        jeu.damier.Effacer_Possibles();
        std::set<std::pair<int, int>> vus;
        for (int i = 0; i < p.nbmouvementspossibles; i++) {
            Point a = p.mouvementspossibles[i];
            if (vus.insert({ a.X, a.Y }).second)
                liste.push_back({ p.numero, a });
        }
    }
    return liste;
}

// The number of move sequences of `profondeur` moves, sides 0 and 5 alternating from numero.
inline long long PerftDeplPos(const Rizev_Virovoves& jeu, int numero, int profondeur)
{
    if (profondeur == 0)
        return 1;
    std::vector<std::pair<int, Point>> liste = CoupsDeplPos(jeu, numero);
    if (profondeur == 1)
        return static_cast<long long>(liste.size());
    long long total = 0;
    for (auto& c : liste) {
        Rizev_Virovoves suite = jeu;
        suite.DeplacerPion(c.first, c.second.X, c.second.Y);
        total += PerftDeplPos(suite, 5 - numero, profondeur - 1);
    }
    return total;
}

#endif
