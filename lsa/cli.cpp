/*
 * Turns the argument vectors of pindex, indexdoc, tplus and syn into filled-in option structs, and
 * wraps a program's body so that its failures become exit statuses. Each parser hands
 * scan_command_line two lambdas that capture its result struct by reference: one tries an argument
 * as an option, the other takes an operand. Whatever is wrong with a command line leaves a parser
 * as a UsageError, which run_program reports with status 2 when the parser runs inside the body.
 * The help texts at the end are plain constants that nothing ties to the parsers, so a changed
 * option or limit has to be changed in both places.
 */
#include "cli.h"

#include "error.h"
#include "terminal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace lsa {

namespace {

    bool is_help(std::string_view arg) { return arg == "--help" || arg == "-h"; }

    // Accepts decimal digits only: no sign, blank or base prefix. The value is meaningful only
    // when the result is true, because a number above max has already been written to it by then.
    bool parse_unsigned(std::string_view text, unsigned long long max, unsigned long long& value)
    {
        // Nineteen digits make at most 9999999999999999999, below 2^64 (about 1.8e19), so the sum
        // below cannot wrap before it is compared with max. Leading zeros count towards the 19.
        if (text.empty() || text.size() > 19)
            return false;
        value = 0;
        for (char c : text) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        return value <= max;
    }

    std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

    // Where a program's operands may stand: among its options (pindex, indexdoc, syn), or only
    // after them (tplus, whose words are the rest of the line whatever they look like).
    enum Operands { operands_anywhere, operands_last };

    // The one walk over a command line. Before "--" (which is dropped) an argument "--help" or
    // "-h" asks for help: the walk stops and returns true. Any other argument of two characters
    // or more starting with '-' goes to option(argument, i), which may consume the arguments
    // after it by advancing i and returns false for an option it does not know (a UsageError
    // then). Everything else, "-" included, goes to operand. With operands_last the first operand
    // also ends the options. Returns false when no help was asked for.
    bool scan_command_line(int argc, const char* const* argv, Operands operands,
        const std::function<bool(std::string_view, int&)>& option,
        const std::function<void(std::string_view)>& operand)
    {
        bool options_done = false;
        for (int i = 1; i < argc; ++i) {
            std::string_view a = argv[i];
            if (!options_done) {
                // Tested ahead of the option callback, so no program can give -h a meaning of its
                // own. A value that an option has consumed does not pass here: in "syn -d -h" the
                // -h is read as a document set and refused.
                if (is_help(a))
                    return true;
                // Only the first "--" is dropped; a second one finds options_done set and becomes
                // an operand.
                if (a == "--") {
                    options_done = true;
                    continue;
                }
                if (a.size() > 1 && a[0] == '-') {
                    if (!option(a, i))
                        throw UsageError("unknown option " + quoted(a));
                    continue;
                }
                // Reached only while options are still open, so this either closes them at the
                // first operand or leaves them open. In "tplus b12 -S --help" all three arguments
                // become words.
                options_done = operands == operands_last;
            }
            operand(a);
        }
        return false;
    }

}

// Options and the operand may come in any order, and a repeated option overrides the earlier one.
// The walk stops at the first problem or help request, so "-k 0 --help" is an error while "--help
// -k 0" shows the help.
PindexArgs parse_pindex_args(int argc, const char* const* argv)
{
    PindexArgs args;
    bool have_corpus = false;
    args.help = scan_command_line(
        argc, argv, operands_anywhere,
        [&](std::string_view a, int& i) {
            if (a == "-P") {
                args.options.layout = Layout::game;
            } else if (a == "-w") {
                // Both values must exist before argv[i + 1] and argv[i + 2] are read: with -w at
                // index 1, argc has to be at least 4.
                if (i + 2 >= argc)
                    throw UsageError("-w needs a local and a global weight, e.g. -w log entropy");
                auto local = parse_local_weight(argv[i + 1]);
                auto global = parse_global_weight(argv[i + 2]);
                if (!local)
                    throw UsageError(
                        "unknown local weight " + quoted(argv[i + 1]) + " (tf, log or bin)");
                if (!global)
                    throw UsageError(
                        "unknown global weight " + quoted(argv[i + 2]) + " (none, idf or entropy)");
                args.options.local = *local;
                args.options.global = *global;
                // Steps over the two weights; the walk's own ++i then moves to the next argument.
                // Without this they would be taken for operands.
                i += 2;
            } else if (a == "-k") {
                unsigned long long k = 0;
                // The order of the tests matters: argv[i + 1] is read only once it is known to
                // exist. Zero needs its own test because parse_unsigned checks just the upper
                // bound.
                if (i + 1 >= argc || !parse_unsigned(argv[i + 1], max_terms, k) || k == 0)
                    throw UsageError("-k needs a rank from 1 to " + std::to_string(max_terms));
                args.options.rank = k;
                ++i;
            } else {
                return false;
            }
            return true;
        },
        [&](std::string_view a) {
            // A flag, not an emptiness test, records that a corpus was given, so an empty argument
            // counts as one here.
            if (have_corpus)
                throw UsageError("one corpus file only (" + quoted(args.options.corpus) + " and "
                    + quoted(a) + ")");
            args.options.corpus = a;
            have_corpus = true;
        });
    // Help returns before the check for a missing corpus, so that "pindex --help" works by itself.
    if (args.help)
        return args;
    if (!have_corpus)
        throw UsageError("no corpus file given");
    return args;
}

