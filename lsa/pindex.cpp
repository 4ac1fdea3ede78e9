// pindex: builds the term space of the index (keys.dat, RUN_SUMMARY) from a corpus.
#include "cli.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return lsa::run_program("pindex", [&] {
        lsa::PindexArgs args = lsa::parse_pindex_args(argc, argv);
        if (args.help)
            std::fputs(lsa::pindex_help, stdout);
        else
            lsa::build_term_space(args.options);
    });
}
