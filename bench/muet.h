// Silences standard output for the benchmarks: the turns print their dots and the boards.
#ifndef BENCH_MUET_H
#define BENCH_MUET_H

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// Sends standard output to /dev/null while alive.
class Muet {
public:
    Muet()
    {
        fflush(stdout);
        sauve_ = dup(1);
        int nul = open("/dev/null", O_WRONLY);
        if (nul >= 0) {
            dup2(nul, 1);
            close(nul);
        }
    }
    ~Muet()
    {
        fflush(stdout);
        if (sauve_ >= 0) {
            dup2(sauve_, 1);
            close(sauve_);
        }
    }

private:
    int sauve_;
};

#endif
