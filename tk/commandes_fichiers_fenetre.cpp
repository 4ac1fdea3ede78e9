#include "tk/commandes_fichiers_fenetre.h"

#include "game/conduite.h"
#include "record/partie_sauvee.h"
#include "record/reglages_fenetre.h"
#include "record/resultats.h"
#include "text/entier.h"
#include "tk/arguments.h"

#include <iterator>
#include <string>

namespace {

// The messages echo the file's line, which comes as the script's UTF-8: it goes back unchanged.
int RefuserUtf8(Tcl_Interp* interp, const char* commande, const std::string& message)
{
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, commande, " : ", message.c_str(), nullptr);
    return TCL_ERROR;
}

Tcl_Obj* Entier(int valeur) { return Tcl_NewIntObj(valeur); }

// The words of a Tcl list; false, with the result set, when liste is not one.
bool Elements(Tcl_Interp* interp, const char* liste, int& n, const char**& elements)
{
    return Tcl_SplitList(interp, liste, &n, &elements) == TCL_OK;
}

bool LireMouvements(
    Tcl_Interp* interp, const char* commande, const char* liste, std::vector<CoupSauve>& coups)
{
    int n;
    const char** elements;
    if (!Elements(interp, liste, n, elements))
        return false;
    bool bon = true;
    for (int i = 0; i < n && bon; ++i) {
        int m;
        const char** mots;
        if (!Elements(interp, elements[i], m, mots)) {
            bon = false;
            break;
        }
        CoupSauve coup {};
        int* champs[] = { &coup.camp, &coup.piece, &coup.l0, &coup.c0, &coup.l1, &coup.c1 };
        bon = m >= 6 && (std::string(mots[0]) == "0" || std::string(mots[0]) == "5");
        for (int j = 0; j < 6 && bon; ++j)
            bon = LireEntierDecimal(mots[j], j == 1 ? -1 : 0, 99, *champs[j], Signe::MOINS);
        Tcl_Free(reinterpret_cast<char*>(mots));
        if (!bon)
            RefuserUtf8(interp, commande,
                "coup \"" + std::string(elements[i])
                    + "\" invalide, camp pion l0 c0 l1 c1 attendu");
        else
            coups.push_back(coup);
    }
    Tcl_Free(reinterpret_cast<char*>(elements));
    return bon;
}

bool LireReglagesDePartie(Tcl_Interp* interp, const char* commande, const char* liste,
    std::vector<std::pair<std::string, std::string>>& reglages)
{
    int n;
    const char** elements;
    if (!Elements(interp, liste, n, elements))
        return false;
    bool bon = n % 2 == 0;
    if (!bon)
        RefuserUtf8(interp, commande, Utf8("r\xe9glages \"") + std::string(liste) + "\" invalides");
    for (int i = 0; i + 1 < n && bon; i += 2) {
        const std::string nom = elements[i], valeur = elements[i + 1];
        if (!ReglageDePartieConnu(nom))
            continue;
        bon = ReglageDePartieValide(nom, valeur);
        if (bon)
            reglages.emplace_back(nom, valeur);
        else
            RefuserUtf8(
                interp, commande, Utf8("r\xe9glage \"") + nom + " " + valeur + "\" invalide");
    }
    Tcl_Free(reinterpret_cast<char*>(elements));
    return bon;
}

} // namespace

/*
 * Partie_Sauvee_Lire text --
 *   Reads a saved game's text (record/partie_sauvee.h), at most COUPS_NULLE moves.
 * Results: TCL_OK and {mode first moves settings}; TCL_ERROR and why ("Partie_Sauvee_Lire : ligne 2
 *   illisible : niveau 9"). Side effects: none.
 */
int Partie_Sauvee_Lire(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    PartieSauvee partie;
    std::string erreur;
    if (!LirePartieSauvee(argv[1], COUPS_NULLE, partie, erreur))
        return RefuserUtf8(interp, argv[0], erreur);
    Tcl_Obj* listeCoups = Tcl_NewListObj(0, nullptr);
    for (const CoupSauve& coup : partie.coups) {
        Tcl_Obj* champs[] = { Entier(coup.camp), Entier(coup.piece), Entier(coup.l0),
            Entier(coup.c0), Entier(coup.l1), Entier(coup.c1) };
        Tcl_ListObjAppendElement(nullptr, listeCoups, Tcl_NewListObj(6, champs));
    }
    Tcl_Obj* reglages = Tcl_NewListObj(0, nullptr);
    for (const auto& reglage : partie.reglages) {
        Tcl_ListObjAppendElement(nullptr, reglages, Tcl_NewStringObj(reglage.first.c_str(), -1));
        Tcl_ListObjAppendElement(nullptr, reglages, Tcl_NewStringObj(reglage.second.c_str(), -1));
    }
    Tcl_Obj* resultat[] = { Entier(partie.mode), Entier(partie.premier), listeCoups, reglages };
    Tcl_SetObjResult(interp, Tcl_NewListObj(4, resultat));
    return TCL_OK;
}

