#include "similarity.h"

#include "error.h"
#include "hash.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LSA_AVX2 1
#endif

namespace lsa {

namespace {

    // Throws unless query can be compared with keys' documents.
    void check_query(const KeysFile& keys, const QueryVector& query)
    {
        if (query.build_id != keys.build_id())
            throw Error("the query vector comes from index build " + hex64(query.build_id)
                + ", not '" + keys.path() + "' (build " + hex64(keys.build_id())
                + "): fold it again with tplus");
        const std::size_t rank = keys.rank();
        if (query.values.size() != rank)
            throw Error("the query vector has " + std::to_string(query.values.size())
                + " coordinates, the index rank is " + std::to_string(rank));
    }

    // The query in the documents' space (Sigma^-1 U^T q), then multiplied by the comparison weight
    // (Sigma^2 for -S), so that a document's part is one dot product with v. False for a zero
    // query, which has no cosine.
    bool prepare_query(const KeysFile& keys, const QueryVector& query, const SearchOptions& options,
        std::vector<double>& q, double& query_length)
    {
        check_query(keys, query);
        const std::size_t rank = keys.rank();
        const double* sigma = keys.singular_values();
        const bool scaled = options.scale_by_singular_values;
        q.assign(rank, 0.0);
        double query_length2 = 0;
        for (std::size_t c = 0; c < rank; ++c) {
            double weight = scaled ? sigma[c] * sigma[c] : 1.0;
            double in_v_space = query.values[c] / std::pow(sigma[c], 1 + query.scale);
            q[c] = weight * in_v_space;
            query_length2 += weight * in_v_space * in_v_space;
        }
        if (!(query_length2 > 0))
            return false;
        if (!std::isfinite(query_length2))
            throw Error("the query vector's coordinates are too large to compare (its length "
                        "overflows): fold it again with tplus");
        query_length = std::sqrt(query_length2);
        return true;
    }

    bool better(std::uint64_t a, std::uint64_t b) { return a > b; }

    // Document i's similarity to the query (q, query_length) as syn prints it, in millionths; false
    // when it has none. Every way of ranking computes it here, so that all agree to the bit: keep
    // it out of code compiled for another processor (a fused multiply-add would round differently).
    bool similarity_of(const DocumentsFile& documents, std::size_t i, const double* q,
        double query_length, bool scaled, std::uint64_t& similarity)
    {
        const std::size_t rank = documents.rank();
        const float length = documents.length(i, scaled);
        if (!(length > 0))
            return false;
        // Four partial sums let the multiplies overlap; their order is fixed, so results are the
        // same on every run.
        const float* v = documents.vector(i);
        double dot[4] = { 0, 0, 0, 0 };
        std::size_t c = 0;
        for (; c + 4 <= rank; c += 4)
            for (std::size_t l = 0; l < 4; ++l)
                dot[l] += q[c + l] * v[c + l];
        for (; c < rank; ++c)
            dot[0] += q[c] * v[c];
        double cosine = ((dot[0] + dot[1]) + (dot[2] + dot[3])) / (query_length * length);
        // A coordinate that is not a finite number (out is checksummed: only a deliberate edit puts
        // one there) leaves no cosine, like a zero vector.
        if (!std::isfinite(cosine))
            return false;
        cosine = std::clamp(cosine, -1.0, 1.0);
        similarity = static_cast<std::uint64_t>(5e5 * (1 + cosine) + 0.5);
        return true;
    }

    // Key: similarity in the high half, number in the low half; larger key ranks first. Keys are
    // distinct (numbers are), so the best `count` of them are one set whatever the order they come
    // in: with a count, only they are kept, in a min-heap (worst of them on top), and the scan
    // costs no memory in the number of documents. Returns whether the key was kept.
    bool offer(std::uint64_t key, std::size_t count, std::vector<std::uint64_t>& keyed)
    {
        if (count == 0 || keyed.size() < count) {
            keyed.push_back(key);
            if (count != 0)
                std::push_heap(keyed.begin(), keyed.end(), better);
            return true;
        }
        if (key > keyed.front()) {
            std::pop_heap(keyed.begin(), keyed.end(), better);
            keyed.back() = key;
            std::push_heap(keyed.begin(), keyed.end(), better);
            return true;
        }
        return false;
    }

