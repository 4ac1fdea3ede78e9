// The toolkit's two per-candidate commands of play by experience, answered inside the process
// through the toolkit's own library: a turn then costs no process start.
#ifndef LSA_INTERNE_H
#define LSA_INTERNE_H

#include "lsa/corpus.h"
#include "lsa/similarity.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One query's answer: the documents "tplus -S- <record> | syn -S -d a -S - | sort -r -k3 |
// head -10" finds, best first, at most NB_RANGS (experience.h), with how syn prints them.
struct ReponseLsa {
    std::vector<lsa::Hit> documents;
    int largeur = 1; // of the document numbers, zero-padded
    lsa::Layout layout = lsa::Layout::game;
    // The text the pipeline leaves in tmp1: one line "<document> <line> <similarity>" a document.
    std::string Texte() const;
};

// Answers, in the working directory, what the shell's pipelines would leave in tmp1 and tmp2:
// typed, or as their very text. The index (keys.dat and out) stays open between queries and the
// game file's line starts are kept, both for as long as the files keep their identity (device,
// inode, size, modification time); a rebuilt index or a grown game file is opened again at the next
// call. Not thread-safe: one turn at a time.
class LsaInterne {
public:
    LsaInterne();
    ~LsaInterne();
    LsaInterne(const LsaInterne&) = delete;
    LsaInterne& operator=(const LsaInterne&) = delete;

    // The documents of the pipeline "tplus -S- <record> | syn -S -d a -S - | sort -r -k3 |
    // head -10", asked through the toolkit's typed query (lsa/query.h). A missing, damaged or
    // mismatched index gives none (what the pipeline leaves) and one line on standard error,
    // written again only once the index files have changed.
    ReponseLsa Documents(const std::string& record);

    // Documents' answer for each of records, in reponses, from one pass over the index however
    // many they are (the answers are the same). `fils` threads share the pass.
    // avancement(fait, tout), when given, is called between blocks with the stored lines compared
    // so far; when it returns false the pass stops, and it returns false with reponses all
    // empty. True otherwise, a missing or damaged index included (all answers empty).
    bool DocumentsDeChacun(const std::vector<std::string>& records,
        std::vector<ReponseLsa>& reponses, unsigned fils = 1,
        const std::function<bool(size_t fait, size_t tout)>& avancement = {});

    // The same answers as the text the pipeline prints.
    std::string Requete(const std::string& record);
    bool Requetes(const std::vector<std::string>& records, std::vector<std::string>& reponses,
        unsigned fils = 1, const std::function<bool(size_t fait, size_t tout)>& avancement = {});

    // The stored lines of the index, 0 when it cannot be used.
    size_t Lignes();

    // True when the last query (or queries) answered nothing for want of a usable index.
    bool SansIndex() const { return sans_index_; }

    // What "head -<numero> parties.txt | tail -1" prints: line numero (from 1) with its line
    // end, the last line when the file is shorter, "" for numero 0 or a missing or empty file.
    std::string Ligne(unsigned long long numero);

private:
    struct Index;
    struct Partie;
    // Opens the index again when its files changed; false when it cannot be used.
    bool OuvreIndex();
    std::unique_ptr<Index> index_;
    std::unique_ptr<Partie> partie_;
    bool sans_index_ = false;
};

#endif
