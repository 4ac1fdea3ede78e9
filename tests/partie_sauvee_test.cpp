// The window's saved game: the text the writer makes, the reader's answer to good and bad lines.
#include "record/partie_sauvee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string ENTETE = "rizev-partie 1\n";

TEST(PartieSauvee, WhatTheWriterWritesTheReaderReadsBack)
{
    PartieSauvee partie;
    partie.mode = 2;
    partie.premier = 5;
    // Given out of order, with an unknown name: written in the fixed order, the unknown dropped.
    partie.reglages = { { "resultat", "gagne-5" }, { "inconnu", "x" }, { "jeu", "fort" },
        { "date", "2026-12-17T01:12:00Z" }, { "camp", "0" }, { "niveau", "3" },
        { "antiblocage", "1" } };
    // Fields are side, piece, start row and column, end row and column. The second entry's piece
    // of -1 marks a pass, so it comes out as "passe 0", keeping only its side.
    partie.coups = { { 5, 3, 13, 9, 12, 10 }, { 0, -1, 0, 0, 0, 0 }, { 5, 10, 16, 12, 14, 10 } };
    const std::string texte = TexteDePartieSauvee(partie);
    EXPECT_EQ(texte,
        ENTETE
            + "mode 2 jeu fort niveau 3 camp 0 antiblocage 1 date 2026-12-17T01:12:00Z resultat "
              "gagne-5\npremier 5\ncoup 5 3 13 9 12 10\npasse 0\ncoup 5 10 16 12 14 10\n");
    PartieSauvee lue;
    std::string erreur;
    ASSERT_TRUE(LirePartieSauvee(texte, 1000, lue, erreur)) << erreur;
    EXPECT_EQ(lue.mode, 2);
    EXPECT_EQ(lue.premier, 5);
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(lue.coups.size(), 3u);
    EXPECT_EQ(lue.coups[1].piece, -1);
    EXPECT_EQ(lue.coups[2].c1, 10);
    // Seven settings went in; "inconnu" was dropped by the writer, leaving six.
    EXPECT_EQ(lue.reglages.size(), 6u);
    // Writing the reread game again covers the fields not compared one by one above, including
    // each setting's value and order.
    EXPECT_EQ(TexteDePartieSauvee(lue), texte);

    // An older game keeps the older mode line.
    lue.reglages.clear();
    lue.coups.clear();
    EXPECT_EQ(TexteDePartieSauvee(lue), ENTETE + "mode 2\npremier 5\n");
}

TEST(PartieSauvee, GoodTextsAreRead)
{
    // The settings are a vector of pairs, so the comparison below checks their order as well as
    // their values.
    struct Cas {
        std::string texte;
        int mode, premier;
        std::size_t coups;
        std::vector<std::pair<std::string, std::string>> reglages;
    };
    // In the second case the settings of both mode lines add up: "jeu" goes from lsa to appris in
    // first place, "niveau" stays, and "camp" from the second line is appended, while the mode
    // becomes 3. The third case ends without a newline, and its pass counts as one entry in coups.
    const std::vector<Cas> cas = {
        // Lines in any order, trailing empty lines, leading zeros.
        { ENTETE + "coup 5 07 13 09 12 10\npremier 0\nmode 4\n\n\n", 4, 0, 1, {} },
        // Unknown names skipped; a setting given twice keeps its last value, at its first place;
        // a second mode line wins.
        { ENTETE + "mode 1 jeu lsa futur 3.5 niveau 1 jeu appris\nmode 3 camp 5\npremier 5\n", 3, 5,
            0, { { "jeu", "appris" }, { "niveau", "1" }, { "camp", "5" } } },
        { ENTETE + "mode 2 resultat nulle date 1999-01-02T03:04:05Z\npremier 5\npasse 5", 2, 5, 1,
            { { "resultat", "nulle" }, { "date", "1999-01-02T03:04:05Z" } } },
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        PartieSauvee partie;
        std::string erreur;
        ASSERT_TRUE(LirePartieSauvee(c.texte, 1000, partie, erreur)) << erreur;
        EXPECT_EQ(partie.mode, c.mode);
        EXPECT_EQ(partie.premier, c.premier);
        EXPECT_EQ(partie.coups.size(), c.coups);
        EXPECT_EQ(partie.reglages, c.reglages);
    }
    PartieSauvee partie;
    std::string erreur;
    // One move under a limit of 1 is accepted, so the limit is inclusive. The "07" and "09" must
    // read as decimal 7 and 9.
    ASSERT_TRUE(
        LirePartieSauvee(ENTETE + "mode 1\npremier 5\ncoup 5 07 13 09 12 10\n", 1, partie, erreur));
    const CoupSauve& coup = partie.coups[0];
    EXPECT_EQ(std::vector<int>({ coup.camp, coup.piece, coup.l0, coup.c0, coup.l1, coup.c1 }),
        std::vector<int>({ 5, 7, 13, 9, 12, 10 }));
}

