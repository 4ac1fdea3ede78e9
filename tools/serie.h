// The games of a tournament played by child processes, several at once: the strong player's
// tables and the game record are process-wide, so processes, not threads, run games side by side.
#ifndef SERIE_H
#define SERIE_H

#include "tools/options.h"
#include "tools/partie.h"

#include <poll.h>
#include <string>
#include <sys/types.h>
#include <vector>

// One line of text per game, no line end: its number i (from 0) and what JouerPartie returned.
std::string Ecrire(int i, const ResultatPartie& r);
// False when ligne is not a line Ecrire wrote.
bool Lire(const std::string& ligne, int& i, ResultatPartie& r);

// Starts o.jobs processes at construction. Process j plays the pairs of games k = j, j + jobs,
// ... (games 2k and 2k + 1, A on side 0 in the first), game i with the seed o.graine + i and
// the opening seed o.graine + 2 (i / 2). Their standard output is the caller's at that time.
class Serie {
public:
    explicit Serie(const Options& o);
    ~Serie() { Arreter(); }
    // The next finished game's line, in the order they end; false when every process is done.
    bool Suivante(std::string& ligne);
    // Ends the processes still playing and waits for all. True when every one had finished its
    // games and exited cleanly.
    bool Arreter();

private:
    struct Processus {
        pid_t pid;
        int fd;
        std::string tampon;
    };
    // Takes the first complete line any process has sent; false when none has one yet.
    bool LigneRecue(std::string& ligne);
    // The pipes still open, to wait on.
    std::vector<pollfd> Attentes() const;
    // Reads what the process of pipe fd sent; closes the pipe at its end or on an error.
    void Recevoir(int fd);
    std::vector<Processus> processus;
    bool complets = true;
};

#endif
