#ifndef LSA_SIMILARITY_H
#define LSA_SIMILARITY_H

#include "index_files.h"
#include "query_vector.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace lsa {

struct SearchOptions {
    // syn -S: compare Sigma_k v (the documents' projections U_k^T a_j) rather than v itself.
    bool scale_by_singular_values = false;
    // syn -d: only documents numbered first..last.
    std::uint32_t first = 0;
    std::uint32_t last = std::numeric_limits<std::uint32_t>::max();
    // syn -n: how many of the best to return; 0 for all.
    std::size_t count = 10;
};

// Similarity in millionths: round(1e6 * (1 + cosine) / 2), so 0..1000000, printed "0.xxxxxx".
struct Hit {
    std::uint32_t number;
    std::uint32_t similarity;
};

// Scores the documents of `documents` that options select against `query` by cosine in the
// reduced space, and returns the best options.count of them, ordered as `sort -r -k3` orders
// syn's lines: similarity descending, equal similarities by document number descending (the
// later game first). Ranking on the rounded similarity keeps that order and the choice of the
// best identical to what sort and head see. A zero query or document has no cosine and is
// skipped, so a query without a known word returns nothing. Throws Error when the query comes
// from another build or has the wrong rank.
std::vector<Hit> best_documents(const KeysFile& keys, const DocumentsFile& documents,
    const QueryVector& query, const SearchOptions& options);

// Throws Error unless the lines of the corpus keys.dat names that `hits` answer with are still
// the very lines out was made from: a game file edited in place keeps its size and its last bytes
// (which check_corpus looks at) yet may hold another position, or another score, on an answered
// line. A few lines read, whatever the corpus's size. An index without a corpus name, or a
// document without a recorded line, is not checked.
void check_hit_lines(
    const KeysFile& keys, const DocumentsFile& documents, const std::vector<Hit>& hits);

// Digits of the largest document number: all numbers printed zero-padded to this width compare
// as text the way they do as numbers, in any locale.
int number_width(std::uint32_t max_number);

// One line of syn's output: "<number, zero-padded to width> <line of the corpus> <similarity>\n",
// e.g. "0003 35 0.998765\n" (the similarity is field 3, fixed width, never negative).
std::string format_hit(const Hit& hit, int width, Layout layout);

}

#endif
