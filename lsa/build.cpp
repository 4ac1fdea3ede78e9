#include "build.h"
#include "build_cache.h"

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
