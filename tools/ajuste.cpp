// Fits the strong player's evaluation terms to game results (a Texel-style fit): self-play games
// of the strong player give positions labelled with the result, and a logistic regression finds
// the weights under which the evaluation best predicts who wins.
//
//   ajuste parties FICHIER N NOEUDS GRAINE [VERSION]
//                                            plays N games of the strong player's version
//                                            (ParametresDeVersion; the current one by default),
//                                            appends their positions to FICHIER (the
//                                            player's messages go to standard output)
//   ajuste poids FICHIER...                  fits the terms on the positions of the files
//
// A positions file has a line per position: the camp to move (0 or 1), its result (0, 1 or 2
// half points) and the holes of camp 0's ten pieces, then camp 1's. Each game opens with
// OUVERTURE random moves, which the file leaves out.
#include "game/conduite.h"
#include "game/fort_evaluation.h"
#include "game/fort_position.h"
#include "record/coups.h"
#include "text/entier.h"
#include "tools/joueurs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The programs' switches: no window, no shell toolkit.
int TCLTK = 0;
int UNIX = 0;

namespace {

// Random moves that open each game, so that the searches, which ignore rand(), play distinct games.
const int OUVERTURE = 8;

// A position as the file holds it: the side to move, the result for it (0, 1 or 2 half points)
// and the holes of camps 0 and 1.
struct Echantillon {
    int trait;
    int resultat;
    uint8_t trous[2][10];
};

bool LireEntier(const char* texte, long& n)
{
    int v;
    if (!LireEntierDecimal(texte, 0, 1 << 30, v, Signe::SANS_SIGNE))
        return false;
    n = v;
    return true;
}

int Parties(const char* nom, long n, long noeuds, long graine, long version)
{
    FILE* f = fopen(nom, "ab");
    if (!f) {
        fprintf(stderr, "ajuste : impossible d'ouvrir \"%s\"\n", nom);
        return 1;
    }
    static Rizev_Virovoves jeu;
    ReglagesFort reglages;
    reglages.budgetMs = 0;
    reglages.noeudsMax = noeuds;
    reglages.parametres = ParametresDeVersion(static_cast<int>(version));
    for (long i = 0; i < n; i++) {
        const unsigned g = static_cast<unsigned>(graine + i);
        jeu.InitRizev_Virovoves();
        InitCoups();
        srand(g);
        Ressources r { std::mt19937(g), reglages };
        std::vector<Echantillon> vus;
        const ResultatConduite fin = ConduirePartie(jeu, 0, [&](int numero, int faits) {
            if (faits >= OUVERTURE) {
                fort::Position p;
                p.Charger(jeu);
                Echantillon e;
                e.trait = fort::Camp(numero);
                e.resultat = 1;
                memcpy(e.trous, p.trous, sizeof e.trous);
                vus.push_back(e);
            }
            return JouerCoup(
                faits < OUVERTURE ? TypeJoueur::HASARD : TypeJoueur::FORT, jeu, numero, r);
        });
        for (Echantillon& e : vus) {
            if (fin.gagnant >= 0)
                e.resultat = fort::Camp(fin.gagnant) == e.trait ? 2 : 0;
            fprintf(f, "%d %d", e.trait, e.resultat);
            for (int c = 0; c < 2; c++)
                for (int k = 0; k < 10; k++)
                    fprintf(f, " %d", e.trous[c][k]);
            fputc('\n', f);
        }
        fflush(f);
        fprintf(stderr, "partie %ld : %d coups, gagnant %d\n", i, fin.coups, fin.gagnant);
    }
    InitCoups();
    return fclose(f) == 0 ? 0 : 1;
}

// The terms, from the view of the side to move: its value minus the opponent's. RETARD1 to
// RETARD5 are the lag beyond one to five rows; the evaluation uses one of them.
enum Terme {
    RANGS,
    CENTRE,
    RETARD1,
    RETARD2,
    RETARD3,
    RETARD4,
    RETARD5,
    ENFERME,
    TRAIT,
    MAISON,
    BUT,
    ECART2,
    RETARD3_MAISON,
    RETARD3_SORTIS,
    CENTRE_SORTIS,
    NB_TERMES
};
const char* const NOMS_TERMES[NB_TERMES]
    = { "rangs", "centre", "retard1", "retard2", "retard3", "retard4", "retard5", "enferme",
          "trait", "maison", "but", "ecart2", "retard3-maison", "retard3-sortis", "centre-sortis" };

// Per piece, its row distance and columns off the middle: a class of holes that the two camps,
// and left and right, share.
const int NB_CLASSES = 19 * 13;
int Classe(int c, int h)
{
    return fort::Distance(c, h) * 13 + abs(GEO.x[h] - fort::COLONNE_MILIEU);
}

void Termes(fort::Position& p, int c, double* t)
{
    using namespace fort;
    double v[2][NB_TERMES] = {};
    for (int s = 0; s < 2; s++) {
        int pire = 0, centre = 0, centreSortis = 0;
        double ecart2 = 0;
        const double moyenne = p.distance[s] / 10.0;
        for (int k = 0; k < 10; k++) {
            const int h = p.trous[s][k];
            const int d = Distance(s, h);
            pire = d > pire ? d : pire;
            if (d > DISTANCE_BUT)
                centre += abs(GEO.x[h] - COLONNE_MILIEU);
            if (d > DISTANCE_BUT && d < DISTANCE_MAISON)
                centreSortis += abs(GEO.x[h] - COLONNE_MILIEU);
            if (d > moyenne)
                ecart2 += (d - moyenne) * (d - moyenne);
        }
        v[s][RANGS] = -p.distance[s];
        v[s][CENTRE] = -centre;
        v[s][CENTRE_SORTIS] = -centreSortis;
        for (int tol = 1; tol <= 5; tol++) {
            const int retard = 10 * pire - p.distance[s] - 10 * tol;
            v[s][RETARD1 + tol - 1] = retard > 0 ? -(retard / 10) : 0;
        }
        v[s][ENFERME] = static_cast<double>(Enferme(p, 1 - s, RegleEnfermement(ParametresFort())));
        v[s][MAISON] = -p.aLaMaison[s];
        v[s][BUT] = p.dansBut[s];
        v[s][ECART2] = -ecart2;
        // The lag while the side still has pieces at home, and once they are all out.
        v[s][p.aLaMaison[s] > 0 ? RETARD3_MAISON : RETARD3_SORTIS] = v[s][RETARD3];
    }
    for (int i = 0; i < NB_TERMES; i++)
        t[i] = v[c][i] - v[1 - c][i];
    t[TRAIT] = 1;
    for (int k = 0; k < 10; k++) {
        t[NB_TERMES + Classe(c, p.trous[c][k])] += 1;
        t[NB_TERMES + Classe(1 - c, p.trous[1 - c][k])] -= 1;
    }
}

bool Lire(const char* nom, std::vector<Echantillon>& tous)
{
    FILE* f = fopen(nom, "rb");
    if (!f) {
        fprintf(stderr, "ajuste : impossible de lire \"%s\"\n", nom);
        return false;
    }
    Echantillon e;
    int t[20];
    while (fscanf(f, "%d %d", &e.trait, &e.resultat) == 2) {
        const bool entete = (e.trait == 0 || e.trait == 1) && e.resultat >= 0 && e.resultat <= 2;
        for (int i = 0; i < 20; i++)
            if (!entete || fscanf(f, "%d", &t[i]) != 1 || t[i] < 0 || t[i] >= NB_TROUS) {
                fclose(f);
                fprintf(stderr, "ajuste : \"%s\" : position illisible\n", nom);
                return false;
            }
        for (int i = 0; i < 20; i++)
            e.trous[i / 10][i % 10] = static_cast<uint8_t>(t[i]);
        tous.push_back(e);
    }
    fclose(f);
    return true;
}

// Logistic regression by Newton's method on the chosen terms; prints the weights in tenths of a
// row and returns the logit of a tenth. Without the rows term the weights are converted with
// logitDixieme, another fit's.
double Ajuster(const std::vector<std::vector<double>>& x, const std::vector<double>& y,
    const std::vector<int>& choisis, double logitDixieme)
{
    const int m = static_cast<int>(choisis.size());
    std::vector<double> w(m, 0.0);
    double perte = 0;
    for (int iter = 0; iter < 25; iter++) {
        std::vector<double> g(m, 0.0), h(m * m, 0.0);
        perte = 0;
        for (size_t i = 0; i < x.size(); i++) {
            double z = 0;
            for (int a = 0; a < m; a++)
                z += w[a] * x[i][choisis[a]];
            const double q = 1 / (1 + exp(-z));
            perte += -(y[i] * log(q + 1e-12) + (1 - y[i]) * log(1 - q + 1e-12));
            for (int a = 0; a < m; a++) {
                g[a] += (q - y[i]) * x[i][choisis[a]];
                for (int b = 0; b < m; b++)
                    h[a * m + b] += q * (1 - q) * x[i][choisis[a]] * x[i][choisis[b]];
            }
        }
        for (int a = 0; a < m; a++)
            h[a * m + a] += 1e-6 * x.size();
        // Solve h d = g by Gaussian elimination.
        std::vector<double> d = g;
        for (int a = 0; a < m; a++) {
            int piv = a;
            for (int b = a + 1; b < m; b++)
                if (fabs(h[b * m + a]) > fabs(h[piv * m + a]))
                    piv = b;
            for (int k = 0; k < m; k++)
                std::swap(h[a * m + k], h[piv * m + k]);
            std::swap(d[a], d[piv]);
            for (int b = a + 1; b < m; b++) {
                const double f = h[b * m + a] / h[a * m + a];
                for (int k = a; k < m; k++)
                    h[b * m + k] -= f * h[a * m + k];
                d[b] -= f * d[a];
            }
        }
        for (int a = m - 1; a >= 0; a--) {
            for (int k = a + 1; k < m; k++)
                d[a] -= h[a * m + k] * d[k];
            d[a] /= h[a * m + a];
        }
        for (int a = 0; a < m; a++)
            w[a] -= d[a];
    }
    printf("perte moyenne %.5f ;", perte / x.size());
    // Weights in tenths of a row: the rows term is 10 when it is among the chosen.
    double echelle = logitDixieme > 0 ? 1 / logitDixieme : 1;
    for (int a = 0; a < m; a++)
        if (choisis[a] == RANGS)
            echelle = 10 / w[a];
    for (int a = 0; a < m; a++)
        if (choisis[a] < NB_TERMES)
            printf(" %s %.2f", NOMS_TERMES[choisis[a]], w[a] * echelle);
        else
            printf("%s d%d/c%d %.1f", (choisis[a] - NB_TERMES) % 13 == 0 ? "\n" : "",
                (choisis[a] - NB_TERMES) / 13, (choisis[a] - NB_TERMES) % 13, w[a] * echelle);
    printf(" (logit par dixieme %.5f)\n", 1 / echelle);
    std::vector<int> table(NB_CLASSES, 0);
    bool avecTable = false;
    for (int a = 0; a < m; a++)
        if (choisis[a] >= NB_TERMES) {
            table[choisis[a] - NB_TERMES] = static_cast<int>(lround(w[a] * echelle));
            avecTable = true;
        }
    if (avecTable)
        for (int d = 0; d < 19; d++) {
            printf("{");
            for (int k = 0; k < 13; k++)
                printf(" %d,", table[d * 13 + k]);
            printf(" },\n");
        }
    return 1 / echelle;
}

int Poids(int argc, char** argv)
{
    std::vector<Echantillon> tous;
    for (int i = 2; i < argc; i++)
        if (!Lire(argv[i], tous))
            return 1;
    // The other sides' pieces, which never move: the start position's taken holes without the
    // two camps'.
    static Rizev_Virovoves jeu;
    jeu.InitRizev_Virovoves();
    fort::Position depart;
    depart.Charger(jeu);
    Trous fixes = depart.pris;
    for (int c = 0; c < 2; c++)
        for (int k = 0; k < 10; k++)
            fixes.Retirer(depart.trous[c][k]);
    std::vector<std::vector<double>> x;
    std::vector<double> y;
    for (const Echantillon& e : tous) {
        fort::Position p;
        memset(&p, 0, sizeof p);
        p.pris = fixes;
        for (int c = 0; c < 2; c++)
            for (int k = 0; k < 10; k++) {
                const int h = e.trous[c][k];
                p.trous[c][k] = static_cast<uint8_t>(h);
                p.pris.Ajouter(h);
                const int d = fort::Distance(c, h);
                p.distance[c] += d;
                p.dansBut[c] += d <= DISTANCE_BUT;
                p.aLaMaison[c] += d >= DISTANCE_MAISON;
            }
        std::vector<double> t(NB_TERMES + NB_CLASSES);
        Termes(p, e.trait, t.data());
        x.push_back(t);
        y.push_back(e.resultat / 2.0);
    }
    printf("%zu positions\n", x.size());
    // Rows alone, with the side to move, the evaluation's terms with the lag counted from one,
    // two or three rows, then the candidates it leaves out: the lag's shape, pieces at home, in
    // the target, the spread behind the mean, the lag apart while pieces are still at home, the
    // columns of the pieces out of both points only.
    const std::vector<int> evaluation = { RANGS, CENTRE, RETARD3, ENFERME, TRAIT };
    const std::vector<std::vector<int>> essais = {
        { RANGS },
        { RANGS, TRAIT },
        { RANGS, CENTRE, RETARD1, ENFERME, TRAIT },
        { RANGS, CENTRE, RETARD2, ENFERME, TRAIT },
        { RANGS, CENTRE, RETARD1, RETARD3, ENFERME, TRAIT },
        { RANGS, CENTRE, RETARD1, RETARD2, RETARD3, RETARD4, RETARD5, ENFERME, TRAIT },
        { RANGS, CENTRE, RETARD3, ENFERME, TRAIT, MAISON },
        { RANGS, CENTRE, RETARD3, ENFERME, TRAIT, BUT },
        { RANGS, CENTRE, RETARD3, ENFERME, TRAIT, ECART2 },
        { RANGS, CENTRE, RETARD3_MAISON, RETARD3_SORTIS, ENFERME, TRAIT },
        { RANGS, CENTRE_SORTIS, RETARD3, ENFERME, TRAIT },
        { RANGS, CENTRE_SORTIS, RETARD3_MAISON, RETARD3_SORTIS, ENFERME, TRAIT },
    };
    for (const std::vector<int>& c : essais)
        Ajuster(x, y, c, 0);
    const double logitDixieme = Ajuster(x, y, evaluation, 0);
    // The hole classes that hold pieces, by row distance then columns.
    std::vector<int> classes;
    for (int k = 0; k < NB_CLASSES; k++) {
        long n = 0;
        for (const auto& t : x)
            n += t[NB_TERMES + k] != 0;
        if (n > 0)
            classes.push_back(NB_TERMES + k);
    }
    // Rows and columns replaced by a worth per class of holes.
    std::vector<int> avecTable = { RETARD3, ENFERME, TRAIT };
    avecTable.insert(avecTable.end(), classes.begin(), classes.end());
    Ajuster(x, y, avecTable, logitDixieme);
    printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    long n, noeuds, graine, version = 0;
    if ((argc == 6 || argc == 7) && strcmp(argv[1], "parties") == 0 && LireEntier(argv[3], n)
        && LireEntier(argv[4], noeuds) && LireEntier(argv[5], graine)
        && (argc == 6 || LireEntier(argv[6], version)))
        return Parties(argv[2], n, noeuds, graine, version);
    if (argc >= 3 && strcmp(argv[1], "poids") == 0)
        return Poids(argc, argv);
    fputs("usage : ajuste parties FICHIER N NOEUDS GRAINE [VERSION] | ajuste poids FICHIER...\n",
        stderr);
    return 2;
}
