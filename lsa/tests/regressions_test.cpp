// Inputs the fuzz targets (fuzz/) found to break the toolkit, each kept as the smallest file or
// text that shows the fault.
#include "error.h"
#include "hash.h"
#include "index_files.h"
#include "program_runner.h"
#include "query_vector.h"
#include "similarity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Format version 2: keys.dat's header is 128 bytes; the common part holds the file size at 16
// and the payload checksum at 32, the header's own hash is its last 8 bytes.
constexpr std::size_t keys_header = 128;

std::string read_file(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

void put64(std::string& bytes, std::size_t at, std::uint64_t v) { std::memcpy(&bytes[at], &v, 8); }

// Makes size, checksum and header hash match the bytes again, as a deliberate edit would: the
// readers' structural checks are then all that stands between the bytes and the answers.
void reseal(std::string& bytes, std::size_t header)
{
    put64(bytes, 16, bytes.size());
    put64(bytes, 32, lsa::checksum_bytes(bytes.data() + header, bytes.size() - header));
    put64(bytes, header - 8, lsa::hash_bytes(bytes.data(), header - 8));
}

class Regressions : public testing::Test {
protected:
    fs::path previous = fs::current_path();
    lsa_test::TempDir dir { "lsa_regressions_" };

    void SetUp() override { fs::current_path(dir.path()); }
    void TearDown() override { fs::current_path(previous); }
};

} // namespace

// A name offset past the names, in a keys.dat whose seals match: the sortedness check read the
// names before a later offset showed the table was wrong, megabytes past the mapping.
TEST_F(Regressions, KeysFileWithOffsetsPastTheNamesIsRefused)
{
    lsa::KeysContent content;
    content.terms = { "b1", "b2", "r7", "r9" };
    content.global_weights = { 1, 1, 1, 1 };
    content.singular_values = { 2, 1 };
    content.term_vectors = { 1, 0, 0, 1, 1, 0, 0, 1 };
    lsa::write_keys_file(content);
    const std::string original = read_file("keys.dat");
    const std::size_t terms = content.terms.size(), rank = content.singular_values.size();
    const std::size_t offsets = keys_header + 8 * (rank + terms + terms * rank);

    struct {
        const char* name;
        std::uint32_t second, third; // offsets 1 and 2, of names 0 to 4 ("b1b2r7r9")
    } cases[] = {
        // Names 0 and 1 are compared before offset 3 shows the table goes back down.
        { "names far past the end", 0x00300000, 0x00720011 },
        { "a name just past the end", 2, 9 },
        { "offsets out of order", 4, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = original;
        std::memcpy(&bytes[offsets + 4], &c.second, 4);
        std::memcpy(&bytes[offsets + 8], &c.third, 4);
        reseal(bytes, keys_header);
        std::ofstream("keys.dat", std::ios::binary) << bytes;
        try {
            lsa::KeysFile keys;
            ADD_FAILURE() << "read without an error";
        } catch (const lsa::Error& e) {
            EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
        }
    }
}

// Coordinates that are not finite numbers, in an out whose seals match (written here through the
// writer) or in a query vector: no cosine, or a clear refusal, never a NaN cast to an integer.
TEST_F(Regressions, NonFiniteCoordinatesGiveNoSimilarity)
{
    lsa::KeysContent keys_content;
    keys_content.build_id = 42;
    keys_content.documents = 3;
    keys_content.terms = { "b1", "b2" };
    keys_content.global_weights = { 1, 1 };
    keys_content.singular_values = { 2, 1 };
    keys_content.term_vectors = { 1, 0, 0, 1 };
    lsa::write_keys_file(keys_content);
    lsa::DocumentsContent documents_content;
    documents_content.build_id = 42;
    documents_content.rank = 2;
    documents_content.numbers = { 3, 4, 5 };
    documents_content.lengths = { 1, 1, 1, 1, 1, 1 };
    const float inf = std::numeric_limits<float>::infinity();
    documents_content.vectors = { 1, 0, std::nanf(""), 0, inf, 1 };
    lsa::write_documents_file(documents_content);
    const lsa::KeysFile keys;
    const lsa::DocumentsFile documents;

    lsa::QueryVector query;
    query.build_id = 42;
    query.values = { 1, 0 };
    const std::vector<lsa::Hit> hits = lsa::best_documents(keys, documents, query, {});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].number, 3u);
    EXPECT_EQ(hits[0].similarity, 1000000u);

    query.values = { 1e300, 1e300 };
    EXPECT_THROW(lsa::best_documents(keys, documents, query, {}), lsa::Error);
}
