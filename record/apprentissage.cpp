#include "record/apprentissage.h"

#include "lsa/hash.h"
#include "record/coups.h"
#include "text/entier.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

const char* const NOM_MODELE = "modele-appris.txt";

namespace {

using namespace fort;

// The game file is read and hashed in blocks of this size, aligned on its start.
const size_t BLOC = 1 << 20;
// A stored line is about a hundred bytes; anything much longer is no record.
const size_t LIGNE_MAX = 512;
// The ridge: the classes' worths are drawn towards zero, so that a few games give a small
// correction rather than noise; the main terms only enough to keep the system solvable. Measured
// at one ply against the hand-written evaluation: weaker ridges let the worths of the look-ahead's
// games, and even of the learned player's own, cost 50 to 200 Elo.
const double RIDGE_CLASSES = 1000.0;
const double RIDGE_PRINCIPAUX = 1e-3;
const int ITERATIONS_MAX = 20;
// Both sides' row distances at the start, and the least weight a position gets.
const int DISTANCES_DEPART = 2 * 150;
const double POIDS_MIN = 0.02;
const double PAS_FINAL = 1e-7;
// The worths are kept within the search's table range.
const int VALEUR_CLASSE_MAX = 3000;

const char* const ENTETE_MODELE = "modele-appris";

// The parameter of each main term (boxing in has none), -1 for none.
const int PARAMETRE_DU_TERME[NB_TERMES_MAIN] = { 0, 1, 2, -1, 3 };
const int PREMIERE_CLASSE = 4;

// A position read from a stored line: the side to move and whether it won.
struct Exemple {
    Position p;
    int trait;
    bool gagne;
};

// The forty holes of the sides that never move, taken in every position.
Trous TrousFixes()
{
    Trous fixes {};
    for (int t = 0; t < NB_TROUS; t++)
        if (GEO.carre[t] == 0)
            fixes.Ajouter(t);
    return fixes;
}

// Reads one stored line (LireLigneStockee) into e. False for anything else, for a position that
// is not ten pieces a side, for a move whose squares say nothing of who moved, and for a game
// without a winner (score 0).
bool LireLigne(const char* debut, size_t longueur, const Trous& fixes, Exemple& e)
{
    int score;
    static thread_local RecordLu record;
    if (LireLigneStockee(debut, longueur, score, record) != LigneStockee::RECORD)
        return false;
    const int gagnant = CampGagnantDuScore(score);
    if (gagnant < 0)
        return false;
    Position& p = e.p;
    p.pris = fixes;
    p.cle = 0;
    int nb[2] = { 0, 0 };
    for (int c = 0; c < 2; c++)
        p.distance[c] = p.dansBut[c] = p.aLaMaison[c] = 0;
    for (int k = 0; k < record.nbPions; k++) {
        const int c = record.pions[k].camp == 5 ? 1 : 0;
        if (nb[c] == 10)
            return false;
        const int t = GEO.trouDuCarre[record.pions[k].carre - 1];
        p.trous[c][nb[c]++] = static_cast<uint8_t>(t);
        p.pris.Ajouter(t);
        const int d = Distance(c, t);
        p.distance[c] += d;
        p.dansBut[c] += d <= DISTANCE_BUT;
        p.aLaMaison[c] += d >= DISTANCE_MAISON;
        p.cle ^= ZOBRIST.cle[c][t];
    }
    if (nb[0] != 10 || nb[1] != 10)
        return false;
    const int de = GEO.Indice(record.oldx, record.oldy);
    const int vers = GEO.Indice(record.newx, record.newy);
    e.trait = -1;
    for (int c = 0; c < 2 && e.trait < 0; c++)
        for (int k = 0; k < 10; k++) {
            if (p.trous[c][k] == de && de != AUCUN) {
                e.trait = c; // before c's move
                break;
            }
            if (p.trous[c][k] == vers && vers != AUCUN) {
                e.trait = 1 - c; // after c's move
                break;
            }
        }
    if (e.trait < 0)
        return false;
    e.gagne = (gagnant == 0 ? 0 : 1) == e.trait;
    return true;
}

// The game file, open for reading.
class FichierParties {
public:
    explicit FichierParties(const std::string& nom)
        : nom_(nom)
    {
    }
    ~FichierParties()
    {
        if (fd_ >= 0)
            close(fd_);
    }

