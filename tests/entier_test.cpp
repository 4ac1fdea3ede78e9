// The strict decimal reader every outside number goes through.
#include "text/entier.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The full long long range, used as bounds so that rows one past either end, such as
// 9223372036854775808, have no long long value a plain range check could compare: the reader must
// notice the overflow while it reads the digits.
const long long PETIT = LLONG_MIN;
const long long GRAND = LLONG_MAX;

// One call and its expected outcome, shared by the accepting and the refusing table. In refusing
// rows the last field is filler that Verifier does not compare.
struct Cas {
    // A std::string rather than a char pointer, because one refused word is the two characters '5'
    // and NUL; as a C string it would end early and read as a valid 5.
    std::string mot;
    // Both bounds are inclusive: 59 is read in [0, 59], while 10 is refused in [0, 9]. With min
    // above max, as in [9, 0], no value fits.
    long long min, max;
    Signe signe;
    bool lu;
    long long valeur; // when lu
};

std::string Nom(Signe s)
{
    return s == Signe::SANS_SIGNE ? "AUCUN" : s == Signe::MOINS ? "MOINS" : "PLUS_OU_MOINS";
}

void Verifier(const Cas& c)
{
    SCOPED_TRACE("\"" + c.mot + "\" in [" + std::to_string(c.min) + ", " + std::to_string(c.max)
        + "], " + Nom(c.signe));
    // No row expects 4242, so an output left untouched can be told from one written. A reader that
    // stored 12 from "12x" before refusing the word would fail here.
    long long valeur = 4242;
    EXPECT_EQ(LireEntierDecimal(c.mot, c.min, c.max, valeur, c.signe), c.lu);
    EXPECT_EQ(valeur, c.lu ? c.valeur : 4242) << "a refusal leaves valeur alone";
}

} // namespace

TEST(LireEntierDecimal, ReadsWholeDecimalWords)
{
    // Leading zeros must not count as overflow, whatever the length: a hundred zeros and a 5 read
    // as 5. The magnitude of LLONG_MIN is one more than LLONG_MAX, so its rows fail if the digits
    // are gathered as a positive long long and negated at the end.
    const Cas cas[] = {
        { "0", 0, 9, Signe::SANS_SIGNE, true, 0 },
        { "7", 0, 9, Signe::SANS_SIGNE, true, 7 },
        { "007", 0, 9, Signe::SANS_SIGNE, true, 7 },
        { std::string(100, '0') + "5", 0, 9, Signe::SANS_SIGNE, true, 5 },
        { "59", 0, 59, Signe::MOINS, true, 59 },
        { "-12", -20, 20, Signe::MOINS, true, -12 },
        { "-0", 0, 5, Signe::MOINS, true, 0 },
        { "+12", -20, 20, Signe::PLUS_OU_MOINS, true, 12 },
        { "-12", -20, 20, Signe::PLUS_OU_MOINS, true, -12 },
        { "+0", 0, 0, Signe::PLUS_OU_MOINS, true, 0 },
        { "4294967295", 0, 4294967295LL, Signe::SANS_SIGNE, true, 4294967295LL },
        { "9223372036854775807", PETIT, GRAND, Signe::MOINS, true, GRAND },
        { "-9223372036854775808", PETIT, GRAND, Signe::MOINS, true, PETIT },
        { "-" + std::string(30, '0') + "9223372036854775808", PETIT, GRAND, Signe::MOINS, true,
            PETIT },
    };
    for (const Cas& c : cas)
        Verifier(c);
}

TEST(LireEntierDecimal, RefusesAnythingElse)
{
    // 18446744073709551616 is 2^64 and the next row ten times that; both would wrap to 0 in 64
    // bits and land inside their ranges. "-0" is refused without a permitted sign although its
    // value, 0, is in range.
    const Cas cas[] = {
        // Not a number at all.
        { "", 0, 9, Signe::PLUS_OU_MOINS, false, 0 },
        { "-", -9, 9, Signe::PLUS_OU_MOINS, false, 0 },
        { "+", -9, 9, Signe::PLUS_OU_MOINS, false, 0 },
        { "sept", 0, 9, Signe::MOINS, false, 0 },
        { "12x", 0, 99, Signe::MOINS, false, 0 },
        { "0x1f", 0, 99, Signe::MOINS, false, 0 },
        { "1e6", 0, 9999999, Signe::MOINS, false, 0 },
        { "3.5", 0, 9, Signe::MOINS, false, 0 },
        { "--3", -9, 9, Signe::MOINS, false, 0 },
        { "-+3", -9, 9, Signe::PLUS_OU_MOINS, false, 0 },
        { "3-", -9, 9, Signe::MOINS, false, 0 },
        { "\xb3", 0, 9, Signe::MOINS, false, 0 },
        { std::string("5\0", 2), 0, 9, Signe::MOINS, false, 0 },
        // Blanks anywhere.
        { " 5", 0, 9, Signe::MOINS, false, 0 },
        { "5 ", 0, 9, Signe::MOINS, false, 0 },
        { "1 2", 0, 99, Signe::MOINS, false, 0 },
        { "- 3", -9, 9, Signe::MOINS, false, 0 },
        { "\t5", 0, 9, Signe::MOINS, false, 0 },
        { "5\n", 0, 9, Signe::MOINS, false, 0 },
        // Signs the caller does not allow.
        { "-3", -9, 9, Signe::SANS_SIGNE, false, 0 },
        { "-0", 0, 9, Signe::SANS_SIGNE, false, 0 },
        { "+3", -9, 9, Signe::SANS_SIGNE, false, 0 },
        { "+3", -9, 9, Signe::MOINS, false, 0 },
        // Out of range, however long.
        { "10", 0, 9, Signe::SANS_SIGNE, false, 0 },
        { "-1", 0, 9, Signe::MOINS, false, 0 },
        { "-21", -20, 20, Signe::MOINS, false, 0 },
        { "1", 2, 5, Signe::MOINS, false, 0 },
        { "-0", 1, 5, Signe::MOINS, false, 0 },
        { "0", -5, -1, Signe::MOINS, false, 0 },
        { "9223372036854775808", PETIT, GRAND, Signe::MOINS, false, 0 },
        { "-9223372036854775809", PETIT, GRAND, Signe::MOINS, false, 0 },
        { "18446744073709551616", PETIT, GRAND, Signe::MOINS, false, 0 },
        { "184467440737095516160", 0, GRAND, Signe::SANS_SIGNE, false, 0 },
        { std::string(100, '9'), PETIT, GRAND, Signe::MOINS, false, 0 },
        { "4294967296", 0, 4294967295LL, Signe::SANS_SIGNE, false, 0 },
        // An empty range.
        { "5", 9, 0, Signe::MOINS, false, 0 },
    };
    for (const Cas& c : cas)
        Verifier(c);
}

TEST(LireEntierDecimal, IntVersionCoversIntsWholeRange)
{
    struct {
        const char* mot;
        bool lu;
        int valeur;
    } cas[] = {
        { "2147483647", true, INT_MAX }, { "-2147483648", true, INT_MIN },
        { "2147483648", false, 0 }, { "-2147483649", false, 0 },
        { "4294967303", false, 0 }, // 2^32 + 7 must not wrap to 7
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.mot);
        // As in Verifier, a value no row expects, here to show that a refusal leaves the int
        // output alone too.
        int valeur = 99;
        EXPECT_EQ(LireEntierDecimal(c.mot, INT_MIN, INT_MAX, valeur, Signe::MOINS), c.lu);
        EXPECT_EQ(valeur, c.lu ? c.valeur : 99);
    }
}
