#include "record/fichiers.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Echec(ErreurFichier& erreur, const char* chemin, const char* operation, int numero)
{
    erreur.absent = numero == ENOENT;
    erreur.raison
        = std::string(operation) + " de \"" + chemin + "\" impossible : " + std::strerror(numero);
}

void PasOrdinaire(ErreurFichier& erreur, const char* chemin, mode_t mode)
{
    erreur.absent = false;
    erreur.raison = std::string("\"") + chemin + "\" n'est pas un fichier ordinaire ("
        + SorteDeFichier(mode) + ")";
}

// Opens with flags plus O_NONBLOCK and keeps the descriptor only when it is a regular file.
// Checking before the open keeps a FIFO's writer from seeing a reader come and go.
int OuvrirOrdinaire(const char* chemin, int drapeaux, mode_t droits, ErreurFichier& erreur)
{
    struct stat etat;
    if (stat(chemin, &etat) == 0 && !S_ISREG(etat.st_mode)) {
        PasOrdinaire(erreur, chemin, etat.st_mode);
        return -1;
    }
    const int fd = open(chemin, drapeaux | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, droits);
    if (fd < 0) {
        if (errno == ENXIO || errno == EISDIR)
            PasOrdinaire(erreur, chemin, errno == ENXIO ? S_IFIFO : S_IFDIR);
        else
            Echec(erreur, chemin, "ouverture", errno);
        return -1;
    }
    if (fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        const int numero = errno;
        if (fstat(fd, &etat) == 0)
            PasOrdinaire(erreur, chemin, etat.st_mode);
        else
            Echec(erreur, chemin, "examen", numero);
        close(fd);
        return -1;
    }
    // Regular files ignore O_NONBLOCK; clearing it keeps reads and writes ordinary all the same.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

const char* SorteDeFichier(mode_t mode)
{
    return S_ISDIR(mode)                 ? "r\xe9pertoire"
        : S_ISFIFO(mode)                 ? "tube nomm\xe9"
        : S_ISCHR(mode) || S_ISBLK(mode) ? "p\xe9riph\xe9rique"
                                         : "ni fichier ni r\xe9pertoire";
}

int OuvrirFichierOrdinaire(const char* chemin, ErreurFichier& erreur)
{
    return OuvrirOrdinaire(chemin, O_RDONLY, 0, erreur);
}

bool LireFichierBorne(
    const char* chemin, size_t tailleMax, std::string& texte, ErreurFichier& erreur)
{
    const int fd = OuvrirFichierOrdinaire(chemin, erreur);
    if (fd < 0)
        return false;
    std::string lu;
    char morceau[65536];
    bool bon = true;
    for (;;) {
        const ssize_t n = read(fd, morceau, sizeof morceau);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            Echec(erreur, chemin, "lecture", errno);
            bon = false;
            break;
        }
        if (n == 0)
            break;
        // The size is checked as the bytes come: a file that grows while read is bounded too.
        if (lu.size() + static_cast<size_t>(n) > tailleMax) {
            erreur.absent = false;
            erreur.raison = std::string("\"") + chemin + "\" est trop grand (plus de "
                + std::to_string(tailleMax) + " octets)";
            bon = false;
            break;
        }
        lu.append(morceau, static_cast<size_t>(n));
    }
    close(fd);
    if (bon)
        texte.swap(lu);
    return bon;
}

bool AjouterAuFichier(const char* chemin, const std::string& texte, ErreurFichier& erreur)
{
    const int fd = OuvrirOrdinaire(chemin, O_WRONLY | O_APPEND | O_CREAT, 0666, erreur);
    if (fd < 0)
        return false;
    struct stat etat;
    const off_t avant = fstat(fd, &etat) == 0 ? etat.st_size : -1;
    size_t ecrits = 0;
    bool bon = true;
    while (ecrits < texte.size()) {
        const ssize_t n = write(fd, texte.data() + ecrits, texte.size() - ecrits);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Echec(erreur, chemin,
                "\xe9"
                "criture",
                n < 0 ? errno : EIO);
            bon = false;
            break;
        }
        ecrits += static_cast<size_t>(n);
    }
    // A short write is cut back, so that the next line starts a line of its own.
    if (!bon && ecrits > 0 && (avant < 0 || ftruncate(fd, avant) != 0))
        erreur.raison += " ; un morceau de ligne reste \xe0 la fin";
    if (close(fd) != 0 && bon) {
        Echec(erreur, chemin,
            "\xe9"
            "criture",
            errno);
        bon = false;
    }
    return bon;
}
