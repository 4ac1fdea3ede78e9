// store: a finished game appended to the game file and its score to the results file.
//
// store writes with POSIX calls rather than through fpartie and stats: a stream can neither say
// how much of a failed write reached the file nor cut the file back, and it cannot fsync. A cut
// or glued line would shift every later line of the game file, which the experience-based play
// reads by line number.
//
// The files are those the names lead to through every symbolic link (the "real" files), so that
// folders sharing a file through links share its lock and its marker too:
//   "<folder>/parties.txt.verrou"  in the folder of each real file (one lock when both are in
//                         one folder), holding the pid of its last holder; a store holds an
//                         exclusive flock on each from before it looks at anything until it is
//                         done, so stores of any number of processes follow one another. It waits
//                         a bounded time for a lock another process holds, then gives up naming
//                         the holder. The kernel drops the lock of a process that dies.
//   "<folder>/parties.txt.ajout"  in the same folders, the marker of an append in progress (see
//                         Temoin below).
//   "<folder>/parties.txt.ajout.ecarte"  a marker that described other files than those present,
//                         moved aside untouched for whoever wants to look at it.
#include "record/coups.h"
#include "record/fichiers.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const FICHIER_STATS = "stats.txt";
const char* const PAS_ENREGISTREE = " ; la partie n'est pas enregistr\xe9"
                                    "e\n";

std::string derniereRaison;

void Signaler(const char* chemin, const char* operation, int erreur)
{
    derniereRaison
        = std::string(operation) + " de \"" + chemin + "\" impossible : " + std::strerror(erreur);
    std::fprintf(stderr, "store : %s%s", derniereRaison.c_str(), PAS_ENREGISTREE);
}

void Refuser(const char* chemin, const char* raison)
{
    derniereRaison = std::string("\"") + chemin + "\" " + raison;
    std::fprintf(stderr, "store : %s%s", derniereRaison.c_str(), PAS_ENREGISTREE);
}

// A FIFO would block the open or the write, a device or a directory is not a file to append to.
void RefuserType(const char* chemin, mode_t mode)
{
    char raison[96];
    std::snprintf(
        raison, sizeof raison, "n'est pas un fichier ordinaire (%s)", SorteDeFichier(mode));
    Refuser(chemin, raison);
}

bool EcrireTout(int fd, const char* texte, size_t taille, int& erreur)
{
    size_t ecrits = 0;
    while (ecrits < taille) {
        const ssize_t n = write(fd, texte + ecrits, taille - ecrits);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            erreur = n < 0 ? errno : EIO;
            return false;
        }
        ecrits += static_cast<size_t>(n);
    }
    return true;
}

