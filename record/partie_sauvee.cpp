/*
 * Reads a saved game from text into a PartieSauvee and writes one back. LirePartieSauvee splits
 * the text with LignesDuTexte and MotsDeLigne, picks a reader by the first word of each line, and
 * stops at the first line it can't take. Checks that need the whole file, the presence of mode and
 * first side and the number of moves, come after the loop. The writer and the test for known names
 * share one table, so a setting that is written is also one that is recognised.
 */
#include "record/partie_sauvee.h"

#include "record/mots.h"

#include <cstddef>

namespace {

// Both the list of known names and the order of writing. A name added here also needs its case in
// ReglageDePartieValide, which refuses names it has no case for.
const char* const ORDRE_DES_REGLAGES[]
    = { "jeu", "niveau", "camp", "antiblocage", "date", "resultat" };

bool Chiffre(char c) { return c >= '0' && c <= '9'; }
// date's form, 2026-12-17T01:12:00Z, digits where the model has 9.
bool DateValide(const std::string& date)
{
    const std::string modele = "9999-99-99T99:99:99Z";
    if (date.size() != modele.size())
        return false;
    // A '9' in the model stands for any digit and every other character for itself. The form alone
    // is checked, not the calendar.
    for (std::size_t i = 0; i < date.size(); ++i)
        if (modele[i] == '9' ? !Chiffre(date[i]) : date[i] != modele[i])
            return false;
    return true;
}

bool MotMinuscule(const std::string& mot)
{
    if (mot.empty())
        return false;
    for (char c : mot)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

// One or two ASCII digits, leading zero allowed, as the writer never makes but an old file may.
bool Nombre(const std::string& mot, int& valeur)
{
    long long lu;
    // Two digits at most, so lu is at most 99 and the cast loses nothing. "07" gives 7.
    if (!Chiffres(mot, 1, 2, lu))
        return false;
    valeur = static_cast<int>(lu);
    return true;
}

bool Camp(const std::string& mot, int& camp)
{
    if (mot != "0" && mot != "5")
        return false;
    camp = mot[0] - '0';
    return true;
}

void Regler(PartieSauvee& partie, const std::string& nom, const std::string& valeur)
{
    // A repeated name is overwritten in place: it keeps its first position and takes the last
    // value.
    for (auto& reglage : partie.reglages)
        if (reglage.first == nom) {
            reglage.second = valeur;
            return;
        }
    partie.reglages.emplace_back(nom, valeur);
}

// A mode line; false when its form is wrong. A known setting with a wrong value is named in erreur.
bool LireMode(const std::vector<std::string>& mots, PartieSauvee& partie, std::string& erreur)
{
    // The caller has made sure that mots[1] exists. The keyword, the digit and the pairs make an
    // even count: "mode 2 niveau 3" has four words, while "mode 2 niveau" has three and is
    // refused.
    if (mots.size() % 2 != 0 || mots[1].size() != 1 || mots[1][0] < '1' || mots[1][0] > '4')
        return false;
    // The form of all the pairs is checked before partie is touched, those with unknown names
    // included.
    for (std::size_t i = 2; i < mots.size(); i += 2)
        if (!MotMinuscule(mots[i]) || !MotVisible(mots[i + 1]))
            return false;
    partie.mode = mots[1][0] - '0';
    for (std::size_t i = 2; i < mots.size(); i += 2) {
        if (!ReglageDePartieConnu(mots[i]))
            continue;
        if (!ReglageDePartieValide(mots[i], mots[i + 1])) {
            // Set only for a known name with a bad value; for a wrong form erreur stays empty,
            // which tells the caller to quote the whole line.
            erreur = mots[i] + " " + mots[i + 1];
            return false;
        }
        Regler(partie, mots[i], mots[i + 1]);
    }
    return true;
}

} // namespace

bool ReglageDePartieConnu(const std::string& nom)
{
    for (const char* connu : ORDRE_DES_REGLAGES)
        if (nom == connu)
            return true;
    return false;
}

bool ReglageDePartieValide(const std::string& nom, const std::string& valeur)
{
    if (nom == "jeu")
        return Parmi(valeur, { "normal", "lsa", "fort", "appris" });
    if (nom == "niveau")
        return Parmi(valeur, { "1", "2", "3", "4" });
    if (nom == "camp")
        return Parmi(valeur, { "0", "5" });
    if (nom == "antiblocage")
        return Parmi(valeur, { "0", "1" });
    if (nom == "resultat")
        return Parmi(valeur, { "encours", "nulle", "gagne-0", "gagne-5" });
    if (nom == "date")
        return DateValide(valeur);
    return false;
}

bool LirePartieSauvee(
    const std::string& texte, int coupsMax, PartieSauvee& partie, std::string& erreur)
{
    partie = PartieSauvee();
    const std::vector<std::string> lignes = LignesDuTexte(texte);
    // lignes[0] exists even for an empty text, since LignesDuTexte returns at least one line.
    if (lignes[0] != "rizev-partie 1") {
        erreur = "ce n'est pas une partie de Rizev";
        return false;
    }
    int joues = 0;
    // numero is the line number shown to the user, counted from 1, hence the index numero - 1.
    for (std::size_t numero = 2; numero <= lignes.size(); ++numero) {
        const std::string& ligne = lignes[numero - 1];
        const std::vector<std::string> mots = MotsDeLigne(ligne);
        std::string valeurRefusee;
        int camp;
        CoupSauve coup {};
        bool lue = false;
        // The word counts are exact for all but mode, so an extra blank, which adds an empty word,
        // makes a line unreadable. An empty line between others gives one empty word, matches no
        // branch and is refused too.
        if (mots[0] == "mode" && mots.size() >= 2) {
            lue = LireMode(mots, partie, valeurRefusee);
        } else if (mots[0] == "premier" && mots.size() == 2) {
            lue = Camp(mots[1], partie.premier);
        } else if (mots[0] == "coup" && mots.size() == 7) {
            lue = Camp(mots[1], coup.camp) && Nombre(mots[2], coup.piece)
                && Nombre(mots[3], coup.l0) && Nombre(mots[4], coup.c0) && Nombre(mots[5], coup.l1)
                && Nombre(mots[6], coup.c1);
            if (lue) {
                // Moves and passes share one list to keep their order, but only moves count in
                // joues.
                partie.coups.push_back(coup);
                ++joues;
            }
        } else if (mots[0] == "passe" && mots.size() == 2) {
            lue = Camp(mots[1], camp);
            if (lue)
                partie.coups.push_back(CoupSauve { camp, -1, 0, 0, 0, 0 });
        }
        if (!lue) {
            erreur = "ligne " + std::to_string(numero)
                + " illisible : " + (valeurRefusee.empty() ? ligne : valeurRefusee);
            return false;
        }
    }
    // The defaults 0 and -1 lie outside what the readers accept (1 to 4, 0 or 5), so they still
    // being there means the line never came.
    if (partie.mode == 0 || partie.premier < 0) {
        erreur = "mode ou premier camp absent";
        return false;
    }
    // The game ends at coupsMax moves: a longer one was never played.
    if (joues > coupsMax) {
        erreur = std::to_string(joues) + " coups, plus que les " + std::to_string(coupsMax)
            + " d'une partie";
        return false;
    }
    return true;
}

std::string TexteDePartieSauvee(const PartieSauvee& partie)
{
    std::string texte = "rizev-partie 1\nmode " + std::to_string(partie.mode);
    // Going by the table first fixes the order whatever that of partie.reglages, and leaves out
    // names not in it. The break keeps one entry a name.
    for (const char* nom : ORDRE_DES_REGLAGES)
        for (const auto& reglage : partie.reglages)
            if (reglage.first == nom) {
                texte += " " + reglage.first + " " + reglage.second;
                break;
            }
    texte += "\npremier " + std::to_string(partie.premier) + "\n";
    for (const CoupSauve& coup : partie.coups) {
        // A negative piece marks a pass, whose squares are not written.
        if (coup.piece < 0) {
            texte += "passe " + std::to_string(coup.camp) + "\n";
            continue;
        }
        texte += "coup " + std::to_string(coup.camp);
        for (int v : { coup.piece, coup.l0, coup.c0, coup.l1, coup.c1 })
            texte += " " + std::to_string(v);
        texte += "\n";
    }
    return texte;
}
