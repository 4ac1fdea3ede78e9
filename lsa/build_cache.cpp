/*
 * Sums term statistics and term co-occurrences document by document, and keeps those sums on disk
 * so that a later build can resume after the lines already counted. TermCounts::add turns a
 * document into sorted term ids through id_of, then adds its weights to a packed triangular
 * matrix. write_cache stores a header, then statistics, matrix and names in id order. read_cache
 * goes from cheap header tests to a hash of the whole prefix, and any mismatch yields nullopt, on
 * which build_term_space starts from empty counts.
 */
#include "build_cache.h"

#include "atomic_file.h"
#include "error.h"
#include "index_files.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace lsa {

// Ids are given in order of first appearance. names, stats and gram grow together here, so one id
// indexes all three; the term limit is tested before any of them changes.
std::uint32_t TermCounts::id_of(std::string_view t)
{
    std::uint32_t* fast = nullptr;
    if (is_square_token(t)) {
        unsigned n = 0;
        for (std::size_t i = 1; i < t.size(); ++i)
            n = n * 10 + unsigned(t[i] - '0');
        // Tokens starting with 'r' use the slots from 1000 up: r12 goes to 1012, while 12 after
        // another letter goes to 12.
        fast = &square_ids[(t[0] == 'r') * 1000 + n];
        if (*fast != none)
            return *fast;
    }
    auto it = ids.find(t);
    std::uint32_t id;
    if (it != ids.end()) {
        id = it->second;
    } else {
        if (names.size() >= max_terms)
            throw Error("the corpus has more than " + std::to_string(max_terms)
                + " distinct terms; this dense solver handles at most "
                + std::to_string(max_terms));
        id = static_cast<std::uint32_t>(names.size());
        names.emplace_back(t);
        ids.emplace(names.back(), id);
        stats.emplace_back();
        // Appends the new term's column of id + 1 cells. With three terms gram holds 6 cells; id 3
        // adds 4, making 10, and the earlier cells keep their indexes.
        gram.resize(gram.size() + id + 1, 0.0);
    }
    if (fast)
        *fast = id;
    return id;
}

// Only local weights enter the sums. Global weights depend on the whole corpus, so
// build_term_space multiplies them in once counting is over.
void TermCounts::add(const Document& d, LocalWeight local)
{
    doc_.clear();
    for (std::string_view t : d.terms)
        doc_.push_back(id_of(t));
    // Sorting puts repeats side by side and makes ids ascend, so the pair loop below stays within
    // the stored triangle (row <= column).
    std::sort(doc_.begin(), doc_.end());
    std::size_t distinct = 0;
    w_.clear();
    // Compacts doc_ in place: ids 5 2 5, sorted to 2 5 5, leave 2 5 in front with counts 1 and 2.
    // Entries from distinct on are stale afterwards.
    for (std::size_t i = 0; i < doc_.size();) {
        std::size_t k = i;
        while (k < doc_.size() && doc_[k] == doc_[i])
            ++k;
        const auto tf = static_cast<std::uint32_t>(k - i);
        stats[doc_[i]].add(tf);
        doc_[distinct++] = doc_[i];
        w_.push_back(local_weight(local, tf));
        i = k;
    }
    for (std::size_t b = 0; b < distinct; ++b) {
        // Column c starts after the 1 + 2 + ... + c cells of the columns before it: column 3
        // starts at cell 6.
        double* column = gram.data() + std::uint64_t(doc_[b]) * (doc_[b] + 1) / 2;
        for (std::size_t a = 0; a <= b; ++a)
            column[doc_[a]] += w_[a] * w_[b];
    }
    // Counts resumed from the cache with documents already in them keep their original first line.
    if (documents == 0)
        first_line = d.line;
    last_line = d.line;
    ++documents;
}

namespace {

    // A prefix no longer than this is covered whole by both edge hashes; at 5000 bytes the head
    // covers 0 to 4095 and the tail 904 to 4999.
    constexpr std::uint64_t edge_size = 4096;

