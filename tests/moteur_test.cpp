// The fast search against the plain one: same moves, scores, draws, dots and side effects.
#include "game/moteur.h"
#include "record/coups.h"
#include "tests/aides.h"
#include "tests/reference_recherche.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Jeu = std::unique_ptr<Rizev_Virovoves>;

Jeu Copie(const Rizev_Virovoves& jeu) { return std::make_unique<Rizev_Virovoves>(jeu); }

// The holes of rows `de` to `a`, in reading order.
std::vector<Point> TrousDesLignes(int de, int a)
{
    Damier vide;
    std::vector<Point> t;
    for (int i = de; i <= a; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            if (vide.Plateau[i][j] == TROU_VIDE)
                t.push_back(Point(j, i));
    return t;
}

void ExpectMemeEtat(const Rizev_Virovoves& a, const Rizev_Virovoves& b, const std::string& nom)
{
    for (int i = 0; i < NB_LIGNES; i++)
        for (int j = 0; j < NB_COLONNES; j++)
            ASSERT_EQ(a.damier.Plateau[i][j], b.damier.Plateau[i][j])
                << nom << " cell " << j << "," << i;
    for (int n = 0; n < NB_PIONS; n++) {
        const Pion &p = a.pions[n], &q = b.pions[n];
        ASSERT_TRUE(p.position == q.position) << nom << " piece " << n;
        ASSERT_EQ(p.nbmouvementspossibles, q.nbmouvementspossibles) << nom << " piece " << n;
        for (int k = 0; k < NB_MOUVEMENTS; k++)
            ASSERT_TRUE(p.mouvementspossibles[k] == q.mouvementspossibles[k])
                << nom << " piece " << n << " entry " << k;
    }
}

struct Recherche {
    int max, niveau, premierappel, coups;
};

// Runs both searches through ChoisirMeilleurCoup on copies of `jeu` from the same seed, the plain
// one swapped in for the first, and checks that nothing a caller can see differs: the move or
// score, the piece, the dots, the draws taken, and the game afterwards.
void Comparer(
    const Rizev_Virovoves& jeu, int camp, Recherche r, unsigned graine, const std::string& nom)
{
    Jeu a = Copie(jeu), b = Copie(jeu);
    nbcoups = r.coups;
    int pionA = 77, pionB = 77;

    srand(graine);
    testing::internal::CaptureStdout();
    Point ra;
    {
        RechercheRemplacee simple;
        ra = a->ChoisirMeilleurCoup(camp, pionA, r.max, r.niveau, r.premierappel);
    }
    std::string sortieA = testing::internal::GetCapturedStdout();
    int suiteA = rand();

    srand(graine);
    testing::internal::CaptureStdout();
    Point rb = b->ChoisirMeilleurCoup(camp, pionB, r.max, r.niveau, r.premierappel);
    std::string sortieB = testing::internal::GetCapturedStdout();
    int suiteB = rand();
    nbcoups = 0;

    EXPECT_EQ(ra.X, rb.X) << nom;
    EXPECT_EQ(ra.Y, rb.Y) << nom;
    EXPECT_EQ(pionA, pionB) << nom;
    EXPECT_EQ(sortieA, sortieB) << nom;
    EXPECT_EQ(suiteA, suiteB) << nom << ": a different number of draws";
    ExpectMemeEtat(*a, *b, nom);
}

// A game played by the fast search from seed `graine`, a copy of every position kept with the
// side to move and the number of moves made.
struct Position {
    Jeu jeu;
    int camp, coups;
};

std::vector<Position> Partie(unsigned graine, int coupsMax)
{
    std::vector<Position> positions;
    srand(graine);
    auto jeu = std::make_unique<Rizev_Virovoves>();
    int camp = rand() % 2 ? 0 : 5;
    for (int coups = 0; coups < coupsMax; coups++) {
        positions.push_back({ Copie(*jeu), camp, coups });
        if (jeu->JoueurGagne(0) || jeu->JoueurGagne(5))
            break;
        nbcoups = coups;
        int no_pion = camp * 10;
        testing::internal::CaptureStdout();
        Point d = ChoisirMeilleurCoupRapide(
            *jeu, camp, no_pion, 1, jeu->JoueurGagnePresque(camp) ? 3 : 2, 1);
        testing::internal::GetCapturedStdout();
        if (d == Point())
            break;
        jeu->DeplacerPion(no_pion, d.X, d.Y);
        camp = 5 - camp;
    }
    nbcoups = 0;
    return positions;
}

TEST(DamierCompact, ListsMatchDeplPosOnPlayedAndScatteredPositions)
{
    std::vector<Jeu> jeux;
    for (auto& p : Partie(3, 90))
        jeux.push_back(std::move(p.jeu));
    // The two playing sides scattered over the whole star, so long chains and repeats abound.
    srand(99);
    std::vector<Point> trous = TrousDesLignes(0, NB_LIGNES - 1);
    for (int essai = 0; essai < 200; essai++) {
        auto jeu = std::make_unique<Rizev_Virovoves>();
        Disperser(*jeu, trous);
        // Leftover marks count as free on a path and are no destination.
        if (essai % 4 == 0)
            for (int m = 0; m < 6; m++) {
                Point c = trous[rand() % trous.size()];
                if (jeu->damier.Plateau[c.Y][c.X] == TROU_VIDE)
                    jeu->damier.Plateau[c.Y][c.X] = m % 2 ? MARQUE_POSSIBLE : MARQUE_PASSAGE;
            }
        jeux.push_back(std::move(jeu));
    }

    int repetitions = 0;
    for (size_t j = 0; j < jeux.size(); j++) {
        Rizev_Virovoves& jeu = *jeux[j];
        DamierCompact compact(jeu.damier);
        DamierCompact avant(compact);
        for (int n : { 0, 3, 7, 9, 50, 52, 55, 59 }) {
            Pion p(jeu.pions[n]);
            Damier plateau(jeu.damier);
            jeu.DeplPos(p);
            jeu.damier = plateau;
            uint8_t liste[NB_MOUVEMENTS];
            int nb = compact.Destinations(DamierCompact::Indice(p.position.X, p.position.Y), liste);
            ASSERT_EQ(nb, p.nbmouvementspossibles) << "position " << j << " piece " << n;
            for (int k = 0; k < nb; k++) {
                Point c = DamierCompact::Carre(liste[k]);
                ASSERT_TRUE(c == p.mouvementspossibles[k])
                    << "position " << j << " piece " << n << " entry " << k;
                for (int m = 0; m < k; m++)
                    repetitions += liste[m] == liste[k];
            }
            EXPECT_EQ(compact.Immobile(DamierCompact::Indice(p.position.X, p.position.Y)), nb == 0);
            ASSERT_TRUE(compact == avant) << "board changed, position " << j;
        }
    }
    EXPECT_GT(repetitions, 0) << "no repeated landing was exercised";
}

TEST(DamierCompact, AFullListDropsTheRestLikeDeplPos)
{
    // A piece in the centre, every hole between two of its landing squares filled: the jump
    // graph is the whole lattice, so nearly every landing is listed many times and the list fills.
    Rizev_Virovoves jeu;
    jeu.damier = Damier();
    const int x0 = 13, y0 = 9;
    for (Point c : TrousDesLignes(0, NB_LIGNES - 1)) {
        // Coordinates along right (2, 0) and down-right (1, 1); landings have both even.
        int b = c.Y - y0, a = (c.X - x0 - b) / 2;
        if (a % 2 != 0 || b % 2 != 0)
            jeu.damier.Plateau[c.Y][c.X] = 30;
    }
    jeu.damier.Plateau[y0][x0] = 0;
    jeu.pions[0].Placer(y0, x0);
    Pion p(jeu.pions[0]);
    Damier plateau(jeu.damier);
    jeu.DeplPos(p);
    ASSERT_EQ(p.nbmouvementspossibles, NB_MOUVEMENTS);
    DamierCompact compact(plateau);
    uint8_t liste[NB_MOUVEMENTS];
    ASSERT_EQ(compact.Destinations(DamierCompact::Indice(x0, y0), liste), NB_MOUVEMENTS);
    for (int m = 0; m < NB_MOUVEMENTS; m++)
        EXPECT_TRUE(DamierCompact::Carre(liste[m]) == p.mouvementspossibles[m]) << m;
}

TEST(DamierCompact, AListKeptAfterChangesIsTheListOfTheNewBoard)
{
    // Boards from played games, changed by one to three moves of any piece to any empty hole.
    std::vector<Jeu> jeux;
    for (auto& p : Partie(5, 80))
        jeux.push_back(std::move(p.jeu));
    srand(17);
    std::vector<Point> trous = TrousDesLignes(0, NB_LIGNES - 1);
    int gardees = 0, revues = 0;
    for (size_t j = 0; j < jeux.size(); j++) {
        for (int essai = 0; essai < 20; essai++) {
            Rizev_Virovoves jeu(*jeux[j]);
            DamierCompact compact(jeu.damier);
            int n = (essai % 2 ? 50 : 0) + rand() % 10;
            int depart = DamierCompact::Indice(jeu.pions[n].position.X, jeu.pions[n].position.Y);
            uint8_t avant[NB_MOUVEMENTS], apres[NB_MOUVEMENTS];
            DamierCompact::Parcours parcours;
            int nbAvant = compact.Destinations(depart, avant, parcours);
            int changes[6];
            int nbChanges = 0;
            for (int m = 1 + rand() % 3; m > 0; m--) {
                int mobile = (rand() % 2 ? 50 : 0) + rand() % 10;
                if (mobile == n)
                    continue;
                Point vers = trous[rand() % trous.size()];
                if (compact.vides.Contient(DamierCompact::Indice(vers.X, vers.Y))) {
                    Point de = jeu.pions[mobile].position;
                    changes[nbChanges++] = DamierCompact::Indice(de.X, de.Y);
                    changes[nbChanges++] = DamierCompact::Indice(vers.X, vers.Y);
                    jeu.DeplacerPion(mobile, vers.X, vers.Y);
                    compact.Deplacer(changes[nbChanges - 2], changes[nbChanges - 1]);
                }
            }
            bool lue = false;
            for (int k = 0; k < nbChanges; k++)
                lue = lue || parcours.lues.Contient(changes[k]);
            DamierCompact copie(compact);
            if (!compact.Inchange(parcours, changes, nbChanges))
                continue;
            ASSERT_TRUE(compact == copie);
            int nbApres = compact.Destinations(depart, apres);
            ASSERT_EQ(nbApres, nbAvant) << "position " << j << " piece " << n;
            for (int k = 0; k < nbAvant; k++)
                ASSERT_EQ(apres[k], avant[k])
                    << "position " << j << " piece " << n << " entry " << k;
            gardees++;
            revues += lue;
        }
    }
    // Lists kept although a walk read a changed hole, not only the untouched ones.
    EXPECT_GT(revues, 50);
    EXPECT_GT(gardees, revues);
}

TEST(Moteur, SameChoicesAsThePlainSearchOverPlayedGames)
{
    struct Cas {
        unsigned graine;
        int coups;
    } parties[] = { { 11, 70 }, { 2024, 50 } };
    int compares = 0;
    for (auto& partie : parties) {
        std::vector<Position> positions = Partie(partie.graine, partie.coups);
        for (size_t k = 0; k < positions.size(); k += 7) {
            const Position& p = positions[k];
            std::string nom
                = "game " + std::to_string(partie.graine) + " move " + std::to_string(k);
            // Around the 10-move threshold of the blocked rule, and both kinds of level.
            Recherche recherches[] = {
                { 1, 2, 1, p.coups },
                { 0, 2, 0, p.coups + 1 },
                { 1, 1, 0, p.coups + 9 },
            };
            for (auto& r : recherches) {
                Comparer(*p.jeu, p.camp, r, 1000 + k, nom + " niveau " + std::to_string(r.niveau));
                compares++;
            }
        }
    }
    EXPECT_GT(compares, 10);
}

TEST(Moteur, SameChoicesAtDepthThreeInTheEndgame)
{
    // The turns of a played game that searched three plies, each with another kind of call.
    std::vector<Position> positions = Partie(23, 300);
    std::vector<const Position*> fins;
    for (auto& p : positions)
        if (p.jeu->JoueurGagnePresque(p.camp))
            fins.push_back(&p);
    ASSERT_GE(fins.size(), 8u);
    struct {
        size_t rang;
        int max, premierappel, coups;
    } cas[] = {
        { 0, 1, 1, -1 }, // as the turn calls it
        { 2, 0, 0, -1 }, // a minimising outermost level
        { 4, 1, 0, 5 }, // the blocked rule not yet in force
        { fins.size() - 1, 1, 1, -1 }, // the last turn: one move from the end
    };
    for (auto& c : cas) {
        const Position& p = *fins[c.rang];
        Comparer(*p.jeu, p.camp, { c.max, 3, c.premierappel, c.coups < 0 ? p.coups : c.coups },
            100 + c.rang, "game 23 move " + std::to_string(p.coups));
    }
}

TEST(Moteur, SameChoicesAtTheEdges)
{
    struct Cas {
        const char* nom;
        int camp;
        Recherche r;
    };
    Cas cas[] = {
        { "start, both sides blocked at home", 0, { 1, 2, 1, 11 } },
        { "start, blocked rule not yet in force", 5, { 1, 2, 1, 10 } },
        { "start, minimising outermost level", 0, { 0, 2, 0, 11 } },
    };
    for (auto& c : cas)
        Comparer(Rizev_Virovoves(), c.camp, c.r, 5, c.nom);

    // Side 0 one step from its goal: the outermost level returns at the finishing move, and
    // a deeper maximising level scores it 4000.
    auto presque = std::make_unique<Rizev_Virovoves>(
        PlacerCamps({ Point(13, 17), Point(12, 16), Point(14, 16), Point(11, 15), Point(13, 15),
                        Point(15, 15), Point(10, 14), Point(12, 14), Point(14, 14), Point(15, 13) },
            { Point(13, 1), Point(12, 2), Point(14, 2), Point(11, 3), Point(13, 3), Point(15, 3),
                Point(10, 4), Point(12, 4), Point(14, 4), Point(11, 7) }));
    Comparer(*presque, 0, { 1, 2, 1, 50 }, 1, "finishing move at the outermost level");
    Comparer(*presque, 0, { 1, 3, 0, 50 }, 2, "finishing move below");
    Comparer(*presque, 5, { 1, 3, 1, 50 }, 3, "the other side may finish in two");
    // Side 0 has already finished: its first move that stays home ends the search.
    presque->DeplacerPion(9, 16, 14);
    Comparer(*presque, 0, { 1, 2, 1, 50 }, 4, "side already home");

    // Side 5 walled in at home by idle pieces: with fewer than 11 moves recorded it has no answer
    // at all and a minimising level is worth 2000; later it counts as blocked.
    auto mure = std::make_unique<Rizev_Virovoves>();
    Point murs[] = { Point(9, 13), Point(11, 13), Point(13, 13), Point(15, 13), Point(17, 13),
        Point(8, 12), Point(10, 12), Point(12, 12), Point(14, 12), Point(16, 12), Point(18, 12) };
    for (int k = 0; k < 11; k++)
        mure->DeplacerPion(10 + k, murs[k].X, murs[k].Y);
    Comparer(*mure, 0, { 1, 2, 1, 5 }, 6, "walled in");
    Comparer(*mure, 0, { 1, 2, 1, 20 }, 6, "walled in and blocked");

    // Pieces put on spacer cells never move; one in side 5's point counts as stuck at home.
    auto decale = std::make_unique<Rizev_Virovoves>();
    decale->DeplacerPion(4, 13, 10);
    decale->DeplacerPion(55, 14, 15);
    Comparer(*decale, 0, { 1, 2, 1, 20 }, 10, "pieces on spacers, blocked rule");
    Comparer(*decale, 5, { 1, 2, 1, 5 }, 11, "pieces on spacers");

    // Marks left by a display before a direct call hide squares from the first piece only.
    auto marque = std::make_unique<Rizev_Virovoves>();
    marque->DeplPossibles(4, 10);
    Comparer(*marque, 0, { 1, 2, 1, 0 }, 9, "possible marks at entry");
}

} // namespace

// The seam: ChoisirMeilleurCoup plays the search swapped in, and the fast one comes back after.
TEST(Moteur, PlaysTheSwappedSearchUntilTheGuardGoes)
{
    static int appels;
    appels = 0;
    Rizev_Virovoves jeu;
    int no = 0;
    {
        RechercheRemplacee espion([](Rizev_Virovoves&, int, int& no_pion, int, int, int) {
            appels++;
            no_pion = 3;
            return Point(13, 5);
        });
        EXPECT_TRUE(jeu.ChoisirMeilleurCoup(0, no, 1, 2, 1) == Point(13, 5));
        EXPECT_EQ(no, 3);
        EXPECT_EQ(appels, 1);
    }
    EXPECT_EQ(rechercheMeilleurCoup, &ChoisirMeilleurCoupRapide);
}
