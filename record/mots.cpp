/*
 * Cuts text into lines and lines into words, then tests or converts single words. The two
 * splitters keep empty pieces, so a misplaced blank reaches the caller as an empty word instead of
 * vanishing.
 */
#include "record/mots.h"

#include "text/entier.h"

#include <climits>

std::vector<std::string> LignesDuTexte(const std::string& texte)
{
    std::size_t fin = texte.size();
    while (fin > 0 && texte[fin - 1] == '\n')
        --fin;
    std::vector<std::string> lignes;
    // The bound is <= so that an empty text still gives one line, which lets a caller index the
    // first without a test. "a\n\nb" is cut at 0, 2 and 3, the middle line empty.
    for (std::size_t debut = 0; debut <= fin;) {
        std::size_t saut = texte.find('\n', debut);
        if (saut == std::string::npos || saut > fin)
            saut = fin;
        lignes.push_back(texte.substr(debut, saut - debut));
        debut = saut + 1;
    }
    return lignes;
}

std::vector<std::string> MotsDeLigne(const std::string& ligne)
{
    std::vector<std::string> mots;
    std::size_t debut = 0;
    while (true) {
        const std::size_t fin = ligne.find(' ', debut);
        mots.push_back(ligne.substr(debut, fin == std::string::npos ? fin : fin - debut));
        if (fin == std::string::npos)
            return mots;
        debut = fin + 1;
    }
}

bool MotVisible(const std::string& mot)
{
    if (mot.empty())
        return false;
    for (char c : mot)
        if (c < '!' || c > '~')
            return false;
    return true;
}

bool Parmi(const std::string& mot, std::initializer_list<const char*> valeurs)
{
    for (const char* v : valeurs)
        if (mot == v)
            return true;
    return false;
}

bool Chiffres(const std::string& mot, std::size_t min, std::size_t max, long long& valeur)
{
    // The length is tested first: a word of the wrong size is refused without being parsed.
    return mot.size() >= min && mot.size() <= max
        && LireEntierDecimal(mot, 0, LLONG_MAX, valeur, Signe::SANS_SIGNE);
}
