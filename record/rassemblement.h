// Games played elsewhere (shards of a batch, each in its own folder) gathered into the current
// folder's game and results files, as if one writer had stored them there in that order.
#ifndef RASSEMBLEMENT_H
#define RASSEMBLEMENT_H

#include <cstdio>
#include <string>
#include <vector>

// What a source folder gives: the lines of its game file after the header (pairs of a stored
// line and an empty line) and the lines of its results file.
struct Source {
    std::string lignes;
    std::string scores;
    int nbLignes = 0; // stored lines
    int nbScores = 0;
};

// Reads "<dossier>/parties.txt" and "<dossier>/stats.txt" (an absent file gives nothing). A game
// file is taken only when it is one store writes: empty, or the header, then pairs of a stored
// line ("<score>   <record>", the score a decimal int written without '+' nor leading zero, the
// record one LireRecord accepts) and an empty line, ending with its line end. A results file is
// taken only as lines of such scores, each with its line end. A folder holding a marker of an
// interrupted store ("parties.txt.ajout") is refused: its files may end with a game without its
// score. Returns false with erreur (Latin-1, French) naming the file and the line at fault.
bool LireSource(const std::string& dossier, Source& source, std::string& erreur);

// Appends each source folder in turn, whole or not at all, to the current folder's game and
// results files (AjouterAuxFichiers: the store's locks and rollback; the header first on a new
// game file). A damaged source, or one whose files are the current folder's own, is refused with
// a message on erreurs and nothing of it is appended; the others are appended all the same.
// Says on sortie what each source gave. Returns the number of sources not appended.
int Rassembler(const std::vector<std::string>& dossiers, std::FILE* sortie, std::FILE* erreurs);

#endif