    bool selected(const SearchOptions& options, std::uint32_t number)
    {
        return number >= options.first && number <= options.last;
    }

    // Ranks document i for the query; returns whether its key was kept.
    bool rank_document(const DocumentsFile& documents, std::size_t i, const double* q,
        double query_length, const SearchOptions& options, std::vector<std::uint64_t>& keyed)
    {
        const std::uint32_t number = documents.number(i);
        std::uint64_t similarity;
        if (!selected(options, number)
            || !similarity_of(
                documents, i, q, query_length, options.scale_by_singular_values, similarity))
            return false;
        return offer(similarity << 32 | number, options.count, keyed);
    }

    std::vector<Hit> sorted_hits(std::vector<std::uint64_t>& keyed)
    {
        const std::size_t count = keyed.size();
        std::sort(keyed.begin(), keyed.end(), better);
        std::vector<Hit> hits(count);
        for (std::size_t i = 0; i < count; ++i)
            hits[i] = { static_cast<std::uint32_t>(keyed[i]),
                static_cast<std::uint32_t>(keyed[i] >> 32) };
        return hits;
    }

}

std::vector<Hit> best_documents(const KeysFile& keys, const DocumentsFile& documents,
    const QueryVector& query, const SearchOptions& options)
{
    if (query.build_id != keys.build_id())
        throw Error("the query vector comes from index build " + hex64(query.build_id) + ", not '"
            + keys.path() + "' (build " + hex64(keys.build_id()) + "): fold it again with tplus");
    const std::size_t rank = keys.rank();
    if (query.values.size() != rank)
        throw Error("the query vector has " + std::to_string(query.values.size())
            + " coordinates, the index rank is " + std::to_string(rank));

    std::vector<double> q;
    double query_length = 0;
    if (!prepare_query(keys, query, options, q, query_length))
        return {};
    const bool bounded = options.count != 0;
    std::vector<std::uint64_t> keyed;
    keyed.reserve(bounded ? std::min(options.count, documents.count()) : documents.count());
    documents.scan([&](std::size_t first, std::size_t n) {
        for (std::size_t i = first; i < first + n; ++i)
            rank_document(documents, i, q.data(), query_length, options, keyed);
    });

    return sorted_hits(keyed);
}

namespace {

    // Documents compared at once: their vectors laid out coordinate by coordinate, so that a
    // query's estimates for all of them are one multiply-add per coordinate and lane.
    constexpr std::size_t lanes = 64;

    // Width, in cosine, of the doubt left to the single-precision estimate. Its error is at most
    // (rank + 2) * 2^-24 of |q| |v| (a dot product of rank terms in float, the query rounded to
    // float, the division), about 2.5e-6 for rank 40; ten times that margin keeps the estimate from
    // ever passing over a document that the exact cosine would keep.
    constexpr double estimate_margin = 3e-5;

