#include "tk/commandes.h"

#include "game/conduite.h"
#include "game/fort.h"
#include "record/archives.h"
#include "record/coups.h"
#include "record/experience.h"
#include "record/fichiers.h"
#include "record/notation.h"
#include "text/entier.h"
#include "tk/apprentissage_fond.h"
#include "tk/arguments.h"
#include "tk/commandes_fichiers_fenetre.h"
#include "tk/commandes_partie.h"
#include "tk/commandes_plateau.h"
#include "tk/commandes_regle.h"
#include "tk/commandes_vue.h"
#include "tk/reflexion.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

Rizev_Virovoves jeu;
int FIRST = 0;
int GAGNE = -1;

namespace {

// Appends bytes read as Latin-1 (NUL included) to the result.
void AjouterLatin1Octets(Tcl_Interp* interp, const std::string& latin1)
{
    Tcl_Encoding latin = Tcl_GetEncoding(nullptr, "iso8859-1");
    Tcl_DString utf;
    Tcl_ExternalToUtfDString(latin, latin1.data(), static_cast<int>(latin1.size()), &utf);
    Tcl_AppendResult(interp, Tcl_DStringValue(&utf), nullptr);
    Tcl_DStringFree(&utf);
    if (latin != nullptr)
        Tcl_FreeEncoding(latin);
}

// A script's text as Latin-1 bytes; false when a character has no Latin-1 byte.
bool VersLatin1(const char* utf8, std::string& latin1)
{
    latin1.clear();
    const char* p = utf8;
    while (*p != '\0') {
        Tcl_UniChar c = 0;
        p += Tcl_UtfToUniChar(p, &c);
        if (c > 0xff)
            return false;
        latin1.push_back(static_cast<char>(c));
    }
    return true;
}

// A move past the record's capacity would be played but not stored: the game would be stored
// cut short. The window ends such a game; a script that goes on is refused.
bool RecordPasPlein(Tcl_Interp* interp, const char* commande)
{
    if (nbcoups < NB_COUPS_MAX)
        return true;
    char message[128];
    std::snprintf(message, sizeof message,
        "la partie compte d\xe9j\xe0 %d coups enregistr\xe9s, aucun coup de plus n'est accept\xe9",
        NB_COUPS_MAX);
    Refuser(interp, commande, message);
    return false;
}

// Won games the store could not take yet (another program held its lock), oldest first. The
// window must not freeze waiting for a lock, so they are kept and tried again, and leaving asks
// before it drops them.
struct PartieGagnee {
    std::string lignes, score;
};
std::deque<PartieGagnee> enAttente;
std::string raisonDeLAttente;

// Stores the waiting games in order without waiting for a lock, until one finds its lock held.
// A game refused for another reason is dropped as store drops it; refus then says why.
void StockerEnAttente(std::string& refus)
{
    raisonDeLAttente.clear();
    while (!enAttente.empty()) {
        const Ajout ajout
            = AjouterAuxFichiers(enAttente.front().lignes, enAttente.front().score, 0);
        if (ajout == Ajout::VERROU_TENU) {
            raisonDeLAttente = RaisonDuDernierRefus();
            return;
        }
        if (ajout == Ajout::REFUSE && refus.empty())
            refus = RaisonDuDernierRefus();
        enAttente.pop_front();
    }
}

bool TrouLibre(int ligne, int colonne)
{
    const int code = jeu.SurDamier(ligne, colonne);
    return code == TROU_VIDE || code == MARQUE_POSSIBLE;
}

bool NumeroDePion(int code) { return code >= 0 && code < NB_PIONS; }

// C's stdout and Tcl's share the terminal with separate buffers.
// The hint for side argv[1], by the strong player at its strongest level, over model m's
// evaluation when there is one.
int Conseiller(Tcl_Interp* interp, const char* argv[], const ModeleAppris* m)
{
    int camp;
    if (!PartieEnCours(interp, argv[0]) || !LireCampQuiJoue(interp, argv[0], argv[1], camp))
        return TCL_ERROR;
    ReglagesFort reglages = ReglagesNiveauFort(NB_NIVEAUX_FORT);
    reglages.regle = RegleDeLaFenetre();
    if (m)
        reglages.parametres = AvecModele(reglages.parametres, *m);
    const CoupFort coup = ChoisirCoupFort(jeu, camp, reglages);
    Point depart = coup.pion >= 0 ? jeu.pions[coup.pion].position : Point();
    char texte[TAILLE_COUP];
    TexteDuCoup(
        coup.pion >= 0 ? coup.pion : 0, depart.X, depart.Y, coup.arrivee.X, coup.arrivee.Y, texte);
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, texte, nullptr);
    return TCL_OK;
}

void AfficherPlateau()
{
    jeu.Afficher();
    std::fflush(stdout);
}

} // namespace

