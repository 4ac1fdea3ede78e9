/*
 * Creates a temporary file, fills it through loops that finish partial writes, and renames it over
 * the target in commit(). While fd_ is not negative the destructor closes and unlinks the
 * temporary file; commit() takes over that duty, so it comes after the last write. write()
 * continues at the descriptor's position, which write_at() neither uses nor moves.
 */
#include "atomic_file.h"

#include "error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lsa {

AtomicFile::AtomicFile(std::string name)
    : name_(std::move(name))
    , temp_name_("keys.new-" + name_ + "-" + std::to_string(::getpid()))
{
    fd_ = ::open(temp_name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw Error(
            "cannot create '" + temp_name_ + "' for '" + name_ + "': " + std::strerror(errno));
}

AtomicFile::~AtomicFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_name_.c_str());
    }
}

void AtomicFile::write(const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 sets no errno, so EIO is reported; going round again could loop forever.
        if (n <= 0)
            throw Error("cannot write '" + name_ + "': " + std::strerror(n < 0 ? errno : EIO));
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

void AtomicFile::write_at(std::uint64_t offset, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::pwrite(fd_, p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw Error("cannot write '" + name_ + "': " + std::strerror(n < 0 ? errno : EIO));
        p += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
}

void AtomicFile::commit()
{
    int fd = fd_;
    // Cleared before close(), so the destructor cannot close the same descriptor number again,
    // whichever way commit() ends.
    fd_ = -1;
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp_name_.c_str());
        throw Error("cannot write '" + name_ + "': " + std::strerror(err));
    }
    if (std::rename(temp_name_.c_str(), name_.c_str()) != 0) {
        // Saved first, because unlink() may overwrite errno.
        int err = errno;
        ::unlink(temp_name_.c_str());
        throw Error("cannot rename '" + temp_name_ + "' to '" + name_ + "': " + std::strerror(err));
    }
}

}
