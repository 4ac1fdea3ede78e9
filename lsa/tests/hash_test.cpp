#include "hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// out is checksummed in one piece by indexdoc and verified block by block by syn: every way of
// cutting the same bytes must give the same value, and a changed byte must change it.
TEST(Checksum, PiecesGiveTheOneShotValue)
{
    std::vector<unsigned char> data(1000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 37 + 11);
    const std::uint64_t whole = lsa::checksum_bytes(data.data(), data.size());

    for (std::vector<std::size_t> cuts : { std::vector<std::size_t> { 64, 128, 640 },
             { 1, 2, 3, 500 }, { 63, 65, 999 }, { 0, 0, 1000 }, { 100, 356, 612, 868 } }) {
        lsa::Checksum c;
        std::size_t at = 0;
        for (std::size_t cut : cuts) {
            c.update(data.data() + at, cut - at);
            at = cut;
        }
        c.update(data.data() + at, data.size() - at);
        EXPECT_EQ(c.value(), whole) << "cut at " << cuts[0] << ", " << cuts[1];
    }

    for (std::size_t i : { std::size_t(0), std::size_t(64), std::size_t(999) }) {
        std::vector<unsigned char> changed = data;
        changed[i] ^= 1;
        EXPECT_NE(lsa::checksum_bytes(changed.data(), changed.size()), whole) << "byte " << i;
    }
    // Two 8-byte words swapped between lanes' blocks: plain sums would not see it.
    std::vector<unsigned char> swapped = data;
    std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + 64);
    EXPECT_NE(lsa::checksum_bytes(swapped.data(), swapped.size()), whole);
}

}
