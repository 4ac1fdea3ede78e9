// The six Tcl commands of rizev, and Chemin beside them, with any number of any words, through a
// real Tcl interpreter, with script writes to the linked variables, as the graphical program's
// build flags set them.
//
// Each input starts from the program's state at start-up (no game, no buffer behind COUP and
// POSS, no game file) in a fresh interpreter, then runs up to 48 steps drawn from the input:
// a command with any words, the same command line through the Tcl parser, a write to a linked
// variable, a person's move taken from what Possibilites listed, a computer turn, a win made of
// person's moves and stored by JoueurGagne. After every step the state must be one the program
// can be in (tk/commandes.h):
//   - a refused command (TCL_ERROR) changed nothing; an accepted one left an empty result;
//   - every piece stands on the one cell that holds its number, holes stay holes;
//   - COUP is a 14-character move text, POSS a list of holes of the star, both NUL-terminated,
//     and Tcl reads exactly what the buffers hold;
//   - FIRST is 0 or 5, GAGNE -1 to 5, the record within its capacity.
// At the end the game file must be its header followed by whole stored lines.
//
// The toolkit never runs: the experience-based play's command runner is replaced by one that
// answers the query pipeline ("... > tmp1") and the line extraction ("... > tmp2") with texts
// from the input, so that the play reads any result file. PATH holds only failing stand-ins, for
// a command that would start another way.
#include "board/dames.h"
#include "dossier.h"
#include "record/coups.h"
#include "record/experience.h"
#include "record/notation.h"
#include "tk/commandes.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <tcl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

int TCLTK = 1;
int UNIX = 1;

namespace {

std::string reponse_requete; // written to tmp1
std::string reponse_extraction; // written to tmp2
int statut_commandes = 0;

struct CommandeTcl {
    const char* nom;
    int mots; // words, the name included
    bool lecture = false; // answers with a text and never changes the game
};
const CommandeTcl COMMANDES[] = { { "Ordi_Jouer", 3 }, { "Joueur", 6 }, { "JoueurGagne", 2 },
    { "Possibilites", 3 }, { "Premier_a_jouer", 2 }, { "Undo", 1 }, { "Chemin", 5, true } };
const char* const VARIABLES[] = { "COUP", "POSS", "FIRST", "GAGNE" };

bool Termine(const std::string& texte, const char* fin)
{
    const size_t n = std::strlen(fin);
    return texte.size() >= n && texte.compare(texte.size() - n, n, fin) == 0;
}

// Stands in for the command interpreter of the experience-based play.
int FauxSysteme(const char* commande)
{
    if (commande == nullptr)
        return 1;
    std::string texte(commande);
    while (!texte.empty() && texte.back() == ' ')
        texte.pop_back();
    if (Termine(texte, "> tmp1"))
        EcrireFichier("tmp1", reponse_requete);
    else if (Termine(texte, "> tmp2"))
        EcrireFichier("tmp2", reponse_extraction);
    return statut_commandes;
}

Rizev_Virovoves depart; // the start position, for the holes of the star

bool EstTrou(int code)
{
    return code == TROU_VIDE || code == MARQUE_PASSAGE || code == MARQUE_POSSIBLE
        || (code >= 0 && code < NB_PIONS);
}

struct Etat {
    int plateau[NB_LIGNES][NB_COLONNES];
    Point positions[NB_PIONS];
    std::string coup, poss;
    bool coup_nul, poss_nul;
    int nbcoups, first, gagne;
    std::vector<std::string> coups;
};

Etat Photo()
{
    Etat e;
    std::memcpy(e.plateau, jeu.damier.Plateau, sizeof e.plateau);
    for (int n = 0; n < NB_PIONS; n++)
        e.positions[n] = jeu.pions[n].position;
    e.coup_nul = COUP == nullptr;
    e.poss_nul = POSS == nullptr;
    if (!e.coup_nul)
        e.coup.assign(COUP, TAILLE_COUP);
    if (!e.poss_nul)
        e.poss.assign(POSS, TAILLE_POSS);
    e.nbcoups = nbcoups;
    e.first = FIRST;
    e.gagne = GAGNE;
    for (int i = 0; i < nbcoups && i < NB_COUPS_MAX; i++)
        e.coups.push_back(coups[i].c_str());
    return e;
}

bool Pareil(const Etat& a, const Etat& b)
{
    if (std::memcmp(a.plateau, b.plateau, sizeof a.plateau) != 0)
        return false;
    for (int n = 0; n < NB_PIONS; n++)
        if (a.positions[n] != b.positions[n])
            return false;
    return a.coup_nul == b.coup_nul && a.poss_nul == b.poss_nul && a.coup == b.coup
        && a.poss == b.poss && a.nbcoups == b.nbcoups && a.first == b.first && a.gagne == b.gagne
        && a.coups == b.coups;
}

void VerifiePlateau()
{
    int vus[NB_PIONS] = {};
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++) {
            const int code = jeu.damier.Plateau[i][j];
            if (EstTrou(code) != EstTrou(depart.damier.Plateau[i][j]))
                Echec("cell (row %d, column %d) went from %d to %d", i, j,
                    depart.damier.Plateau[i][j], code);
            if (!EstTrou(code) && code != depart.damier.Plateau[i][j])
                Echec("off-star cell (row %d, column %d) holds %d", i, j, code);
            if (code < 0 || code >= NB_PIONS)
                continue;
            vus[code]++;
            if (jeu.pions[code].position != Point(j, i))
                Echec("piece %d on row %d, column %d believes it is at (%d, %d)", code, i, j,
                    jeu.pions[code].position.X, jeu.pions[code].position.Y);
        }
    for (int n = 0; n < NB_PIONS; n++)
        if (vus[n] != 1)
            Echec("piece %d is on %d cells", n, vus[n]);
}

