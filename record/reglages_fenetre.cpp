/*
 * Reads the window's settings from text and writes them back. On reading, each line goes through
 * Decouper for its form and Lire for its value, and a line failing either is passed over in
 * silence. Writing is stricter about form: one value that would break a line refuses the whole
 * text.
 */
#include "record/reglages_fenetre.h"

#include "record/mots.h"
#include "record/partie_sauvee.h"

#include <cstddef>

namespace {

// The order of writing, and the filter for it; reading accepts names through the cases in Lire, so
// a new setting needs both.
const char* const ORDRE_DES_REGLAGES[]
    = { "jeu", "niveau", "animation", "coordonnees", "camp", "antiblocage", "taille" };

// A line trimmed and split as "name value": name in a-z, value printable ASCII without a blank.
bool Decouper(const std::string& ligne, std::string& nom, std::string& valeur)
{
    const char* const BLANCS = " \t\r";
    const std::size_t debut = ligne.find_first_not_of(BLANCS);
    if (debut == std::string::npos)
        return false;
    // A non-blank character exists here, so the last one is found too. "  niveau 3\r" starts at 2,
    // ends at 9, and gives the 8 characters "niveau 3".
    const std::string mots = ligne.substr(debut, ligne.find_last_not_of(BLANCS) + 1 - debut);
    const std::size_t espace = mots.find(' ');
    if (espace == std::string::npos || espace == 0)
        return false;
    nom = mots.substr(0, espace);
    // All that follows the first blank: a second blank or a third word stays in valeur, and
    // MotVisible refuses it.
    valeur = mots.substr(espace + 1);
    for (char c : nom)
        if (c < 'a' || c > 'z')
            return false;
    return MotVisible(valeur);
}

bool Lire(ReglageLu& reglage)
{
    const std::string& nom = reglage.nom;
    const std::string& valeur = reglage.valeur;
    if (nom == "jeu" || nom == "niveau" || nom == "camp" || nom == "antiblocage")
        return ReglageDePartieValide(nom, valeur);
    if (nom == "animation" || nom == "coordonnees")
        return valeur == "0" || valeur == "1";
    if (nom == "taille") {
        const std::size_t x = valeur.find('x');
        long long largeur, hauteur;
        // Cut at the first 'x': "980x760" gives 980 and 760, while "980x760x2" leaves "760x2", too
        // long for four digits.
        if (x == std::string::npos || !Chiffres(valeur.substr(0, x), 3, 4, largeur)
            || !Chiffres(valeur.substr(x + 1), 3, 4, hauteur))
            return false;
        reglage.largeur = static_cast<int>(largeur);
        reglage.hauteur = static_cast<int>(hauteur);
        return true;
    }
    return false;
}

} // namespace

std::vector<ReglageLu> LireReglagesFenetre(const std::string& texte)
{
    std::vector<ReglageLu> lus;
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos)
            fin = texte.size();
        ReglageLu reglage;
        // && matters: Lire needs the name and value that Decouper has filled in.
        if (Decouper(texte.substr(debut, fin - debut), reglage.nom, reglage.valeur)
            && Lire(reglage))
            lus.push_back(reglage);
        debut = fin + 1;
    }
    return lus;
}

bool TexteDesReglagesFenetre(const std::vector<std::pair<std::string, std::string>>& reglages,
    std::string& texte, std::string& erreur)
{
    texte.clear();
    for (const char* nom : ORDRE_DES_REGLAGES)
        for (const auto& reglage : reglages) {
            if (reglage.first != nom)
                continue;
            // Tested before the defaults are left out. On a refusal texte may already hold earlier
            // lines, so it is of use only when true is returned.
            if (!MotVisible(reglage.second)) {
                erreur = reglage.first + " \"" + reglage.second + "\" invalide";
                return false;
            }
            // The break ends the search for this name, so a second entry with the same name is not
            // written in place of the unsaid default.
            if ((reglage.first == "camp" && reglage.second == "5")
                || (reglage.first == "antiblocage" && reglage.second != "0"))
                break;
            texte += reglage.first + " " + reglage.second + "\n";
            break;
        }
    return true;
}