TEST(PartieSauvee, BadTextsAreRefusedNamingTheLine)
{
    const std::string DEBUT = ENTETE + "mode 2\npremier 5\n";
    // Each pair is a text and its whole expected message. An empty line is refused when other
    // lines follow it, though trailing ones are accepted above. Several cases lack the "premier"
    // line yet expect the unreadable line to be named, so that error comes before the one for a
    // missing line.
    const std::vector<std::pair<std::string, std::string>> cas = {
        { "", "ce n'est pas une partie de Rizev" },
        { "rizev-partie 2\nmode 2\npremier 5\n", "ce n'est pas une partie de Rizev" },
        { "rizev-partie 1\r\nmode 2\npremier 5\n", "ce n'est pas une partie de Rizev" },
        { ENTETE + "mode 2\n", "mode ou premier camp absent" },
        { ENTETE + "premier 0\n", "mode ou premier camp absent" },
        { ENTETE + "\nmode 2\npremier 5\n", "ligne 2 illisible : " },
        { ENTETE + "mode 5\npremier 5\n", "ligne 2 illisible : mode 5" },
        { ENTETE + "mode 2 jeu\npremier 5\n", "ligne 2 illisible : mode 2 jeu" },
        { ENTETE + "mode 2  jeu fort\npremier 5\n", "ligne 2 illisible : mode 2  jeu fort" },
        { ENTETE + "mode 2 Jeu fort\npremier 5\n", "ligne 2 illisible : mode 2 Jeu fort" },
        { ENTETE + "mode 2 jeu fort \npremier 5\n", "ligne 2 illisible : mode 2 jeu fort " },
        // A known setting with a value it cannot take names the setting alone.
        { ENTETE + "mode 2 niveau 9\npremier 5\n", "ligne 2 illisible : niveau 9" },
        { ENTETE + "mode 2 jeu rapide\n", "ligne 2 illisible : jeu rapide" },
        { ENTETE + "mode 2 camp 3\n", "ligne 2 illisible : camp 3" },
        { ENTETE + "mode 2 antiblocage 2\n", "ligne 2 illisible : antiblocage 2" },
        { ENTETE + "mode 2 resultat gagne-3\n", "ligne 2 illisible : resultat gagne-3" },
        { ENTETE + "mode 2 date 2026-12-17T01:12:00\n",
            "ligne 2 illisible : date 2026-12-17T01:12:00" },
        { ENTETE + "mode 2 date 2026-12-17 01:12:00Z\n",
            "ligne 2 illisible : mode 2 date 2026-12-17 01:12:00Z" },
        { DEBUT + "premier 3\n", "ligne 4 illisible : premier 3" },
        { DEBUT + "coup 5 3 13 9 12\n", "ligne 4 illisible : coup 5 3 13 9 12" },
        { DEBUT + "coup 5 3 13 9 12 10 1\n", "ligne 4 illisible : coup 5 3 13 9 12 10 1" },
        { DEBUT + "coup 4 3 13 9 12 10\n", "ligne 4 illisible : coup 4 3 13 9 12 10" },
        { DEBUT + "coup 5 100 13 9 12 10\n", "ligne 4 illisible : coup 5 100 13 9 12 10" },
        { DEBUT + "coup 5 -3 13 9 12 10\n", "ligne 4 illisible : coup 5 -3 13 9 12 10" },
        { DEBUT + "coup 5 3 13 9 12 10\r\n", "ligne 4 illisible : coup 5 3 13 9 12 10\r" },
        { DEBUT + "passe 1\n", "ligne 4 illisible : passe 1" },
        { DEBUT + "passe\n", "ligne 4 illisible : passe" },
        { DEBUT + "\xc3\xa9tat 1\n", "ligne 4 illisible : \xc3\xa9tat 1" },
        // The count: moves played, passes aside.
        { DEBUT + "coup 5 3 13 9 12 10\npasse 0\ncoup 5 3 12 10 11 10\ncoup 5 3 12 10 11 10\n",
            "3 coups, plus que les 2 d'une partie" },
    };
    // The limit of 2 matters only to the last case, where three moves and a pass are reported as
    // 3.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.first);
        PartieSauvee partie;
        std::string erreur;
        EXPECT_FALSE(LirePartieSauvee(c.first, 2, partie, erreur));
        EXPECT_EQ(erreur, c.second);
    }
    // A line refused stops the reading before the count is made.
    PartieSauvee partie;
    std::string erreur;
    EXPECT_FALSE(LirePartieSauvee(DEBUT
            + "coup 5 3 13 9 12 10\ncoup 5 3 13 9 12 10\n"
              "coup 5 3 13 9 12 10\nfin\n",
        2, partie, erreur));
    EXPECT_EQ(erreur, "ligne 7 illisible : fin");
}

} // namespace
