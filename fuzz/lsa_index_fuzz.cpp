// The toolkit's readers (tplus and syn) on damaged index files, any query vector text and any
// query words.
//
// At start-up a small game file is indexed in the working directory, and the answers of a few
// queries are kept. Byte 0 of an input picks what it changes:
//   0, 1  keys.dat or out with bytes flipped (pairs of a 16-bit offset and a mask), cut or
//         lengthened, and optionally resealed: header hash, payload checksum and size made to
//         match again, so that the checks behind them are reached too;
//   2, 3  keys.dat or out replaced by the rest of the input;
//   4     the query vector text syn reads;
//   5     the words tplus folds.
// A file whose seals do not match its bytes is damaged: every reader must refuse it with an
// lsa::Error, never answer from it. A file whose seals match is either the original, which must
// give the original answers, or one made to look whole, whose answers must still be well formed.
#include "build.h"
#include "corpus.h"
#include "dossier.h"
#include "error.h"
#include "hash.h"
#include "lsa_commun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Header sizes and field offsets of format version 2 (lsa/index_files.cpp).
constexpr std::size_t ENTETE_CLES = 128;
constexpr std::size_t ENTETE_DOCUMENTS = 64;
constexpr std::size_t TAILLE_FICHIER = 16;
constexpr std::size_t EMPREINTE_CONTENU = 32;

std::string cles_origine, documents_origine;
std::vector<std::vector<std::string>> requetes;
std::vector<std::vector<lsa::Hit>> reponses;

std::string Lire(const char* chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

std::uint64_t Champ(const std::string& octets, std::size_t position)
{
    std::uint64_t v;
    std::memcpy(&v, octets.data() + position, sizeof v);
    return v;
}

void Poser(std::string& octets, std::size_t position, std::uint64_t v)
{
    std::memcpy(octets.data() + position, &v, sizeof v);
}

// The payload's seal: one checksum for keys.dat; for out, the combination of its four sections'
// (numbers, lengths, lines, vectors), cut where its document count says, as far as the bytes go.
std::uint64_t SceauContenu(const std::string& octets, std::size_t entete)
{
    const char* contenu = octets.data() + entete;
    const std::size_t taille = octets.size() - entete;
    if (entete != ENTETE_DOCUMENTS)
        return lsa::checksum_bytes(contenu, taille);
    const std::uint64_t n = Champ(octets, 40);
    const bool demesure = n > (1ull << 40);
    const std::size_t nombres
        = std::min<std::uint64_t>(taille, demesure ? taille : (n * 4 + 7) & ~7ull);
    const std::size_t longueurs = std::min<std::uint64_t>(taille - nombres, demesure ? 0 : n * 8);
    const std::size_t lignes = std::min<std::uint64_t>(
        taille - nombres - longueurs, demesure ? 0 : n * sizeof(lsa::DocumentLine));
    const std::size_t debutVecteurs = nombres + longueurs + lignes;
    return lsa::hash_combine(
        lsa::hash_combine(lsa::hash_combine(lsa::checksum_bytes(contenu, nombres),
                              lsa::checksum_bytes(contenu + nombres, longueurs)),
            lsa::checksum_bytes(contenu + nombres + longueurs, lignes)),
        lsa::checksum_bytes(contenu + debutVecteurs, taille - debutVecteurs));
}

bool ScellesJustes(const std::string& octets, std::size_t entete)
{
    if (octets.size() < entete)
        return false;
    return Champ(octets, TAILLE_FICHIER) == octets.size()
        && Champ(octets, EMPREINTE_CONTENU) == SceauContenu(octets, entete)
        && Champ(octets, entete - 8) == lsa::hash_bytes(octets.data(), entete - 8);
}

void Resceller(std::string& octets, std::size_t entete)
{
    if (octets.size() < entete)
        return;
    Poser(octets, TAILLE_FICHIER, octets.size());
    Poser(octets, EMPREINTE_CONTENU, SceauContenu(octets, entete));
    Poser(octets, entete - 8, lsa::hash_bytes(octets.data(), entete - 8));
}

std::string Alterer(
    const std::string& origine, const uint8_t* data, size_t size, std::size_t entete)
{
    std::string octets = origine;
    if (size < 1)
        return octets;
    const uint8_t options = data[0];
    size_t k = 1;
    if (options & 2 && k + 2 <= size) {
        octets.resize((data[k] | data[k + 1] << 8) % (origine.size() + 1));
        k += 2;
    }
    if (options & 4 && k < size)
        octets.append(data[k++] % 32, static_cast<char>(options));
    for (; k + 3 <= size && !octets.empty(); k += 3)
        octets[(data[k] | data[k + 1] << 8) % octets.size()] ^= static_cast<char>(data[k + 2]);
    if (options & 1)
        Resceller(octets, entete);
    return octets;
}

bool Pareilles(
    const std::vector<std::vector<lsa::Hit>>& a, const std::vector<std::vector<lsa::Hit>>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        for (std::size_t k = 0; k < a[i].size(); ++k)
            if (a[i][k].number != b[i][k].number || a[i][k].similarity != b[i][k].similarity)
                return false;
    }
    return true;
}

