// The game file "parties.txt": its layout, written once here, the header store puts at its head,
// the line store writes for each record, the one reader of a stored line, and the rule that gives
// a finished game the score its lines carry. store (coups.h, stockage.cpp) appends through it;
// the viewer, the merge, the learned fit, play by experience and the tests read through it.
//
// Layout:
//   the header, LIGNES_ENTETE lines: 17 pairs of a line starting with "# " and an empty line;
//   then, for each record of each stored game, in playing order, two lines:
//     "<score>   <record>"   the game's score in decimal with its sign ("-5", "0", "12"), three
//                            blanks, the move record as memorise_coup writes it (coups.h);
//     ""                     an empty line.
// So the first stored line is line LIGNES_ENTETE + 1 = 35 and the LSA toolkit's document d >= 3
// is line 2 * (d - 2) + 33 (lsa::stored_line_of, lsa/corpus.h, the one place of that formula).
// Every line of a game carries the same score, the one ScoreDeLaPartie gives; the results file
// "stats.txt" holds the same score, one line per game.
#ifndef FICHIER_PARTIES_H
#define FICHIER_PARTIES_H

#include "lsa/corpus.h"

#include <cstddef>
#include <string>
#include <string_view>

struct RecordLu;

// The header of a new game file, in Latin-1, ending with a line end.
extern const char* const ENTETE_PARTIES;
const int LIGNES_ENTETE = lsa::header_lines;

// The scores a stored line may carry; store's are within +-1020. A line beyond is unreadable.
const int SCORE_STOCKE_MAX = 1000000;
// Longest stored line accepted, line end excluded; a record is at most some hundred bytes.
const size_t LIGNE_STOCKEE_MAX = 1024;

// The score of a game won by side gagnant, whose final position evaluates to evaluation
// (EvalueConfig, -1020 to 0): the evaluation negated when side 0 won, as it is when side 5 won,
// 0 for any other side. So a positive score says side 0 won, a negative one side 5.
int ScoreDeLaPartie(int gagnant, int evaluation);

// The side a stored score says won: 0 for a positive score, 5 for a negative one, -1 for 0 (no
// winner can be told).
int CampGagnantDuScore(int score);

// Appends to lignes the two lines of one record stored with score: "<score>   <record>\n\n".
void AjouterLigneStockee(std::string& lignes, int score, const char* record);

enum class LigneStockee { RECORD, MISE_EN_PAGE, ILLISIBLE };

// Reads one line of a game file, n bytes without its line end (no NUL needed after it). A stored
// line gives RECORD and fills score and record: a score of an optional '-' and decimal digits
// within [scoreMin, scoreMax], exactly three blanks, then a record LireRecord accepts, with no
// NUL and no more than LIGNE_STOCKEE_MAX bytes in all. An empty line or a "#" line is
// MISE_EN_PAGE; anything else is ILLISIBLE (score and record then unspecified). Allocates
// nothing. The default range is what a reader of games takes; a check of the files themselves
// may take every int.
LigneStockee LireLigneStockee(const char* ligne, size_t n, int& score, RecordLu& record,
    int scoreMin = -SCORE_STOCKE_MAX, int scoreMax = SCORE_STOCKE_MAX);

// The score in front of a line of the game file as play by experience reads it from tmp2: the
// line's first field, up to its first blank, as a decimal int with an optional '-'; the rest of
// the line is not looked at (the toolkit indexes more lines than LireLigneStockee accepts).
bool LireScoreEnTete(std::string_view ligne, int& score);

#endif
