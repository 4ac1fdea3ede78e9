// Learning from the game file: a learned model (game/appris.h) fitted to the results of the games
// that "parties.txt" holds, and the model file that keeps it beside the game file.
//
// The fit is a logistic regression of the result (did the side to move win its game?) on the
// terms of TermesAppris, each stored line one position, by Newton's method with a ridge on the
// classes' worths. It reads the game file in passes of fixed-size blocks, so its memory does not
// grow with the corpus, and it is deterministic: the same file gives the same model, byte for
// byte. A line is a position whichever program stored it: the computer's turns record the
// position before the move (the mover still on the old square), the person's moves in the window
// the position after it (the mover on the new square, the other side to move).
//
// The model file, ASCII text, one field per line:
//   "modele-appris <VERSION_MODELE>"
//   "source <bytes> <hash>"      the game file's prefix learned from: its length, which ends with
//                                a whole pair of lines, and its hash (16 hex digits)
//   "positions <used> <skipped>" the lines fitted, and those that are no position with a winner
//   "perte <mean log-loss>"       of every position alike, the weights of the fit aside
//   "logit <NB_PARAMETRES numbers>"     the fitted weights, in logits
//   "hessienne <upper triangle>"        the data's Hessian at those weights, for a refresh
//   "evaluation <6 weights> <45 worths> <margin>"  the model in the search's units
//   "fin <hash>"                 the hash of every byte before this line
// A file that does not read exactly so, or whose last hash does not match, is refused.
#ifndef APPRENTISSAGE_H
#define APPRENTISSAGE_H

#include "game/appris.h"

#include <cstdint>
#include <string>
#include <vector>

const int VERSION_MODELE = 1;
// The model file the programs keep beside "parties.txt".
extern const char* const NOM_MODELE;

// The fitted weights: the main terms but boxing in (whose weight is the hand evaluation's: it is
// there to avoid stalls, not to predict), then one per class of holes.
const int NB_PARAMETRES = fort::NB_TERMES_MAIN - 1 + fort::NB_CLASSES_TROUS;

struct ModeleFichier {
    uint64_t octets = 0; // of the game file, learned from
    uint64_t empreinte = 0;
    long positions = 0;
    long ignorees = 0;
    double perte = 0;
    std::vector<double> logit; // NB_PARAMETRES
    std::vector<double> hessienne; // NB_PARAMETRES * (NB_PARAMETRES + 1) / 2
    ModeleAppris modele {};
};

// What MettreAJourModele did.
enum class Mise { A_JOUR, RAFRAICHI, COMPLET };

struct BilanApprentissage {
    Mise mise = Mise::A_JOUR;
    long nouvelles = 0; // positions read by this run
    int iterations = 0;
};

// Brings the model file `modele` up to date with the game file `parties`: nothing when the model
// was learned from the game file as it is; when the game file has only grown since (its learned
// prefix unchanged), one Newton step over the appended games from the kept Hessian (a refresh:
// close to a full fit, not equal to it); otherwise, or with `complet`, a full fit. The game file
// is read up to its last whole pair of lines, so a store under way meanwhile is left for the next
// time. The model file is replaced whole (a temporary file renamed), never left half-written.
// False with a French message in erreur (Latin-1) when the game file cannot be read, holds no
// position with a winner, or the model cannot be written; a damaged or foreign model file is
// not an error here: it is refitted in full, and `avertissement` says why.
bool MettreAJourModele(const std::string& parties, const std::string& modele, bool complet,
    ModeleFichier& resultat, BilanApprentissage& bilan, std::string& erreur,
    std::string* avertissement = nullptr);

// Reads a model file; false with the reason in erreur (French, Latin-1) when it is missing,
// damaged, of another version or not a model file.
bool LireModele(const std::string& nom, ModeleFichier& m, std::string& erreur);

// True when m was learned from the game file as it is now (its whole pairs of lines).
bool ModeleAJour(const std::string& parties, const ModeleFichier& m);

// The model of a fit in the search's units, from its weights in logits.
ModeleAppris ModeleDesLogits(const std::vector<double>& logit);

#endif
