/*
 * Puts one dispatcher in front of the registered commands: each table row travels as the client
 * data of Appeler, which checks the guard, then the word count, and only then calls the row's
 * procedure. The readers of words leave their message in the interpreter's result when they fail,
 * so a caller has only to return TCL_ERROR.
 */
#include "tk/arguments.h"

#include "record/notation.h"
#include "text/entier.h"
#include "tk/reflexion.h"

#include <cstdio>

// Messages are written in Latin-1 like every text of the program; Tcl strings are UTF-8.
std::string Utf8(const char* latin1)
{
    Tcl_Encoding latin = Tcl_GetEncoding(nullptr, "iso8859-1");
    Tcl_DString utf;
    Tcl_ExternalToUtfDString(latin, latin1, -1, &utf);
    // Copied before Tcl_DStringFree releases the storage behind the value.
    std::string texte = Tcl_DStringValue(&utf);
    Tcl_DStringFree(&utf);
    if (latin != nullptr)
        Tcl_FreeEncoding(latin);
    return texte;
}

void AjouterLatin1(Tcl_Interp* interp, const char* latin1)
{
    Tcl_AppendResult(interp, Utf8(latin1).c_str(), nullptr);
}

int Refuser(Tcl_Interp* interp, const char* commande, const char* latin1)
{
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, commande, " : ", nullptr);
    AjouterLatin1(interp, latin1);
    return TCL_ERROR;
}

// The added commands answer a wrong word count as Tcl's own commands do, naming their words;
// the six original commands keep their empty result.
int MauvaisNombreDeMots(Tcl_Interp* interp, const char* commande, const char* mots)
{
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "wrong # args: should be \"", commande, nullptr);
    if (*mots != '\0') {
        Tcl_AppendResult(interp, " ", nullptr);
        AjouterLatin1(interp, mots);
    }
    Tcl_AppendResult(interp, "\"", nullptr);
    return TCL_ERROR;
}

bool LireArgumentEntier(Tcl_Interp* interp, const char* commande, const char* quoi, const char* mot,
    int min, int max, int& valeur)
{
    if (LireEntierDecimal(mot, min, max, valeur, Signe::MOINS))
        return true;
    Tcl_ResetResult(interp);
    // mot comes from Tcl already in UTF-8 and is appended unconverted, and so is quoi, which must
    // be UTF-8 or plain ASCII. Only the part with the accented letter goes through the Latin-1
    // conversion.
    Tcl_AppendResult(interp, commande, " : ", quoi, " \"", mot, "\" invalide, ", nullptr);
    // Two ints of 11 characters make the longest text, 43 bytes and the NUL.
    char attendu[64];
    std::snprintf(attendu, sizeof attendu, "entier de %d \xe0 %d attendu", min, max);
    AjouterLatin1(interp, attendu);
    return false;
}

// Only sides 0 and 5 play; the others never move, and no search is made for them.
bool LireCampQuiJoue(Tcl_Interp* interp, const char* commande, const char* mot, int& camp)
{
    // A word such as "3" passes the reader and fails the second test with camp already set to 3,
    // so camp counts only when the result is true.
    if (LireEntierDecimal(mot, 0, 5, camp, Signe::MOINS) && (camp == 0 || camp == 5))
        return true;
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, commande, " : camp \"", mot, "\" invalide, 0 ou 5 attendu", nullptr);
    return false;
}

bool PartieEnCours(Tcl_Interp* interp, const char* commande)
{
    if (COUP != nullptr && POSS != nullptr)
        return true;
    Refuser(interp, commande, "aucune partie en cours, appeler d'abord Premier_a_jouer");
    return false;
}

namespace {

int Appeler(ClientData donnees, Tcl_Interp* interp, int argc, const char* argv[])
{
    const CommandeRizev* c = static_cast<const CommandeRizev*>(donnees);
    // The guard comes first, so during a turn even a call with a wrong word count gets this
    // message. The literal is split because a hex escape would swallow a following f or c as
    // another digit.
    if (c->gardee && ReflexionEnCours())
        return Refuser(interp, argv[0],
            "l'ordinateur r\xe9"
            "fl\xe9"
            "chit, attendre son coup ou l'abandonner");
    if (argc < c->motsMin || argc > c->motsMax)
        return c->usage != nullptr ? MauvaisNombreDeMots(interp, argv[0], c->usage) : TCL_ERROR;
    // The client data was used up by the row, so the procedure receives null in its place.
    return c->proc(nullptr, interp, argc, argv);
}

} // namespace

void EnregistrerCommandes(Tcl_Interp* interp, const CommandeRizev* table, int n)
{
    // Tcl keeps the row's address, not a copy. The cast only fits its untyped pointer, as Appeler
    // reads the row as const, and there is no delete procedure because the table is not owned
    // here.
    for (int k = 0; k < n; k++)
        Tcl_CreateCommand(
            interp, table[k].nom, Appeler, const_cast<CommandeRizev*>(&table[k]), nullptr);
}
