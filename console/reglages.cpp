/*
 * Reads an integer setting from the environment, reporting an invalid value on standard error.
 */
#include "console/reglages.h"

#include "text/entier.h"

#include <cstdio>
#include <cstdlib>

int LireEntierEnv(const char* nom, long min, long max, int& valeur)
{
    const char* texte = getenv(nom);
    if (texte == nullptr)
        return 1;
    // Parsed into a temporary so that valeur keeps its default on failure; the range check comes
    // before the narrowing to int.
    long long lu = 0;
    if (LireEntierDecimal(texte, min, max, lu, Signe::PLUS_OU_MOINS)) {
        valeur = static_cast<int>(lu);
        return 1;
    }
    fprintf(stderr,
        "virovove : %s=\"%s\" n'est pas un entier d\xe9"
        "cimal compris entre %ld et %ld\n",
        nom, texte, min, max);
    return 0;
}
