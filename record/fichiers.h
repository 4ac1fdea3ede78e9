// Reading and appending the window's own files (settings, saved games, results, scores) the way
// store opens the game file: regular files only, opened without blocking, read up to a bound. A
// FIFO, a device or a directory is refused at once, with its kind named.
#ifndef FICHIERS_H
#define FICHIERS_H

#include <cstddef>
#include <string>

#include <sys/types.h>

// Why a file could not be read or written: raison in French, Latin-1, naming the file, e.g.
// "\"reglages.txt\" n'est pas un fichier ordinaire (tube nommé)". absent is set when the file does
// not exist, which a caller often takes as "nothing stored yet" rather than as a fault.
struct ErreurFichier {
    bool absent = false;
    std::string raison;
};

// The kind of a file that is not a regular one, as the messages name it, from its st_mode:
// "répertoire", "tube nommé", "périphérique" or "ni fichier ni répertoire" (Latin-1).
const char* SorteDeFichier(mode_t mode);

// Opens chemin for reading when it is a regular file (through a symbolic link, if any). The open
// never blocks (O_NONBLOCK, cleared once the type is known) and the type is checked on what was
// opened. Returns the descriptor, or -1 with erreur filled.
int OuvrirFichierOrdinaire(const char* chemin, ErreurFichier& erreur);

// The whole text of the regular file chemin when it holds at most tailleMax bytes; a longer file
// is refused ("trop grand"), nothing of it kept. Returns false with erreur filled on any refusal.
bool LireFichierBorne(
    const char* chemin, size_t tailleMax, std::string& texte, ErreurFichier& erreur);

// Appends texte to the regular file chemin, created when absent, in one write: a write that stops
// short is cut back, so the file never ends in a piece of texte. A FIFO, a device or a directory
// is refused without blocking. Returns false with erreur filled, the file left as it was.
bool AjouterAuFichier(const char* chemin, const std::string& texte, ErreurFichier& erreur);

#endif
