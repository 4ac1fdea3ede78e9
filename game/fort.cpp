// The strong player. The search keeps the position on the 121 holes of the star, with make and
// unmake, so a node costs no copy of the game; the root's moves come from DeplPos itself.
#include "game/fort.h"

#include "record/coups.h"
#include "record/notation.h"

#include <cassert>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

const int NB_TROUS = 121;
const int AUCUN = -1;
const int NB_SENS = 6;
// The longest straight line of the star holds 13 holes.
const int LONGUEUR_RAYON_MAX = 13;
const int NB_CARRES = 81;
// A piece reaches at most 42 distinct holes (6 steps and the 36 other holes of the quarter its
// jumps keep to), so a side has at most 420 moves.
const int COUPS_CAMP_MAX = 448;
const int PLY_MAX = PROFONDEUR_FORT_MAX + 2;

// Inside the search a side is a camp: 0 for side 0, 1 for side 5.
int Camp(int numero) { return numero == 0 ? 0 : 1; }
int Numero(int camp) { return camp == 0 ? 0 : 5; }

// Rows between a piece and its goal row (18 for side 0, 0 for side 5): 1 to 4 in the target,
// 14 to 17 at home.
int Distance(int camp, int ligne) { return camp == 0 ? 18 - ligne : ligne; }
const int DISTANCE_BUT = 4;
const int DISTANCE_MAISON = 14;

// The holes in reading order, their neighbours and the straight rays from each of them. The
// directions are SimpleDepl's order of steps: up-left, down-left, left, right, up-right,
// down-right.
struct Geometrie {
    int8_t x[NB_TROUS], y[NB_TROUS];
    int16_t trou[NB_LIGNES][NB_COLONNES]; // AUCUN where the cell is not a hole
    int8_t rayon[NB_TROUS][NB_SENS][LONGUEUR_RAYON_MAX]; // the holes met, nearest first
    int8_t longueur[NB_TROUS][NB_SENS];
    uint64_t zobrist[2][NB_TROUS];
    // The hole of square n + 1 of a game record: the holes in reading order but for the 40
    // that sides 1 to 4 hold for the whole game (record/coups.cpp).
    int8_t carre[NB_CARRES];

    Geometrie()
    {
        static const int pas[NB_SENS][2]
            = { { -1, -1 }, { -1, 1 }, { -2, 0 }, { 2, 0 }, { 1, -1 }, { 1, 1 } };
        Damier vide;
        int n = 0;
        for (int i = 0; i < NB_LIGNES; i++)
            for (int j = 0; j < NB_COLONNES; j++) {
                int code = vide.Case(i, j);
                trou[i][j] = AUCUN;
                if (code != HORS_DAMIER && code != ESPACEUR) {
                    assert(n < NB_TROUS);
                    x[n] = static_cast<int8_t>(j);
                    y[n] = static_cast<int8_t>(i);
                    trou[i][j] = static_cast<int16_t>(n++);
                }
            }
        assert(n == NB_TROUS);
        for (int t = 0; t < NB_TROUS; t++)
            for (int d = 0; d < NB_SENS; d++) {
                int i = y[t] + pas[d][1], j = x[t] + pas[d][0], l = 0;
                while (vide.Case(i, j) != HORS_DAMIER) {
                    assert(l < LONGUEUR_RAYON_MAX && trou[i][j] != AUCUN);
                    rayon[t][d][l++] = static_cast<int8_t>(trou[i][j]);
                    i += pas[d][1];
                    j += pas[d][0];
                }
                longueur[t][d] = static_cast<int8_t>(l);
            }
        static Rizev_Virovoves depart;
        int nbCarres = 0;
        for (int t = 0; t < NB_TROUS; t++) {
            int code = depart.damier.Plateau[y[t]][x[t]];
            if (code < 10 || code >= 50) {
                assert(nbCarres < NB_CARRES);
                carre[nbCarres++] = static_cast<int8_t>(t);
            }
        }
        assert(nbCarres == NB_CARRES);
        // A fixed generator, not rand(): the keys must not depend on the look-ahead's draws.
        uint64_t s = 0x9e3779b97f4a7c15ULL;
        for (auto& camp : zobrist)
            for (uint64_t& k : camp) {
                s += 0x9e3779b97f4a7c15ULL;
                uint64_t z = s;
                z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
                z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
                k = z ^ (z >> 31);
            }
    }
};

// Built before main: it depends on nothing but the board's layout.
const Geometrie GEOMETRIE;

inline const Geometrie& Geo() { return GEOMETRIE; }

struct Coup {
    uint8_t pion; // 0-9 within the camp
    uint8_t de, vers;
    int8_t gain; // rows won
};

