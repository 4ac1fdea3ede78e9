// Experience against the look-ahead, and the time of one turn by experience.
//
//   experience_match match [--shell] SEED GAMES [SECONDS]
//     Side 0 plays by experience, side 5 by the look-ahead. Game g (from 0) is seeded SEED + g and
//     started by side 0 when g is even, by side 5 when it is odd. A game ends with a win or a draw
//     by the game driver's rules (game/conduite.h: 1000 moves, two passes in a row). Plays GAMES
//     games, then more while SECONDS (default 0) have not passed, 1000 games at most. Prints one
//     line per game, then the totals. The finished games are not stored: every game is played
//     against the same semantic space.
//   experience_match tour [--in-process | --per-query] SEED PLIES [REPEATS]
//     Plays PLIES look-ahead moves from the start (side 0 first, seeded SEED), then times REPEATS
//     (default 3) turns by experience of side 0 from that position, each on a copy: wall-clock
//     and processor time (all threads). --in-process answers all the queries of a turn in one
//     pass over the index, --per-query one query per candidate in-process (RIZEV_LSA=requete).
//   experience_match check SEED PLIES
//     From the same kind of position, one turn by experience in which every query and every line
//     extraction runs both in-process and through the shell; their output files must match byte
//     for byte. Exit status 1 when one differs.
//   experience_match threads SEED PLIES [REPEATS]
//     The queries of one turn from the same kind of position answered in one pass with one
//     thread and with two, alternately, REPEATS times each (default 11): the best and median
//     wall-clock and processor time of each, to see whether the second thread pays on this
//     machine at its current load.
//   experience_match compare SEED PLIES
//     From the same kind of position, one turn by experience in one pass and one with a query per
//     candidate, both in-process from the same rand() state: their output, move, tmp1, tmp2 and
//     next draw must match byte for byte. Exit status 1 when one differs.
//
// A turn by experience through the shell starts some 35 processes per candidate move, which
// makes a game last hours. So the match takes the game's default way, the query and the line
// extractions answered in-process through the toolkit's library (record/lsa_interne.h);
// --shell and "tour" without --in-process take the literal shell way (RIZEV_LSA=shell). "check"
// runs the shell way and answers every such command in-process as well, to show both agree.
//
// Runs in the working directory, which must hold parties.txt and its index (EspaceSemantique),
// with the toolkit on the PATH. The game's own output (boards, progress lines) goes to /dev/null
// or, for a timed turn, to the file "tour.out"; the report goes to standard output.
#include "board/dames.h"
#include "game/conduite.h"
#include "game/tour.h"
#include "record/coups.h"
#include "record/experience.h"
#include "record/lsa_interne.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

int TCLTK = 0;
int UNIX = 1;

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::time_point depuis)
{
    return std::chrono::duration<double>(Horloge::now() - depuis).count();
}

// The report's stream: the standard output the program was started with.
FILE* rapport = nullptr;

