// rassembler DOSSIER...: appends the games and scores of each source folder, in order, to
// "parties.txt" and "stats.txt" of the working directory, each source whole or not at all (see
// record/rassemblement.h). Exit status: 0 when every source was appended, 1 when one was not, 2
// for a wrong command line.
#include "lsa/terminal.h"
#include "record/rassemblement.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int TCLTK = 0;
int UNIX = 0;

int main(int argc, char** argv)
{
    lsa::follow_terminal_encoding();
    const char* usage = "usage : rassembler DOSSIER...\n"
                        "ajoute \xe0 parties.txt et stats.txt du dossier courant les parties et "
                        "les scores de chaque DOSSIER, dans l'ordre, chacun en entier ou pas du "
                        "tout\n";
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::vector<std::string> dossiers(argv + 1, argv + argc);
    return Rassembler(dossiers, stdout, stderr) == 0 ? 0 : 1;
}
