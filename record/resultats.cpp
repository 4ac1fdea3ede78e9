/*
 * Turns the text of a result file into typed records and composes the lines a finished game adds.
 * Reading splits the text into lines, and each line into words that are checked against the form
 * of its file before any is converted. A line that fails is counted unless it is blank. Writing is
 * separate: it only builds strings, and the caller gets both lines back.
 */
#include "record/resultats.h"

#include "record/mots.h"

#include <cstddef>

namespace {

// A number already checked: ASCII digits with an optional '-'.
ChampResultat Nombre(const std::string& mot)
{
    const bool moins = mot[0] == '-';
    long long valeur = 0;
    // The outcome is not tested, so callers check the word first; 18 digits always fit in a long
    // long.
    Chiffres(mot.substr(moins ? 1 : 0), 1, 18, valeur);
    return ChampResultat { true, moins ? -valeur : valeur, "" };
}

bool ChiffresAuPlus(const std::string& mot, std::size_t max)
{
    long long valeur;
    return Chiffres(mot, 1, max, valeur);
}

ChampResultat Mot(const std::string& mot) { return ChampResultat { false, 0, mot }; }

bool Lire(const std::string& ligne, FichierResultats sorte, std::vector<ChampResultat>& champs)
{
    const std::vector<std::string> mots = MotsDeLigne(ligne);
    switch (sorte) {
    case FichierResultats::STATS: {
        const std::string& mot = mots[0];
        // The sign is taken off before the digits are counted, so -123456789 passes although it
        // has ten characters.
        if (mots.size() != 1 || !ChiffresAuPlus(mot[0] == '-' ? mot.substr(1) : mot, 9))
            return false;
        champs = { Nombre(mot) };
        return true;
    }
    case FichierResultats::RESULTATS:
        // The count is tested first: the later tests index words that must exist.
        if ((mots.size() != 3 && mots.size() != 4) || !ChiffresAuPlus(mots[0], 12)
            || !Parmi(mots[1], { "1", "2", "3", "4" }) || !Parmi(mots[2], { "0", "5" })
            || (mots.size() == 4 && !Parmi(mots[3], { "0", "5" })))
            return false;
        // A record has four fields even when the line has three words: "120 2 0" gives 120, 2, 0
        // and an empty word.
        champs = { Nombre(mots[0]), Nombre(mots[1]), Nombre(mots[2]),
            mots.size() == 4 ? Nombre(mots[3]) : Mot("") };
        return true;
    case FichierResultats::ADVERSAIRES:
        if (mots.size() != 5 || !ChiffresAuPlus(mots[0], 12) || !Parmi(mots[1], { "2", "3", "4" })
            || !Parmi(mots[2], { "0", "5", "nul" })
            || !Parmi(mots[3], { "normal", "lsa", "fort", "appris", "personne" })
            || !Parmi(mots[4], { "0", "1", "2", "3", "4" }))
            return false;
        champs = { Nombre(mots[0]), Nombre(mots[1]),
            mots[2] == "nul" ? Mot("nul") : Nombre(mots[2]), Mot(mots[3]), Nombre(mots[4]) };
        return true;
    }
    // Reached only with a value outside the enumeration.
    return false;
}

// Blank as Tcl's string trim takes it, for the characters a Latin-1 file can hold.
bool Blanche(const std::string& ligne)
{
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        const char c = ligne[i];
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            continue;
        // At the last byte this holds one character and matches no pair.
        const std::string paire = ligne.substr(i, 2);
        if (paire == "\xc0\x80" || paire == "\xc2\x85" || paire == "\xc2\xa0") {
            // With the loop's own step, this passes both bytes of the pair.
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

std::vector<std::vector<ChampResultat>> LireResultats(
    const std::string& texte, FichierResultats sorte, int& ecartees)
{
    std::vector<std::vector<ChampResultat>> lus;
    ecartees = 0;
    for (const std::string& ligne : LignesDuTexte(texte)) {
        std::size_t garde = ligne.size();
        while (garde > 0 && ligne[garde - 1] == '\r')
            --garde;
        std::vector<ChampResultat> champs;
        if (Lire(ligne.substr(0, garde), sorte, champs))
            lus.push_back(champs);
        else if (!Blanche(ligne))
            ++ecartees;
    }
    return lus;
}

LignesDeResultat LignesDuResultat(long long secondes, int mode, const std::string& gagnant,
    const std::string& jeu, int niveau, int camp)
{
    const std::string debut = std::to_string(secondes) + " " + std::to_string(mode) + " " + gagnant;
    LignesDeResultat lignes;
    // With 75, 2, "5", "fort", 3 and side 0, this gives "75 2 5 fort 3" and the other line is "75
    // 2 5 0".
    lignes.adversaires = debut + " " + (mode == 4 ? "personne" : jeu) + " "
        + std::to_string(jeu == "fort" || jeu == "appris" ? niveau : 0) + "\n";
    // A fourth field names the person's side when it is not red.
    if (gagnant != "nul")
        lignes.resultats = debut + (camp != 5 ? " " + std::to_string(camp) : "") + "\n";
    return lignes;
}
