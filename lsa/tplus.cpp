// tplus: folds query words into the index's space and writes the query vector for syn.
#include "cli.h"
#include "query.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return lsa::run_program("tplus", [&] {
        lsa::TplusArgs args = lsa::parse_tplus_args(argc, argv);
        if (args.help) {
            std::fputs(lsa::tplus_help, stdout);
            return;
        }
        lsa::KeysFile keys;
        lsa::check_corpus(keys);
        lsa::Folder folder(keys);
        const lsa::QueryVector query = lsa::fold_query(keys, folder, args.words, args.scale);
        std::fputs(lsa::format_query_vector(query).c_str(), stdout);
    });
}