/*
 * Partie_Sauvee_Texte mode first moves ?settings? --
 *   The saved game's text of a game: mode 1-4, first side 0 or 5, moves a list of
 *   {side piece row0 col0 row1 col1 ...} (piece -1 for a pass), settings a dict whose known names
 *   (jeu niveau camp antiblocage date resultat) must hold valid values; the others are dropped.
 * Results: TCL_OK and the text, which Partie_Sauvee_Lire reads back; TCL_ERROR for a wrong word
 * count or a word it cannot write. Side effects: none.
 */
int Partie_Sauvee_Texte(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    PartieSauvee partie;
    if (!LireArgumentEntier(interp, argv[0], "mode", argv[1], 1, 4, partie.mode)
        || !LireCampQuiJoue(interp, argv[0], argv[2], partie.premier)
        || !LireMouvements(interp, argv[0], argv[3], partie.coups)
        || (argc == 5 && !LireReglagesDePartie(interp, argv[0], argv[4], partie.reglages)))
        return TCL_ERROR;
    const std::string texte = TexteDePartieSauvee(partie);
    Tcl_SetObjResult(interp, Tcl_NewStringObj(texte.c_str(), -1));
    return TCL_OK;
}

/*
 * Reglages_Lire text --
 *   Reads the text of the window's settings (record/reglages_fenetre.h).
 * Results: TCL_OK and the settings that can be taken, a flat list of name and value in the file's
 *   order; taille's value is the list {width height}. Never an error: what cannot be read is
 *   skipped. Side effects: none.
 */
int Reglages_Lire(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    Tcl_Obj* resultat = Tcl_NewListObj(0, nullptr);
    for (const ReglageLu& reglage : LireReglagesFenetre(argv[1])) {
        Tcl_ListObjAppendElement(nullptr, resultat, Tcl_NewStringObj(reglage.nom.c_str(), -1));
        Tcl_Obj* valeur = Tcl_NewStringObj(reglage.valeur.c_str(), -1);
        if (reglage.nom == "taille") {
            Tcl_Obj* taille[] = { Entier(reglage.largeur), Entier(reglage.hauteur) };
            valeur = Tcl_NewListObj(2, taille);
        }
        Tcl_ListObjAppendElement(nullptr, resultat, valeur);
    }
    Tcl_SetObjResult(interp, resultat);
    return TCL_OK;
}

/*
 * Reglages_Texte settings --
 *   The text of the window's settings file for settings, a dict of name and value (taille as
 *   980x760); the names it does not know are dropped.
 * Results: TCL_OK and the text; TCL_ERROR for a value that is not one word of printable ASCII
 *   ("Reglages_Texte : jeu "tr\xe8s fort" invalide") or settings that are not a dict.
 * Side effects: none.
 */
int Reglages_Texte(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    int n;
    const char** elements;
    if (!Elements(interp, argv[1], n, elements))
        return TCL_ERROR;
    std::vector<std::pair<std::string, std::string>> reglages;
    for (int i = 0; i + 1 < n; i += 2)
        reglages.emplace_back(elements[i], elements[i + 1]);
    Tcl_Free(reinterpret_cast<char*>(elements));
    if (n % 2 != 0)
        return RefuserUtf8(
            interp, argv[0], Utf8("r\xe9glages \"") + std::string(argv[1]) + "\" invalides");
    std::string texte, erreur;
    if (!TexteDesReglagesFenetre(reglages, texte, erreur))
        return RefuserUtf8(interp, argv[0], erreur);
    Tcl_SetObjResult(interp, Tcl_NewStringObj(texte.c_str(), -1));
    return TCL_OK;
}

