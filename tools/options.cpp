#include "tools/options.h"

#include "text/entier.h"

#include <climits>
#include <cstdio>

const char* const AIDE_TOURNOI
    = "usage : tournoi --a JOUEUR --b JOUEUR [--parties N] [--graine G] [--journal FICHIER]\n"
      "                [--budget-ms MS] [--noeuds N] [--budget-ms-a MS] [--budget-ms-b MS]\n"
      "                [--noeuds-a N] [--noeuds-b N] [--ouverture K] [--jobs J]\n"
      "                [--sprt ELO0,ELO1]\n"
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
      "  fort           le joueur fort (niveau \"fort\")\n"
      "  fort-1         la premi\xe8re version du joueur fort, la r\xe9"
      "f\xe9rence\n"
      "  fort-debutant, fort-moyen, fort-expert\n"
      "                 les niveaux 1, 2 et 4 du joueur fort, \xe0 leurs propres r\xe9glages\n"
      "\n"
      "Options :\n"
      "  --journal FICHIER  \xe9"
      "crit une ligne par partie et ses coups dans FICHIER\n"
      "  --budget-ms MS     temps de r\xe9"
      "flexion du joueur fort par coup (40 par d\xe9"
      "faut)\n"
      "  --noeuds N         limite le joueur fort \xe0 N noeuds par coup au lieu d'un temps :\n"
      "                     ses coups ne d\xe9pendent plus de la vitesse de la machine\n"
      "  --budget-ms-a MS, --budget-ms-b MS, --noeuds-a N, --noeuds-b N\n"
      "                     les m\xeames limites pour A ou B seul (handicap de temps)\n"
      "  --ouverture K      les K premiers coups de chaque paire de parties sont tir\xe9s au\n"
      "                     hasard, les m\xeames pour les deux parties de la paire\n"
      "  --jobs J           J parties \xe0 la fois (1 par d\xe9"
      "faut)\n"
      "  --sprt ELO0,ELO1   s'arr\xeate d\xe8s que le test s\xe9quentiel (alpha = beta = 0,05,\n"
      "                     mod\xe8le pentanomial des paires) accepte ELO0 ou ELO1\n"
      "  --help             affiche cette aide\n";

namespace {

// Option values are digits only: no sign, no blank, nothing after the digits.
bool LireNombre(const std::string& texte, long long min, long long max, long long& valeur)
{
    return LireEntierDecimal(texte, min, max, valeur, Signe::SANS_SIGNE);
}

} // namespace

