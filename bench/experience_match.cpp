// Experience against the look-ahead, and the time of one turn by experience.
//
//   experience_match match [--shell] SEED GAMES [SECONDS]
//     Side 0 plays by experience, side 5 by the look-ahead. Game g (from 0) is seeded SEED + g and
//     started by side 0 when g is even, by side 5 when it is odd. A game ends with a win, with a
//     full record of 1000 moves (a draw) or when neither side can move (a draw). Plays GAMES
//     games, then more while SECONDS (default 0) have not passed, 1000 games at most. Prints one
//     line per game, then the totals. The finished games are not stored: every game is played
//     against the same semantic space.
//   experience_match tour [--in-process] SEED PLIES [REPEATS]
//     Plays PLIES look-ahead moves from the start (side 0 first, seeded SEED), then times REPEATS
//     (default 3) turns by experience of side 0 from that position, each on a copy.
//   experience_match check SEED PLIES
//     From the same kind of position, one turn by experience in which every query and every line
//     extraction runs both in-process and through the shell; their output files must match byte
//     for byte. Exit status 1 when one differs.
//
// A turn by experience starts some 35 processes per candidate move, which makes a game through
// the shell last hours. So by default the match answers the two per-candidate commands (the
// query pipeline and the line extraction) in-process, through the toolkit's own library: the
// same folding, ranking and printing as tplus and syn, and the line head and tail would give.
// Everything else, the choice itself included, is the game's code. "check" shows the two ways
// agree; --shell and "tour" without --in-process use the shell.
//
// Runs in the working directory, which must hold parties.txt and its index (EspaceSemantique),
// with the toolkit on the PATH. The game's own output (boards, progress lines) goes to /dev/null
// or, for a timed turn, to the file "tour.out"; the report goes to standard output.
#include "board/dames.h"
#include "record/coups.h"
#include "record/experience.h"

#include "cli.h"
#include "fold.h"
#include "index_files.h"
#include "query_vector.h"
#include "similarity.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

void Ecrit(const char* chemin, const std::string& texte)
{
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << texte;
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

// The query pipeline and the line extraction answered in-process. The index and the game file
// are read once: the match never rebuilds them.
class ToolkitEnProcessus {
public:
    // Leaves in tmp1 or tmp2 what the command would and returns true; false (nothing done) for
    // any other command.
    bool Repond(const std::string& commande)
    {
        if (Encadre(commande, DEBUT_REQUETE, FIN_REQUETE)) {
            Ecrit("tmp1",
                Requete(commande.substr(DEBUT_REQUETE.size(),
                    commande.size() - DEBUT_REQUETE.size() - FIN_REQUETE.size())));
            return true;
        }
        if (Encadre(commande, DEBUT_LIGNE, FIN_LIGNE)) {
            const std::string nombre = commande.substr(
                DEBUT_LIGNE.size(), commande.size() - DEBUT_LIGNE.size() - FIN_LIGNE.size());
            if (nombre.empty() || nombre.find_first_not_of("0123456789") != std::string::npos)
                return false;
            Ecrit("tmp2", Ligne(std::strtoull(nombre.c_str(), nullptr, 10)));
            return true;
        }
        return false;
    }

private:
    // What tplus, syn, sort and head leave: the text is folded and its vector printed and read
    // back as tplus and syn do; syn's best ten already come in sort -r -k3's order. A failure
    // (no index, a damaged one) leaves nothing, as the pipeline does.
    std::string Requete(const std::string& mots)
    {
        try {
            if (!index_) {
                index_ = std::make_unique<Index>();
                lsa::check_same_build(index_->keys, index_->documents);
            }
            std::istringstream s(mots);
            std::vector<std::string> arguments = { "tplus", "-S-" };
            for (std::string mot; s >> mot;)
                arguments.push_back(mot);
            std::vector<const char*> argv;
            for (const std::string& a : arguments)
                argv.push_back(a.c_str());
            const lsa::TplusArgs tplus
                = lsa::parse_tplus_args(static_cast<int>(argv.size()), argv.data());
            lsa::QueryVector requete;
            requete.build_id = index_->keys.build_id();
            requete.scale = tplus.scale;
            requete.values.resize(index_->keys.rank());
            requete.known_words = index_->folder.fold(tplus.words, requete.values.data());
            for (size_t c = 0; c < index_->keys.rank(); c++)
                requete.values[c] *= std::pow(index_->keys.singular_values()[c], tplus.scale);
            const lsa::QueryVector lue
                = lsa::parse_query_vector(lsa::format_query_vector(requete), "standard input");

            const char* const syn[] = { "syn", "-S", "-d", "a", "-S", "-" };
            const lsa::SynArgs options = lsa::parse_syn_args(6, syn);
            const int largeur = lsa::number_width(index_->documents.max_number());
            std::string texte;
            int n = 0;
            for (const lsa::Hit& hit :
                lsa::best_documents(index_->keys, index_->documents, lue, options.search))
                if (n++ < 10)
                    texte += lsa::format_hit(hit, largeur, index_->keys.layout());
            return texte;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "experience_match: %s\n", e.what());
            index_.reset();
            return "";
        }
    }

    // Line numero of the game file (from 1) with its line end, or its last line when it is
    // shorter, as head and tail give them.
    std::string Ligne(unsigned long long numero)
    {
        if (!lu_) {
            partie_ = Contenu("parties.txt");
            size_t i = 0;
            while (i < partie_.size()) {
                debuts_.push_back(i);
                const size_t fin = partie_.find('\n', i);
                if (fin == std::string::npos)
                    break;
                i = fin + 1;
            }
            lu_ = true;
        }
        if (numero == 0 || debuts_.empty())
            return "";
        const size_t i = numero <= debuts_.size() ? numero - 1 : debuts_.size() - 1;
        const size_t fin = partie_.find('\n', debuts_[i]);
        return partie_.substr(
            debuts_[i], fin == std::string::npos ? std::string::npos : fin + 1 - debuts_[i]);
    }

    struct Index {
        lsa::KeysFile keys;
        lsa::DocumentsFile documents;
        lsa::Folder folder { keys };
    };
    std::unique_ptr<Index> index_;
    bool lu_ = false;
    std::string partie_;
    std::vector<size_t> debuts_;
};

