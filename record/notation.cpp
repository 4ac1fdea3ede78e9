/*
 * Turns a move into fixed-width text and back, and publishes that text with the list of marked
 * cells through two shared buffers. Chin2Dam builds both texts in local arrays, then copies each
 * into COUP or POSS if that buffer is there. Dam2Chin decodes the five numbers and ends by calling
 * Effacer_Possibles on the same board whose marks Chin2Dam lists.
 */
#include "record/notation.h"

#include "board/dames.h"
#include "text/String.h"

#include <cstring>

char* COUP = nullptr;
char* POSS = nullptr;

namespace {

const int LONGUEUR_COUP = TAILLE_COUP - 1;

// Two digits of valeur at texte[0] and texte[1]; see notation.h for values outside 0-99.
void EcrireChamp(int valeur, char* texte)
{
    // Twelve bytes hold the longest int, "-2147483648", and its NUL.
    char chiffres[12];
    conv_ent_to_str(valeur, chiffres);
    const size_t n = std::strlen(chiffres);
    // 7 gives one digit and becomes "07"; 123 gives three, of which the last two are kept. No NUL
    // is written, so the blank after the field survives.
    texte[0] = n == 1 ? '0' : chiffres[n - 2];
    texte[1] = chiffres[n - 1];
}

// Appends texte to liste while it holds fewer than max characters; liste stays NUL-terminated.
void AjouterTexte(char* liste, int& longueur, int max, const char* texte)
{
    // max leaves out the NUL: liste must have room for max + 1 bytes.
    for (; *texte != '\0' && longueur < max; ++texte)
        liste[longueur++] = *texte;
    liste[longueur] = '\0';
}

} // namespace

char* TexteDuCoup(int no, int oldx, int oldy, int newx, int newy, char* texte)
{
    // The template brings the blanks and the final NUL; the loop only overwrites the digit pairs,
    // at 0, 3, 6, 9 and 12.
    std::memcpy(texte, "00 00 00 00 00", TAILLE_COUP);
    const int valeurs[5] = { no, oldx, oldy, newx, newy };
    for (int k = 0; k < 5; k++)
        EcrireChamp(valeurs[k], texte + 3 * k);
    return texte;
}

void Rizev_Virovoves::Chin2Dam(int no, int oldx, int oldy, int newx, int newy, char* str)
{
    char texte[TAILLE_COUP];
    TexteDuCoup(no, oldx, oldy, newx, newy, texte);

    char liste[TAILLE_POSS];
    int longueur = 0;
    liste[0] = '\0';
    char nombre[12];
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            if (damier.Plateau[i][j] == MARQUE_POSSIBLE) {
                AjouterTexte(liste, longueur, TAILLE_POSS - 1, "P");
                AjouterTexte(liste, longueur, TAILLE_POSS - 1, conv_ent_to_str(i, nombre));
                AjouterTexte(liste, longueur, TAILLE_POSS - 1, "-");
                AjouterTexte(liste, longueur, TAILLE_POSS - 1, conv_ent_to_str(j, nombre));
                AjouterTexte(liste, longueur, TAILLE_POSS - 1, " ");
            }

    if (COUP != nullptr) {
        std::memset(COUP, '\0', TAILLE_COUP);
        std::memcpy(COUP, texte, LONGUEUR_COUP);
    }
    if (POSS != nullptr) {
        std::memset(POSS, '\0', TAILLE_POSS);
        // longueur is at most TAILLE_POSS - 1, so at least one NUL from the memset stays behind
        // the list.
        std::memcpy(POSS, liste, longueur);
    }
}

void Rizev_Virovoves::Dam2Chin(int& no, int& oldx, int& oldy, int& newx, int& newy, char* str)
{
    // Copy up to the NUL only, so a short text is never read past its end.
    char texte[TAILLE_COUP];
    // The padding decides what a short text means: "56 1" reads as 56, 10, 0, 0, 0.
    std::memset(texte, '0', LONGUEUR_COUP);
    texte[LONGUEUR_COUP] = '\0';
    for (int k = 0; str != nullptr && k < LONGUEUR_COUP && str[k] != '\0'; k++)
        texte[k] = str[k];

    int* const valeurs[5] = { &no, &oldx, &oldy, &newx, &newy };
    for (int k = 0; k < 5; k++)
        *valeurs[k] = 10 * (texte[3 * k] - '0') + (texte[3 * k + 1] - '0');
    damier.Effacer_Possibles();
}
