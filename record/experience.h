// Play by experience: a candidate move is rated by the scores of the stored games whose moves the
// LSA toolkit finds most similar to it.
#ifndef EXPERIENCE_H
#define EXPERIENCE_H

#include <atomic>
#include <string>

// Rebuilds the toolkit's semantic space from "parties.txt" in the working directory: runs
// "rm RUN_SUMMARY", "rm keys.*", "rm out", "pindex -P -w log entropy parties.txt" and
// "indexdoc parties.txt" through the shell, in this order, each to completion. Exit statuses are
// not looked at: a failed rebuild leaves no index (or a rejected one), and every later query then
// finds nothing, which rates every candidate 0.
void EspaceSemantique();

// Runs one command line through the shell and waits for it (std::system). The match benchmark
// answers the query and extraction commands in-process instead, so that a game by experience
// takes minutes rather than hours; the game never changes it.
extern int (*lance_commande)(const char* commande);

// Results kept from one similarity query ("head -10"), and how many of them make the mark.
const int NB_RANGS = 10;
const int NB_RANGS_NOTES = 3;
// Bound of an experience mark, so that it never reaches the fixed ratings of a winning (2000) or
// blocking (-2000) candidate, whatever scores a game file holds.
const int NOTE_EXPERIENCE_MAX = 1999;

// The game scores one similarity query found, best match first. A rank has no result when tmp1
// has no line for it, when the line's first blank-terminated field is not a decimal number or is
// a document number of 2 or less, or when the first field of the extracted game-file line is not
// a decimal number. Such a rank has trouve false and score 0.
struct ResultatsExperience {
    bool trouve[NB_RANGS] = {};
    int score[NB_RANGS] = {};
};

// Runs, through the shell and each to completion, the similarity query
//   "tplus -S- <record> | syn -S -d a -S - | sort -r -k3 | head -10 > tmp1"
// and, for each line of tmp1 whose document number d is above 2, the extraction of the game-file
// line 2 * (d - 2) + 33 (where store puts document d)
//   "head -<line> parties.txt | tail -1 > tmp2"
// then reads the score in front of it. record is a move record from memorise_coup (digits, "b",
// "r" and blanks); anything else is not passed to the shell and gives no result. tmp1 and tmp2
// are removed before being written, so a command that fails to run leaves no stale result: a
// missing toolkit, a damaged index or a short game file only leave ranks without a result.
ResultatsExperience InterrogeExperience(const std::string& record);

// The experience mark: the mean of the scores of ranks 1 to 3, truncated toward zero, a rank
// without a result counting 0 (neutral), bounded to +-NOTE_EXPERIENCE_MAX.
int NoteExperience(const ResultatsExperience& r);

// Progress of the turn by experience under way, read by the window from another thread, and
// its request to give the turn up.
struct SuiviExperience {
    std::atomic<int> notes{0};     // candidates rated so far in this turn
    std::atomic<int> total{0};     // candidates of this turn, set before the first is rated
    std::atomic<bool> abandon{false};
};
extern SuiviExperience suivi_experience;

#endif
