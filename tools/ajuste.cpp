// Fits the strong player's evaluation terms to game results (a Texel-style fit): self-play games
// of the strong player give positions labelled with the result, and a logistic regression finds
// the weights under which the evaluation best predicts who wins.
//
//   ajuste parties FICHIER N NOEUDS GRAINE [VERSION]
//                                            plays N games of the strong player's version
//                                            (the tournament's player fort-VERSION; 0, the
//                                            default, is the current one, fort), appends their
//                                            positions to FICHIER, each game whole or not at
//                                            all (the player's messages go to standard output)
//   ajuste poids FICHIER...                  fits the terms on the positions of the files
//
// A positions file has a line per position: the camp to move (0 or 1), its result (0, 1 or 2
// half points) and the holes of camp 0's ten pieces, then camp 1's, all in decimal with one
// space between them. Each game opens with OUVERTURE random moves, which the file leaves out.
#include "game/conduite.h"
#include "game/fort_evaluation.h"
#include "game/fort_position.h"
#include "lsa/terminal.h"
#include "record/coups.h"
#include "text/entier.h"
#include "tools/joueurs.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

// The levers of the tournament's player "fort-<version>" ("fort", the current one, for 0), so
// that a version means the same here as there; false for a version no player plays.
bool ParametresDuJoueur(long version, ParametresFort& parametres)
{
    TypeJoueur t;
    if (!JoueurDeNom(version == 0 ? "fort" : "fort-" + std::to_string(version), t))
        return false;
    parametres = ReglagesDuJoueur(t, ReglagesFort()).parametres;
    return true;
}

// Appends one game's lines whole, or cuts the file back to its size before them: a line cut
// short by a full disk would read as another position, or as none. False, with a message.
bool AjouterPartie(FILE* f, const char* nom, const std::string& lignes)
{
    struct stat etat;
    const bool ordinaire = fstat(fileno(f), &etat) == 0 && S_ISREG(etat.st_mode);
    if (fwrite(lignes.data(), 1, lignes.size(), f) == lignes.size())
        return true;
    const int erreur = errno;
    const bool retabli = ordinaire && ftruncate(fileno(f), etat.st_size) == 0;
    fprintf(stderr,
        "ajuste : \xe9"
        "criture de \"%s\" impossible : %s ; %s\n",
        nom, strerror(erreur),
        retabli || !ordinaire ? "la partie en cours n'y est pas, les pr\xe9"
                                "c\xe9"
                                "dentes y restent"
                              : "il garde une partie incompl\xe8te \xe0 la fin");
    return false;
}

int Parties(const char* nom, long n, long noeuds, long graine, long version)
{
    ReglagesFort reglages;
    reglages.budgetMs = 0;
    reglages.noeudsMax = noeuds;
    if (!ParametresDuJoueur(version, reglages.parametres)) {
        long derniere = 0;
        ParametresFort p;
        while (ParametresDuJoueur(derniere + 1, p))
            derniere++;
        fprintf(stderr,
            "ajuste : version %ld inconnue (0 pour la version actuelle, 1 \xe0 %ld pour les "
            "versions fig\xe9"
            "es)\n",
            version, derniere);
        return 2;
    }
    FILE* f = fopen(nom, "ab");
    if (!f) {
        fprintf(stderr, "ajuste : impossible d'ouvrir \"%s\" : %s\n", nom, strerror(errno));
        return 1;
    }
    // Unbuffered: what a failed write did not write is not written later by fclose, after the
    // file was cut back.
    setvbuf(f, nullptr, _IONBF, 0);
    static Rizev_Virovoves jeu;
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
        std::string lignes;
        for (Echantillon& e : vus) {
            if (fin.gagnant >= 0)
                e.resultat = fort::Camp(fin.gagnant) == e.trait ? 2 : 0;
            lignes += std::to_string(e.trait) + " " + std::to_string(e.resultat);
            for (int c = 0; c < 2; c++)
                for (int k = 0; k < 10; k++)
                    lignes += " " + std::to_string(e.trous[c][k]);
            lignes += '\n';
        }
        if (!AjouterPartie(f, nom, lignes)) {
            fclose(f);
            InitCoups();
            return 1;
        }
        fprintf(stderr, "partie %ld : %d coups, gagnant %d\n", i, fin.coups, fin.gagnant);
    }
    InitCoups();
    if (fclose(f) != 0) {
        fprintf(stderr, "ajuste : fermeture de \"%s\" impossible : %s\n", nom, strerror(errno));
        return 1;
    }
    return 0;
}