void InitJeu()
{
    if (UNIX) {
        // The shell way keeps the literal order for a toolkit of one's own; otherwise the board
        // is playable at once and a turn by experience waits for the index.
        if (VoieChoisie() == VoieExperience::shell) {
            AttendreEspaceSemantique();
            EspaceSemantique();
        } else
            LancerEspaceSemantique();
    }
    jeu.InitRizev_Virovoves();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    FIRST = 5;
    GAGNE = -1;

    // New buffers first: Tcl re-reads the pointers at every access, never between two commands.
    char* coup = static_cast<char*>(ckalloc(TAILLE_COUP));
    char* poss = static_cast<char*>(ckalloc(TAILLE_POSS));
    std::memset(coup, 0, TAILLE_COUP);
    std::memset(poss, 0, TAILLE_POSS);
    char* ancienCoup = COUP;
    char* anciennePoss = POSS;
    COUP = coup;
    POSS = poss;
    if (ancienCoup != nullptr)
        ckfree(ancienCoup);
    if (anciennePoss != nullptr)
        ckfree(anciennePoss);

    InitCoups();
    jeu.Chin2Dam(0, 0, 0, 0, 0, COUP);
}

/*
 * Ordi_Jouer side lsa --
 *   The computer plays one move for side (0 or 5), by experience when lsa is a non-zero number
 *   (atoi: any other text means the look-ahead).
 * Results: TCL_OK; TCL_ERROR for a wrong word count, before the first game, for another side,
 *   once the record holds NB_COUPS_MAX moves.
 * Side effects: the move is made and recorded, COUP holds its text ("00 00 00 00 00" when the
 *   side could not move and passes), POSS is empty, the board is printed on stdout.
 */
int Ordi_Jouer(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    int camp;
    if (!PartieEnCours(interp, argv[0]) || !LireCampQuiJoue(interp, argv[0], argv[1], camp)
        || !RecordPasPlein(interp, argv[0]))
        return TCL_ERROR;
    jeu.Ordi_Jouer_Lsa(camp, std::atoi(argv[2]));
    AfficherPlateau();
    return TCL_OK;
}

/*
 * Joueur piece oldx oldy newx newy --
 *   The person's move: piece from column oldx, row oldy to column newx, row newy.
 * Results: TCL_OK; TCL_ERROR for a wrong word count, before the first game, for a number
 *   outside the board, once the record holds NB_COUPS_MAX moves, when piece does not stand on
 *   (oldx, oldy) or (newx, newy) is not a free hole of the star. Whether the piece can reach
 *   the hole is not checked: the script offers only what Possibilites listed.
 * Side effects: marks cleared, piece moved, move recorded (after moving), COUP holds its text,
 *   POSS is empty, the board is printed on stdout.
 */
int Joueur(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    if (!PartieEnCours(interp, argv[0]))
        return TCL_ERROR;
    int piece, oldx, oldy, newx, newy;
    if (!LireArgumentEntier(interp, argv[0], "pion", argv[1], 0, NB_PIONS - 1, piece)
        || !LireArgumentEntier(interp, argv[0], "colonne", argv[2], 0, NB_COLONNES - 1, oldx)
        || !LireArgumentEntier(interp, argv[0], "ligne", argv[3], 0, NB_LIGNES - 1, oldy)
        || !LireArgumentEntier(interp, argv[0], "colonne", argv[4], 0, NB_COLONNES - 1, newx)
        || !LireArgumentEntier(interp, argv[0], "ligne", argv[5], 0, NB_LIGNES - 1, newy)
        || !RecordPasPlein(interp, argv[0]))
        return TCL_ERROR;
    // Undo moves back whatever stands on the destination to the recorded origin, so both
    // must be what they claim to be.
    char message[128];
    if (jeu.SurDamier(oldy, oldx) != piece) {
        std::snprintf(message, sizeof message,
            "le pion %d n'est pas sur la case (colonne %d, ligne %d)", piece, oldx, oldy);
        return Refuser(interp, argv[0], message);
    }
    if (!TrouLibre(newy, newx)) {
        std::snprintf(message, sizeof message,
            "la case (colonne %d, ligne %d) n'est pas un trou libre de l'\xe9toile", newx, newy);
        return Refuser(interp, argv[0], message);
    }

    int no, ox, oy, nx, ny;
    jeu.Dam2Chin(no, ox, oy, nx, ny, COUP);
    jeu.DeplacerPion(piece, newx, newy);
    jeu.memorise_coup(oldx, oldy, newx, newy);
    jeu.Chin2Dam(piece, oldx, oldy, newx, newy, COUP);
    AfficherPlateau();
    return TCL_OK;
}

/*
 * JoueurGagne side --
 *   Tests whether side (0 to 5) has all its pieces in the opposite point.
 * Results: TCL_OK whether it has won or not; TCL_ERROR for a wrong word count, before the
 *   first game, for a side outside 0-5.
 *   When the win's store fails, the result is "la partie n'est pas enregistr\xe9e : " and the
 *   reason (also on stderr), since a window's player never sees stderr.
 * Side effects: on a win the game is stored with its score (final evaluation, negated for
 *   side 0, 0 for sides 1-4), the record emptied, GAGNE set to side. A call after the win
 *   finds the record empty and stores nothing: a game is stored once. The store never waits:
 *   a game whose lock another program holds is kept, after any game already waiting, and
 *   Parties_En_Attente tries them again.
 */
