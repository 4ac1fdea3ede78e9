#include "build.h"

#include "atomic_file.h"
#include "error.h"
#include "fold.h"
#include "hash.h"
#include "index_files.h"
#include "mapped_file.h"
#include "svd.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lsa {

namespace {

    // The corpus fingerprint chains hash_bytes over blocks at fixed offsets, so that it can be
    // fed in reads of any size.
    constexpr std::uint64_t hash_block = 1 << 16;
    constexpr std::size_t read_size = 16 * hash_block;
    constexpr std::uint64_t edge_size = 4096;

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

    // Reads `file` from `from` (a line start, the bytes before it already fed to `hash`) to its
    // size, feeding every byte to `hash`, and calls visit(line, number, end, complete) for each
    // line, numbered on from lines_before + 1; `end` is the offset just past the line's "\n".
    // Only a final line without "\n" is not complete. Memory: one read block and the longest
    // line.
    void stream_lines(const FileReader& file, std::uint64_t from, std::uint64_t lines_before,
        CorpusHash& hash,
        const std::function<void(std::string_view, std::uint64_t, std::uint64_t, bool)>& visit)
    {
        std::vector<char> block(read_size);
        std::string carry;
        std::uint64_t number = lines_before;
        for (std::uint64_t at = from; at < file.size();) {
            std::size_t n = file.read_at(at, block.data(), block.size());
            hash.feed(block.data(), n);
            const std::uint64_t block_end = at + n;
            std::size_t i = 0;
            while (i < n) {
                const char* nl
                    = static_cast<const char*>(std::memchr(block.data() + i, '\n', n - i));
                if (!nl) {
                    carry.append(block.data() + i, n - i);
                    break;
                }
                const std::size_t stop = static_cast<std::size_t>(nl - block.data());
                std::string_view line(block.data() + i, stop - i);
                if (!carry.empty()) {
                    carry.append(line);
                    line = carry;
                }
                visit(line, ++number, at + stop + 1, true);
                carry.clear();
                i = stop + 1;
            }
            at = block_end;
        }
        if (!carry.empty())
            visit(carry, ++number, file.size(), false);
    }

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

        std::uint32_t id_of(std::string_view t)
        {
            std::uint32_t* fast = nullptr;
            if (is_square_token(t)) {
                unsigned n = 0;
                for (std::size_t i = 1; i < t.size(); ++i)
                    n = n * 10 + unsigned(t[i] - '0');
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
                gram.resize(gram.size() + id + 1, 0.0);
            }
            if (fast)
                *fast = id;
            return id;
        }

