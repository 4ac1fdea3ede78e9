/*
 * Checks by a table that text for the terminal comes out as UTF-8: well-formed sequences pass
 * unchanged, and other bytes from 0x80 up are each encoded as a Latin-1 character.
 */
#include "terminal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Terminal, Latin1BecomesUtf8AndWholeUtf8SequencesStay)
{
    // For instance 0xe9 alone becomes 0xc3 (0xc0 | 0xe9 >> 6), then 0xa9 (0x80 | 0xe9 & 0x3f).
    const struct {
        std::string in, out;
    } cases[] = {
        { "", "" },
        { "plain ascii\n", "plain ascii\n" },
        { "\xe0 vous de jouer", "\xc3\xa0 vous de jouer" },
        { "J'ai gagn\xe9 !", "J'ai gagn\xc3\xa9 !" },
        { "\xff\x80\xa0", "\xc3\xbf\xc2\x80\xc2\xa0" },
        // Well-formed UTF-8, two to four bytes, is kept.
        { "\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9" },
        { "\xe2\x82\xac \xf0\x9f\x98\x80", "\xe2\x82\xac \xf0\x9f\x98\x80" },
        // Cut, overlong, surrogate or out of range: Latin-1 bytes.
        { "\xc3", "\xc3\x83" },
        { "\xe9t", "\xc3\xa9t" },
        { "\xc0\xaf", "\xc3\x80\xc2\xaf" },
        { "\xe0\x80\x80", "\xc3\xa0\xc2\x80\xc2\x80" },
        { "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80" },
        { "\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80" },
        { "\xe9\xa9", "\xc3\xa9\xc2\xa9" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(lsa::latin1_to_utf8(c.in), c.out) << c.in;
}

}