int JoueurGagne(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    int camp;
    if (!PartieEnCours(interp, argv[0])
        || !LireArgumentEntier(interp, argv[0], "camp", argv[1], 0, 5, camp))
        return TCL_ERROR;
    if (jeu.JoueurGagne(camp))
        EnregistrerLaVictoire(interp, camp);
    return TCL_OK;
}

void EnregistrerLaVictoire(Tcl_Interp* interp, int camp)
{
    // The rebuild of this game reads the game file as it was when the game began.
    AttendreEspaceSemantique();
    const int score = ScoreDeLaPartie(camp, jeu.EvalueConfig());
    const std::string lignes = LignesDuRecord(score);
    InitCoups();
    if (!lignes.empty())
        enAttente.push_back({ lignes, std::to_string(score) + "\n" });
    std::string refus;
    StockerEnAttente(refus);
    if (!refus.empty()) {
        Tcl_ResetResult(interp);
        AjouterLatin1(interp,
            "la partie n'est pas enregistr\xe9"
            "e : ");
        AjouterLatin1(interp, refus.c_str());
    }
    GAGNE = camp;
}

/*
 * Parties_En_Attente --
 *   Tries again to store the won games still waiting for a lock, oldest first, without waiting.
 * Results: TCL_OK and the list {count reason refusal}: how many still wait, why (the lock and
 *   its holder; empty when none waits), and why a waiting game was refused now for another
 *   reason and dropped (empty when none was). TCL_ERROR for a wrong word count.
 */
int Parties_En_Attente(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    std::string refus;
    // Not while the index is rebuilt from the game file: they will be tried again.
    if (!EspaceSemantiqueEnCours())
        StockerEnAttente(refus);
    Tcl_ResetResult(interp);
    Tcl_AppendElement(interp, std::to_string(enAttente.size()).c_str());
    Tcl_AppendElement(interp, Utf8(raisonDeLAttente.c_str()).c_str());
    Tcl_AppendElement(interp, Utf8(refus.c_str()).c_str());
    return TCL_OK;
}

/*
 * Possibilites row column --
 *   Marks the destinations of the piece on that cell.
 * Results: TCL_OK; TCL_ERROR for a wrong word count, before the first game, for a cell outside
 *   the grid. A cell of the grid without a piece is accepted and shows nothing.
 * Side effects: earlier marks cleared, POSS lists the new ones, COUP is "00 00 00 00 00".
 */
int Possibilites(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    if (!PartieEnCours(interp, argv[0]))
        return TCL_ERROR;
    int ligne, colonne;
    if (!LireArgumentEntier(interp, argv[0], "ligne", argv[1], 0, NB_LIGNES - 1, ligne)
        || !LireArgumentEntier(interp, argv[0], "colonne", argv[2], 0, NB_COLONNES - 1, colonne))
        return TCL_ERROR;
    jeu.DeplPossibles(ligne, colonne);
    jeu.Chin2Dam(0, 0, 0, 0, 0, POSS);
    return TCL_OK;
}

/*
 * Premier_a_jouer mode --
 *   A new game (InitJeu), then FIRST by the console menu's numbering: 2 (you first) gives 5,
 *   3 (machine first) gives 0, 1 and 4 draw 0 or 5, any other text leaves 5.
 * Results: TCL_OK; TCL_ERROR for a wrong word count.
 */
int Premier_a_jouer(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    InitJeu();
    switch (std::atoi(argv[1])) {
    case 1:
    case 4:
        FIRST = std::rand() % 2 ? 0 : 5;
        break;
    case 2:
        FIRST = 5;
        break;
    case 3:
        FIRST = 0;
        break;
    default:
        break;
    }
    return TCL_OK;
}

/*
 * Undo --
 *   Takes back the last recorded move: the piece on its destination goes back to its origin.
 * Results: TCL_OK; TCL_ERROR for a wrong word count, before the first game, or when the last
 *   record does not read as one (LireRecord) or does not describe a piece that can go back (the
 *   record is then kept).
 * Side effects: COUP holds the backward move; with nothing recorded only its first two
 *   characters change, to "-1". POSS lists the marks left on the board. GAGNE and the files
 *   are not touched. The board is printed on stdout.
 */
int Undo(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    if (!PartieEnCours(interp, argv[0]))
        return TCL_ERROR;
    if (nbcoups > 0) {
        RecordLu record;
        const bool lisible = LireRecord(coups[nbcoups - 1].c_str(), record);
        const int oldx = record.oldx, oldy = record.oldy, newx = record.newx, newy = record.newy;
        if (!lisible || !NumeroDePion(jeu.SurDamier(newy, newx)) || !TrouLibre(oldy, oldx))
            return Refuser(
                interp, argv[0], "le dernier coup enregistr\xe9 ne peut pas \xeatre repris");
        EnleveUnCoup();
        const int piece = jeu.SurDamier(newy, newx);
        jeu.DeplacerPion(piece, oldx, oldy);
        jeu.Chin2Dam(piece, newx, newy, oldx, oldy, COUP);
    } else {
        COUP[0] = '-';
        COUP[1] = '1';
    }
    AfficherPlateau();
    return TCL_OK;
}

