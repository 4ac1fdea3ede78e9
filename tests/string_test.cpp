/*
 * Checks the String class through its public operators, then the digit conversion conv_ent_to_str.
 * Most tests walk a local table of inputs and expected results, and SCOPED_TRACE puts the case at
 * hand into a failure message. Text and length are checked apart, because c_str() shows the
 * characters up to the first NUL while Longueur() gives the stored count, and the two differ once
 * a NUL sits inside the buffer. AvecNul builds such a string, Octets exposes its raw bytes and
 * Ecrit captures what the stream operator prints. The tests share no state and can run in any
 * order.
 */
#include "text/String.h"

#include <climits>
#include <cstring>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// The whole buffer of s, longueur + 1 bytes, embedded NULs included.
std::string Octets(String& s)
{
    std::string resultat;
    // Going through operator[] gets past an embedded NUL, where a std::string built from c_str()
    // would stop. The inclusive bound takes in the terminator, so "abc" yields four bytes.
    for (unsigned k = 0; k <= s.Longueur(); ++k)
        resultat += s[static_cast<int>(k)];
    return resultat;
}

std::string Ecrit(const String& s)
{
    std::ostringstream o;
    o << s;
    return o.str();
}

// "abc" with a NUL written at index 1: longueur 3, text "a".
String AvecNul()
{
    String s("abc");
    // Writing through operator[] changes the byte but not the stored length, which is how text and
    // longueur come to disagree.
    s[1] = '\0';
    return s;
}

} // namespace

TEST(String, Construction)
{
    struct Cas {
        String s;
        std::string texte;
        // Kept apart from texte because String('\0') holds one character, yet its text is empty.
        unsigned longueur;
    } cas[] = {
        { String(), "", 0 },
        { String(""), "", 0 },
        { String("abc"), "abc", 3 },
        { String('a'), "a", 1 },
        { String('\0'), "", 1 },
        { String("\xe9t\xe9"), "\xe9t\xe9", 3 },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.texte);
        // The std::string on the right makes this a comparison of characters, not of pointers.
        EXPECT_EQ(c.s.c_str(), c.texte);
        EXPECT_EQ(c.s.Longueur(), c.longueur);
        EXPECT_EQ(c.s[static_cast<int>(c.longueur)], '\0');
    }
}

TEST(String, CopiesAreIndependent)
{
    String original("abc");
    String copie(original);
    String affectee;
    // affectee already exists here, so this runs operator=; an initialisation would have run the
    // copy constructor again.
    affectee = original;
    // Each copy is changed at a different index, so a buffer shared by all three would read "xyc"
    // everywhere.
    copie[0] = 'x';
    affectee[1] = 'y';
    EXPECT_STREQ(original.c_str(), "abc");
    EXPECT_STREQ(copie.c_str(), "xbc");
    EXPECT_STREQ(affectee.c_str(), "ayc");
    // On two char pointers EXPECT_NE compares addresses: the buffers themselves must be distinct,
    // whatever they contain.
    EXPECT_NE(copie.c_str(), original.c_str());
    EXPECT_NE(affectee.c_str(), original.c_str());

    // Assigning 18 characters over 3, then none over 18, checks that text and length both follow
    // the new value when it grows and when it shrinks.
    affectee = String("un texte plus long");
    EXPECT_STREQ(affectee.c_str(), "un texte plus long");
    EXPECT_EQ(affectee.Longueur(), 18u);
    affectee = String();
    EXPECT_STREQ(affectee.c_str(), "");
    EXPECT_EQ(affectee.Longueur(), 0u);
}

TEST(String, SelfAssignmentAndSelfAppend)
{
    String s("ab");
    String& moi = s;
    // The alias makes source and target one object. An operator= that released its buffer before
    // copying would read freed memory here.
    EXPECT_EQ(&(s = moi), &s);
    EXPECT_STREQ(s.c_str(), "ab");
    EXPECT_EQ(s.Longueur(), 2u);

    // The appended text is the target's own, so it must still be readable while the result is
    // built: "ab" becomes "abab", length 4.
    EXPECT_EQ(&(s += moi), &s);
    EXPECT_STREQ(s.c_str(), "abab");
    EXPECT_EQ(s.Longueur(), 4u);

    String vide;
    vide += vide;
    EXPECT_STREQ(vide.c_str(), "");
    EXPECT_EQ(vide.Longueur(), 0u);
}

