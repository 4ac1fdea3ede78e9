#include "build.h"

#include "atomic_file.h"
#include "error.h"
#include "fold.h"
#include "hash.h"
#include "index_files.h"
#include "mapped_file.h"
#include "svd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace lsa {

namespace {

    // Documents as sparse columns: document j's distinct terms are terms[start[j]..start[j+1])
    // with their term frequencies in tf, term ids ascending.
    struct SparseColumns {
        std::vector<std::uint64_t> start { 0 };
        std::vector<std::uint32_t> terms;
        std::vector<std::uint32_t> tf;
        std::size_t count() const { return start.size() - 1; }
    };

    struct Corpus {
        std::vector<std::string> terms; // sorted
        SparseColumns columns;
        std::uint64_t first_line = 0;
        std::uint64_t last_line = 0;
    };

    Corpus read_corpus(std::string_view text, Layout layout)
    {
        std::unordered_map<std::string_view, std::uint32_t> ids;
        std::vector<std::string_view> names;
        std::vector<std::uint64_t> start { 0 };
        std::vector<std::uint32_t> occurrences;
        occurrences.reserve(text.size() / 4); // a term takes at least 2 bytes, usually 4 or more
        Corpus corpus;
        for_each_document(text, layout, [&](const Document& d) {
            for (std::string_view t : d.terms) {
                auto [it, added] = ids.try_emplace(t, static_cast<std::uint32_t>(names.size()));
                if (added)
                    names.push_back(t);
                occurrences.push_back(it->second);
            }
            start.push_back(occurrences.size());
            if (corpus.first_line == 0)
                corpus.first_line = d.line;
            corpus.last_line = d.line;
        });
        if (names.size() > max_terms)
            throw Error("the corpus has " + std::to_string(names.size())
                + " distinct terms; this dense solver handles at most "
                + std::to_string(max_terms));

        // Term ids follow the sorted dictionary of keys.dat.
        std::vector<std::uint32_t> order(names.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return names[a] < names[b]; });
        std::vector<std::uint32_t> sorted_id(names.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            sorted_id[order[i]] = static_cast<std::uint32_t>(i);
            corpus.terms.emplace_back(names[order[i]]);
        }

        SparseColumns& cols = corpus.columns;
        cols.start.reserve(start.size());
        cols.terms.reserve(occurrences.size());
        cols.tf.reserve(occurrences.size());
        std::vector<std::uint32_t> doc;
        for (std::size_t j = 0; j + 1 < start.size(); ++j) {
            doc.assign(occurrences.begin() + start[j], occurrences.begin() + start[j + 1]);
            for (auto& t : doc)
                t = sorted_id[t];
            std::sort(doc.begin(), doc.end());
            for (std::size_t i = 0; i < doc.size();) {
                std::size_t k = i;
                while (k < doc.size() && doc[k] == doc[i])
                    ++k;
                cols.terms.push_back(doc[i]);
                cols.tf.push_back(static_cast<std::uint32_t>(k - i));
                i = k;
            }
            cols.start.push_back(cols.terms.size());
        }
        return corpus;
    }

    std::vector<double> global_weights(
        const SparseColumns& cols, std::size_t terms, GlobalWeight weight)
    {
        std::vector<TermStats> stats(terms);
        for (std::size_t e = 0; e < cols.terms.size(); ++e)
            stats[cols.terms[e]].add(cols.tf[e]);
        std::vector<double> g(terms);
        for (std::size_t i = 0; i < terms; ++i)
            g[i] = global_weight(weight, stats[i], cols.count());
        return g;
    }

    // Upper triangle, column-major, of A * A^T for the weighted matrix A.
    std::vector<double> gram_matrix(const SparseColumns& cols, std::size_t terms, LocalWeight local,
        const std::vector<double>& global)
    {
        std::vector<double> gram(terms * terms, 0.0);
        std::vector<double> w;
        for (std::size_t j = 0; j < cols.count(); ++j) {
            const std::uint32_t* t = cols.terms.data() + cols.start[j];
            const std::size_t n = cols.start[j + 1] - cols.start[j];
            w.resize(n);
            for (std::size_t a = 0; a < n; ++a)
                w[a] = local_weight(local, cols.tf[cols.start[j] + a]) * global[t[a]];
            for (std::size_t b = 0; b < n; ++b)
                for (std::size_t a = 0; a <= b; ++a)
                    gram[t[a] + t[b] * terms] += w[a] * w[b];
        }
        return gram;
    }

    std::string summary_text(const TermSpaceOptions& options, const KeysContent& keys,
        const Corpus& corpus, const TruncatedSvd& svd)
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
        add("documents: %zu", corpus.columns.count());
        if (corpus.columns.count() > 0)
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

