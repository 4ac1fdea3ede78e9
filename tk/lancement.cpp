#include "tk/lancement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* const SCRIPT = "virovove.tcl";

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

    // An argument vector, never a shell line: the paths may hold any character.
    char* const arguments[] = { programme.data(), script.data(), nullptr };
    pid_t fils;
    const int erreur = posix_spawn(&fils, programme.c_str(), nullptr, nullptr, arguments, environ);
    if (erreur != 0) {
        std::fprintf(stderr, "rizev : impossible de relancer %s (%s)\n", programme.c_str(),
            std::strerror(erreur));
        return 1;
    }
    int statut;
    while (waitpid(fils, &statut, 0) < 0)
        if (errno != EINTR) {
            std::fprintf(stderr, "rizev : attente du jeu impossible (%s)\n", std::strerror(errno));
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