void VerifieTextes(Tcl_Interp* interp)
{
    if ((COUP == nullptr) != (POSS == nullptr))
        Echec("one of COUP and POSS has a buffer, the other not");
    if (COUP != nullptr) {
        if (std::strlen(COUP) != TAILLE_COUP - 1)
            Echec("COUP holds %zu characters: \"%s\"", std::strlen(COUP), COUP);
        for (int k = 0; k < TAILLE_COUP - 1; k++) {
            const char c = COUP[k];
            const bool ok = k % 3 == 2 ? c == ' ' : (c >= '0' && c <= '9') || (k == 0 && c == '-');
            if (!ok)
                Echec("COUP is \"%s\"", COUP);
        }
        if (std::memchr(POSS, '\0', TAILLE_POSS) == nullptr)
            Echec("POSS has no NUL");
        std::istringstream items(POSS);
        for (std::string item; items >> item;) {
            int ligne = -1, colonne = -1;
            char fin = 0;
            if (std::sscanf(item.c_str(), "P%d-%d%c", &ligne, &colonne, &fin) != 2 || ligne < 0
                || ligne >= NB_LIGNES || colonne < 0 || colonne >= NB_COLONNES
                || !EstTrou(depart.damier.Plateau[ligne][colonne]))
                Echec("POSS item \"%s\" is not a hole of the star", item.c_str());
        }
    }
    if (FIRST != 0 && FIRST != 5)
        Echec("FIRST is %d", FIRST);
    if (GAGNE < -1 || GAGNE > 5)
        Echec("GAGNE is %d", GAGNE);
    if (nbcoups < 0 || nbcoups > NB_COUPS_MAX)
        Echec("nbcoups is %d", nbcoups);

    // Tcl reads the buffers themselves, every time.
    const char* const attendus[]
        = { COUP != nullptr ? COUP : "NULL", POSS != nullptr ? POSS : "NULL" };
    for (int v = 0; v < 2; v++) {
        const char* lu = Tcl_GetVar(interp, VARIABLES[v], TCL_GLOBAL_ONLY);
        if (lu != nullptr && std::strcmp(lu, attendus[v]) != 0)
            Echec("Tcl reads %s as \"%s\", the buffer holds \"%s\"", VARIABLES[v], lu, attendus[v]);
    }
    const int entiers[] = { FIRST, GAGNE };
    for (int v = 0; v < 2; v++) {
        const char* lu = Tcl_GetVar(interp, VARIABLES[2 + v], TCL_GLOBAL_ONLY);
        if (lu != nullptr && std::to_string(entiers[v]) != lu)
            Echec("Tcl reads %s as \"%s\", the program has %d", VARIABLES[2 + v], lu, entiers[v]);
    }
}