        void add(const Document& d, LocalWeight local)
        {
            doc_.clear();
            for (std::string_view t : d.terms)
                doc_.push_back(id_of(t));
            std::sort(doc_.begin(), doc_.end());
            std::size_t distinct = 0;
            w_.clear();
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
                double* column = gram.data() + std::uint64_t(doc_[b]) * (doc_[b] + 1) / 2;
                for (std::size_t a = 0; a <= b; ++a)
                    column[doc_[a]] += w_[a] * w_[b];
            }
            if (documents == 0)
                first_line = d.line;
            last_line = d.line;
            ++documents;
        }
    };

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
        return hash_range(file, prefix - std::min(prefix, edge_size), prefix);
    }

    // The fingerprint of the corpus's first `size` bytes, fed to `hash`.
    void hash_prefix(const FileReader& file, std::uint64_t size, CorpusHash& hash)
    {
        std::vector<char> block(read_size);
        for (std::uint64_t at = 0; at < size;) {
            const std::size_t n = file.read_at(at, block.data(),
                static_cast<std::size_t>(std::min<std::uint64_t>(read_size, size - at)));
            hash.feed(block.data(), n);
            at += n;
        }
    }

    struct Resume {
        TermCounts counts;
        std::uint64_t consumed = 0;
        std::uint64_t lines = 0;
        CorpusHash hash; // fed the prefix's bytes
    };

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
        h.names_size = payload.size();
        h.payload_hash = checksum_bytes(payload.data(), payload.size());
        h.header_hash = hash_bytes(&h, offsetof(CacheHeader, header_hash));
        AtomicFile f(cache_file_name);
        f.write(&h, sizeof h);
        f.write(payload);
        f.commit();
    }

    // The cached state when it describes a prefix of this very corpus with these options;
    // nothing otherwise (no cache, another corpus, damage): the build then starts from byte 0.
    std::optional<Resume> read_cache(const TermSpaceOptions& options, const FileReader& file)
    {
        try {
            MappedFile cache(cache_file_name);
            CacheHeader h;
            if (cache.size() < sizeof h)
                return std::nullopt;
            std::memcpy(&h, cache.data(), sizeof h);
            if (std::memcmp(h.magic, cache_magic, sizeof h.magic) != 0 || h.version != cache_version
                || h.header_hash != hash_bytes(&h, offsetof(CacheHeader, header_hash))
                || h.layout != std::uint32_t(options.layout)
                || h.local != std::uint32_t(options.local) || h.consumed > file.size()
                || h.terms > max_terms || h.documents > 0xFFFFFFFFu
                || h.names_size != cache.size() - sizeof h
                || checksum_bytes(cache.data() + sizeof h, h.names_size) != h.payload_hash)
                return std::nullopt;
            if (head_hash(file, h.consumed) != h.head_hash
                || tail_hash(file, h.consumed) != h.tail_hash)
                return std::nullopt;
            const std::uint64_t gram_size = h.terms * (h.terms + 1) / 2;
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
                if (std::uint64_t(end - p) < n || n == 0)
                    return std::nullopt;
                r.counts.names.emplace_back(reinterpret_cast<const char*>(p), n);
                p += n;
                if (!r.counts.ids.emplace(r.counts.names.back(), std::uint32_t(i)).second)
                    return std::nullopt;
                const std::string& name = r.counts.names.back();
                if (is_square_token(name))
                    r.counts.square_ids[(name[0] == 'r') * 1000 + std::stoul(name.substr(1))]
                        = std::uint32_t(i);
            }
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

    std::string summary_text(const TermSpaceOptions& options, const KeysContent& keys,
        const TermCounts& corpus, const TruncatedSvd& svd)
    {
        double total = 0;
        double kept = 0;
        for (std::size_t i = 0; i < svd.values.size(); ++i) {
            double e = svd.values[i] * svd.values[i];
            total += e;
            if (i < svd.rank)
                kept += e;
        }
        std::size_t numerical_rank = 0;
        for (double s : svd.values)
            if (s > 0 && s > rank_tolerance * svd.values[0])
                ++numerical_rank;

        std::string out;
        char line[256];
        auto add = [&](const char* format, auto... values) {
            std::snprintf(line, sizeof line, format, values...);
            out += line;
        };
        add("LSA index build %s\n", hex64(keys.build_id).c_str());
        out += "corpus: " + options.corpus + "\n";
        add("corpus size: %llu bytes, fingerprint %s\n",
            static_cast<unsigned long long>(keys.corpus_size), hex64(keys.corpus_hash).c_str());
        add("layout: %s\n", layout_name(options.layout));
        add("weighting: %s %s\n", name_of(options.local), name_of(options.global));
        add("documents: %llu", static_cast<unsigned long long>(corpus.documents));
        if (corpus.documents > 0)
            add(" (lines %llu to %llu)", static_cast<unsigned long long>(corpus.first_line),
                static_cast<unsigned long long>(corpus.last_line));
        out += "\n";
        add("terms: %zu\n", keys.terms.size());
        add("rank k: %zu (asked %zu, numerical rank %zu)\n", svd.rank, options.rank,
            numerical_rank);
        add("energy kept: %.2f %% of the squared singular values\n",
            total > 0 ? 100 * kept / total : 0.0);
        if (svd.rank > 0)
            add("sigma_1 / sigma_k: %.4g\n", svd.values[0] / svd.values[svd.rank - 1]);
        out += "singular values (* = kept):\n";
        for (std::size_t i = 0; i < svd.values.size(); ++i)
            add("%4zu %c %.6g\n", i + 1, i < svd.rank ? '*' : ' ', svd.values[i]);
        out += "files: keys.dat (term space), out (documents, written by indexdoc)\n";
        return out;
    }

}

std::uint64_t build_id_of(
    const TermSpaceOptions& options, std::uint64_t corpus_size, std::uint64_t corpus_hash)
{
    std::uint64_t id = hash_combine(format_version, corpus_hash);
    for (std::uint64_t v :
        { corpus_size, std::uint64_t(options.layout), std::uint64_t(options.local),
            std::uint64_t(options.global), std::uint64_t(options.rank) })
        id = hash_combine(id, v);
    return id;
}

namespace {

