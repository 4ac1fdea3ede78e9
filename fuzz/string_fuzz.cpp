// String's operator>> on any stream, and the operations on what it read, against std::string.
//
// The input is the stream. A word is a run of non-blanks (the classic locale's blanks); one
// longer than 999 bytes comes out in pieces of 999; a NUL byte inside a word ends the String's
// text there. With no word left the String keeps its last value.
#include "dossier.h"
#include "text/String.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

int TCLTK = 0;
int UNIX = 0;

namespace {

bool Blanc(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string> MotsAttendus(const std::string& flux)
{
    std::vector<std::string> mots;
    size_t i = 0;
    while (i < flux.size()) {
        while (i < flux.size() && Blanc(flux[i]))
            i++;
        size_t debut = i;
        while (i < flux.size() && !Blanc(flux[i]) && i - debut < 999)
            i++;
        if (i > debut) {
            std::string mot = flux.substr(debut, i - debut);
            mots.push_back(mot.substr(0, mot.find('\0')));
        }
    }
    return mots;
}

int Signe(int v) { return (v > 0) - (v < 0); }

void VerifieEgal(const String& s, const std::string& attendu, const char* quoi)
{
    if (s.Longueur() != attendu.size() || std::strcmp(s.c_str(), attendu.c_str()) != 0)
        Echec("%s: String \"%s\" (length %u), expected \"%s\"", quoi, s.c_str(), s.Longueur(),
            attendu.c_str());
}

// The value operations on two words, checked against std::string.
void VerifieOperations(const std::string& a, const std::string& b, unsigned deb, unsigned lg)
{
    String sa(a.c_str());
    const String sb(b.c_str());
    VerifieEgal(sa + sb, a + b, "operator+");
    String copie(sa);
    copie += copie;
    VerifieEgal(copie, a + a, "+= itself");
    VerifieEgal(sa.substr(deb), deb > a.size() ? "" : a.substr(deb), "substr(deb)");
    VerifieEgal(sa(deb, lg), deb > a.size() ? "" : a.substr(deb, lg), "substr(deb, lg)");
    VerifieEgal(sa.Deb(), a.empty() ? "" : a.substr(0, a.size() - 1), "Deb");
    VerifieEgal(sa.Fin(), a.empty() ? "" : a.substr(1), "Fin");
    if (sa.Der() != (a.empty() ? '\0' : a.back()) || sa.Pre() != (a.empty() ? '\0' : a[0]))
        Echec("Pre/Der of \"%s\"", a.c_str());
    const int attendu = Signe(std::strcmp(a.c_str(), b.c_str()));
    if ((sa == sb) != (attendu == 0) || (sa != sb) != (attendu != 0) || (sa < sb) != (attendu < 0)
        || (sa <= sb) != (attendu <= 0) || (sa > sb) != (attendu > 0)
        || (sa >= sb) != (attendu >= 0))
        Echec("comparisons of \"%s\" and \"%s\"", a.c_str(), b.c_str());
    copie = sb;
    const String& meme = sa;
    sa = meme;
    VerifieEgal(copie, b, "assignment");
    VerifieEgal(sa, a, "self-assignment");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string flux(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> attendus = MotsAttendus(flux);

    std::istringstream in(flux);
    String s("avant");
    std::vector<std::string> lus;
    while (in >> s) {
        if (lus.size() >= attendus.size())
            Echec("more words read than the stream holds");
        lus.push_back(s.c_str());
        VerifieEgal(s, attendus[lus.size() - 1], "word read");
    }
    if (lus.size() != attendus.size())
        Echec("%zu words read, %zu expected", lus.size(), attendus.size());
    VerifieEgal(s, attendus.empty() ? "avant" : attendus.back(), "after the last word");

    for (size_t k = 0; k < lus.size() && k < 8; k++) {
        const std::string& suivant = lus[(k + 1) % lus.size()];
        VerifieOperations(lus[k], suivant, static_cast<unsigned>(suivant.size()) % 7,
            static_cast<unsigned>(lus[k].size()) % 5);
    }
    return 0;
}