lsa::SearchOptions CommeLeJeu()
{
    lsa::SearchOptions o;
    o.scale_by_singular_values = true;
    return o;
}

// The queries through the files now in the working directory: tplus folds, syn ranks.
std::vector<std::vector<lsa::Hit>> Interroger()
{
    std::vector<std::vector<lsa::Hit>> resultats;
    lsa::KeysFile keys;
    lsa::DocumentsFile docs;
    lsa::check_same_build(keys, docs);
    std::vector<lsa::QueryVector> repliees;
    for (const auto& mots : requetes) {
        std::vector<std::string_view> vues(mots.begin(), mots.end());
        repliees.push_back(Replier(keys, vues, -1));
        resultats.push_back(lsa::best_documents(keys, docs, repliees.back(), CommeLeJeu()));
        VerifieReponse(docs, CommeLeJeu(), resultats.back());
    }
    // A turn's one pass, whatever the lengths and vectors a sealed edit put there: the same
    // answers, by one thread, then (the payload now verified) by two over the distinct vectors.
    if (!Pareilles(lsa::best_documents_of_each(keys, docs, repliees, CommeLeJeu()), resultats))
        Echec("one pass answers otherwise than each query alone");
    const lsa::DocumentGroups groupes(docs);
    if (!Pareilles(lsa::best_documents_of_each(keys, docs, repliees, CommeLeJeu(), 2, {}, &groupes),
            resultats))
        Echec("one pass over the distinct vectors answers otherwise than each query alone");
    return resultats;
}

