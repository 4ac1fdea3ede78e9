// The computer's turn: choose a move, record it, publish it to the Tk script, make it.
#include "board/dames.h"
#include "record/notation.h"

#include <cstdio>

static const int PROFONDEUR = 2;
// Near the end a third ply lets the search see its own finishing move.
static const int PROFONDEUR_FIN = 3;

// The first candidate in search order (first piece by number with a move, its first entry), or
// (0, 0) when the side cannot move at all. Refreshes the side's move lists and leaves no mark.
static Point PremierCoupPossible(Rizev_Virovoves& jeu, int numero, int& no_pion)
{
    for (int nop = 0; nop < 10; nop++) {
        Pion& p = jeu.pions[numero * 10 + nop];
        jeu.DeplPos(p);
        jeu.damier.Effacer_Possibles();
        if (p.nbmouvementspossibles > 0) {
            no_pion = p.numero;
            return p.mouvementspossibles[0];
        }
    }
    return Point();
}

int Rizev_Virovoves::Ordi_Jouer_Lsa(int numero, int lsa)
{
    int no_pion = numero * 10;
    const Point coup = ChoisirCoupOrdi(numero, lsa, no_pion);
    return JouerCoupOrdi(numero, no_pion, coup);
}

Point Rizev_Virovoves::ChoisirCoupOrdi(int numero, int lsa, int& no_pion)
{
    // A display's marks are not empty holes for the generators: they would hide destinations.
    damier.Effacer_Possibles();
    int unix = UNIX ? 1 : 0;
    int experience = lsa && unix == 1;
    fputs(experience ? "\xe0 LSA .......\n" : "\xe0 l'ordi ......\n", stdout);

    if (experience)
        return MeilleurCoupParLExperience(numero, no_pion);
    return ChoisirMeilleurCoup(numero, no_pion, 1, JoueurGagnePresque(numero) ? PROFONDEUR_FIN : PROFONDEUR, 1);
}

int Rizev_Virovoves::JouerCoupOrdi(int numero, int no_pion, Point coup)
{
    // (0, 0) means the choice accepted no candidate; it is not a hole, so never play it.
    if (coup == Point()) {
        no_pion = numero * 10;
        coup = PremierCoupPossible(*this, numero, no_pion);
        if (coup == Point()) {
            // No legal move: the turn passes. The script still needs a fresh "no move" text.
            if (TCLTK)
                Chin2Dam(0, 0, 0, 0, 0, COUP);
            return 1;
        }
    }

    Point depart = pions[no_pion].position;
    memorise_coup(depart.X, depart.Y, coup.X, coup.Y);
    if (TCLTK)
        Chin2Dam(no_pion, depart.X, depart.Y, coup.X, coup.Y, COUP);
    DeplacerPion(no_pion, coup.X, coup.Y);
    return 1;
}

int Rizev_Virovoves::Joueur(int numero)
{
    return 1;
}
