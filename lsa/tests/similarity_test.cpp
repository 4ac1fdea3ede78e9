// Ranking several queries in one pass: the same hits as ranking each alone, whatever the threads,
// the grouping of identical vectors, the options, and documents whose similarities differ by one
// millionth.
#include "error.h"
#include "index_files.h"
#include "program_runner.h"
#include "query.h"
#include "query_vector.h"
#include "similarity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace lsa {
bool operator==(const Hit& a, const Hit& b)
{
    return a.number == b.number && a.similarity == b.similarity;
}
void PrintTo(const Hit& h, std::ostream* o) { *o << h.number << " at " << h.similarity; }
}

namespace {

constexpr std::uint64_t build = 77;
// Eleven: a whole tile of eight coordinates and a rest, for the widest kernel's layout.
constexpr std::size_t rank = 11;
const double sigma[rank] = { 9, 5, 3, 2, 1.5, 1.2, 1, 0.8, 0.6, 0.4, 0.25 };

// A fixed sequence in [-1, 1), the same on every platform.
struct Suite {
    std::uint64_t state;
    double next()
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(state >> 11) / (1ull << 52) - 1;
    }
};

std::vector<double> random_vector(Suite& s)
{
    std::vector<double> v(rank);
    for (double& x : v)
        x = s.next();
    return v;
}

// What ranks close to `toward`: itself bent by a few millionths, so that many rounded similarities
// differ by one unit or tie.
std::vector<double> near(const std::vector<double>& toward, Suite& s, double spread)
{
    std::vector<double> v = toward;
    for (double& x : v)
        x += spread * s.next();
    return v;
}

// An index written through the library: documents numbered 3, 5, 6, ... with copies of a few
// vectors spread through them, clusters of near neighbours of the queries, a zero vector, vectors
// with a NaN or an infinity, and lengths far from 1. Returns the queries' directions.
std::vector<std::vector<double>> write_index(std::size_t documents)
{
    lsa::KeysContent keys;
    keys.build_id = build;
    keys.documents = static_cast<std::uint32_t>(documents);
    for (std::size_t t = 0; t < rank; t++)
        keys.terms.push_back("b" + std::to_string(10 + t)); // sorted bytewise
    keys.global_weights.assign(rank, 1);
    keys.singular_values.assign(sigma, sigma + rank);
    keys.term_vectors.assign(rank * rank, 0);
    for (std::size_t t = 0; t < rank; t++)
        keys.term_vectors[t * rank + t] = 1;
    lsa::write_keys_file(keys);

    Suite s { 2024 };
    std::vector<std::vector<double>> directions;
    for (int q = 0; q < 4; q++)
        directions.push_back(random_vector(s));
    std::vector<std::vector<double>> copied = { random_vector(s), random_vector(s) };

    lsa::DocumentsContent content;
    content.build_id = build;
    content.rank = rank;
    std::uint32_t number = 3;
    for (std::size_t i = 0; i < documents; i++) {
        std::vector<double> v;
        switch (i % 7) {
        case 0:
            v = copied[i / 7 % 2];
            break;
        case 1:
        case 2:
            v = near(directions[i % 4], s, 1e-3);
            break;
        case 3:
            v = near(directions[i / 7 % 4], s, 1e-6 * (i % 5));
            break;
        default:
            v = random_vector(s);
        }
        if (i == 40)
            v.assign(rank, 0);
        double length2 = 0, scaled2 = 0;
        for (std::size_t c = 0; c < rank; c++) {
            length2 += v[c] * v[c];
            scaled2 += sigma[c] * sigma[c] * v[c] * v[c];
        }
        float length = static_cast<float>(std::sqrt(length2));
        float scaled = static_cast<float>(std::sqrt(scaled2));
        std::vector<float> f(v.begin(), v.end());
        if (i == 90 || i == 91) {
            for (float& x : f)
                x *= i == 90 ? 1e-36f : 1e35f;
            length *= i == 90 ? 1e-36f : 1e35f;
            scaled *= i == 90 ? 1e-36f : 1e35f;
        }
        if (i == 100)
            f[2] = std::numeric_limits<float>::quiet_NaN();
        if (i == 101)
            f[4] = std::numeric_limits<float>::infinity();
        content.numbers.push_back(number);
        number += 1 + static_cast<std::uint32_t>(i % 3 == 0);
        content.lengths.push_back(length);
        content.lengths.push_back(scaled);
        content.vectors.insert(content.vectors.end(), f.begin(), f.end());
    }
    lsa::write_documents_file(content);
    return directions;
}

// A query of scale -1 (tplus -S-) pointing along v in the documents' space.
lsa::QueryVector query_along(const std::vector<double>& v)
{
    lsa::QueryVector q;
    q.build_id = build;
    q.scale = -1;
    q.values = v;
    return q;
}

