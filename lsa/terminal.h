#ifndef LSA_TERMINAL_H
#define LSA_TERMINAL_H

#include <cstdio>
#include <string>
#include <string_view>

namespace lsa {

// The programs' texts are Latin-1 bytes, and stay so in files and pipes. A terminal whose locale
// is UTF-8 shows those bytes as replacement characters, so output that goes to such a terminal,
// and only there, is converted.

// Latin-1 text as UTF-8: each byte from 0x80 up becomes its two-byte form, except a whole
// well-formed UTF-8 sequence, which is kept as it is (a file name typed in a UTF-8 terminal);
// no Latin-1 text of ours holds one.
std::string latin1_to_utf8(std::string_view text);

// True when fd is a terminal and the environment's locale (LC_ALL, LC_CTYPE, LANG) has the
// codeset UTF-8. The process's own locale is left as it was.
bool terminal_wants_utf8(int fd);

// Replaces stdout and stderr, each one only when terminal_wants_utf8 of its descriptor, by a
// stream that converts to UTF-8 and writes to the same descriptor (line-buffered and unbuffered
// as before). Called first thing in main, before anything is written.
void follow_terminal_encoding();

// A stream writing to fd, as fdopen(fd, "w") gives, that converts to UTF-8 when
// terminal_wants_utf8(fd); null, with errno set, when it cannot be made.
FILE* open_output(int fd);

}

#endif
