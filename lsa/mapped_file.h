#ifndef LSA_MAPPED_FILE_H
#define LSA_MAPPED_FILE_H

#include <cstddef>
#include <string>
#include <string_view>

namespace lsa {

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

private:
    std::string path_;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}

#endif
