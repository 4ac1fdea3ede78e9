#ifndef LSA_TESTS_PROGRAM_RUNNER_H
#define LSA_TESTS_PROGRAM_RUNNER_H

#include <string>
#include <vector>

namespace lsa_test {

struct RunResult {
    int status; // exit status, or -1 when the command did not exit normally
    std::string out;
    std::string err;
};

// A fresh directory under the system's temporary directory (TMPDIR, else /tmp), named prefix and
// six random characters, removed with everything in it when the object goes away. Throws
// std::runtime_error when it cannot be made.
class TempDir {
public:
    explicit TempDir(const std::string& prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A fresh working directory in a TempDir of its own (the command's files sit beside it), removed
// with everything in it when the object goes away. Commands run with it as their working directory,
// with the toolkit's programs first on PATH, through /bin/sh as the game runs them.
class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    RunResult run(const std::string& command) const;

    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::vector<std::string> files() const; // sorted names of the directory's entries

private:
    TempDir root_;
    std::string dir_;
};

// The game's own rebuild and query, word for word.
extern const char* const rebuild_commands;
std::string query_command(const std::string& record);

// A game file with the 34-line header and the given stored lines (each followed by an empty
// line, as `store` writes them).
std::string game_file(const std::vector<std::string>& stored_lines);

std::vector<std::string> lines_of(const std::string& text);

}

#endif
