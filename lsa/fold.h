#ifndef LSA_FOLD_H
#define LSA_FOLD_H

#include "index_files.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lsa {

// Folds bags of words into the term space of one keys.dat. indexdoc folds every document and
// tplus the query through this one routine, so identical texts get identical vectors.
class Folder {
public:
    explicit Folder(const KeysFile& keys);

    // Writes U_k^T x into projection[0..rank), where x holds local(tf) * global weight for each
    // distinct word known to the index; words the index does not know are ignored. Returns the
    // number of known words (0 leaves a zero projection).
    std::size_t fold(const std::vector<std::string_view>& words, double* projection);

private:
    const KeysFile& keys_;
    // indexdoc looks up every word of the corpus, so the dictionary is hashed once up front.
    std::unordered_map<std::string_view, std::uint32_t> term_ids_;
    // The game file's terms, "b<n>" and "r<n>", by kind and number: no hashing for them.
    std::vector<std::uint32_t> square_ids_;
    std::vector<std::uint32_t> ids_;
};

}

#endif