    // Bit g set when lane g's estimated cosine est[g] * inverse[g] is not below threshold (also
    // when it is not a number: such a lane is judged exactly).
    std::uint64_t estimate_generic(const float* qf, const float* transposed, const float* inverse,
        float threshold, std::size_t rank)
    {
        float est[lanes] = {};
        for (std::size_t c = 0; c < rank; ++c) {
            const float b = qf[c];
            const float* row = transposed + c * lanes;
            for (std::size_t g = 0; g < lanes; ++g)
                est[g] += b * row[g];
        }
        std::uint64_t pass = 0;
        for (std::size_t g = 0; g < lanes; ++g)
            if (!(est[g] * inverse[g] < threshold))
                pass |= std::uint64_t(1) << g;
        return pass;
    }

#ifdef LSA_AVX2
    __attribute__((target("avx2,fma"))) std::uint64_t estimate_avx2(const float* qf,
        const float* transposed, const float* inverse, float threshold, std::size_t rank)
    {
        static_assert(lanes == 64, "eight sums of eight lanes, kept in registers");
        __m256 e0 = _mm256_setzero_ps(), e1 = e0, e2 = e0, e3 = e0, e4 = e0, e5 = e0, e6 = e0,
               e7 = e0;
        for (std::size_t c = 0; c < rank; ++c) {
            const __m256 b = _mm256_broadcast_ss(qf + c);
            const float* row = transposed + c * lanes;
            e0 = _mm256_fmadd_ps(b, _mm256_loadu_ps(row), e0);
            e1 = _mm256_fmadd_ps(b, _mm256_loadu_ps(row + 8), e1);
            e2 = _mm256_fmadd_ps(b, _mm256_loadu_ps(row + 16), e2);
            e3 = _mm256_fmadd_ps(b, _mm256_loadu_ps(row + 24), e3);
            e4 = _mm256_fmadd_ps(b, _mm256_loadu_ps(row + 32), e4);
            e5 = _mm256_fmadd_ps(b, _mm256_loadu_ps(row + 40), e5);
            e6 = _mm256_fmadd_ps(b, _mm256_loadu_ps(row + 48), e6);
            e7 = _mm256_fmadd_ps(b, _mm256_loadu_ps(row + 56), e7);
        }
        const __m256 est[lanes / 8] = { e0, e1, e2, e3, e4, e5, e6, e7 };
        const __m256 t = _mm256_set1_ps(threshold);
        std::uint64_t pass = 0;
        for (std::size_t k = 0; k < lanes / 8; ++k) {
            const __m256 cosine = _mm256_mul_ps(est[k], _mm256_loadu_ps(inverse + 8 * k));
            const int bits = _mm256_movemask_ps(_mm256_cmp_ps(cosine, t, _CMP_NLT_UQ));
            pass |= std::uint64_t(static_cast<unsigned>(bits)) << (8 * k);
        }
        return pass;
    }
#endif

    // transposed[c * lanes + g] = rows[g][c] for every lane g and coordinate c < rank.
    void transpose_generic(const float* const* rows, std::size_t rank, float* transposed)
    {
        for (std::size_t g = 0; g < lanes; ++g)
            for (std::size_t c = 0; c < rank; ++c)
                transposed[c * lanes + g] = rows[g][c];
    }

#ifdef LSA_AVX2
    // Tiles of eight lanes by eight coordinates, turned over in registers.
    __attribute__((target("avx2"))) void transpose_avx2(
        const float* const* rows, std::size_t rank, float* transposed)
    {
        for (std::size_t k = 0; k < lanes; k += 8) {
            const float* const* r = rows + k;
            std::size_t c = 0;
            for (; c + 8 <= rank; c += 8) {
                const __m256 r0 = _mm256_loadu_ps(r[0] + c), r1 = _mm256_loadu_ps(r[1] + c);
                const __m256 r2 = _mm256_loadu_ps(r[2] + c), r3 = _mm256_loadu_ps(r[3] + c);
                const __m256 r4 = _mm256_loadu_ps(r[4] + c), r5 = _mm256_loadu_ps(r[5] + c);
                const __m256 r6 = _mm256_loadu_ps(r[6] + c), r7 = _mm256_loadu_ps(r[7] + c);
                const __m256 t0 = _mm256_unpacklo_ps(r0, r1), t1 = _mm256_unpackhi_ps(r0, r1);
                const __m256 t2 = _mm256_unpacklo_ps(r2, r3), t3 = _mm256_unpackhi_ps(r2, r3);
                const __m256 t4 = _mm256_unpacklo_ps(r4, r5), t5 = _mm256_unpackhi_ps(r4, r5);
                const __m256 t6 = _mm256_unpacklo_ps(r6, r7), t7 = _mm256_unpackhi_ps(r6, r7);
                const __m256 s0 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
                const __m256 s1 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
                const __m256 s2 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
                const __m256 s3 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
                const __m256 s4 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(1, 0, 1, 0));
                const __m256 s5 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(3, 2, 3, 2));
                const __m256 s6 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(1, 0, 1, 0));
                const __m256 s7 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(3, 2, 3, 2));
                float* out = transposed + c * lanes + k;
                _mm256_storeu_ps(out + 0 * lanes, _mm256_permute2f128_ps(s0, s4, 0x20));
                _mm256_storeu_ps(out + 1 * lanes, _mm256_permute2f128_ps(s1, s5, 0x20));
                _mm256_storeu_ps(out + 2 * lanes, _mm256_permute2f128_ps(s2, s6, 0x20));
                _mm256_storeu_ps(out + 3 * lanes, _mm256_permute2f128_ps(s3, s7, 0x20));
                _mm256_storeu_ps(out + 4 * lanes, _mm256_permute2f128_ps(s0, s4, 0x31));
                _mm256_storeu_ps(out + 5 * lanes, _mm256_permute2f128_ps(s1, s5, 0x31));
                _mm256_storeu_ps(out + 6 * lanes, _mm256_permute2f128_ps(s2, s6, 0x31));
                _mm256_storeu_ps(out + 7 * lanes, _mm256_permute2f128_ps(s3, s7, 0x31));
            }
            for (; c < rank; ++c)
                for (std::size_t g = 0; g < 8; ++g)
                    transposed[c * lanes + k + g] = r[g][c];
        }
    }
