/*
 * Writes the console program's fixed French texts, choosing by side where the wording depends on
 * it; accented letters are given as Latin-1 byte escapes.
 */
#include "console/messages.h"

#include <cstdio>

void AfficheGagne(int num)
{
    if (num == 0)
        fputs("J'ai gagn\xe9 !", stdout);
    else if (num == 5)
        fputs("Vous avez gagn\xe9, bravo !", stdout);
}

void AfficheSuivant(int num)
{
    if (num == 0)
        fputs("\xe0 vous de jouer ...", stdout);
    else if (num == 5)
        fputs("Je cherche ...", stdout);
}

void AfficheMenu()
{
    fputs("1.Machine-Machine\n"
          "2.Vous-Machine\n"
          "3.Machine-Vous\n"
          "4.Joueur1-Joueur2\n"
          "5.Quitter\n"
          "choix :",
        stdout);
}

void AfficheNulleLongue()
{
    // The literal is split after \xe9 because a hex escape takes in every hex digit that follows,
    // and the next letter, e, is one.
    fputs("Partie nulle : 1000 coups sans vainqueur, partie non enregistr\xe9"
          "e\n",
        stdout);
}

void AfficheNulleBloquee()
{
    fputs("Partie nulle : aucun camp ne peut jouer, partie non enregistr\xe9"
          "e\n",
        stdout);
}