bool operator==(const Coup& a, const Coup& b) { return a.de == b.de && a.vers == b.vers; }

// The position as the search sees it. The pieces of the four other sides never move, so only
// which holes are taken matters about them.
struct Position {
    bool occupe[NB_TROUS];
    uint8_t trous[2][10];
    int distance[2]; // sum of the ten row distances
    int dansBut[2]; // pieces in the target
    int aLaMaison[2]; // pieces still in their own starting point
    uint64_t cle; // the two camps' holes; the side to move is added by the table's users

    void Charger(const Rizev_Virovoves& jeu)
    {
        const Geometrie& g = Geo();
        // The board, not the pieces, says which holes are taken, as for DeplPos.
        for (int t = 0; t < NB_TROUS; t++)
            occupe[t] = jeu.damier.Plateau[g.y[t]][g.x[t]] >= 0;
        cle = 0;
        for (int c = 0; c < 2; c++) {
            distance[c] = dansBut[c] = aLaMaison[c] = 0;
            for (int k = 0; k < 10; k++) {
                Point q = jeu.pions[Numero(c) * 10 + k].position;
                assert(jeu.damier.Case(q.Y, q.X) == Numero(c) * 10 + k);
                int t = g.trou[q.Y][q.X];
                trous[c][k] = static_cast<uint8_t>(t);
                int d = Distance(c, q.Y);
                distance[c] += d;
                dansBut[c] += d <= DISTANCE_BUT;
                aLaMaison[c] += d >= DISTANCE_MAISON;
                cle ^= g.zobrist[c][t];
            }
        }
    }

    void Jouer(int c, const Coup& m)
    {
        const Geometrie& g = Geo();
        occupe[m.de] = false;
        occupe[m.vers] = true;
        trous[c][m.pion] = m.vers;
        int avant = Distance(c, g.y[m.de]), apres = Distance(c, g.y[m.vers]);
        distance[c] += apres - avant;
        dansBut[c] += (apres <= DISTANCE_BUT) - (avant <= DISTANCE_BUT);
        aLaMaison[c] += (apres >= DISTANCE_MAISON) - (avant >= DISTANCE_MAISON);
        cle ^= g.zobrist[c][m.de] ^ g.zobrist[c][m.vers];
    }

    void Dejouer(int c, const Coup& m)
    {
        Coup inverse = m;
        inverse.de = m.vers;
        inverse.vers = m.de;
        Jouer(c, inverse);
    }

    // The landing of one jump from t in direction d, as Damier::saut finds it: the jumped piece
    // as far away as the landing beyond it, nothing else on the way.
    int Saut(int t, int d) const
    {
        const Geometrie& g = Geo();
        const int8_t* r = g.rayon[t][d];
        int l = g.longueur[t][d];
        int k = 0;
        while (k < l && !occupe[r[k]])
            k++;
        int arrivee = 2 * k + 1;
        if (arrivee >= l)
            return AUCUN;
        for (int m = k + 1; m <= arrivee; m++)
            if (occupe[r[m]])
                return AUCUN;
        return r[arrivee];
    }

    // True when camp c's piece on t has a move that brings it nearer its goal row.
    bool Avance(int c, int t)
    {
        const Geometrie& g = Geo();
        uint8_t liste[NB_TROUS];
        int n = Destinations(t, liste);
        for (int i = 0; i < n; i++)
            if (Distance(c, g.y[liste[i]]) < Distance(c, g.y[t]))
                return true;
        return false;
    }

    // Fills m with camp c's move from `de` to `vers` when c has a piece on `de` and `vers` is
    // empty: enough for a move the table recorded in a position with the same key.
    bool Plausible(int c, int de, int vers, Coup& m) const
    {
        if (de == vers || occupe[vers])
            return false;
        for (int k = 0; k < 10; k++)
            if (trous[c][k] == de) {
                const Geometrie& g = Geo();
                m.pion = static_cast<uint8_t>(k);
                m.de = static_cast<uint8_t>(de);
                m.vers = static_cast<uint8_t>(vers);
                m.gain = static_cast<int8_t>(Distance(c, g.y[de]) - Distance(c, g.y[vers]));
                return true;
            }
        return false;
    }

    // True when camp c has a piece next to hole t.
    bool Voisin(int t, int c) const
    {
        const Geometrie& g = Geo();
        for (int d = 0; d < NB_SENS; d++)
            if (g.longueur[t][d] > 0)
                for (int k = 0; k < 10; k++)
                    if (trous[c][k] == g.rayon[t][d][0])
                        return true;
        return false;
    }