    // The game's stores append whole games, each under an exclusive flock on "<game file>.verrou"
    // in the folder of the real file (and may cut a failed one back); a size taken under a shared
    // lock on it falls between two stores. No such file: nobody stores that way. A holder that
    // keeps it past lock_wait_ms (a stopped program) is not waited for longer: the cut at the
    // last whole pair still keeps a store seen half-written out.
    class StoreLock {
    public:
        explicit StoreLock(const std::string& corpus)
        {
            std::string path = corpus + ".verrou";
            if (char* real = ::realpath(corpus.c_str(), nullptr)) {
                const std::string r = real;
                std::free(real);
                path = r.substr(0, r.rfind('/') + 1) + corpus.substr(corpus.rfind('/') + 1)
                    + ".verrou";
            }
            fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
            struct stat st;
            if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
                ::close(fd_);
                fd_ = -1;
            }
            for (int waited = 0; fd_ >= 0 && ::flock(fd_, LOCK_SH | LOCK_NB) != 0;) {
                if (errno != EWOULDBLOCK && errno != EINTR)
                    break;
                if (waited >= lock_wait_ms)
                    break;
                ::usleep(10 * 1000);
                waited += 10;
            }
        }
        ~StoreLock()
        {
            if (fd_ >= 0)
                ::close(fd_);
        }
        StoreLock(const StoreLock&) = delete;
        StoreLock& operator=(const StoreLock&) = delete;

    private:
        static constexpr int lock_wait_ms = 2000;
        int fd_ = -1;
    };

    // The end of the corpus's last whole stored pair (a line and the empty line after it), where
    // a game file being appended to is cut for indexing: a store seen half-written, or one cut
    // back later, never gets in. 0 when there is none.
    std::uint64_t end_of_last_pair(const FileReader& file)
    {
        constexpr std::uint64_t window = 1 << 16;
        std::vector<char> bytes(window);
        for (std::uint64_t end = file.size(); end >= 2;) {
            const std::uint64_t from = end > window ? end - window : 0;
            file.read_at(from, bytes.data(), static_cast<std::size_t>(end - from));
            // Byte i of the window is looked at with the two before it; the first two are
            // looked at again as the last of the next window.
            const std::size_t first = from == 0 ? 1 : 2;
            for (std::size_t i = static_cast<std::size_t>(end - from); i-- > first;) {
                if (bytes[i] != '\n')
                    continue;
                if (bytes[i - 1] == '\n'
                    || (bytes[i - 1] == '\r' && i >= 2 && bytes[i - 2] == '\n'))
                    return from + i + 1;
            }
            if (from == 0)
                break;
            end = from + 2;
        }
        return 0;
    }

}

void build_term_space(const TermSpaceOptions& options)
{
    std::optional<FileReader> opened;
    if (options.layout == Layout::game) {
        const StoreLock lock(options.corpus);
        opened.emplace(options.corpus);
    } else {
        opened.emplace(options.corpus);
    }
    FileReader& file = *opened;
    if (options.layout == Layout::game)
        file.shorten(end_of_last_pair(file));
    std::optional<Resume> resume = read_cache(options, file);
    if (!resume)
        resume.emplace();
    TermCounts& counts = resume->counts;
    CorpusHash& hash = resume->hash;
    LineCutter cutter(options.layout);
    std::uint64_t consumed = resume->consumed;
    std::uint64_t lines = resume->lines;
    std::optional<TermCounts> whole_lines; // the state before a final line without "\n"
    stream_lines(file, resume->consumed, resume->lines, hash,
        [&](std::string_view line, std::uint64_t number, std::uint64_t end, bool complete) {
            if (!complete)
                whole_lines = counts;
            if (std::optional<Document> d = cutter.document(line, number))
                counts.add(*d, options.local);
            if (complete) {
                consumed = end;
                lines = number;
            }
        });
    if (counts.documents > 0xFFFFFFFFu)
        throw Error("the corpus has more documents than the index format holds");
    const std::size_t terms = counts.names.size();

    KeysContent keys;
    keys.corpus_size = file.size();
    keys.corpus_hash = hash.value();
    keys.corpus_name = options.corpus;
    keys.corpus_tail_hash = corpus_tail_hash(file, file.size());
    keys.requested_rank = options.rank;
    keys.build_id = build_id_of(options, keys.corpus_size, keys.corpus_hash);
    keys.layout = options.layout;
    keys.local = options.local;
    keys.global = options.global;
    keys.documents = static_cast<std::uint32_t>(counts.documents);

    // Term ids follow the sorted dictionary of keys.dat.
    std::vector<std::uint32_t> order(terms);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
        [&](std::uint32_t a, std::uint32_t b) { return counts.names[a] < counts.names[b]; });
    std::vector<std::uint32_t> sorted_id(terms);
    for (std::size_t i = 0; i < terms; ++i)
        sorted_id[order[i]] = static_cast<std::uint32_t>(i);
    std::vector<double> first_seen_weight(terms);
    keys.global_weights.resize(terms);
    for (std::size_t i = 0; i < terms; ++i) {
        first_seen_weight[i] = global_weight(options.global, counts.stats[i], counts.documents);
        keys.global_weights[sorted_id[i]] = first_seen_weight[i];
        keys.terms.push_back(counts.names[order[i]]);
    }
    std::vector<double> gram(terms * terms, 0.0);
    for (std::size_t b = 0; b < terms; ++b)
        for (std::size_t a = 0; a <= b; ++a) {
            std::size_t i = sorted_id[a];
            std::size_t j = sorted_id[b];
            if (i > j)
                std::swap(i, j);
            gram[i + j * terms]
                = first_seen_weight[a] * first_seen_weight[b] * counts.gram[b * (b + 1) / 2 + a];
        }
    TruncatedSvd svd = truncated_svd_from_gram(std::move(gram), terms, options.rank);
    keys.singular_values.assign(svd.values.begin(), svd.values.begin() + svd.rank);
    keys.term_vectors = svd.vectors;

    write_keys_file(keys);
    AtomicFile summary(summary_file_name);
    summary.write(summary_text(options, keys, counts, svd));
    summary.commit();
    // The index is whole without the cache; failing to keep it only costs the next rebuild a
    // full pass.
    try {
        std::uint64_t prefix_hash = keys.corpus_hash;
        if (consumed != file.size()) {
            CorpusHash prefix;
            hash_prefix(file, consumed, prefix);
            prefix_hash = prefix.value();
        }
        write_cache(
            options, file, whole_lines ? *whole_lines : counts, consumed, lines, prefix_hash);
    } catch (const Error&) {
    }
}

