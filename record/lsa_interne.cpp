#include "record/lsa_interne.h"

#include "lsa/cli.h"
#include "lsa/fold.h"
#include "lsa/index_files.h"
#include "lsa/mapped_file.h"
#include "lsa/query_vector.h"
#include "lsa/similarity.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const PARTIES = "parties.txt";

// What tells that a file was replaced or rewritten; a file that does not exist has ino 0.
struct Identite {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t taille = 0;
    long long mtime_ns = 0;
    long long ctime_ns = 0; // also changes when a copy keeps the old modification time
    bool operator==(const Identite& o) const
    {
        return dev == o.dev && ino == o.ino && taille == o.taille && mtime_ns == o.mtime_ns
            && ctime_ns == o.ctime_ns;
    }
};

Identite IdentiteDe(const char* chemin)
{
    Identite id;
    struct stat s;
    if (stat(chemin, &s) == 0) {
        id.dev = s.st_dev;
        id.ino = s.st_ino;
        id.taille = s.st_size;
        id.mtime_ns = s.st_mtim.tv_sec * 1000000000LL + s.st_mtim.tv_nsec;
        id.ctime_ns = s.st_ctim.tv_sec * 1000000000LL + s.st_ctim.tv_nsec;
    }
    return id;
}

// Said once per state of the index files: the next query tries again only once they change.
void Inutilisable(const std::exception& e)
{
    std::fprintf(stderr,
        "rizev : index du jeu par exp\xe9"
        "rience inutilisable, aucun coup n'y trouve de partie : %s\n",
        e.what());
}

} // namespace

struct LsaInterne::Index {
    Identite cles, documents;
    // Null when the index could not be opened; it is tried again once a file changes.
    struct Ouvert {
        lsa::KeysFile keys;
        lsa::DocumentsFile documents;
        lsa::Folder folder { keys };
        // Built at the first pass once the payload is verified: a pass then reads each distinct
        // position once.
        std::unique_ptr<lsa::DocumentGroups> groupes;
    };
    std::unique_ptr<Ouvert> ouvert;
};

struct LsaInterne::Partie {
    Identite id;
    int fd = -1;
    std::vector<off_t> debuts; // start of every line
    ~Partie()
    {
        if (fd >= 0)
            close(fd);
    }
};

LsaInterne::LsaInterne() = default;
LsaInterne::~LsaInterne() = default;

bool LsaInterne::OuvreIndex()
{
    const Identite cles = IdentiteDe(lsa::keys_file_name);
    const Identite documents = IdentiteDe(lsa::documents_file_name);
    if (!index_ || !(index_->cles == cles) || !(index_->documents == documents)) {
        index_ = std::make_unique<Index>();
        index_->cles = cles;
        index_->documents = documents;
        try {
            index_->ouvert = std::make_unique<Index::Ouvert>();
            lsa::check_same_build(index_->ouvert->keys, index_->ouvert->documents);
        } catch (const std::exception& e) {
            index_->ouvert.reset();
            Inutilisable(e);
        }
    }
    return index_->ouvert != nullptr;
}

namespace {

// The record's words as the shell splits them, then tplus's folding and its printed vector read
// back as syn reads it, so that rounding is the pipeline's.
lsa::QueryVector Plie(const lsa::KeysFile& keys, lsa::Folder& folder, const std::string& record)
{
    std::istringstream s(record);
    std::vector<std::string> arguments = { "tplus", "-S-" };
    for (std::string mot; s >> mot;)
        arguments.push_back(mot);
    std::vector<const char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    const lsa::TplusArgs tplus = lsa::parse_tplus_args(static_cast<int>(argv.size()), argv.data());
    lsa::QueryVector requete;
    requete.build_id = keys.build_id();
    requete.scale = tplus.scale;
    requete.values.resize(keys.rank());
    requete.known_words = folder.fold(tplus.words, requete.values.data());
    for (size_t c = 0; c < keys.rank(); c++)
        requete.values[c] *= std::pow(keys.singular_values()[c], tplus.scale);
    return lsa::parse_query_vector(lsa::format_query_vector(requete), "standard input");
}

lsa::SearchOptions OptionsDeSyn()
{
    const char* const syn[] = { "syn", "-S", "-d", "a", "-S", "-" };
    return lsa::parse_syn_args(6, syn).search;
}

// syn's best ten already come in the order sort -r -k3 gives its lines.
std::string Texte(const std::vector<lsa::Hit>& hits, int largeur, lsa::Layout layout)
{
    std::string texte;
    int n = 0;
    for (const lsa::Hit& hit : hits)
        if (n++ < 10)
            texte += lsa::format_hit(hit, largeur, layout);
    return texte;
}

} // namespace

