/*
 * Gathers the games and scores of several folders into the current one. LireSource checks a
 * folder, then has LireParties and LireScores read and verify its two files entirely in memory;
 * only then does Rassembler hand both texts to AjouterAuxFichiers in one call. A refusal at either
 * stage is reported and counted, and the loop goes on with the next folder.
 */
#include "record/rassemblement.h"

#include "record/coups.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace {

// A score as store writes it (std::to_string of an int): an optional '-', no leading zero, no
// "-0".
bool ScoreEcrit(const std::string& texte)
{
    // Index of the first digit, past the sign if there is one.
    const size_t debut = !texte.empty() && texte[0] == '-' ? 1 : 0;
    // Refuses "" and "-", which have no digit. An int has at most ten digits, and this limit also
    // keeps std::stoll below from overflowing and throwing.
    if (debut == texte.size() || texte.size() - debut > 10)
        return false;
    for (size_t i = debut; i < texte.size(); i++)
        if (texte[i] < '0' || texte[i] > '9')
            return false;
    // "0" passes, while "007" and "-0" are refused.
    if (texte[debut] == '0' && (texte.size() > debut + 1 || debut == 1))
        return false;
    // Ten digits can still be too many for an int: 2147483648 is refused here, -2147483648 is
    // taken.
    const long long valeur = std::stoll(texte);
    return valeur >= -2147483648LL && valeur <= 2147483647LL;
}

// The bytes of a regular file; "" for an absent one. False with erreur otherwise.
bool LireTout(const std::string& chemin, std::string& texte, std::string& erreur)
{
    texte.clear();
    struct stat etat;
    if (stat(chemin.c_str(), &etat) != 0) {
        // An absent file is a success with an empty text; any other failure of stat is an error.
        if (errno == ENOENT)
            return true;
        erreur = "\"" + chemin + "\" illisible : " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(etat.st_mode)) {
        erreur = "\"" + chemin + "\" n'est pas un fichier ordinaire";
        return false;
    }
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream tout;
    // Inserting an empty buffer sets the stream's failbit, so a failure counts as an error only
    // when the file has a size.
    if (!(tout << f.rdbuf()) && etat.st_size > 0) {
        erreur = "\"" + chemin + "\" illisible";
        return false;
    }
    texte = tout.str();
    return true;
}

std::string Ligne(const std::string& chemin, size_t numero, const char* defaut)
{
    return "\"" + chemin + "\" ligne " + std::to_string(numero) + " : " + defaut;
}

// The lines of texte from offset debut, numbered from premiere; calls f(numero, ligne, complete)
// for each, complete false for a last line without its line end. Stops at the first false.
template <class F> bool ParLigne(const std::string& texte, size_t debut, size_t premiere, F f)
{
    size_t numero = premiere;
    // The end of the text is not a line of its own: "a\n" gives one call, unlike an empty line in
    // the middle. "a\nb" gives (1, "a", true), then (2, "b", false) when premiere is 1.
    for (size_t i = debut; i < texte.size(); numero++) {
        const size_t fin = texte.find('\n', i);
        const bool complete = fin != std::string::npos;
        if (!f(numero, texte.substr(i, complete ? fin - i : std::string::npos), complete))
            return false;
        i = complete ? fin + 1 : texte.size();
    }
    return true;
}

bool LireParties(const std::string& chemin, Source& source, std::string& erreur)
{
    std::string texte;
    if (!LireTout(chemin, texte, erreur))
        return false;
    if (texte.empty())
        return true;
    const std::string entete = ENTETE_PARTIES;
    if (texte.compare(0, entete.size(), entete) != 0) {
        // The line at fault is found by counting the newlines in the part that agrees with the
        // header, up to the first differing byte or the end of the shorter text.
        size_t numero = 1;
        for (size_t i = 0; i < texte.size() && i < entete.size() && texte[i] == entete[i]; i++)
            numero += texte[i] == '\n';
        erreur = Ligne(chemin, numero, "en-t\xeate qui n'est pas celui de parties.txt");
        return false;
    }
    bool paire = false; // the last line read was a stored line, its empty line to come
    const bool lu = ParLigne(texte, entete.size(), LIGNES_ENTETE + 1,
        [&](size_t numero, const std::string& ligne, bool complete) {
            if (!complete) {
                // The literal is cut after \xe9 because a hexadecimal escape takes in every hex
                // digit that follows, and the next letter is an 'e'.
                erreur = Ligne(chemin, numero,
                    "ligne coup\xe9"
                    "e (sans fin de ligne)");
                return false;
            }
            if (paire) {
                // Lines alternate between stored and empty, and paire says which is due. It is
                // lowered here and raised again after the next good stored line.
                paire = false;
                if (!ligne.empty())
                    erreur = Ligne(chemin, numero, "ligne vide attendue apr\xe8s la ligne de coup");
                return ligne.empty();
            }
            RecordLu record;
            int score = 0;
            // Besides being parsed, the score must be spelled as ScoreEcrit demands, so the text
            // before the first blank is checked on its own.
            if (LireLigneStockee(ligne.data(), ligne.size(), score, record, INT_MIN, INT_MAX)
                    != LigneStockee::RECORD
                || !ScoreEcrit(ligne.substr(0, ligne.find(' ')))) {
                erreur = Ligne(chemin, numero, "ligne de coup illisible");
                return false;
            }
            source.nbLignes++;
            // An assignment, not a comparison: it records that an empty line is due and returns
            // true to go on.
            return paire = true;
        });
    if (!lu)
        return false;
    if (paire) {
        // Stored line n stands at LIGNES_ENTETE + 2n - 1, as each earlier one takes two lines.
        // With three stored lines the last is the fifth after the header.
        erreur = Ligne(chemin, LIGNES_ENTETE + 2 * static_cast<size_t>(source.nbLignes) - 1,
            "la ligne de coup finale n'a pas sa ligne vide");
        return false;
    }
    // Filled only once the whole file has passed, and without the header, so that the pairs can
    // follow those already in the target.
    source.lignes = texte.substr(entete.size());
    return true;
}

