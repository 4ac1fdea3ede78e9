/*
 * Builds board positions for the tests and manages their files, scratch folders and process-wide
 * settings. A piece is recorded twice, in its cell and in its own position, so fixtures clear the
 * old cells first and then write both records. The folder classes stack by inheritance, and each
 * destructor undoes its own layer before its base's runs.
 */
#include "tests/aides.h"

#include "record/coups.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Clears only the cell: the piece keeps its old position until it is placed again. Calling this
// after another piece has landed there would erase that piece.
void Liberer(Rizev_Virovoves& jeu, int n)
{
    const Point q = jeu.pions[n].position;
    jeu.damier.Plateau[q.Y][q.X] = TROU_VIDE;
}

void Poser(Rizev_Virovoves& jeu, int n, Point p)
{
    // The bounds come first so that the grid is not indexed outside its range.
    if (p.Y < 0 || p.Y >= NB_LIGNES || p.X < 0 || p.X >= NB_COLONNES
        || jeu.damier.Plateau[p.Y][p.X] != TROU_VIDE)
        throw std::logic_error("the fixture puts piece " + std::to_string(n) + " on ("
            + std::to_string(p.X) + ", " + std::to_string(p.Y) + "), which is no free hole");
    jeu.pions[n].Placer(p.Y, p.X);
    jeu.damier.Plateau[p.Y][p.X] = n;
}

// The start position with the empty holes of rows 5 and 6 filled by code 19, but (9, 5) when
// libre.
Rizev_Virovoves Rangees5Et6Prises(bool libre)
{
    Rizev_Virovoves jeu;
    // Holes lie on every other column, odd in row 5 and even in row 6. With libre, x = 9 stays
    // empty and 11, 13, 15 and 17 get 19.
    for (int x = 9; x <= 17; x += 2)
        jeu.damier.Plateau[5][x] = libre && x == 9 ? TROU_VIDE : 19;
    for (int x = 8; x <= 18; x += 2)
        jeu.damier.Plateau[6][x] = 19;
    return jeu;
}

} // namespace

Rizev_Virovoves Poser(std::initializer_list<Pose> poses)
{
    Rizev_Virovoves jeu;
    for (const Pose& p : poses)
        Liberer(jeu, p.n);
    for (const Pose& p : poses)
        Poser(jeu, p.n, Point(p.x, p.y));
    return jeu;
}

Rizev_Virovoves PlacerCamps(const std::vector<Point>& camp0, const std::vector<Point>& camp5)
{
    // Checked before the loops below index both lists up to 9.
    if (camp0.size() != 10 || camp5.size() != 10)
        throw std::logic_error("the fixture gives " + std::to_string(camp0.size()) + " and "
            + std::to_string(camp5.size()) + " holes, not ten for each side");
    Rizev_Virovoves jeu;
    for (int n : { 0, 50 })
        for (int k = 0; k < 10; k++)
            Liberer(jeu, n + k);
    for (int k = 0; k < 10; k++) {
        Poser(jeu, k, camp0[k]);
        Poser(jeu, 50 + k, camp5[k]);
    }
    return jeu;
}

void Disperser(Rizev_Virovoves& jeu, const std::vector<Point>& trous)
{
    for (int n : { 0, 50 })
        for (int k = 0; k < 10; k++)
            Liberer(jeu, n + k);
    for (int n : { 0, 50 })
        for (int k = 0; k < 10; k++) {
            Point p;
            // Loops until a free hole comes up, so it would never end if none were left. Each
            // retry uses one more draw.
            do
                p = trous[rand() % trous.size()];
            while (jeu.damier.Plateau[p.Y][p.X] != TROU_VIDE);
            jeu.damier.Plateau[p.Y][p.X] = n + k;
            jeu.pions[n + k].Placer(p.Y, p.X);
        }
}

Rizev_Virovoves Emmure() { return Rangees5Et6Prises(false); }

Rizev_Virovoves Etroit() { return Rangees5Et6Prises(true); }

std::string LireFichier(const fs::path& chemin)
{
    return LireFichierSiPresent(chemin).value_or("");
}

std::optional<std::string> LireFichierSiPresent(const fs::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        return std::nullopt;
    std::ostringstream o;
    // An empty file sets the fail bit on o, yet o.str() still returns "", which stays distinct
    // from nullopt.
    o << f.rdbuf();
    return o.str();
}

void EcrireFichier(const fs::path& chemin, const std::string& texte)
{
    // The temporary stream closes at the end of this statement, so a read that follows sees the
    // bytes.
    std::ofstream(chemin, std::ios::binary) << texte;
}

std::vector<std::string> Lignes(const std::string& texte)
{
    std::vector<std::string> l;
    std::istringstream s(texte);
    // "a\n\nb" gives "a", "" and "b"; an empty text gives no line.
    for (std::string ligne; std::getline(s, ligne);)
        l.push_back(ligne);
    return l;
}

DossierTemporaire::DossierTemporaire(const std::string& prefixe)
{
    std::string modele = (fs::temp_directory_path() / (prefixe + "XXXXXX")).string();
    // mkdtemp writes the chosen name over the six X's, hence the modifiable string.
    if (mkdtemp(modele.data()) == nullptr)
        throw std::runtime_error("cannot make a folder " + modele + ": " + std::strerror(errno));
    chemin_ = modele;
}

DossierTemporaire::~DossierTemporaire()
{
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(chemin_, ec);
}

DossierDeTravail::DossierDeTravail(const std::string& prefixe)
    : DossierTemporaire(prefixe)
    , ancien_(fs::current_path())
{
    fs::current_path(chemin());
}

DossierDeTravail::~DossierDeTravail()
{
    std::error_code ec;
    fs::current_path(ancien_, ec);
}

TourParExperience::TourParExperience(const std::string& prefixe)
    : DossierDeTravail(prefixe)
{
    const char* path = std::getenv("PATH");
    // Copied at once, because a later setenv may invalidate getenv's pointer.
    pathDeDepart_ = path != nullptr ? path : "/usr/bin:/bin";
    InitCoups();
    UNIX = 1;
}

bool TourParExperience::OutilsConstruits()
{
    const char* bin = std::getenv("DAMES_BIN_DIR");
    if (bin == nullptr || !fs::exists(fs::path(bin) / "tplus"))
        return false;
    // Built from the saved PATH, so repeated calls don't pile up prefixes.
    setenv("PATH", (std::string(bin) + ":" + pathDeDepart_).c_str(), 1);
    return true;
}

TourParExperience::~TourParExperience()
{
    UNIX = 0;
    InitCoups();
    setenv("PATH", pathDeDepart_.c_str(), 1);
    unsetenv("RIZEV_LSA");
}
