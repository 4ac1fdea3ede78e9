#include "record/coups.h"

#include "board/dames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

// Defined in this order so that they are built fpartie, stats, coups and destroyed the other way.
std::ofstream fpartie;
std::ofstream stats;
String coups[NB_COUPS_MAX];
int nbcoups = 0;
const char* nomfich = "parties.txt";

// Game file layout: this header, then per stored record two lines, the record line
//   <score>   <record>
// (score in decimal with its sign, three blanks) and an empty line.
const char* const ENTETE_PARTIES
    = "# parties.txt : parties de dames chinoises, un coup par ligne\n\n"
      "# fichier \xe9"
      "crit par rizev et virovove, qui ajoutent chaque partie finie \xe0 la fin\n\n"
      "# chaque coup occupe une ligne, suivie d'une ligne vide\n\n"
      "# une ligne de coup : le score de la partie, trois blancs,\n\n"
      "# l'ancienne colonne, l'ancienne ligne, la nouvelle colonne, la nouvelle ligne,\n\n"
      "# puis deux blancs et les cases occup\xe9"
      "es par les deux camps qui jouent :\n\n"
      "# b<n> pour un pion du camp 0 (en haut), r<n> pour un pion du camp 5 (en bas),\n\n"
      "# n \xe9tant le num\xe9ro de la case, de 1 \xe0 81, dans l'ordre de lecture\n\n"
      "# (de haut en bas, puis de gauche \xe0 droite ; les cases des camps 1 \xe0 4 ne comptent "
      "pas)\n\n"
      "# les nombres sont \xe9"
      "crits sans z\xe9ros en t\xeate (colonne 0 \xe0 27, ligne 0 \xe0 19)\n\n"
      "# score : moins l'\xe9valuation finale si le camp 0 a gagn\xe9, "
      "l'\xe9valuation si le camp 5 a gagn\xe9\n\n"
      "# toutes les lignes d'une partie portent son score ; stats.txt garde un score par partie\n\n"
      "# cet en-t\xeate compte 34 lignes : la premi\xe8re ligne de coup est la ligne 35\n\n"
      "# le document d de l'outil LSA (d >= 3) est la ligne 2*(d-2)+33 de ce fichier\n\n"
      "# les lignes de commentaire commencent par \"# \" et sont suivies d'une ligne vide\n\n"
      "# ne pas modifier ni raccourcir cet en-t\xeate : les num\xe9ros de ligne en d\xe9pendent\n\n"
      "# fin de l'en-t\xeate\n\n";

// Move record: "<oldx> <oldy> <newx> <newy> " (decimal, no leading zeros, negatives as "0"),
// one more blank, then the position part: one scan of the board, rows 0-19 and columns 0-27,
// counting the 81 holes that are empty or hold a piece of side 0 or 5 (numbered from 1); each
// counted square holding side 5 gives "r<n> ", any other counted code except an empty hole
// gives "b<n> " (side 0, and a mark were one left). Start position part: "b1 ... b10 r72 ...
// r81 ". Sides 1 to 4 never move, so their squares are left out of the numbering.
void Rizev_Virovoves::memorise_coup(int oldx, int oldy, int newx, int newy)
{
    if (nbcoups < 0 || nbcoups >= NB_COUPS_MAX)
        return; // full: the game goes on unrecorded rather than overrun the record
    std::string texte;
    char nombre[12];
    for (int valeur : { oldx, oldy, newx, newy }) {
        texte += conv_ent_to_str(valeur, nombre);
        texte += ' ';
    }
    texte += ' ';
    int carre = 0;
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++) {
            const int code = damier.Plateau[i][j];
            if (code == HORS_DAMIER || code == ESPACEUR || (code >= 10 && code < 50))
                continue;
            carre++;
            if (code == TROU_VIDE)
                continue;
            texte += code >= 50 ? 'r' : 'b';
            texte += conv_ent_to_str(carre, nombre);
            texte += ' ';
        }
    coups[nbcoups] = String(texte.c_str());
    nbcoups++;
}