// The terms, from the view of the side to move: its value minus the opponent's. The evaluation's
// come from TermesEvaluation (game/fort_evaluation.h), RETARD1 to RETARD5 being its lag beyond
// one to five rows (it uses one of them); the others are candidates it leaves out.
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
    const Enfermement regle = RegleEnfermement(ParametresFort());
    double evaluation[NB_TERMES_MAIN];
    for (int tol = 1; tol <= 5; tol++) {
        TermesEvaluation(p, c, true, tol, regle, evaluation);
        t[RETARD1 + tol - 1] = evaluation[T_RETARD];
    }
    t[RANGS] = evaluation[T_RANGS];
    t[CENTRE] = evaluation[T_CENTRE];
    t[ENFERME] = evaluation[T_ENFERME];
    t[TRAIT] = evaluation[T_TRAIT];
    double v[2][NB_TERMES] = {};
    for (int s = 0; s < 2; s++) {
        int centreSortis = 0;
        double ecart2 = 0;
        const double moyenne = p.distance[s] / 10.0;
        for (int k = 0; k < 10; k++) {
            const int h = p.trous[s][k];
            const int d = Distance(s, h);
            if (d > DISTANCE_BUT && d < DISTANCE_MAISON)
                centreSortis += abs(GEO.x[h] - COLONNE_MILIEU);
            if (d > moyenne)
                ecart2 += (d - moyenne) * (d - moyenne);
        }
        v[s][CENTRE_SORTIS] = -centreSortis;
        v[s][MAISON] = -p.aLaMaison[s];
        v[s][BUT] = p.dansBut[s];
        v[s][ECART2] = -ecart2;
        // The lag while the side still has pieces at home, and once they are all out.
        v[s][p.aLaMaison[s] > 0 ? RETARD3_MAISON : RETARD3_SORTIS]
            = -MesurerCamp(p, s, 3).retard / 10.0;
    }
    for (int i = MAISON; i < NB_TERMES; i++)
        t[i] = v[c][i] - v[1 - c][i];
    for (int k = 0; k < 10; k++) {
        t[NB_TERMES + Classe(c, p.trous[c][k])] += 1;
        t[NB_TERMES + Classe(1 - c, p.trous[1 - c][k])] -= 1;
    }
}

// Reads one line of a positions file, without its '\n', into e: 22 decimal numbers, one space
// between them, a camp and a result in range, twenty distinct holes, none of them a fixed piece's.
bool LireLigne(const std::string& ligne, const Trous& fixes, Echantillon& e)
{
    int v[22];
    size_t debut = 0;
    for (int i = 0; i < 22; i++) {
        const size_t fin = i < 21 ? ligne.find(' ', debut) : ligne.size();
        if (fin == std::string::npos)
            return false;
        const int max = i == 0 ? 1 : i == 1 ? 2 : NB_TROUS - 1;
        if (!LireEntierDecimal(std::string_view(ligne).substr(debut, fin - debut), 0, max, v[i],
                Signe::SANS_SIGNE))
            return false;
        debut = fin + 1;
    }
    e.trait = v[0];
    e.resultat = v[1];
    Trous vus = fixes;
    for (int i = 0; i < 20; i++) {
        if (vus.Contient(v[2 + i]))
            return false;
        vus.Ajouter(v[2 + i]);
        e.trous[i / 10][i % 10] = static_cast<uint8_t>(v[2 + i]);
    }
    return true;
}

// Appends the positions of file nom to tous; false, with a message naming the file and the
// line, when the file cannot be read, holds no position or holds a line that is not one (a cut
// last line included): a fit on part of a file would pass for a fit on all of it.
bool Lire(const char* nom, const Trous& fixes, std::vector<Echantillon>& tous)
{
    FILE* f = fopen(nom, "rb");
    if (!f) {
        fprintf(stderr, "ajuste : impossible de lire \"%s\" : %s\n", nom, strerror(errno));
        return false;
    }
    char* texte = nullptr;
    size_t taille = 0;
    ssize_t lu;
    long numero = 0;
    bool bon = true;
    const size_t avant = tous.size();
    while (bon && (lu = getline(&texte, &taille, f)) >= 0) {
        numero++;
        const bool entiere = lu > 0 && texte[lu - 1] == '\n';
        const std::string ligne(texte, static_cast<size_t>(entiere ? lu - 1 : lu));
        Echantillon e;
        if (entiere && LireLigne(ligne, fixes, e)) {
            tous.push_back(e);
            continue;
        }
        bon = false;
        if (!entiere)
            fprintf(stderr,
                "ajuste : \"%s\", ligne %ld : ligne coup\xe9"
                "e, sans fin de ligne\n",
                nom, numero);
        else
            fprintf(stderr,
                "ajuste : \"%s\", ligne %ld : position illisible (22 entiers attendus : le camp "
                "au trait, 0 ou 1, son r\xe9sultat, 0, 1 ou 2, puis les trous des 20 pions, tous "
                "diff\xe9rents et libres, de 0 \xe0 %d)\n",
                nom, numero, NB_TROUS - 1);
    }
    const int erreur = errno;
    if (bon && ferror(f)) {
        bon = false;
        fprintf(stderr, "ajuste : lecture de \"%s\" impossible : %s\n", nom, strerror(erreur));
    }
    free(texte);
    fclose(f);
    if (bon && tous.size() == avant) {
        bon = false;
        fprintf(stderr, "ajuste : \"%s\" ne contient aucune position\n", nom);
    }
    return bon;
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
    std::vector<Echantillon> tous;
    for (int i = 2; i < argc; i++)
        if (!Lire(argv[i], fixes, tous))
            return 1;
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
    lsa::follow_terminal_encoding();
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
