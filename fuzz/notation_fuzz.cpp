// Dam2Chin reads any text as a move, and Chin2Dam writes any numbers and any marks, within the
// buffers' capacity (record/notation.h).
//
// The whole input is the text given to Dam2Chin; the numbers and the marks for Chin2Dam are
// drawn from the same bytes, read from the end, so a seed is a readable move text.
#include "board/dames.h"
#include "dossier.h"
#include "record/notation.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <vector>

int TCLTK = 0;
int UNIX = 0;

namespace {

// Dam2Chin's reading, as notation.h states it: the text up to its NUL, padded with '0' to 14
// characters, each field 10 * (c1 - '0') + (c2 - '0').
void Attendus(const char* texte, int valeurs[5])
{
    char complet[TAILLE_COUP];
    std::memset(complet, '0', TAILLE_COUP - 1);
    for (size_t k = 0; k < TAILLE_COUP - 1 && texte[k] != '\0'; k++)
        complet[k] = texte[k];
    for (int k = 0; k < 5; k++)
        valeurs[k] = 10 * (complet[3 * k] - '0') + (complet[3 * k + 1] - '0');
}

void VerifieLecture(Rizev_Virovoves& jeu, const char* texte)
{
    int lus[5];
    jeu.Dam2Chin(lus[0], lus[1], lus[2], lus[3], lus[4], const_cast<char*>(texte));
    int attendus[5] = { 0, 0, 0, 0, 0 };
    if (texte != nullptr)
        Attendus(texte, attendus);
    for (int k = 0; k < 5; k++)
        if (lus[k] != attendus[k])
            Echec("Dam2Chin field %d reads %d, expected %d", k, lus[k], attendus[k]);
}

// COUP holds exactly "dd dd dd dd dd" and a NUL; each field is the value's last two digits,
// "00" for a negative one.
void VerifieCoup(const int valeurs[5])
{
    if (std::strlen(COUP) != TAILLE_COUP - 1)
        Echec("COUP holds %zu characters", std::strlen(COUP));
    for (int k = 0; k < 5; k++) {
        const int v = valeurs[k] < 0 ? 0 : valeurs[k] % 100;
        if (COUP[3 * k] != '0' + v / 10 || COUP[3 * k + 1] != '0' + v % 10)
            Echec("COUP field %d is \"%.2s\" for %d", k, COUP + 3 * k, valeurs[k]);
        if (k < 4 && COUP[3 * k + 2] != ' ')
            Echec("COUP has no blank after field %d", k);
    }
}

// POSS lists the marked cells in scan order, cut at 999 characters, always NUL-terminated.
void VerifiePoss(const Rizev_Virovoves& jeu)
{
    std::string attendu;
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            if (jeu.damier.Plateau[i][j] == MARQUE_POSSIBLE)
                attendu += "P" + std::to_string(i) + "-" + std::to_string(j) + " ";
    attendu = attendu.substr(0, TAILLE_POSS - 1);
    if (std::memchr(POSS, '\0', TAILLE_POSS) == nullptr || POSS != attendu)
        Echec("POSS is \"%.*s\", expected \"%s\"", TAILLE_POSS, POSS, attendu.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly the text and its NUL, so that a read past the NUL is out of bounds.
    std::vector<char> texte(data, data + size);
    texte.push_back('\0');
    FuzzedDataProvider fdp(data, size);

    static Rizev_Virovoves jeu;
    jeu.InitRizev_Virovoves();
    // Marks anywhere, even on pieces and off the star: Dam2Chin must clear every one.
    const int marques = fdp.ConsumeIntegralInRange(0, 140);
    for (int m = 0; m < marques && fdp.remaining_bytes() > 0; m++) {
        const int i = fdp.ConsumeIntegralInRange(0, NB_LIGNES - 1);
        const int j = fdp.ConsumeIntegralInRange(0, NB_COLONNES - 1);
        jeu.damier.Plateau[i][j] = MARQUE_POSSIBLE;
    }

    // Buffers of their exact capacity, as the graphical program allocates them.
    std::vector<char> coup(TAILLE_COUP, 'x');
    std::vector<char> poss(TAILLE_POSS, 'x');
    COUP = coup.data();
    POSS = poss.data();
    int valeurs[5];
    for (int& v : valeurs)
        v = fdp.ConsumeIntegral<int>();
    jeu.Chin2Dam(valeurs[0], valeurs[1], valeurs[2], valeurs[3], valeurs[4], COUP);
    VerifieCoup(valeurs);
    VerifiePoss(jeu);

    VerifieLecture(jeu, texte.data());
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            if (jeu.damier.Plateau[i][j] == MARQUE_POSSIBLE)
                Echec("Dam2Chin left a mark on row %d, column %d", i, j);
    VerifieLecture(jeu, nullptr);

    // What Chin2Dam wrote reads back as the values it was given, for values that fit.
    int lus[5];
    jeu.Dam2Chin(lus[0], lus[1], lus[2], lus[3], lus[4], COUP);
    for (int k = 0; k < 5; k++)
        if (valeurs[k] >= 0 && valeurs[k] <= 99 && lus[k] != valeurs[k])
            Echec("field %d: Chin2Dam wrote %d, Dam2Chin read %d", k, valeurs[k], lus[k]);

    COUP = nullptr;
    POSS = nullptr;
    return 0;
}
