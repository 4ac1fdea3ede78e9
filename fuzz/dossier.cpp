/*
 * Gives a fuzz process its scratch directory and output helpers; a failed step ends in Echec,
 * which aborts.
 */
#include "dossier.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string dossier;

void Nettoyer()
{
    std::error_code ec;
    // Errors land in ec, since an exception leaving an exit handler would terminate the process.
    if (!dossier.empty() && chdir("/") == 0)
        std::filesystem::remove_all(dossier, ec);
}

} // namespace

void Echec(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::fputs("broken property: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
    // abort skips atexit handlers, so Nettoyer does not run and the scratch directory stays.
    std::abort();
}

std::string DossierDeTravail(const char* prefixe)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string modele
        = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + prefixe + "-XXXXXX";
    // mkdtemp overwrites the six X's in place, so modele then holds the real name.
    if (mkdtemp(modele.data()) == nullptr || chdir(modele.c_str()) != 0)
        Echec("scratch directory %s: %s", modele.c_str(), std::strerror(errno));
    dossier = modele;
    // Registered after dossier was constructed, so Nettoyer runs before that string is destroyed.
    std::atexit(Nettoyer);
    return dossier;
}

void EcrireFichier(const char* chemin, const std::string& texte)
{
    std::FILE* f = std::fopen(chemin, "wb");
    // fclose counts too: buffered bytes may fail only when flushed there.
    if (f == nullptr || std::fwrite(texte.data(), 1, texte.size(), f) != texte.size()
        || std::fclose(f) != 0)
        Echec("cannot write %s: %s", chemin, std::strerror(errno));
}

void FaireTaireSortie()
{
    // Text already buffered must leave before the descriptor changes, or it would go to /dev/null.
    std::fflush(stdout);
    const int nul = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nul < 0 || dup2(nul, STDOUT_FILENO) < 0)
        Echec("/dev/null: %s", std::strerror(errno));
    close(nul);
}
