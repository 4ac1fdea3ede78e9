// The index build (pindex, then indexdoc) on any corpus, and queries on what it built.
//
// Byte 0 picks the options (layout, weighting, rank), the rest is the corpus. A build either
// throws lsa::Error or gives an index whose files read back, whose documents are numbered by
// their line, and where a document given as a query finds itself: similarity 1.000000, the
// game's own comparison (tplus -S-, syn -S).
#include "build.h"
#include "corpus.h"
#include "dossier.h"
#include "error.h"
#include "lsa_commun.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include <unistd.h>

namespace {

struct Attendu {
    std::uint32_t numero;
    std::uint64_t ligne;
    std::vector<std::string> termes;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    DossierDeTravail("fuzz_lsa_corpus");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string corpus(reinterpret_cast<const char*>(data + 1), size - 1);
    // The dense solver's time grows as the cube of the terms: keep each run short.
    std::vector<std::string_view> mots;
    lsa::split_words(corpus, mots);
    if (std::unordered_set<std::string_view>(mots.begin(), mots.end()).size() > 300)
        return 0;

    lsa::TermSpaceOptions options;
    const uint8_t choix = data[0];
    options.layout = choix & 1 ? lsa::Layout::game : lsa::Layout::plain;
    options.local = static_cast<lsa::LocalWeight>(1 + (choix >> 1) % 3);
    options.global = static_cast<lsa::GlobalWeight>(1 + (choix >> 3) % 3);
    options.rank = choix >> 5 == 0 ? lsa::default_rank : choix >> 5;
    options.corpus = "corpus";
    EcrireFichier("corpus", corpus);
    for (const char* f : { "keys.dat", "out", "RUN_SUMMARY" })
        unlink(f);

    // A game file is indexed up to the end of its last whole stored pair (a line and the empty
    // line after it): what follows may be a store still being written.
    std::string_view indexe = corpus;
    if (options.layout == lsa::Layout::game) {
        std::size_t fin = 0;
        for (std::size_t i = corpus.size(); i-- > 1;)
            if (corpus[i] == '\n'
                && (corpus[i - 1] == '\n'
                    || (corpus[i - 1] == '\r' && i >= 2 && corpus[i - 2] == '\n'))) {
                fin = i + 1;
                break;
            }
        indexe = indexe.substr(0, fin);
    }
    std::vector<Attendu> attendus;
    lsa::for_each_document(indexe, options.layout, [&](const lsa::Document& d) {
        attendus.push_back(
            { d.number, d.line, std::vector<std::string>(d.terms.begin(), d.terms.end()) });
    });
    try {
        lsa::build_term_space(options);
        lsa::index_documents("corpus");
    } catch (const lsa::Error&) {
        return 0; // a corpus the toolkit refuses, with a message
    }

    // What the build wrote must read back.
    lsa::KeysFile keys;
    lsa::DocumentsFile docs;
    lsa::check_same_build(keys, docs);
    if (docs.count() != attendus.size())
        Echec("%zu documents indexed, the corpus has %zu", docs.count(), attendus.size());
    for (std::size_t i = 0; i < attendus.size(); ++i)
        if (docs.number(i) != attendus[i].numero
            || lsa::line_of_document(keys.layout(), attendus[i].numero) != attendus[i].ligne)
            Echec("document %zu is number %u, line %llu", i, docs.number(i),
                static_cast<unsigned long long>(attendus[i].ligne));

    lsa::SearchOptions recherche;
    recherche.scale_by_singular_values = true;
    recherche.count = 0;
    for (std::size_t i = 0; i < attendus.size() && i < 12; ++i) {
        std::vector<std::string_view> termes(attendus[i].termes.begin(), attendus[i].termes.end());
        const lsa::QueryVector q = Replier(keys, termes, -1);
        // The text tplus prints reads back to the same numbers.
        const lsa::QueryVector relu = lsa::parse_query_vector(lsa::format_query_vector(q), "tplus");
        if (relu.values != q.values || relu.build_id != q.build_id || relu.scale != q.scale)
            Echec("the query vector of document %u does not read back", attendus[i].numero);
        const std::vector<lsa::Hit> hits = lsa::best_documents(keys, docs, relu, recherche);
        VerifieReponse(docs, recherche, hits);
        // A document of tiny length has no reliable direction; the game's never are.
        if (!(docs.length(i, true) > 1e-3))
            continue;
        bool trouve = false;
        for (const lsa::Hit& h : hits)
            if (h.number == attendus[i].numero) {
                trouve = true;
                if (h.similarity < 999999)
                    Echec("document %u matches itself at %u millionths", h.number, h.similarity);
            }
        if (!trouve)
            Echec("document %u does not find itself", attendus[i].numero);
    }
    return 0;
}
