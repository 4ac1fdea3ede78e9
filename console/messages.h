// The console program's texts, written to standard output in Latin-1.
#ifndef MESSAGES_H
#define MESSAGES_H

// Side 0 speaks as the computer, side 5 as the person at the console, although the computer
// plays both. Neither message ends the line; any other side prints nothing.
void AfficheGagne(int num);
void AfficheSuivant(int num);

// The five entries and the prompt "choix :", without a line end; nothing is read.
void AfficheMenu();

// A game stopped without a winner: the record reached its capacity, or neither side can move.
void AfficheNulleLongue();
void AfficheNulleBloquee();

#endif