#endif

    // The estimate and the layout it reads, for one kind of processor.
    struct Kernel {
        std::uint64_t (*estimate)(const float*, const float*, const float*, float, std::size_t);
        void (*transpose)(const float* const*, std::size_t, float*);
    };

    Kernel pick_kernel()
    {
#ifdef LSA_AVX2
        if (estimate_kernel == EstimateKernel::widest && __builtin_cpu_supports("avx2")
            && __builtin_cpu_supports("fma"))
            return { estimate_avx2, transpose_avx2 };
#endif
        return { estimate_generic, transpose_generic };
    }

    struct PreparedQuery {
        bool comparable = false; // false: a zero query, which has no cosine
        std::vector<double> q;
        double length = 0;
        std::vector<float> unit; // q / length in float, for the estimate; empty: always exact
    };

    // One share of the documents, with each query's best so far.
    class Ranker {
    public:
        Ranker(const DocumentsFile& documents, const DocumentGroups* groups,
            const std::vector<PreparedQuery>& queries, const SearchOptions& options)
            : documents_(documents)
            , groups_(groups)
            , queries_(queries)
            , options_(options)
            , rank_(documents.rank())
            , kernel_(pick_kernel())
            , keyed_(queries.size())
            , threshold_(queries.size(), -INFINITY)
            , transposed_(rank_ * lanes)
            , zeros_(rank_, 0.0f)
        {
            const bool bounded = options.count != 0;
            for (auto& k : keyed_)
                k.reserve(bounded ? std::min(options.count, documents.count()) : 0);
        }

        // Documents (or groups) first .. first + n - 1, n at most lanes.
        void block(std::size_t first, std::size_t n)
        {
            std::uint32_t leader[lanes];
            const float* rows[lanes]; // the vector of each lane, zeros for a lane left out
            const bool scaled = options_.scale_by_singular_values;
            std::uint64_t eligible = 0;
            for (std::size_t g = 0; g < lanes; ++g) {
                inverse_[g] = 0;
                rows[g] = zeros_.data();
                if (g >= n)
                    continue;
                const std::size_t i = groups_ ? *groups_->begin(first + g) : first + g;
                leader[g] = static_cast<std::uint32_t>(i);
                const float length = documents_.length(i, scaled);
                // The numbers of a group's documents are each checked by rank_document.
                if (!groups_) {
                    const std::uint32_t number = documents_.number(i);
                    if (number < options_.first || number > options_.last)
                        continue;
                }
                if (!(length > 0))
                    continue;
                eligible |= std::uint64_t(1) << g;
                // Far from 1 the estimate's products could overflow or lose their digits: such a
                // document is judged exactly (a NaN estimate never passes over it).
                inverse_[g] = length >= 1e-30f && length <= 1e30f ? 1 / length : NAN;
                rows[g] = documents_.vector(i);
            }
            if (eligible == 0)
                return;
            kernel_.transpose(rows, rank_, transposed_.data());
            for (std::size_t j = 0; j < queries_.size(); ++j) {
                const PreparedQuery& query = queries_[j];
                if (!query.comparable)
                    continue;
                std::uint64_t candidates = eligible;
                if (threshold_[j] > -INFINITY)
                    candidates &= kernel_.estimate(
                        query.unit.data(), transposed_.data(), inverse_, threshold_[j], rank_);
                for (; candidates != 0; candidates &= candidates - 1) {
                    const std::size_t g = static_cast<std::size_t>(__builtin_ctzll(candidates));
                    if (groups_ ? rank_group(first + g, query, keyed_[j])
                                : rank_document(documents_, leader[g], query.q.data(), query.length,
                                    options_, keyed_[j]))
                        update_threshold(j);
                }
            }
        }

        std::vector<std::vector<std::uint64_t>>& keyed() { return keyed_; }

    private:
        // The copies of one vector share its similarity, computed once; of those with an equal key
        // prefix the highest numbers rank first, so they are offered from the last, and once one is
        // refused every lower one would be.
        bool rank_group(
            std::size_t group, const PreparedQuery& query, std::vector<std::uint64_t>& keyed)
        {
            std::uint64_t similarity;
            if (!similarity_of(documents_, *groups_->begin(group), query.q.data(), query.length,
                    options_.scale_by_singular_values, similarity))
                return false;
            bool kept = false;
            for (const std::uint32_t* i = groups_->end(group); i != groups_->begin(group);) {
                const std::uint32_t number = documents_.number(*--i);
                if (!selected(options_, number))
                    continue;
                if (!offer(similarity << 32 | number, options_.count, keyed))
                    break;
                kept = true;
            }
            return kept;
        }

        // Once a query has its count of keys, a document enters only with a similarity of at least
        // the worst kept one (at equal similarity the higher number wins, which a later document
        // has; a group's later copies may not, so the test lets a few more through than enter):
        // rounding gives it that similarity only if its cosine reaches (similarity - 0.5) / 5e5
        // - 1.
        void update_threshold(std::size_t j)
        {
            const std::vector<std::uint64_t>& k = keyed_[j];
            if (options_.count == 0 || k.size() < options_.count || queries_[j].unit.empty())
                return;
            const double worst = static_cast<double>(k.front() >> 32);
            threshold_[j] = static_cast<float>((worst - 0.5) / 5e5 - 1 - estimate_margin);
        }

        const DocumentsFile& documents_;
        const DocumentGroups* groups_;
        const std::vector<PreparedQuery>& queries_;
        const SearchOptions& options_;
        const std::size_t rank_;
        const Kernel kernel_;
        std::vector<std::vector<std::uint64_t>> keyed_;
        std::vector<float> threshold_;
        std::vector<float> transposed_;
        const std::vector<float> zeros_;
        float inverse_[lanes];
    };

}

