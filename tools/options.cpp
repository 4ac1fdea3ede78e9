/*
 * Turns the command line into an Options through a table that gives each option taking a value its
 * name, its reader and, for integers, its range and destination. LireOptions walks the arguments,
 * deals with the options without a value itself, finds the others with Chercher and hands the
 * argument that follows to the row's reader. The readers write straight into the caller's Options,
 * or into a Lecture for what cannot be settled before the last argument is read. The first error
 * ends the reading with its message. Once the loop is over and both players are known to be given,
 * ReglerLesCotes derives the settings of each side.
 */
#include "tools/options.h"

#include "text/entier.h"

#include <climits>
#include <cstdio>

namespace {

// What comes before the frozen versions' lines.
const char* const AIDE_TOURNOI_DEBUT
    = "usage : tournoi --a JOUEUR --b JOUEUR [--parties N] [--graine G] [--journal FICHIER]\n"
      "                [--budget-ms MS] [--noeuds N] [--budget-ms-a MS] [--budget-ms-b MS]\n"
      "                [--noeuds-a N] [--noeuds-b N] [--ouverture K] [--jobs J]\n"
      "                [--sprt ELO0,ELO1] [--stocker] [--modele FICHIER] [--anti-blocage]\n"
      "\n"
      "Fait jouer N parties (100 par d\xe9"
      "faut) entre deux joueurs de l'ordinateur, camps\n"
      "altern\xe9s : A joue le camp 0 (qui commence) dans les parties paires, B dans les\n"
      "impaires. La partie i (de 0 \xe0 N-1) est tir\xe9"
      "e avec la graine G+i (G vaut 1 par\n"
      "d\xe9"
      "faut). Une partie qui atteint 1000 coups est nulle. Affiche les victoires, nulles\n"
      "et d\xe9"
      "faites de A, le nombre moyen de coups, le temps par coup de chacun et la\n"
      "diff\xe9rence Elo de A avec son intervalle de confiance \xe0 95 %.\n"
      "\n"
      "Joueurs :\n"
      "  hasard         un coup tir\xe9 au hasard parmi les coups permis\n"
      "  glouton        le meilleur coup \xe0 un demi-coup selon l'\xe9valuation du joueur fort\n"
      "  glouton-rangs  le coup qui rapproche le plus ses pions de leur but\n"
      "  recherche      la recherche \xe0 deux ou trois demi-coups de l'ordinateur\n"
      "  experience     le jeu par exp\xe9rience : il faut pindex et indexdoc dans le PATH\n"
      "                 (et tplus et syn avec RIZEV_LSA=shell) et un fichier parties.txt\n"
      "                 dans le dossier courant\n"
      "  fort           le joueur fort (niveau \"fort\")\n";
// What follows the frozen versions' lines.
const char* const AIDE_TOURNOI_FIN
    = "  fort-debutant, fort-moyen, fort-expert\n"
      "                 les niveaux 1, 2 et 4 du joueur fort, \xe0 leurs propres r\xe9glages\n"
      "  appris         le joueur fort sur l'\xe9valuation apprise des parties de parties.txt\n"
      "                 (dans le dossier courant ; le mod\xe8le modele-appris.txt est appris\n"
      "                 d'abord s'il manque ou s'il est d\xe9pass\xe9)\n"
      "  appris-debutant, appris-moyen, appris-expert\n"
      "                 le m\xeame aux niveaux 1, 2 et 4\n"
      "\n"
      "Options :\n"
      "  --journal FICHIER  \xe9"
      "crit une ligne par partie et ses coups dans FICHIER, un fichier nouveau,\n"
      "                     vide ou le journal d'un tournoi, qu'il remplace\n"
      "  --budget-ms MS     temps de r\xe9"
      "flexion du joueur fort par coup (40 par d\xe9"
      "faut)\n"
      "  --noeuds N         limite le joueur fort \xe0 N noeuds par coup au lieu d'un temps :\n"
      "                     ses coups ne d\xe9pendent plus de la vitesse de la machine\n"
      "  --budget-ms-a MS, --budget-ms-b MS, --noeuds-a N, --noeuds-b N\n"
      "                     les m\xeames limites pour A ou B seul (handicap de temps)\n"
      "  --ouverture K      les K premiers coups de chaque paire de parties sont tir\xe9s au\n"
      "                     hasard, les m\xeames pour les deux parties de la paire\n"
      "  --modele FICHIER   les joueurs appris jouent avec ce mod\xe8le (fait par apprendre)\n"
      "                     au lieu de celui de parties.txt du dossier courant\n"
      "  --stocker          enregistre chaque partie gagn\xe9"
      "e dans parties.txt et stats.txt du\n"
      "                     dossier courant, comme virovove\n"
      "  --anti-blocage     un camp gagne aussi quand sa pointe d'arriv\xe9"
      "e est pleine, de ses\n"
      "                     pions et de ceux que l'adversaire y laisse, avec au moins un des\n"
      "                     siens : rester chez soi ne bloque plus la partie\n"
      "  --jobs J           J parties \xe0 la fois (1 par d\xe9"
      "faut)\n"
      "  --sprt ELO0,ELO1   s'arr\xeate d\xe8s que le test s\xe9quentiel (alpha = beta = 0,05,\n"
      "                     mod\xe8le pentanomial des paires) accepte ELO0 ou ELO1\n"
      "  --help             affiche cette aide\n";

// What the options read so far, before the sides' settings are drawn from it.
struct Lecture {
    // The caller's own object, not a copy: a reading that fails halfway leaves in it what the
    // earlier options wrote.
    Options& o;
    // Needed because a, b and the time budget have default values: looking at Options alone, a
    // value that was given cannot be told from the default.
    bool aVu = false, bVu = false, budgetVu = false;
    // Per side: -1 when not given.
    long long budgets[2] = { -1, -1 }, noeuds[2] = { -1, -1 };
};

// Declared ahead because Lecteur takes a row as parameter while the row itself holds a Lecteur.
struct DescriptionOption;
// Reads one option's value into l; false with the message in erreur.
using Lecteur = bool (*)(
    const DescriptionOption& d, const std::string& valeur, Lecture& l, std::string& erreur);

struct DescriptionOption {
    const char* nom;
    // Receives its own row as first argument, which lets one function serve several options:
    // LireNombre takes the range from it, LireJoueur the name.
    Lecteur lire;
    // Integer options only: the range of the value and where it goes.
    long long min, max;
    // Called by LireNombre alone; the rows with another reader leave it null and their range at 0,
    // 0.
    void (*ranger)(Lecture& l, long long n);
};

// Reads the value of --a and of --b, telling them apart by the name in the row.
bool LireJoueur(
    const DescriptionOption& d, const std::string& valeur, Lecture& l, std::string& erreur)
{
    // Any name but "--a" counts as side B, so a further row using this reader would overwrite B's
    // player.
    const bool estA = std::string(d.nom) == "--a";
    if (!JoueurDeNom(valeur, estA ? l.o.a : l.o.b)) {
        erreur = "joueur inconnu pour " + std::string(d.nom) + " : \"" + valeur
            + "\" (tournoi --help pour la liste)";
        return false;
    }
    (estA ? l.aVu : l.bVu) = true;
    return true;
}

// An empty name is refused here because an empty Options::journal already means that no journal is
// kept: the option would otherwise be ignored without a word.
bool LireJournal(
    const DescriptionOption&, const std::string& valeur, Lecture& l, std::string& erreur)
{
    if (valeur.empty()) {
        erreur = "--journal attend un nom de fichier";
        return false;
    }
    l.o.journal = valeur;
    return true;
}

// Refuses an empty name for the same kind of reason: an empty Options::modele selects the working
// folder's model.
bool LireModele(
    const DescriptionOption&, const std::string& valeur, Lecture& l, std::string& erreur)
{
    if (valeur.empty()) {
        erreur = "--modele attend un nom de fichier";
        return false;
    }
    l.o.modele = valeur;
    return true;
}

bool LireSprt(const DescriptionOption&, const std::string& valeur, Lecture& l, std::string& erreur)
{
    double e0, e1;
    char reste;
    // The trailing %c catches whatever follows the second number, so just two conversions are
    // right: "0,10" gives 2, "0" gives 1 and "0,10x" gives 3. Writing !(e0 < e1) rather than e0 >=
    // e1 also turns down "nan", which sscanf accepts and for which every ordered comparison is
    // false.
    if (sscanf(valeur.c_str(), "%lf,%lf%c", &e0, &e1, &reste) != 2 || !(e0 < e1) || e0 < -1000
        || e1 > 1000) {
        erreur = "--sprt attend ELO0,ELO1 avec ELO0 < ELO1, pas \"" + valeur + "\"";
        return false;
    }
    l.o.sprt = true;
    l.o.elo0 = e0;
    l.o.elo1 = e1;
    return true;
}

// Option values are digits only: no sign, no blank, nothing after the digits.
bool LireNombre(
    const DescriptionOption& d, const std::string& valeur, Lecture& l, std::string& erreur)
{
    long long n = 0;
    if (!LireEntierDecimal(valeur, d.min, d.max, n, Signe::SANS_SIGNE)) {
        erreur = std::string(d.nom) + " attend un entier de " + std::to_string(d.min) + " \xe0 "
            + std::to_string(d.max) + ", pas \"" + valeur + "\"";
        return false;
    }
    // Reached only with a value inside the row's range, which is what makes the narrowing casts of
    // the table's functions lossless. Widening a range there means checking that its destination
    // type still holds the maximum.
    d.ranger(l, n);
    return true;
}

// Every option but --help. An integer option's error message states the range written here.
const DescriptionOption OPTIONS[] = {
    { "--a", LireJoueur, 0, 0, nullptr },
    { "--b", LireJoueur, 0, 0, nullptr },
    { "--parties", LireNombre, 1, 1000000,
        [](Lecture& l, long long n) { l.o.parties = static_cast<int>(n); } },
    { "--graine", LireNombre, 0, UINT_MAX,
        [](Lecture& l, long long n) { l.o.graine = static_cast<unsigned>(n); } },
    { "--journal", LireJournal, 0, 0, nullptr },
    { "--budget-ms", LireNombre, 1, 60000,
        [](Lecture& l, long long n) {
            // Sets the time for both sides and notes that it was asked for, so that a node budget
            // no longer cancels it in ReglerLesCotes.
            l.o.fort.budgetMs = static_cast<int>(n);
            l.budgetVu = true;
        } },
    { "--noeuds", LireNombre, 1, 1000000000,
        [](Lecture& l, long long n) { l.o.fort.noeudsMax = static_cast<long>(n); } },
    { "--budget-ms-a", LireNombre, 1, 60000, [](Lecture& l, long long n) { l.budgets[0] = n; } },
    { "--budget-ms-b", LireNombre, 1, 60000, [](Lecture& l, long long n) { l.budgets[1] = n; } },
    { "--noeuds-a", LireNombre, 1, 1000000000, [](Lecture& l, long long n) { l.noeuds[0] = n; } },
    { "--noeuds-b", LireNombre, 1, 1000000000, [](Lecture& l, long long n) { l.noeuds[1] = n; } },
    { "--ouverture", LireNombre, 0, 40,
        [](Lecture& l, long long n) { l.o.ouverture = static_cast<int>(n); } },
    { "--jobs", LireNombre, 1, 64,
        [](Lecture& l, long long n) { l.o.jobs = static_cast<int>(n); } },
    { "--sprt", LireSprt, 0, 0, nullptr },
    { "--modele", LireModele, 0, 0, nullptr },
};

// Exact match on the whole name, without abbreviations. The pointer leads into the constant table
// and stays valid for the whole run.
const DescriptionOption* Chercher(const std::string& nom)
{
    for (const DescriptionOption& d : OPTIONS)
        if (nom == d.nom)
            return &d;
    // Also the answer for --help, --stocker and --anti-blocage, which have no row: LireOptions has
    // to recognise them before it calls this.
    return nullptr;
}

// Each side starts from both sides' settings; its own node budget replaces the time unless a
// time was given.
void ReglerLesCotes(const Lecture& l)
{
    // The const of l does not extend to the object its reference names, so the settings can be
    // written through it.
    Options& o = l.o;
    // A node budget alone makes the strong player's moves reproducible on any machine.
    if (o.fort.noeudsMax > 0 && !l.budgetVu)
        o.fort.budgetMs = 0;
    // A first, then B, the same order as the budgets and noeuds arrays of Lecture.
    ReglagesFort* cotes[2] = { &o.fortA, &o.fortB };
    for (int j = 0; j < 2; j++) {
        ReglagesFort& r = *cotes[j];
        // Starts from the shared settings after the rule above has been applied: with --noeuds
        // 5000 --budget-ms-a 20, both sides get 5000 nodes and no time here, then A alone gets its
        // 20 ms back below.
        r = o.fort;
        if (l.noeuds[j] > 0) {
            r.noeudsMax = static_cast<long>(l.noeuds[j]);
            // With --noeuds-a 5000 alone, A has its time set to 0 and B keeps the default time.
            // With --budget-ms 100 added, A keeps both limits, 100 ms and 5000 nodes.
            if (l.budgets[j] < 0 && !l.budgetVu)
                r.budgetMs = 0;
        }
        // Applied last, so a side's own time wins over the shared one and over the zero a node
        // budget may have put there.
        if (l.budgets[j] > 0)
            r.budgetMs = static_cast<int>(l.budgets[j]);
    }
}

} // namespace

