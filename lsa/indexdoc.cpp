// indexdoc: folds the documents of the corpus into the term space and writes out.
#include "cli.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return lsa::run_program("indexdoc", [&] {
        lsa::IndexdocArgs args = lsa::parse_indexdoc_args(argc, argv);
        if (args.help)
            std::fputs(lsa::indexdoc_help, stdout);
        else
            lsa::index_documents(args.corpus);
    });
}
