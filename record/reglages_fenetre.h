// The window's settings kept between runs, "reglages.txt": one "name value" a line, blanks, tabs
// and carriage returns around it ignored. The names: jeu (normal, lsa, fort or appris), niveau
// (1-4), animation, coordonnees and antiblocage (0 or 1), camp (0 or 5) and taille (the window's
// size, 980x760, three or four ASCII digits each). A line of another form, an unknown name or a
// value out of range is skipped, so that a damaged file only brings back the defaults.
#ifndef REGLAGES_FENETRE_H
#define REGLAGES_FENETRE_H

#include <string>
#include <utility>
#include <vector>

// One setting read. For taille, largeur and hauteur hold the size.
struct ReglageLu {
    std::string nom, valeur;
    int largeur = 0, hauteur = 0;
};

// The settings of texte that can be taken, in the file's order (a later line overrides).
std::vector<ReglageLu> LireReglagesFenetre(const std::string& texte);

// The file's text for the settings given as (name, value): one line each, in the order jeu niveau
// animation coordonnees camp antiblocage taille, the others dropped; camp 5 and antiblocage 1,
// the defaults, go unsaid (antiblocage is written only when 0). Refuses (false, with the setting
// named in erreur) a value that is not one word of printable ASCII, which would break the lines.
bool TexteDesReglagesFenetre(const std::vector<std::pair<std::string, std::string>>& reglages,
    std::string& texte, std::string& erreur);

#endif
