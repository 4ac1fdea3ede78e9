#include "tk/lancement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* const SCRIPT = "virovove.tcl";
const char* const JOURNAL = "journal.txt";
// The index rebuild removes files that do not exist before the first stored game.
const char* const BRUIT_DE_RM = "rm: cannot remove";

std::string Dossier(const std::string& chemin)
{
    const std::string::size_type barre = chemin.rfind('/');
    if (barre == std::string::npos)
        return ".";
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

bool FichierOrdinaire(const std::string& chemin)
{
    struct stat s;
    return stat(chemin.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

void Ecrire(int fd, const char* texte, std::size_t n)
{
    while (n > 0) {
        const ssize_t ecrit = write(fd, texte, n);
        if (ecrit < 0 && errno == EINTR)
            continue;
        if (ecrit <= 0)
            return;
        texte += ecrit;
        n -= static_cast<std::size_t>(ecrit);
    }
}

// One line of the game's standard error: into the journal when there is one, and on the
// terminal unless it is rm's noise.
void RangerLigne(const std::string& ligne, int journal)
{
    if (journal >= 0)
        Ecrire(journal, ligne.data(), ligne.size());
    if (ligne.compare(0, std::strlen(BRUIT_DE_RM), BRUIT_DE_RM) != 0)
        Ecrire(STDERR_FILENO, ligne.data(), ligne.size());
}

// The game's wait status, or -1 when it cannot be waited for (errno says why).
int Attendre(pid_t fils)
{
    int statut;
    while (waitpid(fils, &statut, 0) < 0)
        if (errno != EINTR)
            return -1;
    return statut;
}

// Reads the game's standard error line by line until the game has ended. Not to the pipe's
// end: a toolkit run the game started just before quitting may hold it open for seconds.
// Returns the game's wait status, or -1 when it could not be waited for (errno says why).
int TrierErreurs(int tube, int journal, pid_t fils)
{
    std::string reste;
    char bloc[4096];
    int statut = 0;
    bool fini = false;
    for (;;) {
        pollfd attente = { tube, POLLIN, 0 };
        const int pret = poll(&attente, 1, fini ? 0 : 200);
        if (pret < 0 && errno == EINTR)
            continue;
        if (pret == 0) {
            if (fini)
                break;
            const pid_t fin = waitpid(fils, &statut, WNOHANG);
            if (fin < 0 && errno != EINTR)
                return -1;
            // One more pass without waiting takes what the game wrote last.
            fini = fin == fils;
            continue;
        }
        const ssize_t lu = pret < 0 ? -1 : read(tube, bloc, sizeof bloc);
        if (lu < 0 && errno == EINTR)
            continue;
        if (lu <= 0)
            break;
        reste.append(bloc, static_cast<std::size_t>(lu));
        std::string::size_type debut = 0;
        for (std::string::size_type fin; (fin = reste.find('\n', debut)) != std::string::npos;
             debut = fin + 1)
            RangerLigne(reste.substr(debut, fin + 1 - debut), journal);
        reste.erase(0, debut);
    }
    if (!reste.empty())
        RangerLigne(reste, journal);
    return fini ? statut : Attendre(fils);
}

} // namespace

std::string CheminDuProgramme()
{
    char chemin[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    if (n <= 0)
        return std::string();
    chemin[n] = '\0';
    return chemin;
}

void MettreDossierEnTeteDuPath()
{
    const std::string programme = CheminDuProgramme();
    if (programme.empty())
        return;
    const std::string dossier = Dossier(programme);
    // A ':' would split the folder into two PATH entries.
    if (dossier.find(':') != std::string::npos)
        return;
    const char* path = std::getenv("PATH");
    // Without PATH the shell falls back on its default list; keep the usual folders reachable.
    const std::string ancien = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    if (ancien == dossier || ancien.compare(0, dossier.size() + 1, dossier + ":") == 0)
        return;
    const std::string nouveau = ancien.empty() ? dossier : dossier + ":" + ancien;
    setenv("PATH", nouveau.c_str(), 1);
}

int Relancer()
{
    std::string programme = CheminDuProgramme();
    if (programme.empty()) {
        std::fprintf(
            stderr, "rizev : impossible de lire /proc/self/exe (%s)\n", std::strerror(errno));
        return 1;
    }
    std::string script = SCRIPT;
    if (!FichierOrdinaire(script)) {
        script = Dossier(programme) + "/" + SCRIPT;
        if (!FichierOrdinaire(script)) {
            std::fprintf(stderr, "rizev : %s introuvable, ni dans le dossier courant ni dans %s\n",
                SCRIPT, Dossier(programme).c_str());
            return 1;
        }
    }

    // The board prints and the experience trace go to the journal of the working folder, and
    // so does standard error, which also reaches the terminal without rm's noise. A journal
    // that cannot be opened leaves the prints on the terminal, as they were.
    const int journal = open(JOURNAL, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    int tube[2] = { -1, -1 };
    if (pipe2(tube, O_CLOEXEC) != 0)
        tube[0] = tube[1] = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (journal >= 0)
        posix_spawn_file_actions_adddup2(&actions, journal, STDOUT_FILENO);
    if (tube[1] >= 0)
        posix_spawn_file_actions_adddup2(&actions, tube[1], STDERR_FILENO);

    // An argument vector, never a shell line: the paths may hold any character.
    char* const arguments[] = { programme.data(), script.data(), nullptr };
    pid_t fils;
    const int erreur = posix_spawn(&fils, programme.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (tube[1] >= 0)
        close(tube[1]);
    int statut = -1;
    if (erreur == 0)
        statut = tube[0] >= 0 ? TrierErreurs(tube[0], journal, fils) : Attendre(fils);
    const int erreurAttente = errno;
    if (tube[0] >= 0)
        close(tube[0]);
    if (journal >= 0)
        close(journal);
    if (erreur != 0) {
        std::fprintf(stderr, "rizev : impossible de relancer %s (%s)\n", programme.c_str(),
            std::strerror(erreur));
        return 1;
    }
    if (statut < 0) {
        std::fprintf(
            stderr, "rizev : attente du jeu impossible (%s)\n", std::strerror(erreurAttente));
        return 1;
    }
    if (WIFEXITED(statut))
        return WEXITSTATUS(statut);
    if (WIFSIGNALED(statut)) {
        std::fprintf(stderr, "rizev : jeu interrompu par le signal %d\n", WTERMSIG(statut));
        return 128 + WTERMSIG(statut);
    }
    return 1;
}

void SignalerSansAffichage(const char* raison)
{
    const std::string programme = CheminDuProgramme();
    const std::string console = programme.empty() ? "virovove" : Dossier(programme) + "/virovove";
    const char* affichage = std::getenv("DISPLAY");
    if (affichage == nullptr || *affichage == '\0')
        std::fprintf(stderr,
            "rizev : aucun affichage graphique (DISPLAY est vide) ; pour jouer en mode texte, "
            "lancez %s\n",
            console.c_str());
    else
        std::fprintf(stderr,
            "rizev : impossible d'ouvrir l'affichage %s (%s) ; pour jouer en mode texte, "
            "lancez %s\n",
            affichage, raison, console.c_str());
}
