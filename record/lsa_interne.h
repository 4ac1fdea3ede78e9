// The toolkit's two per-candidate commands of play by experience, answered inside the process
// through the toolkit's own library: a turn then costs no process start.
#ifndef LSA_INTERNE_H
#define LSA_INTERNE_H

#include <memory>
#include <string>

// Answers, in the working directory, with exactly the text that the shell's pipelines would
// leave in tmp1 and tmp2. The index (keys.dat and out) stays open between queries and the game
// file's line starts are kept, both for as long as the files keep their identity (device, inode,
// size, modification time); a rebuilt index or a grown game file is opened again at the next
// call. Not thread-safe: one turn at a time.
class LsaInterne {
public:
    LsaInterne();
    ~LsaInterne();
    LsaInterne(const LsaInterne&) = delete;
    LsaInterne& operator=(const LsaInterne&) = delete;

    // What "tplus -S- <record> | syn -S -d a -S - | sort -r -k3 | head -10" prints: up to ten
    // lines "<document> <line> <similarity>", the best first. A missing, damaged or mismatched
    // index gives "" (what the pipeline leaves) and one line on standard error, written again
    // only once the index files have changed.
    std::string Requete(const std::string& record);

    // True when the last Requete answered "" for want of a usable index.
    bool SansIndex() const { return sans_index_; }

    // What "head -<numero> parties.txt | tail -1" prints: line numero (from 1) with its line
    // end, the last line when the file is shorter, "" for numero 0 or a missing or empty file.
    std::string Ligne(unsigned long long numero);

private:
    struct Index;
    struct Partie;
    std::unique_ptr<Index> index_;
    std::unique_ptr<Partie> partie_;
    bool sans_index_ = false;
};

#endif