/*
 * Ordi_Jouer_Fort side ?niveau? --
 *   The computer plays one move for side (0 or 5) with the strong player at level niveau, 1
 *   ("d\xe9butant") to 4 ("expert"), 3 ("fort", the default budget) when it is left out.
 * Results: TCL_OK; TCL_ERROR for a wrong word count, before the first game, for another side,
 *   for a level out of range ("Ordi_Jouer_Fort : niveau "9" invalide, entier de 1 \xe0 4
 *   attendu"), once the record holds NB_COUPS_MAX moves.
 * Side effects: as Ordi_Jouer's: the move is made and recorded, COUP holds its text ("00 00 00
 *   00 00" when the side could not move and passes), POSS is empty, the board is printed on
 *   stdout. rand() is not drawn.
 */
int Ordi_Jouer_Fort(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    int camp, niveau = NIVEAU_FORT_DEFAUT;
    if (!PartieEnCours(interp, argv[0]) || !LireCampQuiJoue(interp, argv[0], argv[1], camp)
        || (argc == 3
            && !LireArgumentEntier(interp, argv[0], "niveau", argv[2], 1, NB_NIVEAUX_FORT, niveau))
        || !RecordPasPlein(interp, argv[0]))
        return TCL_ERROR;
    ReglagesFort reglages = ReglagesNiveauFort(niveau);
    reglages.regle = RegleDeLaFenetre();
    JouerTourFort(jeu, camp, reglages);
    AfficherPlateau();
    return TCL_OK;
}

/*
 * Conseil side --
 *   The move the strong player would play for side (0 or 5) in the current position, a hint
 *   for the person, at its strongest level (under half a second); possible-destination marks
 *   on the board count as empty holes.
 * Results: TCL_OK with the move text in the notation of COUP, "NN XX YY XX YY" (piece, old
 *   column and row, new column and row), "00 00 00 00 00" when the side cannot move; TCL_ERROR
 *   for a wrong word count, before the first game, for another side.
 * Side effects: none: the board and its marks, the record, COUP, POSS and rand() are left alone.
 */
int Conseil(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    return Conseiller(interp, argv, nullptr);
}

/*
 * Conseil_Appris side --
 *   As Conseil, over the learned evaluation when a model is ready (Modele_Appris), the
 *   hand-written one otherwise.
 * Results and side effects: as Conseil; a wrong word count says "wrong # args: should be
 *   "Conseil_Appris camp"".
 */
int Conseil_Appris(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    // Kept until the search ends: a refresh meanwhile replaces the model, never changes it.
    const std::shared_ptr<const ModeleFichier> modele = ModeleCourant();
    return Conseiller(interp, argv, modele ? &modele->modele : nullptr);
}

/*
 * Chemin oldx oldy newx newy --
 *   The path of a move, for drawing it hop by hop: the landings of the chain from the old square
 *   to the new one, as the game's move generation finds it (x = column, y = row). The piece may
 *   stand on either end, so the path of a move just played is found too.
 * Results: TCL_OK with a list of {column row} pairs, old square first and new square last (two
 *   for a single step); TCL_ERROR for a wrong word count ("wrong # args: should be "Chemin oldx
 *   oldy newx newy""), before the first game, for a number outside the board, or when no piece
 *   can go from one square to the other in one move.
 * Side effects: none.
 */
int Chemin(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    if (!PartieEnCours(interp, argv[0]))
        return TCL_ERROR;
    int oldx, oldy, newx, newy;
    if (!LireArgumentEntier(interp, argv[0], "colonne", argv[1], 0, NB_COLONNES - 1, oldx)
        || !LireArgumentEntier(interp, argv[0], "ligne", argv[2], 0, NB_LIGNES - 1, oldy)
        || !LireArgumentEntier(interp, argv[0], "colonne", argv[3], 0, NB_COLONNES - 1, newx)
        || !LireArgumentEntier(interp, argv[0], "ligne", argv[4], 0, NB_LIGNES - 1, newy))
        return TCL_ERROR;
    Point chemin[NB_MOUVEMENTS + 1];
    const int n = jeu.damier.CheminDuCoup(oldx, oldy, newx, newy, chemin);
    if (n == 0) {
        char message[128];
        std::snprintf(message, sizeof message,
            "aucun coup de (colonne %d, ligne %d) \xe0 (colonne %d, ligne %d)", oldx, oldy, newx,
            newy);
        return Refuser(interp, argv[0], message);
    }
    Tcl_ResetResult(interp);
    for (int k = 0; k < n; k++) {
        char paire[16];
        std::snprintf(paire, sizeof paire, "%d %d", chemin[k].X, chemin[k].Y);
        Tcl_AppendElement(interp, paire);
    }
    return TCL_OK;
}