TEST(String, Concatenation)
{
    struct Cas {
        String gauche, droite;
        const char* texte;
    } cas[] = {
        { String('a'), String("bc"), "abc" },
        { String(), String("x"), "x" },
        { String("x"), String(), "x" },
        { String(), String(), "" },
        { String("(9,4)"), String("-(9,6)"), "(9,4)-(9,6)" },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.texte);
        String somme = c.gauche + c.droite;
        EXPECT_STREQ(somme.c_str(), c.texte);
        // strlen can stand for the expected length because no case in this table contains a NUL.
        EXPECT_EQ(somme.Longueur(), std::strlen(c.texte));
        String cumul(c.gauche);
        cumul += c.droite;
        EXPECT_STREQ(cumul.c_str(), c.texte);
        EXPECT_EQ(cumul.Longueur(), std::strlen(c.texte));
    }
    // Addition binds tighter than comparison, so the sum is built first. The operators must yield
    // exactly 1 or 0.
    EXPECT_EQ(String('a') + String("bc") == String("abc"), 1);
    EXPECT_EQ(String('a') + String("bc") != String("abc"), 0);
}

TEST(String, Substrings)
{
    const String s("abcdef");
    struct Cas {
        // With UINT_MAX taken as the marker, the longest explicit length tried is UINT_MAX - 1,
        // which must be cut to the 6 characters available. A start at or past the end, such as 6
        // or 100, gives an empty string.
        unsigned deb, lg; // lg == UINT_MAX stands for the one-argument form
        const char* texte;
    } cas[] = {
        { 0, UINT_MAX, "abcdef" },
        { 2, UINT_MAX, "cdef" },
        { 6, UINT_MAX, "" },
        { 7, UINT_MAX, "" },
        { 100, UINT_MAX, "" },
        { 0, 0, "" },
        { 2, 3, "cde" },
        { 4, 100, "ef" },
        { 5, 1, "f" },
        { 6, 1, "" },
        { 7, 1, "" },
        { 0, UINT_MAX - 1, "abcdef" },
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.deb) + "," + std::to_string(c.lg));
        String parNom = c.lg == UINT_MAX ? s.substr(c.deb) : s.substr(c.deb, c.lg);
        // operator() must agree with substr for the same arguments, in both the one- and
        // two-argument forms.
        String parAppel = c.lg == UINT_MAX ? s(c.deb) : s(c.deb, c.lg);
        EXPECT_STREQ(parNom.c_str(), c.texte);
        EXPECT_EQ(parNom.Longueur(), std::strlen(c.texte));
        EXPECT_STREQ(parAppel.c_str(), c.texte);
        EXPECT_EQ(parAppel.Longueur(), std::strlen(c.texte));
    }
}

TEST(String, Ends)
{
    struct Cas {
        const char* texte;
        char pre, der;
        // deb is the text without its last character and fin the text without its first. With a
        // single character both are empty, and the empty string gives empty results and NUL
        // characters instead of failing.
        const char* deb;
        const char* fin;
    } cas[] = {
        { "abcdef", 'a', 'f', "abcde", "bcdef" },
        { "xy", 'x', 'y', "x", "y" },
        { "x", 'x', 'x', "", "" },
        { "", '\0', '\0', "", "" },
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const String s(c.texte);
        EXPECT_EQ(s.Pre(), c.pre);
        EXPECT_EQ(s.Der(), c.der);
        EXPECT_STREQ(s.Deb().c_str(), c.deb);
        EXPECT_EQ(s.Deb().Longueur(), std::strlen(c.deb));
        EXPECT_STREQ(s.Fin().c_str(), c.fin);
        EXPECT_EQ(s.Fin().Longueur(), std::strlen(c.fin));
    }
}

