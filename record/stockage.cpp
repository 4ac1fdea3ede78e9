// store: a finished game appended to the game file and its score to the results file.
//
// store writes with POSIX calls rather than through fpartie and stats: a stream can neither say
// how much of a failed write reached the file nor cut the file back, and it cannot fsync. A cut
// or glued line would shift every later line of the game file, which the experience-based play
// reads by line number.
//
// Files beside the game file (nomfich):
//   "<game file>.verrou"  empty, never removed: every store holds an exclusive flock on it from
//                         before it looks at anything until it is done, so stores of any number of
//                         processes in one folder follow one another. The kernel drops the lock
//                         of a process that dies.
//   "<game file>.ajout"   the marker of an append in progress (see Temoin below).
//   "<game file>.ajout.ecarte"  a marker that described other files than those present, moved
//                         aside untouched for whoever wants to look at it.
#include "record/coups.h"
#include "record/fichiers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const FICHIER_STATS = "stats.txt";
const char* const PAS_ENREGISTREE = " ; la partie n'est pas enregistr\xe9"
                                    "e\n";

std::string derniere_raison;

void signale(const char* chemin, const char* operation, int erreur)
{
    derniere_raison
        = std::string(operation) + " de \"" + chemin + "\" impossible : " + std::strerror(erreur);
    std::fprintf(stderr, "store : %s%s", derniere_raison.c_str(), PAS_ENREGISTREE);
}

void refuse(const char* chemin, const char* raison)
{
    derniere_raison = std::string("\"") + chemin + "\" " + raison;
    std::fprintf(stderr, "store : %s%s", derniere_raison.c_str(), PAS_ENREGISTREE);
}

// A FIFO would block the open or the write, a device or a directory is not a file to append to.
void refuse_type(const char* chemin, mode_t mode)
{
    char raison[96];
    std::snprintf(
        raison, sizeof raison, "n'est pas un fichier ordinaire (%s)", SorteDeFichier(mode));
    refuse(chemin, raison);
}

bool ecrit_tout(int fd, const char* texte, size_t taille, int& erreur)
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

bool lit_tout(int fd, char* texte, size_t taille, off_t position)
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

// One of the two files, opened for the append.
struct Fichier {
    const char* chemin = nullptr;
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
    ~Fichier() { ferme(); }
    Fichier(const Fichier&) = delete;
    Fichier& operator=(const Fichier&) = delete;

    // A regular file (through a symbolic link the user made, if any), created when absent. The
    // type is checked before the open, and again on what was opened: a FIFO put in between
    // makes the non-blocking open fail or shows in fstat, it never blocks.
    bool ouvre()
    {
        struct stat etat;
        if (stat(chemin, &etat) == 0 && !S_ISREG(etat.st_mode)) {
            refuse_type(chemin, etat.st_mode);
            return false;
        }
        const int drapeaux = O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC;
        fd = open(chemin, drapeaux);
        if (fd < 0 && errno == ENOENT) {
            fd = open(chemin, drapeaux | O_CREAT | O_EXCL, 0666);
            cree = fd >= 0;
        }
        if (fd < 0) {
            if (errno == ENXIO)
                refuse_type(chemin, S_IFIFO);
            else
                signale(chemin, "ouverture", errno);
            return false;
        }
        if (fstat(fd, &etat) != 0) {
            signale(chemin, "examen", errno);
            abandonne();
            return false;
        }
        if (!S_ISREG(etat.st_mode)) {
            refuse_type(chemin, etat.st_mode);
            abandonne();
            return false;
        }
        dev = etat.st_dev;
        ino = etat.st_ino;
        avant = apres = etat.st_size;
        return true;
    }

    // Cuts the file back to its size before the append, through the descriptor the append used.
    bool retablit()
    {
        if (fd >= 0 && ftruncate(fd, avant) != 0) {
            signale(chemin, "remise en \xe9tat", errno);
            return false;
        }
        return true;
    }

    // Closes the file; one this store created goes away, if the name still leads to it.
    void abandonne()
    {
        ferme();
        struct stat etat;
        if (cree && lstat(chemin, &etat) == 0 && etat.st_dev == dev && etat.st_ino == ino)
            unlink(chemin);
        cree = false;
    }

    void ferme()
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
};

