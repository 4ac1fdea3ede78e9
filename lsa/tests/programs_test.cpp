// The four programs run as the game runs them: through /bin/sh, in a fresh working directory.
#include "program_runner.h"

#include "hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using lsa_test::game_file;
using lsa_test::lines_of;
using lsa_test::query_command;
using lsa_test::rebuild_commands;
using lsa_test::Workspace;

const std::string start_position
    = "b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 ";

// Six positions far apart, with distinct scores. Documents 3..8.
const std::vector<std::string> hand_made = {
    "-100   10 14 9 13  " + start_position,
    "-200   1 1 1 1  b30 b31 b32 b33 b34 b35 b36 b37 b38 b39 r1 r2 r3 r4 r5 r6 r7 r8 r9 r10 ",
    "300   2 2 2 2  b11 b12 b13 b14 b15 b16 b17 b18 b19 b20 r50 r51 r52 r53 r54 r55 r56 r57 r58 "
    "r59 ",
    "400   3 3 3 3  b40 b41 b42 b43 b44 b45 b46 b47 b48 b49 r21 r22 r23 r24 r25 r26 r27 r28 r29 "
    "r30 ",
    "-50   4 4 4 4  b60 b61 b62 b63 b64 b65 b66 b67 b68 b69 r31 r32 r33 r34 r35 r36 r37 r38 r39 "
    "r40 ",
    "60   5 5 5 5  b72 b73 b74 b75 b76 b77 b78 b79 b80 b81 r41 r42 r43 r44 r45 r46 r47 r48 r49 "
    "r11 ",
};

struct Hit {
    unsigned number;
    unsigned line;
    std::string similarity;
};

bool all_digits(const std::string& s)
{
    return !s.empty()
        && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// tmp1 (or syn's output) parsed, checking the format the game and sort rely on:
// "<digits> <digits> <0 or 1>.<six digits>".
std::vector<Hit> hits_of(const std::string& text)
{
    std::vector<Hit> hits;
    for (const std::string& line : lines_of(text)) {
        std::size_t a = line.find(' ');
        std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        std::string number = line.substr(0, a);
        std::string where = a == std::string::npos ? "" : line.substr(a + 1, b - a - 1);
        std::string similarity = b == std::string::npos ? "" : line.substr(b + 1);
        bool good = all_digits(number) && all_digits(where) && similarity.size() == 8
            && (similarity[0] == '0' || similarity[0] == '1') && similarity[1] == '.'
            && all_digits(similarity.substr(2));
        EXPECT_TRUE(good) << "bad line: " << line;
        if (good)
            hits.push_back(
                { unsigned(std::stoul(number)), unsigned(std::stoul(where)), similarity });
    }
    return hits;
}

std::string score_of_line(const std::string& line) { return line.substr(0, line.find(' ')); }

// The squares part of a stored line or record: what the index sees of it.
std::string position_of(const std::string& line) { return line.substr(line.find("  b") + 2); }

void rebuild(const Workspace& w)
{
    lsa_test::RunResult r = w.run(rebuild_commands);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(w.exists("keys.dat") && w.exists("out") && w.exists("RUN_SUMMARY"));
}

TEST(Programs, NearestHandMadeDocumentComesFirst)
{
    Workspace w;
    w.write("parties.txt", game_file(hand_made));
    rebuild(w);
    // Document 5's position with one piece of each side moved: still closest to document 5.
    std::string query = "2 2 3 3  b11 b12 b13 b14 b15 b16 b17 b18 b19 b21 r49 r51 r52 r53 r54 r55 "
                        "r56 r57 r58 r59 ";
    ASSERT_EQ(w.run(query_command(query)).status, 0);
    std::vector<Hit> hits = hits_of(w.read("tmp1"));
    ASSERT_EQ(hits.size(), hand_made.size());
    EXPECT_EQ(hits[0].number, 5u);
    // The game reads line 2*(d-2)+33 for document d and takes its score.
    std::vector<std::string> lines = lines_of(w.read("parties.txt"));
    EXPECT_EQ(score_of_line(lines.at(2 * (hits[0].number - 2) + 33 - 1)), "300");
    EXPECT_EQ(hits[0].line, 2 * (hits[0].number - 2) + 33);
    for (std::size_t i = 1; i < hits.size(); ++i)
        EXPECT_GE(hits[i - 1].similarity, hits[i].similarity);
}

// Every stored line, folded in as a query, finds itself or an identical line first; ties come
// out by document number, the latest first; and each hit names its own line of the game file,
// also past a malformed line, which takes a number's slot without shifting the others.
TEST(Programs, StoredLinesFindThemselves)
{
    Workspace w;
    std::vector<std::string> corpus = hand_made;
    corpus.insert(corpus.begin() + 3, "this line is no stored move b1 b2"); // slot of document 6
    corpus.push_back(hand_made[2]); // document 10 repeats document 5
    w.write("parties.txt", game_file(corpus));
    rebuild(w);
    std::vector<std::string> lines = lines_of(w.read("parties.txt"));
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        if (i == 3)
            continue;
        const std::string& stored = corpus[i];
        std::string record = stored.substr(stored.find_first_not_of(" ", stored.find(' ')));
        ASSERT_EQ(w.run(query_command(record)).status, 0);
        std::vector<Hit> hits = hits_of(w.read("tmp1"));
        ASSERT_EQ(hits.size(), hand_made.size() + 1) << record;
        EXPECT_EQ(hits[0].similarity, "1.000000") << record;
        EXPECT_EQ(lines.at(2 * (hits[0].number - 2) + 33 - 1), stored) << record;
        EXPECT_EQ(hits[0].line, 2 * (hits[0].number - 2) + 33);
        for (const Hit& h : hits)
            EXPECT_NE(h.number, 6u) << "the malformed line became a document";
        if (stored == hand_made[2]) {
            EXPECT_EQ(hits[0].number, 10u);
            EXPECT_EQ(hits[1].number, 5u);
            EXPECT_EQ(hits[1].similarity, "1.000000");
        }
    }
}