    // The distinct destinations of the piece on hole `depart`: DeplPos's list without its
    // repeats. The jump search enters every landing once and the moving piece is lifted first,
    // which is what the passage marks do on DeplPos's copy of the board.
    int Destinations(int depart, uint8_t* liste)
    {
        const Geometrie& g = Geo();
        // Stamps instead of cleared sets: a hole is in a set when it carries this call's stamp.
        static uint32_t dansListe[NB_TROUS], entre[NB_TROUS];
        static uint32_t tampon = 0;
        if (++tampon == 0) {
            memset(dansListe, 0, sizeof dansListe);
            memset(entre, 0, sizeof entre);
            tampon = 1;
        }
        occupe[depart] = false;
        int nb = 0;
        for (int d = 0; d < NB_SENS; d++)
            if (g.longueur[depart][d] > 0) {
                int v = g.rayon[depart][d][0];
                if (!occupe[v]) {
                    dansListe[v] = tampon;
                    liste[nb++] = static_cast<uint8_t>(v);
                }
            }
        uint8_t pile[NB_TROUS];
        int haut = 0;
        entre[depart] = tampon;
        pile[haut++] = static_cast<uint8_t>(depart);
        while (haut > 0) {
            int t = pile[--haut];
            for (int d = 0; d < NB_SENS; d++) {
                int a = Saut(t, d);
                if (a == AUCUN || entre[a] == tampon)
                    continue;
                entre[a] = tampon;
                pile[haut++] = static_cast<uint8_t>(a);
                if (dansListe[a] != tampon) {
                    dansListe[a] = tampon;
                    liste[nb++] = static_cast<uint8_t>(a);
                }
            }
        }
        occupe[depart] = true;
        return nb;
    }

    int Coups(int c, Coup* coups)
    {
        const Geometrie& g = Geo();
        int nb = 0;
        uint8_t liste[NB_TROUS];
        for (int k = 0; k < 10; k++) {
            int de = trous[c][k];
            int n = Destinations(de, liste);
            int avant = Distance(c, g.y[de]);
            for (int i = 0; i < n; i++) {
                Coup& m = coups[nb++];
                m.pion = static_cast<uint8_t>(k);
                m.de = static_cast<uint8_t>(de);
                m.vers = liste[i];
                m.gain = static_cast<int8_t>(avant - Distance(c, g.y[liste[i]]));
            }
        }
        assert(nb <= COUPS_CAMP_MAX);
        return nb;
    }
};

// The key of the position part of a game record: after the four numbers of the move,
// "b<n>" for a square of side 0 and "r<n>" for side 5. 0 when the text does not read as
// ten squares of each side.
uint64_t CleDuRecord(const char* texte)
{
    const Geometrie& g = Geo();
    const char* c = texte;
    for (int k = 0; k < 4; k++) {
        while (*c == ' ')
            c++;
        if (*c < '0' || *c > '9')
            return 0;
        while (*c >= '0' && *c <= '9')
            c++;
    }
    uint64_t cle = 0;
    int nb[2] = { 0, 0 };
    for (;;) {
        while (*c == ' ')
            c++;
        if (*c == '\0')
            break;
        const int camp = *c == 'b' ? 0 : *c == 'r' ? 1 : -1;
        if (camp < 0)
            return 0;
        c++;
        int n = 0, chiffres = 0;
        for (; *c >= '0' && *c <= '9' && chiffres < 3; c++, chiffres++)
            n = 10 * n + (*c - '0');
        if (chiffres == 0 || n < 1 || n > NB_CARRES || (*c != ' ' && *c != '\0'))
            return 0;
        cle ^= g.zobrist[camp][g.carre[n - 1]];
        nb[camp]++;
    }
    return nb[0] == 10 && nb[1] == 10 ? cle : 0;
}

// A set of position keys, open addressing in a fixed table; 0 is never stored.
class Cles {
public:
    void Vider() { memset(cles_, 0, sizeof cles_); }
    void Ajouter(uint64_t cle)
    {
        if (cle == 0)
            return;
        for (uint64_t i = cle;; i++) {
            uint64_t& c = cles_[i & (TAILLE - 1)];
            if (c == cle)
                return;
            if (c == 0) {
                c = cle;
                return;
            }
        }
    }
    bool Contient(uint64_t cle) const
    {
        for (uint64_t i = cle;; i++) {
            uint64_t c = cles_[i & (TAILLE - 1)];
            if (c == cle)
                return true;
            if (c == 0)
                return false;
        }
    }

private:
    // Four times the record's capacity: the table never fills.
    static const int TAILLE = 4096;
    uint64_t cles_[TAILLE];
};

