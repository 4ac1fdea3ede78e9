// The words of the window's small text files (saved games, settings, results): lines split on
// single blanks, words of printable ASCII, numbers in ASCII digits, so that no locale, no Unicode
// digit and no octal reading gets in.
#ifndef MOTS_H
#define MOTS_H

#include <initializer_list>
#include <string>
#include <vector>

// The lines of texte, the newlines ending it dropped: "" gives one empty line.
std::vector<std::string> LignesDuTexte(const std::string& texte);

// The words of ligne between single blanks: two blanks in a row, or one at an end, give an empty
// word, which no reader takes.
std::vector<std::string> MotsDeLigne(const std::string& ligne);

// A word of printable ASCII other than the blank, at least one character.
bool MotVisible(const std::string& mot);

bool Parmi(const std::string& mot, std::initializer_list<const char*> valeurs);

// mot is min to max (at most 18) ASCII digits, read as a decimal (leading zeros allowed) into
// valeur.
bool Chiffres(const std::string& mot, std::size_t min, std::size_t max, long long& valeur);

#endif
