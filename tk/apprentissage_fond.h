// The learned model of the window's working folder, brought up to date on a thread of its own so
// that the window never waits for it: learned in full the first time, refreshed when the game
// file has grown (record/apprentissage.h).
#ifndef APPRENTISSAGE_FOND_H
#define APPRENTISSAGE_FOND_H

#include "record/apprentissage.h"

#include <memory>
#include <string>

enum class EtatApprentissage {
    RIEN, // nothing asked yet, or nothing ready and nothing under way
    APPREND, // a fit or a refresh is under way (a model may already be ready meanwhile)
    PRET, // the last fit or refresh ended well
    ECHEC, // the last one failed: the message says why; an older model may still be ready
};

// Starts bringing the model of "parties.txt" in the working folder up to date, unless that is
// already under way; then one more run follows the current one, so a game stored meanwhile is
// learned too. Returns at once.
void LancerApprentissage();

// The last model learned, null until the first fit has ended. A caller keeps its pointer for as
// long as it reads the model: a later refresh replaces the current one, never changes it.
std::shared_ptr<const ModeleFichier> ModeleCourant();

// Where learning stands, and the last failure's message (French, Latin-1).
EtatApprentissage EtatDeLApprentissage(std::string& message);

#endif