    // Opens a regular file without blocking on a FIFO, and finds the end of its last whole pair
    // of lines.
    bool Ouvrir(std::string& erreur)
    {
        fd_ = open(nom_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat s;
        if (fd_ < 0 && errno == ENOENT) {
            erreur = "\"" + nom_ + "\" n'existe pas encore : aucune partie dont apprendre";
            return false;
        }
        if (fd_ < 0 || fstat(fd_, &s) != 0) {
            erreur = "impossible de lire \"" + nom_ + "\" : " + strerror(errno);
            return false;
        }
        if (!S_ISREG(s.st_mode)) {
            erreur = "\"" + nom_ + "\" n'est pas un fichier ordinaire";
            return false;
        }
        return FinDesPaires(static_cast<uint64_t>(s.st_size), erreur);
    }

    uint64_t Fin() const { return fin_; }

    // The start of the first line at or after position (fin when none starts before fin).
    bool DebutDeLigne(uint64_t position, uint64_t fin, uint64_t& debut, std::string& erreur)
    {
        if (position == 0) {
            debut = 0;
            return true;
        }
        char tampon[4096];
        for (uint64_t p = position - 1; p < fin; p += sizeof tampon) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(sizeof tampon, fin - p));
            if (!Lire(tampon, n, p, erreur))
                return false;
            const char* bout = static_cast<const char*>(memchr(tampon, '\n', n));
            if (bout) {
                debut = p + static_cast<uint64_t>(bout - tampon) + 1;
                return true;
            }
        }
        debut = fin;
        return true;
    }

    // Reads the file up to fin by blocks aligned on its start, giving ligne each whole line
    // (without its line end) that starts at or after debut, debut the start of a line. With
    // empreinte, reads from the start and sets it to the hash of [0, fin).
    template <class Ligne>
    bool Parcourir(
        uint64_t debut, uint64_t fin, uint64_t* empreinte, Ligne ligne, std::string& erreur)
    {
        std::vector<char> bloc(BLOC);
        std::string reste;
        uint64_t h = 0;
        const uint64_t premier = empreinte ? 0 : debut - debut % BLOC;
        for (uint64_t position = premier; position < fin; position += BLOC) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(BLOC, fin - position));
            if (!Lire(bloc.data(), n, position, erreur))
                return false;
            if (empreinte)
                h = lsa::hash_combine(h, lsa::hash_bytes(bloc.data(), n));
            if (position + n <= debut)
                continue;
            size_t i = position < debut ? static_cast<size_t>(debut - position) : 0;
            while (i < n) {
                const char* bout = static_cast<const char*>(memchr(bloc.data() + i, '\n', n - i));
                if (!bout) {
                    reste.append(bloc.data() + i, n - i);
                    break;
                }
                const size_t longueur = static_cast<size_t>(bout - (bloc.data() + i));
                if (!reste.empty()) {
                    reste.append(bloc.data() + i, longueur);
                    ligne(reste.data(), reste.size());
                    reste.clear();
                } else {
                    ligne(bloc.data() + i, longueur);
                }
                i += longueur + 1;
            }
            if (reste.size() > LIGNE_MAX)
                reste.resize(LIGNE_MAX); // still unreadable, without growing
        }
        if (empreinte)
            *empreinte = h;
        return true;
    }

private:
    bool Lire(char* tampon, size_t n, uint64_t position, std::string& erreur)
    {
        size_t lus = 0;
        while (lus < n) {
            const ssize_t r = pread(fd_, tampon + lus, n - lus, static_cast<off_t>(position + lus));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0) {
                erreur = "\"" + nom_ + "\" : lecture interrompue";
                return false;
            }
            lus += static_cast<size_t>(r);
        }
        return true;
    }

    // The file ends with a whole pair when its last two bytes are line ends; a store under way
    // may have written part of a game: the prefix stops at the last pair's end before it.
    bool FinDesPaires(uint64_t taille, std::string& erreur)
    {
        fin_ = 0;
        char tampon[4096];
        uint64_t haut = taille;
        while (haut >= 2) {
            const uint64_t bas = haut > sizeof tampon ? haut - sizeof tampon : 0;
            const size_t n = static_cast<size_t>(haut - bas);
            if (!Lire(tampon, n, bas, erreur))
                return false;
            for (size_t i = n; i >= 2; i--)
                if (tampon[i - 1] == '\n' && tampon[i - 2] == '\n') {
                    fin_ = bas + i;
                    return true;
                }
            if (bas == 0)
                break;
            haut = bas + 1; // a pair may straddle the two reads
        }
        return true;
    }

    std::string nom_;
    int fd_ = -1;
    uint64_t fin_ = 0;
};

