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

// The rebuild beside the game, for the window: a new game must not wait seconds for the index.
// LancerEspaceSemantique returns at once and runs EspaceSemantique on a thread of its own; asked
// while a rebuild runs, it queues one more, so two rebuilds never write the index files at once
// and the last request still sees the game file of its moment. No rand() is drawn. Without a
// thread to be had, the rebuild runs at once, to completion.
void LancerEspaceSemantique();

// True from a request until its rebuild, and every one queued after it, has ended.
bool EspaceSemantiqueEnCours();

// Waits until every rebuild requested so far has ended; true then. False, at once, as soon as
// *abandon or *presse is true while it waits (nullptr: never gives up).
bool AttendreEspaceSemantique(
    const std::atomic<bool>* abandon = nullptr, const std::atomic<bool>* presse = nullptr);

// Runs one command line through the shell and waits for it (std::system): the rebuild's commands,
// and the query and extraction commands of the literal path. Tests and the fuzz target replace it.
extern int (*lanceCommande)(const char* commande);

// How a turn by experience answers its query and line extractions. All print the same lines,
// choose the same moves with the same rand() draws and, after the turn, leave the same tmp1 and
// tmp2 (the in-process ways write each once per candidate, not once per command):
//   interne  through the toolkit's library inside the process (record/lsa_interne.h), the index
//            kept open between queries; all the candidates' queries of a turn are answered by one
//            pass over the index, before the turn prints its first line;
//   requete  the same library, one query per candidate as it comes: the way to compare with;
//   shell    the literal command lines through lanceCommande, for a toolkit of one's own put
//            on the PATH.
enum class VoieExperience { interne, requete, shell };

// The way chosen by the environment variable RIZEV_LSA: "shell" for the shell, "requete" for the
// library a query at a time, unset, empty or "interne" for the library in one pass. Any other value
// is named on standard error and gives the library.
VoieExperience VoieChoisie();

// Progress of the turn by experience under way, read by the window from another thread, and
// its request to give the turn up. MeilleurCoupParLExperience sets notes to 0 and total to the
// number of its candidates before rating the first (counted on a copy of the game: nothing it
// prints, rates or draws changes), and adds 1 to notes after each candidate; in one pass, notes
// follows the share of the index read (never reaching total) until the candidates are printed.
// A turn that finds a rebuild under way waits for it first, with index true meanwhile, and only
// then counts, reads the index and draws: it answers as after a rebuild run to completion.
// While abandon is true it stops before the next candidate (the shell way also before the next
// command, the one pass between blocks of the index), prints nothing more and returns (0, 0)
// with no_pion untouched; it never clears abandon: its caller does, before the next turn.
// While presse is true it stops likewise but returns the best candidate rated so far ((0, 0),
// no_pion untouched, when none is yet: while it waits for the index or reads it in one pass);
// its caller clears presse too.
struct SuiviExperience {
    std::atomic<int> notes { 0 }; // candidates rated so far in this turn
    std::atomic<int> total { 0 }; // candidates of this turn, set before the first is rated
    std::atomic<bool> abandon { false };
    std::atomic<bool> presse { false };
    // Set when a query of this turn found no usable index (none built, or refused: the game
    // file's store overtook the rebuild, the index is damaged or of another game file), so that
    // the window can say the turn was played without experience; standard error says why.
    // Cleared with notes when a turn starts.
    std::atomic<bool> sans_index { false };
    std::atomic<bool> index { false }; // waiting for the rebuild of the index
};
extern SuiviExperience suivi_experience;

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

// Runs, each to completion, the similarity query
//   "tplus -S- <record> | syn -S -d a -S - | sort -r -k3 | head -10 > tmp1"
// and, for each line of tmp1 whose document number d is above 2, the extraction of the game-file
// line 2 * (d - 2) + 33 (where store puts document d)
//   "head -<line> parties.txt | tail -1 > tmp2"
// then reads the score in front of it: through the shell, or answered in-process by the
// toolkit's library with the same files as a result (see VoieExperience). record is a move record
// from memorise_coup (digits, "b", "r" and blanks); anything else is not passed on and gives no
// result. tmp1 and tmp2 are removed before being written, so a command that fails to run leaves
// no stale result: a missing toolkit, a damaged index or a short game file only leave ranks
// without a result. The shell way stops before an extraction once suivi_experience.abandon is
// set (the ranks left have no result).
ResultatsExperience InterrogeExperience(const std::string& record, VoieExperience voie);

// The experience mark: the mean of the scores of ranks 1 to 3, truncated toward zero, a rank
// without a result counting 0 (neutral), bounded to +-NOTE_EXPERIENCE_MAX.
int NoteExperience(const ResultatsExperience& r);

// The experience mark seen from side numero: the stored scores are positive when side 0 won, so
// side 5 takes the mark negated; any other side takes it as it is.
int NoteDuCamp(int note, int numero);

#endif
