/*
 * Plays one game by giving ConduirePartie a function that makes a move, times it and notes its
 * text, then gathers the outcome into a ResultatPartie. The board, rand() and the game record are
 * shared by the whole process, so games must follow one another and each resets them first.
 */
#include "tools/partie.h"

#include "record/coups.h"
#include "record/notation.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace {

// Processor time of this process, not of the toolkit's programs that play by experience runs.
double MsProcesseur()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace

ResultatPartie JouerPartie(TypeJoueur camp0, TypeJoueur camp5, unsigned graine,
    const ReglagesFort fort[2], bool textes, int ouverture, unsigned graineOuverture, bool stocker,
    RegleGain regle)
{
    using Horloge = std::chrono::steady_clock;
    // Static, so the previous game's position is still there on entry until the next line resets
    // it.
    static Rizev_Virovoves jeu;
    jeu.InitRizev_Virovoves();
    InitCoups();
    srand(graine);
    Ressources r { std::mt19937(graine), fort[0] };
    // A generator apart from r's: the opening's draws do not advance the one the players use.
    Ressources hasard { std::mt19937(graineOuverture), fort[0] };

    ResultatPartie res;
    const TypeJoueur joueurs[2] = { camp0, camp5 };
    const auto tour = [&](int numero, int faits) {
        const int c = numero == 0 ? 0 : 1;
        const Horloge::time_point debut = Horloge::now();
        const double processeur = MsProcesseur();
        // With ouverture at 4, the moves made with faits from 0 to 3 are random.
        const bool auHasard = faits < ouverture;
        r.fort = fort[c];
        // Must follow the copy above, which would bring back the rule held in fort[].
        r.fort.regle = regle;
        const bool joue = auHasard ? JouerCoup(TypeJoueur::HASARD, jeu, numero, hasard)
                                   : JouerCoup(joueurs[c], jeu, numero, r);
        const double ms = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
        const double msProcesseur = MsProcesseur() - processeur;
        if (!joue)
            return false;
        if (!auHasard) {
            res.joues[c]++;
            res.ms[c] += ms;
            res.msProcesseur[c] += msProcesseur;
            if (ms > res.msMax[c])
                res.msMax[c] = ms;
        }
        RecordLu record;
        // The last entry of the record is the move just played, hence the piece is looked up on
        // its arrival square.
        if (textes && nbcoups > 0 && LireRecord(coups[nbcoups - 1].c_str(), record)) {
            char texte[TAILLE_COUP];
            if (!res.textes.empty())
                res.textes += "; ";
            res.textes += TexteDuCoup(jeu.SurDamier(record.newy, record.newx), record.oldx,
                record.oldy, record.newx, record.newy, texte);
        }
        return true;
    };
    const ResultatConduite fin = ConduirePartie(
        jeu, 0, tour, [](int, bool) {}, regle);
    res.gagnant = fin.gagnant;
    res.coups = fin.coups;
    res.issue = fin.issue;
    // A winner who does not satisfy JoueurGagne owes the win to the anti-block rule.
    res.parBlocage = fin.gagnant >= 0 && !jeu.JoueurGagne(fin.gagnant);
    if (stocker && fin.gagnant >= 0) {
        store(ScoreDeLaPartie(fin.gagnant, jeu.EvalueConfig())); // reports its own failures
    }
    InitCoups();
    return res;
}
