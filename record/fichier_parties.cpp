#include "record/fichier_parties.h"

#include "record/coups.h"
#include "text/entier.h"

#include <climits>
#include <cstring>

const char* const ENTETE_PARTIES
    = "# parties.txt : parties de dames chinoises, un coup par ligne\n\n"
      "# fichier \xe9"
      "crit par rizev et virovove, qui ajoutent chaque partie finie \xe0 la fin\n\n"
      "# chaque coup occupe une ligne, suivie d'une ligne vide\n\n"
      "# une ligne de coup : le score de la partie, trois blancs,\n\n"
      "# l'ancienne colonne, l'ancienne ligne, la nouvelle colonne, la nouvelle ligne,\n\n"
      "# puis deux blancs et les cases occup\xe9"
      "es par les deux camps qui jouent :\n\n"
      "# b<n> pour un pion du camp 0 (en haut), r<n> pour un pion du camp 5 (en bas),\n\n"
      "# n \xe9tant le num\xe9ro de la case, de 1 \xe0 81, dans l'ordre de lecture\n\n"
      "# (de haut en bas, puis de gauche \xe0 droite ; les cases des camps 1 \xe0 4 ne comptent "
      "pas)\n\n"
      "# les nombres sont \xe9"
      "crits sans z\xe9ros en t\xeate (colonne 0 \xe0 27, ligne 0 \xe0 19)\n\n"
      "# score : moins l'\xe9valuation finale si le camp 0 a gagn\xe9, "
      "l'\xe9valuation si le camp 5 a gagn\xe9\n\n"
      "# toutes les lignes d'une partie portent son score ; stats.txt garde un score par partie\n\n"
      "# cet en-t\xeate compte 34 lignes : la premi\xe8re ligne de coup est la ligne 35\n\n"
      "# le document d de l'outil LSA (d >= 3) est la ligne 2*(d-2)+33 de ce fichier\n\n"
      "# les lignes de commentaire commencent par \"# \" et sont suivies d'une ligne vide\n\n"
      "# ne pas modifier ni raccourcir cet en-t\xeate : les num\xe9ros de ligne en d\xe9pendent\n\n"
      "# fin de l'en-t\xeate\n\n";

int ScoreDeLaPartie(int gagnant, int evaluation)
{
    return gagnant == 0 ? -evaluation : gagnant == 5 ? evaluation : 0;
}

int CampGagnantDuScore(int score) { return score > 0 ? 0 : score < 0 ? 5 : -1; }

void AjouterLigneStockee(std::string& lignes, int score, const char* record)
{
    lignes += std::to_string(score);
    lignes += "   ";
    lignes += record;
    lignes += "\n\n";
}

LigneStockee LireLigneStockee(
    const char* ligne, size_t n, int& score, RecordLu& record, int scoreMin, int scoreMax)
{
    if (n == 0 || ligne[0] == '#')
        return LigneStockee::MISE_EN_PAGE;
    if (n > LIGNE_STOCKEE_MAX)
        return LigneStockee::ILLISIBLE;
    const std::string_view texte(ligne, n);
    const auto coupee = lsa::split_stored_line(texte);
    if (!coupee || coupee->rest.size() < 4 || coupee->rest.substr(0, 3) != "   "
        || !LireEntierDecimal(coupee->score, scoreMin, scoreMax, score, Signe::MOINS))
        return LigneStockee::ILLISIBLE;
    // LireRecord reads up to a NUL, which must not stand inside the line.
    const std::string_view suite = coupee->rest.substr(3);
    if (suite.find('\0') != std::string_view::npos)
        return LigneStockee::ILLISIBLE;
    char copie[LIGNE_STOCKEE_MAX + 1];
    std::memcpy(copie, suite.data(), suite.size());
    copie[suite.size()] = '\0';
    return LireRecord(copie, record) ? LigneStockee::RECORD : LigneStockee::ILLISIBLE;
}

bool LireScoreEnTete(std::string_view ligne, int& score)
{
    return LireEntierDecimal(
        ligne.substr(0, ligne.find(' ')), INT_MIN, INT_MAX, score, Signe::MOINS);
}
