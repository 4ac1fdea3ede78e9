#include "record/coups.h"

#include "board/dames.h"
#include "board/geometrie.h"
#include "text/entier.h"

#include <cstring>
#include <string>
#include <string_view>

// Defined in this order so that they are built fpartie, stats, coups and destroyed the other way.
std::ofstream fpartie;
std::ofstream stats;
String coups[NB_COUPS_MAX];
int nbcoups = 0;
const char* nomfich = "parties.txt";

// The record's layout is written once, in coups.h, beside its reader LireRecord.
void Rizev_Virovoves::memorise_coup(int oldx, int oldy, int newx, int newy)
{
    if (nbcoups < 0 || nbcoups >= NB_COUPS_MAX)
        return; // full: the game goes on unrecorded rather than overrun the record
    std::string texte;
    char nombre[12];
    for (int valeur : { oldx, oldy, newx, newy }) {
        texte += conv_ent_to_str(valeur, nombre);
        texte += ' ';
    }
    texte += ' ';
    int carre = 0;
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++) {
            const int code = damier.Plateau[i][j];
            if (!CaseNumerotee(code))
                continue;
            carre++;
            if (code == TROU_VIDE)
                continue;
            texte += code >= 50 ? 'r' : 'b';
            texte += conv_ent_to_str(carre, nombre);
            texte += ' ';
        }
    coups[nbcoups] = String(texte.c_str());
    nbcoups++;
}

String EnleveUnCoup()
{
    if (nbcoups <= 0)
        return String();
    if (nbcoups > NB_COUPS_MAX)
        nbcoups = NB_COUPS_MAX;
    nbcoups--;
    return coups[nbcoups];
}

void InitCoups()
{
    for (int i = 0; i < nbcoups && i < NB_COUPS_MAX; i++)
        coups[i] = String();
    nbcoups = 0;
}

namespace {

// The number at texte + i, up to the next blank, as memorise_coup writes it: digits only, no
// leading zero. On success i stands past the blank.
bool LireNombreDuRecord(const char* texte, size_t& i, int min, int max, int& valeur)
{
    const char* debut = texte + i;
    const char* blanc = std::strchr(debut, ' ');
    if (blanc == nullptr)
        return false;
    const std::string_view mot(debut, static_cast<size_t>(blanc - debut));
    if (mot.size() > 1 && mot[0] == '0')
        return false;
    if (!LireEntierDecimal(mot, min, max, valeur, Signe::SANS_SIGNE))
        return false;
    i = static_cast<size_t>(blanc - texte) + 1;
    return true;
}

} // namespace

bool LireRecord(const char* texte, RecordLu& record)
{
    if (texte == nullptr)
        return false;
    size_t i = 0;
    if (!LireNombreDuRecord(texte, i, 0, NB_COLONNES - 1, record.oldx)
        || !LireNombreDuRecord(texte, i, 0, NB_LIGNES - 1, record.oldy)
        || !LireNombreDuRecord(texte, i, 0, NB_COLONNES - 1, record.newx)
        || !LireNombreDuRecord(texte, i, 0, NB_LIGNES - 1, record.newy) || texte[i] != ' ')
        return false;
    i++;
    record.nbPions = 0;
    int precedent = 0;
    while (texte[i] != '\0') {
        if (texte[i] != 'b' && texte[i] != 'r')
            return false;
        const int camp = texte[i] == 'r' ? 5 : 0;
        i++;
        int carre = 0;
        // Increasing numbers also bound the count of items by NB_CARRES.
        if (!LireNombreDuRecord(texte, i, precedent + 1, NB_CARRES, carre))
            return false;
        record.pions[record.nbPions++] = PionDuRecord { camp, carre };
        precedent = carre;
    }
    return true;
}
