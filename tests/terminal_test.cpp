// The programs' accents on a terminal: converted to UTF-8 when the terminal's locale is UTF-8,
// the specified Latin-1 bytes everywhere else (a pipe, a file, a terminal of another locale).
// The programs run on a pseudo-terminal, as in a terminal window, and through a pipe.
#include "lsa/terminal.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Sortie {
    std::string texte;
    int statut = -1;
};

// Runs the shell command with the pseudo-terminal as its standard input, output and error,
// which pass the bytes as they are (no line-end translation); all it wrote until it ended.
Sortie SurUnTerminal(const std::string& commande)
{
    Sortie s;
    struct termios brut { };
    cfmakeraw(&brut);
    int maitre = -1;
    const pid_t pid = forkpty(&maitre, nullptr, &brut, nullptr);
    if (pid < 0)
        return s;
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", commande.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    char tampon[4096];
    for (;;) {
        const ssize_t n = read(maitre, tampon, sizeof tampon);
        if (n > 0)
            s.texte.append(tampon, static_cast<size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break; // EIO once the last writer on the terminal's side has closed it
    }
    close(maitre);
    int etat = 0;
    if (waitpid(pid, &etat, 0) == pid && WIFEXITED(etat))
        s.statut = WEXITSTATUS(etat);
    return s;
}

Sortie DansUnTube(const std::string& commande)
{
    Sortie s;
    FILE* f = popen(commande.c_str(), "r");
    if (f == nullptr)
        return s;
    char tampon[4096];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
        s.texte.append(tampon, n);
    const int etat = pclose(f);
    if (WIFEXITED(etat))
        s.statut = WEXITSTATUS(etat);
    return s;
}

class Terminal : public testing::Test {
protected:
    void SetUp() override
    {
        const char* bin = getenv("DAMES_BIN_DIR");
        if (bin == nullptr)
            GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built programs";
        bin_ = bin;
    }
    std::string bin_;
};

// A batch of one game, the same seed each time: on a UTF-8 terminal its whole output is the
// Latin-1 one converted, and nothing else changes; in the C locale and through a pipe it is
// Latin-1.
TEST_F(Terminal, VirovoveWritesUtf8ToAUtf8TerminalAndLatin1Elsewhere)
{
    const DossierTemporaire utf8("terminal_test_"), c("terminal_test_"), tube("terminal_test_");
    auto commande = [this](const DossierTemporaire& d, const char* locale) {
        return "cd '" + d.chemin().string() + "' && LC_ALL=" + locale
            + " VIROVOVE_SEED=3 VIROVOVE_GAMES=1 '" + bin_ + "/virovove' < /dev/null";
    };
    const Sortie latin1 = DansUnTube(commande(tube, "C.UTF-8"));
    ASSERT_EQ(latin1.statut, 1);
    ASSERT_NE(latin1.texte.find("\xe0 vous de jouer"), std::string::npos);
    EXPECT_EQ(latin1.texte.find("\xc3\xa0"), std::string::npos) << "a pipe gets Latin-1";

    const Sortie terminal = SurUnTerminal(commande(utf8, "C.UTF-8"));
    EXPECT_EQ(terminal.statut, 1);
    EXPECT_NE(terminal.texte.find("\xc3\xa0 vous de jouer"), std::string::npos);
    EXPECT_TRUE(terminal.texte == lsa::latin1_to_utf8(latin1.texte)) << "the same bytes, converted";

    const Sortie autre = SurUnTerminal(commande(c, "C"));
    EXPECT_EQ(autre.statut, 1);
    EXPECT_TRUE(autre.texte == latin1.texte) << "a terminal of another codeset gets Latin-1";
    // The files stay the specified bytes whatever the terminal.
    EXPECT_EQ(LireFichier((utf8.chemin() / "parties.txt").string()),
        LireFichier((tube.chemin() / "parties.txt").string()));
}

// The toolkit's messages on standard error: a Latin-1 name is shown in UTF-8, a name typed in
// UTF-8 as it was typed; through a pipe, the bytes as they came.
TEST_F(Terminal, ToolkitErrorsNameFilesRightOnAUtf8Terminal)
{
    const DossierTemporaire d("terminal_test_");
    const struct {
        const char* nom;
        const char* terminal; // what the UTF-8 terminal shows of the name
    } cas[] = {
        { "absent-\xe9t\xe9.txt", "absent-\xc3\xa9t\xc3\xa9.txt" },
        { "absent-\xc3\xa9t\xc3\xa9.txt", "absent-\xc3\xa9t\xc3\xa9.txt" },
    };
    for (const auto& c : cas) {
        const std::string commande = "cd '" + d.chemin().string() + "' && LC_ALL=C.UTF-8 '" + bin_
            + "/pindex' '" + c.nom + "' 2>&1";
        const Sortie terminal = SurUnTerminal(commande);
        EXPECT_EQ(terminal.statut, 1) << c.nom;
        EXPECT_NE(terminal.texte.find(std::string("'") + c.terminal + "'"), std::string::npos)
            << terminal.texte;
        const Sortie tube = DansUnTube(commande);
        EXPECT_EQ(tube.statut, 1) << c.nom;
        EXPECT_NE(tube.texte.find(std::string("'") + c.nom + "'"), std::string::npos) << tube.texte;
    }
}

} // namespace
