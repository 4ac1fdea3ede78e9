/*
 * Runs shell commands in throwaway directories and hands their status and output back to the
 * tests. A run writes the command to a script, lets a shell execute it inside the work directory,
 * then reads back the captured streams. Script and streams lie one level above the work directory,
 * so a listing of it shows just what the commands and tests put there. The remaining functions
 * build the game's command texts and corpora, and split text into lines.
 */
#include "program_runner.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>

namespace lsa_test {

namespace {

    std::string directory_of(const std::string& file) { return file.substr(0, file.rfind('/')); }

}

TempDir::TempDir(const std::string& prefix)
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X's in place, so pattern holds
    // the real name afterwards.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Workspace::Workspace()
    : root_("lsa_test.")
    , dir_(root_.path() + "/work")
{
    if (mkdir(dir_.c_str(), 0755) != 0)
        throw std::runtime_error("cannot create " + dir_);
}

Workspace::~Workspace() = default;

RunResult Workspace::run(const std::string& command) const
{
    const std::string bin = directory_of(LSA_TPLUS);
    // Kept in a file, the command needs no quoting of its own. Each run overwrites script and
    // streams, so runs in one workspace must not overlap.
    write("../command.sh", command + "\n");
    std::string shell = "cd '" + dir_ + "' && PATH='" + bin
        + "':\"$PATH\" /bin/sh ../command.sh > ../stdout 2> ../stderr";
    int raw = std::system(shell.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = read("../stdout");
    result.err = read("../stderr");
    return result;
}

void Workspace::write(const std::string& name, const std::string& content) const
{
    std::ofstream file(path(name), std::ios::binary | std::ios::trunc);
    file << content;
    if (!file)
        throw std::runtime_error("cannot write " + path(name));
}

std::string Workspace::read(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string; exists() tells the two apart.
    std::ifstream file(path(name), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool Workspace::exists(const std::string& name) const
{
    struct stat st;
    return stat(path(name).c_str(), &st) == 0;
}

std::vector<std::string> Workspace::files() const
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir_.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Newlines, not &&, join the commands: rm may fail in a fresh directory and the build still goes
// on. The script's status is that of indexdoc.
const char* const rebuild_commands = "rm RUN_SUMMARY\n"
                                     "rm keys.*\n"
                                     "rm out\n"
                                     "pindex -P -w log entropy parties.txt\n"
                                     "indexdoc parties.txt\n";

std::string query_command(const std::string& record)
{
    return "tplus -S- " + record + " | syn -S -d a -S - | sort -r -k3 | head -10 > tmp1";
}

std::string game_file(const std::vector<std::string>& stored_lines)
{
    std::string text;
    for (int i = 0; i < 17; ++i)
        text += "# header line\n\n";
    for (const std::string& line : stored_lines)
        text += line + "\n\n";
    return text;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}
