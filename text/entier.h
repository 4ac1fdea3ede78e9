// The one strict reader of decimal integers, for every number that comes from outside: a Tcl
// word, an environment variable, a command-line value, a field of a toolkit answer.
#ifndef ENTIER_H
#define ENTIER_H

#include <string_view>

// Which sign may stand before the digits. Whatever the choice, "-0" (when '-' is allowed) reads
// as 0.
enum class Signe {
    SANS_SIGNE, // digits only: "-3" and "+3" are refused
    MOINS, // an optional '-'; "+3" is refused
    PLUS_OU_MOINS, // an optional '-' or '+'
};

// Reads mot whole as a decimal integer of [min, max]: the sign signe allows, then one or more
// ASCII digits '0'-'9' and nothing else. Leading zeros are accepted ("007" is 7), however many.
// Refused: the empty word, a sign alone, any blank (before, inside or after), any other
// character ("12x", "0x1f", "1e6", "3.5"), a sign signe does not allow, and any value outside
// [min, max], however many digits it has (the value is never computed past max's reach, so there
// is no overflow). Returns true and sets valeur, or false and leaves valeur unchanged.
bool LireEntierDecimal(
    std::string_view mot, long long min, long long max, long long& valeur, Signe signe);
bool LireEntierDecimal(std::string_view mot, int min, int max, int& valeur, Signe signe);

#endif