// The option callback knows nothing, so every argument it is offered ends as an unknown option;
// help and "--" are handled by the walk before that. An empty corpus string doubles as the mark
// for none given yet.
IndexdocArgs parse_indexdoc_args(int argc, const char* const* argv)
{
    IndexdocArgs args;
    args.help = scan_command_line(
        argc, argv, operands_anywhere, [](std::string_view, int&) { return false; },
        [&](std::string_view a) {
            if (!args.corpus.empty())
                throw UsageError("one corpus file only");
            args.corpus = a;
        });
    if (args.help)
        return args;
    if (args.corpus.empty())
        throw UsageError("no corpus file given");
    return args;
}

// The words are views of the argv strings, which must outlive the result. Of several -S and -S-
// the last one wins, and an empty word list is accepted without an error.
TplusArgs parse_tplus_args(int argc, const char* const* argv)
{
    TplusArgs args;
    args.help = scan_command_line(
        argc, argv, operands_last,
        [&](std::string_view a, int&) {
            if (a == "-S")
                args.scale = 1;
            else if (a == "-S-")
                args.scale = -1;
            else
                return false;
            return true;
        },
        [&](std::string_view a) { args.words.push_back(a); });
    return args;
}

SynArgs parse_syn_args(int argc, const char* const* argv)
{
    SynArgs args;
    bool have_source = false;
    args.help = scan_command_line(
        argc, argv, operands_anywhere,
        [&](std::string_view a, int& i) {
            if (a == "-S") {
                args.search.scale_by_singular_values = true;
            } else if (a == "-d") {
                if (i + 1 >= argc)
                    throw UsageError("-d needs a document set: a, N or FIRST-LAST");
                // Advancing i here consumes the value before it is examined, which is fine because
                // a bad one throws.
                std::string_view set = argv[++i];
                unsigned long long first = 0;
                unsigned long long last = 0;
                std::size_t dash = set.find('-');
                const unsigned long long max = 0xFFFFFFFFu;
                if (set == "a") {
                    // Both bounds are set again, so a later "-d a" undoes an earlier "-d 5".
                    args.search.first = 0;
                    args.search.last = 0xFFFFFFFFu;
                } else if (dash == std::string_view::npos && parse_unsigned(set, max, first)) {
                    // A single number is a range of one: "7" gives first = last = 7.
                    args.search.first = args.search.last = static_cast<std::uint32_t>(first);
                } else if (dash != std::string_view::npos
                    && parse_unsigned(set.substr(0, dash), max, first)
                    && parse_unsigned(set.substr(dash + 1), max, last) && first <= last) {
                    // The casts lose nothing, since both numbers were checked against the 32-bit
                    // maximum.
                    args.search.first = static_cast<std::uint32_t>(first);
                    args.search.last = static_cast<std::uint32_t>(last);
                } else {
                    throw UsageError("bad document set " + quoted(set) + " (a, N or FIRST-LAST)");
                }
            } else if (a == "-n") {
                unsigned long long n = 0;
                // Zero passes, unlike for pindex's -k, because here it asks for all results.
                if (i + 1 >= argc || !parse_unsigned(argv[i + 1], 0xFFFFFFFFu, n))
                    throw UsageError("-n needs a count (0 for all)");
                args.search.count = n;
                ++i;
            } else {
                return false;
            }
            return true;
        },
        [&](std::string_view a) {
            // The flag is needed because query_source already holds "-" by default, so its content
            // cannot tell whether a source was named. An explicit "-" counts as one, and "- FILE"
            // is refused.
            if (have_source)
                throw UsageError("one query vector source only");
            args.query_source = a;
            have_source = true;
        });
    return args;
}