// Header, then pairs of a stored line (LireLigneStockee) and an empty line.
void VerifieFichierDesParties()
{
    std::ifstream f(nomfich, std::ios::binary);
    if (!f)
        return;
    std::ostringstream o;
    o << f.rdbuf();
    const std::string texte = o.str();
    const std::string entete = ENTETE_PARTIES;
    if (texte.compare(0, entete.size(), entete) != 0)
        Echec("the game file does not start with its header");
    size_t pos = entete.size();
    while (pos < texte.size()) {
        const size_t fin = texte.find("\n\n", pos);
        if (fin == std::string::npos)
            Echec("the game file ends in a partial stored line");
        const std::string ligne = texte.substr(pos, fin - pos);
        int score = 0;
        RecordLu record;
        if (LireLigneStockee(ligne.data(), ligne.size(), score, record) != LigneStockee::RECORD)
            Echec("stored line \"%s\" is malformed", ligne.c_str());
        pos = fin + 2;
    }
}

void Verifie(Tcl_Interp* interp)
{
    VerifiePlateau();
    VerifieTextes(interp);
}

std::string Mot(FuzzedDataProvider& fdp)
{
    static const char* const BIZARRES[] = { "", "-", "-0", "007", " 5", "5 ", "+5", "0x10", "1e1",
        "2147483647", "-2147483648", "4294967296", "99999999999999999999", "1000001", "\xe9", "{",
        "}", "\"", "[Undo]", "$COUP", "\\", "a b" };
    switch (fdp.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return std::to_string(fdp.ConsumeIntegralInRange(-3, 62));
    case 1:
        return fdp.ConsumeRandomLengthString(24);
    case 2:
        return BIZARRES[fdp.ConsumeIntegralInRange<size_t>(0, std::size(BIZARRES) - 1)];
    default:
        return std::to_string(fdp.ConsumeIntegral<int>());
    }
}

class Interprete {
public:
    Interprete()
        : interp_(Tcl_CreateInterp())
    {
        create_commands(interp_);
        link_global_variables(interp_);
    }
    ~Interprete() { Tcl_DeleteInterp(interp_); }
    Tcl_Interp* get() const { return interp_; }

    // Runs one command given as words, directly or through the parser, and checks the outcome.
    int Lancer(const std::vector<std::string>& mots, bool par_le_texte)
    {
        const Etat avant = Photo();
        int code;
        if (par_le_texte) {
            std::vector<const char*> argv;
            for (auto& m : mots)
                argv.push_back(m.c_str());
            char* ligne = Tcl_Merge(static_cast<int>(argv.size()), argv.data());
            code = Tcl_Eval(interp_, ligne);
            Tcl_Free(ligne);
        } else {
            std::vector<Tcl_Obj*> objv;
            for (auto& m : mots) {
                objv.push_back(Tcl_NewStringObj(m.data(), static_cast<int>(m.size())));
                Tcl_IncrRefCount(objv.back());
            }
            code = Tcl_EvalObjv(interp_, static_cast<int>(objv.size()), objv.data(), 0);
            for (Tcl_Obj* o : objv)
                Tcl_DecrRefCount(o);
        }
        const CommandeTcl* c = nullptr;
        for (auto& candidate : COMMANDES)
            if (!mots.empty() && mots[0] == candidate.nom)
                c = &candidate;
        if (c != nullptr) {
            if (static_cast<int>(mots.size()) != c->mots && code != TCL_ERROR)
                Echec("%s accepted %zu words", c->nom, mots.size());
            if (code == TCL_ERROR && !Pareil(avant, Photo()))
                Echec("%s refused the call but changed the game", c->nom);
            if (c->lecture && !Pareil(avant, Photo()))
                Echec("%s changed the game", c->nom);
            if (code == TCL_OK && !c->lecture && *Tcl_GetStringResult(interp_) != '\0')
                Echec("%s answered \"%s\"", c->nom, Tcl_GetStringResult(interp_));
        } else if (!Pareil(avant, Photo())) {
            Echec("a write to a linked variable changed the game");
        }
        Tcl_ResetResult(interp_);
        return code;
    }

private:
    Tcl_Interp* interp_;
};