ToolkitEnProcessus toolkit;
long compares = 0;
long differences = 0;

int EnProcessus(const char* commande)
{
    return toolkit.Repond(commande) ? 0 : std::system(commande);
}

// Both ways, the shell's output kept; a difference is reported with the command.
int LesDeux(const char* commande)
{
    if (!toolkit.Repond(commande))
        return std::system(commande);
    const char* fichier = Encadre(commande, DEBUT_REQUETE, FIN_REQUETE) ? "tmp1" : "tmp2";
    const std::string ici = Contenu(fichier);
    const int statut = std::system(commande);
    const std::string shell = Contenu(fichier);
    compares++;
    if (ici != shell) {
        differences++;
        std::fprintf(rapport, "differs: %s\n-- in-process:\n%s-- shell:\n%s", commande, ici.c_str(),
            shell.c_str());
    }
    return statut;
}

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
        "       experience_match tour [--in-process] SEED PLIES [REPEATS]\n"
        "       experience_match check SEED PLIES\n");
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
        int joueur = premier;
        int gagnant = -1, sansCoup = 0, coups = 0, tours = 0;
        double temps = 0;
        for (;;) {
            const int avant = nbcoups;
            const auto t = Horloge::now();
            jeu.Ordi_Jouer_Lsa(joueur, joueur == 0);
            if (joueur == 0) {
                temps += Secondes(t);
                tours++;
            }
            coups += nbcoups != avant;
            if (jeu.JoueurGagne(joueur)) {
                gagnant = joueur;
                break;
            }
            sansCoup = nbcoups == avant ? sansCoup + 1 : 0;
            if (nbcoups >= NB_COUPS_MAX || sansCoup == 2)
                break;
            joueur = 5 - joueur;
            if (nbcoups != avant && nbcoups % 100 == 0) {
                // A long game can run for a while: show that it moves on.
                std::fprintf(rapport, "  game %ld: %d moves after %.0f s\n", g, nbcoups,
                    Secondes(debutPartie));
                std::fflush(rapport);
            }
        }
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
    std::vector<double> temps;
    int candidats = 0, parExperience = 0;
    for (long r = 0; r < repetitions; r++) {
        Rizev_Virovoves copie = jeu;
        if (!SortieVers("tour.out")) {
            std::fprintf(
                stderr, "experience_match: cannot write tour.out: %s\n", std::strerror(errno));
            return 1;
        }
        const auto t = Horloge::now();
        copie.Ordi_Jouer_Lsa(0, 1);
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
    std::sort(temps.begin(), temps.end());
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
    return 0;
}

int Verifie(long graine, long plies)
{
    Rizev_Virovoves jeu;
    if (!MilieuDePartie(graine, plies, jeu))
        return 1;
    lance_commande = LesDeux;
    jeu.Ordi_Jouer_Lsa(0, 1);
    std::fprintf(rapport, "%ld commands run both in-process and through the shell: %ld differ\n",
        compares, differences);
    return compares > 0 && differences == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<const char*> a(argv + 1, argv + argc);
    if (a.empty())
        return Usage();
    const std::string mode = a[0];
    a.erase(a.begin());
    bool option = false;
    if (!a.empty()
        && ((mode == "match" && !strcmp(a[0], "--shell"))
            || (mode == "tour" && !strcmp(a[0], "--in-process")))) {
        option = true;
        a.erase(a.begin());
    }
    long graine = 0, nombre = 0, dernier = 0;
    const long maxNombre = mode == "match" ? 1000 : 998;
    const long minDernier = mode == "match" ? 0 : 1;
    const long maxDernier = mode == "match" ? LONG_MAX : 1000;
    if ((mode != "match" && mode != "tour" && mode != "check") || a.size() < 2
        || a.size() > (mode == "check" ? 2u : 3u) || !Entier(a[0], 0, INT_MAX, graine)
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
    if (mode == "match") {
        if (!option)
            lance_commande = EnProcessus;
        return Match(graine, nombre, a.size() == 3 ? dernier : 0);
    }
    if (option)
        lance_commande = EnProcessus;
    return Tour(graine, nombre, a.size() == 3 ? dernier : 3);
}
