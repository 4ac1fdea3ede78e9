#ifndef LSA_QUERY_H
#define LSA_QUERY_H

#include "fold.h"
#include "index_files.h"
#include "query_vector.h"
#include "similarity.h"

#include <string_view>
#include <vector>

namespace lsa {

// The toolkit's query, typed: words in, the best documents with their similarities out. tplus
// runs its first half and prints the vector, syn reads that vector and runs its second half;
// a program that holds the index answers through similar_documents, without the text between.

// tplus's half: the words folded into the space of keys, times Sigma_k^scale (scale -1 for
// tplus -S-, 0, or 1 for -S). Words the index does not know are ignored.
QueryVector fold_query(
    const KeysFile& keys, Folder& folder, const std::vector<std::string_view>& words, int scale);

// syn's half: best_documents for query, then check_hit_lines on what it found, so that nothing
// is answered from a line edited since the index was made. Throws Error as they do.
std::vector<Hit> rank_documents(const KeysFile& keys, const DocumentsFile& documents,
    const QueryVector& query, const SearchOptions& options);

// Both halves: the hits "tplus <scale> WORDS | syn <options>" prints, in its order. The vector
// is passed as it is: its text (17 significant digits) reads back as the same doubles, and a
// vector whose text syn would refuse (a value not finite, or too small for strtod to read back
// without underflow) is refused here too, with an Error.
std::vector<Hit> similar_documents(const KeysFile& keys, const DocumentsFile& documents,
    Folder& folder, const std::vector<std::string_view>& words, int scale,
    const SearchOptions& options);

// Throws Error when query holds a value syn could not read back from its text.
void check_query_values(const QueryVector& query);

}

#endif