// The versions' lines go between the two halves so that they appear inside the list of players,
// before the options.
std::string AideTournoi() { return AIDE_TOURNOI_DEBUT + AideDesVersions() + AIDE_TOURNOI_FIN; }

// The order of the options does not matter to the sides' settings, since these are computed after
// the loop. An option given twice keeps its last value: --a fort --a hasard makes A the random
// player.
bool LireOptions(int argc, const char* const* argv, Options& o, std::string& erreur)
{
    // Lives for this call only; what must outlast it is copied into o by ReglerLesCotes.
    Lecture l { o };
    for (int i = 1; i < argc; i++) {
        const std::string option = argv[i];
        // Returns at once, before the check for --a and --b and without looking at the arguments
        // that follow. An error in an earlier argument still comes first: --parties 0 --help fails
        // on the 0.
        if (option == "--help" || option == "-h") {
            o.aide = true;
            return true;
        }
        // This option and the next take no value, so they are handled before the lookup and do not
        // consume the following argument.
        if (option == "--stocker") {
            o.stocker = true;
            continue;
        }
        if (option == "--anti-blocage") {
            o.regle = RegleGain::ANTI_BLOCAGE;
            continue;
        }
        const DescriptionOption* d = Chercher(option);
        if (d == nullptr) {
            erreur = "option inconnue : \"" + option + "\"";
            return false;
        }
        // Must precede the call below, which reads argv[i + 1].
        if (i + 1 >= argc) {
            erreur = "il manque la valeur de " + option;
            return false;
        }
        // The increment consumes the value whatever it looks like: in --journal --stocker, the
        // second word becomes the file's name and is not read as an option.
        if (!d->lire(*d, argv[++i], l, erreur))
            return false;
    }
    // When both players are missing, the message names --a; --b is asked for once --a is there.
    if (!l.aVu || !l.bVu) {
        erreur = l.aVu ? "il manque --b JOUEUR" : "il manque --a JOUEUR";
        return false;
    }
    // Has to wait until here: a --budget-ms coming after --noeuds-a still changes what side A
    // gets.
    ReglerLesCotes(l);
    return true;
}
