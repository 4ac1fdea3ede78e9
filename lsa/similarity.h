#ifndef LSA_SIMILARITY_H
#define LSA_SIMILARITY_H

#include "index_files.h"
#include "query_vector.h"

#include <cstdint>
#include <functional>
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

// The documents grouped by identical vector and lengths (one position stored several times), in
// the order of their first documents, so that a pass compares each distinct vector once. Reads
// every vector: build it only from a DocumentsFile whose payload is verified.
class DocumentGroups {
public:
    explicit DocumentGroups(const DocumentsFile& documents);
    std::size_t count() const { return offsets_.size() - 1; }
    // The documents of group g, in increasing order.
    const std::uint32_t* begin(std::size_t g) const { return members_.data() + offsets_[g]; }
    const std::uint32_t* end(std::size_t g) const { return members_.data() + offsets_[g + 1]; }

private:
    std::vector<std::uint32_t> members_;
    std::vector<std::uint32_t> offsets_;
};

// For each of `queries`, exactly what best_documents returns for it, from one pass over the
// documents: each stored vector is read once and compared with every query, which is what a game
// turn asking some fifty queries of one index needs. Every cosine that can decide a rank is
// computed by best_documents' own code; a single-precision estimate only passes over documents
// that cannot enter a query's best, with a margin far wider than its rounding error.
// `threads` (at least 1) share the documents out when out's payload is already verified (see
// DocumentsFile::scan), the caller's thread being one of them; so are `groups` (of these very
// documents) used, when given. `progress`, when given, is called
// on the caller's thread between blocks with the documents scanned so far and their count; when
// it returns false the pass stops early and the result is empty. Throws as best_documents does.
std::vector<std::vector<Hit>> best_documents_of_each(const KeysFile& keys,
    const DocumentsFile& documents, const std::vector<QueryVector>& queries,
    const SearchOptions& options, unsigned threads = 1,
    const std::function<bool(std::size_t done, std::size_t total)>& progress = {},
    const DocumentGroups* groups = nullptr);

// The single-precision estimate of best_documents_of_each: the widest the processor has (the
// default), or the portable one, which the tests run too. The answers are the same.
enum class EstimateKernel { widest, portable };
extern EstimateKernel estimate_kernel;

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
