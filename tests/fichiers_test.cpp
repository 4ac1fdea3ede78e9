// The window's own files read and appended without blocking: regular files only, within a bound.
#include "record/fichiers.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Both tests walk this table. The reading test checks lu and texte directly, while the append test
// works out its own expectation from the file type and absent, since a file too long to read can
// still be appended to.
struct CasFichier {
    const char* nom;
    std::function<void(const fs::path&)> preparer; // puts something at the path, or nothing
    bool lu; // LireFichierBorne succeeds (bound 16 bytes)
    std::string texte; // what it reads
    bool absent;
    // Left empty where the wording isn't pinned down: the reading test then only looks for
    // "impossible" in the message.
    std::string raison; // the refusal, after the path's quoted name
};

std::vector<CasFichier> Cas()
{
    // The inner lambda captures t by value because the string passed in is gone by the time
    // preparer runs.
    auto texte
        = [](const std::string& t) { return [t](const fs::path& p) { EcrireFichier(p, t); }; };
    // The bound is inclusive: 16 bytes are read whole and 17 are refused. The messages are
    // Latin-1, so \xe9 is a single-byte e acute.
    return {
        { "regular file", texte("taille 800x600\n"), true, "taille 800x600\n", false, "" },
        { "empty file", texte(""), true, "", false, "" },
        { "exactly the bound", texte(std::string(16, 'x')), true, std::string(16, 'x'), false, "" },
        { "one byte past the bound", texte(std::string(17, 'x')), false, "", false,
            " est trop grand (plus de 16 octets)" },
        { "absent", [](const fs::path&) {}, false, "", true, "" },
        { "FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }, false, "",
            false, " n'est pas un fichier ordinaire (tube nomm\xe9)" },
        { "directory", [](const fs::path& p) { fs::create_directory(p); }, false, "", false,
            " n'est pas un fichier ordinaire (r\xe9pertoire)" },
        { "link to a FIFO",
            [](const fs::path& p) {
                ASSERT_EQ(mkfifo((p.string() + ".tube").c_str(), 0666), 0);
                // The target is a bare file name, which resolves from the link's own directory,
                // next to f.txt.
                fs::create_symlink(p.filename().string() + ".tube", p);
            },
            false, "", false, " n'est pas un fichier ordinaire (tube nomm\xe9)" },
        { "link to a file",
            [](const fs::path& p) {
                EcrireFichier(p.string() + ".vrai", "jeu fort\n");
                fs::create_symlink(p.filename().string() + ".vrai", p);
            },
            true, "jeu fort\n", false, "" },
    };
}

TEST(FichiersDeLaFenetre, LireFichierBorneRefusesAllButRegularFilesWithoutBlocking)
{
    DossierDeTravail travail("fichiers_");
    for (const CasFichier& c : Cas()) {
        SCOPED_TRACE(c.nom);
        const fs::path chemin = travail.chemin() / "f.txt";
        // remove_all deletes a link itself and not its target, so the .tube file needs a removal
        // of its own.
        fs::remove_all(chemin);
        fs::remove_all(chemin.string() + ".tube");
        c.preparer(chemin);
        // A marker value: a refused read must leave the caller's string as it was.
        std::string texte = "avant";
        ErreurFichier erreur;
        const bool lu = LireFichierBorne(chemin.c_str(), 16, texte, erreur);
        EXPECT_EQ(lu, c.lu);
        EXPECT_EQ(texte, lu ? c.texte : "avant");
        if (!lu) {
            EXPECT_EQ(erreur.absent, c.absent);
            if (!c.raison.empty())
                EXPECT_EQ(erreur.raison, "\"" + chemin.string() + "\"" + c.raison);
            else
                EXPECT_NE(erreur.raison.find("impossible"), std::string::npos) << erreur.raison;
        }
    }
}

TEST(FichiersDeLaFenetre, AjouterAuFichierAppendsToRegularFilesOnlyAndChangesNothingElse)
{
    DossierDeTravail travail("ajouter_");
    for (const CasFichier& c : Cas()) {
        SCOPED_TRACE(c.nom);
        const fs::path chemin = travail.chemin() / "f.txt";
        fs::remove_all(chemin);
        fs::remove_all(chemin.string() + ".tube");
        fs::remove_all(chemin.string() + ".vrai");
        c.preparer(chemin);
        // is_regular_file follows links, so the link to a file counts as regular; for an absent
        // path it returns false without throwing.
        const bool ordinaire = fs::is_regular_file(chemin);
        const std::string avant = ordinaire ? LireFichier(chemin) : "";
        ErreurFichier erreur;
        const bool ecrit = AjouterAuFichier(chemin.c_str(), "1700000000 2 5\n", erreur);
        // An absent file is created by the append, so it counts as a success here although reading
        // it fails.
        EXPECT_EQ(ecrit, ordinaire || c.absent) << erreur.raison;
        if (ecrit) {
            EXPECT_EQ(LireFichier(chemin), avant + "1700000000 2 5\n");
        } else {
            EXPECT_EQ(erreur.raison, "\"" + chemin.string() + "\"" + c.raison);
        }
        // The FIFO is still a FIFO: nothing was put in its place.
        if (std::string(c.nom) == "FIFO") {
            EXPECT_TRUE(fs::is_fifo(chemin));
        }
    }
}

// A file that stops growing part way (a full disk, here a size limit) is cut back to its size
// before the append: the next line starts a line of its own.
TEST(FichiersDeLaFenetre, AWriteCutShortIsSaidAndUndone)
{
    DossierDeTravail travail("coupe_");
    const fs::path chemin = travail.chemin() / "resultats.txt";
    EcrireFichier(chemin, "1700000000 2 0\n");
    struct rlimit initiale;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &initiale), 0);
    // By default SIGXFSZ ends the process; once ignored, a write past the limit fails with EFBIG
    // instead.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = initiale;
    // The file holds 15 bytes, so the limit is 20 and only 5 of the 15 new bytes fit. Only the
    // soft limit drops, which lets the process raise it again.
    limite.rlim_cur = fs::file_size(chemin) + 5;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    ErreurFichier erreur;
    const bool ecrit = AjouterAuFichier(chemin.c_str(), "1700000100 2 5\n", erreur);
    // The limit covers the whole process, so it is lifted before the checks, which may write
    // output or return early.
    setrlimit(RLIMIT_FSIZE, &initiale);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(ecrit);
    // The literal is split after \xe9 because the c that follows is a hex digit and would be taken
    // into the escape.
    EXPECT_EQ(erreur.raison,
        "\xe9"
        "criture de \""
            + chemin.string() + "\" impossible : " + std::strerror(EFBIG));
    EXPECT_EQ(LireFichier(chemin), "1700000000 2 0\n");
}

} // namespace