// The gradient, Hessian and loss of the positions read, at the weights w.
struct Sommes {
    std::vector<double> g = std::vector<double>(NB_PARAMETRES, 0.0);
    std::vector<double> h = std::vector<double>(NB_PARAMETRES * NB_PARAMETRES, 0.0);
    double perte = 0;
    long positions = 0;
    long ignorees = 0;
};

// A position counts by how far the game has gone (rows still to go, against the start's 300):
// early on, the result is mostly the opening's luck, and weighing every position alike made the
// worse player at one ply.
double Poids(const Position& p)
{
    const int restant = p.distance[0] + p.distance[1];
    return std::max(POIDS_MIN, 1 - restant / static_cast<double>(DISTANCES_DEPART));
}

void Ajouter(const Exemple& e, const std::vector<double>& w, Sommes& s)
{
    TermesPosition t;
    Position p = e.p;
    TermesAppris(p, e.trait, true, RegleEnfermement(ParametresFort()), t);
    int indice[NB_TERMES_MAIN + 20];
    double valeur[NB_TERMES_MAIN + 20];
    int n = 0;
    for (int k = 0; k < NB_TERMES_MAIN; k++)
        if (PARAMETRE_DU_TERME[k] >= 0 && t.principaux[k] != 0) {
            indice[n] = PARAMETRE_DU_TERME[k];
            valeur[n++] = t.principaux[k];
        }
    for (int k = 0; k < t.nbClasses; k++) {
        indice[n] = PREMIERE_CLASSE + t.classe[k];
        valeur[n++] = t.compte[k];
    }
    double z = 0;
    for (int i = 0; i < n; i++)
        z += w[indice[i]] * valeur[i];
    const double q = 1 / (1 + std::exp(-z));
    const double y = e.gagne ? 1 : 0;
    const double poids = Poids(e.p);
    // log(1 + e^z) - y z, without overflow for large |z|
    s.perte += (z > 0 ? z + std::log1p(std::exp(-z)) : std::log1p(std::exp(z))) - y * z;
    const double r = poids * q * (1 - q);
    for (int i = 0; i < n; i++) {
        s.g[indice[i]] += poids * (q - y) * valeur[i];
        for (int j = 0; j < n; j++)
            if (indice[j] >= indice[i])
                s.h[indice[i] * NB_PARAMETRES + indice[j]] += r * valeur[i] * valeur[j];
    }
    s.positions++;
}

// The positions of the whole lines in [debut, fin) at the weights w.
bool Lignes(FichierParties& f, uint64_t debut, uint64_t fin, const std::vector<double>& w,
    Sommes& s, std::string& erreur)
{
    const Trous fixes = TrousFixes();
    Exemple e;
    return f.Parcourir(
        debut, fin, nullptr,
        [&](const char* ligne, size_t longueur) {
            if (longueur == 0 || ligne[0] == '#')
                return;
            if (LireLigne(ligne, longueur, fixes, e))
                Ajouter(e, w, s);
            else
                s.ignorees++;
        },
        erreur);
}