TEST(Programs, GeneratedCorpusQueriesSelfMatchAndOrderAsSortDoes)
{
    Workspace w;
    ASSERT_EQ(w.run(std::string(LSA_CORPUS) + " 30 7 > parties.txt").status, 0);
    rebuild(w);
    std::vector<std::string> lines = lines_of(w.read("parties.txt"));
    int checked = 0;
    for (std::size_t l = 35; l <= lines.size() && checked < 6; l += 2 * 193, ++checked) {
        const std::string& stored = lines[l - 1];
        std::string record = stored.substr(stored.find_first_not_of(" ", stored.find(' ')));
        ASSERT_EQ(w.run(query_command(record)).status, 0);
        std::vector<Hit> hits = hits_of(w.read("tmp1"));
        ASSERT_EQ(hits.size(), 10u);
        EXPECT_EQ(hits[0].similarity, "1.000000");
        // Itself, or a line of the same position (the move's coordinates are no terms).
        EXPECT_EQ(position_of(lines.at(2 * (hits[0].number - 2) + 33 - 1)), position_of(stored));
        // syn's own order is already the order sort -r -k3 gives, in the C locale and in a
        // UTF-8 one alike, so head keeps the best ten.
        lsa_test::RunResult direct = w.run("tplus -S- " + record + " | syn -S -d a -S -");
        for (const char* locale : { "C", "C.UTF-8" }) {
            lsa_test::RunResult sorted = w.run("tplus -S- " + record
                + " | syn -S -d a -S - | LC_ALL=" + locale + " sort -r -k3 | head -10");
            EXPECT_EQ(sorted.out, direct.out) << locale;
        }
    }
}

TEST(Programs, TwoBuildsOfOneCorpusWriteIdenticalFiles)
{
    Workspace w;
    ASSERT_EQ(w.run(std::string(LSA_CORPUS) + " 20 3 > parties.txt").status, 0);
    rebuild(w);
    std::string keys = w.read("keys.dat");
    std::string out = w.read("out");
    std::string summary = w.read("RUN_SUMMARY");
    rebuild(w);
    EXPECT_EQ(w.read("keys.dat"), keys);
    EXPECT_EQ(w.read("out"), out);
    EXPECT_EQ(w.read("RUN_SUMMARY"), summary);
    // Nothing but the index, pindex's cache and the game's own files is left in the directory.
    EXPECT_EQ(w.files(),
        (std::vector<std::string> {
            "RUN_SUMMARY", "keys.dat", "keys.verified", "lsa.cache", "out", "parties.txt" }));
}

