#ifndef LSA_BUILD_H
#define LSA_BUILD_H

#include "corpus.h"
#include "weighting.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lsa {

// Rank of the reduced space unless pindex -k says otherwise: a few tens, as LSA usually keeps.
// The game file has at most 162 terms (81 squares for each side); 40 dimensions merge positions
// a piece or two apart yet keep distant ones apart, and keep out (documents x rank floats, read
// on every query) near 16 MB for 10^5 stored moves.
constexpr std::size_t default_rank = 40;

// The dense Gram route holds terms^2 doubles twice; beyond this a corpus needs a sparse solver.
constexpr std::size_t max_terms = 4000;

struct TermSpaceOptions {
    Layout layout = Layout::plain;
    LocalWeight local = LocalWeight::log;
    GlobalWeight global = GlobalWeight::entropy;
    std::size_t rank = default_rank;
    std::string corpus;
};

// pindex: reads the corpus, weighs the terms-by-documents matrix, computes its truncated SVD and
// writes keys.dat and RUN_SUMMARY in the working directory (each complete or not at all). An
// empty corpus gives an index with no terms and rank 0. Throws Error for an unreadable corpus or
// one with more than max_terms distinct terms.
// One pass over the corpus, in blocks, summing what the SVD needs (term statistics and the
// unweighted Gram matrix); memory depends on the number of terms, not of documents. The sums of
// the corpus up to its last complete line are kept in lsa.cache (cache_file_name); when the
// corpus has only grown since (same size-and-edges fingerprint of the cached prefix), the next
// build reads only what was added. Resuming continues the very sums a full pass makes, in the
// same order, so the files written are byte-identical to those of a build from scratch.
void build_term_space(const TermSpaceOptions& options);

// indexdoc: folds every document of the corpus into the space of keys.dat and writes out,
// streaming both: memory stays a few buffers.
// Throws Error when keys.dat is missing or damaged, or the corpus is not the one keys.dat was
// built from.
void index_documents(const std::string& corpus_path);

// The build id of an index made from a corpus with this fingerprint and these options: equal
// inputs give equal ids (and byte-identical files), any change gives another id.
std::uint64_t build_id_of(
    const TermSpaceOptions& options, std::uint64_t corpus_size, std::uint64_t corpus_hash);

}

#endif
