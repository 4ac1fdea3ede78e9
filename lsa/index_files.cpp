/*
 * Writes and reads the index's binary files, and checks that they belong together and to their
 * corpus. Each writer lays out a header and 8-byte-aligned sections; each reader checks the header
 * first, then the sizes, and only then sets pointers straight into the mapped file. The section
 * order and padding are therefore spelled out twice, in the writer and in the reader, and must
 * change together. Documents are streamed through DocumentsWriter, and DocumentsFile leaves the
 * payload checksum to scan().
 */
#include "index_files.h"

#include "atomic_file.h"
#include "error.h"
#include "hash.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>

namespace lsa {

namespace {

    // Both headers start with these 40 bytes, so read_header can judge magic and version before it
    // relies on the rest of the layout. These two have to keep their places for a file of another
    // format version to be recognised as such.
    struct CommonHeader {
        char magic[8];
        std::uint32_t version;
        std::uint32_t header_size;
        std::uint64_t file_size;
        std::uint64_t build_id;
        std::uint64_t payload_hash;
    };

    struct KeysHeader {
        CommonHeader common;
        std::uint32_t layout;
        std::uint32_t local;
        std::uint32_t global;
        std::uint32_t rank;
        std::uint64_t terms;
        std::uint64_t documents;
        std::uint64_t corpus_size;
        std::uint64_t corpus_hash;
        std::uint64_t names_size;
        std::uint64_t corpus_tail_hash;
        std::uint64_t corpus_name_size;
        std::uint64_t requested_rank; // pindex -k, which rank may fall short of
        std::uint64_t header_hash; // of every byte before it; stays last
    };

    struct DocumentsHeader {
        CommonHeader common;
        std::uint64_t documents;
        std::uint32_t rank;
        // Fills the four bytes that would otherwise be padding before header_hash; header_hash_of
        // reads every byte up to there, so each must have a defined value.
        std::uint32_t reserved;
        std::uint64_t header_hash; // of every byte before it; stays last
    };

    static_assert(sizeof(KeysHeader) == 128 && sizeof(DocumentsHeader) == 64,
        "headers keep their sections 8-byte aligned and have no padding");

    constexpr char keys_magic[8] = { 'L', 'S', 'A', 'K', 'E', 'Y', 'S', '\0' };
    constexpr char documents_magic[8] = { 'L', 'S', 'A', 'D', 'O', 'C', 'S', '\0' };

    // Bounds that keep every size computation far from overflow; a header beyond them is damaged.
    constexpr std::uint64_t max_terms = 1u << 24;
    // At these limits the term vectors take at most 2^24 * 2^16 * 8 = 2^43 bytes and the document
    // vectors less than 2^50, so 64-bit sums cannot wrap.
    constexpr std::uint64_t max_rank = 1u << 16;
    constexpr std::uint64_t max_documents = 0xFFFFFFFFu;
    constexpr std::uint64_t max_names_size = 0xFFFFFFFFu;

    // Rounds up to a multiple of 8: 13 becomes 20 and, with the low three bits cleared, 16, while
    // 16 stays 16.
    std::uint64_t pad8(std::uint64_t n) { return (n + 7) & ~std::uint64_t(7); }

    template <class Header> std::uint64_t header_hash_of(const Header& h)
    {
        return hash_bytes(&h, offsetof(Header, header_hash));
    }

    struct Section {
        const void* data;
        std::size_t size;
    };

    // Writes the header and the sections in order, each padded with zeros to a multiple of 8
    // bytes; the sections are checksummed where they lie rather than gathered into one copy.
    template <class Header>
    void write_index_file(const char* name, Header header, std::initializer_list<Section> sections)
    {
        static const unsigned char zeros[8] = {};
        Checksum checksum;
        std::uint64_t payload_size = 0;
        for (const Section& s : sections) {
            checksum.update(s.data, s.size);
            checksum.update(zeros, pad8(s.size) - s.size);
            payload_size += pad8(s.size);
        }
        header.common.file_size = sizeof(Header) + payload_size;
        header.common.payload_hash = checksum.value();
        // The header hash covers file_size and payload_hash, so it has to come after both.
        header.header_hash = header_hash_of(header);
        AtomicFile file(name);
        file.write(&header, sizeof header);
        for (const Section& s : sections) {
            file.write(s.data, s.size);
            file.write(zeros, pad8(s.size) - s.size);
        }
        file.commit();
    }

