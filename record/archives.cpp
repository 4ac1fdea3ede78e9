/*
 * Splits a file of stored positions into games, then reads one game back on demand. A first pass
 * over the whole file keeps only each game's start offset, score and record count, so the index
 * stays small. A second function seeks to such an offset and collects that many records, checking
 * them against the index because the file may have changed in between. Both passes draw lines from
 * the same bounded reader and open the file through the same helper, and both give back nothing
 * partial when a read fails.
 */
#include "record/archives.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/types.h>
#include <unistd.h>

namespace {

// The lines of a descriptor, from its current offset, each with the offset it starts at. A line
// longer than LIGNE_STOCKEE_MAX is given as too long and never held whole: memory stays at one
// buffer and one line.
class LecteurDeLignes {
public:
    // Does not own fd: the caller closes it. debut must be the descriptor's real offset, since
    // positions are counted from it and never asked of the system.
    LecteurDeLignes(int fd, long long debut)
        : fd_(fd)
        , position_(debut)
    {
    }

    // False at the end of the file or on a read error (erreur() then non-zero).
    bool Suivante(std::string& ligne, long long& debut, bool& tropLongue)
    {
        ligne.clear();
        tropLongue = false;
        debut = position_;
        bool vu = false;
        for (;;) {
            // A last line without its newline is still given: "a\nb" yields "a", then "b", then
            // false. After a read error the unfinished line is withheld.
            if (lu_ == taille_ && !Remplir())
                return vu && erreur_ == 0;
            vu = true;
            const char* depart = tampon_ + lu_;
            const size_t reste = taille_ - lu_;
            const void* fin = std::memchr(depart, '\n', reste);
            const size_t n
                = fin ? static_cast<size_t>(static_cast<const char*>(fin) - depart) : reste;
            // Once too long, the line stays so until its newline: its bytes are dropped but still
            // counted, which keeps the next offset right.
            if (!tropLongue && ligne.size() + n <= LIGNE_STOCKEE_MAX)
                ligne.append(depart, n);
            else {
                tropLongue = true;
                ligne.clear();
            }
            lu_ += n;
            position_ += static_cast<long long>(n);
            if (fin) {
                // The newline counts in the offset but not in the line: 5 characters starting at
                // 100 put the next line at 106.
                lu_++;
                position_++;
                return true;
            }
        }
    }

    int erreur() const { return erreur_; }

private:
    bool Remplir()
    {
        for (;;) {
            const ssize_t n = read(fd_, tampon_, sizeof tampon_);
            // A signal that interrupts the read is no failure, so it is tried again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                erreur_ = errno;
            lu_ = 0;
            taille_ = n > 0 ? static_cast<size_t>(n) : 0;
            return n > 0;
        }
    }

    int fd_;
    long long position_;
    char tampon_[65536];
    size_t lu_ = 0, taille_ = 0;
    int erreur_ = 0;
};

// Pieces away from home: drops sharply where a new game starts.
int PionsPartis(const RecordLu& record)
{
    int loin = 0;
    // Home is squares up to 10 for camp 0 and from NB_CARRES - 9 on for camp 5; pieces of other
    // camps are not counted.
    for (int k = 0; k < record.nbPions; k++) {
        const PionDuRecord& p = record.pions[k];
        if ((p.camp == 0 && p.carre > 10) || (p.camp == 5 && p.carre < NB_CARRES - 9))
            loin++;
    }
    return loin;
}

// On success the caller must close fd; on failure nothing is left open.
bool Ouvrir(const char* chemin, long long debut, int& fd, ErreurFichier& erreur)
{
    fd = OuvrirFichierOrdinaire(chemin, erreur);
    if (fd < 0)
        return false;
    if (debut > 0 && lseek(fd, static_cast<off_t>(debut), SEEK_SET) < 0) {
        erreur.absent = false;
        // The message is built before close, which may overwrite errno.
        erreur.raison
            = std::string("lecture de \"") + chemin + "\" impossible : " + std::strerror(errno);
        close(fd);
        return false;
    }
    return true;
}

void ErreurDeLecture(const char* chemin, int numero, ErreurFichier& erreur)
{
    erreur.absent = false;
    erreur.raison
        = std::string("lecture de \"") + chemin + "\" impossible : " + std::strerror(numero);
}

} // namespace

