// tournoi: plays a series of games between two computer players and reports their results and
// Elo difference. See AideTournoi() (tournoi --help) for the command line.
#include "lsa/terminal.h"
#include "record/apprentissage.h"
#include "record/experience.h"
#include "tools/bilan.h"
#include "tools/journal.h"
#include "tools/options.h"
#include "tools/serie.h"
#include "tools/sprt.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

int TCLTK = 0;
int UNIX = 0;

namespace {

// The errors of the sequential test: the chance to accept ELO1 when ELO0 holds, and the reverse.
const double ALPHA_SPRT = 0.05;
const double BETA_SPRT = 0.05;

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
    if (VoieChoisie() != VoieExperience::shell) {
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

// Refuses, with a message, what would make the experience player fail in the middle of a series.
bool ExperienceJouable(const Options& o)
{
    // Through the shell, every game's queries go through tmp1 and tmp2 of this one folder.
    if (o.jobs > 1 && VoieChoisie() == VoieExperience::shell) {
        fprintf(stderr,
            "tournoi : avec RIZEV_LSA=shell, le joueur experience joue une partie \xe0 la fois "
            "(--jobs 1)\n");
        return false;
    }
    std::string erreur;
    if (!ExperiencePossible(erreur)) {
        fprintf(stderr, "tournoi : %s\n", erreur.c_str());
        return false;
    }
    return true;
}

// The learned players' model: the file --modele names, or the working folder's, learned first
// when it is missing or no longer matches parties.txt. False, with a message, when there is none.
bool ChargerModele(const Options& o, ModeleFichier& m)
{
    if (!o.modele.empty()) {
        std::string erreur;
        if (!LireModele(o.modele, m, erreur)) {
            fprintf(stderr, "tournoi : %s\n", erreur.c_str());
            return false;
        }
        modeleDesJoueurs = &m.modele;
        return true;
    }
    BilanApprentissage bilan;
    std::string erreur, avertissement;
    if (!MettreAJourModele("parties.txt", NOM_MODELE, false, m, bilan, erreur, &avertissement)) {
        fprintf(stderr, "tournoi : le joueur appris n'a rien appris : %s\n", erreur.c_str());
        return false;
    }
    if (!avertissement.empty())
        fprintf(stderr, "tournoi : %s\n", avertissement.c_str());
    if (bilan.mise != Mise::A_JOUR)
        fprintf(stderr, "tournoi : mod\xe8le %s de %ld positions de parties.txt\n",
            bilan.mise == Mise::COMPLET ? "appris"
                                        : "rafra\xee"
                                          "chi",
            m.positions);
    modeleDesJoueurs = &m.modele;
    return true;
}

// The players print their progress on standard output, and so do the toolkit's programs: all of
// it goes to /dev/null from now on. Returns the real standard output, for the report, or null
// with a message.
FILE* DetournerSortie()
{
    fflush(stdout);
    const int sortie = dup(STDOUT_FILENO);
    const int nul = open("/dev/null", O_WRONLY);
    if (sortie < 0 || nul < 0 || dup2(nul, STDOUT_FILENO) < 0) {
        fprintf(stderr, "tournoi : impossible de rediriger la sortie des joueurs\n");
        return nullptr;
    }
    close(nul);
    FILE* rapport = lsa::open_output(sortie);
    if (rapport == nullptr)
        fprintf(stderr, "tournoi : impossible de rediriger la sortie des joueurs\n");
    return rapport;
}

// The tally of the games as they end, in any order, and of the pairs they complete.
struct Match {
    explicit Match(const Options& options)
        : o(options)
        , bilan(options.a, options.b)
        , scorePaire((options.parties + 1) / 2, 0.0)
        , joueesPaire((options.parties + 1) / 2, 0)
    {
    }

    void Ajouter(int i, const ResultatPartie& r)
    {
        const bool aCamp0 = i % 2 == 0;
        bilan.Ajouter(r, aCamp0);
        if (r.gagnant < 0)
            (r.issue == Issue::NULLE_PASSES ? nullesBloquees : nullesLongues)++;
        else
            (r.parBlocage ? gainsParBlocage : gainsComplets)++;
        const int gagnantA = aCamp0 ? 0 : 5;
        scorePaire[i / 2] += r.gagnant < 0 ? 0.5 : r.gagnant == gagnantA ? 1 : 0;
        if (++joueesPaire[i / 2] < 2)
            return;
        paires.Ajouter(scorePaire[i / 2]);
        if (o.sprt) {
            llr = RapportVraisemblance(paires, o.elo0, o.elo1);
            decision = DecisionSprt(llr, ALPHA_SPRT, BETA_SPRT);
        }
    }

    const Options& o;
    Bilan bilan;
    Pentanomial paires;
    std::vector<double> scorePaire;
    std::vector<int> joueesPaire;
    // How the games ended.
    int gainsComplets = 0, gainsParBlocage = 0, nullesLongues = 0, nullesBloquees = 0;
    double llr = 0;
    int decision = 0; // the sequential test's: 0 until it accepts ELO0 (-1) or ELO1 (+1)
};

// The games played so far and A's score, on one line that each game rewrites: a series can take
// an hour, and its report comes only at the end.
void Avancement(const Options& o, const Match& m)
{
    const Score& s = m.bilan.ScoreA();
    fprintf(stderr, "\rtournoi : %d/%d parties, %s : %d-%d-%d", s.Parties(), o.parties,
        NomJoueur(o.a), s.victoires, s.nulles, s.defaites);
    if (o.sprt)
        fprintf(stderr, ", LLR %.2f", m.llr);
    fflush(stderr);
}

// Plays the games until the last or the sequential test's decision; false, with a message, when
// a game process fails. Shows its progress when standard error is a terminal.
bool JouerLaSerie(const Options& o, Match& m, FILE* journal)
{
    Serie serie(o);
    std::string ligne;
    int i;
    ResultatPartie r;
    const bool avancement = isatty(STDERR_FILENO) != 0;
    while (m.decision == 0 && serie.Suivante(ligne)) {
        if (!Lire(ligne, i, r) || i < 0 || i >= o.parties) {
            if (avancement)
                fputc('\n', stderr);
            fprintf(stderr, "tournoi : un processus de jeu a rendu une ligne illisible\n");
            return false;
        }
        m.Ajouter(i, r);
        if (journal != nullptr)
            Journaliser(journal, o, i, r);
        if (avancement)
            Avancement(o, m);
    }
    if (avancement && m.bilan.ScoreA().Parties() > 0)
        fputc('\n', stderr);
    if (!serie.Arreter() && m.decision == 0) {
        fprintf(stderr, "tournoi : un processus de jeu s'est arr\xeat\xe9 avant la fin\n");
        return false;
    }
    return true;
}

// The tally, then the pairs' Elo and the sequential test's result when they were asked for.
std::string Rapport(const Options& o, const Match& m)
{
    std::string texte = m.bilan.Rapport();
    if (o.regle == RegleGain::ANTI_BLOCAGE) {
        char t[512];
        snprintf(t, sizeof t,
            "fins (r\xe8gle anti-blocage) : %d gain%s complet%s, %d gain%s par anti-blocage, "
            "%d nulle%s \xe0 %d coups, %d nulle%s bloqu\xe9"
            "e%s\n",
            m.gainsComplets, m.gainsComplets > 1 ? "s" : "", m.gainsComplets > 1 ? "s" : "",
            m.gainsParBlocage, m.gainsParBlocage > 1 ? "s" : "", m.nullesLongues,
            m.nullesLongues > 1 ? "s" : "", COUPS_NULLE, m.nullesBloquees,
            m.nullesBloquees > 1 ? "s" : "", m.nullesBloquees > 1 ? "s" : "");
        texte += t;
    }
    const Pentanomial& paires = m.paires;
    if (o.sprt || o.ouverture > 0) {
        const Elo e = EloDesPaires(paires);
        char t[512];
        snprintf(t, sizeof t,
            "paires (A marque 0, 1/2, 1, 3/2, 2) : %ld %ld %ld %ld %ld ; Elo des paires : %s "
            "(95 %% : %s \xe0 %s)\n",
            paires.paires[0], paires.paires[1], paires.paires[2], paires.paires[3],
            paires.paires[4], TexteElo(e.difference).c_str(), TexteElo(e.bas).c_str(),
            TexteElo(e.haut).c_str());
        texte += t;
    }
    if (o.sprt) {
        const int nbPaires = o.parties / 2; // a last odd game makes no pair
        char t[512];
        snprintf(t, sizeof t,
            "SPRT [%g, %g], alpha = beta = %g : LLR %.2f (bornes %.2f et %.2f) apr\xe8s %ld "
            "paires sur %d : %s\n",
            o.elo0, o.elo1, ALPHA_SPRT, m.llr, std::log(BETA_SPRT / (1 - ALPHA_SPRT)),
            std::log((1 - BETA_SPRT) / ALPHA_SPRT), paires.Paires(), nbPaires,
            m.decision > 0       ? "ELO1 accept\xe9"
                : m.decision < 0 ? "ELO0 accept\xe9"
                                 : "pas de d\xe9"
                                   "cision");
        texte += t;
    }
    return texte;
}

} // namespace

// Reads the command line, opens the outputs, plays the series, reports.
int main(int argc, char** argv)
{
    lsa::follow_terminal_encoding();
    Options o;
    std::string erreur;
    if (!LireOptions(argc, argv, o, erreur)) {
        fprintf(stderr, "tournoi : %s\n(tournoi --help pour l'aide)\n", erreur.c_str());
        return 2;
    }
    if (o.aide) {
        fputs(AideTournoi().c_str(), stdout);
        return 0;
    }
    const bool experience = o.a == TypeJoueur::EXPERIENCE || o.b == TypeJoueur::EXPERIENCE;
    if (experience && !ExperienceJouable(o))
        return 2;
    static ModeleFichier modele;
    if ((JoueurAppris(o.a) || JoueurAppris(o.b)) && !ChargerModele(o, modele))
        return 2;
    FILE* journal = nullptr;
    if (!o.journal.empty() && (journal = OuvrirJournal(o.journal, erreur)) == nullptr) {
        fprintf(stderr, "tournoi : %s\n", erreur.c_str());
        return 2;
    }
    FILE* rapport = DetournerSortie();
    if (rapport == nullptr)
        return 2;

    if (experience)
        EspaceSemantique();
    Match match(o);
    if (!JouerLaSerie(o, match, journal))
        return 1;
    fputs(Rapport(o, match).c_str(), rapport);
    fclose(rapport);
    if (journal != nullptr) {
        // A failed write leaves the stream's error indicator set.
        const bool ecritureRatee = ferror(journal) != 0;
        if (fclose(journal) != 0 || ecritureRatee) {
            fprintf(stderr, "tournoi : le journal \"%s\" est incomplet\n", o.journal.c_str());
            return 1;
        }
    }
    return 0;
}
