// The fitting tool: its positions files are read whole or refused, written a game at a time or
// not at all, and a version means a player the tournament knows.
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Runs the fitting tool as a separate process and judges it by its exit status, its two output
// streams and the files it leaves. The tests take a fresh temporary folder, call Lancer, which
// sends both streams to files in that folder, and compare what comes back in a Sortie. Positions
// come either from the tool's own parties command or from text built with DEPART and Repete, and
// poids then reads them. Expected messages are compared as bytes, with accented letters written as
// one-byte escapes.
struct Sortie {
    int statut;
    std::string texte; // standard output
    std::string erreurs; // standard error
};

// Runs the tool through the shell in folder dossier; avant comes first on the line (a ulimit).
Sortie Lancer(
    const std::string& dossier, const std::string& arguments, const std::string& avant = "")
{
    // The redirections belong to the tool's own command, the last of the chain, so a limit set in
    // avant holds for the tool while the && links skip it if the cd or the limit fails.
    const std::string commande = "cd '" + dossier + "' && " + avant + "'" AJUSTE_BINAIRE "' "
        + arguments + " >sortie.txt 2>erreurs.txt";
    // Two shells read this text: the one system starts removes the double quotes, then the inner
    // sh splits the words. A double quote, a dollar sign or a backquote in arguments or avant
    // would be taken by the first shell.
    const int s = system(("sh -c \"" + commande + "\"").c_str());
    // -1 is no exit status, so a shell that did not end normally fails any comparison with 0, 1 or
    // 2.
    return Sortie { WIFEXITED(s) ? WEXITSTATUS(s) : -1, LireFichier(dossier + "/sortie.txt"),
        LireFichier(dossier + "/erreurs.txt") };
}

// The start position, camp 0 to move, a draw: both camps in their home points.
const std::string DEPART = "0 1 0 1 2 3 4 5 6 7 8 9 111 112 113 114 115 116 117 118 119 120";

std::string Repete(const std::string& ligne, int n)
{
    std::string texte;
    for (int i = 0; i < n; i++)
        texte += ligne + "\n";
    return texte;
}

} // namespace

TEST(Ajuste, FitsOnEveryPositionOfTheFiles)
{
    const DossierTemporaire dossier("ajuste_test_");
    const std::string d = dossier.chemin().string();
    ASSERT_EQ(Lancer(d, "parties a.txt 2 100 1").statut, 0);
    ASSERT_EQ(Lancer(d, "parties b.txt 1 100 7 1").statut, 0);
    const size_t a = Lignes(LireFichier(d + "/a.txt")).size(),
                 b = Lignes(LireFichier(d + "/b.txt")).size();
    // These floors keep the sum below from being met by two nearly empty files.
    ASSERT_GT(a, 50u);
    ASSERT_GT(b, 20u);
    Sortie s = Lancer(d, "poids a.txt b.txt");
    EXPECT_EQ(s.statut, 0) << s.erreurs;
    // rfind with position 0 matches at the start of the text and nowhere else: with 60 and 25
    // lines the output must begin with "85 positions".
    EXPECT_EQ(s.texte.rfind(std::to_string(a + b) + " positions\n", 0), 0u)
        << s.texte.substr(0, 80);
    // A division by zero in floating point does not stop a program; it would show up as nan in the
    // printed result, with status 0.
    EXPECT_EQ(s.texte.find("nan"), std::string::npos);
}

TEST(Ajuste, RefusesAPositionsFileThatIsNotWholeNamingItsLine)
{
    const DossierTemporaire dossier("ajuste_test_");
    const std::string d = dossier.chemin().string();
    const std::string illisible = "position illisible (22 entiers attendus";
    // 130 good lines; line 4 replaced by the case's, unless it says otherwise.
    struct {
        std::string nom;
        // Most texts are cut out of DEPART by offset: character 0 is the camp, character 2 the
        // result, and the last three are the hole 120. Changing DEPART's layout moves these cuts.
        std::string texte;
        std::string message; // after 'ajuste : "<file>"'
    } cas[] = {
        { "lettre", "0 1 0 1 2 x 4 5 6 7 8 9 111 112 113 114 115 116 117 118 119 120",
            ", ligne 4 : " + illisible },
        { "21 nombres", "0 1 0 1 2 3 4 5 6 7 8 9 111 112 113 114 115 116 117 118 119",
            ", ligne 4 : " + illisible },
        { "23 nombres", DEPART + " 5", ", ligne 4 : " + illisible },
        { "camp 2", "2" + DEPART.substr(1), ", ligne 4 : " + illisible },
        { "résultat 3", "0 3" + DEPART.substr(3), ", ligne 4 : " + illisible },
        { "trou 121", DEPART.substr(0, DEPART.size() - 3) + "121", ", ligne 4 : " + illisible },
        { "trou répété", "0 1 0 0 2 3 4 5 6 7 8 9 111 112 113 114 115 116 117 118 119 120",
            ", ligne 4 : " + illisible },
        { "trou d'un pion fixe", "0 1 10 1 2 3 4 5 6 7 8 9 111 112 113 114 115 116 117 118 119 120",
            ", ligne 4 : " + illisible },
        { "signe", "0 1 +0 1 2 3 4 5 6 7 8 9 111 112 113 114 115 116 117 118 119 120",
            ", ligne 4 : " + illisible },
        { "deux blancs", "0  1 0 1 2 3 4 5 6 7 8 9 111 112 113 114 115 116 117 118 119 120",
            ", ligne 4 : " + illisible },
        { "blanc final", DEPART + " ", ", ligne 4 : " + illisible },
        { "retour chariot", DEPART + "\r", ", ligne 4 : " + illisible },
        { "ligne vide", "", ", ligne 4 : " + illisible },
        { "octet nul", DEPART.substr(0, 5) + std::string(1, '\0') + DEPART.substr(6),
            ", ligne 4 : " + illisible },
    };
    for (auto& c : cas) {
        std::string texte = Repete(DEPART, 3) + c.texte + "\n" + Repete(DEPART, 126);
        EcrireFichier(d + "/p.txt", texte);
        Sortie s = Lancer(d, "poids p.txt");
        EXPECT_EQ(s.statut, 1) << c.nom;
        EXPECT_EQ(s.texte, "") << c.nom << ": no fit on part of the file";
        // A prefix test, because illisible holds just the beginning of the tool's message.
        EXPECT_EQ(s.erreurs.rfind("ajuste : \"p.txt\"" + c.message, 0), 0u)
            << c.nom << ": " << s.erreurs;
    }

    // The file as a whole: empty, cut, not a file; one bad file among good ones.
    EcrireFichier(d + "/bon.txt", Repete(DEPART, 130));
    EcrireFichier(d + "/vide.txt", "");
    // Two whole lines, then 30 characters without a newline: the cut line is number 3.
    EcrireFichier(d + "/coupe.txt", Repete(DEPART, 2) + DEPART.substr(0, 30));
    mkdir((d + "/dossier").c_str(), 0777);
    struct {
        std::string arguments;
        // A \x escape swallows the hexadecimal digits after it, so a literal must be closed before
        // a following letter from a to f.
        std::string message;
    } fichiers[] = {
        { "poids vide.txt", "ajuste : \"vide.txt\" ne contient aucune position\n" },
        { "poids bon.txt vide.txt", "ajuste : \"vide.txt\" ne contient aucune position\n" },
        { "poids coupe.txt",
            "ajuste : \"coupe.txt\", ligne 3 : ligne coup\xe9"
            "e, sans fin de ligne\n" },
        { "poids dossier", "ajuste : lecture de \"dossier\" impossible : Is a directory\n" },
        { "poids bon.txt absent.txt",
            "ajuste : impossible de lire \"absent.txt\" : No such file or directory\n" },
    };
    for (auto& c : fichiers) {
        Sortie s = Lancer(d, c.arguments);
        EXPECT_EQ(s.statut, 1) << c.arguments;
        EXPECT_EQ(s.texte, "") << c.arguments;
        EXPECT_EQ(s.erreurs, c.message) << c.arguments;
    }
}

