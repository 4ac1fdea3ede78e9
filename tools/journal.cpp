#include "tools/journal.h"

#include "record/fichiers.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const DEBUT_COUPS = "  coups : ";

// Digits, at least one, from position p; p moves past them.
bool Chiffres(const std::string& ligne, size_t& p)
{
    const size_t debut = p;
    while (p < ligne.size() && ligne[p] >= '0' && ligne[p] <= '9')
        p++;
    return p > debut;
}

bool Suivi(const std::string& ligne, size_t& p, const char* texte)
{
    const size_t n = strlen(texte);
    if (ligne.compare(p, n, texte) != 0)
        return false;
    p += n;
    return true;
}

std::string PasOrdinaire(const std::string& nom, mode_t mode)
{
    return "le journal \"" + nom + "\" n'est pas un fichier ordinaire (" + SorteDeFichier(mode)
        + ")";
}

std::string Impossible(const std::string& nom, int erreur)
{
    return "impossible d'\xe9"
           "crire le journal \""
        + nom + "\" : " + strerror(erreur);
}

// Reads the whole file through fd; false at the first line that is not a journal's, or when it
// cannot be read (with the errno in erreur, 0 otherwise). A line is told by its start, so only
// that much of each is kept.
bool RienQueDuJournal(int fd, int& erreur)
{
    const size_t DEBUT_LIGNE = 64;
    erreur = 0;
    std::string ligne;
    char bloc[65536];
    for (;;) {
        const ssize_t n = read(fd, bloc, sizeof bloc);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            erreur = errno;
            return false;
        }
        if (n == 0)
            break;
        for (ssize_t k = 0; k < n; k++) {
            if (bloc[k] != '\n') {
                if (ligne.size() < DEBUT_LIGNE)
                    ligne += bloc[k];
                continue;
            }
            if (!LigneDeJournal(ligne))
                return false;
            ligne.clear();
        }
    }
    return ligne.empty() || LigneDeJournal(ligne);
}

// Checks what fd opened and empties it: "" when it is done, the message otherwise.
std::string Preparer(int fd, const std::string& nom)
{
    struct stat etat;
    if (fstat(fd, &etat) != 0)
        return Impossible(nom, errno);
    if (!S_ISREG(etat.st_mode))
        return PasOrdinaire(nom, etat.st_mode);
    int e;
    if (!RienQueDuJournal(fd, e))
        return e != 0 ? Impossible(nom, e)
                      : "\"" + nom
                + "\" n'est pas un journal de tournoi : il est laiss\xe9 tel quel (--journal "
                  "attend un fichier nouveau, vide ou un journal de tournoi)";
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0)
        return Impossible(nom, errno);
    return "";
}

} // namespace

bool LigneDeJournal(const std::string& ligne)
{
    size_t p = 0;
    if (Suivi(ligne, p, DEBUT_COUPS))
        return true;
    p = 0;
    return Suivi(ligne, p, "partie ") && Chiffres(ligne, p) && Suivi(ligne, p, ", graine ")
        && Chiffres(ligne, p) && Suivi(ligne, p, " : ");
}

FILE* OuvrirJournal(const std::string& nom, std::string& erreur)
{
    struct stat etat;
    if (stat(nom.c_str(), &etat) == 0 && !S_ISREG(etat.st_mode)) {
        erreur = PasOrdinaire(nom, etat.st_mode);
        return nullptr;
    }
    // Non-blocking: a FIFO put there after the check must not hang the series before it starts.
    const int fd = open(nom.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        erreur = Impossible(nom, errno);
        return nullptr;
    }
    erreur = Preparer(fd, nom);
    FILE* journal = erreur.empty() ? fdopen(fd, "w") : nullptr;
    if (journal == nullptr) {
        if (erreur.empty())
            erreur = Impossible(nom, errno);
        close(fd);
    }
    return journal;
}

void Journaliser(FILE* journal, const Options& o, int i, const ResultatPartie& r)
{
    const bool aCamp0 = i % 2 == 0;
    const unsigned graine = o.graine + static_cast<unsigned>(i);
    const TypeJoueur camp0 = aCamp0 ? o.a : o.b, camp5 = aCamp0 ? o.b : o.a;
    const char* issue = r.gagnant == 0 ? NomJoueur(camp0)
        : r.gagnant == 5               ? NomJoueur(camp5)
                                       : nullptr;
    fprintf(journal,
        "partie %d, graine %u : %s (camp 0) contre %s (camp 5) : %s%s en %d coups ; "
        "ms par coup : %.1f et %.1f\n",
        i + 1, graine, NomJoueur(camp0), NomJoueur(camp5), issue ? issue : "nulle",
        issue ? " gagne" : "", r.coups, r.joues[0] ? r.ms[0] / r.joues[0] : 0.0,
        r.joues[1] ? r.ms[1] / r.joues[1] : 0.0);
    fprintf(journal, "%s%s\n", DEBUT_COUPS, r.textes.c_str());
    fflush(journal);
}
