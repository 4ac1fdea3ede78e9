#include "tk/commandes_plateau.h"

#include "board/geometrie.h"
#include "game/conduite.h"
#include "tk/arguments.h"
#include "tk/commandes.h"
#include "tk/commandes_regle.h"
#include "tk/reflexion.h"

#include <iterator>

namespace {

Tcl_Obj* Triplet(int a, int b, int c)
{
    Tcl_Obj* elements[3] = { Tcl_NewIntObj(a), Tcl_NewIntObj(b), Tcl_NewIntObj(c) };
    return Tcl_NewListObj(3, elements);
}

// {piece row column} for each of the sixty pieces of partie, by piece number.
Tcl_Obj* Pions(const Rizev_Virovoves& partie)
{
    Tcl_Obj* liste = Tcl_NewListObj(0, nullptr);
    for (int n = 0; n < NB_PIONS; n++) {
        const Point p = partie.pions[n].position;
        Tcl_ListObjAppendElement(nullptr, liste, Triplet(n, p.Y, p.X));
    }
    return liste;
}

/*
 * Plateau_Trous --
 *   The star's holes, for drawing the board and reading the record's square numbers.
 * Results: TCL_OK with a list of {row column number}, the 121 holes in reading order (row by row
 *   from the top, left to right); number is the hole's square in the game record, 1 to 81, or 0
 *   for the 40 holes of the points that never move. Works before the first game.
 */
int Plateau_Trous(ClientData, Tcl_Interp* interp, int, const char*[])
{
    Tcl_Obj* liste = Tcl_NewListObj(0, nullptr);
    for (int t = 0; t < NB_TROUS; t++)
        Tcl_ListObjAppendElement(nullptr, liste, Triplet(GEO.y[t], GEO.x[t], GEO.carre[t]));
    Tcl_SetObjResult(interp, liste);
    return TCL_OK;
}

/*
 * Plateau_Depart --
 *   Where each piece stands when a game starts.
 * Results: TCL_OK with a list of {piece row column}, pieces 0 to 59 in order. Works before the
 *   first game.
 */
int Plateau_Depart(ClientData, Tcl_Interp* interp, int, const char*[])
{
    static const Rizev_Virovoves depart;
    Tcl_SetObjResult(interp, Pions(depart));
    return TCL_OK;
}

/*
 * Plateau_Pions --
 *   Where each piece of the game under way stands now, as the window must draw it.
 * Results: TCL_OK with a list of {piece row column}, pieces 0 to 59 in order; TCL_ERROR before
 *   the first game.
 */
int Plateau_Pions(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    if (!PartieEnCours(interp, argv[0]))
        return TCL_ERROR;
    Tcl_SetObjResult(interp, Pions(jeu));
    return TCL_OK;
}

/*
 * Issue_Du_Tour side moved moves passes --
 *   What the game driver rules once side (0 or 5) has played its turn (game/conduite.h): moved
 *   is 1 when it moved a piece, 0 when it passed; moves are the moves made before the turn
 *   (both sides, 0 to COUPS_NULLE), passes the turns in a row without a move before it (0 to
 *   PASSES_NULLE). Whether side has won is read from the game under way, under the window's rule
 *   (Regle_Anti_Blocage).
 * Results: TCL_OK with {issue next moves passes}: issue "en_cours", "gain", "nulle_coups" or
 *   "nulle_passes"; next the side to play (the other side while the game goes on, side itself
 *   once it is over); moves and passes counted with this turn. TCL_ERROR for a wrong word count,
 *   before the first game, for another side or a number out of range.
 * Side effects: none.
 */
int Issue_Du_Tour(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    int camp, joue, coups, passes;
    if (!PartieEnCours(interp, argv[0]) || !LireCampQuiJoue(interp, argv[0], argv[1], camp)
        || !LireArgumentEntier(interp, argv[0], "joue", argv[2], 0, 1, joue)
        || !LireArgumentEntier(interp, argv[0], "coups", argv[3], 0, COUPS_NULLE, coups)
        || !LireArgumentEntier(interp, argv[0], "passes", argv[4], 0, PASSES_NULLE, passes))
        return TCL_ERROR;
    // As Arbitre::ApresTour counts and rules.
    if (joue) {
        coups++;
        passes = 0;
    } else
        passes++;
    const Issue issue = IssueDuTour(CampGagne(jeu, camp, RegleDeLaFenetre()), coups, passes);
    static const char* const NOMS[] = { "en_cours", "gain", "nulle_coups", "nulle_passes" };
    const int suivant = issue == Issue::EN_COURS ? 5 - camp : camp;
    Tcl_Obj* elements[4] = { Tcl_NewStringObj(NOMS[static_cast<int>(issue)], -1),
        Tcl_NewIntObj(suivant), Tcl_NewIntObj(coups), Tcl_NewIntObj(passes) };
    Tcl_SetObjResult(interp, Tcl_NewListObj(4, elements));
    return TCL_OK;
}

/*
 * Ordi_Maintenant --
 *   Asks the computer's turn under way to play now the best move it has so far (tk/reflexion.h
 *   says which, for each way); the turn then ends as any other: Ordi_Etat turns "prete" and
 *   Ordi_Terminer plays the move.
 * Results: TCL_OK with "1" when a turn was thinking and is asked, "0" otherwise (none under way,
 *   a move already chosen, or the turn given up); TCL_ERROR for a wrong word count.
 */
int Ordi_Maintenant(ClientData, Tcl_Interp* interp, int, const char*[])
{
    Tcl_SetObjResult(interp, Tcl_NewIntObj(PresserReflexion() ? 1 : 0));
    return TCL_OK;
}

// None waits for the computer's turn: they only read the game, which the turn plays on a copy.
const CommandeRizev COMMANDES_PLATEAU[] = {
    { "Plateau_Trous", Plateau_Trous, 1, 1, "", false },
    { "Plateau_Depart", Plateau_Depart, 1, 1, "", false },
    { "Plateau_Pions", Plateau_Pions, 1, 1, "", false },
    { "Issue_Du_Tour", Issue_Du_Tour, 5, 5, "camp joue coups passes", false },
    { "Ordi_Maintenant", Ordi_Maintenant, 1, 1, "", false },
};

} // namespace

void CreerCommandesPlateau(Tcl_Interp* interp)
{
    EnregistrerCommandes(interp, COMMANDES_PLATEAU, static_cast<int>(std::size(COMMANDES_PLATEAU)));
}