/*
 * Ordi_Commencer side way ?niveau? --
 *   Starts the computer's turn for side (0 or 5) in the background, so that the window keeps
 *   answering: way is "normal" (the look-ahead), "lsa" (by experience), "fort" (the strong
 *   player, at level niveau as for Ordi_Jouer_Fort, 3 when it is left out) or "appris" (the
 *   same over the learned evaluation, which Modele_Appris must have ready); only "fort" and
 *   "appris" take a level. Follow it with Ordi_Etat until "prete", then Ordi_Terminer; or
 *   Ordi_Abandonner.
 * Results: TCL_OK; TCL_ERROR for a wrong word count ("wrong # args: should be "Ordi_Commencer
 *   camp fa\xe7on ?niveau?""), before the first game, for another side or way, for a level
 *   after another way than "fort" or "appris", for "appris" while no model is ready ("le
 *   mod\xe8le appris n'est pas encore pr\xeat"), for a level out of range ("Ordi_Commencer :
 *   niveau "9" invalide, entier de 1 \xe0 4 attendu"), once the record holds NB_COUPS_MAX
 *   moves, or while a turn is under way.
 * Side effects: the choice runs on a copy of the game; until the turn is played or given up and
 *   its thread has ended, the commands that touch the game refuse (see Ordi_Etat).
 */
int Ordi_Commencer(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    // Before anything reads the record: a turn under way may be writing its scratch slot.
    if (ReflexionEnCours())
        return Refuser(interp, argv[0],
            "l'ordinateur r\xe9"
            "fl\xe9"
            "chit d\xe9j\xe0");
    int camp;
    if (!PartieEnCours(interp, argv[0]) || !LireCampQuiJoue(interp, argv[0], argv[1], camp)
        || !RecordPasPlein(interp, argv[0]))
        return TCL_ERROR;
    FaconDeJouer facon;
    if (std::strcmp(argv[2], "normal") == 0)
        facon = FaconDeJouer::Normal;
    else if (std::strcmp(argv[2], "lsa") == 0)
        facon = FaconDeJouer::Experience;
    else if (std::strcmp(argv[2], "fort") == 0)
        facon = FaconDeJouer::Fort;
    else if (std::strcmp(argv[2], "appris") == 0)
        facon = FaconDeJouer::Appris;
    else {
        Tcl_ResetResult(interp);
        Tcl_AppendResult(interp, argv[0], nullptr);
        AjouterLatin1(interp, " : fa\xe7on \"");
        Tcl_AppendResult(interp, argv[2], nullptr);
        AjouterLatin1(interp, "\" invalide, normal, lsa, fort ou appris attendu");
        return TCL_ERROR;
    }
    int niveau = NIVEAU_FORT_DEFAUT;
    if (argc == 4) {
        if (facon != FaconDeJouer::Fort && facon != FaconDeJouer::Appris)
            return Refuser(interp, argv[0], "un niveau ne se donne qu'avec fort ou appris");
        if (!LireArgumentEntier(interp, argv[0], "niveau", argv[3], 1, NB_NIVEAUX_FORT, niveau))
            return TCL_ERROR;
    }
    if (facon == FaconDeJouer::Appris && !ModeleCourant())
        return Refuser(interp, argv[0], "le mod\xe8le appris n'est pas encore pr\xeat");
    if (!CommencerReflexion(jeu, camp, facon, niveau, RegleDeLaFenetre()))
        return Refuser(interp, argv[0],
            "l'ordinateur r\xe9"
            "fl\xe9"
            "chit d\xe9j\xe0");
    return TCL_OK;
}

/*
 * Ordi_Etat --
 *   Where the background turn stands.
 * Results: TCL_OK with "libre" (no turn under way), "reflechit <k> <n>" (choosing; by
 *   experience k of the n candidates are rated, otherwise both are 0; "reflechit 0 0 index"
 *   while a turn by experience waits for the index being rebuilt), "prete" (a move is
 *   chosen, for Ordi_Terminer) or "abandonnee" (given up, its thread not yet ended); TCL_ERROR
 *   for a wrong word count ("wrong # args: should be "Ordi_Etat"", and the like for
 *   Ordi_Terminer and Ordi_Abandonner).
 * Side effects: a turn given up whose thread has ended is forgotten.
 */
int Ordi_Etat(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    char texte[64];
    switch (EtatDeLaReflexion()) {
    case EtatReflexion::Libre:
        std::snprintf(texte, sizeof texte, "libre");
        break;
    case EtatReflexion::Reflechit:
        std::snprintf(texte, sizeof texte, "reflechit %d %d%s", suivi_experience.notes.load(),
            suivi_experience.total.load(), suivi_experience.index ? " index" : "");
        break;
    case EtatReflexion::Prete:
        std::snprintf(texte, sizeof texte, "prete");
        break;
    case EtatReflexion::Abandonnee:
        std::snprintf(texte, sizeof texte, "abandonnee");
        break;
    }
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, texte, nullptr);
    return TCL_OK;
}

/*
 * Ordi_Terminer --
 *   Plays the move the background turn chose, exactly as Ordi_Jouer (or Ordi_Jouer_Fort) ends
 *   its turn.
 * Results: TCL_OK; TCL_ERROR for a wrong word count, or when Ordi_Etat is not "prete".
 * Side effects: the move is made and recorded, COUP holds its text ("00 00 00 00 00" for a
 *   pass), POSS is empty, the board is printed on stdout; no turn is under way any more.
 */
