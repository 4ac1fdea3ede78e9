#ifndef LSA_ERROR_H
#define LSA_ERROR_H

#include <stdexcept>
#include <string>

namespace lsa {

// Anything wrong with what came from outside (command line, corpus, index files, standard input).
// The programs catch it in main, print "<program>: <what>" and exit with status 1; the message is
// written for the person at the terminal and names the file concerned.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A wrong command line: the programs answer it with status 2 and a pointer to --help.
class UsageError : public Error {
public:
    using Error::Error;
};

}

#endif
