#include "tk/commandes_regle.h"

#include "game/fort.h"
#include "game/tour.h"
#include "tk/commandes.h"

#include <iterator>
#include <string>

namespace {

RegleGain regleFenetre = RegleGain::CLASSIQUE;

// The computer takes a draw when, by the strong player's search of the position from the
// offering side's view (that side is to move), it stands at least SEUIL_NULLE tenths of a row
// behind: two rows, more than one move's worth, so an even game goes on while a lost one, or one
// the person keeps blocked, can end. The search is bounded by nodes, not time, so that the answer
// is the same on any machine; NOEUDS_NULLE takes some 50 ms.
const int SEUIL_NULLE = 20;
const long NOEUDS_NULLE = 50000;

int Resultat(Tcl_Interp* interp, const std::string& texte)
{
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, texte.c_str(), nullptr);
    return TCL_OK;
}

// The commands that take one word, a side 0 or 5, and need a game.
bool LireCamp(Tcl_Interp* interp, int argc, const char* argv[], int& camp, int& code)
{
    if (argc != 2) {
        code = MauvaisNombreDeMots(interp, argv[0], "camp");
        return false;
    }
    code = TCL_ERROR;
    return PartieEnCours(interp, argv[0]) && LireCampQuiJoue(interp, argv[0], argv[1], camp);
}

} // namespace

RegleGain RegleDeLaFenetre() { return regleFenetre; }

/*
 * Regle_Anti_Blocage ?0|1? --
 *   Sets the rule of the window's games when given: 1 the anti-block rule, 0 the classic one.
 *   It holds from the next win test on, for Partie_Gagnee, Camp_Arrive and Nulle_Acceptee; the
 *   six original commands keep the classic rule.
 * Results: TCL_OK and the rule now in force, 1 or 0; TCL_ERROR for more than one word or another
 *   value ("Regle_Anti_Blocage : valeur "2" invalide, entier de 0 \xe0 1 attendu").
 */
int Regle_Anti_Blocage(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    if (argc > 2)
        return MauvaisNombreDeMots(interp, argv[0], "?0|1?");
    int valeur;
    if (argc == 2) {
        if (!LireArgumentEntier(interp, argv[0], "valeur", argv[1], 0, 1, valeur))
            return TCL_ERROR;
        regleFenetre = valeur ? RegleGain::ANTI_BLOCAGE : RegleGain::CLASSIQUE;
    }
    return Resultat(interp, regleFenetre == RegleGain::ANTI_BLOCAGE ? "1" : "0");
}

/*
 * Partie_Gagnee side --
 *   JoueurGagne under the window's rule: tests whether side (0 or 5) has won.
 * Results: as JoueurGagne's (empty, or why the store failed); TCL_ERROR for a wrong word count,
 *   before the first game, for another side.
 * Side effects: on a win, JoueurGagne's: the game stored with its score, the record emptied, GAGNE
 *   set to side.
 */
int Partie_Gagnee(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    int camp, code;
    if (!LireCamp(interp, argc, argv, camp, code))
        return code;
    if (CampGagne(jeu, camp, regleFenetre))
        EnregistrerLaVictoire(interp, camp);
    return TCL_OK;
}

/*
 * Camp_Arrive side --
 *   Whether side (0 or 5) has won under the window's rule; for a game replayed, whose win was
 *   stored when it was played.
 * Results: TCL_OK and 1 or 0; TCL_ERROR for a wrong word count, before the first game, for
 *   another side. Side effects: none.
 */
int Camp_Arrive(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    int camp, code;
    if (!LireCamp(interp, argc, argv, camp, code))
        return code;
    return Resultat(interp, CampGagne(jeu, camp, regleFenetre) ? "1" : "0");
}

/*
 * Camp_Peut_Jouer side --
 *   Whether some piece of side (0 or 5) has a move: a side without one passes.
 * Results: TCL_OK and 1 or 0; TCL_ERROR for a wrong word count, before the first game, for
 *   another side. Side effects: MP is overwritten; the game, its marks and COUP and POSS are not
 *   touched.
 */
int Camp_Peut_Jouer(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    int camp, code;
    if (!LireCamp(interp, argc, argv, camp, code))
        return code;
    // 40 kB each: static, as the strong player's root keeps them.
    static Rizev_Virovoves brouillon;
    static CoupDistinct liste[COUPS_DISTINCTS_MAX];
    brouillon = jeu;
    return Resultat(interp, CoupsDistincts(brouillon, camp, liste) > 0 ? "1" : "0");
}

/*
 * Nulle_Acceptee side --
 *   Side (0 or 5), to move, offers a draw; the other side, the computer, answers by the strong
 *   player's search under the window's rule (SEUIL_NULLE above).
 * Results: TCL_OK and the list {answer evaluation}: answer 1 to accept, 0 to refuse; evaluation
 *   the computer's view of the position in tenths of a row, positive when it stands better.
 *   TCL_ERROR for a wrong word count, before the first game, for another side.
 * Side effects: none: the board, the record, COUP, POSS and rand() are left alone.
 */
int Nulle_Acceptee(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    int camp, code;
    if (!LireCamp(interp, argc, argv, camp, code))
        return code;
    ReglagesFort reglages;
    reglages.budgetMs = 0;
    reglages.noeudsMax = NOEUDS_NULLE;
    reglages.regle = regleFenetre;
    StatistiquesFort statistiques;
    ChoisirCoupFort(jeu, camp, reglages, &statistiques);
    const int evaluation = -statistiques.score;
    return Resultat(
        interp, std::string(evaluation <= -SEUIL_NULLE ? "1 " : "0 ") + std::to_string(evaluation));
}

void CreerCommandesRegle(Tcl_Interp* interp)
{
    // Only the rule's setting leaves the game alone: the background turn takes the rule it was
    // started with.
    static const CommandeRizev COMMANDES_REGLE[] = {
        { "Regle_Anti_Blocage", Regle_Anti_Blocage, 1, 2, "?0|1?", false },
        { "Partie_Gagnee", Partie_Gagnee, 2, 2, "camp", true },
        { "Camp_Arrive", Camp_Arrive, 2, 2, "camp", true },
        { "Camp_Peut_Jouer", Camp_Peut_Jouer, 2, 2, "camp", true },
        { "Nulle_Acceptee", Nulle_Acceptee, 2, 2, "camp", true },
    };
    EnregistrerCommandes(interp, COMMANDES_REGLE, static_cast<int>(std::size(COMMANDES_REGLE)));
}
