#ifndef LSA_QUERY_VECTOR_H
#define LSA_QUERY_VECTOR_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lsa {

// A folded query as tplus writes it and syn reads it: values = Sigma_k^scale U_k^T q, with scale
// -1 (tplus -S-: the documents' own space), 0 (no -S) or 1 (-S). Text, two lines:
//   LSAQUERY 1 build=<16 hex digits> rank=<k> scale=<-1|0|1> known=<words found in the index>
//   <k numbers, blank-separated, printed with 17 significant digits>
// A query none of whose words is known is a zero vector; syn prints nothing for it.
struct QueryVector {
    std::uint64_t build_id = 0;
    int scale = 0;
    std::size_t known_words = 0;
    std::vector<double> values;
};

std::string format_query_vector(const QueryVector& query);

// Throws Error naming `source` for anything but a well-formed query vector with finite values.
QueryVector parse_query_vector(std::string_view text, const std::string& source);

}

#endif