// Evaluation weights, in tenths of a row.
const int POIDS_RANG = 10;
// Per row that the rearmost piece lags more than RETARD_TOLERE rows behind the side's mean: a
// piece left behind costs a long walk alone at the end.
const int POIDS_RETARD = 8;
const int RETARD_TOLERE = 3;
// Per column off the middle, outside the target: the middle is where the long jumps are.
const int POIDS_CENTRE = 1;
const int COLONNE_MILIEU = 13;
// An opponent's piece still at home, which is our target, that our pieces leave without a way
// forward: it cannot leave, our last piece cannot enter, and the game stalls until the move cap,
// a draw whatever the rows say. Counted once the opponent has at most RESTANTS_ENFERMABLES
// pieces left at home: early on, the pieces at home are held back by their own side.
const int RESTANTS_ENFERMABLES = 4;
const int POIDS_ENFERME = 60;

// What camp c's own pieces are worth, before the opponent's are taken off.
int Bilan(const Position& p, int c)
{
    const Geometrie& g = Geo();
    int pire = 0, centre = 0;
    for (int k = 0; k < 10; k++) {
        int t = p.trous[c][k];
        int d = Distance(c, g.y[t]);
        if (d > pire)
            pire = d;
        if (d > DISTANCE_BUT)
            centre += abs(g.x[t] - COLONNE_MILIEU);
    }
    int retard = 10 * pire - p.distance[c] - 10 * RETARD_TOLERE; // in tenths of a row
    int score = -POIDS_RANG * p.distance[c] - POIDS_CENTRE * centre;
    if (retard > 0)
        score -= POIDS_RETARD * retard / 10;
    return score;
}

// True when camp c holds one of the opponent's last pieces at home without a move forward.
bool Enferme(Position& p, int c)
{
    const Geometrie& g = Geo();
    int o = 1 - c;
    if (p.aLaMaison[o] == 0 || p.aLaMaison[o] > RESTANTS_ENFERMABLES)
        return false;
    for (int k = 0; k < 10; k++) {
        int t = p.trous[o][k];
        if (Distance(o, g.y[t]) >= DISTANCE_MAISON && p.Voisin(t, c) && !p.Avance(o, t))
            return true;
    }
    return false;
}

int Evaluer(Position& p, int c)
{
    return Bilan(p, c) - Bilan(p, 1 - c) - POIDS_ENFERME * Enferme(p, c)
        + POIDS_ENFERME * Enferme(p, 1 - c);
}

// Scores beyond this are wins in a known number of plies.
const int SCORE_GAIN_CONNU = SCORE_FORT_GAGNE - 1000;
const int INFINI = SCORE_FORT_GAGNE + 1;

enum TypeEntree : uint8_t { VIDE, EXACT, MINIMUM, MAXIMUM };

struct Entree {
    uint64_t cle;
    int16_t score;
    int8_t profondeur;
    uint8_t type;
    uint8_t de, vers;
};

const int BITS_TABLE = 17;
// Nodes between two looks at the clock: about a millisecond's work, so the budget is kept
// closely at a small cost.
const long PAS_HORLOGE = 256;
const uint64_t TRAIT_CAMP_1 = 0x5bd1e9955bd1e995ULL;

// One search at a time; its tables are static so that the search never touches the heap.
class Recherche {
public:
    Position p;
    long noeuds = 0;
    long noeudsMax = 0;
    bool arret = false;
    bool horloge = false;
    std::chrono::steady_clock::time_point limite;
    ParametresFort prm;

    // The positions of the game record, which a search must not aim for again.
    Cles partie;

    void Preparer()
    {
        partie.Vider();
        for (int i = 0; i < nbcoups && i < NB_COUPS_MAX; i++)
            partie.Ajouter(CleDuRecord(coups[i].c_str()));
        memset(table, 0, sizeof table);
        memset(historique, 0, sizeof historique);
        memset(tueurs, 0, sizeof tueurs);
        noeuds = 0;
        arret = false;
    }