    CommonHeader common_header(
        const char (&magic)[8], std::size_t header_size, std::uint64_t build_id)
    {
        CommonHeader c {};
        std::memcpy(c.magic, magic, sizeof c.magic);
        c.version = format_version;
        c.header_size = static_cast<std::uint32_t>(header_size);
        c.build_id = build_id;
        return c;
    }

    [[noreturn]] void damaged(const MappedFile& file, const std::string& why)
    {
        throw Error("index file '" + file.path() + "' is damaged (" + why
            + "): rebuild the index with pindex and indexdoc");
    }

    // The header of `file` once its magic, version, own hash and the file's size check out.
    template <class Header>
    Header read_header(const MappedFile& file, const char (&magic)[8], const char* kind)
    {
        const std::string& path = file.path();
        if (file.size() < sizeof(CommonHeader))
            throw Error("index file '" + path + "' is truncated (" + std::to_string(file.size())
                + " bytes): rebuild the index with pindex and indexdoc");
        CommonHeader common;
        std::memcpy(&common, file.data(), sizeof common);
        if (std::memcmp(common.magic, magic, sizeof common.magic) != 0)
            throw Error("'" + path + "' is not an LSA " + kind);
        // The version is tested before header_size, so a file of another version gets the message
        // about versions rather than one about damage.
        if (common.version != format_version)
            throw Error("'" + path + "' has index format version " + std::to_string(common.version)
                + ", these programs read version " + std::to_string(format_version)
                + ": rebuild the index with pindex and indexdoc");
        if (common.header_size != sizeof(Header))
            damaged(file, "header size");
        if (file.size() < sizeof(Header))
            throw Error("index file '" + path + "' is truncated (" + std::to_string(file.size())
                + " bytes): rebuild the index with pindex and indexdoc");
        Header header;
        std::memcpy(&header, file.data(), sizeof header);
        if (header.header_hash != header_hash_of(header))
            damaged(file, "header checksum mismatch");
        if (header.common.file_size != file.size())
            throw Error("index file '" + path + "' has " + std::to_string(file.size())
                + " bytes where its header says " + std::to_string(header.common.file_size)
                + (file.size() < header.common.file_size ? " (truncated)" : "")
                + ": rebuild the index with pindex and indexdoc");
        return header;
    }

