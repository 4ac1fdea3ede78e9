// The star's geometry, filled once, against the board's own walks: the step order of
// SimpleDepl, the rays incrij walks in the jump search's order, the lines, the rows to goal and
// the record's square numbers as memorise_coup writes them.
#include "board/dames.h"
#include "board/geometrie.h"
#include "record/coups.h"

#include <gtest/gtest.h>

#include <string>

TEST(Geometrie, HolesAndStepsAreThoseOfTheBoard)
{
    Damier vide;
    int n = 0;
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++) {
            const bool trou = vide.Plateau[i][j] == TROU_VIDE;
            EXPECT_EQ(GEO.Indice(j, i), trou ? n : AUCUN) << j << "," << i;
            n += trou;
        }
    EXPECT_EQ(n, NB_TROUS);
    for (Point hors : { Point(-1, 5), Point(28, 5), Point(13, -1), Point(13, 20) })
        EXPECT_EQ(GEO.Indice(hors.X, hors.Y), AUCUN);

    // On the empty board every neighbour is a step: SimpleDepl lists them in direction order.
    for (int t = 0; t < NB_TROUS; t++) {
        int nb = 0;
        vide.SimpleDepl(GEO.x[t], GEO.y[t], nb);
        int k = 0;
        for (int d = 0; d < NB_DIRECTIONS; d++) {
            if (GEO.voisin[t][d] == AUCUN)
                continue;
            ASSERT_LT(k, nb);
            EXPECT_TRUE(GEO.PointDuTrou(GEO.voisin[t][d]) == MP[k]) << "hole " << t << " dir " << d;
            EXPECT_TRUE(GEO.voisins[t].Contient(GEO.voisin[t][d]));
            k++;
        }
        EXPECT_EQ(k, nb) << "hole " << t;
    }
}

// incrij's walk in the jump search's k-th direction meets the holes of the ray of that direction,
// and the ray runs along its family's line the way the family says.
TEST(Geometrie, RaysAreTheWalksOfTheJumpSearchAlongTheLines)
{
    for (int k = 0; k < NB_DIRECTIONS; k++) {
        const int d = ORDRE_SAUTS[k];
        const int f = FAMILLE[d];
        const int signe = CROISSANT[d] ? 1 : -1;
        EXPECT_EQ(PAS[d][0], signe * AVANCE[f][0]) << "direction " << d;
        EXPECT_EQ(PAS[d][1], signe * AVANCE[f][1]) << "direction " << d;
        for (int t = 0; t < NB_TROUS; t++) {
            int i = GEO.y[t], j = GEO.x[t], l = 0;
            for (incrij(i, j, SENS[d]); GEO.Indice(j, i) != AUCUN; incrij(i, j, SENS[d])) {
                ASSERT_LT(l, GEO.longueurRayon[t][d]) << "hole " << t << " dir " << d;
                EXPECT_EQ(GEO.rayon[t][d][l], GEO.Indice(j, i));
                EXPECT_TRUE(GEO.rayonTrous[t][d].Contient(GEO.Indice(j, i)));
                const int u = GEO.rayon[t][d][l];
                EXPECT_EQ(GEO.ligne[u][f], GEO.ligne[t][f]);
                EXPECT_EQ(GEO.rang[u][f], GEO.rang[t][f] + signe * (l + 1));
                EXPECT_EQ(GEO.trouLigne[f][GEO.ligne[u][f]][GEO.rang[u][f]], u);
                l++;
            }
            EXPECT_EQ(l, GEO.longueurRayon[t][d]) << "hole " << t << " dir " << d;
        }
    }
}

// A piece's own count of rows to its goal, and the thresholds of the end of the game.
TEST(Geometrie, RowsToGoalAreThePiecesOwn)
{
    Rizev_Virovoves jeu;
    for (int t = 0; t < NB_TROUS; t++)
        for (int numero : { 0, 5 }) {
            Pion p = jeu.pions[numero * 10];
            p.Placer(GEO.y[t], GEO.x[t]);
            EXPECT_EQ(-p.EvaluePosition(), DistanceBut(numero, GEO.y[t]));
            EXPECT_EQ(GEO.distanceBut[numero == 0 ? 0 : 1][t], DistanceBut(numero, GEO.y[t]));
        }
    struct {
        int ligne, numero, distance;
    } cas[] = { { 1, 0, 17 }, { 4, 0, 14 }, { 14, 0, 4 }, { 17, 0, 1 }, { 17, 5, 17 },
        { 14, 5, 14 }, { 4, 5, 4 }, { 1, 5, 1 } };
    for (auto& c : cas)
        EXPECT_EQ(DistanceBut(c.numero, c.ligne), c.distance) << c.ligne << " " << c.numero;
}

// The record's items name the squares of the pieces of sides 0 and 5 by the geometry's numbers,
// at the start and after a piece of each side has moved to the middle.
TEST(Geometrie, SquareNumbersAreThoseOfTheRecord)
{
    InitCoups();
    Rizev_Virovoves jeu;
    jeu.memorise_coup(0, 0, 0, 0);
    jeu.DeplacerPion(6, 10, 8);
    jeu.DeplacerPion(53, 14, 10);
    jeu.memorise_coup(0, 0, 0, 0);
    Rizev_Virovoves depart;
    for (int r = 0; r < 2; r++) {
        const Rizev_Virovoves& g = r == 0 ? depart : jeu;
        std::string attendu = "0 0 0 0  ";
        for (int t = 0; t < NB_TROUS; t++) {
            const int code = g.damier.Plateau[GEO.y[t]][GEO.x[t]];
            if ((code >= 0 && code < 10) || (code >= 50 && code < 60))
                attendu += (code >= 50 ? "r" : "b") + std::to_string(GEO.carre[t]) + " ";
            EXPECT_EQ(GEO.carre[t] != 0, CaseNumerotee(depart.damier.Plateau[GEO.y[t]][GEO.x[t]]));
            if (GEO.carre[t]) {
                EXPECT_EQ(GEO.trouDuCarre[GEO.carre[t] - 1], t);
            }
        }
        EXPECT_STREQ(coups[r].c_str(), attendu.c_str()) << "record " << r;
    }
    InitCoups();
}
