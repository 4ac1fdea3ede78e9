// The strong player's search: alpha-beta (negamax with principal variation search) over the
// position of fort_position.h, with a transposition table, killer moves and history for the
// order, late-move reductions, backward moves left out, futility pruning at the horizon and
// null-move pruning.
#ifndef FORT_RECHERCHE_H
#define FORT_RECHERCHE_H

#include "game/fort.h"
#include "game/fort_evaluation.h"
#include "game/fort_position.h"
#include "game/fort_table.h"

#include <chrono>

namespace fort {

// Scores beyond this are wins in a known number of plies.
const int SCORE_GAIN_CONNU = SCORE_FORT_GAGNE - 1000;
const int INFINI = SCORE_FORT_GAGNE + 1;

// One search at a time (LaRecherche); its tables are static so that the search never touches
// the heap.
class Recherche {
public:
    using Horloge = std::chrono::steady_clock;

    // Empties the tables and loads jeu's position and the game record's positions; the limits
    // of `reglages` count from `debut`.
    void Preparer(
        const Rizev_Virovoves& jeu, const ReglagesFort& reglages, Horloge::time_point debut);

    // The value of the position for camp c to move, searched `profondeur` plies deep, `ply`
    // plies below the root; 0 once the search is stopped (arret). The position comes back as it
    // was. Left as one function, as in every alpha-beta engine: its steps (repetition, horizon,
    // table, table move, move loop with pruning) only read well in their order.
    int Negamax(int c, int profondeur, int alpha, int beta, int ply);

    // From here on the search is camp c's, which watches its target: the opponent's pieces that
    // go back home near c's end (more than there are now) make the position a draw.
    void GarderBut(int c);

    Position p;
    long noeuds = 0;
    long noeudsMax = 0;
    bool arret = false;
    bool horloge = false;
    const std::atomic<bool>* presse = nullptr;
    Horloge::time_point limite;
    ParametresFort prm;
    Enfermement regle = Enfermement::Toujours; // prm's
    RegleGain gain = RegleGain::CLASSIQUE; // the game's
    int racine = -1; // the camp that watches its target, -1 for none
    int maisonAdverse = 0; // its opponent's pieces at home at the root
    Coup liste[PLY_MAX][COUPS_CAMP_MAX];
    uint64_t chemin[PLY_MAX]; // the position keys from the root to the current node

private:
    // What one node has searched so far.
    struct Noeud {
        int profondeur, ply;
        int alpha, beta, alphaDepart;
        int meilleurScore;
        Coup meilleur;
        int essayes;
    };

    bool Repetee(int ply) const;
    // A table entry for `cle` that settles the node: its score goes to `score`.
    bool Sonder(const Entree& e, uint64_t cle, const Noeud& n, int& score) const;
    // Searches move m; returns true when the search was stopped.
    bool Essayer(int c, const Coup& m, Noeud& n, int reduction = 0);
    // Plies to take off a late quiet move's first look.
    int Reduction(const Coup& m, const Noeud& n) const;
    bool Tueur(const Coup& m, int ply) const { return m == tueurs[ply][0] || m == tueurs[ply][1]; }
    bool Futilite(int c) const;
    // Whether c is the opponent of a root side near its end, whose moves back home count.
    bool Guette(int c) const;
    bool NulPermis(int c) const;
    int Statique(int c);
    void Ranger(Entree& e, uint64_t cle, const Noeud& n);
    void Surveiller();
    void Noter(int c, const Coup* coups, int nb, int ply);
    void Choisir(Coup* coups, int nb, int i, int ply);
    void Recompenser(int c, const Coup& m, int profondeur, int ply);

    // The positions of the game record, which a search must not aim for again.
    Cles partie;
    Entree table[1 << BITS_TABLE];
    int notes[PLY_MAX][COUPS_CAMP_MAX];
    Coup tueurs[PLY_MAX][2];
    bool nul[PLY_MAX]; // the move into ply k was a pass of the null-move pruning
    int historique[2][NB_TROUS][NB_TROUS];
};

Recherche& LaRecherche();

// The number of move sequences of `profondeur` moves from p, camp c first (PerftFort).
long long Perft(Position& p, int c, int profondeur, int ply);

} // namespace fort

#endif