// One pass over [debut, fin) of the game file at the weights w, its two halves on two threads;
// the second half's sums are added to the first's, always so, whatever the machine: the same
// file gives the same model. With empreinte, also the hash of [0, fin).
bool Passe(FichierParties& f, uint64_t debut, uint64_t fin, const std::vector<double>& w, Sommes& s,
    uint64_t* empreinte, std::string& erreur)
{
    uint64_t milieu;
    if (!f.DebutDeLigne(debut + (fin - debut) / 2, fin, milieu, erreur))
        return false;
    Sommes seconde;
    std::string erreurSeconde;
    bool secondeLue = false;
    auto lireSeconde = [&] { secondeLue = Lignes(f, milieu, fin, w, seconde, erreurSeconde); };
    std::thread fil;
    try {
        fil = std::thread(lireSeconde);
    } catch (const std::system_error&) {
        lireSeconde(); // no thread to be had: the same sums, one after the other
    }
    bool ok = Lignes(f, debut, milieu, w, s, erreur)
        && (!empreinte
            || f.Parcourir(
                0, fin, empreinte, [](const char*, size_t) {}, erreur));
    if (fil.joinable())
        fil.join();
    if (ok && !secondeLue) {
        erreur = erreurSeconde;
        ok = false;
    }
    for (size_t i = 0; i < s.g.size(); i++)
        s.g[i] += seconde.g[i];
    for (size_t i = 0; i < s.h.size(); i++)
        s.h[i] += seconde.h[i];
    s.perte += seconde.perte;
    s.positions += seconde.positions;
    s.ignorees += seconde.ignorees;
    return ok;
}

double Ridge(int i) { return i >= PREMIERE_CLASSE ? RIDGE_CLASSES : RIDGE_PRINCIPAUX; }

// Solves (h + ridge) d = b, h given by its upper triangle, by Cholesky; the matrix is positive
// definite through the ridge.
std::vector<double> Resoudre(const std::vector<double>& h, const std::vector<double>& b)
{
    const int n = NB_PARAMETRES;
    std::vector<double> a(n * n);
    for (int i = 0; i < n; i++)
        for (int j = i; j < n; j++)
            a[i * n + j] = a[j * n + i] = h[i * n + j] + (i == j ? Ridge(i) : 0);
    for (int j = 0; j < n; j++) {
        double d = a[j * n + j];
        for (int k = 0; k < j; k++)
            d -= a[j * n + k] * a[j * n + k];
        a[j * n + j] = std::sqrt(d);
        for (int i = j + 1; i < n; i++) {
            double v = a[i * n + j];
            for (int k = 0; k < j; k++)
                v -= a[i * n + k] * a[j * n + k];
            a[i * n + j] = v / a[j * n + j];
        }
    }
    std::vector<double> x = b;
    for (int i = 0; i < n; i++) {
        for (int k = 0; k < i; k++)
            x[i] -= a[i * n + k] * x[k];
        x[i] /= a[i * n + i];
    }
    for (int i = n - 1; i >= 0; i--) {
        for (int k = i + 1; k < n; k++)
            x[i] -= a[k * n + i] * x[k];
        x[i] /= a[i * n + i];
    }
    return x;
}

// One step of Newton's method: w minus the solution of (h + ridge) d = gradient. Returns the
// largest change of a weight.
double PasDeNewton(
    const std::vector<double>& h, const std::vector<double>& gradient, std::vector<double>& w)
{
    const std::vector<double> d = Resoudre(h, gradient);
    double plus = 0;
    for (int i = 0; i < NB_PARAMETRES; i++) {
        w[i] -= d[i];
        plus = std::max(plus, std::fabs(d[i]));
    }
    return plus;
}

std::vector<double> Triangle(const std::vector<double>& h)
{
    std::vector<double> t;
    t.reserve(NB_PARAMETRES * (NB_PARAMETRES + 1) / 2);
    for (int i = 0; i < NB_PARAMETRES; i++)
        for (int j = i; j < NB_PARAMETRES; j++)
            t.push_back(h[i * NB_PARAMETRES + j]);
    return t;
}

std::vector<double> Carre(const std::vector<double>& t)
{
    std::vector<double> h(NB_PARAMETRES * NB_PARAMETRES, 0.0);
    size_t k = 0;
    for (int i = 0; i < NB_PARAMETRES; i++)
        for (int j = i; j < NB_PARAMETRES; j++)
            h[i * NB_PARAMETRES + j] = t[k++];
    return h;
}

