// How rizev finds itself and its script, and how it starts itself again without arguments.
#ifndef LANCEMENT_H
#define LANCEMENT_H

#include <string>

// The file this process runs (the target of /proc/self/exe), or "" when it cannot be read.
std::string CheminDuProgramme();

// Puts the program's own folder in front of PATH, so that the toolkit programs built beside it
// (pindex, indexdoc, tplus, syn) win over any others. A PATH that already starts with it is
// left alone, so a restarted program does not add it twice.
void MettreDossierEnTeteDuPath();

// Runs this very program again with "virovove.tcl" from the working directory when there is
// one, otherwise with the copy installed beside the program, and waits for it. The game's
// standard output (the board prints, the experience trace) and standard error are appended to
// "journal.txt" in the working directory; standard error also reaches the terminal, all but
// the index rebuild's "rm: cannot remove" lines. Returns the
// exit status to end with: the child's, 128 + signal when it was killed, 1 when it could not
// start (said on standard error).
int Relancer();

// Says on standard error, in one line, that no window can be opened and how to play in the
// console instead; raison is Tk's own explanation.
void SignalerSansAffichage(const char* raison);

#endif
