// virovove: the computer plays a batch of games against itself, prints every position and
// stores every finished game in "parties.txt" and "stats.txt" of the working directory.
//
// Arguments are ignored and nothing is read. Two environment variables, for tests and
// benchmarks: VIROVOVE_SEED (a decimal int) seeds rand() instead of the clock, VIROVOVE_GAMES (a
// positive int) replaces the 1000 games. An invalid value stops the run with status 2 before
// anything is played or written. A finished batch exits with status 1.
#include "board/dames.h"
#include "console/messages.h"
#include "console/reglages.h"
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
    int graine = 0;
    int nbpartiesmax = NB_PARTIES;
    int graine_fixee = getenv("VIROVOVE_SEED") != nullptr;
    if (!LireEntierEnv("VIROVOVE_SEED", INT_MIN, INT_MAX, graine)
        || !LireEntierEnv("VIROVOVE_GAMES", 1, INT_MAX, nbpartiesmax))
        return 2;

    int nbparties = 0;
    long t = graine_fixee ? graine : static_cast<long>(time(nullptr));
    srand(static_cast<unsigned>(t));
    Rizev_Virovoves jeu;
    fputs("bonjour, je propose un jeu de dames chinoises\n", stdout);

    do {
        AfficheMenu();
        int first = 5, second = 0;
        if (rand() % 2) {
            first = 0;
            second = 5;
        }
        jeu.Afficher();
        fputs(first == 0 ? "Je cherche mon premier coup\n" : "A vous de jouer\n", stdout);

        // The record holds NB_COUPS_MAX moves, and a position where neither side can move never
        // changes again: both end the game without a winner, so the batch always finishes.
        int QuiGagne = -1;
        int joueur = first;
        int toursSansCoup = 0;
        for (;;) {
            int avant = nbcoups;
            jeu.Ordi_Jouer_Lsa(joueur, 0);
            jeu.Afficher();
            if (jeu.JoueurGagne(joueur)) {
                AfficheGagne(joueur);
                QuiGagne = joueur;
                break;
            }
            toursSansCoup = nbcoups == avant ? toursSansCoup + 1 : 0;
            if (nbcoups >= NB_COUPS_MAX) {
                AfficheNulleLongue();
                break;
            }
            if (toursSansCoup == 2) {
                AfficheNulleBloquee();
                break;
            }
            AfficheSuivant(joueur);
            joueur = joueur == first ? second : first;
        }

        if (QuiGagne >= 0) {
            int note = jeu.EvalueConfig();
            int gagne = QuiGagne == 0 ? -note : note;
            store(gagne); // reports its own failures; the batch goes on regardless
        } else {
            InitCoups();
        }
        jeu.InitRizev_Virovoves();
        nbparties++;
    } while (nbparties < nbpartiesmax);
    return 1;
}
