#ifndef LSA_MAPPED_FILE_H
#define LSA_MAPPED_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace lsa {

// Opens `path` for reading without blocking (a FIFO or a device in its place would otherwise hang
// the open or the first read) and returns the descriptor once fstat shows a regular file, filling
// st. Throws Error naming the file otherwise.
int open_regular_file(const std::string& path, struct ::stat& st);

// A whole file mapped read-only into memory for as long as the object lives. An empty file maps
// to an empty view. Throws Error naming the file when it cannot be opened, is not a regular file
// or cannot be mapped.
class MappedFile {
public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::string_view text() const { return { reinterpret_cast<const char*>(data_), size_ }; }
    const std::string& path() const { return path_; }
    // Fingerprint of the file's identity and last change (device, inode, size, modification and
    // status change times): any write to it, or another file renamed into its place, changes it.
    std::uint64_t identity() const { return identity_; }

private:
    std::string path_;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::uint64_t identity_ = 0;
};

// identity() of the file at `path`, 0 when it cannot be examined.
std::uint64_t file_identity(const std::string& path);

// A regular file read front to back in large blocks, for the corpus: memory stays the size of
// one block whatever the file's size. Opened like open_regular_file.
class FileReader {
public:
    explicit FileReader(const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Size when opened; the reader never reads past it, so a writer appending meanwhile cannot
    // make the build see half a line it did not size.
    std::uint64_t size() const { return size_; }
    // From now on reads no further than `size` bytes (never further than when opened).
    void shorten(std::uint64_t size) { size_ = size < size_ ? size : size_; }
    const std::string& path() const { return path_; }
    // Reads up to `size` bytes at `offset` (never past size()); returns how many. Throws Error.
    std::size_t read_at(std::uint64_t offset, void* buffer, std::size_t size) const;

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}

#endif
