// Helpers shared by the tests and the benchmarks: hand-made positions, files and scratch folders,
// the count of rand() draws, and the hash of the fingerprints. None needs GoogleTest, so the
// benchmarks link them too: a fixture that cannot be built throws, and GoogleTest fails the test
// that asked for it with the exception's message.
#ifndef TESTS_AIDES_H
#define TESTS_AIDES_H

#include "board/dames.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// ---- Positions -------------------------------------------------------------------------------

// Piece n moved to column x, row y.
struct Pose {
    int n, x, y;
};

// A new game with the listed pieces moved to the given holes; the holes they leave are emptied
// before any piece lands. Throws std::logic_error when a landing hole is not free (off the star,
// taken by a piece that stays, or given twice).
Rizev_Virovoves Poser(std::initializer_list<Pose> poses);

// Sides 0 and 5 on the given holes, ten each in piece-number order, the four other sides where
// they start. Throws std::logic_error unless each list holds ten free holes.
Rizev_Virovoves PlacerCamps(const std::vector<Point>& camp0, const std::vector<Point>& camp5);

// The start position with the empty holes of rows 5 and 6 filled by a fixed piece (code 19,
// written on the cells alone): side 0 cannot move.
Rizev_Virovoves Emmure();

// The same with (9, 5) left free: side 0 has five moves, all through that hole, which keeps the
// tests that ask the toolkit about every candidate short.
Rizev_Virovoves Etroit();

// Takes sides 0 and 5 off the board, then puts pieces 0 to 9 and 50 to 59, in this order, each on
// a hole drawn from trous with rand() until a free one comes up: the same positions for the same
// srand() seed. trous must hold at least twenty holes that stay free.
void Disperser(Rizev_Virovoves& jeu, const std::vector<Point>& trous);

// ---- rand() ----------------------------------------------------------------------------------

// How many rand() draws f takes after srand(graine): the place of the next three draws in the
// sequence, -1 when they are not among its first 200000 draws.
template <class F> int Tirages(unsigned graine, F f)
{
    srand(graine);
    std::vector<int> suite(200000);
    for (int& r : suite)
        r = rand();
    srand(graine);
    f();
    const int a = rand(), b = rand(), c = rand();
    for (size_t i = 0; i + 2 < suite.size(); i++)
        if (suite[i] == a && suite[i + 1] == b && suite[i + 2] == c)
            return static_cast<int>(i);
    return -1;
}

// ---- Files and folders -----------------------------------------------------------------------

// The bytes of a file, "" when it cannot be read.
std::string LireFichier(const std::filesystem::path& chemin);

// The bytes of a file, nothing when it cannot be opened.
std::optional<std::string> LireFichierSiPresent(const std::filesystem::path& chemin);

// Replaces the file's bytes with texte.
void EcrireFichier(const std::filesystem::path& chemin, const std::string& texte);

// The lines of a text, without their '\n'; a last line without one counts.
std::vector<std::string> Lignes(const std::string& texte);

// A new folder in the system's temporary folder, named prefixe and six random characters, removed
// with everything in it when the object goes. Throws std::runtime_error when it cannot be made.
class DossierTemporaire {
public:
    explicit DossierTemporaire(const std::string& prefixe);
    ~DossierTemporaire();
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }

private:
    std::filesystem::path chemin_;
};

// A temporary folder that is the current folder for the object's lifetime; the previous current
// folder comes back before the folder is removed.
class DossierDeTravail : public DossierTemporaire {
public:
    explicit DossierDeTravail(const std::string& prefixe);
    ~DossierDeTravail();

private:
    std::filesystem::path ancien_;
};

// The setting of a turn by experience as the graphical program plays it, for one test: a working
// folder of its own, the UNIX flag set and an empty record. At the end the flag is cleared, the
// record emptied, PATH put back and RIZEV_LSA unset, then the folder goes.
class TourParExperience : public DossierDeTravail {
public:
    explicit TourParExperience(const std::string& prefixe);
    ~TourParExperience();

    // PATH as it was at the start ("/usr/bin:/bin" when unset).
    const std::string& PathDeDepart() const { return pathDeDepart_; }
    // Puts the built toolkit (the folder DAMES_BIN_DIR names, as CTest sets it) first on the PATH
    // of the start; false, PATH unchanged, when it names no folder holding tplus.
    bool OutilsConstruits();

private:
    std::string pathDeDepart_;
};

// ---- Fingerprints ----------------------------------------------------------------------------

// FNV-1a, 64 bits, the hash of every fingerprint. Octets() goes byte by byte (a file, an
// output); Mot() takes a whole number in one step, as the game fingerprints do.
class Fnv1a {
public:
    static constexpr uint64_t DEPART = 0xcbf29ce484222325ull;
    static constexpr uint64_t PREMIER = 0x100000001b3ull;

    explicit Fnv1a(uint64_t h = DEPART)
        : h_(h)
    {
    }
    Fnv1a& Octets(const std::string& octets)
    {
        for (unsigned char c : octets)
            Mot(c);
        return *this;
    }
    Fnv1a& Mot(uint64_t v)
    {
        h_ = (h_ ^ v) * PREMIER;
        return *this;
    }
    uint64_t Valeur() const { return h_; }

private:
    uint64_t h_;
};

#endif
