// The system's own text value: a NUL-terminated heap buffer of exactly longueur + 1 bytes,
// owned alone by each value (every copy, assignment and concatenation allocates a new buffer).
#ifndef STRING_H
#define STRING_H

#include <iosfwd>

class String {
public:
    String();
    String(const char* x);
    String(const String& s);
    String(char c);
    ~String();

    String& operator=(const String& s);
    String& operator+=(const String& s);
    // No bounds check: 0 <= i <= longueur (index longueur is the terminating NUL).
    char& operator[](int i);

    // Substrings work on the text up to its first NUL; a start past it gives the empty string
    // and a count past it is cut to the characters that exist.
    String substr(unsigned deb) const;
    String operator()(unsigned deb) const;
    String substr(unsigned deb, unsigned lg) const;
    String operator()(unsigned deb, unsigned lg) const;
    char Pre() const;
    // The last character; NUL for the empty string.
    char Der() const;
    String Deb() const;
    String Fin() const;
    const char* c_str() const { return tete; }
    unsigned Longueur() const { return longueur; }

private:
    unsigned int longueur;
    char* tete;
};

String operator+(const String& op1, const String& op2);
std::ostream& operator<<(std::ostream& o, const String& s);
// Reads one word; a word longer than the 999-character working buffer is cut to 999 characters
// (the rest stays in the stream). With no word to read, s is left unchanged.
std::istream& operator>>(std::istream& i, String& s);
int operator==(const String& op1, const String& op2);
int operator!=(const String& op1, const String& op2);
int operator<(const String& op1, const String& op2);
int operator<=(const String& op1, const String& op2);
int operator>(const String& op1, const String& op2);
int operator>=(const String& op1, const String& op2);

// Writes the decimal digits of value (no sign; 0 for value <= 0) and a NUL into string, which
// must hold at least 11 bytes; returns string.
char* conv_ent_to_str(int value, char* string);

#endif
