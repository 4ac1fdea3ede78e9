/*
 * Answers a word query in two stages, folding the words into a vector stamped with the index's
 * build id and ranking documents against it, with a check of the values in between when both run
 * together.
 */
#include "query.h"

#include "error.h"

#include <cmath>
#include <string>

namespace lsa {

QueryVector fold_query(
    const KeysFile& keys, Folder& folder, const std::vector<std::string_view>& words, int scale)
{
    QueryVector query;
    query.build_id = keys.build_id();
    query.scale = scale;
    query.values.resize(keys.rank());
    query.known_words = folder.fold(words, query.values.data());
    // For a singular value of 4, a coordinate of 3 becomes 0.75 at scale -1, stays 3 at 0 and
    // becomes 12 at 1.
    for (std::size_t c = 0; c < keys.rank(); ++c)
        query.values[c] *= std::pow(keys.singular_values()[c], scale);
    return query;
}

std::vector<Hit> rank_documents(const KeysFile& keys, const DocumentsFile& documents,
    const QueryVector& query, const SearchOptions& options)
{
    std::vector<Hit> hits = best_documents(keys, documents, query, options);
    check_hit_lines(keys, documents, hits);
    return hits;
}

void check_query_values(const QueryVector& query)
{
    for (std::size_t c = 0; c < query.values.size(); ++c) {
        const double v = query.values[c];
        // isnormal is false for zero too, so zero is let through by its own test; a subnormal such
        // as 1e-310 is refused.
        if (!std::isfinite(v) || (v != 0 && !std::isnormal(v)))
            throw Error("query vector coordinate " + std::to_string(c + 1) + " of "
                + std::to_string(query.values.size()) + " cannot be passed to syn");
    }
}

std::vector<Hit> similar_documents(const KeysFile& keys, const DocumentsFile& documents,
    Folder& folder, const std::vector<std::string_view>& words, int scale,
    const SearchOptions& options)
{
    const QueryVector query = fold_query(keys, folder, words, scale);
    check_query_values(query);
    return rank_documents(keys, documents, query, options);
}

}
