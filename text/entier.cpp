/*
 * Reads a word in one pass: an optional sign, then digits gathered as an unsigned magnitude under
 * a bound taken from the range, then the signed value checked against both ends. The int reader
 * runs the long long one and narrows its answer.
 */
#include "text/entier.h"

bool LireEntierDecimal(
    std::string_view mot, long long min, long long max, long long& valeur, Signe signe)
{
    if (min > max)
        return false;
    size_t i = 0;
    bool negatif = false;
    if (!mot.empty() && (mot[0] == '-' || (mot[0] == '+' && signe == Signe::PLUS_OU_MOINS))) {
        if (signe == Signe::SANS_SIGNE)
            return false;
        negatif = mot[0] == '-';
        i = 1;
    }
    if (i == mot.size())
        return false;
    // The magnitude is gathered as unsigned and never past the largest the range allows, so a
    // word of a hundred digits is refused without wrapping around.
    using Grand = unsigned long long;
    // The largest magnitude for the sign read. Adding 1 before negating keeps LLONG_MIN
    // representable: min = -5 gives 4 + 1 = 5.
    const Grand borne
        = negatif ? (min < 0 ? Grand(-(min + 1)) + 1 : 0) : (max > 0 ? Grand(max) : 0);
    Grand v = 0;
    for (; i < mot.size(); i++) {
        const char c = mot[i];
        if (c < '0' || c > '9')
            return false;
        const Grand chiffre = Grand(c - '0');
        // With borne 127, "128" reaches v = 12 and 10 * 12 + 8 exceeds 127. Testing v first keeps
        // 10 * v from wrapping.
        if (v > borne / 10 || 10 * v + chiffre > borne)
            return false;
        v = 10 * v + chiffre;
    }
    const long long lu
        = negatif ? (v == 0 ? 0 : -static_cast<long long>(v - 1) - 1) : static_cast<long long>(v);
    // borne limits one end only: in [5, 10], "3" gets this far.
    if (lu < min || lu > max)
        return false;
    valeur = lu;
    return true;
}

bool LireEntierDecimal(std::string_view mot, int min, int max, int& valeur, Signe signe)
{
    long long lu = 0;
    if (!LireEntierDecimal(
            mot, static_cast<long long>(min), static_cast<long long>(max), lu, signe))
        return false;
    valeur = static_cast<int>(lu);
    return true;
}