bool LireOptions(int argc, const char* const* argv, Options& o, std::string& erreur)
{
    bool aVu = false, bVu = false, budgetVu = false;
    // Per side: -1 when not given.
    long long budgets[2] = { -1, -1 }, noeuds[2] = { -1, -1 };
    for (int i = 1; i < argc; i++) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            o.aide = true;
            return true;
        }
        const bool connue = option == "--a" || option == "--b" || option == "--parties"
            || option == "--graine" || option == "--journal" || option == "--budget-ms"
            || option == "--noeuds" || option == "--budget-ms-a" || option == "--budget-ms-b"
            || option == "--noeuds-a" || option == "--noeuds-b" || option == "--ouverture"
            || option == "--jobs" || option == "--sprt";
        if (!connue) {
            erreur = "option inconnue : \"" + option + "\"";
            return false;
        }
        if (i + 1 >= argc) {
            erreur = "il manque la valeur de " + option;
            return false;
        }
        const std::string valeur = argv[++i];
        long long n = 0;
        if (option == "--a" || option == "--b") {
            TypeJoueur& t = option == "--a" ? o.a : o.b;
            if (!JoueurDeNom(valeur, t)) {
                erreur = "joueur inconnu pour " + option + " : \"" + valeur
                    + "\" (hasard, glouton, glouton-rangs, recherche, experience ou fort)";
                return false;
            }
            (option == "--a" ? aVu : bVu) = true;
        } else if (option == "--journal") {
            if (valeur.empty()) {
                erreur = "--journal attend un nom de fichier";
                return false;
            }
            o.journal = valeur;
        } else if (option == "--parties") {
            if (!LireNombre(valeur, 1, 1000000, n)) {
                erreur = "--parties attend un entier de 1 \xe0 1000000, pas \"" + valeur + "\"";
                return false;
            }
            o.parties = static_cast<int>(n);
        } else if (option == "--graine") {
            if (!LireNombre(valeur, 0, UINT_MAX, n)) {
                erreur = "--graine attend un entier de 0 \xe0 " + std::to_string(UINT_MAX)
                    + ", pas \"" + valeur + "\"";
                return false;
            }
            o.graine = static_cast<unsigned>(n);
        } else if (option == "--budget-ms-a" || option == "--budget-ms-b") {
            if (!LireNombre(valeur, 1, 60000, n)) {
                erreur = option + " attend un entier de 1 \xe0 60000, pas \"" + valeur + "\"";
                return false;
            }
            budgets[option.back() == 'b'] = n;
        } else if (option == "--noeuds-a" || option == "--noeuds-b") {
            if (!LireNombre(valeur, 1, 1000000000, n)) {
                erreur = option + " attend un entier de 1 \xe0 1000000000, pas \"" + valeur + "\"";
                return false;
            }
            noeuds[option.back() == 'b'] = n;
        } else if (option == "--ouverture") {
            if (!LireNombre(valeur, 0, 40, n)) {
                erreur = "--ouverture attend un entier de 0 \xe0 40, pas \"" + valeur + "\"";
                return false;
            }
            o.ouverture = static_cast<int>(n);
        } else if (option == "--jobs") {
            if (!LireNombre(valeur, 1, 64, n)) {
                erreur = "--jobs attend un entier de 1 \xe0 64, pas \"" + valeur + "\"";
                return false;
            }
            o.jobs = static_cast<int>(n);
        } else if (option == "--sprt") {
            double e0, e1;
            char reste;
            if (sscanf(valeur.c_str(), "%lf,%lf%c", &e0, &e1, &reste) != 2 || !(e0 < e1)
                || e0 < -1000 || e1 > 1000) {
                erreur = "--sprt attend ELO0,ELO1 avec ELO0 < ELO1, pas \"" + valeur + "\"";
                return false;
            }
            o.sprt = true;
            o.elo0 = e0;
            o.elo1 = e1;
        } else if (option == "--budget-ms") {
            if (!LireNombre(valeur, 1, 60000, n)) {
                erreur = "--budget-ms attend un entier de 1 \xe0 60000, pas \"" + valeur + "\"";
                return false;
            }
            o.fort.budget_ms = static_cast<int>(n);
            budgetVu = true;
        } else {
            if (!LireNombre(valeur, 1, 1000000000, n)) {
                erreur = "--noeuds attend un entier de 1 \xe0 1000000000, pas \"" + valeur + "\"";
                return false;
            }
            o.fort.noeuds_max = static_cast<long>(n);
        }
    }
    if (!aVu || !bVu) {
        erreur = aVu ? "il manque --b JOUEUR" : "il manque --a JOUEUR";
        return false;
    }
    // A node budget alone makes the strong player's moves reproducible on any machine.
    if (o.fort.noeuds_max > 0 && !budgetVu)
        o.fort.budget_ms = 0;
    ReglagesFort* cotes[2] = { &o.fortA, &o.fortB };
    for (int j = 0; j < 2; j++) {
        ReglagesFort& r = *cotes[j];
        r = o.fort;
        if (noeuds[j] > 0) {
            r.noeuds_max = static_cast<long>(noeuds[j]);
            if (budgets[j] < 0 && !budgetVu)
                r.budget_ms = 0;
        }
        if (budgets[j] > 0)
            r.budget_ms = static_cast<int>(budgets[j]);
    }
    return true;
}
