// Fingerprints of fixed-seed console batches. The hashes were taken with the plain look-ahead
// (a scratch game copied per candidate) before the game switched to the fast engine: any change
// in the moves chosen, the draws taken, the dots or the files written shows up here at once.
// A deliberate change of the console's texts or of the file formats changes them as well; then
// record the new hashes from a run of the plain search.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// FNV-1a, 64 bits, continued over every byte of `octets`.
uint64_t Fnv1a(uint64_t h, const std::string& octets)
{
    for (unsigned char c : octets) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

const uint64_t FNV_DEPART = 0xcbf29ce484222325ull;

std::string Lire(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(Empreinte, FixedSeedBatchesGiveTheRecordedBytes)
{
    const char* bin = getenv("DAMES_BIN_DIR");
    if (bin == nullptr)
        GTEST_SKIP() << "DAMES_BIN_DIR is not set (CTest sets it)";
    struct {
        int graine, parties;
        uint64_t empreinte; // of standard output, then parties.txt, then stats.txt
    } cas[] = {
        { 7, 3, 0xec6dbcfc795d6c8aull },
        { 2026, 2, 0x1e06ba5e60336eb0ull },
    };
    for (auto& c : cas) {
        std::string modele = (fs::path(testing::TempDir()) / "empreinteXXXXXX").string();
        std::vector<char> nom(modele.begin(), modele.end());
        nom.push_back('\0');
        ASSERT_NE(mkdtemp(nom.data()), nullptr);
        fs::path dossier = nom.data();
        std::string commande = "cd '" + dossier.string() + "' && VIROVOVE_SEED="
            + std::to_string(c.graine) + " VIROVOVE_GAMES=" + std::to_string(c.parties) + " '"
            + (fs::path(bin) / "virovove").string() + "' < /dev/null > sortie";
        int statut = system(commande.c_str());
        ASSERT_TRUE(WIFEXITED(statut)) << commande;
        EXPECT_EQ(WEXITSTATUS(statut), 1) << commande;

        uint64_t h = FNV_DEPART;
        for (const char* fichier : { "sortie", "parties.txt", "stats.txt" })
            h = Fnv1a(h, Lire(dossier / fichier));
        EXPECT_EQ(h, c.empreinte) << "seed " << c.graine << ", " << c.parties << " games: got 0x"
                                  << std::hex << h;
        std::error_code ec;
        fs::remove_all(dossier, ec);
    }
}

// The hash itself, on the reference values of FNV-1a 64.
TEST(Empreinte, Fnv1aKnownValues)
{
    EXPECT_EQ(Fnv1a(FNV_DEPART, ""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a(FNV_DEPART, "a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a(FNV_DEPART, "foobar"), 0x85944171f73967e8ull);
    EXPECT_EQ(Fnv1a(Fnv1a(FNV_DEPART, "foo"), "bar"), 0x85944171f73967e8ull);
}

} // namespace
