/*
 * Reads regular files in two ways: mapped whole, or by positioned reads into a caller's buffer.
 * Both classes open through open_regular_file, which hands back the descriptor together with its
 * fstat result, so the size describes the very file that was opened. MappedFile closes its
 * descriptor once the mapping exists, while FileReader keeps its own until destruction.
 */
#include "mapped_file.h"

#include "error.h"
#include "hash.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lsa {

int open_regular_file(const std::string& path, struct ::stat& st)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw Error("cannot open '" + path + "': " + std::strerror(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // The condition above can fail for two reasons, so fstat runs again to tell a failed
        // examination from a file of the wrong type.
        const bool known = ::fstat(fd, &st) == 0;
        ::close(fd);
        const char* what = !known                        ? "cannot be examined"
            : S_ISDIR(st.st_mode)                        ? "is a directory"
            : S_ISFIFO(st.st_mode)                       ? "is a FIFO"
            : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "is a device"
                                                         : "is a special file";
        throw Error("'" + path + "' " + what + ", not a regular file");
    }
    // Regular files ignore O_NONBLOCK; clearing it keeps reads ordinary all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

namespace {

    std::uint64_t identity_of(const struct stat& st)
    {
        // Copying the fields into an array of one integer type keeps stat's padding bytes out of
        // the hash. The access time is left out, since merely reading the file can change it.
        const std::uint64_t fields[]
            = { std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
                  std::uint64_t(st.st_mtim.tv_sec), std::uint64_t(st.st_mtim.tv_nsec),
                  std::uint64_t(st.st_ctim.tv_sec), std::uint64_t(st.st_ctim.tv_nsec) };
        return hash_bytes(fields, sizeof fields) | 1; // never 0, which means "unknown"
    }

}

std::uint64_t file_identity(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? identity_of(st) : 0;
}

MappedFile::MappedFile(const std::string& path)
    : path_(path)
{
    struct stat st;
    int fd = open_regular_file(path, st);
    identity_ = identity_of(st);
    size_ = static_cast<std::size_t>(st.st_size);
    // mmap refuses a length of zero, so an empty file keeps data_ null, which the destructor tests
    // before unmapping.
    if (size_ > 0) {
        // Every reader goes through the whole file; populating it in one go spares a page
        // fault per page, a noticeable part of a query.
        void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (p == MAP_FAILED) {
            // Saved first because close may overwrite errno.
            int err = errno;
            ::close(fd);
            throw Error("cannot map '" + path + "': " + std::strerror(err));
        }
        data_ = static_cast<const unsigned char*>(p);
    }
    ::close(fd);
}

MappedFile::~MappedFile()
{
    if (data_)
        ::munmap(const_cast<unsigned char*>(data_), size_);
}

}

namespace lsa {

FileReader::FileReader(const std::string& path)
    : path_(path)
{
    struct stat st;
    fd_ = open_regular_file(path, st);
    size_ = static_cast<std::uint64_t>(st.st_size);
}

FileReader::~FileReader() { ::close(fd_); }

std::size_t FileReader::read_at(std::uint64_t offset, void* buffer, std::size_t size) const
{
    if (offset >= size_)
        return 0;
    // offset is below size_ here, so the subtraction cannot wrap, as offset + size could: with
    // size_ 100, offset 90 and size 20, 10 bytes are read.
    if (size > size_ - offset)
        size = static_cast<std::size_t>(size_ - offset);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(
            fd_, static_cast<char*>(buffer) + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Error("cannot read '" + path_ + "': " + std::strerror(errno));
        // End of file before the clamped size is reached means the file is now shorter than size_.
        if (n == 0)
            throw Error("'" + path_ + "' shrank while being read");
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}
