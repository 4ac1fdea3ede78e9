// The person's results files: which lines each kind takes, which it skips and counts, and the
// lines a game's end adds.
#include "record/resultats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The records as text, fields separated by commas, records by semicolons; then the count.
std::string Lus(const std::string& texte, FichierResultats sorte)
{
    int ecartees = -1;
    std::string lus;
    for (const auto& champs : LireResultats(texte, sorte, ecartees)) {
        for (const ChampResultat& champ : champs)
            lus += (champ.nombre ? std::to_string(champ.valeur) : "'" + champ.mot + "'") + ",";
        lus += ";";
    }
    return lus + " " + std::to_string(ecartees);
}

TEST(Resultats, EachKindTakesItsLinesAndCountsTheOthers)
{
    struct Cas {
        FichierResultats sorte;
        std::string texte, lus;
    };
    const FichierResultats S = FichierResultats::STATS, R = FichierResultats::RESULTATS,
                           A = FichierResultats::ADVERSAIRES;
    const std::vector<Cas> cas = {
        { S, "", " 0" },
        { S, "12\n-0450\n09\n999999999\n-7\n\n\n", "12,;-450,;9,;999999999,;-7,; 0" },
        // Carriage returns end a line harmlessly; blank lines, NUL, NEL and NBSP too, uncounted.
        { S, "3\r\r\n \t\n\xc0\x80\n\xc2\xa0\xc2\x85\n\n5", "3,;5,; 0" },
        { S, "1000000000\n+3\n-\n3 \n 3\n3\r4\n\xc2\xb3\n--3\n", " 8" },
        { R, "1765000000 2 5\n001765000001 3 0 0\r\n1 1 5 5\n",
            "1765000000,2,5,'',;1765000001,3,0,0,;1,1,5,5,; 0" },
        { R,
            "1765000000 5 5\n1765000000 2 3\n1765000000 2 5 1\n1765000000 2 5 5 5\n"
            "1765000000 2  5\n1234567890123 2 5\n-1 2 5\n",
            " 7" },
        { A, "1765000000 2 nul fort 3\n1765000001 4 5 personne 0\r\n12 3 0 appris 4\n",
            "1765000000,2,'nul','fort',3,;1765000001,4,5,'personne',0,;12,3,0,'appris',4,; 0" },
        { A,
            "1765000000 1 5 fort 3\n1765000000 2 nul fort 5\n1765000000 2 nul rapide 3\n"
            "1765000000 2 nul fort\n1765000000 2 Nul fort 3\nabc\n",
            " 6" },
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(Lus(c.texte, c.sorte), c.lus);
    }
}

TEST(Resultats, TheLinesOfAGameEndAreReadBack)
{
    struct Cas {
        int mode;
        std::string gagnant, jeu;
        int niveau, camp;
        std::string adversaires, resultats;
    };
    const std::vector<Cas> cas = {
        { 2, "5", "fort", 3, 5, "1765000000 2 5 fort 3\n", "1765000000 2 5\n" },
        // The level is noted for the strong ways only; the side when not red.
        { 3, "0", "lsa", 3, 0, "1765000000 3 0 lsa 0\n", "1765000000 3 0 0\n" },
        { 2, "nul", "appris", 2, 5, "1765000000 2 nul appris 2\n", "" },
        { 4, "5", "normal", 4, 5, "1765000000 4 5 personne 0\n", "1765000000 4 5\n" },
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.adversaires);
        const LignesDeResultat lignes
            = LignesDuResultat(1765000000, c.mode, c.gagnant, c.jeu, c.niveau, c.camp);
        EXPECT_EQ(lignes.adversaires, c.adversaires);
        EXPECT_EQ(lignes.resultats, c.resultats);
        int ecartees;
        EXPECT_EQ(LireResultats(lignes.adversaires, FichierResultats::ADVERSAIRES, ecartees).size()
                + LireResultats(lignes.resultats, FichierResultats::RESULTATS, ecartees).size(),
            c.resultats.empty() ? 1u : 2u);
        EXPECT_EQ(ecartees, 0);
    }
}

} // namespace
