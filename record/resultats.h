// The person's results kept by the window, one record a line:
//   stats.txt        <score>                                      a stored game's score,
//   -?[0-9]{1,9} resultats.txt    <seconds> <mode> <winner> [<side>]           a won game; side
//   when not 5 adversaires.txt  <seconds> <mode> <winner|nul> <opponent> <level>
// seconds 1-12 digits, mode 1-4 (2-4 in adversaires.txt), winner and side 0 or 5, opponent
// normal, lsa, fort, appris or personne, level 0-4. Numbers are ASCII decimals, leading zeros
// allowed. A line of another form is skipped and counted, unless blank; the carriage returns that
// end a line are ignored.
#ifndef RESULTATS_H
#define RESULTATS_H

#include <string>
#include <vector>

enum class FichierResultats { STATS, RESULTATS, ADVERSAIRES };

// One field of a record: a number, or a word (nul, an opponent; empty for a side not given).
struct ChampResultat {
    bool nombre;
    long long valeur;
    std::string mot;
};

// The records of texte, a file of kind sorte, in order; ecartees counts the lines skipped. texte
// is UTF-8 as a Tcl string holds a Latin-1 file: a line of blanks only (ASCII blanks, NUL as
// C0 80, U+0085, U+00A0) is not counted.
std::vector<std::vector<ChampResultat>> LireResultats(
    const std::string& texte, FichierResultats sorte, int& ecartees);

// The lines a game ended in the person's window adds: to adversaires.txt every game, to
// resultats.txt a won one (empty for a draw, gagnant "nul"). jeu is the computer's way of
// playing, niveau its level (noted for fort and appris only), camp the person's side.
struct LignesDeResultat {
    std::string adversaires, resultats;
};
LignesDeResultat LignesDuResultat(long long secondes, int mode, const std::string& gagnant,
    const std::string& jeu, int niveau, int camp);

#endif