bool Complet(FichierParties& f, ModeleFichier& m, BilanApprentissage& bilan, std::string& erreur)
{
    std::vector<double> w(NB_PARAMETRES, 0.0);
    Sommes s;
    for (int iteration = 0; iteration < ITERATIONS_MAX; iteration++) {
        s = Sommes();
        if (!Passe(f, 0, f.Fin(), w, s, iteration == 0 ? &m.empreinte : nullptr, erreur))
            return false;
        if (s.positions == 0) {
            erreur = "aucune position d'une partie gagn\xe9"
                     "e \xe0 apprendre";
            return false;
        }
        std::vector<double> b = s.g;
        for (int i = 0; i < NB_PARAMETRES; i++)
            b[i] += Ridge(i) * w[i];
        bilan.iterations = iteration + 1;
        if (PasDeNewton(s.h, b, w) < PAS_FINAL)
            break;
    }
    m.octets = f.Fin();
    m.positions = s.positions;
    m.ignorees = s.ignorees;
    m.perte = s.perte / s.positions;
    m.logit = w;
    m.hessienne = Triangle(s.h);
    m.modele = ModeleDesLogits(w);
    bilan.mise = Mise::COMPLET;
    bilan.nouvelles = s.positions;
    return true;
}

// The games appended since m was fitted, the older ones standing for themselves through the
// quadratic their Hessian gives around m's weights (where their gradient, ridge included, is
// zero): Newton's method on that sum reads only the appended bytes.
bool Rafraichir(FichierParties& f, ModeleFichier& m, BilanApprentissage& bilan, std::string& erreur)
{
    const std::vector<double> ancienne = Carre(m.hessienne);
    const std::vector<double> depart = m.logit;
    std::vector<double> w = depart;
    Sommes s;
    for (int iteration = 0; iteration < ITERATIONS_MAX; iteration++) {
        s = Sommes();
        if (!Passe(f, m.octets, f.Fin(), w, s, iteration == 0 ? &m.empreinte : nullptr, erreur))
            return false;
        if (s.positions == 0)
            break;
        std::vector<double> h = s.h, b = s.g;
        for (int i = 0; i < NB_PARAMETRES; i++) {
            for (int j = i; j < NB_PARAMETRES; j++) {
                h[i * NB_PARAMETRES + j] += ancienne[i * NB_PARAMETRES + j];
                const double a = ancienne[std::min(i, j) * NB_PARAMETRES + std::max(i, j)];
                b[i] += a * (w[j] - depart[j]);
                if (j != i)
                    b[j] += a * (w[i] - depart[i]);
            }
            b[i] += Ridge(i) * (w[i] - depart[i]);
        }
        bilan.iterations = iteration + 1;
        if (PasDeNewton(h, b, w) < PAS_FINAL)
            break;
    }
    std::vector<double> h = ancienne;
    for (size_t i = 0; i < h.size(); i++)
        h[i] += s.h[i];
    if (s.positions > 0)
        m.perte = (m.perte * m.positions + s.perte) / (m.positions + s.positions);
    m.octets = f.Fin();
    m.positions += s.positions;
    m.ignorees += s.ignorees;
    m.logit = w;
    m.hessienne = Triangle(h);
    m.modele = ModeleDesLogits(w);
    bilan.mise = Mise::RAFRAICHI;
    bilan.nouvelles = s.positions;
    return true;
}

std::string Hex(uint64_t v) { return lsa::hex64(v); }

std::string Texte(const ModeleFichier& m)
{
    std::string t;
    char tampon[64];
    auto nombres = [&](const char* nom, const std::vector<double>& v) {
        t += nom;
        for (double x : v) {
            snprintf(tampon, sizeof tampon, " %.17g", x);
            t += tampon;
        }
        t += '\n';
    };
    t += std::string(ENTETE_MODELE) + " " + std::to_string(VERSION_MODELE) + "\n";
    t += "source " + std::to_string(m.octets) + " " + Hex(m.empreinte) + "\n";
    t += "positions " + std::to_string(m.positions) + " " + std::to_string(m.ignorees) + "\n";
    snprintf(tampon, sizeof tampon, "perte %.17g\n", m.perte);
    t += tampon;
    nombres("logit", m.logit);
    nombres("hessienne", m.hessienne);
    const PoidsEvaluation& p = m.modele.poids;
    t += "evaluation";
    for (int v : { p.rang, p.retard, p.retardTolere, p.centre, p.enferme, p.trait })
        t += " " + std::to_string(v);
    for (int v : m.modele.classes)
        t += " " + std::to_string(v);
    t += " " + std::to_string(m.modele.margeClasses) + "\n";
    t += "fin " + Hex(lsa::hash_bytes(t.data(), t.size())) + "\n";
    return t;
}

