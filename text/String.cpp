#include "text/String.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iomanip>
#include <istream>
#include <ostream>

namespace {

// A buffer of longueur + 1 bytes, all NUL: whatever part of it a copy leaves unwritten (past an
// embedded NUL of the source) is never read uninitialised.
char* TamponVide(unsigned longueur) { return new char[longueur + 1](); }

// The length of texte up to its first NUL, at most max; texte holds max bytes or a NUL before.
size_t LongueurTexte(const char* texte, unsigned max)
{
    const void* nul = std::memchr(texte, '\0', max);
    return nul == nullptr ? max : static_cast<const char*>(nul) - texte;
}

// A fresh buffer of lg + 1 bytes holding at most lg bytes of texte, up to its first NUL.
char* CopieTexte(const char* texte, unsigned lg)
{
    char* tampon = TamponVide(lg);
    std::memcpy(tampon, texte, LongueurTexte(texte, lg));
    return tampon;
}

} // namespace

String::String()
    : longueur(0)
    , tete(TamponVide(0))
{
}

String::String(const char* x)
    : longueur(0)
    , tete(nullptr)
{
    assert(x != nullptr);
    longueur = std::strlen(x);
    tete = CopieTexte(x, longueur);
}

String::String(const String& s)
    : longueur(s.longueur)
    , tete(CopieTexte(s.tete, s.longueur))
{
}

String::String(char c)
    : longueur(1)
    , tete(TamponVide(1))
{
    tete[0] = c;
}

String::~String() { delete[] tete; }

String& String::operator=(const String& s)
{
    if (this == &s)
        return *this;
    char* neuf = CopieTexte(s.tete, s.longueur);
    delete[] tete;
    tete = neuf;
    longueur = s.longueur;
    return *this;
}

// The old buffer stays alive until both texts are copied, so s may be *this.
String& String::operator+=(const String& s)
{
    const unsigned total = longueur + s.longueur;
    char* neuf = TamponVide(total);
    const size_t debut = LongueurTexte(tete, longueur);
    std::memcpy(neuf, tete, debut);
    std::memcpy(neuf + debut, s.tete, LongueurTexte(s.tete, s.longueur));
    delete[] tete;
    tete = neuf;
    longueur = total;
    return *this;
}

char& String::operator[](int i)
{
    assert(i >= 0 && static_cast<unsigned>(i) <= longueur);
    return tete[i];
}

String String::substr(unsigned deb) const
{
    const size_t n = std::strlen(tete);
    if (deb > n)
        return String();
    return String(tete + deb);
}

String String::operator()(unsigned deb) const { return substr(deb); }

String String::substr(unsigned deb, unsigned lg) const
{
    const size_t n = std::strlen(tete);
    if (deb > n)
        return String();
    String resultat;
    resultat.longueur = static_cast<unsigned>(std::min<size_t>(lg, n - deb));
    delete[] resultat.tete;
    resultat.tete = CopieTexte(tete + deb, resultat.longueur);
    return resultat;
}

String String::operator()(unsigned deb, unsigned lg) const { return substr(deb, lg); }

char String::Pre() const { return tete[0]; }

char String::Der() const { return longueur == 0 ? '\0' : tete[longueur - 1]; }

// For the empty string longueur - 1 wraps to the largest count, which substr cuts to nothing.
String String::Deb() const { return (*this)(0, longueur - 1); }

String String::Fin() const { return (*this)(1); }

String operator+(const String& op1, const String& op2)
{
    String resultat(op1);
    resultat += op2;
    return resultat;
}

std::ostream& operator<<(std::ostream& o, const String& s) { return o << s.c_str(); }

std::istream& operator>>(std::istream& i, String& s)
{
    const int TAILLE_MOT = 1000;
    char mot[TAILLE_MOT];
    // The width makes the extraction stop after TAILLE_MOT - 1 characters, leaving the rest of a
    // longer word in the stream.
    if (i >> std::setw(TAILLE_MOT) >> mot)
        s = String(mot);
    return i;
}

int operator==(const String& op1, const String& op2)
{
    return std::strcmp(op1.c_str(), op2.c_str()) == 0;
}

int operator!=(const String& op1, const String& op2)
{
    return std::strcmp(op1.c_str(), op2.c_str()) != 0;
}

int operator<(const String& op1, const String& op2)
{
    return std::strcmp(op1.c_str(), op2.c_str()) < 0;
}

int operator<=(const String& op1, const String& op2)
{
    return std::strcmp(op1.c_str(), op2.c_str()) <= 0;
}

int operator>(const String& op1, const String& op2)
{
    return std::strcmp(op1.c_str(), op2.c_str()) > 0;
}

int operator>=(const String& op1, const String& op2)
{
    return std::strcmp(op1.c_str(), op2.c_str()) >= 0;
}

char* conv_ent_to_str(int value, char* string)
{
    assert(string != nullptr);
    char chiffres[10]; // least significant first; an int has at most ten decimal digits
    int n = 0;
    for (; value > 0; value /= 10)
        chiffres[n++] = static_cast<char>('0' + value % 10);
    if (n == 0)
        chiffres[n++] = '0';
    for (int k = 0; k < n; ++k)
        string[k] = chiffres[n - 1 - k];
    string[n] = '\0';
    return string;
}