TEST(Ajuste, AFailedWriteLeavesTheFileAsItWas)
{
    const DossierTemporaire dossier("ajuste_test_");
    const std::string d = dossier.chemin().string();
    ASSERT_EQ(Lancer(d, "parties p.txt 1 100 1").statut, 0);
    // The file as the first, successful run left it is the reference for the comparison after the
    // failed one.
    const std::string avant = LireFichier(d + "/p.txt");
    ASSERT_GT(avant.size(), 2000u);
    // A file size limit of the existing size and one block: the next game's lines, several
    // blocks long, are cut by the limit, as by a full disk.
    const std::string limite
        = "ulimit -f " + std::to_string(avant.size() / 1024 + 1) + " && trap '' XFSZ && ";
    // Past a file size limit the system sends XFSZ, which kills a process by default. Ignored in
    // the shell, the signal stays ignored in the tool, whose write then fails with "File too
    // large" and can be reported.
    Sortie s = Lancer(d, "parties p.txt 3 100 2", limite);
    EXPECT_EQ(s.statut, 1);
    EXPECT_NE(s.erreurs.find("ajuste : \xe9"
                             "criture de \"p.txt\" impossible : File too large ; la "
                             "partie en cours n'y est pas, les pr\xe9"
                             "c\xe9"
                             "dentes y restent\n"),
        std::string::npos)
        << s.erreurs;
    // Equality also shows that the run appends: the lines of the first run are still there.
    // EXPECT_TRUE keeps a failure from printing both files.
    EXPECT_TRUE(LireFichier(d + "/p.txt") == avant) << "cut back to its whole lines";

    // On Linux /dev/full refuses writes with "No space left on device", which gives a full disk
    // without filling one.
    Sortie plein = Lancer(d, "parties /dev/full 1 100 1");
    EXPECT_EQ(plein.statut, 1);
    EXPECT_NE(plein.erreurs.find("ajuste : \xe9"
                                 "criture de \"/dev/full\" impossible : No space left on device"),
        std::string::npos)
        << plein.erreurs;
}

TEST(Ajuste, PlaysOnlyAVersionTheTournamentKnows)
{
    const DossierTemporaire dossier("ajuste_test_");
    const std::string d = dossier.chemin().string();
    struct {
        const char* version;
        // Status 2 marks a refused argument, where the failures of reading and writing above give
        // 1. 7 is the first unknown number, so a new frozen version changes this table.
        int statut;
    } cas[] = { { "0", 0 }, { "1", 0 }, { "6", 0 }, { "7", 2 }, { "99", 2 }, { "1000000", 2 } };
    for (auto& c : cas) {
        const std::string fichier = std::string("v") + c.version + ".txt";
        Sortie s = Lancer(d, "parties " + fichier + " 1 50 1 " + c.version);
        EXPECT_EQ(s.statut, c.statut) << c.version << " " << s.erreurs;
        if (c.statut == 0)
            continue;
        // The expected text stops before the highest version, so this check does not depend on how
        // many there are.
        EXPECT_EQ(s.erreurs.rfind(std::string("ajuste : version ") + c.version
                          + " inconnue (0 pour la version actuelle, 1 \xe0 ",
                      0),
            0u)
            << s.erreurs;
        // The version must be checked before the output file is created, or a refused run would
        // leave an empty file behind.
        EXPECT_FALSE(LireFichierSiPresent(d + "/" + fichier)) << c.version << ": nothing written";
    }
}
