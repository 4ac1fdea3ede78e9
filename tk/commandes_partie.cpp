#include "tk/commandes_partie.h"

#include "board/dames.h"
#include "game/fort.h"
#include "text/entier.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The words of a Tcl list, freed with it.
struct MotsDeListe {
    int n = 0;
    const char** mots = nullptr;
    MotsDeListe() = default;
    MotsDeListe(const MotsDeListe&) = delete;
    MotsDeListe& operator=(const MotsDeListe&) = delete;
    ~MotsDeListe()
    {
        if (mots != nullptr)
            Tcl_Free(reinterpret_cast<char*>(mots));
    }
    bool Lire(Tcl_Interp* interp, const char* liste)
    {
        return Tcl_SplitList(interp, liste, &n, &mots) == TCL_OK;
    }
};

int Refus(Tcl_Interp* interp, const char* commande, const std::string& message)
{
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, commande, " : ", message.c_str(), nullptr);
    return TCL_ERROR;
}

// Plays move k ({oldx oldy newx newy}, columns and rows as COUP writes them; {} for a side that
// passed) on partie when it is a lawful move of side 0 or 5 there; otherwise says why.
bool JouerCoupDuRecord(
    Rizev_Virovoves& partie, int k, const char* mot, Tcl_Interp* interp, std::string& raison)
{
    char debut[48];
    std::snprintf(debut, sizeof debut, "coup %d ", k + 1);
    MotsDeListe champs;
    if (!champs.Lire(interp, mot)) {
        raison = std::string(debut) + "illisible";
        return false;
    }
    if (champs.n == 0)
        return true;
    int v[4];
    const int bornes[4] = { NB_COLONNES - 1, NB_LIGNES - 1, NB_COLONNES - 1, NB_LIGNES - 1 };
    bool lisible = champs.n == 4;
    for (int i = 0; lisible && i < 4; i++)
        lisible = LireEntierDecimal(champs.mots[i], 0, bornes[i], v[i], Signe::SANS_SIGNE);
    if (!lisible) {
        raison
            = std::string(debut) + "\"" + mot + "\" illisible, {oldx oldy newx newy} ou {} attendu";
        return false;
    }
    const int piece = partie.SurDamier(v[1], v[0]);
    Point chemin[NB_MOUVEMENTS + 1];
    if (piece < 0 || piece >= NB_PIONS || (piece / 10 != 0 && piece / 10 != 5)
        || partie.SurDamier(v[3], v[2]) != TROU_VIDE
        || partie.damier.CheminDuCoup(v[0], v[1], v[2], v[3], chemin) == 0) {
        char message[128];
        std::snprintf(message, sizeof message,
            "aucun coup de (colonne %d, ligne %d) a (colonne %d, ligne %d)", v[0], v[1], v[2],
            v[3]);
        raison = std::string(debut) + message;
        return false;
    }
    partie.DeplacerPion(piece, v[2], v[3]);
    return true;
}

} // namespace

/*
 * Partie_Evaluations side moves --
 *   The strong player's static evaluation (EvaluationFort) of each position of a game played
 *   from the start position: moves is the list of its moves in order, each {oldx oldy newx
 *   newy} (x = column, y = row, as COUP writes them) or {} for a side that passed.
 * Results: TCL_OK with one integer a position, the start first, so one more than the moves:
 *   side's view (0 or 5), in tenths of a row, SCORE_FORT_GAGNE once side has won and its
 *   negative once the other has. TCL_ERROR for a wrong word count, another side, a list that
 *   does not parse, or a move that is not a lawful move of side 0 or 5 in its position
 *   ("Partie_Evaluations : coup 3 aucun coup de (colonne 10, ligne 14) a ...").
 * Side effects: none; the game of the window is not read: the positions are replayed apart.
 */
int Partie_Evaluations(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    if (argc != 3) {
        Tcl_ResetResult(interp);
        Tcl_AppendResult(interp, "wrong # args: should be \"", argv[0], " camp coups\"", nullptr);
        return TCL_ERROR;
    }
    int camp;
    if (!LireEntierDecimal(argv[1], 0, 5, camp, Signe::MOINS) || (camp != 0 && camp != 5))
        return Refus(
            interp, argv[0], std::string("camp \"") + argv[1] + "\" invalide, 0 ou 5 attendu");
    MotsDeListe coups;
    if (!coups.Lire(interp, argv[2]))
        return Refus(interp, argv[0], "liste des coups illisible");
    // About 40 KB: not on the stack of an event handler.
    auto partie = std::make_unique<Rizev_Virovoves>();
    Tcl_Obj* valeurs = Tcl_NewListObj(0, nullptr);
    Tcl_IncrRefCount(valeurs);
    std::string raison;
    for (int k = 0; k <= coups.n; k++) {
        if (k > 0 && !JouerCoupDuRecord(*partie, k - 1, coups.mots[k - 1], interp, raison)) {
            Tcl_DecrRefCount(valeurs);
            return Refus(interp, argv[0], raison);
        }
        Tcl_ListObjAppendElement(nullptr, valeurs, Tcl_NewIntObj(EvaluationFort(*partie, camp)));
    }
    Tcl_SetObjResult(interp, valeurs);
    Tcl_DecrRefCount(valeurs);
    return TCL_OK;
}

void CreerCommandesPartie(Tcl_Interp* interp)
{
    Tcl_CreateCommand(interp, "Partie_Evaluations", Partie_Evaluations, nullptr, nullptr);
}
