#ifndef LSA_INDEX_FILES_H
#define LSA_INDEX_FILES_H

#include "corpus.h"
#include "hash.h"
#include "mapped_file.h"
#include "weighting.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lsa {

// The index is three files of the working directory, and only these, so that the game's rebuild
// ("rm RUN_SUMMARY", "rm keys.*", "rm out") clears it whole:
//   keys.dat     written by pindex: weighting, term dictionary, global weights, singular values
//                and term vectors (U_k);
//   out          written by indexdoc: every document's number, its coordinates
//                v_j = Sigma_k^-1 U_k^T a_j (the rows of V_k for the indexed corpus) and the
//                lengths syn divides by;
//   RUN_SUMMARY  written by pindex: a text report of the build, read by people only.
//
// Binary files are native byte order (a foreign order fails the version check), a fixed header
// followed by sections each padded with zeros to a multiple of 8 bytes, and are read through mmap.
// Every header carries a magic, the format version, the expected file size, a build id, a checksum
// of the payload and a hash of the header itself. The build id is derived from the corpus
// fingerprint and the build options, so a reader can tell a keys.dat and an out of different builds
// apart, and two builds of the same corpus write byte-identical files.
//
// keys.dat header (KeysHeader) and sections, in order:
//   double singular_values[rank]      descending
//   double global_weights[terms]
//   double term_vectors[terms][rank]
//   uint32 name_offsets[terms + 1]    into names
//   char   names[names_size]          term texts, sorted bytewise, no separators
// out header (DocumentsHeader) and sections:
//   uint32 numbers[documents]         strictly increasing
//   float  lengths[documents][2]      |v_j| and |Sigma_k v_j|, so syn's cosine costs one dot
//                                     product per document
//   DocumentLine lines[documents]     where each document's line lies in the corpus and a hash
//                                     of it, so that an answered line is checked unchanged
//   float  vectors[documents][rank]
constexpr const char* keys_file_name = "keys.dat";
constexpr const char* documents_file_name = "out";
constexpr const char* summary_file_name = "RUN_SUMMARY";
// pindex's counts of the corpus, kept between rebuilds (see build.h); not part of the index.
constexpr const char* cache_file_name = "lsa.cache";
// Written by indexdoc beside out: out's build id and identity (see MappedFile::identity) when it
// was whole. While both still match, readers skip out's payload checksum: integrity is checked
// once per build, not once per query. The name falls under the rebuild's "rm keys.*".
constexpr const char* verified_file_name = "keys.verified";
// Version 2: keys.dat names its corpus and fingerprints the corpus's last bytes (so tplus and syn
// can tell the game file was replaced); the corpus fingerprint is chained over 64 KiB blocks; out
// seals each section with its own checksum, so indexdoc can stream them.
constexpr std::uint32_t format_version = 2;

// What pindex writes to keys.dat.
struct KeysContent {
    std::uint64_t build_id = 0;
    Layout layout = Layout::plain;
    LocalWeight local = LocalWeight::log;
    GlobalWeight global = GlobalWeight::entropy;
    std::uint64_t corpus_size = 0;
    std::uint64_t corpus_hash = 0;
    std::string corpus_name; // as given to pindex; empty: not checked by check_corpus
    std::uint64_t corpus_tail_hash = 0; // corpus_tail_hash of the corpus at corpus_size
    std::uint64_t requested_rank = 0; // the rank asked of pindex
    std::uint32_t documents = 0;
    std::vector<std::string> terms; // sorted bytewise, unique
    std::vector<double> global_weights; // one per term
    std::vector<double> singular_values; // rank, descending, all > 0
    std::vector<double> term_vectors; // terms x rank, row-major
};

void write_keys_file(const KeysContent& content);

// keys.dat mapped and validated: the constructor throws Error naming the file when it is missing,
// truncated, foreign, of another version, damaged or inconsistent.
class KeysFile {
public:
    explicit KeysFile(const std::string& path = keys_file_name);

    std::uint64_t build_id() const { return build_id_; }
    Layout layout() const { return layout_; }
    LocalWeight local() const { return local_; }
    GlobalWeight global() const { return global_; }
    std::uint64_t corpus_size() const { return corpus_size_; }
    std::uint64_t corpus_hash() const { return corpus_hash_; }
    std::string_view corpus_name() const { return corpus_name_; }
    std::uint64_t corpus_tail_hash() const { return corpus_tail_hash_; }
    std::uint64_t requested_rank() const { return requested_rank_; }
    std::uint32_t documents() const { return documents_; }
    std::size_t term_count() const { return terms_; }
    std::size_t rank() const { return rank_; }
    const double* singular_values() const { return singular_values_; }
    double global_weight(std::size_t term) const { return global_weights_[term]; }
    const double* term_vector(std::size_t term) const { return term_vectors_ + term * rank_; }
    std::string_view term(std::size_t i) const;
    const std::string& path() const { return file_.path(); }

private:
    MappedFile file_;
    std::uint64_t build_id_;
    Layout layout_;
    LocalWeight local_;
    GlobalWeight global_;
    std::uint64_t corpus_size_;
    std::uint64_t corpus_hash_;
    std::string_view corpus_name_;
    std::uint64_t corpus_tail_hash_;
    std::uint64_t requested_rank_;
    std::uint32_t documents_;
    std::size_t terms_;
    std::size_t rank_;
    const double* singular_values_;
    const double* global_weights_;
    const double* term_vectors_;
    const std::uint32_t* name_offsets_;
    const char* names_;
};

