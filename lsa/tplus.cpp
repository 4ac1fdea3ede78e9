// tplus: folds query words into the index's space and writes the query vector for syn.
#include "cli.h"
#include "fold.h"
#include "query_vector.h"

#include <cmath>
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
        lsa::QueryVector query;
        query.build_id = keys.build_id();
        query.scale = args.scale;
        query.values.resize(keys.rank());
        query.known_words = lsa::Folder(keys).fold(args.words, query.values.data());
        for (std::size_t c = 0; c < keys.rank(); ++c)
            query.values[c] *= std::pow(keys.singular_values()[c], args.scale);
        std::fputs(lsa::format_query_vector(query).c_str(), stdout);
    });
}
