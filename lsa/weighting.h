#ifndef LSA_WEIGHTING_H
#define LSA_WEIGHTING_H

#include <cstdint>
#include <optional>
#include <string_view>

namespace lsa {

// Entry (term i, document j) of the matrix is local(tf_ij) * global(i). The same weights apply to
// the documents (indexdoc) and to a query (tplus), so a stored line folded in as a query lands
// exactly on its own document. The numeric values are stored in the index files.
enum class LocalWeight : std::uint32_t {
    tf = 1, // tf
    log = 2, // log(1 + tf)
    binary = 3, // 1 when the term occurs
};

enum class GlobalWeight : std::uint32_t {
    none = 1, // 1
    idf = 2, // log2(n / df) + 1
    // 1 + sum_j p_ij log p_ij / log n with p_ij = tf_ij / gf_i: 0 for a term spread evenly over
    // all n documents, 1 for a term of a single document, and 1 for every term when n <= 1.
    entropy = 3,
};

const char* name_of(LocalWeight weight);
const char* name_of(GlobalWeight weight);
std::optional<LocalWeight> parse_local_weight(std::string_view name);
std::optional<GlobalWeight> parse_global_weight(std::string_view name);

double local_weight(LocalWeight weight, std::uint32_t tf);

// What global weights need to know about one term, gathered in one pass over the documents.
struct TermStats {
    std::uint32_t df = 0; // documents holding the term
    std::uint64_t gf = 0; // occurrences over all documents
    double tf_log_tf = 0; // sum over documents of tf * log(tf)

    void add(std::uint32_t tf);
};

// The global weight of a term seen in stats over a corpus of `documents` documents; in [0, 1]
// for entropy, >= 1 for idf. A term with df == 0 weighs 0.
double global_weight(GlobalWeight weight, const TermStats& stats, std::uint64_t documents);

}

#endif