    // The state of a build kept between rebuilds in cache_file_name: the counts of the corpus's
    // prefix up to its last complete line, and the fingerprint of that whole prefix: an edit
    // anywhere in it, whatever its size, is seen before the counts are trusted. Its name escapes
    // the game's "rm keys.*", so that a rebuild after one more game counts only that game's
    // lines (it still reads the prefix once, to hash it).
    struct CacheHeader {
        char magic[8];
        std::uint32_t version;
        std::uint32_t layout;
        std::uint32_t local;
        // Fills the place up to the next 8-byte field, so that no padding bytes of unknown content
        // enter header_hash.
        std::uint32_t reserved;
        std::uint64_t consumed; // bytes of the prefix, up to its last "\n"
        std::uint64_t lines;
        std::uint64_t prefix_hash; // the corpus fingerprint of the prefix's every byte
        std::uint64_t reserved2;
        std::uint64_t head_hash; // of the prefix's first and last edge_size bytes, a cheap
                                 // first look that spares reading another corpus whole
        std::uint64_t tail_hash;
        std::uint64_t documents;
        std::uint64_t first_line;
        std::uint64_t last_line;
        std::uint64_t terms;
        std::uint64_t names_size;
        std::uint64_t payload_hash;
        std::uint64_t header_hash; // of every byte before it; stays last
    };
    constexpr char cache_magic[8] = { 'L', 'S', 'A', 'S', 'T', 'A', 'T', 'E' };
    constexpr std::uint32_t cache_version = 2;

    // The stored form of TermStats; reserved keeps padding out of the payload checksum here too.
    struct StoredStats {
        std::uint32_t df;
        std::uint32_t reserved;
        std::uint64_t gf;
        double tf_log_tf;
    };

    std::uint64_t hash_range(const FileReader& file, std::uint64_t from, std::uint64_t to)
    {
        std::string bytes(static_cast<std::size_t>(to - from), '\0');
        file.read_at(from, bytes.data(), bytes.size());
        return hash_bytes(bytes.data(), bytes.size(), to);
    }
    std::uint64_t head_hash(const FileReader& file, std::uint64_t prefix)
    {
        return hash_range(file, 0, std::min(prefix, edge_size));
    }
    std::uint64_t tail_hash(const FileReader& file, std::uint64_t prefix)
    {
        // Taking the minimum first keeps the unsigned subtraction from wrapping when the prefix is
        // shorter than edge_size.
        return hash_range(file, prefix - std::min(prefix, edge_size), prefix);
    }

}

// The fingerprint of the corpus's first `size` bytes, fed to `hash`.
void hash_prefix(const FileReader& file, std::uint64_t size, CorpusHash& hash)
{
    // The hash is left open for more input: read_cache hands it on in Resume, and the build feeds
    // it the bytes that follow the prefix.
    std::vector<char> block(read_size);
    for (std::uint64_t at = 0; at < size;) {
        const std::size_t n = file.read_at(at, block.data(),
            static_cast<std::size_t>(std::min<std::uint64_t>(read_size, size - at)));
        hash.feed(block.data(), n);
        at += n;
    }
}

// c must hold the counts of exactly the first `consumed` bytes; the caller therefore passes its
// copy from before a final unterminated line. The global weighting and the rank are not recorded,
// as they act only after counting, so one cache serves builds that differ in them.
void write_cache(const TermSpaceOptions& options, const FileReader& file, const TermCounts& c,
    std::uint64_t consumed, std::uint64_t lines, std::uint64_t prefix_hash)
{
    CacheHeader h {};
    std::memcpy(h.magic, cache_magic, sizeof h.magic);
    h.version = cache_version;
    h.layout = std::uint32_t(options.layout);
    h.local = std::uint32_t(options.local);
    h.consumed = consumed;
    h.lines = lines;
    h.prefix_hash = prefix_hash;
    h.head_hash = head_hash(file, consumed);
    h.tail_hash = tail_hash(file, consumed);
    h.documents = c.documents;
    h.first_line = c.first_line;
    h.last_line = c.last_line;
    h.terms = c.names.size();
    std::string payload;
    for (const TermStats& t : c.stats) {
        StoredStats st { t.df, 0, t.gf, t.tf_log_tf };
        payload.append(reinterpret_cast<const char*>(&st), sizeof st);
    }
    if (!c.gram.empty())
        payload.append(
            reinterpret_cast<const char*>(c.gram.data()), c.gram.size() * sizeof(double));
    for (const std::string& name : c.names) {
        auto n = static_cast<std::uint32_t>(name.size());
        payload.append(reinterpret_cast<const char*>(&n), sizeof n);
        payload += name;
    }
    // Despite its name this is the size of the whole payload, statistics and matrix included.
    h.names_size = payload.size();
    h.payload_hash = checksum_bytes(payload.data(), payload.size());
    h.header_hash = hash_bytes(&h, offsetof(CacheHeader, header_hash));
    AtomicFile f(cache_file_name);
    f.write(&h, sizeof h);
    f.write(payload);
    f.commit();
}