// A rebuild after the game file grew reads only the new lines from pindex's cache, yet writes
// the files a build from scratch writes, byte for byte; so does a rebuild whose cache is stale
// (another corpus) or damaged, which starts afresh. The grown file's earlier end may fall inside
// a line (a store cut short), which the cache must not have counted as a whole line.
TEST(Programs, RebuildAfterGrowthEqualsFullRebuild)
{
    Workspace full;
    ASSERT_EQ(full.run(std::string(LSA_CORPUS) + " 40 5 > parties.txt").status, 0);
    const std::string corpus = full.read("parties.txt");
    rebuild(full);
    const std::string index[]
        = { full.read("keys.dat"), full.read("out"), full.read("RUN_SUMMARY") };
    auto same_as_full = [&](const Workspace& w) {
        EXPECT_TRUE(w.read("keys.dat") == index[0]);
        EXPECT_TRUE(w.read("out") == index[1]);
        EXPECT_EQ(w.read("RUN_SUMMARY"), index[2]);
    };
    const std::size_t half = corpus.size() / 2;
    const std::size_t line_end = corpus.find('\n', half) + 1;
    struct Case {
        const char* what;
        std::string earlier; // the game file the first build sees
        std::function<void(Workspace&)> between; // done between the two builds
    };
    const Case cases[] = {
        { "grown by whole lines", corpus.substr(0, line_end), nullptr },
        { "grown from inside a line", corpus.substr(0, line_end + 7), nullptr },
        { "grown by one byte", corpus.substr(0, corpus.size() - 1), nullptr },
        { "not grown", corpus, nullptr },
        { "replaced by another corpus of the same size",
            [&] {
                std::string other = corpus;
                std::swap(other[other.size() / 3], other[other.size() / 3 + 10]);
                return other;
            }(),
            nullptr },
        { "cache damaged", corpus.substr(0, line_end),
            [](Workspace& w) {
                std::string cache = w.read("lsa.cache");
                cache[cache.size() - 3] ^= 0x20;
                w.write("lsa.cache", cache);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace w;
        w.write("parties.txt", c.earlier);
        rebuild(w);
        if (c.between)
            c.between(w);
        w.write("parties.txt", corpus);
        rebuild(w);
        same_as_full(w);
    }
}

// An edit of the game file between two rebuilds, wherever it lies and whatever its size, gives
// the index a rebuild from scratch of the edited file gives, byte for byte, and so does every
// rebuild after it: the cache of the earlier prefix is never trusted for other bytes. A score
// made unreadable takes a document away, which a trusted cache would still count.
TEST(Programs, RebuildAfterAnEditEqualsFullRebuild)
{
    Workspace source;
    ASSERT_EQ(source.run(std::string(LSA_CORPUS) + " 40 5 > parties.txt").status, 0);
    const std::string corpus = source.read("parties.txt");
    // The first build sees the file up to a pair end well inside its fourth block of 64 KiB; an
    // edit is made in the line starting at or after `at`.
    const std::size_t earlier_end = corpus.find("\n\n", 3 * 65536 + 40000) + 2;
    ASSERT_LT(earlier_end, corpus.size() - 10000);
    const std::size_t last_block = earlier_end / 65536 * 65536;
    // A stored line's first square token changes side (same size), or its score loses its
    // first digit to a letter.
    auto edited = [&](std::size_t at, bool score) {
        std::string text = corpus;
        std::size_t line = text.find("\n\n", at) + 2;
        if (score) {
            std::size_t digit = text.find_first_of("0123456789", line);
            text[digit] = 'x';
        } else {
            std::size_t token = text.find(" b", line) + 1;
            text[token] = 'r';
        }
        return text;
    };
    struct Case {
        const char* what;
        std::size_t at;
        bool score;
    };
    const Case cases[] = {
        { "first block, a token", 2000, false },
        { "middle, a token", earlier_end / 2, false },
        { "last block of the indexed prefix, a token", last_block + 10, false },
        { "last line of the indexed prefix, a token", earlier_end - 300, false },
        { "appended tail, a token", earlier_end + 500, false },
        { "first block, a score", 2000, true },
        { "last block of the indexed prefix, a score", last_block + 10, true },
        { "appended tail, a score", earlier_end + 500, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = edited(c.at, c.score);
        ASSERT_EQ(text.size(), corpus.size());
        Workspace full;
        full.write("parties.txt", text);
        rebuild(full);
        Workspace w;
        w.write("parties.txt", corpus.substr(0, earlier_end));
        rebuild(w);
        w.write("parties.txt", text);
        for (int again = 0; again < 2; ++again) {
            rebuild(w);
            EXPECT_TRUE(w.read("keys.dat") == full.read("keys.dat")) << again;
            EXPECT_TRUE(w.read("out") == full.read("out")) << again;
            EXPECT_EQ(w.read("RUN_SUMMARY"), full.read("RUN_SUMMARY")) << again;
        }
    }
}

// A cache whose counts do not match the prefix it vouches for (here one document too many, the
// seals made to match again, as a writer's bug would leave it): indexdoc finds that the prefix
// holds another number of documents, drops the cache and builds the index from scratch, and the
// rebuild after it does not meet that cache again.
TEST(Programs, RebuildRecoversFromACacheThatLies)
{
    Workspace full;
    ASSERT_EQ(full.run(std::string(LSA_CORPUS) + " 40 5 > parties.txt").status, 0);
    const std::string corpus = full.read("parties.txt");
    rebuild(full);
    Workspace w;
    const std::size_t earlier_end = corpus.find("\n\n", corpus.size() / 2) + 2;
    w.write("parties.txt", corpus.substr(0, earlier_end));
    rebuild(w);
    // The cache's header: its document count at byte 72, its own hash in its last 8 of 128.
    std::string cache = w.read("lsa.cache");
    ASSERT_GT(cache.size(), 128u);
    std::uint64_t documents;
    std::memcpy(&documents, &cache[72], 8);
    ++documents;
    std::memcpy(&cache[72], &documents, 8);
    const std::uint64_t seal = lsa::hash_bytes(cache.data(), 120);
    std::memcpy(&cache[120], &seal, 8);
    w.write("lsa.cache", cache);
    w.write("parties.txt", corpus);
    for (int again = 0; again < 2; ++again) {
        rebuild(w);
        EXPECT_TRUE(w.read("keys.dat") == full.read("keys.dat")) << again;
        EXPECT_TRUE(w.read("out") == full.read("out")) << again;
    }
}

// The size of the indexed corpus as RUN_SUMMARY reports it.
std::size_t indexed_size(const Workspace& w)
{
    const std::string summary = w.read("RUN_SUMMARY");
    const std::string label = "corpus size: ";
    const std::size_t at = summary.find(label);
    return at == std::string::npos ? 0 : std::stoul(summary.substr(at + label.size()));
}

// Games appended while the game rebuilds the index (a batch storing beside the window): the
// rebuild still leaves an index, and it is the one a rebuild from scratch of a prefix of the
// file ending at a whole stored pair gives. The writer here appends each game in two writes
// with a pause between, so the rebuild meets half-written lines too.
TEST(Programs, RebuildRacingAppendsIndexesAPrefix)
{
    Workspace w;
    ASSERT_EQ(w.run(std::string(LSA_CORPUS) + " 300 7 > parties.txt").status, 0);
    ASSERT_EQ(w.run(std::string(LSA_CORPUS) + " 60 8 | tail -n +35 > more.txt").status, 0);
    const std::string writer = "(while IFS= read -r line; do printf '%s' \"${line%???}\"; "
                               "printf '%s\\n' \"${line#\"${line%???}\"}\"; done < more.txt "
                               ">> parties.txt; touch writer.done) > /dev/null 2>&1 &";
    ASSERT_EQ(w.run(writer).status, 0);
    int builds = 0;
    while (!w.exists("writer.done") || builds < 2) {
        rebuild(w);
        ++builds;
        const std::size_t size = indexed_size(w);
        const std::string now = w.read("parties.txt");
        ASSERT_GE(now.size(), size);
        ASSERT_GT(size, 2u);
        EXPECT_EQ(now.substr(size - 2, 2), "\n\n");
        Workspace prefix;
        prefix.write("parties.txt", now.substr(0, size));
        rebuild(prefix);
        EXPECT_TRUE(w.read("keys.dat") == prefix.read("keys.dat")) << builds;
        EXPECT_TRUE(w.read("out") == prefix.read("out")) << builds;
        lsa_test::RunResult r = w.run(query_command(start_position));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(w.read("tmp1"), "");
    }
}

// A store holds the exclusive lock of "<game file>.verrou" while it appends, and cuts the game
// file back when a write fails: a rebuild started meanwhile waits for it and indexes what the
// file holds once the store is over, not a game that is about to vanish; but it does not wait
// for ever.
TEST(Programs, RebuildWaitsForAStoreInProgress)
{
    Workspace w;
    ASSERT_EQ(w.run(std::string(LSA_CORPUS) + " 20 3 > parties.txt").status, 0);
    ASSERT_EQ(w.run(std::string(LSA_CORPUS) + " 5 4 | tail -n +35 > game.txt").status, 0);
    const std::string before = w.read("parties.txt");
    const std::string store = "flock -x parties.txt.verrou sh -c 'cat game.txt >> parties.txt; "
                              "touch started; sleep 1; truncate -s "
        + std::to_string(before.size()) + " parties.txt' &";
    ASSERT_EQ(w.run("touch parties.txt.verrou && " + store
                   + " while [ ! -e started ]; do sleep 0.05; done")
                  .status,
        0);
    rebuild(w);
    EXPECT_EQ(indexed_size(w), before.size());
    EXPECT_EQ(w.read("parties.txt"), before);
    lsa_test::RunResult r = w.run(query_command(start_position));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(w.read("tmp1"), "");
    // A holder that never lets go (a stopped program) is not waited for: the rebuild ends, with
    // an index. timeout turns a hang into a failure.
    ASSERT_EQ(w.run("(flock -x parties.txt.verrou sh -c 'touch held; sleep 8' &) ; "
                    "while [ ! -e held ]; do sleep 0.05; done")
                  .status,
        0);
    lsa_test::RunResult held = w.run(std::string("timeout 6 sh -c '") + rebuild_commands + "'");
    EXPECT_NE(held.status, 124) << "the rebuild waited for the lock";
    EXPECT_EQ(indexed_size(w), before.size());
    EXPECT_TRUE(w.exists("out"));
}

// The game file the index was built from, replaced since, makes tplus and syn refuse to answer
// (its numbers would name other lines); the same file grown by more games keeps it usable.
TEST(Programs, IndexOfAnotherGameFileIsRefused)
{
    Workspace w;
    w.write("parties.txt", game_file(hand_made));
    rebuild(w);
    const std::string query = query_command(start_position);
    struct Case {
        const char* what;
        std::string corpus;
        int status;
        const char* message;
    };
    const Case cases[] = {
        { "the same file grown", game_file(hand_made) + "10   1 1 1 1  b1 b2 r9 \n\n", 0, "" },
        { "another game file", game_file({ hand_made[1], hand_made[0] }), 1,
            "is not the game file 'keys.dat' was built from" },
        { "cut short", game_file(hand_made).substr(0, game_file(hand_made).size() - 10), 1,
            "is not the game file" },
        { "the same size, other scores",
            [] {
                std::vector<std::string> other = hand_made;
                other[5][0] = '7';
                return game_file(other);
            }(),
            1, "is not the game file" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.write("parties.txt", c.corpus);
        for (const std::string& command : { std::string("tplus -S- ") + start_position,
                 std::string("tplus -S- b1 > q.vec; syn -S -d a -S q.vec") }) {
            lsa_test::RunResult r = w.run(command);
            EXPECT_EQ(r.status, c.status) << command << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
        w.run(query);
        EXPECT_EQ(w.read("tmp1").empty(), c.status != 0);
    }
    w.run("rm parties.txt");
    lsa_test::RunResult r = w.run("tplus b1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot open 'parties.txt'"), std::string::npos) << r.err;
}

// A game file edited in place since the index was made, keeping its size and its last bytes:
// a query whose answer names an edited line is refused (the line now holds another position or
// another score than the one indexed), while an edit of a line the answer does not name leaves
// the answer as it was, byte for byte.
TEST(Programs, QueryNamingAnEditedLineIsRefused)
{
    Workspace w;
    ASSERT_EQ(w.run(std::string(LSA_CORPUS) + " 40 5 > parties.txt").status, 0);
    const std::string corpus = w.read("parties.txt");
    rebuild(w);
    const std::vector<std::string> lines = lines_of(corpus);
    const std::string& asked = lines.at(2000); // an odd line number (2001): a stored line
    const std::string query
        = query_command(asked.substr(asked.find_first_not_of(' ', asked.find(' '))));
    ASSERT_EQ(w.run(query).status, 0);
    const std::string answer = w.read("tmp1");
    const std::vector<Hit> hits = hits_of(answer);
    ASSERT_EQ(hits.size(), 10u);
    // The byte offset of the start of 1-based line `line`.
    auto start_of = [&](unsigned line) {
        std::size_t at = 0;
        for (unsigned l = 1; l < line; ++l)
            at = corpus.find('\n', at) + 1;
        return at;
    };
    unsigned unnamed = 35;
    while (std::any_of(hits.begin(), hits.end(), [&](const Hit& h) { return h.line == unnamed; }))
        unnamed += 2;
    struct Case {
        const char* what;
        unsigned line;
        bool score; // the score's last digit changes, else a square token changes side
        bool refused;
    };
    const Case cases[] = {
        { "best answer, a square", hits[0].line, false, true },
        { "best answer, the score", hits[0].line, true, true },
        { "tenth answer, the score", hits[9].line, true, true },
        { "a line not answered, a square", unnamed, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = corpus;
        const std::size_t at = start_of(c.line);
        if (c.score) {
            const std::size_t digit = text.find(' ', at) - 1;
            text[digit] = text[digit] == '1' ? '2' : '1';
        } else {
            text[text.find(" b", at) + 1] = 'r';
        }
        w.write("parties.txt", text);
        lsa_test::RunResult r = w.run(query);
        EXPECT_EQ(r.status, 0) << r.err; // the pipeline's status is head's
        if (c.refused) {
            EXPECT_EQ(w.read("tmp1"), "");
            EXPECT_NE(r.err.find("is not the game file 'keys.dat' was built from (line "
                          + std::to_string(c.line) + " replaced or edited since)"),
                std::string::npos)
                << r.err;
        } else {
            EXPECT_EQ(w.read("tmp1"), answer);
            EXPECT_EQ(r.err, "");
        }
    }
    w.write("parties.txt", corpus);
    ASSERT_EQ(w.run(query).status, 0);
    EXPECT_EQ(w.read("tmp1"), answer);
}

// A FIFO, a device or a directory where the toolkit expects a file: an immediate refusal that
// names the file, never a hang (a FIFO without a writer blocks a plain open forever).
TEST(Programs, OddFilesNeverHang)
{
    struct Case {
        const char* what;
        const char* setup;
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        { "FIFO corpus for pindex", "rm parties.txt && mkfifo parties.txt",
            "pindex -P -w log entropy parties.txt", "'parties.txt' is a FIFO" },
        { "FIFO corpus for indexdoc", "rm parties.txt && mkfifo parties.txt",
            "indexdoc parties.txt", "'parties.txt' is a FIFO" },
        { "FIFO corpus for tplus", "rm parties.txt && mkfifo parties.txt", "tplus b1",
            "'parties.txt' is a FIFO" },
        { "FIFO keys.dat", "rm keys.dat && mkfifo keys.dat", "tplus b1", "'keys.dat' is a FIFO" },
        { "FIFO out", "rm out && mkfifo out", "tplus b1 | syn -", "'out' is a FIFO" },
        { "FIFO query file", "mkfifo q.vec", "syn q.vec", "'q.vec' is a FIFO" },
        { "device corpus", "rm parties.txt && ln -s /dev/zero parties.txt", "pindex -P parties.txt",
            "'parties.txt' is a device" },
        { "directory corpus", "rm parties.txt && mkdir parties.txt", "tplus b1",
            "'parties.txt' is a directory" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace w;
        w.write("parties.txt", game_file(hand_made));
        rebuild(w);
        ASSERT_EQ(w.run(c.setup).status, 0);
        // timeout turns a hang into a failure instead of a stuck test run.
        lsa_test::RunResult r = w.run(std::string("timeout 10 sh -c '") + c.command + "'");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// syn trusts indexdoc's word that out is whole only for the very file indexdoc wrote: out
// damaged in place afterwards, or replaced by a copy, is checked again and refused.
TEST(Programs, OutChangedAfterIndexdocIsCheckedAgain)
{
    Workspace w;
    w.write("parties.txt", game_file(hand_made));
    rebuild(w);
    const std::string syn = "tplus -S- b1 b2 r80 | syn -S -d a -S -";
    ASSERT_EQ(w.run(syn).status, 0);
    const std::string out = w.read("out");
    std::string damaged = out;
    damaged[damaged.size() - 7] ^= 0x5A;
    w.write("out", damaged);
    lsa_test::RunResult r = w.run(syn);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    w.write("out", out);
    EXPECT_EQ(w.run(syn).status, 0);
}

// An index of the previous format is refused by name, with what to do.
TEST(Programs, IndexOfAnOlderFormatIsRefused)
{
    Workspace w;
    w.write("parties.txt", game_file(hand_made));
    rebuild(w);
    for (const char* name : { "keys.dat", "out" }) {
        SCOPED_TRACE(name);
        std::string bytes = w.read(name);
        bytes[8] = 1; // the version field follows the 8-byte magic
        w.write(name + std::string(".v1"), bytes);
        w.run(std::string("cp ") + name + " saved && cp " + name + ".v1 " + name);
        lsa_test::RunResult r = w.run("tplus -S- b1 b2 | syn -S -d a -S -");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("has index format version 1, these programs read version 2: rebuild "
                             "the index with pindex and indexdoc"),
            std::string::npos)
            << r.err;
        w.run(std::string("mv saved ") + name);
    }
}

// Bad input: each row starts from a good index over the hand-made corpus, spoils something,
// runs one command and checks the status, the message and that no line came out.
TEST(Programs, BadInputsAreRefusedCleanly)
{
    struct Case {
        const char* what;
        std::function<void(Workspace&)> spoil;
        std::string command;
        int status; // 0, 1 (error) or 2 (wrong command line)
        const char* message; // part of standard error
    };
    // Flips one byte at `offset`, counted from the end when negative.
    auto flip_byte = [](Workspace& w, const std::string& name, long offset) {
        std::string data = w.read(name);
        data[offset < 0 ? data.size() + offset : offset] ^= 0x5A;
        w.write(name, data);
    };
    auto truncate = [](Workspace& w, const std::string& name, std::size_t keep) {
        w.write(name, w.read(name).substr(0, keep));
    };
    // The status of a pipeline is its last command's: syn, which reads both index files.
    const std::string syn = "tplus -S- " + start_position + " | syn -S -d a -S -";
    const std::string tplus = "tplus -S- " + start_position;
    const Case cases[] = {
        { "missing corpus", nullptr, "pindex -P -w log entropy nothere.txt", 1,
            "cannot open 'nothere.txt'" },
        { "corpus is a directory", [](Workspace& w) { w.run("mkdir dir.txt"); },
            "pindex -P dir.txt", 1, "not a regular file" },
        { "unknown option", nullptr, "pindex -x parties.txt", 2, "unknown option '-x'" },
        { "unknown weight", nullptr, "pindex -w log entropie parties.txt", 2,
            "unknown global weight 'entropie'" },
        { "-w short of words", nullptr, "pindex -w log", 2, "-w needs" },
        { "rank zero", nullptr, "pindex -k 0 parties.txt", 2, "-k needs" },
        { "no corpus", nullptr, "pindex -P", 2, "no corpus file" },
        { "keys.dat cannot be replaced",
            [](Workspace& w) { w.run("rm keys.dat && mkdir keys.dat && touch keys.dat/x"); },
            "pindex -P -w log entropy parties.txt", 1, "cannot rename" },
        { "indexdoc without keys", [](Workspace& w) { w.run("rm keys.dat"); },
            "indexdoc parties.txt", 1, "cannot open 'keys.dat'" },
        { "corpus cut short after pindex",
            [](Workspace& w) {
                const std::string corpus = w.read("parties.txt");
                w.write("parties.txt", corpus.substr(0, corpus.size() - 2));
            },
            "indexdoc parties.txt", 1, "not the corpus" },
        { "tplus without index", [](Workspace& w) { w.run("rm keys.dat"); }, tplus, 1,
            "cannot open 'keys.dat'" },
        { "syn without index", [](Workspace& w) { w.run("rm keys.dat"); }, syn, 1,
            "cannot open 'keys.dat'" },
        { "keys.dat truncated", [&](Workspace& w) { truncate(w, "keys.dat", 500); }, tplus, 1,
            "truncated" },
        { "keys.dat cut inside its header", [&](Workspace& w) { truncate(w, "keys.dat", 20); }, syn,
            1, "truncated" },
        { "keys.dat payload damaged", [&](Workspace& w) { flip_byte(w, "keys.dat", -100); }, tplus,
            1, "damaged" },
        { "keys.dat header damaged", [&](Workspace& w) { flip_byte(w, "keys.dat", 30); }, syn, 1,
            "damaged" },
        { "foreign keys.dat", [](Workspace& w) { w.write("keys.dat", std::string(200, 'x')); },
            tplus, 1, "not an LSA keys file" },
        { "out missing", [](Workspace& w) { w.run("rm out"); }, syn, 1, "cannot open 'out'" },
        { "out empty", [](Workspace& w) { w.write("out", ""); }, syn, 1, "truncated" },
        { "out truncated", [&](Workspace& w) { truncate(w, "out", w.read("out").size() - 10); },
            syn, 1, "truncated" },
        { "out vectors damaged", [&](Workspace& w) { flip_byte(w, "out", -7); }, syn, 1,
            "damaged" },
        { "keys.dat in place of out", [](Workspace& w) { w.run("cp keys.dat out"); }, syn, 1,
            "not an LSA documents file" },
        { "out from another corpus",
            [](Workspace& w) {
                w.write("parties.txt", game_file({ "1   1 1 1 1  b1 b2 r3 " }));
                w.run("pindex -P -w log entropy parties.txt && indexdoc parties.txt && mv out "
                      "out.old");
                w.write("parties.txt", game_file(hand_made));
                w.run("pindex -P -w log entropy parties.txt && indexdoc parties.txt && mv out.old "
                      "out");
            },
            syn, 1, "does not belong" },
        { "query vector from another build",
            [](Workspace& w) {
                w.run("tplus -S- b1 > old.vec");
                w.write("parties.txt", game_file({ hand_made[0], hand_made[1] }));
                w.run("pindex -P -w log entropy parties.txt && indexdoc parties.txt");
            },
            "syn -S -d a -S - < old.vec", 1, "comes from index build" },
        { "garbage query vector", nullptr, "echo 0.5 0.5 | syn -S -", 1, "no valid query vector" },
        { "empty query vector", nullptr, "syn -S - < /dev/null", 1, "no valid query vector" },
        { "bad document set", nullptr, "tplus b1 | syn -d z -", 2, "bad document set 'z'" },
        { "tplus unknown option", nullptr, "tplus -Q b1", 2, "unknown option '-Q'" },
        { "query without a known word", nullptr, "tplus -S- 10 14 9 13 x1 b0 | syn -S -d a -S -", 0,
            "" },
        { "query without words", nullptr, "tplus -S- | syn -S -d a -S -", 0, "" },
        { "empty corpus",
            [](Workspace& w) {
                w.write("parties.txt", "");
                w.run(rebuild_commands);
            },
            syn, 0, "" },
        { "header-only corpus",
            [](Workspace& w) {
                w.write("parties.txt", game_file({}));
                w.run(rebuild_commands);
            },
            syn, 0, "" },
        { "documents outside -d", nullptr, "tplus -S- b1 | syn -S -d 100-200 -S -", 0, "" },
    };
    // One good index, copied into each row's fresh directory (rebuilding it per row would
    // cost five more processes a row).
    std::vector<std::pair<std::string, std::string>> good_files;
    {
        Workspace w;
        w.write("parties.txt", game_file(hand_made));
        rebuild(w);
        for (const std::string& name : w.files())
            good_files.emplace_back(name, w.read(name));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace w;
        for (const auto& [name, content] : good_files)
            w.write(name, content);
        if (c.spoil)
            c.spoil(w);
        const std::vector<std::string> before = w.files();
        lsa_test::RunResult r = w.run(c.command);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        if (w.exists("tmp1")) {
            EXPECT_EQ(w.read("tmp1"), "");
        }
        // Nothing new, and in particular no temporary file, stays behind.
        std::vector<std::string> after = w.files();
        after.erase(std::remove(after.begin(), after.end(), "tmp1"), after.end());
        EXPECT_EQ(after, before);
    }
}

TEST(Programs, HelpDescribesEveryProgram)
{
    Workspace w;
    struct Case {
        const char* program;
        const char* mentions;
    };
    for (Case c : { Case { "pindex", "-w LOCAL GLOBAL" }, { "indexdoc", "keys.dat" },
             { "tplus", "-S-" }, { "syn", "sort -r -k3" } }) {
        lsa_test::RunResult r = w.run(std::string(c.program) + " --help");
        EXPECT_EQ(r.status, 0) << c.program;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.program;
    }
}

}