int Ordi_Terminer(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    if (!TerminerReflexion(jeu))
        return Refuser(interp, argv[0], "aucun coup choisi \xe0 jouer");
    AfficherPlateau();
    return TCL_OK;
}

/*
 * Ordi_Abandonner --
 *   Gives the background turn up, at once: no move is played nor recorded. A choice by
 *   experience stops before its next candidate; the look-ahead and the strong player end their
 *   short search first. The rand() values drawn so far stay drawn.
 * Results: TCL_OK, also with no turn under way; TCL_ERROR for a wrong word count.
 * Side effects: Ordi_Etat says "abandonnee" until the thread has ended, then "libre".
 */
int Ordi_Abandonner(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    AbandonnerReflexion();
    return TCL_OK;
}

/*
 * Ordi_SansIndex --
 *   Whether the last turn by experience had to play without the toolkit's index.
 * Results: TCL_OK with "1" when a query of that turn found no usable index (its candidates were
 *   then all rated alike), "0" otherwise or before any such turn; TCL_ERROR for a wrong word
 *   count ("wrong # args: should be "Ordi_SansIndex"").
 */
int Ordi_SansIndex(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, suivi_experience.sans_index ? "1" : "0", nullptr);
    return TCL_OK;
}

/*
 * Modele_Appris ?apprendre? --
 *   Where the learned model of the working folder's parties.txt stands; with "apprendre", first
 *   starts bringing it up to date on a thread of its own (learned in full the first time,
 *   refreshed when the game file has grown), unless that is under way.
 * Results: TCL_OK with a list: the state ("aucun", "apprend", "pret" or "echec"), the positions
 *   and the bytes of parties.txt the ready model was learned from (0 0 while none is ready),
 *   and a message (why the last run failed, or what it had to redo; empty otherwise); TCL_ERROR
 *   for a wrong word count ("wrong # args: should be "Modele_Appris ?apprendre?"") or another
 *   word.
 * Side effects: with "apprendre", the model file beside parties.txt may be written meanwhile.
 */
int Modele_Appris(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "apprendre") != 0)
        return Refuser(interp, argv[0], "seul le mot apprendre est permis");
    if (argc == 2)
        LancerApprentissage();
    std::string message;
    const EtatApprentissage etat = EtatDeLApprentissage(message);
    const std::shared_ptr<const ModeleFichier> modele = ModeleCourant();
    static const char* const ETATS[] = { "aucun", "apprend", "pret", "echec" };
    Tcl_Encoding latin = Tcl_GetEncoding(nullptr, "iso8859-1");
    Tcl_DString utf;
    Tcl_ExternalToUtfDString(latin, message.c_str(), -1, &utf);
    Tcl_Obj* elements[4] = { Tcl_NewStringObj(ETATS[static_cast<int>(etat)], -1),
        Tcl_NewWideIntObj(modele ? modele->positions : 0),
        Tcl_NewWideIntObj(modele ? static_cast<Tcl_WideInt>(modele->octets) : 0),
        Tcl_NewStringObj(Tcl_DStringValue(&utf), Tcl_DStringLength(&utf)) };
    Tcl_DStringFree(&utf);
    if (latin != nullptr)
        Tcl_FreeEncoding(latin);
    Tcl_SetObjResult(interp, Tcl_NewListObj(4, elements));
    return TCL_OK;
}

namespace {

// The largest file Fichier_Lire hands to a script: far beyond any file of the window's own.
const int LECTURE_MAX = 64 * 1024 * 1024;

} // namespace

// A file refused: "<command> : <reason>", with the error code {FICHIER ABSENT} when the file does
// not exist, which the script often takes as "nothing stored yet".
int RefuserFichier(Tcl_Interp* interp, const char* commande, const ErreurFichier& erreur)
{
    Refuser(interp, commande, erreur.raison.c_str());
    if (erreur.absent)
        Tcl_SetErrorCode(interp, "FICHIER", "ABSENT", nullptr);
    return TCL_ERROR;
}

void AjouterEntier(Tcl_Obj* liste, long long valeur)
{
    Tcl_ListObjAppendElement(nullptr, liste, Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(valeur)));
}

/*
 * Fichier_Lire path max --
 *   The text of the regular file path, read as Latin-1, when it holds at most max bytes (1 to
 *   64 MB). The open never blocks: a FIFO, a device or a directory is refused at once.
 * Results: TCL_OK with the text; TCL_ERROR for a wrong word count, a max out of range, or a file
 *   that is missing (error code {FICHIER ABSENT}), not a regular file, longer than max or
 *   unreadable ("Fichier_Lire : "reglages.txt" n'est pas un fichier ordinaire (tube nomm\xe9)").
 * Side effects: none.
 */
int Fichier_Lire(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    int taille;
    if (!LireArgumentEntier(interp, argv[0], "taille", argv[2], 1, LECTURE_MAX, taille))
        return TCL_ERROR;
    std::string texte;
    ErreurFichier erreur;
    if (!LireFichierBorne(argv[1], static_cast<size_t>(taille), texte, erreur))
        return RefuserFichier(interp, argv[0], erreur);
    Tcl_ResetResult(interp);
    AjouterLatin1Octets(interp, texte);
    return TCL_OK;
}

