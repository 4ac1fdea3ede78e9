/*
 * Cuts corpus text into numbered documents and their terms. for_each_document finds the lines and
 * counts them from 1, and LineCutter decides by layout whether a line is a document and which
 * words are its terms. Those terms sit in a vector that the cutter reuses, so a visitor must copy
 * what it wants to keep beyond its call.
 */
#include "corpus.h"

#include "error.h"

#include <limits>

namespace lsa {

namespace {

    bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
    bool is_digit(char c) { return c >= '0' && c <= '9'; }

}

// For "-12   b5" the score is "-12" and the rest "   b5".
std::optional<StoredLine> split_stored_line(std::string_view line)
{
    std::size_t i = 0;
    if (i < line.size() && line[i] == '-')
        ++i;
    // Marks the place after an optional sign, so that a lone "-" is recognised below as having no
    // digits.
    std::size_t digits = i;
    while (i < line.size() && is_digit(line[i]))
        ++i;
    if (i == digits || i == line.size() || !is_blank(line[i]))
        return std::nullopt;
    return StoredLine { line.substr(0, i), line.substr(i) };
}

const char* layout_name(Layout layout)
{
    return layout == Layout::game ? "game file (-P)" : "plain text";
}

// Widening to 64 bits comes before the doubling, which would otherwise wrap for numbers from about
// 2^31 up.
std::uint64_t stored_line_of(std::uint32_t number) { return 2 * (std::uint64_t(number) - 2) + 33; }

std::optional<std::uint32_t> document_at_line(std::uint64_t line)
{
    if (line < first_stored_line || line % 2 == 0)
        return std::nullopt;
    std::uint64_t number = (line - 29) / 2;
    if (number > std::numeric_limits<std::uint32_t>::max())
        throw Error("corpus too long: line " + std::to_string(line) + " has no 32-bit number");
    return static_cast<std::uint32_t>(number);
}

std::uint64_t line_of_document(Layout layout, std::uint32_t number)
{
    return layout == Layout::game ? stored_line_of(number) : number;
}

bool is_square_token(std::string_view word)
{
    // The size test comes first because it makes word[1] readable. A leading zero rules out "b0"
    // as well as "b07".
    if (word.size() < 2 || word.size() > 4 || (word[0] != 'b' && word[0] != 'r') || word[1] == '0')
        return false;
    for (std::size_t i = 1; i < word.size(); ++i)
        if (!is_digit(word[i]))
            return false;
    return true;
}

void split_words(std::string_view text, std::vector<std::string_view>& words)
{
    words.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i]))
            ++i;
        std::size_t start = i;
        while (i < text.size() && !is_blank(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
}

std::optional<Document> LineCutter::document(std::string_view line, std::uint64_t line_number)
{
    if (layout_ == Layout::plain) {
        split_words(line, terms_);
        // A line without words is no document in plain text, whereas a stored game line without
        // square tokens is still one, with an empty term list.
        if (terms_.empty())
            return std::nullopt;
        if (line_number > std::numeric_limits<std::uint32_t>::max())
            throw Error(
                "corpus too long: line " + std::to_string(line_number) + " has no 32-bit number");
        return Document { static_cast<std::uint32_t>(line_number), line_number, terms_ };
    }
    std::optional<std::uint32_t> number = document_at_line(line_number);
    if (!number)
        return std::nullopt;
    std::optional<StoredLine> stored = split_stored_line(line);
    if (!stored)
        return std::nullopt;
    split_words(stored->rest, words_);
    terms_.clear();
    for (std::string_view w : words_)
        if (is_square_token(w))
            terms_.push_back(w);
    return Document { *number, line_number, terms_ };
}

void for_each_document(
    std::string_view text, Layout layout, const std::function<void(const Document&)>& visit)
{
    LineCutter cutter(layout);
    std::uint64_t line_number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Steps past the newline. For a last line without one this goes beyond the end and stops
        // the loop, and a final newline adds no empty line.
        pos = end + 1;
        // Counts skipped lines too, since document numbers derive from line positions.
        ++line_number;
        if (std::optional<Document> d = cutter.document(line, line_number))
            visit(*d);
    }
}

}