EstimateKernel estimate_kernel = EstimateKernel::widest;

DocumentGroups::DocumentGroups(const DocumentsFile& documents)
{
    const std::size_t count = documents.count();
    const std::size_t rank = documents.rank();
    auto hash_of = [&](std::size_t i) {
        const float* v = documents.vector(i);
        std::uint64_t h = 0x9E3779B97F4A7C15u;
        for (std::size_t c = 0; c < rank; ++c) {
            std::uint32_t bits;
            std::memcpy(&bits, v + c, sizeof bits);
            h = (h ^ bits) * 0x100000001B3u;
            h ^= h >> 29;
        }
        return h;
    };
    auto same = [&](std::size_t a, std::size_t b) {
        return std::memcmp(documents.vector(a), documents.vector(b), rank * sizeof(float)) == 0
            && documents.length(a, false) == documents.length(b, false)
            && documents.length(a, true) == documents.length(b, true);
    };
    // Open addressing, at most half full. A slot holds the high half of a vector's hash and its
    // group's number plus 1 (0: free), so that a probe costs one read and vectors are compared
    // only when their hashes agree.
    std::size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    const std::size_t mask = size - 1;
    std::vector<std::uint64_t> table(size, 0);
    std::vector<std::uint64_t> hashes(count);
    for (std::size_t i = 0; i < count; ++i)
        hashes[i] = hash_of(i);
    std::vector<std::uint32_t> group(count), leaders, sizes;
    constexpr std::size_t ahead = 16; // slots fetched ahead: the table is far larger than a cache
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ahead < count)
            __builtin_prefetch(&table[hashes[i + ahead] & mask]);
        const std::uint64_t h = hashes[i];
        const std::uint64_t tag = h & 0xFFFFFFFF00000000u;
        std::size_t slot = h & mask;
        for (; table[slot] != 0; slot = (slot + 1) & mask) {
            const std::uint64_t entry = table[slot];
            if ((entry & 0xFFFFFFFF00000000u) == tag && same(leaders[(entry & 0xFFFFFFFFu) - 1], i))
                break;
        }
        if (table[slot] == 0) {
            table[slot] = tag | (leaders.size() + 1);
            leaders.push_back(static_cast<std::uint32_t>(i));
            sizes.push_back(0);
        }
        const std::uint32_t g = static_cast<std::uint32_t>((table[slot] & 0xFFFFFFFFu) - 1);
        group[i] = g;
        ++sizes[g];
    }
    offsets_.assign(leaders.size() + 1, 0);
    for (std::size_t g = 0; g < leaders.size(); ++g)
        offsets_[g + 1] = offsets_[g] + sizes[g];
    members_.resize(count);
    std::vector<std::uint32_t> fill(offsets_.begin(), offsets_.end() - 1);
    for (std::size_t i = 0; i < count; ++i)
        members_[fill[group[i]]++] = static_cast<std::uint32_t>(i);
}