/*
 * Fichier_Ajouter path text --
 *   Appends text, written in Latin-1, to the regular file path (created when absent), in one
 *   write; a write that stops short is cut back. A FIFO, a device or a directory is refused at
 *   once.
 * Results: TCL_OK; TCL_ERROR for a wrong word count, a text with a character outside Latin-1, or
 *   a file that cannot be written, with the reason ("Fichier_Ajouter : "resultats.txt" n'est pas
 *   un fichier ordinaire (r\xe9pertoire)"); the file is then left as it was.
 * Side effects: the file grows by text.
 */
int Fichier_Ajouter(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    std::string latin1;
    if (!VersLatin1(argv[2], latin1))
        return Refuser(interp, argv[0], "texte hors de Latin-1");
    ErreurFichier erreur;
    if (!AjouterAuFichier(argv[1], latin1, erreur))
        return RefuserFichier(interp, argv[0], erreur);
    return TCL_OK;
}

/*
 * Parties_Index path --
 *   Where each stored game of the game file path starts, in one streaming pass (record/archives.h
 *   says how games are told apart).
 * Results: TCL_OK with {unreadable games}: unreadable the count of lines skipped, games a list of
 *   {offset moves score after}, one a game in the file's order, after its records of the
 *   person's moves (RecordApresLeCoup); TCL_ERROR for a wrong word count or a
 *   file that is missing (error code {FICHIER ABSENT}), not a regular file or unreadable.
 * Side effects: none.
 */
int Parties_Index(ClientData, Tcl_Interp* interp, int, const char* argv[])
{
    IndexParties index;
    ErreurFichier erreur;
    if (!IndexerParties(argv[1], index, erreur))
        return RefuserFichier(interp, argv[0], erreur);
    Tcl_Obj* parties = Tcl_NewListObj(0, nullptr);
    for (const PartieIndexee& p : index.parties) {
        Tcl_Obj* partie = Tcl_NewListObj(0, nullptr);
        AjouterEntier(partie, p.debut);
        AjouterEntier(partie, p.nbCoups);
        AjouterEntier(partie, p.score);
        AjouterEntier(partie, p.coupsApres);
        Tcl_ListObjAppendElement(nullptr, parties, partie);
    }
    Tcl_Obj* resultat = Tcl_NewListObj(0, nullptr);
    AjouterEntier(resultat, index.lignesIllisibles);
    Tcl_ListObjAppendElement(nullptr, resultat, parties);
    Tcl_SetObjResult(interp, resultat);
    return TCL_OK;
}

bool LirePartieDemandee(
    Tcl_Interp* interp, int argc, const char* argv[], std::vector<CoupStocke>& lus)
{
    if (argc != 5) {
        MauvaisNombreDeMots(interp, argv[0], "chemin position coups score");
        return false;
    }
    long long debut;
    if (!LireEntierDecimal(argv[2], 0, 1LL << 50, debut, Signe::SANS_SIGNE)) {
        Tcl_ResetResult(interp);
        Tcl_AppendResult(interp, argv[0], " : position \"", argv[2], "\" invalide", nullptr);
        return false;
    }
    PartieIndexee partie;
    partie.debut = debut;
    if (!LireArgumentEntier(interp, argv[0], "coups", argv[3], 1, NB_COUPS_MAX, partie.nbCoups)
        || !LireArgumentEntier(
            interp, argv[0], "score", argv[4], -SCORE_STOCKE_MAX, SCORE_STOCKE_MAX, partie.score))
        return false;
    ErreurFichier erreur;
    if (!LirePartieStockee(argv[1], partie, lus, erreur)) {
        RefuserFichier(interp, argv[0], erreur);
        return false;
    }
    return true;
}

/*
 * Partie_Lire path offset moves score --
 *   The records of one stored game, as Parties_Index gave it, read from the file when it is
 *   shown.
 * Results: TCL_OK with a list of {score oldx oldy newx newy blues reds}, blues and reds the
 *   square numbers held by sides 0 and 5; TCL_ERROR for a wrong word count, a number out of range
 *   (moves 1 to 1000), a file not regular or unreadable, or one that no longer holds that game
 *   there ("Partie_Lire : "parties.txt" a chang\xe9 depuis son ouverture : rouvrir la liste des
 *   parties").
 * Side effects: none.
 */
int Partie_Lire(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    std::vector<CoupStocke> lus;
    if (!LirePartieDemandee(interp, argc, argv, lus))
        return TCL_ERROR;
    Tcl_Obj* resultat = Tcl_NewListObj(0, nullptr);
    for (const CoupStocke& c : lus) {
        Tcl_Obj* bleus = Tcl_NewListObj(0, nullptr);
        Tcl_Obj* rouges = Tcl_NewListObj(0, nullptr);
        for (int k = 0; k < c.record.nbPions; k++)
            AjouterEntier(c.record.pions[k].camp == 5 ? rouges : bleus, c.record.pions[k].carre);
        Tcl_Obj* coup = Tcl_NewListObj(0, nullptr);
        for (int v : { c.score, c.record.oldx, c.record.oldy, c.record.newx, c.record.newy })
            AjouterEntier(coup, v);
        Tcl_ListObjAppendElement(nullptr, coup, bleus);
        Tcl_ListObjAppendElement(nullptr, coup, rouges);
        Tcl_ListObjAppendElement(nullptr, resultat, coup);
    }
    Tcl_SetObjResult(interp, resultat);
    return TCL_OK;
}