namespace {

    // Folds the prefix keys.dat was built from, whatever was appended since, and writes out;
    // false, with nothing written, when that prefix's fingerprint or document count turns out
    // not to be the one keys.dat holds.
    bool fold_corpus(const KeysFile& keys, const std::string& corpus_path)
    {
        FileReader file(corpus_path);
        if (file.size() < keys.corpus_size())
            throw Error("'" + corpus_path + "' is not the corpus '" + keys.path()
                + "' was built from (shorter since, or another file): run pindex on it first");
        file.shorten(keys.corpus_size());

        const std::size_t rank = keys.rank();
        const double* sigma = keys.singular_values();
        Folder folder(keys);
        LineCutter cutter(keys.layout());
        std::vector<double> projection(rank);
        std::vector<float> v(rank);
        DocumentsWriter out(keys.build_id(), rank, keys.documents());
        CorpusHash hash;
        std::uint64_t count = 0;
        stream_lines(file, 0, 0, hash,
            [&](std::string_view line, std::uint64_t number, std::uint64_t end, bool complete) {
                std::optional<Document> d = cutter.document(line, number);
                if (!d)
                    return;
                if (++count > keys.documents())
                    return; // reported below, once the count is known
                folder.fold(d->terms, projection.data());
                double length2 = 0;
                double scaled_length2 = 0;
                for (std::size_t c = 0; c < rank; ++c) {
                    // Lengths of the stored float coordinates, so syn's cosine of a document with
                    // itself rounds to 1.
                    v[c] = static_cast<float>(projection[c] / sigma[c]);
                    length2 += double(v[c]) * v[c];
                    scaled_length2 += double(v[c]) * v[c] * sigma[c] * sigma[c];
                }
                const DocumentLine where { end - line.size() - (complete ? 1 : 0),
                    static_cast<std::uint32_t>(std::min<std::size_t>(line.size(), 0xFFFFFFFFu)),
                    line_hash(line) };
                out.add(d->number, static_cast<float>(std::sqrt(length2)),
                    static_cast<float>(std::sqrt(scaled_length2)), v.data(), where);
            });
        if (hash.value() != keys.corpus_hash() || count != keys.documents())
            return false;
        out.commit();
        return true;
    }

}

void index_documents(const std::string& corpus_path)
{
    {
        KeysFile keys;
        if (fold_corpus(keys, corpus_path))
            return;
        // The indexed prefix has other bytes (edited since pindex ran), or keys.dat counted other
        // documents than the prefix holds (a cache that lied): the term space is built again
        // from scratch without the cache, then folded.
        if (keys.corpus_name() != corpus_path)
            throw Error("'" + corpus_path + "' is not the corpus '" + keys.path()
                + "' was built from (changed since, or another file): run pindex on it first");
        ::unlink(cache_file_name);
        TermSpaceOptions options;
        options.layout = keys.layout();
        options.local = keys.local();
        options.global = keys.global();
        options.rank = keys.requested_rank();
        options.corpus = corpus_path;
        build_term_space(options);
    }
    KeysFile keys;
    if (!fold_corpus(keys, corpus_path))
        throw Error("'" + corpus_path + "' changed while being indexed, or yields other documents "
            + "than '" + keys.path() + "' counted: run pindex on it again");
}

}
