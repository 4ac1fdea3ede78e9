// Times the game's query answered in-process, as a program that keeps the index open would:
// fold the record's words (tplus -S-), rank (syn -S -d a -S), format the ten lines of tmp1.
// For bench/lsa_scale.sh.
//
// Usage: lsa_query_time RECORDS [COUNT]   (in the index's directory; RECORDS: one query a line)
#include "fold.h"
#include "index_files.h"
#include "similarity.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: lsa_query_time RECORDS [COUNT]\n");
        return 2;
    }
    std::vector<std::string> records;
    std::ifstream in(argv[1]);
    for (std::string line; std::getline(in, line);)
        records.push_back(line);
    // A COUNT above the number of records goes round them again: with 3 records and COUNT 5, the
    // queries are records 0, 1, 2, 0, 1.
    const std::size_t count = argc > 2 ? std::stoul(argv[2]) : records.size();
    // Both are needed below: an empty list would make i % records.size() divide by zero, and a
    // zero count would leave times.front() without an element. A RECORDS file that cannot be
    // opened yields no lines and ends here too.
    if (records.empty() || count == 0)
        return 2;
    using clock = std::chrono::steady_clock;
    try {
        const auto open_start = clock::now();
        lsa::KeysFile keys;
        lsa::check_corpus(keys);
        lsa::DocumentsFile documents;
        lsa::check_same_build(keys, documents);
        lsa::Folder folder(keys);
        const double open_ms
            = std::chrono::duration<double, std::milli>(clock::now() - open_start).count();
        lsa::SearchOptions options;
        options.scale_by_singular_values = true;
        const int width = lsa::number_width(documents.max_number());
        std::vector<double> times;
        std::size_t lines = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const auto start = clock::now();
            std::istringstream words(records[i % records.size()]);
            std::vector<std::string> kept;
            for (std::string w; words >> w;)
                kept.push_back(w);
            // The views point into the strings of kept, so they are made only once kept has
            // stopped growing; a later push_back could move the strings and leave them dangling.
            std::vector<std::string_view> views(kept.begin(), kept.end());
            lsa::QueryVector query;
            query.build_id = keys.build_id();
            query.scale = -1;
            query.values.resize(keys.rank());
            query.known_words = folder.fold(views, query.values.data());
            // Goes with scale = -1 above: each component is divided by its own singular value, so
            // 6 with singular value 3 becomes 2. It must follow fold, which fills the values.
            for (std::size_t c = 0; c < keys.rank(); ++c)
                query.values[c] /= keys.singular_values()[c];
            std::string tmp1;
            for (const lsa::Hit& hit : lsa::best_documents(keys, documents, query, options))
                tmp1 += lsa::format_hit(hit, width, keys.layout());
            lines += std::count(tmp1.begin(), tmp1.end(), '\n');
            times.push_back(
                std::chrono::duration<double, std::milli>(clock::now() - start).count());
        }
        // Taken before the sort, which loses the order of the queries. Afterwards the front is the
        // fastest, and the middle element is the upper of the two middle ones for an even count:
        // index 2 of 4.
        const double first = times.front();
        std::sort(times.begin(), times.end());
        std::printf("in-process query: opening the index %.2f ms; first query %.2f ms, then best "
                    "%.2f ms, median %.2f ms over %zu queries (%zu lines)\n",
            open_ms, first, times.front(), times[times.size() / 2], times.size(), lines);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lsa_query_time: %s\n", e.what());
        return 1;
    }
    return 0;
}