namespace {

// The record's square of column x, row y, or 0 off the numbered holes.
int CarreDe(int x, int y)
{
    const int t = GEO.Indice(x, y);
    return t == AUCUN ? 0 : GEO.carre[t];
}

bool CarreOccupe(const RecordLu& record, int carre)
{
    for (int k = 0; k < record.nbPions; k++)
        if (record.pions[k].carre == carre)
            return true;
    return false;
}

} // namespace

// Holds only when the two squares are distinct numbered holes, the new one occupied and the old
// one empty. Anything else, even a record that fits neither case, gives false.
bool RecordApresLeCoup(const RecordLu& record)
{
    const int de = CarreDe(record.oldx, record.oldy);
    const int vers = CarreDe(record.newx, record.newy);
    return de != 0 && vers != 0 && de != vers && CarreOccupe(record, vers)
        && !CarreOccupe(record, de);
}

bool IndexerParties(const char* chemin, IndexParties& index, ErreurFichier& erreur)
{
    index = IndexParties();
    int fd;
    if (!Ouvrir(chemin, 0, fd, erreur))
        return false;
    LecteurDeLignes lecteur(fd, 0);
    std::string ligne;
    long long debut;
    bool tropLongue;
    RecordLu record;
    int score = 0, loinAvant = 0;
    while (lecteur.Suivante(ligne, debut, tropLongue)) {
        const LigneStockee sorte = tropLongue
            ? LigneStockee::ILLISIBLE
            : LireLigneStockee(ligne.data(), ligne.size(), score, record);
        if (sorte == LigneStockee::ILLISIBLE)
            index.lignesIllisibles++;
        if (sorte != LigneStockee::RECORD)
            continue;
        const int loin = PionsPartis(record);
        PartieIndexee* partie = index.parties.empty() ? nullptr : &index.parties.back();
        // A new game starts on a change of score, a full game, or a drop of three or more in the
        // pieces away: 12 to 10 continues, 12 to 9 splits. A drop of two is allowed because a
        // record before its move and the next one after its move lie two moves apart.
        if (partie == nullptr || score != partie->score || loin + 2 < loinAvant
            || partie->nbCoups >= NB_COUPS_MAX)
            index.parties.push_back(PartieIndexee { debut, 0, score });
        // Taken again because push_back may have moved the vector's elements.
        partie = &index.parties.back();
        partie->nbCoups++;
        if (RecordApresLeCoup(record))
            partie->coupsApres++;
        loinAvant = loin;
    }
    const int numero = lecteur.erreur();
    close(fd);
    if (numero != 0) {
        index = IndexParties();
        ErreurDeLecture(chemin, numero, erreur);
        return false;
    }
    return true;
}

bool LirePartieStockee(const char* chemin, const PartieIndexee& partie,
    std::vector<CoupStocke>& lus, ErreurFichier& erreur)
{
    lus.clear();
    // Every game made by IndexerParties meets these bounds.
    if (partie.debut < 0 || partie.nbCoups < 1 || partie.nbCoups > NB_COUPS_MAX) {
        erreur.absent = false;
        erreur.raison = "partie demand\xe9"
                        "e hors du fichier";
        return false;
    }
    int fd;
    if (!Ouvrir(chemin, partie.debut, fd, erreur))
        return false;
    LecteurDeLignes lecteur(fd, partie.debut);
    std::string ligne;
    long long debut;
    bool tropLongue;
    CoupStocke coup;
    bool change = false;
    while (static_cast<int>(lus.size()) < partie.nbCoups
        && lecteur.Suivante(ligne, debut, tropLongue)) {
        const LigneStockee sorte = tropLongue
            ? LigneStockee::ILLISIBLE
            : LireLigneStockee(ligne.data(), ligne.size(), coup.score, coup.record);
        // The first line must be a record of the indexed score, and no later record may have
        // another score. Later lines that are not records are skipped, as they were when indexing.
        if (sorte == LigneStockee::RECORD && coup.score == partie.score)
            lus.push_back(coup);
        else if (sorte == LigneStockee::RECORD || (lus.empty() && debut == partie.debut)) {
            change = true;
            break;
        }
    }
    const int numero = lecteur.erreur();
    close(fd);
    if (numero != 0) {
        lus.clear();
        ErreurDeLecture(chemin, numero, erreur);
        return false;
    }
    // The count also catches a file that has become too short.
    if (change || static_cast<int>(lus.size()) != partie.nbCoups) {
        lus.clear();
        erreur.absent = false;
        erreur.raison = std::string("\"") + chemin
            + "\" a chang\xe9 depuis son ouverture : rouvrir la liste des parties";
        return false;
    }
    return true;
}