    // The value of the position for camp c to move, searched `profondeur` plies deep.
    int Negamax(int c, int profondeur, int alpha, int beta, int ply)
    {
        if (p.dansBut[1 - c] == 10)
            return -(SCORE_FORT_GAGNE - ply);
        // A position met again, in the game or on this line, scores as a draw: a side that is
        // ahead does not shuffle its pieces back and forth while a move forward would serve.
        chemin[ply] = p.cle;
        if (Repetee(ply))
            return 0;
        if (profondeur <= 0 || ply >= PLY_MAX - 1)
            return Evaluer(p, c);
        if (++noeuds % PAS_HORLOGE == 0 || noeudsMax > 0)
            Surveiller();
        if (arret)
            return 0;

        uint64_t cle = p.cle ^ (c ? TRAIT_CAMP_1 : 0);
        Entree& e = table[cle & ((1 << BITS_TABLE) - 1)];
        Coup meilleur = {};
        Coup duTable = {};
        bool connu = e.type != VIDE && e.cle == cle;
        if (connu) {
            int s = DeTable(e.score, ply);
            if (e.profondeur >= profondeur
                && (e.type == EXACT || (e.type == MINIMUM && s >= beta)
                    || (e.type == MAXIMUM && s <= alpha)))
                return s;
            connu = p.Plausible(c, e.de, e.vers, duTable);
        }

        int alphaDepart = alpha;
        int meilleurScore = -INFINI;
        int essayes = 0;
        // The table's move was legal in this very position: it is tried before the moves are
        // generated, and a cut saves generating them at all.
        if (connu) {
            if (Essayer(c, duTable, profondeur, alpha, beta, ply, essayes, meilleurScore, meilleur))
                return 0;
            if (alpha >= beta) {
                Recompenser(c, duTable, profondeur, ply);
                Ranger(e, cle, meilleurScore, profondeur, beta, alphaDepart, meilleur, ply);
                return meilleurScore;
            }
        }

        Coup* coups = liste[ply];
        int nb = p.Coups(c, coups);
        if (nb == 0) // no move: the turn passes
            return -Negamax(1 - c, profondeur - 1, -beta, -alpha, ply + 1);
        if (prm.retraite_max < RETRAITES_TOUTES && profondeur > 1)
            nb = SansRetraites(coups, nb, prm.retraite_max);
        Noter(c, coups, nb, ply);
        const bool futile = prm.futilite && profondeur == 1 && Futilite(c);
        const int statique = futile ? Evaluer(p, c) : 0;
        for (int i = 0; i < nb; i++) {
            Choisir(coups, nb, i, ply);
            const Coup m = coups[i];
            if (connu && m == duTable)
                continue;
            if (futile && essayes > 0 && statique + Plafond(m.gain) <= alpha) {
                // After the killers the moves come by rows won: none of the rest can do better.
                if (m == tueurs[ply][0] || m == tueurs[ply][1])
                    continue;
                break;
            }
            // Late quiet moves first get a shallower look: most of them fail low anyway.
            int reduction = 0;
            if (prm.reductions && profondeur >= 3 && essayes >= COUPS_PLEINS && m.gain <= 0
                && !(m == tueurs[ply][0]) && !(m == tueurs[ply][1]))
                reduction = essayes >= 3 * COUPS_PLEINS && profondeur >= 4 ? 2 : 1;
            if (Essayer(c, m, profondeur, alpha, beta, ply, essayes, meilleurScore, meilleur,
                    reduction))
                return 0;
            if (alpha >= beta) {
                Recompenser(c, m, profondeur, ply);
                break;
            }
        }
        Ranger(e, cle, meilleurScore, profondeur, beta, alphaDepart, meilleur, ply);
        return meilleurScore;
    }

    Coup liste[PLY_MAX][COUPS_CAMP_MAX];
    uint64_t chemin[PLY_MAX]; // the position keys from the root to the current node

private:
    bool Repetee(int ply) const
    {
        // Two moves cannot bring a position back: the second side cannot undo the first's move.
        for (int k = ply - 4; k >= 0; k -= 2)
            if (chemin[k] == chemin[ply])
                return true;
        return ply > 0 && partie.Contient(chemin[ply]);
    }

    // Moves that lose at most retraiteMax rows, or all of them when every move loses more: the
    // order is kept.
    static int SansRetraites(Coup* coups, int nb, int retraiteMax)
    {
        int gardes = 0;
        for (int i = 0; i < nb; i++)
            if (coups[i].gain >= -retraiteMax)
                coups[gardes++] = coups[i];
        return gardes > 0 ? gardes : nb;
    }
    static const int COUPS_PLEINS = 4;

    // Whether the evaluation's change over one move is bounded by Plafond: not when the side may
    // finish, nor once the box-in term can swing.
    bool Futilite(int c) const
    {
        return p.dansBut[c] < 9 && (p.aLaMaison[0] == 0 || p.aLaMaison[0] > RESTANTS_ENFERMABLES)
            && (p.aLaMaison[1] == 0 || p.aLaMaison[1] > RESTANTS_ENFERMABLES);
    }
    // The most a move winning `gain` rows adds to the evaluation: its rows, what the rearmost
    // piece's catching up saves, and the columns of one piece.
    static int Plafond(int gain)
    {
        const int rangs = POIDS_RANG * gain;
        return (gain > 0 ? rangs + POIDS_RETARD * gain : rangs + POIDS_RETARD * -gain / 2)
            + MARGE_FUTILITE;
    }
    static const int MARGE_FUTILITE = 30;