/*
 * Resultats_Lire kind text --
 *   Reads the text of one of the person's results files (record/resultats.h), kind stats,
 *   resultats or adversaires.
 * Results: TCL_OK and {records skipped}: each record the list of its fields (numbers as
 *   decimals; in resultats a side not given is empty), skipped the count of the lines of another
 *   form, blank ones aside. TCL_ERROR for another kind. Side effects: none.
 */
int Resultats_Lire(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    const std::string nom = argv[1];
    FichierResultats sorte;
    if (nom == "stats")
        sorte = FichierResultats::STATS;
    else if (nom == "resultats")
        sorte = FichierResultats::RESULTATS;
    else if (nom == "adversaires")
        sorte = FichierResultats::ADVERSAIRES;
    else
        return RefuserUtf8(interp, argv[0],
            "sorte \"" + nom + "\" invalide, stats, resultats ou adversaires attendu");
    int ecartees;
    Tcl_Obj* lus = Tcl_NewListObj(0, nullptr);
    for (const auto& champs : LireResultats(argv[2], sorte, ecartees)) {
        Tcl_Obj* record = Tcl_NewListObj(0, nullptr);
        for (const ChampResultat& champ : champs)
            Tcl_ListObjAppendElement(nullptr, record,
                champ.nombre ? Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(champ.valeur))
                             : Tcl_NewStringObj(champ.mot.c_str(), -1));
        Tcl_ListObjAppendElement(nullptr, lus, record);
    }
    Tcl_Obj* resultat[] = { lus, Entier(ecartees) };
    Tcl_SetObjResult(interp, Tcl_NewListObj(2, resultat));
    return TCL_OK;
}

/*
 * Resultat_Lignes seconds mode winner way level side --
 *   The lines a game ended in the window adds to the person's results: winner 0, 5 or nul, way
 *   the computer's way of playing, level its level, side the person's.
 * Results: TCL_OK and {adversaires-line resultats-line}, each ending in a newline, the second
 *   empty for a draw; TCL_ERROR for a word out of range. Side effects: none.
 */
int Resultat_Lignes(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    long long secondes;
    int mode, niveau, camp, gagnant = -1;
    const std::string nul = argv[3];
    if (!LireEntierDecimal(argv[1], 0LL, 999999999999LL, secondes, Signe::SANS_SIGNE))
        return RefuserUtf8(interp, argv[0], "secondes \"" + std::string(argv[1]) + "\" invalides");
    if (!LireArgumentEntier(interp, argv[0], "mode", argv[2], 1, 4, mode)
        || (nul != "nul" && !LireCampQuiJoue(interp, argv[0], argv[3], gagnant))
        || !LireArgumentEntier(interp, argv[0], "niveau", argv[5], 0, 4, niveau)
        || !LireCampQuiJoue(interp, argv[0], argv[6], camp))
        return TCL_ERROR;
    const std::string jeu = argv[4];
    if (jeu != "normal" && jeu != "lsa" && jeu != "fort" && jeu != "appris")
        return RefuserUtf8(interp, argv[0], "jeu \"" + jeu + "\" invalide");
    const LignesDeResultat lignes = LignesDuResultat(
        secondes, mode, gagnant < 0 ? "nul" : std::to_string(gagnant), jeu, niveau, camp);
    Tcl_Obj* resultat[] = { Tcl_NewStringObj(lignes.adversaires.c_str(), -1),
        Tcl_NewStringObj(lignes.resultats.c_str(), -1) };
    Tcl_SetObjResult(interp, Tcl_NewListObj(2, resultat));
    return TCL_OK;
}

void CreerCommandesFichiersFenetre(Tcl_Interp* interp)
{
    static const CommandeRizev COMMANDES_FICHIERS[] = {
        { "Partie_Sauvee_Lire", Partie_Sauvee_Lire, 2, 2, "texte", false },
        { "Reglages_Lire", Reglages_Lire, 2, 2, "texte", false },
        { "Reglages_Texte", Reglages_Texte, 2, 2, "reglages", false },
        { "Resultats_Lire", Resultats_Lire, 3, 3, "sorte texte", false },
        { "Resultat_Lignes", Resultat_Lignes, 7, 7, "secondes mode gagnant jeu niveau camp",
            false },
        { "Partie_Sauvee_Texte", Partie_Sauvee_Texte, 4, 5, "mode premier coups ?reglages?",
            false },
    };
    EnregistrerCommandes(
        interp, COMMANDES_FICHIERS, static_cast<int>(std::size(COMMANDES_FICHIERS)));
}