void RemettreAuDepart()
{
    if (COUP != nullptr)
        ckfree(COUP);
    if (POSS != nullptr)
        ckfree(POSS);
    COUP = nullptr;
    POSS = nullptr;
    jeu.InitRizev_Virovoves();
    InitCoups();
    FIRST = 0;
    GAGNE = -1;
    for (const char* f : { "parties.txt", "stats.txt", "parties.txt.ajout", "tmp1", "tmp2" })
        unlink(f);
}

// A move the person could make: a piece of side 0 or 5 to one of the holes Possibilites lists.
void CoupDeLaPersonne(Interprete& tcl, FuzzedDataProvider& fdp)
{
    const int piece = (fdp.ConsumeBool() ? 50 : 0) + fdp.ConsumeIntegralInRange(0, 9);
    const Point p = jeu.pions[piece].position;
    if (tcl.Lancer({ "Possibilites", std::to_string(p.Y), std::to_string(p.X) }, false) != TCL_OK)
        return;
    std::vector<std::pair<int, int>> destinations;
    std::istringstream items(POSS);
    for (std::string item; items >> item;) {
        int ligne, colonne;
        if (std::sscanf(item.c_str(), "P%d-%d", &ligne, &colonne) == 2)
            destinations.emplace_back(ligne, colonne);
    }
    if (destinations.empty())
        return;
    const auto [ligne, colonne]
        = destinations[fdp.ConsumeIntegralInRange<size_t>(0, destinations.size() - 1)];
    if (tcl.Lancer({ "Joueur", std::to_string(piece), std::to_string(p.X), std::to_string(p.Y),
                       std::to_string(colonne), std::to_string(ligne) },
            false)
        != TCL_OK)
        Echec("Joueur refused destination (column %d, row %d) listed for piece %d", colonne, ligne,
            piece);
}