std::string LsaInterne::Requete(const std::string& record)
{
    sans_index_ = !OuvreIndex();
    if (sans_index_)
        return "";
    Index::Ouvert& ix = *index_->ouvert;
    try {
        // As tplus and syn do: an index of a game file since replaced or edited answers nothing.
        lsa::check_corpus(ix.keys);
        const lsa::QueryVector lue = Plie(ix.keys, ix.folder, record);
        std::vector<lsa::Hit> meilleurs
            = lsa::best_documents(ix.keys, ix.documents, lue, OptionsDeSyn());
        if (meilleurs.size() > 10)
            meilleurs.resize(10);
        // As syn does: a line edited since the index was made answers nothing.
        lsa::check_hit_lines(ix.keys, ix.documents, meilleurs);
        return Texte(meilleurs, lsa::number_width(ix.documents.max_number()), ix.keys.layout());
    } catch (const std::exception& e) {
        // A damaged payload shows only when it is read: forget the index until it changes.
        index_->ouvert.reset();
        Inutilisable(e);
        sans_index_ = true;
        return "";
    }
}

bool LsaInterne::Requetes(const std::vector<std::string>& records,
    std::vector<std::string>& reponses, unsigned fils,
    const std::function<bool(size_t fait, size_t tout)>& avancement)
{
    reponses.assign(records.size(), "");
    if (records.empty())
        return true;
    sans_index_ = !OuvreIndex();
    if (sans_index_)
        return true;
    Index::Ouvert& ix = *index_->ouvert;
    try {
        lsa::check_corpus(ix.keys);
        std::vector<lsa::QueryVector> lues;
        lues.reserve(records.size());
        for (const std::string& r : records)
            lues.push_back(Plie(ix.keys, ix.folder, r));
        if (!ix.groupes && ix.documents.verified())
            ix.groupes = std::make_unique<lsa::DocumentGroups>(ix.documents);
        const std::vector<std::vector<lsa::Hit>> hits = lsa::best_documents_of_each(
            ix.keys, ix.documents, lues, OptionsDeSyn(), fils, avancement, ix.groupes.get());
        if (hits.size() != records.size())
            return false; // given up
        const int largeur = lsa::number_width(ix.documents.max_number());
        for (size_t j = 0; j < hits.size(); j++) {
            std::vector<lsa::Hit> meilleurs = hits[j];
            if (meilleurs.size() > 10)
                meilleurs.resize(10);
            try {
                // As syn does: a line edited since the index was made answers nothing, and, as
                // one query at a time would, the index is forgotten for the queries after it.
                lsa::check_hit_lines(ix.keys, ix.documents, meilleurs);
            } catch (const std::exception& e) {
                index_->ouvert.reset();
                Inutilisable(e);
                sans_index_ = j + 1 < hits.size();
                return true;
            }
            reponses[j] = Texte(meilleurs, largeur, ix.keys.layout());
        }
        return true;
    } catch (const std::exception& e) {
        index_->ouvert.reset();
        Inutilisable(e);
        reponses.assign(records.size(), "");
        return true;
    }
}

size_t LsaInterne::Lignes() { return OuvreIndex() ? index_->ouvert->documents.count() : 0; }

std::string LsaInterne::Ligne(unsigned long long numero)
{
    const Identite id = IdentiteDe(PARTIES);
    if (!partie_ || !(partie_->id == id)) {
        partie_ = std::make_unique<Partie>();
        partie_->id = id;
        // Not a plain open: a FIFO in the game file's place would block the turn for good.
        try {
            struct stat st;
            partie_->fd = lsa::open_regular_file(PARTIES, st);
        } catch (const std::exception&) {
            partie_->fd = -1;
        }
        if (partie_->fd >= 0) {
            char bloc[1 << 16];
            off_t position = 0;
            ssize_t lus;
            bool debut = true;
            while ((lus = read(partie_->fd, bloc, sizeof bloc)) > 0) {
                if (debut)
                    partie_->debuts.push_back(position);
                const char* fin = bloc + lus;
                for (const char* c = bloc;
                     (c = static_cast<const char*>(std::memchr(c, '\n', fin - c)));)
                    if (++c < fin)
                        partie_->debuts.push_back(position + (c - bloc));
                debut = bloc[lus - 1] == '\n';
                position += lus;
            }
            // Lines past what was read at this identity are not ours to give.
            partie_->id.taille = position;
        }
    }
    const std::vector<off_t>& debuts = partie_->debuts;
    if (numero == 0 || debuts.empty())
        return "";
    const size_t i = numero <= debuts.size() ? numero - 1 : debuts.size() - 1;
    const off_t fin = i + 1 < debuts.size() ? debuts[i + 1] : partie_->id.taille;
    std::string ligne(static_cast<size_t>(fin - debuts[i]), '\0');
    const ssize_t lus = pread(partie_->fd, ligne.data(), ligne.size(), debuts[i]);
    ligne.resize(lus > 0 ? static_cast<size_t>(lus) : 0);
    return ligne;
}
