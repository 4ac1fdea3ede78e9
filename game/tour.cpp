// The computer's turn: choose a move, record it, publish it to the Tk script, make it.
#include "game/tour.h"

#include "record/coups.h"
#include "record/notation.h"

#include <cstdio>

static const int PROFONDEUR = 2;
// Near the end a third ply lets the search see its own finishing move.
static const int PROFONDEUR_FIN = 3;

// The first candidate in search order (first piece by number with a move, its first entry), or
// (0, 0) when the side cannot move at all. Refreshes the side's move lists and leaves no mark.
static Point PremierCoupPossible(Rizev_Virovoves& jeu, int numero, int& noPion)
{
    for (int k = 0; k < 10; k++) {
        Pion& p = jeu.pions[numero * 10 + k];
        jeu.DeplPos(p);
        jeu.damier.Effacer_Possibles();
        if (p.nbmouvementspossibles > 0) {
            noPion = p.numero;
            return p.mouvementspossibles[0];
        }
    }
    return Point();
}

int CoupsDistincts(Rizev_Virovoves& jeu, int numero, CoupDistinct* liste)
{
    int nb = 0;
    jeu.damier.Effacer_Possibles();
    for (int k = 0; k < 10; k++) {
        Pion& p = jeu.pions[numero * 10 + k];
        jeu.DeplPos(p);
        jeu.damier.Effacer_Possibles();
        const int debut = nb;
        for (int i = 0; i < p.nbmouvementspossibles; i++) {
            bool vu = false;
            for (int j = debut; j < nb && !vu; j++)
                vu = liste[j].arrivee == p.mouvementspossibles[i];
            if (!vu)
                liste[nb++] = CoupDistinct { p.numero, p.mouvementspossibles[i] };
        }
    }
    return nb;
}

void JouerCoupChoisi(Rizev_Virovoves& jeu, int pion, Point arrivee)
{
    if (pion < 0) {
        // The script still needs a fresh "no move" text.
        if (TCLTK)
            jeu.Chin2Dam(0, 0, 0, 0, 0, COUP);
        return;
    }
    const Point depart = jeu.pions[pion].position;
    jeu.memorise_coup(depart.X, depart.Y, arrivee.X, arrivee.Y);
    if (TCLTK)
        jeu.Chin2Dam(pion, depart.X, depart.Y, arrivee.X, arrivee.Y, COUP);
    jeu.DeplacerPion(pion, arrivee.X, arrivee.Y);
}

bool TourOrdi(Rizev_Virovoves& jeu, int numero, int lsa)
{
    const int avant = nbcoups;
    jeu.Ordi_Jouer_Lsa(numero, lsa);
    return nbcoups != avant;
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
    return ChoisirMeilleurCoup(
        numero, no_pion, 1, JoueurGagnePresque(numero) ? PROFONDEUR_FIN : PROFONDEUR, 1);
}

int Rizev_Virovoves::JouerCoupOrdi(int numero, int no_pion, Point coup)
{
    // (0, 0) means the choice accepted no candidate; it is not a hole, so never play it.
    if (coup == Point()) {
        no_pion = numero * 10;
        coup = PremierCoupPossible(*this, numero, no_pion);
        if (coup == Point())
            no_pion = -1; // no legal move: the turn passes
    }
    JouerCoupChoisi(*this, no_pion, coup);
    return 1;
}

int Rizev_Virovoves::Joueur(int numero) { return 1; }