    // Searches move m, the first with the full window and the others with a null window first
    // (principal variation search), reduction plies shallower first when asked. Returns true when
    // the search was stopped.
    bool Essayer(int c, const Coup& m, int profondeur, int& alpha, int beta, int ply, int& essayes,
        int& meilleurScore, Coup& meilleur, int reduction = 0)
    {
        p.Jouer(c, m);
        int s;
        if (essayes++ == 0) {
            s = -Negamax(1 - c, profondeur - 1, -beta, -alpha, ply + 1);
        } else {
            s = alpha + 1;
            if (reduction > 0)
                s = -Negamax(1 - c, profondeur - 1 - reduction, -alpha - 1, -alpha, ply + 1);
            if (s > alpha)
                s = -Negamax(1 - c, profondeur - 1, -alpha - 1, -alpha, ply + 1);
            if (s > alpha && s < beta)
                s = -Negamax(1 - c, profondeur - 1, -beta, -alpha, ply + 1);
        }
        p.Dejouer(c, m);
        if (arret)
            return true;
        if (s > meilleurScore) {
            meilleurScore = s;
            meilleur = m;
        }
        if (s > alpha)
            alpha = s;
        return false;
    }

    void Ranger(Entree& e, uint64_t cle, int score, int profondeur, int beta, int alphaDepart,
        const Coup& meilleur, int ply)
    {
        e.cle = cle;
        e.score = static_cast<int16_t>(VersTable(score, ply));
        e.profondeur = static_cast<int8_t>(profondeur);
        e.type = score >= beta ? MINIMUM : score > alphaDepart ? EXACT : MAXIMUM;
        e.de = meilleur.de;
        e.vers = meilleur.vers;
    }

    void Surveiller()
    {
        if (noeudsMax > 0 && noeuds >= noeudsMax)
            arret = true;
        if (horloge && noeuds % PAS_HORLOGE == 0 && std::chrono::steady_clock::now() >= limite)
            arret = true;
    }

    // A win's distance is counted from the root; the table holds it from the node.
    static int VersTable(int s, int ply)
    {
        return s > SCORE_GAIN_CONNU ? s + ply : s < -SCORE_GAIN_CONNU ? s - ply : s;
    }
    static int DeTable(int s, int ply)
    {
        return s > SCORE_GAIN_CONNU ? s - ply : s < -SCORE_GAIN_CONNU ? s + ply : s;
    }

    // Order: the killers, then rows won, then history. The table's move has gone first.
    void Noter(int c, const Coup* coups, int nb, int ply)
    {
        for (int i = 0; i < nb; i++) {
            const Coup& m = coups[i];
            int s;
            if (m == tueurs[ply][0])
                s = 1 << 29;
            else if (m == tueurs[ply][1])
                s = 1 << 28;
            else
                s = (m.gain + 32) * (1 << 20)
                    + (historique[c][m.de][m.vers] < (1 << 20) ? historique[c][m.de][m.vers]
                                                               : (1 << 20) - 1);
            notes[ply][i] = s;
        }
    }

    // Brings the best remaining move to place i. Most nodes that cut do so within the first
    // few moves, so those are picked one by one; a node that gets further sorts the rest once.
    void Choisir(Coup* coups, int nb, int i, int ply)
    {
        int* n = notes[ply];
        if (i < TRIS_UN_PAR_UN) {
            int b = i;
            for (int j = i + 1; j < nb; j++)
                if (n[j] > n[b])
                    b = j;
            std::swap(coups[i], coups[b]);
            std::swap(n[i], n[b]);
        } else if (i == TRIS_UN_PAR_UN) {
            for (int j = i + 1; j < nb; j++) {
                Coup m = coups[j];
                int v = n[j], k = j;
                for (; k > i && n[k - 1] < v; k--) {
                    coups[k] = coups[k - 1];
                    n[k] = n[k - 1];
                }
                coups[k] = m;
                n[k] = v;
            }
        }
    }
    static const int TRIS_UN_PAR_UN = 3;

    void Recompenser(int c, const Coup& m, int profondeur, int ply)
    {
        if (!(m == tueurs[ply][0])) {
            tueurs[ply][1] = tueurs[ply][0];
            tueurs[ply][0] = m;
        }
        historique[c][m.de][m.vers] += profondeur * profondeur;
    }

    Entree table[1 << BITS_TABLE];
    int notes[PLY_MAX][COUPS_CAMP_MAX];
    Coup tueurs[PLY_MAX][2];
    int historique[2][NB_TROUS][NB_TROUS];
};