bool LireTout(int fd, char* texte, size_t taille, off_t position)
{
    size_t lus = 0;
    while (lus < taille) {
        const ssize_t n = pread(fd, texte + lus, taille - lus, position + static_cast<off_t>(lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        lus += static_cast<size_t>(n);
    }
    return true;
}

// The folder part of an absolute path ("/" for a file at the root).
std::string DossierDe(const std::string& chemin)
{
    const size_t barre = chemin.rfind('/');
    return barre == 0 || barre == std::string::npos ? "/" : chemin.substr(0, barre);
}

// "<folder>/parties.txt<suffixe>", the lock or the marker of a folder.
std::string FichierDuDossier(const std::string& dossier, const char* suffixe)
{
    const std::string nom = nomfich;
    return (dossier == "/" ? "" : dossier) + "/" + nom.substr(nom.rfind('/') + 1) + suffixe;
}

// The real folder a name is in, the name itself left as it is (empty when it cannot be reached).
std::string DossierReelDuNom(const std::string& nom)
{
    const size_t barre = nom.rfind('/');
    const std::string dossier = barre == std::string::npos ? "."
        : barre == 0                                       ? "/"
                                                           : nom.substr(0, barre);
    char reel[PATH_MAX];
    return realpath(dossier.c_str(), reel) == nullptr ? "" : reel;
}

bool Contient(const std::vector<std::string>& dossiers, const std::string& dossier)
{
    return std::find(dossiers.begin(), dossiers.end(), dossier) != dossiers.end();
}

// The file a name leads to through every symbolic link, as an absolute path whose every part is
// a folder or the file itself (which may be absent, to be created). Empty, with errno set, when
// its folder cannot be reached or the links loop.
std::string Resoudre(const std::string& nom)
{
    std::string chemin = nom;
    for (int sauts = 0; sauts <= 40; sauts++) {
        char cible[PATH_MAX];
        const ssize_t n = readlink(chemin.c_str(), cible, sizeof cible - 1);
        const size_t barre = chemin.rfind('/');
        const std::string dossier = barre == std::string::npos ? "."
            : barre == 0                                       ? "/"
                                                               : chemin.substr(0, barre);
        if (n < 0) {
            if (errno != EINVAL && errno != ENOENT)
                return "";
            // Not a link, or absent: its folder, resolved, is where it is or will be.
            char reel[PATH_MAX];
            if (realpath(dossier.c_str(), reel) == nullptr)
                return "";
            const std::string base = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
            const std::string racine = reel;
            return (racine == "/" ? "" : racine) + "/" + base;
        }
        cible[n] = '\0';
        chemin = cible[0] == '/' ? std::string(cible) : dossier + "/" + cible;
    }
    errno = ELOOP;
    return "";
}

// One of the two files, opened for the append.
struct Fichier {
    const char* chemin = nullptr; // the name the messages give
    std::string reel; // the real file, resolved once before the locks are taken
    int fd = -1;
    bool cree = false; // this store created it
    dev_t dev = 0;
    ino_t ino = 0;
    off_t avant = 0; // size before the append
    off_t apres = 0; // size once the append is done

    Fichier(const char* c)
        : chemin(c)
    {
    }
    ~Fichier() { Fermer(); }
    Fichier(const Fichier&) = delete;
    Fichier& operator=(const Fichier&) = delete;

    // Finds the real file; one that exists must be a regular file, which is checked before any
    // lock is taken in its folder (a device's folder is no place for a lock file).
    bool TrouverReel()
    {
        reel = Resoudre(chemin);
        if (reel.empty()) {
            Signaler(chemin, "ouverture", errno);
            return false;
        }
        struct stat etat;
        if (stat(reel.c_str(), &etat) == 0 && !S_ISREG(etat.st_mode)) {
            RefuserType(chemin, etat.st_mode);
            return false;
        }
        return true;
    }

    // The real file, created when absent. The type is checked before the open, and again on what
    // was opened: a FIFO put in between makes the non-blocking open fail or shows in fstat, it
    // never blocks.
    bool Ouvrir()
    {
        struct stat etat;
        if (stat(reel.c_str(), &etat) == 0 && !S_ISREG(etat.st_mode)) {
            RefuserType(chemin, etat.st_mode);
            return false;
        }
        const int drapeaux = O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC;
        fd = open(reel.c_str(), drapeaux);
        if (fd < 0 && errno == ENOENT) {
            fd = open(reel.c_str(), drapeaux | O_CREAT | O_EXCL, 0666);
            cree = fd >= 0;
        }
        if (fd < 0) {
            if (errno == ENXIO)
                RefuserType(chemin, S_IFIFO);
            else
                Signaler(chemin, "ouverture", errno);
            return false;
        }
        if (fstat(fd, &etat) != 0) {
            Signaler(chemin, "examen", errno);
            Abandonner();
            return false;
        }
        if (!S_ISREG(etat.st_mode)) {
            RefuserType(chemin, etat.st_mode);
            Abandonner();
            return false;
        }
        dev = etat.st_dev;
        ino = etat.st_ino;
        avant = apres = etat.st_size;
        return true;
    }

    // Cuts the file back to its size before the append, through the descriptor the append used.
    bool Retablir()
    {
        if (fd >= 0 && ftruncate(fd, avant) != 0) {
            Signaler(chemin, "remise en \xe9tat", errno);
            return false;
        }
        return true;
    }

    // Closes the file; one this store created goes away, if its path still leads to it.
    void Abandonner()
    {
        Fermer();
        struct stat etat;
        if (cree && lstat(reel.c_str(), &etat) == 0 && etat.st_dev == dev && etat.st_ino == ino)
            unlink(reel.c_str());
        cree = false;
    }

    void Fermer()
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
};

// The game file ends as its layout says: a non-empty line, an empty line, then the last pair, a
// non-empty line and an empty line ("...x\n\n<line>\n\n"). Anything else (a cut line, a line
// without its end, an odd number of lines at the end) would shift the numbering of what follows.
bool FinitParUnePaire(int fd, off_t taille)
{
    if (taille == 0)
        return true;
    char fin[4096];
    const size_t n
        = taille < static_cast<off_t>(sizeof fin) ? static_cast<size_t>(taille) : sizeof fin;
    if (n < 5 || !LireTout(fd, fin, n, taille - static_cast<off_t>(n)))
        return false;
    if (fin[n - 1] != '\n' || fin[n - 2] != '\n' || fin[n - 3] == '\n')
        return false;
    size_t i = n - 3;
    while (i > 0 && fin[i] != '\n')
        i--;
    // A file of one pair only (no header) has its line start at the file's first byte.
    if (i == 0 && fin[0] != '\n')
        return n == static_cast<size_t>(taille);
    return i >= 2 && fin[i] == '\n' && fin[i - 1] == '\n' && fin[i - 2] != '\n';
}

bool FinitParUneFinDeLigne(int fd, off_t taille)
{
    char dernier = '\n';
    return taille == 0 || (LireTout(fd, &dernier, 1, taille - 1) && dernier == '\n');
}

// What a marker file holds.
struct ContenuTemoin {
    enum { ABSENT, VIDE, AUTRE, LU } etat = ABSENT; // AUTRE: not a marker store could write
    int version = 0;
    unsigned long long dev[2] = {}, ino[2] = {};
    long long avant[2] = {}, apres[2] = {};
    std::string chemins[2]; // the real game and results files (format 3)
    std::string texte; // the bytes read, to know a copy of the same marker
};

// The marker of an append in progress, "<folder>/parties.txt.ajout" in the folder of each real
// file (one when both are in one folder): created (never overwritten) under the locks once both
// files are open, before the first byte is appended, and removed once both appends are done or
// undone. It identifies the files it describes and the sizes they have before and after the
// append:
//   3 <dev> <inode> <size before> <size after> <dev> <inode> <size before> <size after>
//   <real game file>
//   <real results file>
// game file first, then the results file. A store of another folder that shares either file
// finds it beside that file. A process killed in between (SIGKILL may cut a write anywhere, even
// mid-line) leaves it behind, and the next store, under the locks of the folders of both files
// it names, cuts both files back to their sizes before, so the interrupted game is in neither
// file; an empty marker (killed while writing it) had no append begun. It is acted on only when
// both paths still lead, without a symbolic link, to the very files it describes, each no shorter
// than before and no longer than after: anything else (a file replaced or moved, another format,
// a link) means the marker is not about these files, and it is moved aside with a message,
// nothing cut. The earlier format 2 (the first line alone, first number 2) described
// "parties.txt" and "stats.txt" of the current folder, reached without a link.
// With the files in two folders, both copies are written before the first byte is appended and
// removed only after the last is appended or cut back, so an append is in progress only while
// both are there. A kill between the writing or the removal of the two copies leaves one alone,
// in a folder that the stores of the other file's folder never look at while they append: the
// files hold the interrupted game whole or not at all, and the copy goes with nothing cut (its
// sizes no longer tell anything).
class Temoin {
public:
    explicit Temoin(const std::string& chemin)
        : chemin_(chemin)
    {
    }

    const std::string& Chemin() const { return chemin_; }

    ContenuTemoin Lire() const
    {
        ContenuTemoin c;
        const int fd = open(chemin_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            c.etat = errno == ENOENT ? ContenuTemoin::ABSENT : ContenuTemoin::AUTRE;
            return c;
        }
        struct stat etat;
        char texte[2 * PATH_MAX + 256];
        ssize_t n = -1;
        if (fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode)
            && etat.st_size < static_cast<off_t>(sizeof texte))
            n = read(fd, texte, sizeof texte - 1);
        close(fd);
        c.etat = n == 0 ? ContenuTemoin::VIDE : ContenuTemoin::AUTRE;
        if (n <= 0)
            return c;
        texte[n] = '\0';
        c.texte.assign(texte, static_cast<size_t>(n));
        int lu = 0;
        if (std::sscanf(texte, "%d %llu %llu %lld %lld %llu %llu %lld %lld%n", &c.version,
                &c.dev[0], &c.ino[0], &c.avant[0], &c.apres[0], &c.dev[1], &c.ino[1], &c.avant[1],
                &c.apres[1], &lu)
                != 9
            || texte[n - 1] != '\n' || texte[lu] != '\n')
            return c;
        const std::string reste(texte + lu + 1, texte + n);
        const size_t fin = reste.find('\n');
        if (c.version == 2 && reste.empty()) {
            c.chemins[0] = nomfich;
            c.chemins[1] = FICHIER_STATS;
            c.etat = ContenuTemoin::LU;
        } else if (c.version == 3 && fin != std::string::npos && reste[0] == '/'
            && fin + 2 < reste.size() && reste[fin + 1] == '/') {
            c.chemins[0] = reste.substr(0, fin);
            c.chemins[1] = reste.substr(fin + 1, reste.size() - fin - 2);
            c.etat = c.chemins[1].find('\n') == std::string::npos ? ContenuTemoin::LU
                                                                  : ContenuTemoin::AUTRE;
        }
        return c;
    }

    // Puts right what an interrupted store left. False (reported) when it could not: nothing may
    // then be appended after what could be a cut line.
    bool Reprendre() const
    {
        const ContenuTemoin c = Lire();
        if (c.etat == ContenuTemoin::ABSENT)
            return true;
        if (c.etat == ContenuTemoin::VIDE)
            return Supprimer();
        if (c.etat != ContenuTemoin::LU)
            return Ecarter();
        // Both copies, in the order store writes and removes them, when the files are in two
        // folders; a copy whose other copy is not there is a leftover.
        std::vector<Temoin> copies = { *this };
        const std::string dossiers[2] = { DossierDe(c.chemins[0]), DossierDe(c.chemins[1]) };
        const std::string places[2]
            = { FichierDuDossier(dossiers[0], ".ajout"), FichierDuDossier(dossiers[1], ".ajout") };
        struct stat dossier;
        if (c.version == 3 && dossiers[0] != dossiers[1]
            && (chemin_ == places[0] || chemin_ == places[1])) {
            const Temoin autre(chemin_ == places[0] ? places[1] : places[0]);
            // A folder gone since holds no file: the marker is moved aside below.
            if (stat(DossierDe(autre.chemin_).c_str(), &dossier) == 0 && S_ISDIR(dossier.st_mode)) {
                if (autre.Lire().texte != c.texte)
                    return Supprimer();
                copies = { Temoin(places[0]), Temoin(places[1]) };
            }
        }
        int fds[2] = { -1, -1 };
        bool conforme = true;
        for (int k = 0; k < 2 && conforme; k++) {
            struct stat etat;
            fds[k] = open(c.chemins[k].c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            conforme = fds[k] >= 0 && fstat(fds[k], &etat) == 0 && S_ISREG(etat.st_mode)
                && etat.st_dev == c.dev[k] && etat.st_ino == c.ino[k] && c.avant[k] >= 0
                && etat.st_size >= c.avant[k] && etat.st_size <= c.apres[k];
        }
        bool remis = true;
        for (int k = 0; k < 2; k++) {
            if (conforme && ftruncate(fds[k], c.avant[k]) != 0) {
                Signaler(c.chemins[k].c_str(), "remise en \xe9tat", errno);
                remis = false;
            }
            if (fds[k] >= 0)
                close(fds[k]);
        }
        if (!conforme) {
            bool ecartes = true;
            for (const Temoin& copie : copies)
                ecartes = copie.Ecarter() && ecartes;
            return ecartes;
        }
        if (!remis)
            return false;
        for (const Temoin& copie : copies)
            if (!copie.Supprimer())
                return false;
        return true;
    }

    // False when the marker could not be written; the store then goes on unmarked, as safe as
    // before against write failures.
    bool Marquer(const Fichier& jeu, const Fichier& resultats) const
    {
        char nombres[256];
        std::snprintf(nombres, sizeof nombres, "3 %llu %llu %lld %lld %llu %llu %lld %lld\n",
            static_cast<unsigned long long>(jeu.dev), static_cast<unsigned long long>(jeu.ino),
            static_cast<long long>(jeu.avant), static_cast<long long>(jeu.apres),
            static_cast<unsigned long long>(resultats.dev),
            static_cast<unsigned long long>(resultats.ino), static_cast<long long>(resultats.avant),
            static_cast<long long>(resultats.apres));
        if (jeu.reel.find('\n') != std::string::npos
            || resultats.reel.find('\n') != std::string::npos)
            return false;
        const std::string texte = nombres + jeu.reel + "\n" + resultats.reel + "\n";
        const int fd
            = open(chemin_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        int erreur = 0;
        const bool ecrit = EcrireTout(fd, texte.data(), texte.size(), erreur);
        if (close(fd) != 0 || !ecrit) {
            unlink(chemin_.c_str());
            return false;
        }
        return true;
    }

    bool Supprimer() const
    {
        if (unlink(chemin_.c_str()) != 0 && errno != ENOENT) {
            Signaler(chemin_.c_str(), "suppression", errno);
            return false;
        }
        return true;
    }

    // A marker left there, whatever it holds, is not about the files present (a marker beside a
    // link, from when markers lived in the folder of the names).
    bool EcarterSiPresent() const
    {
        struct stat etat;
        return lstat(chemin_.c_str(), &etat) != 0 || Ecarter();
    }

private:
    bool Ecarter() const
    {
        const std::string cote = chemin_ + ".ecarte";
        if (rename(chemin_.c_str(), cote.c_str()) != 0) {
            Signaler(chemin_.c_str(), "mise de c\xf4t\xe9", errno);
            return false;
        }
        std::fprintf(stderr,
            "store : le t\xe9moin \"%s\" ne d\xe9"
            "crit pas les fichiers pr\xe9sents ; mis de c\xf4t\xe9 sous \"%s\", rien n'est "
            "coup\xe9\n",
            chemin_.c_str(), cote.c_str());
        return true;
    }

    std::string chemin_;
};

// Who holds a lock: the pid its holder wrote in it, when that process still exists, and whether
// it is stopped (by a signal or a debugger), the usual reason a store waits for ever.
std::string Detenteur(int fd)
{
    char texte[32];
    const ssize_t n = pread(fd, texte, sizeof texte - 1, 0);
    long pid = 0;
    if (n > 0) {
        texte[n] = '\0';
        char* fin = nullptr;
        pid = std::strtol(texte, &fin, 10);
        if (fin == texte || (*fin != '\n' && *fin != '\0'))
            pid = 0;
    }
    if (pid <= 0 || pid > INT_MAX || (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM))
        return "un autre processus";
    std::string qui = "le processus " + std::to_string(pid);
    const std::string proc = "/proc/" + std::to_string(pid) + "/stat";
    char etat[512];
    const int f = open(proc.c_str(), O_RDONLY | O_CLOEXEC);
    if (f >= 0) {
        const ssize_t m = read(f, etat, sizeof etat - 1);
        close(f);
        if (m > 0) {
            etat[m] = '\0';
            const char* parenthese = std::strrchr(etat, ')');
            if (parenthese != nullptr && parenthese[1] == ' '
                && (parenthese[2] == 'T' || parenthese[2] == 't'))
                qui += " (arr\xea"
                       "t\xe9)";
        }
    }
    return qui;
}

long MillisecondesDepuis(const timespec& debut)
{
    timespec maintenant;
    clock_gettime(CLOCK_MONOTONIC, &maintenant);
    return (maintenant.tv_sec - debut.tv_sec) * 1000L
        + (maintenant.tv_nsec - debut.tv_nsec) / 1000000L;
}

// The exclusive locks of some folders ("<folder>/parties.txt.verrou"), held while the object
// lives. Each lock file is taken once (two folders may be one), in the order of the lock files'
// device and inode, so that two stores that need the same two locks never wait on each other.
class Verrous {
public:
    Verrous() = default;
    ~Verrous() { Liberer(); }
    Verrous(const Verrous&) = delete;
    Verrous& operator=(const Verrous&) = delete;

    // False (reported) when a lock file cannot be opened, or another process holds a lock for
    // longer than attenteMs; Occupe() then tells the latter.
    bool Prendre(const std::vector<std::string>& dossiers, int attenteMs)
    {
        Liberer();
        occupe_ = false;
        for (const std::string& dossier : dossiers) {
            Un un;
            un.chemin = FichierDuDossier(dossier, ".verrou");
            const int drapeaux = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
            un.fd = open(un.chemin.c_str(), O_RDWR | drapeaux, 0666);
            un.ecrit = un.fd >= 0;
            // A lock file someone else made, readable only, still locks.
            if (un.fd < 0 && (errno == EACCES || errno == EROFS))
                un.fd = open(un.chemin.c_str(), O_RDONLY | drapeaux, 0666);
            struct stat etat;
            if (un.fd < 0) {
                Signaler(un.chemin.c_str(), "ouverture", errno);
                return Liberer();
            }
            tenus_.push_back(un);
            if (fstat(un.fd, &etat) != 0) {
                Signaler(un.chemin.c_str(), "examen", errno);
                return Liberer();
            }
            if (!S_ISREG(etat.st_mode)) {
                RefuserType(un.chemin.c_str(), etat.st_mode);
                return Liberer();
            }
            tenus_.back().dev = etat.st_dev;
            tenus_.back().ino = etat.st_ino;
        }
        std::sort(tenus_.begin(), tenus_.end(), [](const Un& a, const Un& b) {
            return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino;
        });
        for (size_t i = 1; i < tenus_.size();) {
            if (tenus_[i].dev == tenus_[i - 1].dev && tenus_[i].ino == tenus_[i - 1].ino) {
                close(tenus_[i].fd);
                tenus_.erase(tenus_.begin() + static_cast<long>(i));
            } else {
                i++;
            }
        }
        timespec debut;
        clock_gettime(CLOCK_MONOTONIC, &debut);
        for (Un& un : tenus_) {
            long pause = 1;
            while (flock(un.fd, LOCK_EX | LOCK_NB) != 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EWOULDBLOCK) {
                    Signaler(un.chemin.c_str(), "verrouillage", errno);
                    return Liberer();
                }
                const long reste = attenteMs - MillisecondesDepuis(debut);
                if (reste <= 0) {
                    Abandonner(un, attenteMs);
                    return Liberer();
                }
                const long ms = std::min(pause, reste);
                const timespec duree = { ms / 1000, (ms % 1000) * 1000000L };
                nanosleep(&duree, nullptr);
                pause = std::min(pause * 2, 50L);
            }
            // Tells whoever waits who holds it.
            if (un.ecrit) {
                const std::string pid = std::to_string(getpid()) + "\n";
                if (ftruncate(un.fd, 0) != 0
                    || pwrite(un.fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
                    un.ecrit = false; // a full disk: the lock holds all the same
            }
        }
        return true;
    }

    bool Occupe() const { return occupe_; }

    bool Liberer()
    {
        for (const Un& un : tenus_)
            close(un.fd);
        tenus_.clear();
        return false;
    }

private:
    struct Un {
        std::string chemin;
        int fd = -1;
        bool ecrit = false; // opened for writing: the holder's pid goes in
        dev_t dev = 0;
        ino_t ino = 0;
    };

    void Abandonner(const Un& un, int attenteMs)
    {
        occupe_ = true;
        std::string raison = "est tenu par " + Detenteur(un.fd);
        if (attenteMs > 0) {
            char duree[64];
            if (attenteMs % 1000 == 0)
                std::snprintf(duree, sizeof duree, "%d s", attenteMs / 1000);
            else
                std::snprintf(duree, sizeof duree, "%d ms", attenteMs);
            raison += std::string(", attente abandonn\xe9"
                                  "e apr\xe8s ")
                + duree;
        }
        Refuser(un.chemin.c_str(), raison.c_str());
    }

    std::vector<Un> tenus_;
    bool occupe_ = false;
};

// A write past the file size limit (ulimit -f) raises SIGXFSZ, whose default action ends the
// process between two writes and leaves a cut line; ignored, the write fails with EFBIG and is
// rolled back like any other failure. The caller's disposition comes back afterwards.
class SansSignalDeTaille {
public:
    SansSignalDeTaille()
    {
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &avant_);
    }
    ~SansSignalDeTaille() { sigaction(SIGXFSZ, &avant_, nullptr); }
    SansSignalDeTaille(const SansSignalDeTaille&) = delete;
    SansSignalDeTaille& operator=(const SansSignalDeTaille&) = delete;

private:
    struct sigaction avant_ { };
};

// Appends texte and syncs it. False (reported) on failure; the caller cuts the file back.
bool Ajouter(const Fichier& f, const std::string& texte)
{
    int erreur = 0;
    if (!EcrireTout(f.fd, texte.data(), texte.size(), erreur)) {
        Signaler(f.chemin,
            "\xe9"
            "criture",
            erreur);
        return false;
    }
    if (fsync(f.fd) != 0) {
        Signaler(f.chemin, "synchronisation", errno);
        return false;
    }
    return true;
}

// Both files open and fit to be appended to, and the texts to append (the header for a new game
// file; a line end first on a results file whose last line lacks one).
bool Preparer(Fichier& jeu, Fichier& resultats, std::string& partie, std::string& score)
{
    if (!jeu.Ouvrir())
        return false;
    if (!resultats.Ouvrir()) {
        jeu.Abandonner();
        return false;
    }
    if (!FinitParUnePaire(jeu.fd, jeu.avant)) {
        Refuser(jeu.chemin,
            "ne finit pas par une ligne suivie d'une ligne vide (fin coup\xe9"
            "e ou ajout\xe9"
            "e \xe0 la main)");
        resultats.Abandonner();
        jeu.Abandonner();
        return false;
    }
    if (jeu.avant == 0 && !partie.empty())
        partie.insert(0, ENTETE_PARTIES);
    if (!score.empty() && !FinitParUneFinDeLigne(resultats.fd, resultats.avant))
        score.insert(0, "\n");
    jeu.apres = jeu.avant + static_cast<off_t>(partie.size());
    resultats.apres = resultats.avant + static_cast<off_t>(score.size());
    return true;
}

// One store under the locks.
Ajout Stocker(std::string partie, std::string score, int attenteMs)
{
    Fichier jeu(nomfich), resultats(FICHIER_STATS);
    if (!jeu.TrouverReel() || !resultats.TrouverReel())
        return Ajout::REFUSE;
    std::vector<std::string> miens = { DossierDe(jeu.reel) };
    if (!Contient(miens, DossierDe(resultats.reel)))
        miens.push_back(DossierDe(resultats.reel));
    // A marker names the folders whose locks its undoing needs: all the locks are taken again, in
    // their order, with theirs, until the folders of every marker found are held.
    std::vector<std::string> dossiers = miens;
    Verrous verrous;
    for (bool complet = false; !complet;) {
        if (!verrous.Prendre(dossiers, attenteMs))
            return verrous.Occupe() ? Ajout::VERROU_TENU : Ajout::REFUSE;
        complet = true;
        for (size_t i = 0; i < dossiers.size() && dossiers.size() < 8; i++) {
            const ContenuTemoin c = Temoin(FichierDuDossier(dossiers[i], ".ajout")).Lire();
            struct stat etat;
            // A folder gone since holds no file to cut back: the marker will be moved aside.
            for (int k = 0; k < 2 && c.version == 3; k++)
                if (!Contient(dossiers, DossierDe(c.chemins[k]))
                    && stat(DossierDe(c.chemins[k]).c_str(), &etat) == 0 && S_ISDIR(etat.st_mode)) {
                    dossiers.push_back(DossierDe(c.chemins[k]));
                    complet = false;
                }
        }
    }
    // Beside a game file's link, the marker is a copy store writes only when the results file is
    // in that folder; the earlier format never is.
    struct stat etat;
    const Temoin aCote(std::string(nomfich) + ".ajout");
    if (lstat(nomfich, &etat) == 0 && S_ISLNK(etat.st_mode)
        && !(Contient(dossiers, DossierReelDuNom(nomfich)) && aCote.Lire().version != 2)
        && !aCote.EcarterSiPresent())
        return Ajout::REFUSE;
    for (const std::string& dossier : dossiers) {
        const Temoin ancien(FichierDuDossier(dossier, ".ajout"));
        // A marker of the earlier format describes the current folder's files: elsewhere it is
        // left to the stores of its own folder.
        if (dossier != miens[0] && ancien.Lire().version == 2)
            continue;
        if (!ancien.Reprendre())
            return Ajout::REFUSE;
    }
    if (!Preparer(jeu, resultats, partie, score))
        return Ajout::REFUSE;
    std::vector<Temoin> temoins;
    bool marque = true;
    for (const std::string& dossier : miens) {
        temoins.emplace_back(FichierDuDossier(dossier, ".ajout"));
        marque = marque && temoins.back().Marquer(jeu, resultats);
    }
    if (!marque) {
        // Unmarked, as safe as before against write failures; a half-marked append is not.
        for (const Temoin& t : temoins)
            t.Supprimer();
        temoins.clear();
    }
    if (Ajouter(jeu, partie) && Ajouter(resultats, score)) {
        for (const Temoin& t : temoins)
            t.Supprimer();
        return Ajout::FAIT;
    }
    // The markers stay when a file could not be cut back, so that the next store tries again.
    const bool remis = jeu.Retablir() && resultats.Retablir();
    resultats.Abandonner();
    jeu.Abandonner();
    for (const Temoin& t : temoins)
        if (remis)
            t.Supprimer();
    return Ajout::REFUSE;
}

} // namespace

int attenteVerrouMs = 10000;

const std::string& RaisonDuDernierRefus() { return derniereRaison; }

std::string LignesDuRecord(int gagne)
{
    std::string lignes;
    for (int i = 0; i < nbcoups && i < NB_COUPS_MAX; i++)
        AjouterLigneStockee(lignes, gagne, coups[i].c_str());
    return lignes;
}

Ajout AjouterAuxFichiers(const std::string& lignes, const std::string& scores, int attenteMs)
{
    derniereRaison.clear();
    if (lignes.empty() && scores.empty())
        return Ajout::FAIT;
    const SansSignalDeTaille sansSignal;
    return Stocker(lignes, scores, attenteMs);
}

int store(int gagne)
{
    const std::string lignes = LignesDuRecord(gagne);
    int resultat = 1;
    if (!lignes.empty())
        resultat = AjouterAuxFichiers(lignes, std::to_string(gagne) + "\n", attenteVerrouMs)
            == Ajout::FAIT;
    else
        derniereRaison.clear();
    InitCoups();
    return resultat;
}