int run_program(const char* program, const std::function<void()>& body)
{
    // Comes first so that it precedes both the body's output and the error messages below.
    follow_terminal_encoding();
    try {
        body();
        // Standard output is buffered, so a full disk may show only at the flush; ferror also
        // catches a write that failed earlier. Without this check a truncated result would end
        // with status 0.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "%s: cannot write standard output\n", program);
            return 1;
        }
        // Stands before the handler for Error, so a usage mistake gets status 2 even where a
        // UsageError is also an Error.
        return 0;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program, e.what(), program);
        return 2;
    } catch (const Error& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        // Uses a fixed message, so no string has to be built when memory has run out. Exceptions
        // of types not named in these handlers pass on to the caller.
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory\n", program);
        return 1;
    }
}

// The line formula quoted for -P is the one stored_line_of computes: d = 3 gives 2*(3-2)+33 = 35.
const char* const pindex_help = R"(Usage: pindex [-P] [-w LOCAL GLOBAL] [-k RANK] CORPUS
Builds the term space of a latent semantic index over CORPUS: weighs the
terms-by-documents matrix, computes its rank-RANK truncated SVD (LAPACK) and
writes keys.dat and RUN_SUMMARY in the working directory. Run indexdoc on the
same corpus next.

  -P               CORPUS is the game file (parties.txt): documents are the
                   stored lines "<score>   <move record>" at the odd lines
                   35, 37, ...; document d is line 2*(d-2)+33 (the first is
                   d = 3); terms are the square tokens b<n> and r<n> only.
                   Without -P every non-empty line is a document numbered by
                   its line number and every word is a term.
  -w LOCAL GLOBAL  weighting (default: log entropy)
                   LOCAL:  tf (raw count), log (log(1+tf)), bin (1 if present)
                   GLOBAL: none (1), idf (log2(n/df)+1),
                           entropy (1 + sum_j p_ij log p_ij / log n)
  -k RANK          dimensions kept (default 40; fewer when the matrix has
                   fewer non-zero singular values)
  --help           this text

Exit status: 0 done, 1 error (unreadable corpus, too many terms, cannot write),
2 wrong command line.
)";

const char* const indexdoc_help = R"(Usage: indexdoc CORPUS
Folds every document of CORPUS into the term space of keys.dat (made by pindex
from the same CORPUS, which is checked) and writes the document vectors to the
file out in the working directory.

  --help  this text

Exit status: 0 done, 1 error (missing or damaged keys.dat, corpus changed since
pindex, cannot write), 2 wrong command line.
)";

const char* const tplus_help = R"(Usage: tplus [-S | -S-] [--] WORD...
Folds the WORDs, a pseudo-document, into the space of keys.dat with the index's
weighting and writes the query vector to standard output for syn. Words the
index does not know are ignored; with none known the vector is zero and syn
finds nothing.

  -S      scale the projection U^T q by the singular values
  -S-     divide it by them (Sigma^-1 U^T q), the space the documents live in
          (default: the plain projection U^T q)
  --      end of options
  --help  this text

Exit status: 0 done, 1 error (missing or damaged keys.dat), 2 wrong command
line.
)";

// On the printed scale a cosine of -1 becomes 0.000000, 0 becomes 0.500000 and 1 becomes 1.000000.
// With no minus sign and a fixed width, text order equals numeric order.
const char* const syn_help = R"(Usage: syn [-S] [-d SET] [-n COUNT] [FILE | -]
Reads a query vector made by tplus from FILE or standard input (-, the
default), scores the documents of the index (keys.dat, out) by cosine in the
reduced space and prints the best ones, most similar first, one per line:
  <document number> <line in the corpus> <similarity>
The document number is zero-padded to the width of the largest one, the
similarity is (1 + cosine) / 2 printed as 0.000000 to 1.000000, so that
sort -r -k3 keeps this order in any locale; equal similarities come out by
document number, highest (the latest stored) first.

  -S        compare in the space scaled by the singular values (Sigma V)
            rather than in V itself; may be repeated
  -d SET    documents to score: a (all, the default), N, or FIRST-LAST
  -n COUNT  how many to print (default 10; 0 prints all)
  --help    this text

Exit status: 0 done (also when nothing matches), 1 error (missing, damaged or
mismatched index files, bad query vector), 2 wrong command line.
)";

}