TEST(String, Comparisons)
{
    struct Cas {
        const char *a, *b;
        // Expected results of ==, !=, <, <=, > and >= in that order. A prefix sorts before the
        // longer string, and \xe9 counts as 233, above 'z' at 122; as a signed char it would be
        // -23 and sort first.
        int eq, ne, lt, le, gt, ge;
    } cas[] = {
        { "abc", "abd", 0, 1, 1, 1, 0, 0 }, { "ab", "abc", 0, 1, 1, 1, 0, 0 },
        { "b", "abc", 0, 1, 0, 0, 1, 1 }, { "abc", "abc", 1, 0, 0, 1, 0, 1 },
        { "", "", 1, 0, 0, 1, 0, 1 }, { "", "a", 0, 1, 1, 1, 0, 0 },
        { "\xe9", "z", 0, 1, 0, 0, 1, 1 }, // bytes compare unsigned: Latin-1 after ASCII
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.a) + " ? " + c.b);
        const String a(c.a), b(c.b);
        EXPECT_EQ(a == b, c.eq);
        EXPECT_EQ(a != b, c.ne);
        EXPECT_EQ(a < b, c.lt);
        EXPECT_EQ(a <= b, c.le);
        EXPECT_EQ(a > b, c.gt);
        EXPECT_EQ(a >= b, c.ge);
    }
}

TEST(String, IndexReadsAndWritesTheBuffer)
{
    String s("abc");
    EXPECT_EQ(s[0], 'a');
    EXPECT_EQ(s[2], 'c');
    EXPECT_EQ(s[3], '\0');
    s[2] = 'z';
    EXPECT_STREQ(s.c_str(), "abz");
}

// An embedded NUL: text operations stop at it, length-based ones keep longueur, and copies are
// sized from longueur with the bytes after the text all NUL.
TEST(String, EmbeddedNul)
{
    String s = AvecNul();
    EXPECT_EQ(s.Longueur(), 3u);
    // Der goes by longueur, reading index 2 beyond the NUL, whereas substr(0) below measures the
    // text and returns length 1, not 3.
    EXPECT_EQ(s.Der(), 'c');
    EXPECT_STREQ(s.substr(0).c_str(), "a");
    EXPECT_EQ(s.substr(0).Longueur(), 1u);
    EXPECT_STREQ(s(0, 3).c_str(), "a");
    // Index 2 lies inside the buffer but past the one-character text, so the result is empty.
    EXPECT_STREQ(s.substr(2).c_str(), "");
    EXPECT_STREQ(s.Deb().c_str(), "a");
    EXPECT_STREQ(s.Fin().c_str(), "");
    EXPECT_EQ(Ecrit(s), "a");
    EXPECT_EQ(s == String("a"), 1);

    String copie(s);
    String affectee;
    affectee = s;
    // The text "xy" lands right after "a", while the lengths add up to 3 + 2 = 5: six bytes, "axy"
    // and three NULs. Doubling gives 3 + 3 = 6, hence seven bytes, "aa" and five NULs.
    String suivi = s + String("xy");
    String cumul = AvecNul();
    cumul += String("xy");
    String double_ = AvecNul();
    double_ += double_;
    struct Cas {
        const char* nom;
        // A reference, so that the string built above is examined itself; a by-value member would
        // pass it through the copy constructor first and check that result.
        String& s;
        // The expected values are built with an explicit size, since the constructor taking just a
        // pointer would stop at the first NUL.
        std::string octets;
    } cas[] = {
        { "copie", copie, std::string("a\0\0\0", 4) },
        { "affectee", affectee, std::string("a\0\0\0", 4) },
        { "suivi", suivi, std::string("axy\0\0\0", 6) },
        { "cumul", cumul, std::string("axy\0\0\0", 6) },
        { "double", double_, std::string("aa\0\0\0\0\0", 7) },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.s.Longueur() + 1, c.octets.size());
        EXPECT_EQ(Octets(c.s), c.octets);
    }
}

