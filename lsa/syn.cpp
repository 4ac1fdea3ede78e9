// syn: ranks the indexed documents by similarity to a query vector from tplus.
#include "cli.h"
#include "error.h"
#include "mapped_file.h"
#include "query.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Query vectors are a few kilobytes; anything far larger is not one.
constexpr std::size_t max_query_bytes = 16 << 20;

std::string read_query_text(const std::string& source)
{
    if (source != "-")
        return std::string(lsa::MappedFile(source).text().substr(0, max_query_bytes + 1));
    std::string text;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0 && text.size() <= max_query_bytes)
        text.append(buffer, n);
    if (std::ferror(stdin))
        throw lsa::Error(std::string("cannot read standard input: ") + std::strerror(errno));
    return text;
}

}

int main(int argc, char** argv)
{
    return lsa::run_program("syn", [&] {
        lsa::SynArgs args = lsa::parse_syn_args(argc, argv);
        if (args.help) {
            std::fputs(lsa::syn_help, stdout);
            return;
        }
        // The index first: when it is missing, that is the message worth reading, not the
        // empty pipe tplus left behind.
        lsa::KeysFile keys;
        lsa::check_corpus(keys);
        lsa::DocumentsFile documents;
        lsa::check_same_build(keys, documents);
        std::string source = args.query_source == "-" ? "standard input" : args.query_source;
        lsa::QueryVector query
            = lsa::parse_query_vector(read_query_text(args.query_source), source);
        const int width = lsa::number_width(documents.max_number());
        // Nothing is printed unless every answered line is still the indexed one.
        const std::vector<lsa::Hit> hits = lsa::rank_documents(keys, documents, query, args.search);
        for (const lsa::Hit& hit : hits)
            std::fputs(lsa::format_hit(hit, width, keys.layout()).c_str(), stdout);
    });
}
