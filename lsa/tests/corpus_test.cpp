#include "corpus.h"
#include "program_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using lsa::Layout;

struct Seen {
    std::uint64_t line;
    std::vector<std::string> terms;
};

std::map<std::uint32_t, Seen> documents_of(const std::string& text, Layout layout)
{
    std::map<std::uint32_t, Seen> seen;
    lsa::for_each_document(text, layout, [&](const lsa::Document& d) {
        EXPECT_EQ(seen.count(d.number), 0u) << "document " << d.number << " twice";
        seen[d.number] = { d.line, std::vector<std::string>(d.terms.begin(), d.terms.end()) };
    });
    return seen;
}

TEST(Numbering, DocumentAndLineAreInverse)
{
    // The game reads line 2*(d-2)+33 for document d: d = 3 is line 35, d = 10 line 49.
    EXPECT_EQ(lsa::stored_line_of(3), 35u);
    EXPECT_EQ(lsa::stored_line_of(10), 49u);
    for (std::uint32_t d = 3; d < 5000; ++d)
        EXPECT_EQ(lsa::document_at_line(lsa::stored_line_of(d)), d);
    for (std::uint64_t line : { 0, 1, 2, 33, 34, 36, 100 })
        EXPECT_FALSE(lsa::document_at_line(line)) << line;
}

// Every document's stored line is line 2*(d-2)+33 of the file, whatever sits around it: a
// malformed line in the middle, an empty line where a record should be, a stray line in an
// even slot, Windows line ends, a last line without its line end.
TEST(Numbering, EveryDocumentIsTheLineTheGameReads)
{
    std::vector<std::string> stored = {
        "-300   10 14 9 13  b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 "
        "r81 ",
        "-300   9 13 10 12  b1 b2 b3 b4 b5 b6 b7 b8 b9 b15 r72 r73 r74 r75 r76 r77 r78 r79 r80 "
        "r81 ",
        "garbage that is no stored line",
        "-300",
        "",
        "42   12 4 8 6  b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r68 r72 r73 r74 r75 r76 r77 r78 r79 r80 ",
        "42   11 15 18 12  b1 b2 b16 r68 r72\r",
        "0   1 2 3 4  ",
        "7   5 6 7 8  b3 r70 ",
    };
    std::string text = lsa_test::game_file(stored);
    text.resize(text.size() - 2); // the last line loses its line end
    // A stray line in an even slot between two records must not shift anything.
    std::vector<std::string> lines = lsa_test::lines_of(text);
    lines[35] = "13   stray even line b40";
    std::string edited;
    for (std::size_t i = 0; i < lines.size(); ++i)
        edited += lines[i] + (i + 1 < lines.size() ? "\n" : "");

    auto docs = documents_of(edited, Layout::game);
    std::vector<std::uint32_t> numbers;
    for (const auto& [number, doc] : docs) {
        numbers.push_back(number);
        const std::uint64_t line = 2 * (std::uint64_t(number) - 2) + 33;
        EXPECT_EQ(doc.line, line);
        std::vector<std::string_view> words;
        lsa::split_words(lines.at(line - 1), words);
        for (const std::string& term : doc.terms)
            EXPECT_NE(std::find(words.begin(), words.end(), term), words.end())
                << "document " << number << " term " << term << " not on line " << line;
    }
    // Malformed lines 39 ("garbage"), 41 ("-300") and 43 (empty) are skipped; numbers stay.
    EXPECT_EQ(numbers, (std::vector<std::uint32_t> { 3, 4, 8, 9, 10, 11 }));
    EXPECT_EQ(docs[3].terms.front(), "b1");
    EXPECT_EQ(docs[9].terms, (std::vector<std::string> { "b1", "b2", "b16", "r68", "r72" }));
    EXPECT_TRUE(docs[10].terms.empty());
    EXPECT_EQ(docs[11].terms, (std::vector<std::string> { "b3", "r70" }));
}

TEST(Terms, OnlySquareTokensOfTheRecordCount)
{
    auto docs = documents_of(
        lsa_test::game_file({ "-12   10 14 9 13  b1 r81 x5 b0 b07 r82 b999 " }), Layout::game);
    ASSERT_EQ(docs.size(), 1u);
    // The score (-12) and the coordinates are no terms.
    EXPECT_EQ(docs[3].terms, (std::vector<std::string> { "b1", "r81", "r82", "b999" }));

    struct Case {
        const char* word;
        bool square;
    };
    for (Case c : { Case { "b1", true }, { "r81", true }, { "b10", true }, { "b", false },
             { "b0", false }, { "b01", false }, { "r1x", false }, { "x1", false }, { "B1", false },
             { "b1000", false }, { "10", false }, { "-300", false } })
        EXPECT_EQ(lsa::is_square_token(c.word), c.square) << c.word;
}

TEST(Terms, PlainLayoutNumbersByLineAndKeepsEveryWord)
{
    auto docs = documents_of("alpha beta\n\n   \ngamma alpha\r\ndelta", Layout::plain);
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[1].terms, (std::vector<std::string> { "alpha", "beta" }));
    EXPECT_EQ(docs[4].terms, (std::vector<std::string> { "gamma", "alpha" }));
    EXPECT_EQ(docs[5].terms, (std::vector<std::string> { "delta" }));
}

TEST(Terms, HeaderOnlyAndEmptyCorporaHaveNoDocuments)
{
    EXPECT_TRUE(documents_of("", Layout::game).empty());
    EXPECT_TRUE(documents_of(lsa_test::game_file({}), Layout::game).empty());
    EXPECT_TRUE(documents_of("\n\n \n", Layout::plain).empty());
}

}