std::vector<std::vector<Hit>> best_documents_of_each(const KeysFile& keys,
    const DocumentsFile& documents, const std::vector<QueryVector>& queries,
    const SearchOptions& options, unsigned threads,
    const std::function<bool(std::size_t, std::size_t)>& progress, const DocumentGroups* groups)
{
    std::vector<PreparedQuery> prepared(queries.size());
    for (std::size_t j = 0; j < queries.size(); ++j) {
        PreparedQuery& p = prepared[j];
        p.comparable = prepare_query(keys, queries[j], options, p.q, p.length);
        if (!p.comparable)
            continue;
        p.unit.resize(p.q.size());
        for (std::size_t c = 0; c < p.q.size(); ++c) {
            p.unit[c] = static_cast<float>(p.q[c] / p.length);
            if (!std::isfinite(p.unit[c]))
                p.unit.clear();
            if (p.unit.empty())
                break;
        }
    }

    const bool verified = documents.verified();
    if (!verified)
        groups = nullptr;
    const std::size_t count = groups ? groups->count() : documents.count();
    std::atomic<std::size_t> done { 0 };
    std::atomic<bool> stop { false };
    // Called between blocks on the caller's thread only.
    auto report = [&](std::size_t n) {
        done += n;
        if (progress && !stop && !progress(done.load(), count))
            stop = true;
    };
    auto scan_share = [&](Ranker& ranker, std::size_t from, std::size_t to, bool caller) {
        for (std::size_t first = from; first < to && !stop; first += lanes) {
            const std::size_t n = std::min(lanes, to - first);
            ranker.block(first, n);
            if (caller)
                report(n);
            else
                done += n;
        }
    };

    std::vector<Ranker> rankers;
    // No share without a block, so that the caller's share, which reports, is never empty.
    const std::size_t blocks = (count + lanes - 1) / lanes;
    const unsigned shares = verified
        ? static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(threads, blocks)))
        : 1u;
    rankers.reserve(shares);
    for (unsigned t = 0; t < shares; ++t)
        rankers.emplace_back(documents, groups, prepared, options);
    if (!verified) {
        // The pass that also verifies out's payload, block by block.
        documents.scan([&](std::size_t first, std::size_t n) {
            for (std::size_t f = first; f < first + n && !stop; f += lanes) {
                rankers[0].block(f, std::min(lanes, first + n - f));
                report(std::min(lanes, first + n - f));
            }
        });
    } else {
        // Shares of whole blocks; the caller takes the first. A verified payload can be read
        // outside scan.
        // A failure in any share stops the others; the first is thrown once all have ended.
        std::vector<std::exception_ptr> failures(shares);
        auto guarded = [&](unsigned t, std::size_t from, std::size_t to) {
            try {
                scan_share(rankers[t], from, to, t == 0);
            } catch (...) {
                failures[t] = std::current_exception();
                stop = true;
            }
        };
        std::vector<std::thread> helpers;
        for (unsigned t = 1; t < shares; ++t)
            helpers.emplace_back(guarded, t, std::min(count, blocks * t / shares * lanes),
                std::min(count, blocks * (t + 1) / shares * lanes));
        guarded(0, 0, std::min(count, blocks / shares * lanes));
        for (std::thread& h : helpers)
            h.join();
        for (const std::exception_ptr& f : failures)
            if (f)
                std::rethrow_exception(f);
    }
    if (stop)
        return {};

    // The best of each share are the candidates for the best of all: keys are distinct, so the
    // union's best count are one set.
    std::vector<std::vector<Hit>> hits(queries.size());
    for (std::size_t j = 0; j < queries.size(); ++j) {
        std::vector<std::uint64_t>& all = rankers[0].keyed()[j];
        for (unsigned t = 1; t < shares; ++t)
            all.insert(all.end(), rankers[t].keyed()[j].begin(), rankers[t].keyed()[j].end());
        std::sort(all.begin(), all.end(), better);
        if (options.count != 0 && all.size() > options.count)
            all.resize(options.count);
        hits[j] = sorted_hits(all);
    }
    return hits;
}

