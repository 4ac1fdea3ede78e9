/*
 * Lets Latin-1 text appear correctly on UTF-8 terminals by putting a converting stdio stream in
 * front of a file descriptor. A stream is replaced only when its descriptor is a terminal and the
 * environment's locale uses UTF-8; files and pipes receive the bytes unchanged. Converted output
 * passes from stdio's buffer through write_converted and latin1_to_utf8 to write_all.
 */
#include "terminal.h"

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

namespace lsa {

namespace {

    bool continuation(unsigned char c) { return c >= 0x80 && c <= 0xbf; }

    // The length of the well-formed UTF-8 sequence at text[i], or 0 for none (RFC 3629: no
    // overlong form, no surrogate, nothing beyond U+10FFFF).
    std::size_t utf8_length(std::string_view text, std::size_t i)
    {
        // Reading past the end yields 0, which lies outside every range tested below, so a
        // sequence cut off by the end of the text is rejected without a separate length check.
        const auto at = [&](std::size_t k) -> unsigned char {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        };
        const unsigned char c = at(0);
        std::size_t n;
        unsigned char low = 0x80, high = 0xbf; // the range of the second byte
        // 0xc0 and 0xc1 are left out because they could only start overlong forms of ASCII.
        if (c >= 0xc2 && c <= 0xdf) {
            n = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            n = 3;
            // The second byte's limits do the exclusions: e0 a0 starts at U+0800, the first code
            // point needing three bytes, and ed 9f ends at U+D7FF, just below the surrogates.
            low = c == 0xe0 ? 0xa0 : 0x80;
            high = c == 0xed ? 0x9f : 0xbf;
        } else if (c >= 0xf0 && c <= 0xf4) {
            n = 4;
            // Likewise f0 90 starts at U+10000 and f4 8f ends at U+10FFFF.
            low = c == 0xf0 ? 0x90 : 0x80;
            high = c == 0xf4 ? 0x8f : 0xbf;
        } else {
            return 0;
        }
        if (at(1) < low || at(1) > high)
            return 0;
        for (std::size_t k = 2; k < n; ++k)
            if (!continuation(at(k)))
                return 0;
        return n;
    }

    // Loops because write may take only part of the data or be interrupted by a signal; on false,
    // some bytes may already be out.
    bool write_all(int fd, const char* data, std::size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    // The stream's write function: what it is given is converted and written whole, or it
    // reports the failure (0 bytes taken, errno set) as write would.
    ssize_t write_converted(void* cookie, const char* data, std::size_t size)
    {
        // The cookie is the descriptor number itself stored in a pointer, so there is nothing to
        // allocate or free.
        const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(cookie));
        const std::string text = latin1_to_utf8(std::string_view(data, size));
        // Reports the input size, not the converted one, since stdio counts the bytes it handed
        // over: a lone 0xe9 writes two bytes but returns 1.
        return write_all(fd, text.data(), text.size()) ? static_cast<ssize_t>(size) : 0;
    }

    int close_descriptor(void* cookie)
    {
        return ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(cookie)));
    }

    // With `owner`, closing the stream closes fd, as with fdopen.
    FILE* converting_stream(int fd, bool owner)
    {
        // Members left null get default behaviour; without a close function, fclose leaves the
        // descriptor open.
        cookie_io_functions_t functions {};
        functions.write = write_converted;
        if (owner)
            functions.close = close_descriptor;
        return fopencookie(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)), "w", functions);
    }

}

std::string latin1_to_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t n = utf8_length(text, i)) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Latin-1 codes equal their Unicode code points, so two bytes suffice: 0xe9 becomes
            // 0xc3 0xa9.
            out += static_cast<char>(0xc0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3f));
            ++i;
        }
    }
    return out;
}

bool terminal_wants_utf8(int fd)
{
    if (!isatty(fd))
        return false;
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied because later setlocale calls may overwrite the returned string.
    const std::string saved = current ? current : "C";
    bool utf8 = false;
    // The environment's locale is adopted just long enough to read its codeset, then the saved one
    // is restored; the change is process-wide meanwhile. If it cannot be set, the answer is false.
    if (std::setlocale(LC_CTYPE, "")) {
        const char* codeset = nl_langinfo(CODESET);
        utf8 = codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

void follow_terminal_encoding()
{
    const bool out = terminal_wants_utf8(STDOUT_FILENO);
    const bool err = terminal_wants_utf8(STDERR_FILENO);
    if (out) {
        // Text already buffered in the old stream must go out before anything written through the
        // new one.
        std::fflush(stdout);
        if (FILE* f = converting_stream(STDOUT_FILENO, false)) {
            std::setvbuf(f, nullptr, _IOLBF, BUFSIZ);
            stdout = f;
        }
    }
    if (err) {
        if (FILE* f = converting_stream(STDERR_FILENO, false)) {
            // Keeps stderr unbuffered, since a new stream would otherwise hold messages back.
            std::setvbuf(f, nullptr, _IONBF, 0);
            stderr = f;
        }
    }
}

// Either way the returned stream owns fd and fclose closes it; a null result leaves fd open for
// the caller.
FILE* open_output(int fd)
{
    if (!terminal_wants_utf8(fd))
        return fdopen(fd, "w");
    return converting_stream(fd, true);
}

}
