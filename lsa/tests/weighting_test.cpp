/*
 * Pins the local and global term weights to values worked out by hand, and the weights' names to
 * their parsers. Global cases list a term's frequency per document, which a helper gathers into
 * statistics before weighing. Results from logarithms are compared with a tolerance, except where
 * an exact zero matters.
 */
#include "weighting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using lsa::GlobalWeight;
using lsa::LocalWeight;

// Zeros are left out because each add counts one more document holding the term.
lsa::TermStats stats_of(const std::vector<std::uint32_t>& tf_per_document)
{
    lsa::TermStats s;
    for (auto tf : tf_per_document)
        if (tf > 0)
            s.add(tf);
    return s;
}

TEST(GlobalWeight, EntropyTable)
{
    struct Case {
        const char* what;
        std::vector<std::uint32_t> tf; // the term's frequency in each document
        std::uint64_t documents;
        double expected;
    };
    const double log4 = std::log(4.0);
    // Three times in each of 4 documents: p is 1/4 throughout, so the sum is -log 4 and the weight
    // 1 - 1 = 0, as for once each. The corpus of one document would otherwise divide by log 1 = 0.
    const Case cases[] = {
        { "in every document, once each", { 1, 1, 1, 1 }, 4, 0 },
        { "in every document, three times each", { 3, 3, 3, 3 }, 4, 0 },
        { "in one document", { 1 }, 4, 1 },
        { "in one document, many times", { 7 }, 1000, 1 },
        { "sole document of the corpus", { 2 }, 1, 1 },
        // p = (1/2, 1/2) over 4 documents: 1 + 2 * (1/2) log(1/2) / log 4 = 1/2
        { "in half the documents", { 1, 1 }, 4, 0.5 },
        // p = (3/4, 1/4): 1 + (3/4 log 3/4 + 1/4 log 1/4) / log 4
        { "uneven over two", { 3, 1 }, 4,
            1 + (0.75 * std::log(0.75) + 0.25 * std::log(0.25)) / log4 },
        { "absent", {}, 4, 0 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(lsa::global_weight(GlobalWeight::entropy, stats_of(c.tf), c.documents),
            c.expected, 1e-12)
            << c.what;
    // Spread evenly it weighs exactly zero, so the dimension drops out rather than adding noise.
    EXPECT_EQ(lsa::global_weight(GlobalWeight::entropy, stats_of({ 1, 1, 1, 1, 1 }), 5), 0.0);
}

TEST(GlobalWeight, IdfAndNone)
{
    // Only the number of documents holding the term counts, not its frequencies: log2(8 / 2) + 1 =
    // 3, and log2(2 / 2) + 1 = 1 for a term found everywhere.
    EXPECT_DOUBLE_EQ(lsa::global_weight(GlobalWeight::idf, stats_of({ 1, 2 }), 8), 3.0);
    EXPECT_DOUBLE_EQ(lsa::global_weight(GlobalWeight::idf, stats_of({ 1, 1 }), 2), 1.0);
    EXPECT_DOUBLE_EQ(lsa::global_weight(GlobalWeight::none, stats_of({ 5 }), 8), 1.0);
}

TEST(LocalWeight, Table)
{
    struct Case {
        LocalWeight weight;
        std::uint32_t tf;
        double expected;
    };
    // Frequency 0 must weigh 0 under the binary weight too, and 3 no more than 1.
    for (Case c : { Case { LocalWeight::log, 0, 0 }, { LocalWeight::log, 1, std::log(2.0) },
             { LocalWeight::log, 3, std::log(4.0) }, { LocalWeight::tf, 3, 3 },
             { LocalWeight::binary, 3, 1 }, { LocalWeight::binary, 0, 0 } })
        EXPECT_DOUBLE_EQ(lsa::local_weight(c.weight, c.tf), c.expected)
            << lsa::name_of(c.weight) << " tf=" << c.tf;
}

TEST(WeightNames, RoundTripAndRejectUnknown)
{
    for (auto w : { LocalWeight::tf, LocalWeight::log, LocalWeight::binary })
        EXPECT_EQ(lsa::parse_local_weight(lsa::name_of(w)), w);
    for (auto w : { GlobalWeight::none, GlobalWeight::idf, GlobalWeight::entropy })
        EXPECT_EQ(lsa::parse_global_weight(lsa::name_of(w)), w);
    // A global weight's name is no local one, and case matters.
    EXPECT_FALSE(lsa::parse_local_weight("entropy"));
    EXPECT_FALSE(lsa::parse_global_weight("Entropy"));
}

}
