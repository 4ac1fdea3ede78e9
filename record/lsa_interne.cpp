#include "record/lsa_interne.h"

#include "lsa/fold.h"
#include "lsa/index_files.h"
#include "lsa/mapped_file.h"
#include "lsa/query.h"
#include "record/experience.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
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

// tplus -S-: the query in the documents' own space.
const int ECHELLE_TPLUS = -1;

// The record's words as the shell passes them to tplus (a record holds no other blank).
std::vector<std::string_view> Mots(const std::string& record)
{
    std::vector<std::string_view> mots;
    lsa::split_words(record, mots);
    return mots;
}

// syn -S -d a, and head -10.
lsa::SearchOptions OptionsDeSyn()
{
    lsa::SearchOptions options;
    options.scale_by_singular_values = true;
    options.first = 0;
    options.last = std::numeric_limits<std::uint32_t>::max();
    options.count = NB_RANGS;
    return options;
}

} // namespace

std::string ReponseLsa::Texte() const
{
    std::string texte;
    for (const lsa::Hit& hit : documents)
        texte += lsa::format_hit(hit, largeur, layout);
    return texte;
}

ReponseLsa LsaInterne::Documents(const std::string& record)
{
    ReponseLsa reponse;
    sans_index_ = !OuvreIndex();
    if (sans_index_)
        return reponse;
    Index::Ouvert& ix = *index_->ouvert;
    try {
        // As tplus and syn do: an index of a game file since replaced or edited answers nothing.
        lsa::check_corpus(ix.keys);
        reponse.documents = lsa::similar_documents(
            ix.keys, ix.documents, ix.folder, Mots(record), ECHELLE_TPLUS, OptionsDeSyn());
        reponse.largeur = lsa::number_width(ix.documents.max_number());
        reponse.layout = ix.keys.layout();
        return reponse;
    } catch (const std::exception& e) {
        // A damaged payload shows only when it is read: forget the index until it changes.
        index_->ouvert.reset();
        Inutilisable(e);
        sans_index_ = true;
        return ReponseLsa();
    }
}

bool LsaInterne::DocumentsDeChacun(const std::vector<std::string>& records,
    std::vector<ReponseLsa>& reponses, unsigned fils,
    const std::function<bool(size_t fait, size_t tout)>& avancement)
{
    reponses.assign(records.size(), ReponseLsa());
    if (records.empty())
        return true;
    sans_index_ = !OuvreIndex();
    if (sans_index_)
        return true;
    Index::Ouvert& ix = *index_->ouvert;
    try {
        lsa::check_corpus(ix.keys);
        std::vector<lsa::QueryVector> requetes;
        requetes.reserve(records.size());
        for (const std::string& r : records) {
            requetes.push_back(lsa::fold_query(ix.keys, ix.folder, Mots(r), ECHELLE_TPLUS));
            lsa::check_query_values(requetes.back());
        }
        if (!ix.groupes && ix.documents.verified())
            ix.groupes = std::make_unique<lsa::DocumentGroups>(ix.documents);
        const std::vector<std::vector<lsa::Hit>> hits = lsa::best_documents_of_each(
            ix.keys, ix.documents, requetes, OptionsDeSyn(), fils, avancement, ix.groupes.get());
        if (hits.size() != records.size())
            return false; // given up
        const int largeur = lsa::number_width(ix.documents.max_number());
        for (size_t j = 0; j < hits.size(); j++) {
            try {
                // As syn does: a line edited since the index was made answers nothing, and, as
                // one query at a time would, the index is forgotten for the queries after it.
                lsa::check_hit_lines(ix.keys, ix.documents, hits[j]);
            } catch (const std::exception& e) {
                index_->ouvert.reset();
                Inutilisable(e);
                sans_index_ = j + 1 < hits.size();
                return true;
            }
            reponses[j].documents = hits[j];
            reponses[j].largeur = largeur;
            reponses[j].layout = ix.keys.layout();
        }
        return true;
    } catch (const std::exception& e) {
        index_->ouvert.reset();
        Inutilisable(e);
        reponses.assign(records.size(), ReponseLsa());
        return true;
    }
}

std::string LsaInterne::Requete(const std::string& record) { return Documents(record).Texte(); }

bool LsaInterne::Requetes(const std::vector<std::string>& records,
    std::vector<std::string>& reponses, unsigned fils,
    const std::function<bool(size_t fait, size_t tout)>& avancement)
{
    std::vector<ReponseLsa> typees;
    const bool fini = DocumentsDeChacun(records, typees, fils, avancement);
    reponses.clear();
    for (const ReponseLsa& r : typees)
        reponses.push_back(r.Texte());
    return fini;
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
