/*
 * Spreads a tournament's games over forked processes and brings the results back as text. Each
 * child plays its share of pairs and writes one line per game to its own pipe; the parent polls
 * the pipes, buffers what arrives and hands out complete lines through Suivante. Arreter then ends
 * and reaps the children, and complets remembers any failure met on the way.
 */
#include "tools/serie.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

std::string Ecrire(int i, const ResultatPartie& r)
{
    char t[256];
    snprintf(t, sizeof t, "%d %d %d %.3f %.3f %.3f %.3f %.3f %.3f %d %d %d %d|", i, r.gagnant,
        r.coups, r.ms[0], r.ms[1], r.msMax[0], r.msMax[1], r.msProcesseur[0], r.msProcesseur[1],
        r.joues[0], r.joues[1], static_cast<int>(r.issue), r.parBlocage ? 1 : 0);
    // The moves are added outside the fixed buffer because their length grows with the game.
    return t + r.textes;
}

bool Lire(const std::string& ligne, int& i, ResultatPartie& r)
{
    int lus = 0, issue = 0, parBlocage = 0;
    // %n is not counted in the 13 conversions; lus stays 0 when the bar after the last number is
    // missing, which is how that case is caught.
    if (sscanf(ligne.c_str(), "%d %d %d %lf %lf %lf %lf %lf %lf %d %d %d %d|%n", &i, &r.gagnant,
            &r.coups, &r.ms[0], &r.ms[1], &r.msMax[0], &r.msMax[1], &r.msProcesseur[0],
            &r.msProcesseur[1], &r.joues[0], &r.joues[1], &issue, &parBlocage, &lus)
            != 13
        || lus == 0 || issue < static_cast<int>(Issue::EN_COURS)
        || issue > static_cast<int>(Issue::NULLE_PASSES) || (parBlocage != 0 && parBlocage != 1))
        return false;
    r.textes = ligne.substr(lus);
    r.issue = static_cast<Issue>(issue);
    r.parBlocage = parBlocage == 1;
    // Checked last, so i and r may already be changed when the answer is false.
    return r.gagnant == -1 || r.gagnant == 0 || r.gagnant == 5;
}

namespace {

// Writes the whole of ligne to fd, or ends the process: a game line is never left cut short.
void EcrireTout(int fd, const std::string& ligne)
{
    // A write to a pipe may take only part of the line; the loop resumes after the bytes already
    // sent.
    for (size_t ecrit = 0; ecrit < ligne.size();) {
        ssize_t n = write(fd, ligne.data() + ecrit, ligne.size() - ecrit);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(1);
        ecrit += static_cast<size_t>(n);
    }
}

// Game i of pair k, A on side 0 in the pair's first game.
ResultatPartie JouerPartieDeLaSerie(const Options& o, int i, int k)
{
    // Settings follow the player, not the side. Games 6 and 7 (k = 3) swap sides and have their
    // own seeds, graine + 6 and + 7, but share the opening seed graine + 6.
    const bool aCamp0 = i % 2 == 0;
    const TypeJoueur camp0 = aCamp0 ? o.a : o.b, camp5 = aCamp0 ? o.b : o.a;
    const ReglagesFort fort[2] = { ReglagesDuJoueur(camp0, aCamp0 ? o.fortA : o.fortB),
        ReglagesDuJoueur(camp5, aCamp0 ? o.fortB : o.fortA) };
    return JouerPartie(camp0, camp5, o.graine + static_cast<unsigned>(i), fort, !o.journal.empty(),
        o.ouverture, o.graine + static_cast<unsigned>(2 * k), o.stocker, o.regle);
}

// The games of process j, each line written whole to fd.
void Jouer(const Options& o, int j, int fd)
{
    // With 5 games and 2 jobs, process 0 plays pairs 0 and 2 (games 0, 1 and 4) and process 1
    // plays pair 1 (games 2 and 3).
    for (int k = j; 2 * k < o.parties; k += o.jobs)
        for (int i = 2 * k; i < 2 * k + 2 && i < o.parties; i++)
            EcrireTout(fd, Ecrire(i, JouerPartieDeLaSerie(o, i, k)) + "\n");
}

} // namespace

Serie::Serie(const Options& o)
{
    // Output still buffered at the fork would be copied into each child and printed again by its
    // own flush.
    fflush(nullptr);
    for (int j = 0; j < o.jobs && 2 * j < o.parties; j++) {
        int tube[2];
        if (pipe(tube) != 0) {
            complets = false;
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(tube[0]);
            // The read ends of earlier pipes are inherited; kept open here, they would stop an
            // earlier child's write from failing once the parent has closed its end.
            for (const Processus& p : processus)
                close(p.fd);
            Jouer(o, j, tube[1]);
            fflush(nullptr);
            // Leaves without running the destructors and exit handlers inherited from the parent.
            _exit(0);
        }
        // The pipe reports its end only when no write end remains, the parent's included.
        close(tube[1]);
        if (pid < 0) {
            close(tube[0]);
            complets = false;
            break;
        }
        processus.push_back(Processus { pid, tube[0], std::string() });
    }
}

bool Serie::LigneRecue(std::string& ligne)
{
    for (Processus& p : processus) {
        const size_t fin = p.tampon.find('\n');
        if (fin != std::string::npos) {
            ligne = p.tampon.substr(0, fin);
            p.tampon.erase(0, fin + 1);
            return true;
        }
    }
    return false;
}

std::vector<pollfd> Serie::Attentes() const
{
    std::vector<pollfd> attente;
    for (const Processus& p : processus)
        if (p.fd >= 0)
            attente.push_back(pollfd { p.fd, POLLIN, 0 });
    return attente;
}

void Serie::Recevoir(int fd)
{
    for (Processus& p : processus) {
        if (p.fd != fd)
            continue;
        // One read may bring part of a line or several lines, hence the buffer per process.
        char t[4096];
        ssize_t n = read(p.fd, t, sizeof t);
        if (n > 0) {
            p.tampon.append(t, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            close(p.fd);
            p.fd = -1;
            // Suivante waits only when no buffer holds a '\n', so what is left at the end is an
            // unfinished line.
            if (!p.tampon.empty())
                complets = false; // a line cut short
        }
        return;
    }
}

bool Serie::Suivante(std::string& ligne)
{
    for (;;) {
        // Buffered lines go out before any wait, even those of a process whose pipe is closed.
        if (LigneRecue(ligne))
            return true;
        std::vector<pollfd> attente = Attentes();
        if (attente.empty())
            return false;
        if (poll(attente.data(), attente.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Any event counts, not just POLLIN: a hang-up must reach Recevoir too, which closes the
        // pipe.
        for (const pollfd& a : attente)
            if (a.revents != 0)
                Recevoir(a.fd);
    }
}

bool Serie::Arreter()
{
    for (Processus& p : processus) {
        if (p.fd >= 0) {
            // Still playing: the caller wants no more of its games.
            kill(p.pid, SIGTERM);
            close(p.fd);
            p.fd = -1;
            complets = false;
        }
        int statut = 0;
        while (waitpid(p.pid, &statut, 0) < 0 && errno == EINTR) { }
        // A child ended by the signal above has not exited normally and fails this test as well.
        if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0)
            complets = false;
    }
    // Makes a second call harmless: the destructor finds no process to wait for, and complets
    // keeps its value.
    processus.clear();
    return complets;
}