    // Catches section sizes that are each within bounds but do not add up to the file. read_header
    // has already made sure that the file is at least header_size bytes long, so the subtraction
    // cannot wrap.
    void check_payload_size(
        const MappedFile& file, std::size_t header_size, std::uint64_t expected_payload)
    {
        if (file.size() - header_size != expected_payload)
            damaged(file, "section sizes disagree with the file size");
    }

}

// Takes the term count from terms and the rank from singular_values; global_weights must hold one
// value per term and term_vectors terms * rank values, because the sections are read from them at
// those sizes without a check.
void write_keys_file(const KeysContent& content)
{
    const std::size_t terms = content.terms.size();
    const std::size_t rank = content.singular_values.size();
    // One entry more than there are terms, so a name's end is the next entry: terms "ab" and "c"
    // give 0, 2, 3.
    std::vector<std::uint32_t> offsets { 0 };
    std::string names;
    for (const std::string& t : content.terms) {
        names += t;
        offsets.push_back(static_cast<std::uint32_t>(names.size()));
    }
    if (names.size() > max_names_size || terms > max_terms || rank > max_rank)
        throw Error("the term dictionary is too large for the index format");

    KeysHeader h {};
    h.common = common_header(keys_magic, sizeof h, content.build_id);
    h.layout = static_cast<std::uint32_t>(content.layout);
    h.local = static_cast<std::uint32_t>(content.local);
    h.global = static_cast<std::uint32_t>(content.global);
    h.rank = static_cast<std::uint32_t>(rank);
    h.terms = terms;
    h.documents = content.documents;
    h.corpus_size = content.corpus_size;
    h.corpus_hash = content.corpus_hash;
    h.names_size = names.size();
    h.corpus_tail_hash = content.corpus_tail_hash;
    h.corpus_name_size = content.corpus_name.size();
    h.requested_rank = content.requested_rank;
    write_index_file(keys_file_name, h,
        { { content.singular_values.data(), rank * sizeof(double) },
            { content.global_weights.data(), terms * sizeof(double) },
            { content.term_vectors.data(), terms * rank * sizeof(double) },
            { offsets.data(), offsets.size() * sizeof(std::uint32_t) },
            { names.data(), names.size() },
            { content.corpus_name.data(), content.corpus_name.size() } });
}

KeysFile::KeysFile(const std::string& path)
    : file_(path)
{
    const KeysHeader h = read_header<KeysHeader>(file_, keys_magic, "keys file (keys.dat)");
    // These limits come before the arithmetic below, which relies on them not to overflow.
    if (h.terms > max_terms || h.rank > max_rank || h.rank > h.terms || h.documents > max_documents
        || h.names_size > max_names_size || h.corpus_name_size > 4096)
        damaged(file_, "impossible sizes");
    if (h.layout != std::uint32_t(Layout::plain) && h.layout != std::uint32_t(Layout::game))
        damaged(file_, "unknown layout");
    if (h.local < 1 || h.local > 3 || h.global < 1 || h.global > 3)
        damaged(file_, "unknown weighting");

    // Offsets count from the end of the header. With rank 2 and 3 terms, the values start at 0,
    // the weights at 16, the vectors at 40, the name offsets at 88 and the names at 104.
    const std::uint64_t values_at = 0;
    const std::uint64_t weights_at = values_at + h.rank * 8;
    const std::uint64_t vectors_at = weights_at + h.terms * 8;
    const std::uint64_t offsets_at = vectors_at + h.terms * h.rank * 8;
    const std::uint64_t names_at = offsets_at + pad8((h.terms + 1) * 4);
    const std::uint64_t corpus_name_at = names_at + pad8(h.names_size);
    const std::uint64_t payload = corpus_name_at + pad8(h.corpus_name_size);
    // The size has to agree first, because the checksum and the pointers below reach that far into
    // the mapping.
    check_payload_size(file_, sizeof h, payload);
    if (checksum_bytes(file_.data() + sizeof h, payload) != h.common.payload_hash)
        damaged(file_, "checksum mismatch");

    // The view and the pointers set here refer to the mapped bytes rather than to copies, so they
    // are good only as long as this object's mapping. The 128-byte header and the padded sections
    // keep the doubles on 8-byte boundaries.
    const unsigned char* base = file_.data() + sizeof h;
    build_id_ = h.common.build_id;
    layout_ = static_cast<Layout>(h.layout);
    local_ = static_cast<LocalWeight>(h.local);
    global_ = static_cast<GlobalWeight>(h.global);
    corpus_size_ = h.corpus_size;
    corpus_hash_ = h.corpus_hash;
    corpus_name_ = { reinterpret_cast<const char*>(base + corpus_name_at), h.corpus_name_size };
    corpus_tail_hash_ = h.corpus_tail_hash;
    requested_rank_ = h.requested_rank;
    documents_ = static_cast<std::uint32_t>(h.documents);
    terms_ = h.terms;
    rank_ = h.rank;
    singular_values_ = reinterpret_cast<const double*>(base + values_at);
    global_weights_ = reinterpret_cast<const double*>(base + weights_at);
    term_vectors_ = reinterpret_cast<const double*>(base + vectors_at);
    name_offsets_ = reinterpret_cast<const std::uint32_t*>(base + offsets_at);
    names_ = reinterpret_cast<const char*>(base + names_at);

    // A matching checksum rules out damage, not a writer's bug; these checks keep a bad file
    // from reaching the binary search or producing NaN.
    if (name_offsets_[0] != 0 || name_offsets_[terms_] != h.names_size)
        damaged(file_, "term names");
    // Every offset is checked before any name is read: an offset past names_size is only caught
    // by a later one going back down.
    for (std::size_t i = 0; i < terms_; ++i)
        if (name_offsets_[i] >= name_offsets_[i + 1])
            damaged(file_, "term names not sorted");
    for (std::size_t i = 1; i < terms_; ++i)
        if (term(i - 1) >= term(i))
            damaged(file_, "term names not sorted");
    // Negating the comparison also refuses NaN, for which > is false; infinity is left to
    // isfinite.
    for (std::size_t c = 0; c < rank_; ++c)
        if (!(singular_values_[c] > 0) || !std::isfinite(singular_values_[c]))
            damaged(file_, "singular values");
    for (std::size_t i = 0; i < terms_; ++i)
        if (!std::isfinite(global_weights_[i]))
            damaged(file_, "global weights");
    for (std::size_t i = 0; i < terms_ * rank_; ++i)
        if (!std::isfinite(term_vectors_[i]))
            damaged(file_, "term vectors");
}

std::string_view KeysFile::term(std::size_t i) const
{
    // i must be below term_count(): the length comes from entry i + 1, and the last entry is the
    // end of all names.
    return { names_ + name_offsets_[i], name_offsets_[i + 1] - name_offsets_[i] };
}

// out's sections are each sealed by their own checksum, the payload hash combining the three, so
// that a writer can fill them side by side and syn can check the vectors while it scores them.
static std::uint64_t documents_payload_hash(const Checksum& numbers, const Checksum& lengths,
    const Checksum& lines, const Checksum& vectors)
{
    // The nesting fixes the order numbers, lengths, lines, vectors. hash_combine depends on order,
    // so both the writer and scan() go through this function.
    return hash_combine(hash_combine(hash_combine(numbers.value(), lengths.value()), lines.value()),
        vectors.value());
}

std::uint32_t line_hash(std::string_view line)
{
    return static_cast<std::uint32_t>(hash_bytes(line.data(), line.size()));
}

// Holds the unfinished file. The four sections grow at the same time, each through its own stream
// at its own place, so a document can be written as it comes without holding the earlier ones in
// memory.
struct DocumentsWriter::Impl {
    // One output stream per section, flushed in blocks at its place in the file.
    struct Stream {
        std::uint64_t offset;
        std::vector<unsigned char> buffer;
        Checksum checksum;
        void put(AtomicFile& to, const void* data, std::size_t size)
        {
            checksum.update(data, size);
            const auto* p = static_cast<const unsigned char*>(data);
            buffer.insert(buffer.end(), p, p + size);
            if (buffer.size() >= (1 << 16))
                flush(to);
        }
        void pad(AtomicFile& to)
        {
            static const unsigned char zeros[8] = {};
            // Rounds the position in the file, which equals rounding the section's size since each
            // section starts at a multiple of 8. Three document numbers end at 64 + 12 = 76, so
            // four zeros follow.
            std::size_t n = pad8(offset + buffer.size()) - (offset + buffer.size());
            put(to, zeros, n);
        }
        void flush(AtomicFile& to)
        {
            to.write_at(offset, buffer.data(), buffer.size());
            offset += buffer.size();
            buffer.clear();
        }
    };
    AtomicFile file { documents_file_name };
    DocumentsHeader header {};
    std::uint64_t expected;
    std::uint64_t added = 0;
    std::size_t rank;
    std::uint32_t last_number = 0;
    Stream numbers, lengths, lines, vectors;
};

DocumentsWriter::DocumentsWriter(std::uint64_t build_id, std::size_t rank, std::uint64_t documents)
{
    if (documents > max_documents || rank > max_rank)
        throw Error("too many documents or dimensions for the index format");
    impl_ = new Impl;
    Impl& w = *impl_;
    w.expected = documents;
    w.rank = rank;
    w.header.common = common_header(documents_magic, sizeof w.header, build_id);
    w.header.documents = documents;
    w.header.rank = static_cast<std::uint32_t>(rank);
    // Every start follows from the announced count, which is why it must be known up front. For 3
    // documents of rank 2 the sections start at 64, 80, 104 and 152; only the numbers can need
    // padding in between, as a document takes 8 bytes of lengths and 16 of line.
    w.numbers.offset = sizeof(DocumentsHeader);
    w.lengths.offset = w.numbers.offset + pad8(documents * 4);
    w.lines.offset = w.lengths.offset + documents * 2 * 4;
    w.vectors.offset = w.lines.offset + documents * sizeof(DocumentLine);
}

DocumentsWriter::~DocumentsWriter() { delete impl_; }

void DocumentsWriter::add(std::uint32_t number, float length, float scaled_length,
    const float* vector, const DocumentLine& line)
{
    Impl& w = *impl_;
    // One document too many would write into the next section. The test on added lets the first
    // document have number 0, which equals the initial last_number.
    if (w.added == w.expected || (w.added > 0 && number <= w.last_number))
        throw Error("documents out of order or more than announced");
    ++w.added;
    w.last_number = number;
    w.numbers.put(w.file, &number, sizeof number);
    const float both[2] = { length, scaled_length };
    w.lengths.put(w.file, both, sizeof both);
    w.lines.put(w.file, &line, sizeof line);
    w.vectors.put(w.file, vector, w.rank * sizeof(float));
}

void DocumentsWriter::commit()
{
    Impl& w = *impl_;
    if (w.added != w.expected)
        throw Error("out: " + std::to_string(w.added) + " documents written where "
            + std::to_string(w.expected) + " were announced");
    // pad() goes through put(), so the zeros are in the checksums when they are combined below,
    // just as the reader counts them.
    for (Impl::Stream* s : { &w.numbers, &w.lengths, &w.lines, &w.vectors }) {
        s->pad(w.file);
        s->flush(w.file);
    }
    // Once flushed, the last section's offset stands at the end of the file: 152 + 24 = 176 for 3
    // documents of rank 2.
    w.header.common.file_size = w.vectors.offset;
    w.header.common.payload_hash = documents_payload_hash(
        w.numbers.checksum, w.lengths.checksum, w.lines.checksum, w.vectors.checksum);
    w.header.header_hash = header_hash_of(w.header);
    w.file.write_at(0, &w.header, sizeof w.header);
    w.file.commit();
    // out is whole as written: say so for the readers, if it was not changed meanwhile.
    const std::uint64_t stamp[2] = { w.header.common.build_id, file_identity(documents_file_name) };
    AtomicFile verified(verified_file_name);
    verified.write(stamp, sizeof stamp);
    verified.commit();
}

void write_documents_file(const DocumentsContent& content)
{
    DocumentsWriter writer(content.build_id, content.rank, content.numbers.size());
    // Document i has its two lengths at 2 * i and 2 * i + 1 and its vector at i * rank, so
    // document 3 of rank 2 uses entries 6 and 7 of both. A lines list that is neither empty nor
    // long enough makes at() throw.
    for (std::size_t i = 0; i < content.numbers.size(); ++i)
        writer.add(content.numbers[i], content.lengths[2 * i], content.lengths[2 * i + 1],
            content.vectors.data() + i * content.rank,
            content.lines.empty() ? DocumentLine {} : content.lines.at(i));
    writer.commit();
}

DocumentsFile::DocumentsFile(const std::string& path)
    : file_(path)
{
    const DocumentsHeader h
        = read_header<DocumentsHeader>(file_, documents_magic, "documents file (out)");
    if (h.documents > max_documents || h.rank > max_rank)
        damaged(file_, "impossible sizes");
    const std::uint64_t lengths_at = pad8(h.documents * 4);
    const std::uint64_t lines_at = lengths_at + h.documents * 2 * 4;
    const std::uint64_t vectors_at = lines_at + h.documents * sizeof(DocumentLine);
    check_payload_size(file_, sizeof h, vectors_at + pad8(h.documents * h.rank * 4));

    const unsigned char* base = file_.data() + sizeof h;
    build_id_ = h.common.build_id;
    rank_ = h.rank;
    count_ = h.documents;
    numbers_ = reinterpret_cast<const std::uint32_t*>(base);
    lengths_ = reinterpret_cast<const float*>(base + lengths_at);
    lines_ = reinterpret_cast<const DocumentLine*>(base + lines_at);
    vectors_ = reinterpret_cast<const float*>(base + vectors_at);
    payload_checksum_ = h.common.payload_hash;
    // These two sections are read now for the checks below anyway; their checksums are kept for
    // scan(), which then need not go over them again. The numbers' padding is included, as the
    // writer summed it too.
    numbers_checksum_.update(base, lengths_at);
    lengths_checksum_.update(base + lengths_at, lines_at - lengths_at);
    for (std::size_t i = 1; i < count_; ++i)
        if (numbers_[i - 1] >= numbers_[i])
            damaged(file_, "document numbers out of order");
    for (std::size_t i = 0; i < 2 * count_; ++i)
        if (!(lengths_[i] >= 0) || !std::isfinite(lengths_[i]))
            damaged(file_, "document lengths");
    // The stamp is only believed for the file of the standard name in the working directory.
    if (path == documents_file_name) {
        // A stamp that cannot be read, has another size or does not match leaves verified_ false,
        // so the only cost is that scan() checks the payload.
        try {
            MappedFile stamp(verified_file_name);
            std::uint64_t v[2];
            if (stamp.size() == sizeof v) {
                std::memcpy(v, stamp.data(), sizeof v);
                verified_ = v[0] == build_id_ && v[1] == file_.identity();
            }
        } catch (const Error&) {
        }
    }
}

// Hands out 600 documents as (0, 256), (256, 256) and (512, 88). With no documents visit is not
// called, though the checksum is still compared unless verified_ is set.
void DocumentsFile::scan(const std::function<void(std::size_t, std::size_t)>& visit) const
{
    // A block of a few tens of kilobytes stays in cache from the checksum to the scoring.
    constexpr std::size_t block = 256;
    if (verified_) {
        for (std::size_t first = 0; first < count_; first += block)
            visit(first, std::min(block, count_ - first));
        return;
    }
    // The line entries are read for a few answers only: checked here with the vectors.
    Checksum lines;
    lines.update(lines_, count_ * sizeof(DocumentLine));
    Checksum checksum;
    for (std::size_t first = 0; first < count_; first += block) {
        std::size_t n = std::min(block, count_ - first);
        checksum.update(vector(first), n * rank_ * sizeof(float));
        visit(first, n);
    }
    // vector(count_) is one past the last vector. With 3 documents of rank 3 the vectors take 36
    // bytes, and the 4 zeros after them belong to the checksum.
    const unsigned char* end = reinterpret_cast<const unsigned char*>(vector(count_));
    checksum.update(end, file_.data() + file_.size() - end); // the zero padding
    if (documents_payload_hash(numbers_checksum_, lengths_checksum_, lines, checksum)
        != payload_checksum_)
        damaged(file_, "checksum mismatch");
    // Reached only when the checksum matched, so later scans of this object take the short path.
    // An exception from visit also leaves the flag unset.
    verified_ = true;
}

std::size_t DocumentsFile::position_of(std::uint32_t number) const
{
    // The binary search relies on the strictly increasing order that the constructor checked.
    const std::uint32_t* at = std::lower_bound(numbers_, numbers_ + count_, number);
    return at != numbers_ + count_ && *at == number ? std::size_t(at - numbers_) : count_;
}

std::uint64_t corpus_tail_hash(const FileReader& corpus, std::uint64_t size)
{
    // Taking the smaller of the two keeps the unsigned subtraction from wrapping: size 10000
    // starts at 5904 and reads 4096 bytes, size 100 starts at 0 and reads 100.
    const std::uint64_t from = size - std::min<std::uint64_t>(size, 4096);
    std::string bytes(static_cast<std::size_t>(size - from), '\0');
    // A read that comes up short gives 0 in place of a fingerprint, and check_corpus then compares
    // that with the stored one.
    if (corpus.read_at(from, bytes.data(), bytes.size()) != bytes.size())
        return 0;
    return hash_combine(hash_bytes(bytes.data(), bytes.size()), size);
}

void check_corpus(const KeysFile& keys)
{
    if (keys.corpus_name().empty())
        return;
    const std::string name(keys.corpus_name());
    const std::string rebuild = ": rebuild the index with pindex and indexdoc";
    std::optional<FileReader> corpus;
    try {
        corpus.emplace(name);
    } catch (const Error& e) {
        throw Error(std::string(e.what()) + ", the game file '" + keys.path() + "' was built from"
            + rebuild);
    }
    // The length is tested first so that the fingerprint's read lies within the file. An index
    // made at 10000 bytes still matches after the corpus grows to 12000, because bytes 5904 to
    // 9999 are hashed in both cases.
    if (corpus->size() < keys.corpus_size()
        || corpus_tail_hash(*corpus, keys.corpus_size()) != keys.corpus_tail_hash())
        throw Error("'" + name + "' is not the game file '" + keys.path()
            + "' was built from (replaced or edited since)" + rebuild);
}

void check_same_build(const KeysFile& keys, const DocumentsFile& documents)
{
    if (keys.build_id() != documents.build_id())
        throw Error("'" + documents.path() + "' (build " + hex64(documents.build_id())
            + ") does not belong to '" + keys.path() + "' (build " + hex64(keys.build_id())
            + "): run indexdoc again");
    // Rank and count are stored in both headers on their own, so equal build ids do not settle
    // them.
    if (keys.rank() != documents.rank() || keys.documents() != documents.count())
        throw Error("'" + documents.path() + "' and '" + keys.path()
            + "' disagree on rank or document count: rebuild the index with pindex and indexdoc");
}

}