namespace {

// Leaving while a turn thinks: the process ends at once, without the static destructors that
// would pull the game and the record from under the thread. Tcl's and C's buffered output is
// written first.
void Sortir(ClientData statut)
{
    const int code = static_cast<int>(reinterpret_cast<std::intptr_t>(statut));
    // A rebuild under way is not waited for: the toolkit renames each index file into place
    // whole, and the next game's rebuild starts by sweeping what it left.
    if (ReflexionEnCours() || EspaceSemantiqueEnCours()) {
        AbandonnerReflexion();
        Tcl_Channel sortie = Tcl_GetStdChannel(TCL_STDOUT);
        if (sortie != nullptr)
            Tcl_Flush(sortie);
        std::fflush(stdout);
        _exit(code);
    }
    Tcl_SetExitProc(nullptr);
    Tcl_Exit(code);
}

} // namespace

namespace {

// Every command of the window, in the order of registration: words (name included), the usage a
// wrong count names (null: the empty result of the six original commands), and whether it touches
// the game and so refuses while a background turn is under way.
const char* const VIDE = nullptr;
const CommandeRizev COMMANDES[] = {
    { "Ordi_Jouer", Ordi_Jouer, 3, 3, VIDE, true },
    { "Joueur", Joueur, 6, 6, VIDE, true },
    { "JoueurGagne", JoueurGagne, 2, 2, VIDE, true },
    { "Possibilites", Possibilites, 3, 3, VIDE, true },
    { "Premier_a_jouer", Premier_a_jouer, 2, 2, VIDE, true },
    { "Undo", Undo, 1, 1, VIDE, true },
    { "Ordi_Jouer_Fort", Ordi_Jouer_Fort, 2, 3, VIDE, true },
    { "Conseil", Conseil, 2, 2, VIDE, true },
    { "Conseil_Appris", Conseil_Appris, 2, 2, "camp", true },
    { "Chemin", Chemin, 5, 5, "oldx oldy newx newy", false },
    { "Ordi_Commencer", Ordi_Commencer, 3, 4, "camp fa\xe7on ?niveau?", false },
    { "Ordi_Etat", Ordi_Etat, 1, 1, "", false },
    { "Ordi_Terminer", Ordi_Terminer, 1, 1, "", false },
    { "Ordi_Abandonner", Ordi_Abandonner, 1, 1, "", false },
    { "Ordi_SansIndex", Ordi_SansIndex, 1, 1, "", false },
    { "Modele_Appris", Modele_Appris, 1, 2, "?apprendre?", false },
    { "Parties_En_Attente", Parties_En_Attente, 1, 1, VIDE, false },
    { "Fichier_Lire", Fichier_Lire, 3, 3, "chemin taille", false },
    { "Fichier_Ajouter", Fichier_Ajouter, 3, 3, "chemin texte", false },
    { "Parties_Index", Parties_Index, 2, 2, "chemin", false },
    { "Partie_Lire", Partie_Lire, 5, 5, "chemin position coups score", false },
};

} // namespace

void create_commands(Tcl_Interp* interp)
{
    EnregistrerCommandes(interp, COMMANDES, static_cast<int>(std::size(COMMANDES)));
    CreerCommandesPlateau(interp);
    CreerCommandesPartie(interp);
    CreerCommandesVue(interp);
    CreerCommandesRegle(interp);
    CreerCommandesFichiersFenetre(interp);
    Tcl_SetExitProc(Sortir);
}

// Read-only: a script write would make Tcl free COUP or POSS and put its own buffer there.
void link_global_variables(Tcl_Interp* interp)
{
    const int lecture = TCL_LINK_READ_ONLY;
    Tcl_LinkVar(interp, "COUP", reinterpret_cast<char*>(&COUP), TCL_LINK_STRING | lecture);
    Tcl_LinkVar(interp, "POSS", reinterpret_cast<char*>(&POSS), TCL_LINK_STRING | lecture);
    Tcl_LinkVar(interp, "FIRST", reinterpret_cast<char*>(&FIRST), TCL_LINK_INT | lecture);
    Tcl_LinkVar(interp, "GAGNE", reinterpret_cast<char*>(&GAGNE), TCL_LINK_INT | lecture);
    // The draw rules of every game driver (game/conduite.h), so the script has no copy of them.
    static int coupsNulle = COUPS_NULLE, passesNulle = PASSES_NULLE;
    Tcl_LinkVar(
        interp, "COUPS_NULLE", reinterpret_cast<char*>(&coupsNulle), TCL_LINK_INT | lecture);
    Tcl_LinkVar(
        interp, "PASSES_NULLE", reinterpret_cast<char*>(&passesNulle), TCL_LINK_INT | lecture);
}
