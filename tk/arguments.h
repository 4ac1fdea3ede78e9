// What every Tcl command of rizev shares: one table row per command (its words, its usage, whether
// it waits for the computer's turn), the registration that checks them before the command runs,
// and the readers of its words with their French messages.
#ifndef ARGUMENTS_H
#define ARGUMENTS_H

#include <string>
#include <tcl.h>

// One command of the window. The command's procedure runs only once its word count (the name
// included) lies in [motsMin, motsMax]; otherwise the call fails with nothing changed: with an
// empty result when usage is null (the six original commands and the others written like them),
// with "wrong # args: should be "<name> <usage>"" otherwise. A guarded command first refuses
// while a background turn is under way (tk/reflexion.h): the thread reads the record, MP and the
// toolkit's files, and its move is played on the game as it was when the turn started.
struct CommandeRizev {
    const char* nom;
    Tcl_CmdProc* proc;
    int motsMin, motsMax;
    const char* usage; // Latin-1
    bool gardee;
};

// Registers the n commands of table, which must outlive the interpreter, in its order.
void EnregistrerCommandes(Tcl_Interp* interp, const CommandeRizev* table, int n);

// Latin-1 text (every text of the program) as the UTF-8 of a Tcl string.
std::string Utf8(const char* latin1);
void AjouterLatin1(Tcl_Interp* interp, const char* latin1);

// The result "<command> : <message>", for a call refused with nothing changed; TCL_ERROR.
int Refuser(Tcl_Interp* interp, const char* commande, const char* latin1);

// "wrong # args: should be "<command> <mots>"" (just the command when mots is empty); TCL_ERROR.
int MauvaisNombreDeMots(Tcl_Interp* interp, const char* commande, const char* mots);

// Reads the command's word mot as an integer of [min, max], a whole decimal word with an
// optional '-' (no blank, no '+', no "0x"; see text/entier.h); otherwise refuses the call,
// naming what was expected ("<command> : <quoi> "<mot>" invalide, entier de 1 \xe0 4 attendu").
bool LireArgumentEntier(Tcl_Interp* interp, const char* commande, const char* quoi, const char* mot,
    int min, int max, int& valeur);

// Reads a playing side, 0 or 5; only those two move, and no search is made for the others.
bool LireCampQuiJoue(Tcl_Interp* interp, const char* commande, const char* mot, int& camp);

// True once a game is under way (Premier_a_jouer made the buffers behind COUP and POSS); before
// it there is no game to play on, and the call is refused.
bool PartieEnCours(Tcl_Interp* interp, const char* commande);

#endif
