#ifndef LSA_CLI_H
#define LSA_CLI_H

#include "build.h"
#include "similarity.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lsa {

// Command lines of the four programs. Each parser throws UsageError for a wrong command line and
// leaves `help` set when --help (or -h) was asked for; the other fields then mean nothing.

struct PindexArgs {
    bool help = false;
    TermSpaceOptions options;
};
PindexArgs parse_pindex_args(int argc, const char* const* argv);

struct IndexdocArgs {
    bool help = false;
    std::string corpus;
};
IndexdocArgs parse_indexdoc_args(int argc, const char* const* argv);

struct TplusArgs {
    bool help = false;
    int scale = 0; // exponent of Sigma applied to U^T q: -S gives 1, -S- gives -1
    std::vector<std::string_view> words;
};
TplusArgs parse_tplus_args(int argc, const char* const* argv);

struct SynArgs {
    bool help = false;
    SearchOptions search;
    std::string query_source = "-"; // "-" is standard input
};
SynArgs parse_syn_args(int argc, const char* const* argv);

extern const char* const pindex_help;
extern const char* const indexdoc_help;
extern const char* const tplus_help;
extern const char* const syn_help;

// Runs a program's body and turns what it throws into the toolkit's exit statuses: 0 done,
// 1 after an Error (its message on standard error, prefixed "<program>: "), 2 after a
// UsageError (the message and a pointer to --help).
int run_program(const char* program, const std::function<void()>& body);

}

#endif
