#ifndef LSA_CORPUS_H
#define LSA_CORPUS_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace lsa {

// How a corpus file is cut into documents and terms. The values are stored in the index files.
//
// plain: every line holding at least one word is a document; its number is its 1-based line
//   number; every blank-separated word is a term.
// game (pindex -P): the game file "parties.txt". `store` writes a 34-line header (17 pairs of a
//   "#" line and an empty line), then for each stored move the line "<score>   <move record>"
//   and an empty line, so stored lines sit at the odd lines 35, 37, ... A document is a line at
//   an odd line number L >= 35 that reads as a stored line: an optional "-", decimal digits,
//   at least one blank, then the record. Its number is d = (L - 29) / 2, so line 2(d-2)+33 of
//   the file is document d and the first stored line is document 3; numbering by line number
//   (not by counting) keeps that exact across a malformed or missing line, which is skipped.
//   The terms are the record's square tokens "b<n>" (side 0) and "r<n>" (side 5): the score is
//   dropped because a query carries none, and the four coordinates are dropped because a stored
//   record's coordinates are the move played from its position, not the move that led to it.
enum class Layout : std::uint32_t { plain = 1, game = 2 };

const char* layout_name(Layout layout);

// The game file's layout as the toolkit relies on it (record/fichier_parties.h writes it): a
// header of header_lines lines, then the stored lines at the odd lines from first_stored_line.
constexpr std::uint32_t header_lines = 34;
constexpr std::uint32_t first_stored_line = header_lines + 1;

// A line of the game file cut as the toolkit cuts a stored line: `score` an optional "-" and one
// or more decimal digits, `rest` what follows it, which starts with a blank. Nothing when the
// line does not start that way. No range, no count of blanks, no look at the record: the game's
// own reader (record/fichier_parties.h) is stricter, on top of this cut.
struct StoredLine {
    std::string_view score;
    std::string_view rest;
};
std::optional<StoredLine> split_stored_line(std::string_view line);

// Line number of game-file document `number` (>= 3): 2 * (number - 2) + 33.
std::uint64_t stored_line_of(std::uint32_t number);

// Document number of the stored line at 1-based line `line`, or nothing when that line cannot
// hold a document of the game layout (even, or inside the header).
std::optional<std::uint32_t> document_at_line(std::uint64_t line);

// Line of `layout`'s document `number`, as printed by syn beside the number.
std::uint64_t line_of_document(Layout layout, std::uint32_t number);

// True for "b<n>" or "r<n>" with n a decimal square number 1..999 without leading zero.
bool is_square_token(std::string_view word);

struct Document {
    std::uint32_t number;
    std::uint64_t line;
    // Views into the corpus text, in the order they appear; a document may have none (a stored
    // line whose record holds no square token).
    const std::vector<std::string_view>& terms;
};

// Calls visit once per document of `text`, in line order (so numbers increase strictly). Lines
// end at "\n"; a final line without one counts; "\r", "\t", "\v" and "\f" count as blanks.
// Throws Error when a document number would not fit 32 bits.
void for_each_document(
    std::string_view text, Layout layout, const std::function<void(const Document&)>& visit);

// Cuts lines into documents one at a time, for readers that stream the corpus: document(...)
// gives what for_each_document would visit for that line, or nothing. The terms are views into
// `line`, valid until the next call.
class LineCutter {
public:
    explicit LineCutter(Layout layout)
        : layout_(layout)
    {
    }
    std::optional<Document> document(std::string_view line, std::uint64_t line_number);

private:
    Layout layout_;
    std::vector<std::string_view> words_;
    std::vector<std::string_view> terms_;
};

// Splits text at blanks, as for_each_document does for one line.
void split_words(std::string_view text, std::vector<std::string_view>& words);

}

#endif
