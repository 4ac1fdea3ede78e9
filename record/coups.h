// The record of the current game, and the game and results files it is stored to.
#ifndef COUPS_H
#define COUPS_H

#include <string>

#include "board/geometrie.h"
#include "record/fichier_parties.h"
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

// Move record: the text Rizev_Virovoves::memorise_coup writes into the record and store copies
// into the game file (fichier_parties.h), read back by LireRecord.
//   "<oldx> <oldy> <newx> <newy> " then one more blank, then the position part.
// The four numbers are written in decimal without leading zeros, a negative one as "0"
// (conv_ent_to_str), each followed by one blank. The position part comes from one scan of the
// board, rows 0-19 and within a row columns 0-27, numbering from 1 the NB_CARRES holes that
// are empty or hold a piece of side 0 or 5 (sides 1 to 4 never move, so their squares are left
// out): each numbered square holding side 5 gives "r<n> ", any other numbered code except an
// empty hole gives "b<n> " (side 0, and a mark were one left), n without leading zeros. So the
// items come in increasing n. Start position: "10 14 9 13  b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72
// r73 r74 r75 r76 r77 r78 r79 r80 r81 ".

// One item of a record's position part.
struct PionDuRecord {
    int camp; // 0 for "b", 5 for "r"
    int carre; // square number, 1 to NB_CARRES
};

// A move record read back. Fixed size: reading one allocates nothing.
struct RecordLu {
    int oldx = 0, oldy = 0, newx = 0, newy = 0;
    int nbPions = 0; // items of the position part, in the text's order
    PionDuRecord pions[NB_CARRES];
};

// Reads texte as a move record. Accepts exactly what memorise_coup writes for a move within the
// grid: four numbers without sign or leading zero ("0" itself is allowed), the columns oldx and
// newx in 0 to NB_COLONNES - 1 and the rows oldy and newy in 0 to NB_LIGNES - 1, each followed
// by one blank; one more blank; then zero or more items, each "b" or "r", a square number of 1
// to NB_CARRES without leading zero, and one blank, the square numbers strictly
// increasing; then the end of the text. It does not count the pieces: a position part of ten
// "b" and ten "r" is the caller's requirement if it has one. Anything else is refused: a null
// text, a missing, doubled, leading or trailing blank, a sign, a leading zero, a coordinate
// outside the grid, another letter, a square number out of range or out of order, a line end.
// Returns true and fills record; false leaves record unspecified.
bool LireRecord(const char* texte, RecordLu& record);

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
// Stores of any number of processes follow one another under exclusive locks: the files are
// those the names lead to through every symbolic link, and a store locks
// "<folder>/parties.txt.verrou" in the folder of the real game file, and in that of the real
// results file when it is another (held from before the files are looked at until the store is
// done; a process that dies drops them), so each gets its whole game into both files, in the
// same order, whichever folders share the files through links. A lock another process holds is
// waited for attenteVerrouMs at most: then the store gives up, naming the holder's pid.
// Only regular files (or absent ones, then created) are appended to: a FIFO, a device or a
// directory in either place is refused without blocking. A game file that does not end with a
// whole pair of lines (a non-empty line, then an empty one) is refused, since what follows would
// be misnumbered; a results file whose last line lacks its line end gets one before the score.
// A store interrupted by the end of its process (a write may then stop anywhere) is undone by the
// next store, which cuts both files back to their sizes before it, from the marker file
// "parties.txt.ajout" it leaves beside the locks; a marker that does not describe the files present
// is moved aside with a message and nothing is cut (see record/stockage.cpp). Returns 1 when both
// files were written in full; on a failure or a refusal the files are left as they were, the reason
// is reported on standard error with the file name, and the record is emptied all the same (the
// callers go on with the next game).
int store(int gagne);

// How long a store waits for a lock that another process holds, in milliseconds, before it gives
// up: 10 s. A holder that is stopped (Ctrl+Z) would otherwise hold every writer for ever.
extern int attenteVerrouMs;

// The lines store appends for the current record with the score gagne (two per record: the
// score, three blanks and the record, then an empty line); empty for an empty record.
std::string LignesDuRecord(int gagne);

enum class Ajout {
    FAIT, // both texts appended in full (or nothing to append)
    VERROU_TENU, // another process held a lock past attenteMs: nothing written, try again later
    REFUSE, // nothing written, for any other reason (reported)
};

// What store does with a finished game's texts, for any texts: appends lignes (pairs of a line
// and an empty line; the header first on a new or empty game file) to the game file and scores
// (whole lines) to the results file, under the same locks and with the same rollback, so both are
// appended whole or neither is. attenteMs bounds the wait for the locks (0: not at all, as a
// window that must not freeze does). A refusal is reported on standard error and by
// RaisonDuDernierRefus. Does not touch the record.
Ajout AjouterAuxFichiers(const std::string& lignes, const std::string& scores, int attenteMs);

// Why the last store failed, as its message on standard error says it (Latin-1, without the
// leading "store : " and the line end), for a window whose person never sees standard error;
// empty after a store that succeeded.
const std::string& RaisonDuDernierRefus();

#endif
