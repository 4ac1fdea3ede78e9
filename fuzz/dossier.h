// Helpers shared by the fuzz targets.
#ifndef FUZZ_DOSSIER_H
#define FUZZ_DOSSIER_H

#include <string>

// The code under test reads and writes files of fixed names (parties.txt, stats.txt, keys.dat,
// out, tmp1...) in the working directory: each target works in a fresh directory under $TMPDIR
// (or /tmp), made the working directory here and removed at a normal exit. Returns its path;
// aborts when it cannot be made, since nothing may be written elsewhere.
std::string DossierDeTravail(const char* prefixe);

// A broken property: says which on standard error and aborts, which libFuzzer reports as a
// crash with the input that caused it.
[[noreturn]] void Echec(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes texte to chemin in the working directory, replacing it; aborts on failure.
void EcrireFichier(const char* chemin, const std::string& texte);

// Sends standard output to /dev/null: the game prints the board after every command.
void FaireTaireSortie();

#endif