// Each test in a fresh directory of its own, where the library reads and writes the index.
class OnePass : public testing::Test {
protected:
    lsa_test::Workspace workspace;
    fs::path previous = fs::current_path();
    void SetUp() override { fs::current_path(workspace.dir()); }
    void TearDown() override { fs::current_path(previous); }
};

} // namespace

TEST_F(OnePass, EachQueryGetsWhatItsOwnRankingGives)
{
    const std::vector<std::vector<double>> directions = write_index(1000);
    Suite s { 7 };
    std::vector<lsa::QueryVector> queries;
    for (const auto& d : directions) {
        queries.push_back(query_along(d));
        queries.push_back(query_along(near(d, s, 2e-6)));
    }
    queries.push_back(query_along(random_vector(s)));
    queries.push_back(query_along(std::vector<double>(rank, 0))); // no cosine: no hits
    std::vector<double> opposite = directions[0];
    for (double& x : opposite)
        x = -x;
    queries.push_back(query_along(opposite));

    struct {
        const char* name;
        bool scaled;
        std::size_t count;
        std::uint32_t first, last;
    } cases[] = {
        { "syn -S, best ten", true, 10, 0, std::numeric_limits<std::uint32_t>::max() },
        { "no -S, best ten", false, 10, 0, std::numeric_limits<std::uint32_t>::max() },
        { "best one", true, 1, 0, std::numeric_limits<std::uint32_t>::max() },
        { "more than a block", true, 100, 0, std::numeric_limits<std::uint32_t>::max() },
        { "all of them", true, 0, 0, std::numeric_limits<std::uint32_t>::max() },
        { "some numbers only", true, 10, 200, 900 },
    };
    for (const auto& c : cases)
        for (lsa::EstimateKernel kernel :
            { lsa::EstimateKernel::widest, lsa::EstimateKernel::portable }) {
            lsa::estimate_kernel = kernel;
            lsa::SearchOptions options;
            options.scale_by_singular_values = c.scaled;
            options.count = c.count;
            options.first = c.first;
            options.last = c.last;
            const lsa::KeysFile keys;
            std::vector<std::vector<lsa::Hit>> expected;
            {
                const lsa::DocumentsFile documents;
                for (const auto& q : queries)
                    expected.push_back(lsa::best_documents(keys, documents, q, options));
            }
            EXPECT_FALSE(expected[0].empty());
            EXPECT_TRUE(expected[queries.size() - 2].empty());

            // A fresh file is read through its verifying scan, by one thread and without groups
            // whatever is asked; once verified, shares and groups are used.
            const lsa::DocumentsFile documents;
            std::optional<lsa::DocumentGroups> groups;
            for (int pass = 0; pass < 7; pass++) {
                const unsigned threads = pass == 0 ? 2 : 1 + pass % 3;
                const bool grouped = pass >= 4;
                if (grouped && !groups) {
                    ASSERT_TRUE(documents.verified());
                    groups.emplace(documents);
                }
                SCOPED_TRACE(std::string(c.name) + ", pass " + std::to_string(pass)
                    + (kernel == lsa::EstimateKernel::portable ? ", portable" : ""));
                const auto got = lsa::best_documents_of_each(
                    keys, documents, queries, options, threads, {}, grouped ? &*groups : nullptr);
                ASSERT_EQ(got.size(), queries.size());
                for (std::size_t j = 0; j < queries.size(); j++)
                    EXPECT_EQ(got[j], expected[j]) << "query " << j;
            }
        }
    lsa::estimate_kernel = lsa::EstimateKernel::widest;
}

// Copies of one position must rank by number, the latest first, however many there are.
TEST_F(OnePass, CopiesOfOnePositionRankLatestFirst)
{
    write_index(600);
    const lsa::KeysFile keys;
    const lsa::DocumentsFile documents;
    lsa::SearchOptions options;
    options.scale_by_singular_values = true;
    Suite s { 2024 };
    for (int q = 0; q < 4; q++)
        random_vector(s);
    const std::vector<double> copied = random_vector(s); // the vector of documents 0, 14, 28, ...
    const std::vector<lsa::QueryVector> queries = { query_along(copied) };
    const auto expected = lsa::best_documents(keys, documents, queries[0], options);
    ASSERT_EQ(expected.size(), 10u);
    EXPECT_EQ(expected[0].similarity, 1000000u);
    const lsa::DocumentGroups groups(documents);
    EXPECT_LT(groups.count(), 600u);
    for (unsigned threads : { 1u, 2u })
        EXPECT_EQ(
            lsa::best_documents_of_each(keys, documents, queries, options, threads, {}, &groups)[0],
            expected)
            << threads << " threads";
}