String EnleveUnCoup()
{
    if (nbcoups <= 0)
        return String();
    if (nbcoups > NB_COUPS_MAX)
        nbcoups = NB_COUPS_MAX;
    nbcoups--;
    return coups[nbcoups];
}

void InitCoups()
{
    for (int i = 0; i < nbcoups && i < NB_COUPS_MAX; i++)
        coups[i] = String();
    nbcoups = 0;
}

// store writes with POSIX calls rather than through fpartie and stats: a stream can neither say
// how much of a failed write reached the file nor cut the file back, and it cannot fsync. A cut
// line would shift every later line of the game file, which the experience-based play reads by
// line number.
namespace {

const char* const FICHIER_STATS = "stats.txt";

// What an append changed, so that it can be undone.
struct Ajout {
    const char* chemin = nullptr;
    bool cree = false; // the append created the file
    bool ordinaire = false; // a regular file, whose size can be restored
    off_t taille = 0; // size before the append
};

void signale(const char* chemin, const char* operation, int erreur)
{
    std::fprintf(stderr,
        "store : %s de \"%s\" impossible : %s ; la partie n'est pas enregistr\xe9"
        "e\n",
        operation, chemin, std::strerror(erreur));
}

// Puts a closed file back as it was before the append. Returns false (reported) on failure.
bool annule(const Ajout& a)
{
    int r = 0;
    if (a.cree)
        r = unlink(a.chemin);
    else if (a.ordinaire)
        r = truncate(a.chemin, a.taille);
    if (r != 0) {
        signale(a.chemin, "remise en \xe9tat", errno);
        return false;
    }
    return true;
}

// Appends texte to chemin in one write loop, preceded by entete when the file is new or empty.
// Either the whole text reached the disk and true is returned, or the file is put back as it was
// and the failure is reported.
bool ajoute(const char* chemin, const std::string& texte, const char* entete, Ajout& a)
{
    a = Ajout();
    a.chemin = chemin;
    int fd = open(chemin, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = open(chemin, O_WRONLY | O_APPEND | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
        a.cree = fd >= 0;
    }
    if (fd < 0) {
        signale(chemin, "ouverture", errno);
        return false;
    }
    struct stat etat;
    if (fstat(fd, &etat) != 0) {
        const int erreur = errno;
        close(fd);
        if (a.cree)
            unlink(chemin);
        signale(chemin, "examen", erreur);
        return false;
    }
    a.ordinaire = S_ISREG(etat.st_mode);
    a.taille = a.ordinaire ? etat.st_size : 0;

    std::string contenu;
    if (entete != nullptr && a.taille == 0)
        contenu = entete;
    contenu += texte;

    const char* operation = nullptr;
    int erreur = 0;
    size_t ecrits = 0;
    while (ecrits < contenu.size()) {
        const ssize_t n = write(fd, contenu.data() + ecrits, contenu.size() - ecrits);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            operation = "\xe9"
                        "criture";
            erreur = n < 0 ? errno : EIO;
            break;
        }
        ecrits += static_cast<size_t>(n);
    }
    // EINVAL and EROFS only say that this kind of file (a device, a pipe) cannot be synced.
    if (operation == nullptr && fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        operation = "synchronisation";
        erreur = errno;
    }
    if (operation != nullptr) {
        if (a.ordinaire && !a.cree && ftruncate(fd, a.taille) != 0)
            signale(chemin, "remise en \xe9tat", errno);
        close(fd);
        if (a.cree)
            unlink(chemin);
        signale(chemin, operation, erreur);
        return false;
    }
    if (close(fd) != 0) {
        signale(chemin, "fermeture", errno);
        annule(a);
        return false;
    }
    return true;
}

// An append in progress is marked by a file beside the game file, "<game file>.ajout", holding
// the sizes both files had before it: written before the first byte is appended, removed once
// both appends are done. A process killed in between (SIGKILL may cut a write anywhere, even
// mid-line) leaves the marker, and the next store cuts both files back to those sizes before
// appending, so the interrupted game is in neither file. A failed store keeps it too, so that the
// next one makes sure its rollback was complete. Only a regular or absent file is marked and cut
// back; a device or a directory is never touched.
const long long ABSENT = -1;
const long long AUTRE = -2;

long long taille_marquee(const char* chemin)
{
    struct stat etat;
    if (stat(chemin, &etat) != 0)
        return errno == ENOENT ? ABSENT : AUTRE;
    return S_ISREG(etat.st_mode) ? static_cast<long long>(etat.st_size) : AUTRE;
}

bool retablit(const char* chemin, long long taille)
{
    struct stat etat;
    if (taille == AUTRE || stat(chemin, &etat) != 0 || !S_ISREG(etat.st_mode))
        return true;
    int r = 0;
    if (taille == ABSENT)
        r = unlink(chemin);
    else if (etat.st_size > taille)
        r = truncate(chemin, taille);
    if (r != 0) {
        signale(chemin, "remise en \xe9tat", errno);
        return false;
    }
    return true;
}

// Undoes a store that was interrupted. False (reported) when a file could not be put back:
// nothing may then be appended after what could be a cut line.
bool reprend(const std::string& temoin)
{
    std::FILE* f = std::fopen(temoin.c_str(), "r");
    if (f == nullptr)
        return true;
    long long parties = AUTRE, resultats = AUTRE;
    // The marker is one small write: when it holds less, no append had begun.
    const bool complet = std::fscanf(f, "%lld %lld", &parties, &resultats) == 2;
    std::fclose(f);
    if (complet && (!retablit(nomfich, parties) || !retablit(FICHIER_STATS, resultats)))
        return false;
    if (unlink(temoin.c_str()) != 0) {
        signale(temoin.c_str(), "suppression", errno);
        return false;
    }
    return true;
}

// False when there is nothing to mark (the game file is not a regular file) or the marker could
// not be written; the store then goes on unmarked, as safe as before against write failures.
bool marque_ajout(const std::string& temoin)
{
    const long long parties = taille_marquee(nomfich);
    if (parties == AUTRE)
        return false;
    char texte[48];
    const int n = std::snprintf(
        texte, sizeof texte, "%lld %lld\n", parties, taille_marquee(FICHIER_STATS));
    const int fd = open(temoin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool ecrit = write(fd, texte, n) == n;
    if (close(fd) != 0 || !ecrit) {
        unlink(temoin.c_str());
        return false;
    }
    return true;
}

// A write past the file size limit (ulimit -f) raises SIGXFSZ, whose default action ends the
// process between two writes and leaves a cut line; ignored, the write fails with EFBIG and is
// rolled back like any other failure. The caller's disposition comes back afterwards.
class SansSignalDeTaille {
public:
    SansSignalDeTaille()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &avant_);
    }
    ~SansSignalDeTaille() { sigaction(SIGXFSZ, &avant_, nullptr); }
    SansSignalDeTaille(const SansSignalDeTaille&) = delete;
    SansSignalDeTaille& operator=(const SansSignalDeTaille&) = delete;

private:
    struct sigaction avant_ {};
};

} // namespace

int store(int gagne)
{
    const std::string score = std::to_string(gagne);
    std::string partie;
    for (int i = 0; i < nbcoups && i < NB_COUPS_MAX; i++) {
        partie += score;
        partie += "   ";
        partie += coups[i].c_str();
        partie += "\n\n";
    }

    const SansSignalDeTaille sans_signal;
    const std::string temoin = std::string(nomfich) + ".ajout";
    if (!reprend(temoin)) {
        InitCoups();
        return 0;
    }
    const bool marquee = marque_ajout(temoin);
    int resultat = 1;
    Ajout jeu;
    const bool jeu_ecrit = !partie.empty();
    if (jeu_ecrit && !ajoute(nomfich, partie, ENTETE_PARTIES, jeu)) {
        resultat = 0;
    } else {
        Ajout resultats;
        if (!ajoute(FICHIER_STATS, score + "\n", nullptr, resultats)) {
            resultat = 0;
            if (jeu_ecrit)
                annule(jeu);
        }
    }
    if (marquee && resultat == 1)
        unlink(temoin.c_str());
    InitCoups();
    return resultat;
}
