#include "console/reglages.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int LireEntier(const char* texte, long min, long max, int& valeur)
{
    const char* c = texte;
    if (*c == '-' || *c == '+')
        c++;
    if (*c < '0' || *c > '9')
        return 0; // strtol would also skip blanks and accept an empty number
    errno = 0;
    char* fin = nullptr;
    long long v = strtoll(texte, &fin, 10);
    if (errno == ERANGE || *fin != '\0' || v < min || v > max)
        return 0;
    valeur = static_cast<int>(v);
    return 1;
}

int LireEntierEnv(const char* nom, long min, long max, int& valeur)
{
    const char* texte = getenv(nom);
    if (texte == nullptr)
        return 1;
    if (LireEntier(texte, min, max, valeur))
        return 1;
    fprintf(stderr, "virovove : %s=\"%s\" n'est pas un entier d\xe9" "cimal compris entre %ld et %ld\n", nom,
        texte, min, max);
    return 0;
}