void build_term_space(const TermSpaceOptions& options)
{
    MappedFile file(options.corpus);
    Corpus corpus = read_corpus(file.text(), options.layout);
    const std::size_t terms = corpus.terms.size();

    KeysContent keys;
    keys.corpus_size = file.size();
    keys.corpus_hash = hash_bytes(file.data(), file.size());
    keys.build_id = build_id_of(options, keys.corpus_size, keys.corpus_hash);
    keys.layout = options.layout;
    keys.local = options.local;
    keys.global = options.global;
    keys.documents = static_cast<std::uint32_t>(corpus.columns.count());
    keys.global_weights = global_weights(corpus.columns, terms, options.global);

    TruncatedSvd svd = truncated_svd_from_gram(
        gram_matrix(corpus.columns, terms, options.local, keys.global_weights), terms,
        options.rank);
    keys.singular_values.assign(svd.values.begin(), svd.values.begin() + svd.rank);
    keys.term_vectors = svd.vectors;
    keys.terms = std::move(corpus.terms);

    write_keys_file(keys);
    AtomicFile summary(summary_file_name);
    summary.write(summary_text(options, keys, corpus, svd));
    summary.commit();
}

void index_documents(const std::string& corpus_path)
{
    KeysFile keys;
    MappedFile file(corpus_path);
    if (file.size() != keys.corpus_size()
        || hash_bytes(file.data(), file.size()) != keys.corpus_hash())
        throw Error("'" + corpus_path + "' is not the corpus '" + keys.path()
            + "' was built from (changed since, or another file): run pindex on it first");

    const std::size_t rank = keys.rank();
    const double* sigma = keys.singular_values();
    Folder folder(keys);
    std::vector<double> projection(rank);
    DocumentsContent out;
    out.build_id = keys.build_id();
    out.rank = rank;
    out.numbers.reserve(keys.documents());
    out.lengths.reserve(2 * std::size_t(keys.documents()));
    out.vectors.reserve(std::size_t(keys.documents()) * rank);
    for_each_document(file.text(), keys.layout(), [&](const Document& d) {
        folder.fold(d.terms, projection.data());
        out.numbers.push_back(d.number);
        double length2 = 0;
        double scaled_length2 = 0;
        for (std::size_t c = 0; c < rank; ++c) {
            // Lengths of the stored float coordinates, so syn's cosine of a document with
            // itself rounds to 1.
            float v = static_cast<float>(projection[c] / sigma[c]);
            out.vectors.push_back(v);
            length2 += double(v) * v;
            scaled_length2 += double(v) * v * sigma[c] * sigma[c];
        }
        out.lengths.push_back(static_cast<float>(std::sqrt(length2)));
        out.lengths.push_back(static_cast<float>(std::sqrt(scaled_length2)));
    });
    if (out.numbers.size() != keys.documents())
        throw Error("'" + corpus_path + "' yields " + std::to_string(out.numbers.size())
            + " documents where '" + keys.path() + "' counted " + std::to_string(keys.documents())
            + ": rebuild the index with pindex");
    write_documents_file(out);
}

}
