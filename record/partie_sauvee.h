// A game the window saved, as text:
//   rizev-partie 1
//   mode <1-4> [<name> <value>]...                      the settings it was played with
//   premier <0|5>
//   coup <side> <piece> <row0> <col0> <row1> <col1>     one line a move, in order
//   passe <side>                                        a side that could not move
// The settings, each a name and a word: jeu (normal, lsa, fort or appris), niveau (1-4), camp (0
// or 5), antiblocage (0 or 1), date (2026-12-17T01:12:00Z) and resultat (encours, nulle, gagne-0
// or gagne-5). Older files have none; names not known here are skipped, so that a newer file
// still opens.
#ifndef PARTIE_SAUVEE_H
#define PARTIE_SAUVEE_H

#include <string>
#include <utility>
#include <vector>

// One line of moves: piece is -1 for a pass (the squares are then 0).
struct CoupSauve {
    int camp, piece, l0, c0, l1, c1;
};

struct PartieSauvee {
    int mode = 0;
    int premier = -1;
    // Known settings in the order first met; a setting given twice keeps its last value.
    std::vector<std::pair<std::string, std::string>> reglages;
    std::vector<CoupSauve> coups;
};

// True when valeur is a value the saved game accepts for the known setting nom.
bool ReglageDePartieValide(const std::string& nom, const std::string& valeur);
// True when nom is a setting the saved game knows.
bool ReglageDePartieConnu(const std::string& nom);

// Reads texte (lines may come in any order; trailing empty lines are ignored). coupsMax bounds the
// moves played (passes aside). On a refusal returns false and erreur says why, ASCII, naming the
// line: "ce n'est pas une partie de Rizev", "ligne 3 illisible : coup 5 x", "ligne 2 illisible :
// niveau 9", "mode ou premier camp absent", "1001 coups, plus que les 1000 d'une partie".
bool LirePartieSauvee(
    const std::string& texte, int coupsMax, PartieSauvee& partie, std::string& erreur);

// The file's text, which LirePartieSauvee reads back; the known settings go in a fixed order
// (jeu niveau camp antiblocage date resultat), the others are dropped. Without settings the mode
// line keeps the older form.
std::string TexteDePartieSauvee(const PartieSauvee& partie);

#endif