Recherche& LaRecherche()
{
    static Recherche r;
    return r;
}

// The root's moves, each DeplPos entry once, in list order. The scratch game is static: a game
// is 40 kB, too much for a stack frame that tests may nest.
int CoupsRacine(const Rizev_Virovoves& jeu, int numero, Coup* coups)
{
    static Rizev_Virovoves brouillon;
    const Geometrie& g = Geo();
    brouillon = jeu;
    brouillon.damier.Effacer_Possibles();
    int c = Camp(numero);
    int nb = 0;
    for (int k = 0; k < 10; k++) {
        Pion& pion = brouillon.pions[numero * 10 + k];
        brouillon.DeplPos(pion);
        brouillon.damier.Effacer_Possibles();
        int de = g.trou[pion.position.Y][pion.position.X];
        int debut = nb;
        for (int i = 0; i < pion.nbmouvementspossibles; i++) {
            Point a = pion.mouvementspossibles[i];
            int vers = g.trou[a.Y][a.X];
            assert(vers != AUCUN);
            bool vu = false;
            for (int j = debut; j < nb && !vu; j++)
                vu = coups[j].vers == vers;
            if (vu)
                continue;
            Coup& m = coups[nb++];
            m.pion = static_cast<uint8_t>(k);
            m.de = static_cast<uint8_t>(de);
            m.vers = static_cast<uint8_t>(vers);
            m.gain = static_cast<int8_t>(Distance(c, pion.position.Y) - Distance(c, a.Y));
        }
    }
    return nb;
}

long long Perft(Position& p, int c, int profondeur, int ply)
{
    if (profondeur == 0)
        return 1;
    Coup* coups = LaRecherche().liste[ply];
    int nb = p.Coups(c, coups);
    if (profondeur == 1)
        return nb;
    long long total = 0;
    for (int i = 0; i < nb; i++) {
        const Coup m = coups[i];
        p.Jouer(c, m);
        total += Perft(p, 1 - c, profondeur - 1, ply + 1);
        p.Dejouer(c, m);
    }
    return total;
}

} // namespace

CoupFort ChoisirCoupFort(const Rizev_Virovoves& jeu, int numero, const ReglagesFort& reglages,
    StatistiquesFort* statistiques)
{
    assert(numero == 0 || numero == 5);
    using Horloge = std::chrono::steady_clock;
    const Horloge::time_point debut = Horloge::now();
    const Geometrie& g = Geo();
    Recherche& r = LaRecherche();
    r.Preparer();
    r.prm = reglages.parametres;
    r.p.Charger(jeu);
    r.chemin[0] = r.p.cle;
    r.noeudsMax = reglages.noeuds_max > 0 ? reglages.noeuds_max : 0;
    r.horloge = reglages.budget_ms > 0;
    r.limite = debut + std::chrono::milliseconds(reglages.budget_ms);
    int profondeurMax = reglages.profondeur_max > 0 && reglages.profondeur_max < PROFONDEUR_FORT_MAX
        ? reglages.profondeur_max
        : PROFONDEUR_FORT_MAX;

    int c = Camp(numero);
    static Coup racine[COUPS_CAMP_MAX];
    static int valeur[COUPS_CAMP_MAX];
    int nb = CoupsRacine(jeu, numero, racine);
    StatistiquesFort resultat;
    CoupFort choix;
    if (nb == 0) {
        if (statistiques)
            *statistiques = resultat;
        return choix;
    }

    // Holding the opponent's last piece at home is a draw in the making, and a search that sees
    // it can let the piece out one move later than this one puts the release off for ever. So
    // the release comes first, whenever some move gives it.
    if (Enferme(r.p, c)) {
        int libres = 0;
        for (int i = 0; i < nb; i++) {
            r.p.Jouer(c, racine[i]);
            if (!Enferme(r.p, c))
                racine[libres++] = racine[i];
            r.p.Dejouer(c, racine[i]);
        }
        if (libres > 0)
            nb = libres;
    }

    // A finishing move ends the search at once; otherwise the root starts in rows-won order.
    int meilleur = 0;
    for (int i = 0; i < nb; i++) {
        r.p.Jouer(c, racine[i]);
        bool gagne = r.p.dansBut[c] == 10;
        r.p.Dejouer(c, racine[i]);
        if (gagne) {
            meilleur = i;
            resultat.score = SCORE_FORT_GAGNE - 1;
            profondeurMax = 0;
            break;
        }
        valeur[i] = racine[i].gain;
    }
    if (profondeurMax > 0 && nb > 1) {
        for (int i = 1; i < nb; i++)
            for (int j = i; j > 0 && valeur[j] > valeur[j - 1]; j--) {
                std::swap(racine[j], racine[j - 1]);
                std::swap(valeur[j], valeur[j - 1]);
            }
    } else if (nb == 1) {
        profondeurMax = 0;
    }

    for (int profondeur = 1; profondeur <= profondeurMax; profondeur++) {
        int alpha = -INFINI;
        int meilleurIci = -1;
        for (int i = 0; i < nb; i++) {
            r.p.Jouer(c, racine[i]);
            int s;
            if (i == 0) {
                s = -r.Negamax(1 - c, profondeur - 1, -INFINI, INFINI, 1);
            } else {
                s = -r.Negamax(1 - c, profondeur - 1, -alpha - 1, -alpha, 1);
                if (s > alpha && !r.arret)
                    s = -r.Negamax(1 - c, profondeur - 1, -INFINI, -alpha, 1);
            }
            r.p.Dejouer(c, racine[i]);
            if (r.arret)
                break;
            valeur[i] = s;
            if (s > alpha) {
                alpha = s;
                meilleurIci = i;
            }
        }
        // An unfinished iteration still tried the previous best first: a move that beat it
        // in full is the better choice.
        if (meilleurIci > 0 || (meilleurIci == 0 && !r.arret)) {
            Coup m = racine[meilleurIci];
            for (int j = meilleurIci; j > 0; j--)
                racine[j] = racine[j - 1];
            racine[0] = m;
            meilleur = 0;
            resultat.score = alpha;
        }
        if (r.arret)
            break;
        resultat.profondeur = profondeur;
        if (alpha > SCORE_GAIN_CONNU || alpha < -SCORE_GAIN_CONNU)
            break;
        // The next iteration costs several times this one: do not start what cannot finish.
        if (r.horloge && !r.prm.temps_plein) {
            auto ecoule = Horloge::now() - debut;
            if (ecoule * 5 > std::chrono::milliseconds(reglages.budget_ms) * 2)
                break;
        }
    }

    const Coup& m = racine[meilleur];
    choix.pion = numero * 10 + m.pion;
    choix.arrivee = Point(g.x[m.vers], g.y[m.vers]);
    resultat.noeuds = r.noeuds;
    if (statistiques)
        *statistiques = resultat;
    return choix;
}

