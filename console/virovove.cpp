// virovove: the computer plays a batch of games against itself, prints every position and
// stores every finished game in "parties.txt" and "stats.txt" of the working directory.
//
// Arguments are ignored and nothing is read. Two environment variables, for tests and
// benchmarks: VIROVOVE_SEED (a decimal int) seeds rand() instead of the clock, VIROVOVE_GAMES (a
// positive int) replaces the 1000 games, VIROVOVE_ANTIBLOCAGE=1 plays under the anti-block rule
// (game/regles.h; 0, the default, is the classic rule). An invalid value stops the run with
// status 2 before anything is played or written. A finished batch exits with status 1.
#include "board/dames.h"
#include "console/messages.h"
#include "console/reglages.h"
#include "game/conduite.h"
#include "game/tour.h"
#include "lsa/terminal.h"
#include "record/coups.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

int TCLTK = 0;
int UNIX = 0;

static const int NB_PARTIES = 1000;

int main(int, char**)
{
    lsa::follow_terminal_encoding();
    int graine = 0;
    int nbPartiesMax = NB_PARTIES;
    int antiBlocage = 0;
    const bool graineFixee = getenv("VIROVOVE_SEED") != nullptr;
    if (!LireEntierEnv("VIROVOVE_SEED", INT_MIN, INT_MAX, graine)
        || !LireEntierEnv("VIROVOVE_GAMES", 1, INT_MAX, nbPartiesMax)
        || !LireEntierEnv("VIROVOVE_ANTIBLOCAGE", 0, 1, antiBlocage))
        return 2;
    const RegleGain regle = antiBlocage ? RegleGain::ANTI_BLOCAGE : RegleGain::CLASSIQUE;

    int nbparties = 0;
    long t = graineFixee ? graine : static_cast<long>(time(nullptr));
    srand(static_cast<unsigned>(t));
    Rizev_Virovoves jeu;
    fputs("bonjour, je propose un jeu de dames chinoises\n", stdout);

    do {
        AfficheMenu();
        int first = 5;
        if (rand() % 2)
            first = 0;
        jeu.Afficher();
        fputs(first == 0 ? "Je cherche mon premier coup\n" : "A vous de jouer\n", stdout);

        const ResultatConduite fin = ConduirePartie(
            jeu, first,
            [&jeu](int joueur, int) {
                const bool joue = TourOrdi(jeu, joueur, 0);
                jeu.Afficher();
                return joue;
            },
            [](int joueur, bool) { AfficheSuivant(joueur); }, regle);
        int QuiGagne = fin.gagnant;
        if (fin.issue == Issue::GAIN)
            AfficheGagne(QuiGagne);
        else if (fin.issue == Issue::NULLE_COUPS)
            AfficheNulleLongue();
        else
            AfficheNulleBloquee();

        if (QuiGagne >= 0) {
            // store reports its own failures; the batch goes on regardless
            store(ScoreDeLaPartie(QuiGagne, jeu.EvalueConfig()));
        } else {
            InitCoups();
        }
        jeu.InitRizev_Virovoves();
        nbparties++;
    } while (nbparties < nbPartiesMax);
    return 1;
}