bool Ecrire(const std::string& nom, const ModeleFichier& m, std::string& erreur)
{
    const std::string texte = Texte(m);
    const std::string provisoire = nom + ".nouveau-" + std::to_string(getpid());
    const int fd = open(provisoire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    size_t ecrits = 0;
    while (ok && ecrits < texte.size()) {
        const ssize_t n = write(fd, texte.data() + ecrits, texte.size() - ecrits);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            ecrits += static_cast<size_t>(n);
    }
    const int cause = errno;
    if (fd >= 0 && close(fd) != 0)
        ok = false;
    if (ok && rename(provisoire.c_str(), nom.c_str()) == 0)
        return true;
    erreur = "impossible d'\xe9"
             "crire \""
        + nom + "\" : " + strerror(ok ? errno : cause);
    unlink(provisoire.c_str());
    return false;
}

// The words of one line of the model file; false when the line is not `nom` with n numbers.
bool Champs(const std::string& ligne, const char* nom, size_t n, std::vector<std::string>& mots)
{
    mots.clear();
    size_t i = 0;
    while (i <= ligne.size()) {
        const size_t j = std::min(ligne.find(' ', i), ligne.size());
        mots.push_back(ligne.substr(i, j - i));
        i = j + 1;
    }
    return mots.size() == n + 1 && mots[0] == nom;
}

bool Reel(const std::string& mot, double& v)
{
    if (mot.empty() || mot.size() > 40)
        return false;
    char* fin = nullptr;
    errno = 0;
    v = strtod(mot.c_str(), &fin);
    return errno == 0 && *fin == '\0' && std::isfinite(v);
}

bool Entier(const std::string& mot, long long min, long long max, long long& v)
{
    return LireEntierDecimal(mot, min, max, v, Signe::MOINS);
}

bool Hex64(const std::string& mot, uint64_t& v)
{
    if (mot.size() != 16)
        return false;
    v = 0;
    for (char c : mot) {
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0)
            return false;
        v = v << 4 | static_cast<uint64_t>(d);
    }
    return true;
}

bool Decoder(const std::string& texte, ModeleFichier& m)
{
    std::vector<std::string> lignes;
    size_t i = 0;
    while (i < texte.size()) {
        const size_t j = texte.find('\n', i);
        if (j == std::string::npos)
            return false;
        lignes.push_back(texte.substr(i, j - i));
        i = j + 1;
    }
    if (lignes.size() != 8)
        return false;
    std::vector<std::string> mots;
    long long a, b;
    if (!Champs(lignes[0], ENTETE_MODELE, 1, mots) || mots[1] != std::to_string(VERSION_MODELE))
        return false;
    if (!Champs(lignes[1], "source", 2, mots) || !Entier(mots[1], 0, 1LL << 50, a)
        || !Hex64(mots[2], m.empreinte))
        return false;
    m.octets = static_cast<uint64_t>(a);
    if (!Champs(lignes[2], "positions", 2, mots) || !Entier(mots[1], 1, 1LL << 50, a)
        || !Entier(mots[2], 0, 1LL << 50, b))
        return false;
    m.positions = static_cast<long>(a);
    m.ignorees = static_cast<long>(b);
    if (!Champs(lignes[3], "perte", 1, mots) || !Reel(mots[1], m.perte))
        return false;
    auto reels = [&](const std::string& ligne, const char* nom, size_t n, std::vector<double>& v) {
        if (!Champs(ligne, nom, n, mots))
            return false;
        v.assign(n, 0.0);
        for (size_t k = 0; k < n; k++)
            if (!Reel(mots[k + 1], v[k]))
                return false;
        return true;
    };
    if (!reels(lignes[4], "logit", NB_PARAMETRES, m.logit)
        || !reels(lignes[5], "hessienne", NB_PARAMETRES * (NB_PARAMETRES + 1) / 2, m.hessienne))
        return false;
    // The search's values are derived from the weights: they must be what the weights give.
    m.modele = ModeleDesLogits(m.logit);
    const std::string attendu = Texte(m);
    return attendu.compare(0, attendu.rfind("fin "), texte, 0, texte.rfind("fin ")) == 0;
}

} // namespace

