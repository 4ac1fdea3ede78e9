// The incremental side of pindex: the sums a build makes of its corpus, the fingerprint of the
// corpus they belong to, and the cache (cache_file_name) that keeps the sums of a corpus's prefix
// between builds, so that a build after an append reads only the lines added.
#ifndef LSA_BUILD_CACHE_H
#define LSA_BUILD_CACHE_H

#include "build.h"
#include "corpus.h"
#include "hash.h"
#include "mapped_file.h"
#include "weighting.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lsa {

// The corpus fingerprint chains hash_bytes over blocks at fixed offsets, so that it can be
// fed in reads of any size.
constexpr std::uint64_t hash_block = 1 << 16;
constexpr std::size_t read_size = 16 * hash_block;

class CorpusHash {
public:
    void feed(const char* p, std::size_t n)
    {
        while (n > 0) {
            std::size_t take = std::min<std::size_t>(n, hash_block - pending_.size());
            pending_.append(p, take);
            p += take;
            n -= take;
            if (pending_.size() == hash_block) {
                chain_ = hash_bytes(pending_.data(), pending_.size(), chain_);
                offset_ += hash_block;
                pending_.clear();
            }
        }
    }

    // The fingerprint of every byte fed so far.
    std::uint64_t value() const
    {
        return hash_combine(
            hash_bytes(pending_.data(), pending_.size(), chain_), offset_ + pending_.size());
    }

private:
    std::uint64_t chain_ = 0;
    std::uint64_t offset_ = 0;
    std::string pending_;
};

// What the build needs of the corpus, summed line by line so that memory does not grow with
// it: the term dictionary (in order of first appearance), each term's statistics and the
// unweighted Gram matrix sum_j l_aj l_bj (l = the local weight). The global weights only
// scale it at the end, G_ab = g_a g_b sum_j l_aj l_bj. Sums run in document order, so adding
// the lines of a longer corpus to the state of its prefix gives the very state a full pass
// gives, to the bit.
struct TermCounts {
    std::deque<std::string> names;
    std::unordered_map<std::string_view, std::uint32_t> ids;
    std::vector<TermStats> stats;
    std::vector<double> gram; // packed upper triangle: (a, b), a <= b, at b(b+1)/2 + a
    std::uint64_t documents = 0;
    std::uint64_t first_line = 0;
    std::uint64_t last_line = 0;
    // Square tokens ("b<n>", "r<n>") skip the hash table.
    std::vector<std::uint32_t> square_ids = std::vector<std::uint32_t>(2000, none);
    static constexpr std::uint32_t none = 0xFFFFFFFFu;
    std::vector<std::uint32_t> doc_;
    std::vector<double> w_;

    // The id of term t, a new one at its first appearance; throws Error past max_terms terms.
    std::uint32_t id_of(std::string_view t);
    // Adds one document, its terms weighed by `local`.
    void add(const Document& d, LocalWeight local);
};

// The fingerprint of the corpus's first `size` bytes, fed to `hash`.
void hash_prefix(const FileReader& file, std::uint64_t size, CorpusHash& hash);

// The counts of a corpus's prefix up to its last complete line, as a build goes on from them.
struct Resume {
    TermCounts counts;
    std::uint64_t consumed = 0;
    std::uint64_t lines = 0;
    CorpusHash hash; // fed the prefix's bytes
};

// The cached state when it describes a prefix of this very corpus with these options;
// nothing otherwise (no cache, another corpus, damage): the build then starts from byte 0.
std::optional<Resume> read_cache(const TermSpaceOptions& options, const FileReader& file);

// Keeps c, the counts of the corpus's first `consumed` bytes (`lines` lines, fingerprint
// prefix_hash), in cache_file_name, whole or not at all; throws Error when it cannot be written.
void write_cache(const TermSpaceOptions& options, const FileReader& file, const TermCounts& c,
    std::uint64_t consumed, std::uint64_t lines, std::uint64_t prefix_hash);

}

#endif
