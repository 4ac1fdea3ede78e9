// The move text and the possibles list published to the Tk script.
#ifndef NOTATION_H
#define NOTATION_H

const int TAILLE_COUP = 15;
const int TAILLE_POSS = 1000;

// Buffers of TAILLE_COUP and TAILLE_POSS bytes, allocated by the graphical program at every new
// game with Tcl's allocator; null in the console program, where nothing is published.
extern char* COUP;
extern char* POSS;

#endif