TEST_F(OnePass, GroupsHoldEveryDocumentOnceInOrder)
{
    write_index(300);
    const lsa::DocumentsFile documents;
    documents.scan([](std::size_t, std::size_t) {});
    const lsa::DocumentGroups groups(documents);
    std::vector<int> seen(documents.count(), 0);
    std::uint32_t previous_first = 0;
    for (std::size_t g = 0; g < groups.count(); g++) {
        ASSERT_NE(groups.begin(g), groups.end(g));
        if (g > 0) {
            EXPECT_GT(*groups.begin(g), previous_first) << "groups in order of their first";
        }
        previous_first = *groups.begin(g);
        for (const std::uint32_t* i = groups.begin(g); i != groups.end(g); ++i) {
            seen[*i]++;
            if (i != groups.begin(g)) {
                EXPECT_GT(*i, *(i - 1));
                EXPECT_EQ(std::memcmp(documents.vector(*i), documents.vector(*groups.begin(g)),
                              rank * sizeof(float)),
                    0);
            }
        }
    }
    for (std::size_t i = 0; i < seen.size(); i++)
        EXPECT_EQ(seen[i], 1) << "document " << i;
    // Documents 0, 14, 28, ... share one vector, 7, 21, ... another.
    EXPECT_EQ(groups.end(0) - groups.begin(0), 22);
}

TEST_F(OnePass, ProgressIsReportedAndCanStopThePass)
{
    // Fewer documents than a block per thread, then many blocks.
    for (std::size_t size : { 40u, 1000u })
        for (unsigned threads : { 1u, 2u }) {
            SCOPED_TRACE(
                std::to_string(size) + " documents, " + std::to_string(threads) + " threads");
            const std::vector<std::vector<double>> directions = write_index(size);
            const lsa::KeysFile keys;
            const lsa::DocumentsFile documents;
            documents.scan([](std::size_t, std::size_t) {}); // verified: shares are used
            const std::vector<lsa::QueryVector> queries = { query_along(directions[0]) };
            lsa::SearchOptions options;
            std::vector<std::size_t> reports;
            const auto whole = lsa::best_documents_of_each(keys, documents, queries, options,
                threads, [&](std::size_t done, std::size_t total) {
                    EXPECT_EQ(total, size);
                    reports.push_back(done);
                    return true;
                });
            ASSERT_EQ(whole.size(), 1u);
            ASSERT_FALSE(reports.empty());
            for (std::size_t i = 1; i < reports.size(); i++)
                EXPECT_GT(reports[i], reports[i - 1]);
            EXPECT_LE(reports.back(), size);

            // Stopped at the third report, or at the last when there are fewer.
            const int stop_at = std::min<int>(3, static_cast<int>(reports.size()));
            int calls = 0;
            const auto stopped = lsa::best_documents_of_each(keys, documents, queries, options,
                threads, [&](std::size_t, std::size_t) { return ++calls < stop_at; });
            EXPECT_TRUE(stopped.empty());
            EXPECT_EQ(calls, stop_at) << "not asked again once it said stop";

            // A report that throws ends the pass with its exception, every thread joined.
            EXPECT_THROW(
                lsa::best_documents_of_each(keys, documents, queries, options, threads,
                    [](std::size_t, std::size_t) -> bool { throw std::length_error("x"); }),
                std::length_error);
        }
}

// The typed query passes the vector tplus would print to syn as it is: that is the pipeline only
// if the text reads back as the very same doubles, and if the typed query refuses exactly the
// vectors whose text syn refuses.
TEST(TypedQuery, PassesWhatTheTextCarriesAndRefusesWhatSynRefuses)
{
    const double cases[] = { 1.0, -0.0, 0.1, -1.0 / 3, 6.02214076e23, 1e-300, 1e300,
        std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min() / 4,
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() };
    for (double v : cases) {
        SCOPED_TRACE(v);
        lsa::QueryVector q;
        q.build_id = build;
        q.scale = -1;
        q.known_words = 2;
        q.values = { 0.5, v };
        bool typed = true;
        try {
            lsa::check_query_values(q);
        } catch (const lsa::Error&) {
            typed = false;
        }
        bool read = true;
        lsa::QueryVector back;
        try {
            back = lsa::parse_query_vector(lsa::format_query_vector(q), "tplus");
        } catch (const lsa::Error&) {
            read = false;
        }
        EXPECT_EQ(typed, read);
        if (read) {
            ASSERT_EQ(back.values.size(), 2u);
            EXPECT_EQ(std::memcmp(back.values.data(), q.values.data(), 2 * sizeof(double)), 0);
        }
    }
}