bool LireScores(const std::string& chemin, Source& source, std::string& erreur)
{
    std::string texte;
    if (!LireTout(chemin, texte, erreur))
        return false;
    const bool lu
        = ParLigne(texte, 0, 1, [&](size_t numero, const std::string& ligne, bool complete) {
              if (!complete || !ScoreEcrit(ligne)) {
                  erreur = Ligne(chemin, numero,
                      complete ? "score illisible"
                               : "ligne coup\xe9"
                                 "e (sans fin de ligne)");
                  return false;
              }
              source.nbScores++;
              return true;
          });
    // The scores are handed over as read, line ends included, and only when all of them are good.
    if (lu)
        source.scores = texte;
    return lu;
}

// True when both names lead to one file.
bool MemeFichier(const std::string& a, const std::string& b)
{
    // Device and inode identify a file whatever its path, so links are seen through. If either
    // file is absent the answer is false.
    struct stat x, y;
    return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev
        && x.st_ino == y.st_ino;
}

} // namespace

bool LireSource(const std::string& dossier, Source& source, std::string& erreur)
{
    // Clears what an earlier call left, since the counts are only ever incremented.
    source = Source();
    const std::string parties = dossier + "/" + nomfich;
    const std::string resultats = dossier + "/stats.txt";
    struct stat etat;
    if (stat(dossier.c_str(), &etat) != 0 || !S_ISDIR(etat.st_mode)) {
        erreur = "\"" + dossier + "\" n'est pas un dossier";
        return false;
    }
    // lstat rather than stat, so that a marker which is a link to nothing still counts as present.
    if (lstat((parties + ".ajout").c_str(), &etat) == 0) {
        erreur = "\"" + parties
            + ".ajout\" : un enregistrement y a \xe9t\xe9 interrompu, ses fichiers peuvent finir "
              "par une partie sans son score";
        return false;
    }
    // Without this the current folder's own games would be appended to themselves and doubled. One
    // shared file out of the two is enough to refuse.
    if (MemeFichier(parties, nomfich) || MemeFichier(resultats, "stats.txt")) {
        erreur = "\"" + dossier + "\" partage ses fichiers avec le dossier courant";
        return false;
    }
    return LireParties(parties, source, erreur) && LireScores(resultats, source, erreur);
}

int Rassembler(const std::vector<std::string>& dossiers, std::FILE* sortie, std::FILE* erreurs)
{
    int refuses = 0;
    for (const std::string& dossier : dossiers) {
        // A new Source for each folder keeps one folder's lines out of the next one's.
        Source source;
        std::string erreur;
        if (!LireSource(dossier, source, erreur)) {
            std::fprintf(erreurs, "rassembler : %s ; rien de \"%s\" n'est ajout\xe9\n",
                erreur.c_str(), dossier.c_str());
            refuses++;
            continue;
        }
        // Any result but FAIT counts as a refusal, with the reason taken from
        // RaisonDuDernierRefus.
        if (AjouterAuxFichiers(source.lignes, source.scores, attenteVerrouMs) != Ajout::FAIT) {
            std::fprintf(erreurs, "rassembler : rien de \"%s\" n'est ajout\xe9 : %s\n",
                dossier.c_str(), RaisonDuDernierRefus().c_str());
            refuses++;
            continue;
        }
        std::fprintf(sortie, "\"%s\" : %d coups et %d scores ajout\xe9s\n", dossier.c_str(),
            source.nbLignes, source.nbScores);
    }
    return refuses;
}