TEST(String, StreamOutput)
{
    struct Cas {
        String s;
        std::string sortie;
    } cas[] = {
        { String("abc"), "abc" },
        { String(), "" },
        { String('\0'), "" },
        { String("(9,4)-(9,6) pass\xe9"), "(9,4)-(9,6) pass\xe9" },
    };
    for (const auto& c : cas)
        EXPECT_EQ(Ecrit(c.s), c.sortie);
    std::ostringstream o;
    EXPECT_EQ(&(o << String("a") << String("b")), &o);
    EXPECT_EQ(o.str(), "ab");
}

TEST(String, StreamInputReadsWords)
{
    std::istringstream entree("  un jeu");
    String s("ancien");
    EXPECT_EQ(&(entree >> s), &entree);
    EXPECT_STREQ(s.c_str(), "un");
    EXPECT_EQ(s.Longueur(), 2u);
    entree >> s;
    EXPECT_STREQ(s.c_str(), "jeu");
    EXPECT_EQ(s.Longueur(), 3u);
    // Reading "jeu" ran into the end of the input, which sets eofbit but not failbit: the word
    // still counts as read.
    EXPECT_FALSE(entree.fail());

    // End of input: no word, s unchanged, the stream reports the failure.
    EXPECT_FALSE(entree >> s);
    EXPECT_STREQ(s.c_str(), "jeu");
    EXPECT_EQ(s.Longueur(), 3u);

    // Skipping the blanks uses up the whole input, so this must fail like an empty stream and
    // leave t alone.
    std::istringstream blancs("  \n\t ");
    String t("garde");
    EXPECT_FALSE(blancs >> t);
    EXPECT_STREQ(t.c_str(), "garde");
}

TEST(String, StreamInputCutsLongWords)
{
    struct Cas {
        // One extraction takes at most 999 characters and leaves the rest for the next: 1500 gives
        // 999 then 501. At exactly 999 nothing remains, so the next read must move on to "fin".
        size_t taille;
        size_t premier, second; // second == 0: no second word
    } cas[] = {
        { 998, 998, 0 },
        { 999, 999, 0 },
        { 1000, 999, 1 },
        { 1500, 999, 501 },
        { 2500, 999, 999 },
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.taille);
        const std::string mot(c.taille, 'm');
        std::istringstream entree(mot + " fin");
        String s;
        entree >> s;
        EXPECT_EQ(s.Longueur(), c.premier);
        EXPECT_EQ(std::string(s.c_str()), mot.substr(0, c.premier));
        if (c.second != 0) {
            entree >> s;
            EXPECT_EQ(s.Longueur(), c.second);
            EXPECT_EQ(std::string(s.c_str()), std::string(c.second, 'm'));
        }
        // Two reads cover at most 1998 characters. The 2500 case still has 502 of them waiting, so
        // its third read would not give "fin".
        if (c.taille < 2 * 999) {
            entree >> s;
            EXPECT_STREQ(s.c_str(), "fin");
        }
    }
}

TEST(ConvEntToStr, WritesDigits)
{
    struct Cas {
        // Negative values are written as "0", including INT_MIN, whose opposite does not fit in an
        // int.
        int valeur;
        const char* texte;
    } cas[] = {
        { 7, "7" },
        { 27, "27" },
        { 100, "100" },
        { 0, "0" },
        { -5, "0" },
        { INT_MAX, "2147483647" },
        { INT_MIN, "0" },
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur);
        char tampon[12];
        // INT_MAX needs ten digits and a NUL, eleven bytes in all, so the filler at index 11 must
        // survive.
        std::memset(tampon, 'X', sizeof tampon);
        EXPECT_EQ(conv_ent_to_str(c.valeur, tampon), tampon);
        EXPECT_STREQ(tampon, c.texte);
        EXPECT_EQ(tampon[11], 'X'); // at most eleven bytes written
    }
}