int Ordi_Jouer_Fort(Rizev_Virovoves& jeu, int numero, const ReglagesFort& reglages)
{
    jeu.damier.Effacer_Possibles();
    fputs("\xe0 l'ordi fort\n", stdout);
    CoupFort m = ChoisirCoupFort(jeu, numero, reglages);
    if (m.pion < 0) {
        if (TCLTK)
            jeu.Chin2Dam(0, 0, 0, 0, 0, COUP);
        return 1;
    }
    Point depart = jeu.pions[m.pion].position;
    jeu.memorise_coup(depart.X, depart.Y, m.arrivee.X, m.arrivee.Y);
    if (TCLTK)
        jeu.Chin2Dam(m.pion, depart.X, depart.Y, m.arrivee.X, m.arrivee.Y, COUP);
    jeu.DeplacerPion(m.pion, m.arrivee.X, m.arrivee.Y);
    return 1;
}

const char* const NOMS_NIVEAUX_FORT[NB_NIVEAUX_FORT] = { "d\xe9"
                                                         "butant",
    "moyen", "fort", "expert" };

ReglagesFort ReglagesNiveauFort(int niveau)
{
    assert(niveau >= 1 && niveau <= NB_NIVEAUX_FORT);
    ReglagesFort r;
    // One ply, two, then the time budgets: each level sees further than the one below whatever
    // the machine's load.
    switch (niveau) {
    case 1:
        r.profondeur_max = 1;
        break;
    case 2:
        r.profondeur_max = 2;
        break;
    case 4:
        r.budget_ms = 400;
        break;
    default:
        break;
    }
    return r;
}

int EvaluationFort(const Rizev_Virovoves& jeu, int numero)
{
    assert(numero == 0 || numero == 5);
    Position p;
    p.Charger(jeu);
    int c = Camp(numero);
    if (p.dansBut[c] == 10)
        return SCORE_FORT_GAGNE;
    if (p.dansBut[1 - c] == 10)
        return -SCORE_FORT_GAGNE;
    return Evaluer(p, c);
}

long long PerftFort(const Rizev_Virovoves& jeu, int numero, int profondeur)
{
    assert(numero == 0 || numero == 5);
    assert(profondeur >= 0 && profondeur < PLY_MAX);
    Position p;
    p.Charger(jeu);
    return Perft(p, Camp(numero), profondeur, 0);
}
