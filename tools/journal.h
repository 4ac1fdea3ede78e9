// The tournament's journal: a line per game and a line of its moves,
//   partie <i>, graine <g> : <player> (camp 0) contre <player> (camp 5) : <result> en <n> coups ;
//   ms par coup : <side 0's> et <side 5's>
//     coups : <the moves in the move text notation, "; " between them>
// (the first two lines are one), in the order the games end.
#ifndef JOURNAL_H
#define JOURNAL_H

#include "tools/options.h"
#include "tools/partie.h"

#include <cstdio>
#include <string>

// True when ligne (without its '\n') is one of the two kinds of line above.
bool LigneDeJournal(const std::string& ligne);

// Opens nom for a new series' journal without ever blocking: a regular file, created when it
// is absent. An existing file is emptied only when it holds nothing but a journal's lines (the
// journal of an earlier series under the same name); any other file, a game file above all, is
// left untouched and refused, and so is what is not a regular file (a folder, a FIFO, a
// device). Returns the stream, on an empty file, or null with a one-line French message in
// erreur (Latin-1, no line end).
FILE* OuvrirJournal(const std::string& nom, std::string& erreur);

// Appends game i's two lines and flushes them; a failed write leaves the stream's error
// indicator set (ferror).
void Journaliser(FILE* journal, const Options& o, int i, const ResultatPartie& r);

#endif
