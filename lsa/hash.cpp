/*
 * Provides a one-shot 64-bit hash and an incremental checksum, both finished by the same mixing
 * steps. Checksum gathers its input into 64-byte blocks and keeps two running sums for each of
 * eight lanes; value() mixes those sums, the total length and the leftover bytes into one number.
 * Stored index files hold these results, so changing a constant or a step makes existing files
 * fail their checks.
 */
#include "hash.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace lsa {

namespace {

    constexpr std::uint64_t prime1 = 0x9E3779B185EBCA87ULL;
    constexpr std::uint64_t prime2 = 0xC2B2AE3D27D4EB4FULL;
    constexpr std::uint64_t prime3 = 0x165667B19E3779F9ULL;
    constexpr std::uint64_t prime4 = 0x85EBCA77C2B2AE63ULL;
    constexpr std::uint64_t prime5_seed = 0x27D4EB2F165667C5ULL;

    std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

    std::uint64_t load64(const unsigned char* p)
    {
        // Copying through memcpy allows p to have any alignment.
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    std::uint64_t round(std::uint64_t acc, std::uint64_t word)
    {
        acc += word * prime2;
        return rotl(acc, 31) * prime1;
    }

    std::uint64_t avalanche(std::uint64_t h)
    {
        h ^= h >> 33;
        h *= prime2;
        h ^= h >> 29;
        h *= prime3;
        return h ^ (h >> 32);
    }

}

std::uint64_t hash_bytes(const void* data, std::size_t size, std::uint64_t seed)
{
    static const unsigned char nothing = 0;
    // An empty input may come with a null pointer, so p gets a real address to compare with end.
    const auto* p = size > 0 ? static_cast<const unsigned char*>(data) : &nothing;
    const unsigned char* const end = p + size;
    std::uint64_t h;
    if (size >= 32) {
        // Four independent lanes keep the multiplier busy: the out file is hashed on every query.
        std::uint64_t lane[4] = { seed + prime1 + prime2, seed + prime2, seed, seed - prime1 };
        for (; end - p >= 32; p += 32)
            for (int l = 0; l < 4; ++l)
                lane[l] = round(lane[l], load64(p + 8 * l));
        h = rotl(lane[0], 1) + rotl(lane[1], 7) + rotl(lane[2], 12) + rotl(lane[3], 18);
        for (auto v : lane)
            h = (h ^ round(0, v)) * prime1 + prime4;
    } else {
        h = seed + prime4;
    }
    h += size;
    for (; end - p >= 8; p += 8)
        h = rotl(h ^ round(0, load64(p)), 27) * prime1 + prime4;
    for (; p < end; ++p)
        h = rotl(h ^ (*p * prime3), 11) * prime1;
    return avalanche(h);
}

void Checksum::add_block(const unsigned char* block)
{
    std::uint64_t w[lanes];
    std::memcpy(w, block, sizeof w);
    for (int l = 0; l < lanes; ++l) {
        sum_[l] += w[l];
        // Adding the running sum makes order count: words 1, 2 give 1 + 3 = 4 here, while 2, 1
        // give 2 + 3 = 5.
        sum_of_sums_[l] += sum_[l];
    }
}

void Checksum::update(const void* data, std::size_t size)
{
    if (size == 0)
        return; // data may be null: an empty vector's
    const auto* p = static_cast<const unsigned char*>(data);
    total_ += size;
    // Bytes left by an earlier call come first; only a full block may reach add_block, so the cuts
    // between calls do not change the result.
    if (pending_size_ > 0) {
        std::size_t n = std::min(size, sizeof pending_ - pending_size_);
        std::memcpy(pending_ + pending_size_, p, n);
        pending_size_ += n;
        p += n;
        size -= n;
        if (pending_size_ < sizeof pending_)
            return;
        add_block(pending_);
        pending_size_ = 0;
    }
    for (; size >= sizeof pending_; p += sizeof pending_, size -= sizeof pending_)
        add_block(p);
    std::memcpy(pending_, p, size);
    pending_size_ = size;
}

std::uint64_t Checksum::value() const
{
    // Without the length, 64 and 128 zero bytes would give the same value: both leave every sum at
    // 0 and nothing pending.
    std::uint64_t h = hash_combine(prime5_seed, total_);
    for (int l = 0; l < lanes; ++l)
        h = hash_combine(hash_combine(h, sum_[l]), sum_of_sums_[l]);
    return hash_combine(h, hash_bytes(pending_, pending_size_));
}

std::uint64_t checksum_bytes(const void* data, std::size_t size)
{
    Checksum c;
    c.update(data, size);
    return c.value();
}

std::uint64_t hash_combine(std::uint64_t hash, std::uint64_t value)
{
    return avalanche(hash ^ round(prime4, value));
}

std::string hex64(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}