// A game file of 60 stored lines whose pieces drift, made the same way every run.
std::string FichierDesParties()
{
    std::string texte;
    for (int k = 0; k < 17; k++)
        texte += "# en-tete\n\n";
    unsigned graine = 12345;
    auto tirage = [&graine](unsigned n) {
        graine = graine * 1103515245 + 12345;
        return (graine >> 16) % n;
    };
    for (int ligne = 0; ligne < 60; ligne++) {
        std::string record = std::to_string(static_cast<int>(tirage(600)) - 300) + "   "
            + std::to_string(tirage(28)) + " " + std::to_string(tirage(20)) + " 9 13  ";
        for (int p = 0; p < 10; p++)
            record += "b" + std::to_string(1 + (p + ligne / 3 + tirage(3)) % 81) + " ";
        for (int p = 0; p < 10; p++)
            record += "r" + std::to_string(81 - (p * 2 + ligne / 4 + tirage(4)) % 81) + " ";
        texte += record + "\n\n";
    }
    return texte;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    DossierDeTravail("fuzz_lsa_index");
    const std::string corpus = FichierDesParties();
    EcrireFichier("parties.txt", corpus);
    lsa::TermSpaceOptions options;
    options.layout = lsa::Layout::game;
    options.corpus = "parties.txt";
    // A low rank keeps keys.dat (the seed of mode 2) within a few kilobytes.
    options.rank = 6;
    lsa::build_term_space(options);
    lsa::index_documents("parties.txt");
    // The files are rewritten in place below, faster than their change times tick: without
    // indexdoc's stamp every read checks the whole payload, which is what is fuzzed here.
    std::remove("keys.verified");
    cles_origine = Lire("keys.dat");
    documents_origine = Lire("out");
    int n = 0;
    lsa::for_each_document(corpus, lsa::Layout::game, [&n](const lsa::Document& d) {
        if (n++ % 12 == 0)
            requetes.emplace_back(d.terms.begin(), d.terms.end());
    });
    reponses = Interroger();
    if (reponses.empty() || reponses[0].empty())
        Echec("the reference index answers nothing");

    // FUZZ_GRAINES=<directory> writes seeds of this index for each mode (fuzz/corpus/lsa_index).
    if (const char* graines = std::getenv("FUZZ_GRAINES")) {
        lsa::KeysFile keys;
        std::vector<std::string_view> mots(requetes[0].begin(), requetes[0].end());
        const std::string texte_mots = std::accumulate(requetes[0].begin(), requetes[0].end(),
            std::string(), [](const std::string& a, const std::string& b) { return a + b + " "; });
        const std::pair<const char*, std::string> faites[] = {
            { "cles-retouchees", std::string("\0\x01\x40\x00\x07", 5) },
            { "documents-coupes", std::string("\x01\x02\x20\x00", 4) },
            { "cles", "\x02" + cles_origine },
            { "documents", "\x03" + documents_origine },
            { "requete", "\x04" + lsa::format_query_vector(Replier(keys, mots, -1)) },
            { "mots", "\x05" + texte_mots },
        };
        for (const auto& [nom, octets] : faites)
            EcrireFichier((std::string(graines) + "/" + nom).c_str(), octets);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t mode = data[0] % 6;
    ++data;
    --size;
    std::string cles = cles_origine, documents = documents_origine;
    switch (mode) {
    case 0:
        cles = Alterer(cles_origine, data, size, ENTETE_CLES);
        break;
    case 1:
        documents = Alterer(documents_origine, data, size, ENTETE_DOCUMENTS);
        break;
    case 2:
        cles.assign(reinterpret_cast<const char*>(data), size);
        break;
    case 3:
        documents.assign(reinterpret_cast<const char*>(data), size);
        break;
    }
    EcrireFichier("keys.dat", cles);
    EcrireFichier("out", documents);

    if (mode <= 3) {
        const bool abime
            = !ScellesJustes(cles, ENTETE_CLES) || !ScellesJustes(documents, ENTETE_DOCUMENTS);
        try {
            const auto resultats = Interroger();
            if (abime)
                Echec("a damaged %s was read without an error", mode % 2 ? "out" : "keys.dat");
            if (cles == cles_origine && documents == documents_origine
                && !Pareilles(resultats, reponses))
                Echec("the intact index gives other answers");
        } catch (const lsa::Error&) {
            if (cles == cles_origine && documents == documents_origine)
                Echec("the intact index was refused");
        }
        return 0;
    }

    lsa::KeysFile keys;
    lsa::DocumentsFile docs;
    lsa::SearchOptions options;
    options.scale_by_singular_values = size > 0 && data[0] & 1;
    options.count = size > 0 ? data[0] >> 4 : 10;
    const std::string texte(reinterpret_cast<const char*>(data), size);
    if (mode == 4) {
        try {
            const lsa::QueryVector q = lsa::parse_query_vector(texte, "standard input");
            VerifieReponse(docs, options, lsa::best_documents(keys, docs, q, options));
        } catch (const lsa::Error&) {
        }
        return 0;
    }
    std::vector<std::string_view> mots;
    lsa::split_words(texte, mots);
    const int echelle = size > 0 ? data[0] % 3 - 1 : -1;
    const lsa::QueryVector q = Replier(keys, mots, echelle);
    const lsa::QueryVector relu = lsa::parse_query_vector(lsa::format_query_vector(q), "tplus");
    if (relu.values != q.values)
        Echec("the query vector does not read back");
    VerifieReponse(docs, options, lsa::best_documents(keys, docs, relu, options));
    return 0;
}