ModeleAppris ModeleDesLogits(const std::vector<double>& logit)
{
    ModeleAppris m {};
    // In tenths of a row: the rows term weighs 10, as in the hand evaluation; a fit that found
    // rows worth nothing (too few games) keeps a small scale rather than an unbounded one.
    const double echelle = 10 / std::max(logit[PARAMETRE_DU_TERME[T_RANGS]], 1e-3);
    auto unites = [&](double x, int max) {
        const double v = std::round(x * echelle);
        return static_cast<int>(std::max<double>(-max, std::min<double>(max, v)));
    };
    m.poids.rang = 10;
    // The lag and the columns enter the futility margin as costs: kept at zero or above.
    m.poids.retard = std::max(0, unites(logit[PARAMETRE_DU_TERME[T_RETARD]], 1000));
    m.poids.retardTolere = RETARD_TOLERE_APPRIS;
    m.poids.centre = std::max(0, unites(logit[PARAMETRE_DU_TERME[T_CENTRE]], 1000));
    m.poids.enferme = POIDS_AJUSTES.enferme;
    m.poids.trait = unites(logit[PARAMETRE_DU_TERME[T_TRAIT]], 1000);
    int bas = 0, haut = 0;
    for (int k = 0; k < NB_CLASSES_TROUS; k++) {
        const int v = unites(logit[PREMIERE_CLASSE + k], VALEUR_CLASSE_MAX);
        m.classes[k] = static_cast<int16_t>(v);
        bas = k == 0 ? v : std::min(bas, v);
        haut = k == 0 ? v : std::max(haut, v);
    }
    m.margeClasses = haut - bas;
    return m;
}

bool LireModele(const std::string& nom, ModeleFichier& m, std::string& erreur)
{
    const int fd = open(nom.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat s;
    if (fd < 0 || fstat(fd, &s) != 0) {
        erreur = "impossible de lire \"" + nom + "\" : " + strerror(errno);
        if (fd >= 0)
            close(fd);
        return false;
    }
    std::string texte;
    bool ok = S_ISREG(s.st_mode) && s.st_size < (1 << 20);
    if (ok) {
        texte.resize(static_cast<size_t>(s.st_size));
        ok = read(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
    }
    close(fd);
    const size_t fin = texte.rfind("fin ");
    uint64_t empreinte;
    if (!ok || fin == std::string::npos || texte.size() != fin + 21 || texte.back() != '\n'
        || !Hex64(texte.substr(fin + 4, 16), empreinte)
        || empreinte != lsa::hash_bytes(texte.data(), fin) || !Decoder(texte, m)) {
        erreur = "\"" + nom
            + "\" n'est pas un mod\xe8le appris de cette version, ou il est ab\xee"
              "m\xe9";
        return false;
    }
    return true;
}

bool ModeleAJour(const std::string& parties, const ModeleFichier& m)
{
    FichierParties f(parties);
    std::string erreur;
    uint64_t empreinte = 0;
    return f.Ouvrir(erreur) && f.Fin() == m.octets
        && f.Parcourir(
            0, m.octets, &empreinte, [](const char*, size_t) {}, erreur)
        && empreinte == m.empreinte;
}

bool MettreAJourModele(const std::string& parties, const std::string& modele, bool complet,
    ModeleFichier& resultat, BilanApprentissage& bilan, std::string& erreur,
    std::string* avertissement)
{
    FichierParties f(parties);
    if (!f.Ouvrir(erreur))
        return false;
    ModeleFichier m;
    std::string pourquoi;
    bool repris = !complet && LireModele(modele, m, pourquoi);
    if (!complet && !repris && access(modele.c_str(), F_OK) == 0 && avertissement)
        *avertissement = pourquoi + " : nouvel apprentissage complet";
    if (repris && m.octets <= f.Fin()) {
        uint64_t empreinte = 0;
        if (!f.Parcourir(
                0, m.octets, &empreinte, [](const char*, size_t) {}, erreur))
            return false;
        repris = empreinte == m.empreinte;
    } else {
        repris = false;
    }
    bilan = BilanApprentissage();
    if (repris && m.octets == f.Fin()) {
        resultat = m;
        return true;
    }
    if (repris ? !Rafraichir(f, m, bilan, erreur) : !Complet(f, m, bilan, erreur))
        return false;
    if (!Ecrire(modele, m, erreur))
        return false;
    resultat = m;
    return true;
}
