// Fingerprints of fixed-seed console batches. The hashes were taken with the plain look-ahead
// (a scratch game copied per candidate) before the game switched to the fast engine: any change
// in the moves chosen, the draws taken, the dots or the files written shows up here at once.
// A deliberate change of the console's texts or of the file formats changes them as well; then
// record the new hashes from a run of the plain search.
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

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
        const DossierTemporaire temporaire("empreinte");
        const fs::path& dossier = temporaire.chemin();
        std::string commande = "cd '" + dossier.string() + "' && VIROVOVE_SEED="
            + std::to_string(c.graine) + " VIROVOVE_GAMES=" + std::to_string(c.parties) + " '"
            + (fs::path(bin) / "virovove").string() + "' < /dev/null > sortie";
        int statut = system(commande.c_str());
        ASSERT_TRUE(WIFEXITED(statut)) << commande;
        EXPECT_EQ(WEXITSTATUS(statut), 1) << commande;

        Fnv1a fnv;
        for (const char* fichier : { "sortie", "parties.txt", "stats.txt" })
            fnv.Octets(LireFichier(dossier / fichier));
        const uint64_t h = fnv.Valeur();
        EXPECT_EQ(h, c.empreinte) << "seed " << c.graine << ", " << c.parties << " games: got 0x"
                                  << std::hex << h;
    }
}

// The hash itself, on the reference values of FNV-1a 64.
TEST(Empreinte, Fnv1aKnownValues)
{
    EXPECT_EQ(Fnv1a().Octets("").Valeur(), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a().Octets("a").Valeur(), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a().Octets("foobar").Valeur(), 0x85944171f73967e8ull);
    EXPECT_EQ(Fnv1a().Octets("foo").Octets("bar").Valeur(), 0x85944171f73967e8ull);
}

} // namespace
