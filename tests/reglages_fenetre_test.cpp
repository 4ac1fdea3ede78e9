// The window's settings file: which lines are taken, which are skipped, and the text written.
#include "record/reglages_fenetre.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Lus(const std::string& texte)
{
    std::string lus;
    for (const ReglageLu& reglage : LireReglagesFenetre(texte)) {
        lus += reglage.nom + "=" + reglage.valeur;
        if (reglage.nom == "taille")
            lus += "(" + std::to_string(reglage.largeur) + "," + std::to_string(reglage.hauteur)
                + ")";
        lus += ";";
    }
    return lus;
}

TEST(ReglagesFenetre, GoodLinesAreTakenBadOnesSkipped)
{
    const std::vector<std::pair<std::string, std::string>> cas = {
        { "", "" },
        { "jeu fort\nniveau 4\nanimation 0\ncoordonnees 1\ncamp 0\nantiblocage 0\ntaille 980x760\n",
            "jeu=fort;niveau=4;animation=0;coordonnees=1;camp=0;antiblocage=0;taille=980x760(980,"
            "760);" },
        // Blanks, tabs and carriage returns around a line; leading zeros in the size.
        { " \tjeu lsa\r\n\ttaille 0800x1024 \r", "jeu=lsa;taille=0800x1024(800,1024);" },
        // Every line kept in order, a later one overriding.
        { "jeu normal\njeu appris\n", "jeu=normal;jeu=appris;" },
        // Values out of range, unknown names, wrong forms: skipped, the rest still read.
        { "jeu rapide\nniveau 5\nniveau 0\nanimation 2\ncoordonnees oui\ncamp 3\nantiblocage -1\n"
          "couleur rouge\nniveau 3",
            "niveau=3;" },
        { "taille 80x760\ntaille 98000x760\ntaille 980x\ntaille 980X760\ntaille 980x760x1\n"
          "taille +980x760\n",
            "" },
        { "jeu  fort\nJeu fort\njeu fort x\njeu\n jeu=fort\nniveau \xb3\nniveau 3\xa0\n", "" },
        { std::string("jeu fort\0\nniveau 2", 18), "niveau=2;" },
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(Lus(c.first), c.second);
    }
}

TEST(ReglagesFenetre, TheTextWrittenIsReadBack)
{
    std::string texte, erreur;
    // In the file's order whatever the order given; unknown names dropped; defaults unsaid.
    ASSERT_TRUE(TexteDesReglagesFenetre(
        { { "taille", "980x760" }, { "camp", "5" }, { "antiblocage", "1" }, { "futur", "1" },
            { "coordonnees", "0" }, { "animation", "1" }, { "niveau", "3" }, { "jeu", "fort" } },
        texte, erreur));
    EXPECT_EQ(texte, "jeu fort\nniveau 3\nanimation 1\ncoordonnees 0\ntaille 980x760\n");
    ASSERT_TRUE(TexteDesReglagesFenetre(
        { { "jeu", "lsa" }, { "camp", "0" }, { "antiblocage", "0" } }, texte, erreur));
    EXPECT_EQ(texte, "jeu lsa\ncamp 0\nantiblocage 0\n");
    EXPECT_EQ(Lus(texte), "jeu=lsa;camp=0;antiblocage=0;");

    // A value that would break the lines is refused, nothing written.
    for (const std::string valeur : { "", "tr\xe8s", "fort\nniveau 1", "a b" }) {
        SCOPED_TRACE(valeur);
        EXPECT_FALSE(TexteDesReglagesFenetre({ { "jeu", valeur } }, texte, erreur));
        EXPECT_EQ(erreur, "jeu \"" + valeur + "\" invalide");
    }
}

} // namespace