// Points file descriptor 1 at chemin (truncated), where the turns print.
bool SortieVers(const char* chemin)
{
    std::fflush(stdout);
    const int fd = open(chemin, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    dup2(fd, 1);
    close(fd);
    return true;
}

std::string Contenu(const char* chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

const std::string DEBUT_REQUETE = "tplus -S- ";
const std::string FIN_REQUETE = " | syn -S -d a -S - | sort -r -k3 | head -10 > tmp1";
const std::string DEBUT_LIGNE = "head -";
const std::string FIN_LIGNE = " parties.txt | tail -1 > tmp2";

bool Encadre(const std::string& texte, const std::string& debut, const std::string& fin)
{
    return texte.size() >= debut.size() + fin.size() && texte.compare(0, debut.size(), debut) == 0
        && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// The game's in-process answers, apart from the game's own, so that the check opens the index
// and reads the game file the way a turn does.
LsaInterne interne;
long compares = 0;
long differences = 0;

// What the game's in-process way leaves in tmp1 or tmp2 for a command of the shell way; false
// for any other command.
bool Interne(const std::string& commande, std::string& fichier, std::string& texte)
{
    if (Encadre(commande, DEBUT_REQUETE, FIN_REQUETE)) {
        fichier = "tmp1";
        texte = interne.Requete(commande.substr(
            DEBUT_REQUETE.size(), commande.size() - DEBUT_REQUETE.size() - FIN_REQUETE.size()));
        return true;
    }
    if (Encadre(commande, DEBUT_LIGNE, FIN_LIGNE)) {
        const std::string nombre = commande.substr(
            DEBUT_LIGNE.size(), commande.size() - DEBUT_LIGNE.size() - FIN_LIGNE.size());
        if (nombre.empty() || nombre.find_first_not_of("0123456789") != std::string::npos)
            return false;
        fichier = "tmp2";
        texte = interne.Ligne(std::strtoull(nombre.c_str(), nullptr, 10));
        return true;
    }
    return false;
}

// The shell way, each query and extraction also answered in-process; a difference is reported
// with the command.
int LesDeux(const char* commande)
{
    std::string fichier, ici;
    const bool compare = Interne(commande, fichier, ici);
    const int statut = std::system(commande);
    if (!compare)
        return statut;
    const std::string shell = Contenu(fichier.c_str());
    compares++;
    if (ici != shell) {
        differences++;
        std::fprintf(rapport, "differs: %s\n-- in-process:\n%s-- shell:\n%s", commande, ici.c_str(),
            shell.c_str());
    }
    return statut;
}

// Sets the way every turn by experience of this run takes.
void Voie(const char* voie) { setenv("RIZEV_LSA", voie, 1); }

bool Entier(const char* texte, long min, long max, long& valeur)
{
    if (texte == nullptr || *texte == '\0')
        return false;
    errno = 0;
    char* fin = nullptr;
    const long v = std::strtol(texte, &fin, 10);
    if (errno == ERANGE || *fin != '\0' || v < min || v > max)
        return false;
    valeur = v;
    return true;
}

int Usage()
{
    std::fprintf(stderr,
        "usage: experience_match match [--shell] SEED GAMES [SECONDS]\n"
        "       experience_match tour [--in-process | --per-query] SEED PLIES [REPEATS]\n"
        "       experience_match check SEED PLIES\n"
        "       experience_match threads SEED PLIES [REPEATS]\n"
        "       experience_match compare SEED PLIES\n");
    return 2;
}

int Match(long graine, long nbparties, long budget)
{
    Rizev_Virovoves jeu;
    const auto debut = Horloge::now();
    int gagnees[6] = {};
    int nulles = 0;
    std::vector<int> longueurs;
    double tempsLsa = 0;
    long toursLsa = 0;
    for (long g = 0; g < 1000 && (g < nbparties || Secondes(debut) < budget); g++) {
        const auto debutPartie = Horloge::now();
        srand(static_cast<unsigned>(graine + g));
        jeu.InitRizev_Virovoves();
        InitCoups();
        const int premier = g % 2 ? 5 : 0;
        int tours = 0;
        double temps = 0;
        const ResultatConduite fin = ConduirePartie(
            jeu, premier,
            [&](int joueur, int) {
                const auto t = Horloge::now();
                const bool joue = TourOrdi(jeu, joueur, joueur == 0);
                if (joueur == 0) {
                    temps += Secondes(t);
                    tours++;
                }
                return joue;
            },
            [&](int, bool joue) {
                if (joue && nbcoups % 100 == 0) {
                    // A long game can run for a while: show that it moves on.
                    std::fprintf(rapport, "  game %ld: %d moves after %.0f s\n", g, nbcoups,
                        Secondes(debutPartie));
                    std::fflush(rapport);
                }
            });
        const int gagnant = fin.gagnant, coups = fin.coups;
        if (gagnant >= 0)
            gagnees[gagnant]++;
        else
            nulles++;
        longueurs.push_back(coups);
        tempsLsa += temps;
        toursLsa += tours;
        std::fprintf(rapport,
            "game %ld: side %d first, %s in %d moves; %d turns by experience, %.3f s each; %.0f "
            "s\n",
            g, premier,
            gagnant == 0       ? "won by side 0 (experience)"
                : gagnant == 5 ? "won by side 5 (look-ahead)"
                               : "drawn",
            coups, tours, tours ? temps / tours : 0.0, Secondes(debutPartie));
        std::fflush(rapport);
    }
    const size_t n = longueurs.size();
    long total = 0;
    for (int l : longueurs)
        total += l;
    std::sort(longueurs.begin(), longueurs.end());
    std::fprintf(rapport,
        "%zu games (seed %ld): experience (side 0) %d wins, look-ahead (side 5) %d wins, %d draws\n"
        "moves per game: mean %.1f, median %d, min %d, max %d\n"
        "turn by experience: %.3f s on average over %ld turns; whole run %.0f s\n",
        n, graine, gagnees[0], gagnees[5], nulles, n ? double(total) / n : 0.0,
        n ? longueurs[n / 2] : 0, n ? longueurs.front() : 0, n ? longueurs.back() : 0,
        toursLsa ? tempsLsa / toursLsa : 0.0, toursLsa, Secondes(debut));
    return 0;
}

// The position after plies look-ahead moves from the start, side 0 to move; false (reported)
// when a side wins first or plies is odd.
bool MilieuDePartie(long graine, long plies, Rizev_Virovoves& jeu)
{
    srand(static_cast<unsigned>(graine));
    int joueur = 0;
    for (long i = 0; i < plies; i++) {
        jeu.Ordi_Jouer_Lsa(joueur, 0);
        if (jeu.JoueurGagne(joueur)) {
            std::fprintf(stderr, "experience_match: side %d won within %ld plies\n", joueur, plies);
            return false;
        }
        joueur = 5 - joueur;
    }
    if (joueur != 0) {
        std::fprintf(stderr, "experience_match: PLIES must be even, so that side 0 is to move\n");
        return false;
    }
    return true;
}

int Tour(long graine, long plies, long repetitions)
{
    Rizev_Virovoves jeu;
    if (!MilieuDePartie(graine, plies, jeu))
        return 1;
    std::vector<double> temps, processeur;
    int candidats = 0, parExperience = 0;
    for (long r = 0; r < repetitions; r++) {
        Rizev_Virovoves copie = jeu;
        if (!SortieVers("tour.out")) {
            std::fprintf(
                stderr, "experience_match: cannot write tour.out: %s\n", std::strerror(errno));
            return 1;
        }
        const auto t = Horloge::now();
        const std::clock_t c = std::clock();
        copie.Ordi_Jouer_Lsa(0, 1);
        processeur.push_back(double(std::clock() - c) / CLOCKS_PER_SEC);
        temps.push_back(Secondes(t));
        SortieVers("/dev/null");
        EnleveUnCoup();

        std::ifstream sortie("tour.out");
        candidats = parExperience = 0;
        for (std::string ligne; std::getline(sortie, ligne);) {
            int nb = 0, note = 0, meilleur = 0;
            if (std::sscanf(ligne.c_str(), "pour le coup %d : %d > %d ?", &nb, &note, &meilleur)
                == 3) {
                candidats++;
                parExperience += note != 2000 && note != -2000;
            }
        }
    }
    // The first turn of a process also opens the index and reads the game file's line starts.
    const double premier = temps.front();
    const double premierProcesseur = processeur.front();
    std::sort(temps.begin(), temps.end());
    std::sort(processeur.begin(), processeur.end());
    std::fprintf(rapport, "first turn: %.1f ms (processor %.1f ms)\n", premier * 1000,
        premierProcesseur * 1000);
    std::fprintf(rapport,
        "position after %ld look-ahead plies (seed %ld), %d moves recorded: %d candidates, %d "
        "rated "
        "by experience\n",
        plies, graine, nbcoups, candidats, parExperience);
    for (size_t i = 0; i < temps.size(); i++)
        std::fprintf(
            rapport, "%s%.1f", i ? ", " : "turn by experience (ms, sorted): ", temps[i] * 1000);
    std::fprintf(rapport,
        "\nturn by experience: best %.1f ms, median %.1f ms, %.2f ms per candidate rated by "
        "experience\n",
        temps.front() * 1000, temps[temps.size() / 2] * 1000,
        parExperience ? temps[temps.size() / 2] * 1000 / parExperience : 0.0);
    // Processor time of all the process's threads: what the turn costs whatever the load.
    std::fprintf(rapport, "turn by experience, processor: best %.1f ms, median %.1f ms\n",
        processeur.front() * 1000, processeur[processeur.size() / 2] * 1000);
    return 0;
}

int Verifie(long graine, long plies)
{
    Rizev_Virovoves jeu;
    if (!MilieuDePartie(graine, plies, jeu))
        return 1;
    Voie("shell");
    lanceCommande = LesDeux;
    jeu.Ordi_Jouer_Lsa(0, 1);
    std::fprintf(rapport, "%ld commands run both in-process and through the shell: %ld differ\n",
        compares, differences);
    return compares > 0 && differences == 0 ? 0 : 1;
}

// One turn from jeu in the way voie, its output in "tour.out"; what it leaves behind.
struct Trace {
    std::string sortie, tmp1, tmp2, record;
    int no = -1, x = 0, y = 0, suivant = 0;
};

bool TourTrace(const Rizev_Virovoves& jeu, const char* voie, unsigned graine, Trace& t)
{
    Voie(voie);
    std::remove("tmp1");
    std::remove("tmp2");
    Rizev_Virovoves copie = jeu;
    srand(graine);
    if (!SortieVers("tour.out"))
        return false;
    const Point coup = copie.MeilleurCoupParLExperience(0, t.no);
    SortieVers("/dev/null");
    t.x = coup.X;
    t.y = coup.Y;
    t.suivant = rand();
    t.sortie = Contenu("tour.out");
    t.tmp1 = Contenu("tmp1");
    t.tmp2 = Contenu("tmp2");
    t.record = coups[nbcoups].c_str();
    return true;
}

int Compare(long graine, long plies)
{
    Rizev_Virovoves jeu;
    if (!MilieuDePartie(graine, plies, jeu))
        return 1;
    Trace une, chacune;
    if (!TourTrace(jeu, "interne", static_cast<unsigned>(graine), une)
        || !TourTrace(jeu, "requete", static_cast<unsigned>(graine), chacune)) {
        std::fprintf(stderr, "experience_match: cannot write tour.out: %s\n", std::strerror(errno));
        return 1;
    }
    const struct {
        const char* nom;
        bool pareil;
    } points[] = {
        { "output", une.sortie == chacune.sortie },
        { "tmp1", une.tmp1 == chacune.tmp1 },
        { "tmp2", une.tmp2 == chacune.tmp2 },
        { "scratch record", une.record == chacune.record },
        { "move", une.no == chacune.no && une.x == chacune.x && une.y == chacune.y },
        { "next draw", une.suivant == chacune.suivant },
    };
    int ecarts = 0;
    for (const auto& p : points)
        if (!p.pareil) {
            ecarts++;
            std::fprintf(rapport, "one pass and query by query differ: %s\n", p.nom);
        }
    std::fprintf(rapport,
        "turn after %ld plies: %zu output lines, one pass and query by query %s\n", plies,
        static_cast<size_t>(std::count(une.sortie.begin(), une.sortie.end(), '\n')),
        ecarts ? "DIFFER" : "identical");
    return ecarts ? 1 : 0;
}

// Collects the records of a turn's queries from the shell way's command lines, running none.
std::vector<std::string> recordsDuTour;
int Recueille(const char* commande)
{
    const std::string c = commande;
    if (Encadre(c, DEBUT_REQUETE, FIN_REQUETE))
        recordsDuTour.push_back(
            c.substr(DEBUT_REQUETE.size(), c.size() - DEBUT_REQUETE.size() - FIN_REQUETE.size()));
    return 0;
}

int Fils(long graine, long plies, long repetitions)
{
    Rizev_Virovoves jeu;
    if (!MilieuDePartie(graine, plies, jeu))
        return 1;
    Voie("shell");
    lanceCommande = Recueille;
    Rizev_Virovoves copie = jeu;
    int no = 0;
    copie.MeilleurCoupParLExperience(0, no);
    lanceCommande = [](const char* commande) { return std::system(commande); };
    std::vector<std::string> reponses;
    interne.Requetes(recordsDuTour, reponses, 1); // opens the index, verifies and groups it
    std::vector<double> temps[2], processeur[2];
    for (long r = 0; r < repetitions; r++)
        for (unsigned fils = 1; fils <= 2; fils++) {
            const auto t = Horloge::now();
            const std::clock_t c = std::clock();
            interne.Requetes(recordsDuTour, reponses, fils);
            processeur[fils - 1].push_back(double(std::clock() - c) / CLOCKS_PER_SEC);
            temps[fils - 1].push_back(Secondes(t));
        }
    std::fprintf(
        rapport, "%zu queries, load %s", recordsDuTour.size(), Contenu("/proc/loadavg").c_str());
    for (int f = 0; f < 2; f++) {
        std::sort(temps[f].begin(), temps[f].end());
        std::sort(processeur[f].begin(), processeur[f].end());
        std::fprintf(rapport,
            "one pass, %d thread%s: wall best %.1f ms, median %.1f ms; processor best %.1f ms, "
            "median %.1f ms\n",
            f + 1, f ? "s" : "", temps[f].front() * 1000, temps[f][temps[f].size() / 2] * 1000,
            processeur[f].front() * 1000, processeur[f][processeur[f].size() / 2] * 1000);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<const char*> a(argv + 1, argv + argc);
    if (a.empty())
        return Usage();
    const std::string mode = a[0];
    a.erase(a.begin());
    const char* option = nullptr;
    if (!a.empty()
        && ((mode == "match" && !strcmp(a[0], "--shell"))
            || (mode == "tour"
                && (!strcmp(a[0], "--in-process") || !strcmp(a[0], "--per-query"))))) {
        option = a[0];
        a.erase(a.begin());
    }
    long graine = 0, nombre = 0, dernier = 0;
    const long maxNombre = mode == "match" ? 1000 : 998;
    const long minDernier = mode == "match" ? 0 : 1;
    const long maxDernier = mode == "match" ? LONG_MAX : 1000;
    const bool deux = mode == "check" || mode == "compare";
    if ((mode != "match" && mode != "tour" && mode != "threads" && !deux) || a.size() < 2
        || a.size() > (deux ? 2u : 3u) || !Entier(a[0], 0, INT_MAX, graine)
        || !Entier(a[1], 0, maxNombre, nombre)
        || (a.size() == 3 && !Entier(a[2], minDernier, maxDernier, dernier)))
        return Usage();

    // The turns print on standard output: keep it for the report, send theirs to /dev/null.
    std::fflush(stdout);
    const int fd = dup(1);
    rapport = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (rapport == nullptr || !SortieVers("/dev/null")) {
        std::fprintf(
            stderr, "experience_match: cannot set up the output: %s\n", std::strerror(errno));
        return 1;
    }
    if (mode == "check")
        return Verifie(graine, nombre);
    if (mode == "compare")
        return Compare(graine, nombre);
    if (mode == "threads")
        return Fils(graine, nombre, a.size() == 3 ? dernier : 11);
    if (mode == "match") {
        Voie(option ? "shell" : "interne");
        return Match(graine, nombre, a.size() == 3 ? dernier : 0);
    }
    Voie(!option ? "shell" : !strcmp(option, "--in-process") ? "interne" : "requete");
    return Tour(graine, nombre, a.size() == 3 ? dernier : 3);
}
