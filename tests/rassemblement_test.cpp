// Shards gathered into one folder: the result is byte for byte what one writer storing the same
// games in the same order writes, and a damaged shard is refused whole, naming its file and line.
#include "record/coups.h"
#include "record/rassemblement.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Stores games premiere to premiere + nombre - 1 in the current folder, game k of 1 + k % 4 moves
// recorded on the start position, with score k * 10 - 25 (some negative).
void StockerParties(int premiere, int nombre)
{
    Rizev_Virovoves jeu;
    for (int k = premiere; k < premiere + nombre; k++) {
        InitCoups();
        for (int i = 0; i <= k % 4; i++)
            jeu.memorise_coup(k % 20, i, (k + i) % 28, 19 - i);
        store(k * 10 - 25);
    }
}

// Stores into the folder, made first, then comes back.
void StockerDans(const fs::path& dossier, int premiere, int nombre)
{
    const fs::path ici = fs::current_path();
    fs::create_directories(dossier);
    fs::current_path(dossier);
    StockerParties(premiere, nombre);
    fs::current_path(ici);
}

// Rassembler's result, what it says on standard output and on standard error.
struct Sortie {
    int refuses;
    std::string sortie, erreurs;
};

Sortie Rassembler(const std::vector<std::string>& dossiers)
{
    std::FILE* sortie = std::tmpfile();
    std::FILE* erreurs = std::tmpfile();
    Sortie s { Rassembler(dossiers, sortie, erreurs), "", "" };
    for (auto [f, texte] :
        { std::make_pair(sortie, &s.sortie), std::make_pair(erreurs, &s.erreurs) }) {
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;)
            texte->push_back(static_cast<char>(c));
        std::fclose(f);
    }
    return s;
}

const std::string DEPART
    = "b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 ";

} // namespace

// Shards merged in order give the very bytes of one writer storing their games in that order,
// onto an empty folder or after games already there; a shard without games adds nothing.
TEST(Rassemblement, ShardsMergeAsOneWriterWouldHaveStored)
{
    struct {
        const char* nom;
        int deja; // games in the folder before the merge
        std::vector<std::pair<int, int>> lots; // first game, number of games of each shard
    } cas[] = {
        { "three shards into an empty folder", 0, { { 1, 5 }, { 6, 3 }, { 9, 7 } } },
        { "after games already stored", 4, { { 101, 2 }, { 103, 6 } } },
        { "a shard without games", 2, { { 201, 3 }, { 204, 0 }, { 204, 2 } } },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierDeTravail d("rassemblement_");
        StockerDans("seul", 1000, c.deja);
        StockerDans("fusion", 1000, c.deja);
        std::vector<std::string> lots;
        for (size_t i = 0; i < c.lots.size(); i++) {
            lots.push_back("lot" + std::to_string(i));
            StockerDans(lots.back(), c.lots[i].first, c.lots[i].second);
            StockerDans("seul", c.lots[i].first, c.lots[i].second);
        }
        fs::current_path("fusion");
        for (std::string& lot : lots)
            lot = "../" + lot;
        const Sortie s = Rassembler(lots);
        fs::current_path("..");
        EXPECT_EQ(s.refuses, 0);
        EXPECT_EQ(s.erreurs, "");
        EXPECT_EQ(
            LireFichierSiPresent("fusion/parties.txt"), LireFichierSiPresent("seul/parties.txt"));
        EXPECT_EQ(LireFichierSiPresent("fusion/stats.txt"), LireFichierSiPresent("seul/stats.txt"));
        EXPECT_FALSE(fs::exists("fusion/parties.txt.ajout"));
        EXPECT_EQ(Lignes(s.sortie).size(), lots.size()) << s.sortie;
    }
}

