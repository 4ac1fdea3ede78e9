#include "similarity.h"

#include "error.h"
#include "hash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lsa {

std::vector<Hit> best_documents(const KeysFile& keys, const DocumentsFile& documents,
    const QueryVector& query, const SearchOptions& options)
{
    if (query.build_id != keys.build_id())
        throw Error("the query vector comes from index build " + hex64(query.build_id) + ", not '"
            + keys.path() + "' (build " + hex64(keys.build_id()) + "): fold it again with tplus");
    const std::size_t rank = keys.rank();
    if (query.values.size() != rank)
        throw Error("the query vector has " + std::to_string(query.values.size())
            + " coordinates, the index rank is " + std::to_string(rank));

    // The query in the documents' space (Sigma^-1 U^T q), then multiplied by the comparison
    // weight (Sigma^2 for -S), so that a document's part is one dot product with v.
    const double* sigma = keys.singular_values();
    const bool scaled = options.scale_by_singular_values;
    std::vector<double> q(rank);
    double query_length2 = 0;
    for (std::size_t c = 0; c < rank; ++c) {
        double weight = scaled ? sigma[c] * sigma[c] : 1.0;
        double in_v_space = query.values[c] / std::pow(sigma[c], 1 + query.scale);
        q[c] = weight * in_v_space;
        query_length2 += weight * in_v_space * in_v_space;
    }
    if (!(query_length2 > 0))
        return {};
    if (!std::isfinite(query_length2))
        throw Error("the query vector's coordinates are too large to compare (its length "
                    "overflows): fold it again with tplus");
    const double query_length = std::sqrt(query_length2);

    // Key: similarity in the high half, number in the low half; larger key ranks first. Keys are
    // distinct (numbers are), so the best `count` of them are one set whatever the order they
    // come in: with a count, only they are kept, in a min-heap (worst of them on top), and the
    // scan costs no memory in the number of documents.
    const bool bounded = options.count != 0;
    auto better = [](std::uint64_t a, std::uint64_t b) { return a > b; };
    std::vector<std::uint64_t> keyed;
    keyed.reserve(bounded ? std::min(options.count, documents.count()) : documents.count());
    documents.scan([&](std::size_t first, std::size_t n) {
        for (std::size_t i = first; i < first + n; ++i) {
            const std::uint32_t number = documents.number(i);
            const float length = documents.length(i, scaled);
            if (number < options.first || number > options.last || !(length > 0))
                continue;
            // Four partial sums let the multiplies overlap; their order is fixed, so results
            // are the same on every run.
            const float* v = documents.vector(i);
            double dot[4] = { 0, 0, 0, 0 };
            std::size_t c = 0;
            for (; c + 4 <= rank; c += 4)
                for (std::size_t l = 0; l < 4; ++l)
                    dot[l] += q[c + l] * v[c + l];
            for (; c < rank; ++c)
                dot[0] += q[c] * v[c];
            double cosine = ((dot[0] + dot[1]) + (dot[2] + dot[3])) / (query_length * length);
            // A coordinate that is not a finite number (out is checksummed: only a deliberate
            // edit puts one there) leaves no cosine, like a zero vector.
            if (!std::isfinite(cosine))
                continue;
            cosine = std::clamp(cosine, -1.0, 1.0);
            auto similarity = static_cast<std::uint64_t>(5e5 * (1 + cosine) + 0.5);
            const std::uint64_t key = similarity << 32 | number;
            if (!bounded || keyed.size() < options.count) {
                keyed.push_back(key);
                if (bounded)
                    std::push_heap(keyed.begin(), keyed.end(), better);
            } else if (key > keyed.front()) {
                std::pop_heap(keyed.begin(), keyed.end(), better);
                keyed.back() = key;
                std::push_heap(keyed.begin(), keyed.end(), better);
            }
        }
    });

    const std::size_t count = keyed.size();
    std::sort(keyed.begin(), keyed.end(), better);
    std::vector<Hit> hits(count);
    for (std::size_t i = 0; i < count; ++i)
        hits[i]
            = { static_cast<std::uint32_t>(keyed[i]), static_cast<std::uint32_t>(keyed[i] >> 32) };
    return hits;
}

void check_hit_lines(
    const KeysFile& keys, const DocumentsFile& documents, const std::vector<Hit>& hits)
{
    if (keys.corpus_name().empty() || hits.empty())
        return;
    const std::string name(keys.corpus_name());
    const FileReader corpus(name);
    std::string text;
    for (const Hit& hit : hits) {
        const std::size_t i = documents.position_of(hit.number);
        if (i == documents.count())
            continue;
        const DocumentLine& where = documents.line(i);
        if (where.offset == 0 && where.length == 0 && where.hash == 0)
            continue;
        text.resize(where.length);
        const bool same = where.offset <= corpus.size()
            && corpus.read_at(where.offset, text.data(), text.size()) == text.size()
            && line_hash(text) == where.hash;
        if (!same)
            throw Error("'" + name + "' is not the game file '" + keys.path()
                + "' was built from (line "
                + std::to_string(line_of_document(keys.layout(), hit.number))
                + " replaced or edited since): rebuild the index with pindex and indexdoc");
    }
}

int number_width(std::uint32_t max_number)
{
    int width = 1;
    for (; max_number >= 10; max_number /= 10)
        ++width;
    return width;
}

std::string format_hit(const Hit& hit, int width, Layout layout)
{
    char line[80];
    std::snprintf(line, sizeof line, "%0*u %llu %u.%06u\n", width, hit.number,
        static_cast<unsigned long long>(line_of_document(layout, hit.number)),
        hit.similarity / 1000000, hit.similarity % 1000000);
    return line;
}

}