void check_hit_lines(
    const KeysFile& keys, const DocumentsFile& documents, const std::vector<Hit>& hits)
{
    if (keys.corpus_name().empty() || hits.empty())
        return;
    const std::string name(keys.corpus_name());
    const FileReader corpus(name);
    std::string text;
    for (const Hit& hit : hits) {
        const std::size_t i = documents.position_of(hit.number);
        if (i == documents.count())
            continue;
        const DocumentLine& where = documents.line(i);
        if (where.offset == 0 && where.length == 0 && where.hash == 0)
            continue;
        text.resize(where.length);
        const bool same = where.offset <= corpus.size()
            && corpus.read_at(where.offset, text.data(), text.size()) == text.size()
            && line_hash(text) == where.hash;
        if (!same)
            throw Error("'" + name + "' is not the game file '" + keys.path()
                + "' was built from (line "
                + std::to_string(line_of_document(keys.layout(), hit.number))
                + " replaced or edited since): rebuild the index with pindex and indexdoc");
    }
}

int number_width(std::uint32_t max_number)
{
    int width = 1;
    for (; max_number >= 10; max_number /= 10)
        ++width;
    return width;
}

std::string format_hit(const Hit& hit, int width, Layout layout)
{
    char line[80];
    std::snprintf(line, sizeof line, "%0*u %llu %u.%06u\n", width, hit.number,
        static_cast<unsigned long long>(line_of_document(layout, hit.number)),
        hit.similarity / 1000000, hit.similarity % 1000000);
    return line;
}

}
