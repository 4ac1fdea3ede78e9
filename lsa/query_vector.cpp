/*
 * Turns a query vector into two lines of text and back. Parsing checks the header line first, then
 * reads as many numbers as its rank announces. Input that does not fit throws an Error built by
 * one helper, which names the source.
 */
#include "query_vector.h"

#include "error.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lsa {

namespace {
    // Bounds the rank a header may announce, and so what parsing reserves before it has read a
    // single number.
    constexpr std::size_t max_rank = 1u << 16;
}

std::string format_query_vector(const QueryVector& query)
{
    char line[160];
    std::snprintf(line, sizeof line,
        "LSAQUERY 1 build=%016" PRIx64 " rank=%zu scale=%d known=%zu\n", query.build_id,
        query.values.size(), query.scale, query.known_words);
    std::string text = line;
    for (std::size_t c = 0; c < query.values.size(); ++c) {
        std::snprintf(line, sizeof line, c ? " %.17g" : "%.17g", query.values[c]);
        text += line;
    }
    text += "\n";
    return text;
}

QueryVector parse_query_vector(std::string_view text, const std::string& source)
{
    auto bad = [&](const std::string& why) {
        return Error(
            "no valid query vector on " + source + " (" + why + "); it should come from tplus");
    };
    if (text.empty())
        throw bad("empty input");
    std::size_t eol = text.find('\n');
    if (eol == std::string_view::npos)
        throw bad("no header line");
    std::string header(text.substr(0, eol));
    std::string body(text.substr(eol + 1));

    unsigned long long build = 0;
    std::size_t rank = 0;
    int scale = 0;
    std::size_t known = 0;
    int consumed = 0;
    // %n is not counted in sscanf's result, hence 4. consumed must equal the header's length, so
    // text after the known count is refused.
    if (std::sscanf(header.c_str(), "LSAQUERY 1 build=%16llx rank=%zu scale=%d known=%zu%n", &build,
            &rank, &scale, &known, &consumed)
            != 4
        || consumed != static_cast<int>(header.size()))
        throw bad("bad header");
    if (rank > max_rank || scale < -1 || scale > 1)
        throw bad("bad header values");

    QueryVector query;
    query.build_id = build;
    query.scale = scale;
    query.known_words = known;
    query.values.reserve(rank);
    const char* p = body.c_str();
    for (std::size_t c = 0; c < rank; ++c) {
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old ERANGE
        // would condemn a good number.
        errno = 0;
        double v = std::strtod(p, &end);
        // end stays at p when no number could be read: with rank 3 and only two numbers,
        // coordinate 3 fails here.
        if (end == p || errno == ERANGE || !std::isfinite(v))
            throw bad("coordinate " + std::to_string(c + 1) + " of " + std::to_string(rank));
        query.values.push_back(v);
        p = end;
    }
    // With rank 3, a fourth number stops this loop and is refused as trailing text.
    while (*p == ' ' || *p == '\n')
        ++p;
    if (*p != '\0')
        throw bad("trailing text");
    return query;
}

}
