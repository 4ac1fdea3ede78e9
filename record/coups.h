// The record of the current game, and the game and results files it is stored to.
#ifndef COUPS_H
#define COUPS_H

#include "text/String.h"
#include <fstream>

// Capacity of the game record.
const int NB_COUPS_MAX = 1000;

extern std::ofstream fpartie;
extern std::ofstream stats;
extern String coups[NB_COUPS_MAX];
extern int nbcoups;
extern const char* nomfich;

// Takes back the last record (nbcoups must be above 0; an empty record gives the empty text).
String EnleveUnCoup();
void InitCoups();
// Appends the finished game to the game file and its score to the results file, then empties the
// record. Returns 1 when both files were written in full; on a failure the files are left as
// they were, the failure is reported on standard error and the record is emptied all the same.
int store(int gagne);

#endif
