// The record of the current game, and the game and results files it is stored to.
#ifndef COUPS_H
#define COUPS_H

#include <string>

#include "text/String.h"
#include <fstream>

// Capacity of the game record. Rizev_Virovoves::memorise_coup records nothing once it is full
// (nbcoups stays NB_COUPS_MAX): a caller that records a scratch move and takes it back with
// EnleveUnCoup must first check nbcoups < NB_COUPS_MAX, or it takes back a real move.
const int NB_COUPS_MAX = 1000;

// Kept for their names; store writes through POSIX calls (see record/stockage.cpp).
extern std::ofstream fpartie;
extern std::ofstream stats;
extern String coups[NB_COUPS_MAX];
extern int nbcoups;
// Name of the game file, "parties.txt", relative to the working directory.
extern const char* nomfich;

// The comment block store writes at the head of a new game file: LIGNES_ENTETE lines, 17 pairs
// of a line starting with "# " and an empty line, in Latin-1, ending with a line end. So the
// first stored record is line LIGNES_ENTETE + 1 = 35, and the toolkit's document d >= 3 is line
// 2 * (d - 2) + 33 of the game file, the offset the experience-based play relies on.
extern const char* const ENTETE_PARTIES;
const int LIGNES_ENTETE = 34;

// Takes back the last record: nbcoups goes down by one and the slot keeps its text. With an
// empty record it returns the empty text and nbcoups stays 0.
String EnleveUnCoup();
// Empties slots 0 to nbcoups - 1 and sets nbcoups to 0.
void InitCoups();
// Appends the finished game to the game file and its score to the results file "stats.txt",
// then empties the record. Each file gets its text in one piece: when a game file is created
// (absent or empty) the header comes first, in the same write as the game. The results line is
// written only after the game file succeeded, and a failure of either rolls both back, so a
// game is in both files or in neither and neither file ever ends in a partial line. An empty
// record stores nothing: both files are left untouched and 1 is returned.
// Stores of any number of processes in one folder follow one another under an exclusive lock on
// "<game file>.verrou" (held from before the files are looked at until the store is done; a
// process that dies drops it), so each gets its whole game into both files, in the same order.
// Only regular files (or absent ones, then created) are appended to, through a symbolic link the
// user made if there is one: a FIFO, a device or a directory in either place is refused without
// blocking. A game file that does not end with a whole pair of lines (a non-empty line, then an
// empty one) is refused, since what follows would be misnumbered; a results file whose last line
// lacks its line end gets one before the score.
// A store interrupted by the end of its process (a write may then stop anywhere) is undone by the
// next store, which cuts both files back to their sizes before it, from the marker file
// "<game file>.ajout" it leaves behind; a marker that does not describe the files present is
// moved aside with a message and nothing is cut (see record/stockage.cpp).
// Returns 1 when both files were written in full; on a failure or a refusal the files are left as
// they were, the reason is reported on standard error with the file name, and the record is
// emptied all the same (the callers go on with the next game).
int store(int gagne);

// Why the last store failed, as its message on standard error says it (Latin-1, without the
// leading "store : " and the line end), for a window whose person never sees standard error;
// empty after a store that succeeded.
const std::string& RaisonDuDernierRefus();

#endif