std::optional<Resume> read_cache(const TermSpaceOptions& options, const FileReader& file)
{
    try {
        MappedFile cache(cache_file_name);
        CacheHeader h;
        if (cache.size() < sizeof h)
            return std::nullopt;
        std::memcpy(&h, cache.data(), sizeof h);
        // The order matters: names_size must match the file before the checksum reads that many
        // bytes, and consumed must lie within the corpus before the edge hashes read there. The
        // limit on terms also keeps the size arithmetic below from overflowing.
        if (std::memcmp(h.magic, cache_magic, sizeof h.magic) != 0 || h.version != cache_version
            || h.header_hash != hash_bytes(&h, offsetof(CacheHeader, header_hash))
            || h.layout != std::uint32_t(options.layout) || h.local != std::uint32_t(options.local)
            || h.consumed > file.size() || h.terms > max_terms || h.documents > 0xFFFFFFFFu
            || h.names_size != cache.size() - sizeof h
            || checksum_bytes(cache.data() + sizeof h, h.names_size) != h.payload_hash)
            return std::nullopt;
        if (head_hash(file, h.consumed) != h.head_hash
            || tail_hash(file, h.consumed) != h.tail_hash)
            return std::nullopt;
        const std::uint64_t gram_size = h.terms * (h.terms + 1) / 2;
        // The least a payload can take: two terms need 2 * (24 + 4) + 3 * 8 = 80 bytes. Once this
        // holds, the statistics and matrix can be copied without further bounds tests.
        if (h.names_size < h.terms * (sizeof(StoredStats) + 4) + gram_size * 8)
            return std::nullopt;
        Resume r;
        const unsigned char* p = cache.data() + sizeof h;
        const unsigned char* end = cache.data() + cache.size();
        for (std::uint64_t i = 0; i < h.terms; ++i, p += sizeof(StoredStats)) {
            StoredStats st;
            std::memcpy(&st, p, sizeof st);
            TermStats t;
            t.df = st.df;
            t.gf = st.gf;
            t.tf_log_tf = st.tf_log_tf;
            r.counts.stats.push_back(t);
        }
        r.counts.gram.resize(gram_size);
        if (gram_size > 0)
            std::memcpy(r.counts.gram.data(), p, gram_size * 8);
        p += gram_size * 8;
        for (std::uint64_t i = 0; i < h.terms; ++i) {
            std::uint32_t n;
            if (end - p < 4)
                return std::nullopt;
            std::memcpy(&n, p, 4);
            p += 4;
            // The length is compared with the bytes left before p moves, so p cannot pass end.
            if (std::uint64_t(end - p) < n || n == 0)
                return std::nullopt;
            r.counts.names.emplace_back(reinterpret_cast<const char*>(p), n);
            p += n;
            // A repeated name would give one term two ids, so the cache is refused.
            if (!r.counts.ids.emplace(r.counts.names.back(), std::uint32_t(i)).second)
                return std::nullopt;
            const std::string& name = r.counts.names.back();
            // Must use the same slot rule as id_of, which trusts a filled slot without looking at
            // ids.
            if (is_square_token(name))
                r.counts.square_ids[(name[0] == 'r') * 1000 + std::stoul(name.substr(1))]
                    = std::uint32_t(i);
        }
        // The names must use up the payload exactly.
        if (p != end)
            return std::nullopt;
        r.counts.documents = h.documents;
        r.counts.first_line = h.first_line;
        r.counts.last_line = h.last_line;
        r.consumed = h.consumed;
        r.lines = h.lines;
        // Last, as it reads the whole prefix: the counts are those of these very bytes.
        hash_prefix(file, h.consumed, r.hash);
        if (r.hash.value() != h.prefix_hash)
            return std::nullopt;
        return r;
    } catch (const Error&) {
        return std::nullopt;
    }
}

}
