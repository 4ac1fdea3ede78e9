// tournoi: plays a series of games between two computer players and reports their results and
// Elo difference. See AIDE_TOURNOI (tournoi --help) for the command line.
#include "record/experience.h"
#include "tools/bilan.h"
#include "tools/options.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

int TCLTK = 0;
int UNIX = 0;

namespace {

// Play by experience queries the toolkit's index of parties.txt in this folder.
bool ExperiencePossible(std::string& erreur)
{
    if (access("parties.txt", R_OK) != 0) {
        erreur = "le joueur experience lit parties.txt dans le dossier courant, qui n'en a pas "
                 "(virovove en \xe9"
                 "crit un : VIROVOVE_SEED=1 VIROVOVE_GAMES=20 virovove)";
        return false;
    }
    // The index is built through the shell; the queries need tplus and syn only that way too.
    if (VoieChoisie() == VoieExperience::interne) {
        if (system("command -v pindex indexdoc >/dev/null 2>&1") != 0) {
            erreur = "le joueur experience a besoin de pindex et indexdoc dans le PATH";
            return false;
        }
    } else if (system("command -v pindex indexdoc tplus syn >/dev/null 2>&1") != 0) {
        erreur = "le joueur experience a besoin de pindex, indexdoc, tplus et syn dans le PATH";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    std::string erreur;
    if (!LireOptions(argc, argv, o, erreur)) {
        fprintf(stderr, "tournoi : %s\n(tournoi --help pour l'aide)\n", erreur.c_str());
        return 2;
    }
    if (o.aide) {
        fputs(AIDE_TOURNOI, stdout);
        return 0;
    }
    const bool experience = o.a == TypeJoueur::experience || o.b == TypeJoueur::experience;
    if (experience && !ExperiencePossible(erreur)) {
        fprintf(stderr, "tournoi : %s\n", erreur.c_str());
        return 2;
    }
    std::ofstream journal;
    if (!o.journal.empty()) {
        journal.open(o.journal, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!journal) {
            fprintf(stderr,
                "tournoi : impossible d'\xe9"
                "crire le journal \"%s\"\n",
                o.journal.c_str());
            return 2;
        }
    }

    // The players print their progress on standard output, and so do the toolkit's programs:
    // all of it goes to /dev/null, the report to the real standard output.
    fflush(stdout);
    const int sortie = dup(STDOUT_FILENO);
    const int nul = open("/dev/null", O_WRONLY);
    if (sortie < 0 || nul < 0 || dup2(nul, STDOUT_FILENO) < 0) {
        fprintf(stderr, "tournoi : impossible de rediriger la sortie des joueurs\n");
        return 2;
    }
    close(nul);
    FILE* rapport = fdopen(sortie, "w");

    if (experience)
        EspaceSemantique();
    Bilan bilan(o.a, o.b);
    for (int i = 0; i < o.parties; i++) {
        const bool aCamp0 = i % 2 == 0;
        const unsigned graine = o.graine + static_cast<unsigned>(i);
        const TypeJoueur camp0 = aCamp0 ? o.a : o.b, camp5 = aCamp0 ? o.b : o.a;
        const ResultatPartie r = JouerPartie(camp0, camp5, graine, o.fort, journal.is_open());
        bilan.Ajouter(r, aCamp0);
        if (journal.is_open()) {
            char t[512];
            const char* issue = r.gagnant == 0 ? NomJoueur(camp0)
                : r.gagnant == 5               ? NomJoueur(camp5)
                                               : nullptr;
            snprintf(t, sizeof t,
                "partie %d, graine %u : %s (camp 0) contre %s (camp 5) : %s%s en %d coups ; "
                "ms par coup : %.1f et %.1f\n",
                i + 1, graine, NomJoueur(camp0), NomJoueur(camp5), issue ? issue : "nulle",
                issue ? " gagne" : "", r.coups, r.joues[0] ? r.ms[0] / r.joues[0] : 0.0,
                r.joues[1] ? r.ms[1] / r.joues[1] : 0.0);
            journal << t << "  coups : " << r.textes << "\n";
            journal.flush();
        }
    }
    fputs(bilan.Rapport().c_str(), rapport);
    fclose(rapport);
    if (journal.is_open() && !journal) {
        fprintf(stderr, "tournoi : le journal \"%s\" est incomplet\n", o.journal.c_str());
        return 1;
    }
    return 0;
}