// Where a document's line lies in the corpus (its "\n" excluded) and line_hash of its bytes; all
// zero when not known (an index written by a program of its own).
struct DocumentLine {
    std::uint64_t offset;
    std::uint32_t length;
    std::uint32_t hash;
};
static_assert(sizeof(DocumentLine) == 16, "out's line entries have no padding");

std::uint32_t line_hash(std::string_view line);

// What indexdoc writes to out.
struct DocumentsContent {
    std::uint64_t build_id = 0;
    std::size_t rank = 0;
    std::vector<std::uint32_t> numbers; // strictly increasing
    std::vector<float> lengths; // 2 per document: |v|, |Sigma v|
    std::vector<float> vectors; // numbers.size() x rank, row-major
    std::vector<DocumentLine> lines; // one per document, or none (all written as zeros)
};

void write_documents_file(const DocumentsContent& content);

// Writes out one document at a time, in increasing number order, for indexdoc: memory stays a few
// buffers whatever the corpus's size. `documents` is the count that will be added; commit()
// throws Error unless exactly that many were.
class DocumentsWriter {
public:
    DocumentsWriter(std::uint64_t build_id, std::size_t rank, std::uint64_t documents);
    ~DocumentsWriter();
    DocumentsWriter(const DocumentsWriter&) = delete;
    DocumentsWriter& operator=(const DocumentsWriter&) = delete;
    void add(std::uint32_t number, float length, float scaled_length, const float* vector,
        const DocumentLine& line);
    void commit();

private:
    struct Impl;
    Impl* impl_;
};

// out mapped and validated like KeysFile, except for the payload checksum: it costs a pass over
// the largest file, so scan() verifies it on the pass that reads the vectors anyway, and only
// until it once succeeded (for this object, or for this file since indexdoc wrote it). Opening
// still checks the header, the sizes, the order of the numbers and the lengths' range.
class DocumentsFile {
public:
    explicit DocumentsFile(const std::string& path = documents_file_name);

    std::uint64_t build_id() const { return build_id_; }
    std::size_t rank() const { return rank_; }
    std::size_t count() const { return count_; }
    std::uint32_t number(std::size_t i) const { return numbers_[i]; }
    // Vector i, for use inside scan() only: before scan has returned, its bytes are unchecked.
    const float* vector(std::size_t i) const { return vectors_ + i * rank_; }
    // Calls visit(first, count) for consecutive blocks of documents covering them all, each block
    // checksummed just before, and throws Error when the payload checksum fails after the last
    // block: whatever visit computed is to be used only once scan has returned.
    void scan(const std::function<void(std::size_t first, std::size_t count)>& visit) const;
    // True when the payload needs no more checking: keys.verified vouches for this very file,
    // or a scan of this object already verified it.
    bool verified() const { return verified_; }
    // |v_i|, or |Sigma v_i| when scaled.
    float length(std::size_t i, bool scaled) const { return lengths_[2 * i + scaled]; }
    const DocumentLine& line(std::size_t i) const { return lines_[i]; }
    // The position of document `number`, or count() when there is none.
    std::size_t position_of(std::uint32_t number) const;
    // The largest document number, 0 when there are none.
    std::uint32_t max_number() const { return count_ ? numbers_[count_ - 1] : 0; }
    const std::string& path() const { return file_.path(); }

private:
    MappedFile file_;
    std::uint64_t build_id_;
    std::size_t rank_;
    std::size_t count_;
    const std::uint32_t* numbers_;
    const float* lengths_;
    const DocumentLine* lines_;
    const float* vectors_;
    std::uint64_t payload_checksum_;
    Checksum numbers_checksum_; // the sections before the vectors, checked when opened
    Checksum lengths_checksum_;
    mutable bool verified_ = false;
};

// Fingerprint of the last bytes (at most 4 KiB) of the first `size` bytes of a corpus.
std::uint64_t corpus_tail_hash(const FileReader& corpus, std::uint64_t size);

// Throws Error unless the corpus keys.dat names is still, in the working directory, the file it
// was built from or that file grown: at least as long, with the same last bytes at the indexed
// size. A few kilobytes read, so every query can afford it. An index without a corpus name
// (written by a program of its own) is not checked.
void check_corpus(const KeysFile& keys);

// Throws Error unless out was made by indexdoc from this very keys.dat.
void check_same_build(const KeysFile& keys, const DocumentsFile& documents);

}

#endif