// Ends the game with a win of camp, through the person's move command only (it does not check
// that a piece can reach the hole): the opponent's pieces leave camp's goal point, camp's
// pieces fill it, then JoueurGagne stores the game.
void Victoire(Interprete& tcl, int camp)
{
    const int adverse = 5 - camp;
    std::vector<Point> but, libres;
    for (int y = 0; y < NB_LIGNES; y++)
        for (int x = 0; x < NB_COLONNES; x++) {
            const int code = depart.damier.Plateau[y][x];
            if (code >= adverse * 10 && code < adverse * 10 + 10)
                but.emplace_back(x, y);
        }
    auto deplace = [&tcl](int piece, Point vers) {
        const Point de = jeu.pions[piece].position;
        tcl.Lancer({ "Joueur", std::to_string(piece), std::to_string(de.X), std::to_string(de.Y),
                       std::to_string(vers.X), std::to_string(vers.Y) },
            false);
    };
    auto dans_le_but
        = [&but](Point p) { return std::find(but.begin(), but.end(), p) != but.end(); };
    for (int n = 0; n < NB_PIONS; n++) {
        if (n / 10 == camp || !dans_le_but(jeu.pions[n].position))
            continue;
        for (int y = 0; y < NB_LIGNES; y++)
            for (int x = 0; x < NB_COLONNES; x++)
                if (jeu.damier.Plateau[y][x] == TROU_VIDE && !dans_le_but(Point(x, y))
                    && dans_le_but(jeu.pions[n].position))
                    deplace(n, Point(x, y));
    }
    for (int n = camp * 10; n < camp * 10 + 10; n++)
        for (Point p : but)
            if (!dans_le_but(jeu.pions[n].position) && jeu.damier.Plateau[p.Y][p.X] == TROU_VIDE)
                deplace(n, p);
    tcl.Lancer({ "JoueurGagne", std::to_string(camp) }, false);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Tcl_FindExecutable((*argv)[0]);
    const std::string dossier = DossierDeTravail("fuzz_commandes");
    // Stand-ins that fail, first and only on PATH: the real toolkit and utilities never run.
    const std::string bin = dossier + "/bin";
    mkdir(bin.c_str(), 0755);
    for (const char* programme :
        { "pindex", "indexdoc", "tplus", "syn", "rm", "sort", "head", "tail" }) {
        const std::string chemin = bin + "/" + programme;
        EcrireFichier(chemin.c_str(), "#!/bin/sh\nexit 1\n");
        chmod(chemin.c_str(), 0755);
    }
    setenv("PATH", bin.c_str(), 1);
    setenv("RIZEV_LSA", "shell", 1); // the way that goes through lanceCommande
    lanceCommande = FauxSysteme;
    FaireTaireSortie();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    RemettreAuDepart();
    reponse_requete = fdp.ConsumeRandomLengthString(400);
    reponse_extraction = fdp.ConsumeRandomLengthString(160);
    statut_commandes = fdp.ConsumeIntegralInRange(0, 2) * 256;
    const unsigned graine = fdp.ConsumeIntegral<unsigned>();

    Interprete tcl;
    Verifie(tcl.get());
    int recherches = 0; // a look-ahead turn costs far more than any other step
    for (int pas = 0; pas < 48 && fdp.remaining_bytes() > 0; pas++) {
        // The commands seed the generator from the clock; the input decides instead.
        std::srand(graine + pas);
        switch (fdp.ConsumeIntegralInRange(0, 10)) {
        case 0:
        case 1:
        case 2: {
            const CommandeTcl& c = COMMANDES[fdp.ConsumeIntegralInRange<size_t>(
                0, sizeof COMMANDES / sizeof COMMANDES[0] - 1)];
            const int n = fdp.ConsumeBool() ? c.mots : fdp.ConsumeIntegralInRange(0, 7);
            std::vector<std::string> mots { c.nom };
            for (int k = 1; k < n; k++)
                mots.push_back(Mot(fdp));
            if (c.nom == std::string("Ordi_Jouer") && n == 3 && recherches++ >= 4)
                break;
            tcl.Lancer(mots, fdp.ConsumeBool());
            break;
        }
        case 3: {
            static const char* const ECRITURES[] = { "set", "append", "lappend", "incr", "unset" };
            const char* ecriture = ECRITURES[fdp.ConsumeIntegralInRange(0, 4)];
            std::vector<std::string> mots { ecriture, VARIABLES[fdp.ConsumeIntegralInRange(0, 3)] };
            if (ecriture != std::string("unset"))
                mots.push_back(Mot(fdp));
            tcl.Lancer(mots, fdp.ConsumeBool());
            break;
        }
        case 4:
            tcl.Lancer(
                { "Premier_a_jouer", std::to_string(fdp.ConsumeIntegralInRange(0, 5)) }, false);
            break;
        case 5:
        case 6:
            if (COUP != nullptr)
                CoupDeLaPersonne(tcl, fdp);
            break;
        case 7:
            if (recherches++ < 4)
                tcl.Lancer(
                    { "Ordi_Jouer", fdp.ConsumeBool() ? "0" : "5", fdp.ConsumeBool() ? "1" : "0" },
                    false);
            break;
        case 10:
            if (COUP != nullptr)
                Victoire(tcl, fdp.ConsumeBool() ? 0 : 5);
            break;
        case 8:
            tcl.Lancer({ "JoueurGagne", std::to_string(fdp.ConsumeIntegralInRange(0, 5)) }, false);
            break;
        default:
            tcl.Lancer({ "Undo" }, false);
            break;
        }
        Verifie(tcl.get());
    }
    VerifieFichierDesParties();
    return 0;
}