// A damaged shard is refused whole with a message naming its file and line; the shards around it
// are appended all the same, in order.
TEST(Rassemblement, DamagedShardIsRefusedWhole)
{
    const std::string entete = ENTETE_PARTIES;
    const std::string paire = "-5   10 14 9 13  " + DEPART + "\n\n";
    struct {
        const char* nom;
        std::function<void()> abime; // run in the damaged shard's folder
        std::string message;
    } cas[] = {
        { "a line the record reader refuses",
            [&] {
                EcrireFichier("parties.txt", entete + paire + "-5   10 14 9 13 " + DEPART + "\n\n");
            },
            "\"../abime/parties.txt\" ligne 37 : ligne de coup illisible" },
        { "a score with a leading zero",
            [&] { EcrireFichier("parties.txt", entete + "0" + paire); },
            "\"../abime/parties.txt\" ligne 35 : ligne de coup illisible" },
        { "two stored lines without their empty line",
            [&] {
                EcrireFichier("parties.txt", entete + paire.substr(0, paire.size() - 1) + paire);
            },
            "\"../abime/parties.txt\" ligne 36 : ligne vide attendue apr\xe8s la ligne de coup" },
        { "a stored line without its empty line at the end",
            [&] {
                EcrireFichier("parties.txt", entete + paire + paire.substr(0, paire.size() - 1));
            },
            "\"../abime/parties.txt\" ligne 37 : la ligne de coup finale n'a pas sa ligne vide" },
        { "a cut last line",
            [&] { EcrireFichier("parties.txt", entete + paire + paire.substr(0, 20)); },
            "\"../abime/parties.txt\" ligne 37 : ligne coup\xe9"
            "e (sans fin de ligne)" },
        { "a header that is not ours",
            [&] {
                std::string autre = entete;
                autre[entete.find("# fin")] = ';';
                EcrireFichier("parties.txt", autre + paire);
            },
            "\"../abime/parties.txt\" ligne 33 : en-t\xeate qui n'est pas celui de parties.txt" },
        { "games without the header", [&] { EcrireFichier("parties.txt", paire); },
            "\"../abime/parties.txt\" ligne 1 : en-t\xeate qui n'est pas celui de parties.txt" },
        { "a results line that is not a score", [&] { EcrireFichier("stats.txt", "-5\n+5\n"); },
            "\"../abime/stats.txt\" ligne 2 : score illisible" },
        { "a marker of an interrupted store", [&] { EcrireFichier("parties.txt.ajout", ""); },
            "\"../abime/parties.txt.ajout\" : un enregistrement y a \xe9t\xe9 interrompu" },
        { "a game file that is a directory",
            [&] {
                fs::remove("parties.txt");
                fs::create_directory("parties.txt");
            },
            "\"../abime/parties.txt\" n'est pas un fichier ordinaire" },
        { "the current folder's own files",
            [&] {
                fs::remove("parties.txt");
                fs::create_symlink("../fusion/parties.txt", "parties.txt");
            },
            "\"../abime\" partage ses fichiers avec le dossier courant" },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierDeTravail d("rassemblement_");
        StockerDans("avant", 1, 3);
        StockerDans("abime", 4, 2);
        StockerDans("apres", 6, 2);
        StockerDans("fusion", 100, 1);
        StockerDans("seul", 100, 1);
        StockerDans("seul", 1, 3);
        StockerDans("seul", 6, 2);
        fs::current_path("abime");
        c.abime();
        fs::current_path("../fusion");
        const Sortie s = Rassembler({ "../avant", "../abime", "../apres" });
        fs::current_path("..");
        EXPECT_EQ(s.refuses, 1);
        EXPECT_NE(s.erreurs.find(c.message), std::string::npos) << s.erreurs;
        EXPECT_NE(s.erreurs.find("rien de \"../abime\" n'est ajout\xe9"), std::string::npos)
            << s.erreurs;
        EXPECT_EQ(
            LireFichierSiPresent("fusion/parties.txt"), LireFichierSiPresent("seul/parties.txt"));
        EXPECT_EQ(LireFichierSiPresent("fusion/stats.txt"), LireFichierSiPresent("seul/stats.txt"));
    }
}
