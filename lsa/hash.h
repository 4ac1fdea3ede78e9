#ifndef LSA_HASH_H
#define LSA_HASH_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace lsa {

// A 64-bit non-cryptographic hash, the same on every run and machine of one byte order. It
// fingerprints the corpus (so indexdoc can tell the corpus changed after pindex), derives build
// ids and checks index headers for damage; it is no defence against deliberate tampering.
std::uint64_t hash_bytes(const void* data, std::size_t size, std::uint64_t seed = 0);

// A fast checksum for the index payloads, which syn verifies on every query: per-lane
// Fletcher-style sums of 64-bit words (the compiler vectorises them), mixed at the end. It catches
// the accidental damage a file meets (flipped, zeroed or overwritten bytes, swapped blocks), at
// several times the speed of hash_bytes. Fed in pieces, so syn can check each block of vectors
// while it is in cache for scoring; any cut of the same bytes gives the same value.
class Checksum {
public:
    void update(const void* data, std::size_t size);
    std::uint64_t value() const;

private:
    static constexpr int lanes = 8;
    std::uint64_t sum_[lanes] = {};
    std::uint64_t sum_of_sums_[lanes] = {};
    unsigned char pending_[8 * lanes] = {};
    std::size_t pending_size_ = 0;
    std::uint64_t total_ = 0;

    void add_block(const unsigned char* block);
};

std::uint64_t checksum_bytes(const void* data, std::size_t size);

// Mixes a value into a running hash; used to derive a build id from a build's inputs.
std::uint64_t hash_combine(std::uint64_t hash, std::uint64_t value);

// Sixteen lower-case hex digits.
std::string hex64(std::uint64_t value);

}

#endif
