#ifndef LSA_ATOMIC_FILE_H
#define LSA_ATOMIC_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lsa {

// Writes a file of the working directory under a temporary name and renames it into place on
// commit(), so a reader sees either the old file or the whole new one, never a half-written one.
// The temporary name is "keys.new-<name>-<pid>": should the writer die, the rebuild's "rm keys.*"
// sweeps the leftover. Without commit() the destructor removes the temporary file. Every failure
// (open, write, full disk, rename) throws Error naming the file.
class AtomicFile {
public:
    explicit AtomicFile(std::string name);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(const void* data, std::size_t size);
    void write(std::string_view text) { write(text.data(), text.size()); }
    // Writes at `offset` of the temporary file, for writers that fill sections out of order.
    void write_at(std::uint64_t offset, const void* data, std::size_t size);
    void commit();

private:
    std::string name_;
    std::string temp_name_;
    int fd_ = -1;
};

}

#endif
