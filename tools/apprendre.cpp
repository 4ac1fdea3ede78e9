// apprendre: learns the strong player's evaluation from the games of the working folder's game
// file (record/apprentissage.h), into the model file beside it, or refreshes it.
//
//   apprendre [--complet] [--parties FICHIER] [--modele FICHIER]
#include "lsa/terminal.h"
#include "record/apprentissage.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

int TCLTK = 0;
int UNIX = 0;

namespace {

// The text is written as Latin-1 bytes. The break after \xee is needed because a hex escape takes
// in every hex digit that follows, so the c of "chi" would join it.
const char* const USAGE
    = "usage : apprendre [--complet] [--parties FICHIER] [--modele FICHIER]\n"
      "  apprend l'\xe9valuation du joueur par apprentissage des parties de FICHIER "
      "(parties.txt),\n"
      "  dans le mod\xe8le plac\xe9 \xe0 c\xf4t\xe9 (modele-appris.txt) ; un mod\xe8le "
      "d\xe9j\xe0 appris est rafra\xee"
      "chi\n"
      "  quand le fichier des parties n'a fait que grandir, refait en entier avec --complet.\n";

} // namespace

int main(int argc, char** argv)
{
    // Comes before the options are read, since a bad option or --help already prints the accented
    // usage text.
    lsa::follow_terminal_encoding();
    std::string parties = "parties.txt", modele = NOM_MODELE;
    bool complet = false;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--complet") == 0) {
            complet = true;
        } else if ((strcmp(argv[i], "--parties") == 0 || strcmp(argv[i], "--modele") == 0)
            && i + 1 < argc && argv[i + 1][0] != '\0') {
            (strcmp(argv[i], "--parties") == 0 ? parties : modele) = argv[i + 1];
            // Skips the value just stored. An option that comes last, or whose value is empty,
            // fails the test above and is reported as unknown, with exit code 2.
            i++;
        } else {
            // --help shares this branch: stderr gets an empty string, the usage goes to stdout and
            // the exit code is 0.
            fputs(strcmp(argv[i], "--help") == 0 ? "" : "apprendre : option inconnue\n", stderr);
            fputs(USAGE, strcmp(argv[i], "--help") == 0 ? stdout : stderr);
            return strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    const auto debut = std::chrono::steady_clock::now();
    ModeleFichier m;
    BilanApprentissage bilan;
    std::string erreur, avertissement;
    if (!MettreAJourModele(parties, modele, complet, m, bilan, erreur, &avertissement)) {
        fprintf(stderr, "apprendre : %s\n", erreur.c_str());
        return 1;
    }
    // A warning leaves the exit code at 0; a false return above gives 1.
    if (!avertissement.empty())
        fprintf(stderr, "apprendre : %s\n", avertissement.c_str());
    const double secondes
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    // Any value other than COMPLET or RAFRAICHI reads as already up to date.
    const char* mise = bilan.mise == Mise::COMPLET ? "appris en entier"
        : bilan.mise == Mise::RAFRAICHI            ? "rafra\xee"
                                                     "chi"
                                                   : "d\xe9j\xe0 \xe0 jour";
    // Bytes, positions, ignored lines and loss come from the model m; new positions and passes
    // come from bilan. The cast makes octets match %llu whatever its integer type.
    printf("%s : %s de \"%s\" (%llu octets), %ld positions, %ld nouvelles, %ld lignes "
           "ignor\xe9"
           "es, perte %.4f, %d passes, %.2f s\n",
        modele.c_str(), mise, parties.c_str(), static_cast<unsigned long long>(m.octets),
        m.positions, bilan.nouvelles, m.ignorees, m.perte, bilan.iterations, secondes);
    const PoidsEvaluation& p = m.modele.poids;
    printf("poids : rangs %d, retard %d, centre %d, enferme %d, trait %d ; \xe9"
           "cart des classes %d\n",
        p.rang, p.retard, p.centre, p.enferme, p.trait, m.modele.margeClasses);
    return 0;
}