// The game file ends as its layout says: a non-empty line, an empty line, then the last pair, a
// non-empty line and an empty line ("...x\n\n<line>\n\n"). Anything else (a cut line, a line
// without its end, an odd number of lines at the end) would shift the numbering of what follows.
bool finit_par_une_paire(int fd, off_t taille)
{
    if (taille == 0)
        return true;
    char fin[4096];
    const size_t n
        = taille < static_cast<off_t>(sizeof fin) ? static_cast<size_t>(taille) : sizeof fin;
    if (n < 5 || !lit_tout(fd, fin, n, taille - static_cast<off_t>(n)))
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

bool finit_par_une_fin_de_ligne(int fd, off_t taille)
{
    char dernier = '\n';
    return taille == 0 || (lit_tout(fd, &dernier, 1, taille - 1) && dernier == '\n');
}

// The marker of an append in progress, "<game file>.ajout": created (never overwritten) under
// the lock once both files are open, before the first byte is appended, and removed once both
// appends are done or undone. It identifies the files it describes and the sizes they have
// before and after the append, in one line:
//   2 <dev> <inode> <size before> <size after> <dev> <inode> <size before> <size after>
// game file first, then the results file. A process killed in between (SIGKILL may cut a write
// anywhere, even mid-line) leaves it behind, and the next store, under the lock, cuts both files
// back to their sizes before, so the interrupted game is in neither file; an empty marker (killed
// while writing it) had no append begun. It is acted on only when both names still lead, without
// a symbolic link, to the very files it describes, each no shorter than before and no longer than
// after: anything else (a file replaced or moved, another format, a link) means the marker is not
// about these files, and it is moved aside with a message, nothing cut.
class Temoin {
public:
    explicit Temoin(const std::string& chemin)
        : chemin_(chemin)
    {
    }

    // Puts right what an interrupted store left. False (reported) when it could not: nothing may
    // then be appended after what could be a cut line.
    bool reprend() const
    {
        const int fd = open(chemin_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT || ecarte();
        struct stat etat;
        char texte[256];
        ssize_t n = -1;
        if (fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size < 256)
            n = read(fd, texte, sizeof texte - 1);
        close(fd);
        if (n == 0)
            return supprime();
        if (n < 0)
            return ecarte();
        texte[n] = '\0';
        unsigned long long dev[2], ino[2];
        long long avant[2], apres[2];
        int lu = 0;
        if (std::sscanf(texte, "2 %llu %llu %lld %lld %llu %llu %lld %lld\n%n", &dev[0], &ino[0],
                &avant[0], &apres[0], &dev[1], &ino[1], &avant[1], &apres[1], &lu)
                != 8
            || lu != n)
            return ecarte();

        const char* chemins[2] = { nomfich, FICHIER_STATS };
        int fds[2] = { -1, -1 };
        bool conforme = true;
        for (int k = 0; k < 2 && conforme; k++) {
            fds[k] = open(chemins[k], O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            conforme = fds[k] >= 0 && fstat(fds[k], &etat) == 0 && S_ISREG(etat.st_mode)
                && etat.st_dev == dev[k] && etat.st_ino == ino[k] && avant[k] >= 0
                && etat.st_size >= avant[k] && etat.st_size <= apres[k];
        }
        bool remis = true;
        for (int k = 0; k < 2; k++) {
            if (conforme && ftruncate(fds[k], avant[k]) != 0) {
                signale(chemins[k], "remise en \xe9tat", errno);
                remis = false;
            }
            if (fds[k] >= 0)
                close(fds[k]);
        }
        if (!conforme)
            return ecarte();
        return remis && supprime();
    }

    // False when the marker could not be written; the store then goes on unmarked, as safe as
    // before against write failures.
    bool marque(const Fichier& jeu, const Fichier& resultats) const
    {
        char texte[256];
        const int n = std::snprintf(texte, sizeof texte,
            "2 %llu %llu %lld %lld %llu %llu %lld %lld\n", static_cast<unsigned long long>(jeu.dev),
            static_cast<unsigned long long>(jeu.ino), static_cast<long long>(jeu.avant),
            static_cast<long long>(jeu.apres), static_cast<unsigned long long>(resultats.dev),
            static_cast<unsigned long long>(resultats.ino), static_cast<long long>(resultats.avant),
            static_cast<long long>(resultats.apres));
        const int fd
            = open(chemin_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        int erreur = 0;
        const bool ecrit = ecrit_tout(fd, texte, static_cast<size_t>(n), erreur);
        if (close(fd) != 0 || !ecrit) {
            unlink(chemin_.c_str());
            return false;
        }
        return true;
    }

    bool supprime() const
    {
        if (unlink(chemin_.c_str()) != 0 && errno != ENOENT) {
            signale(chemin_.c_str(), "suppression", errno);
            return false;
        }
        return true;
    }

private:
    bool ecarte() const
    {
        const std::string cote = chemin_ + ".ecarte";
        if (rename(chemin_.c_str(), cote.c_str()) != 0) {
            signale(chemin_.c_str(), "mise de c\xf4t\xe9", errno);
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

// The exclusive lock on "<game file>.verrou", held while the object lives.
class Verrou {
public:
    explicit Verrou(const std::string& chemin)
    {
        fd_ = open(chemin.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        struct stat etat;
        if (fd_ < 0) {
            signale(chemin.c_str(), "ouverture", errno);
        } else if (fstat(fd_, &etat) != 0) {
            signale(chemin.c_str(), "examen", errno);
            libere();
        } else if (!S_ISREG(etat.st_mode)) {
            refuse_type(chemin.c_str(), etat.st_mode);
            libere();
        } else {
            while (flock(fd_, LOCK_EX) != 0) {
                if (errno != EINTR) {
                    signale(chemin.c_str(), "verrouillage", errno);
                    libere();
                    break;
                }
            }
        }
    }
    ~Verrou() { libere(); }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
    bool tenu() const { return fd_ >= 0; }

private:
    void libere()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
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
bool ajoute(const Fichier& f, const std::string& texte)
{
    int erreur = 0;
    if (!ecrit_tout(f.fd, texte.data(), texte.size(), erreur)) {
        signale(f.chemin,
            "\xe9"
            "criture",
            erreur);
        return false;
    }
    if (fsync(f.fd) != 0) {
        signale(f.chemin, "synchronisation", errno);
        return false;
    }
    return true;
}

// Both files open and fit to be appended to, and the texts to append (the header for a new game
// file; a line end first on a results file whose last line lacks one).
bool prepare(Fichier& jeu, Fichier& resultats, std::string& partie, std::string& score)
{
    if (!jeu.ouvre())
        return false;
    if (!resultats.ouvre()) {
        jeu.abandonne();
        return false;
    }
    if (!finit_par_une_paire(jeu.fd, jeu.avant)) {
        refuse(jeu.chemin,
            "ne finit pas par une ligne suivie d'une ligne vide (fin coup\xe9"
            "e ou ajout\xe9"
            "e \xe0 la main)");
        resultats.abandonne();
        jeu.abandonne();
        return false;
    }
    if (jeu.avant == 0)
        partie.insert(0, ENTETE_PARTIES);
    if (!finit_par_une_fin_de_ligne(resultats.fd, resultats.avant))
        score.insert(0, "\n");
    jeu.apres = jeu.avant + static_cast<off_t>(partie.size());
    resultats.apres = resultats.avant + static_cast<off_t>(score.size());
    return true;
}

// One store under the lock. 1 when both files were written in full.
int stocke(std::string partie, std::string score)
{
    const std::string base = nomfich;
    const Verrou verrou(base + ".verrou");
    if (!verrou.tenu())
        return 0;
    const Temoin temoin(base + ".ajout");
    if (!temoin.reprend())
        return 0;
    Fichier jeu(nomfich), resultats(FICHIER_STATS);
    if (!prepare(jeu, resultats, partie, score))
        return 0;
    const bool marque = temoin.marque(jeu, resultats);
    if (ajoute(jeu, partie) && ajoute(resultats, score)) {
        if (marque)
            temoin.supprime();
        return 1;
    }
    // The marker stays when a file could not be cut back, so that the next store tries again.
    const bool remis = jeu.retablit() && resultats.retablit();
    resultats.abandonne();
    jeu.abandonne();
    if (marque && remis)
        temoin.supprime();
    return 0;
}

} // namespace

const std::string& RaisonDuDernierRefus() { return derniere_raison; }

int store(int gagne)
{
    derniere_raison.clear();
    std::string partie;
    const std::string score = std::to_string(gagne);
    for (int i = 0; i < nbcoups && i < NB_COUPS_MAX; i++) {
        partie += score;
        partie += "   ";
        partie += coups[i].c_str();
        partie += "\n\n";
    }
    int resultat = 1;
    if (!partie.empty()) {
        const SansSignalDeTaille sans_signal;
        resultat = stocke(partie, score + "\n");
    }
    InitCoups();
    return resultat;
}
