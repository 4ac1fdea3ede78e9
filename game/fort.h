// The strong computer player: alpha-beta with iterative deepening under a time or node budget,
// a two-sided evaluation, a transposition table and move ordering; late-move reductions,
// backward moves left out below the root, futility pruning at the horizon and null-move
// pruning, each of which can be switched off (ParametresFort).
//
// The look-ahead (game/moteur.h) scores a position by the progress of all sixty pieces with
// one sign, so it expects the opponent to help it. This player scores its own progress against
// the opponent's instead. It never calls rand(): the look-ahead's coin flips stay as they are.
//
// Its files, one concern each: fort_position (the position, make and unmake, keys), fort_coups
// (move generation), fort_evaluation, fort_table (transposition table entries, the record's set
// of keys), fort_record (the record's text to keys), fort_recherche (the search) and fort.cpp
// (the root, the levels and the computer turn).
#ifndef FORT_H
#define FORT_H

#include "board/dames.h"
#include "game/regles.h"

#include <atomic>

// A default search stops at 40 ms and its fixed costs stay under 2 ms, so a move takes at most
// about 45 ms on an idle core.
const int BUDGET_FORT_MS = 40;

// The evaluation's weights, in tenths of a row (game/fort_evaluation.h says what each counts).
struct PoidsEvaluation {
    int rang;
    int retard;
    int retardTolere;
    int centre;
    int enferme;
    // The side to move's edge: it is a move ahead in the race.
    int trait;
};
// The first three versions' weights, set by hand.
constexpr PoidsEvaluation POIDS_MAIN = { 10, 8, 3, 1, 60, 0 };
// Fitted to self-play results (tools/ajuste.cpp): the weights under which the evaluation best
// predicts who wins. Boxing in is the exception, set at twice the fit's 50 to 66: the fit sees
// few boxed-in positions (the root lets the piece out), and under the heavier lag term a move
// that advances the rearmost piece would otherwise pay for boxing one in.
constexpr PoidsEvaluation POIDS_AJUSTES = { 10, 28, 3, 7, 120, 18 };

struct ModeleAppris;

// What a version of the strong player does. Each lever can be switched off, so the first
// version stays in the tree as the yardstick of the tournaments (VERSIONS_FORT) while the
// current one (the default) moves on.
struct ParametresFort {
    // Moves late in the order, that win no row, are searched one ply shallower first (two when
    // very late) and again in full only when they beat alpha.
    bool reductions = true;
    // Below the root, moves that lose more than retraiteMax rows are left out when the depth
    // left is more than one: they almost never serve, and they are most of the moves.
    int retraiteMax = 1;
    // Iterative deepening goes on until the time budget is spent: an unfinished iteration still
    // searches the best move so far first, so its time is not lost.
    bool tempsPlein = true;
    // One ply from the horizon, a move whose rows cannot lift the score above alpha is not
    // searched (futility pruning); the moves come by rows won, so the rest are cut at once.
    bool futilite = true;
    // A side that stands above beta even after letting the opponent move twice in a row is cut
    // after a shallower search (null-move pruning): moving is almost never a handicap here,
    // except near the end, where the side's last pieces may have to step back.
    bool coupNul = true;
    PoidsEvaluation poids = POIDS_AJUSTES;
    // The root keeps no move that boxes in the opponent's last piece at home, when another
    // move is left; every version lets a boxed-in piece out.
    bool sansEnfermer = true;
    // Near the horizon, in a null-window node, the moves that win no row are left out after the
    // first few moves (late-move pruning): they are the most, and almost never the best.
    bool elagageTardif = true;
    // Late moves are reduced by more the deeper the node and the later the move, and the
    // late moves that win rows too, by one ply less.
    bool reductionsFortes = true;
    // Boxing in counts only once the boxing side is near its end, when it will need the hole:
    // earlier, a piece at home without a move forward is only slow, and the box-in term made
    // the side that is behind content to leave its last pieces there.
    bool enfermementFinal = true;
    // The root keeps no move that takes a piece back into its own home point, when another move
    // is left: it never helps the race, and a side about to lose would otherwise park a piece
    // in the hole the winner needs, and stall the game to the move cap.
    bool sansRetourMaison = true;
    // With enfermementFinal, the root's rule (sansEnfermer, and letting a boxed-in piece out)
    // holds for the opponent's last piece at home at any time: our pieces that hold it are in
    // our target and stay, so the box lasted until the end, where the evaluation's term made
    // the side stop short of its target rather than let the piece out. (Counted at any time in
    // the evaluation, it cost the search more than it gained.)
    bool enfermementDernier = true;
    // Near its end, the side sees the opponent's moves back into its home point, and scores the
    // positions after them as draws: the opponent, beaten, can keep that hole for ever (the game
    // has no rule against it), so the side fills its target in an order that leaves no way back.
    bool gardeBut = true;
    // A learned evaluation (game/appris.h) in place of the hand-written one, with poids set to
    // its weights; none by default. The search's rules about boxing in and the end stay.
    const ModeleAppris* modele = nullptr;
};
const int RETRAITES_TOUTES = 99;

// A frozen version of the strong player: the tournament's player `nom` ("fort-<n>" for the n-th
// row), its levers and its line in tournoi --help (Latin-1). Freezing the current version is
// adding its row at the end, with the levers the default ParametresFort has then, and each new
// lever switched off in every row before it; the fingerprint test then wants its `empreinte`,
// the hash of its fixed searches (tests/fort_empreinte_test.cpp prints it when it differs).
struct VersionFort {
    const char* nom;
    ParametresFort parametres;
    const char* aide;
    unsigned long long empreinte;
};
inline constexpr VersionFort VERSIONS_FORT[] = {
    // The first version, all levers off: the yardstick of the tournaments.
    { "fort-1",
        { false, RETRAITES_TOUTES, false, false, false, POIDS_MAIN, false, false, false, false,
            false, false, false },
        "la premi\xe8re version du joueur fort, la r\xe9"
        "f\xe9rence",
        0xbccce7ceec425f5dull },
    // The yardstick of the levers that came after it.
    { "fort-2",
        { true, 1, true, true, false, POIDS_MAIN, false, false, false, false, false, false, false },
        "la deuxi\xe8me version, la r\xe9"
        "f\xe9rence des leviers venus apr\xe8s elle",
        0x8ef8bf2b6fec7c3bull },
    // Null-move pruning, the weights set by hand.
    { "fort-3",
        { true, 1, true, true, true, POIDS_MAIN, false, false, false, false, false, false, false },
        "la troisi\xe8me version, aux poids de l'\xe9valuation r\xe9gl\xe9s \xe0 la main",
        0x627ee9ce6277d83full },
    // The weights fitted to game results, no boxing in at the root.
    { "fort-4",
        { true, 1, true, true, true, POIDS_AJUSTES, true, false, false, false, false, false,
            false },
        "la quatri\xe8me version, aux poids ajust\xe9s sur des parties", 0xfa145d94ef1f936full },
    // Late-move pruning and the deeper reductions.
    { "fort-5",
        { true, 1, true, true, true, POIDS_AJUSTES, true, true, true, false, false, false, false },
        "la cinqui\xe8me version, \xe0 l'\xe9lagage des coups tardifs", 0x2e425cd15d10f93cull },
    // The box-in term kept for the end, no move back home at the root.
    { "fort-6",
        { true, 1, true, true, true, POIDS_AJUSTES, true, true, true, true, true, false, false },
        "la sixi\xe8me version, qui ne rentre aucun pion \xe0 la maison", 0x35fae87c838f8599ull },
};
const int NB_VERSIONS_FORT = sizeof VERSIONS_FORT / sizeof VERSIONS_FORT[0];
// The levers of a version: 1 to NB_VERSIONS_FORT the frozen ones, 0 (or any other number) the
// current one.
ParametresFort ParametresDeVersion(int version);

// The limits of one search, the version searching and the rule of the game it plays. A limit of
// 0 is no limit; a search with none stops at depth PROFONDEUR_FORT_MAX. Without a time limit a
// move does not depend on the machine. Under the anti-block rule a full target with one of the
// side's pieces in it is a win, and the levers about the opponent's pieces held or parked at home
// (boxing in, gardeBut) are left out: such a piece fills the holder's target.
struct ReglagesFort {
    int budgetMs = BUDGET_FORT_MS;
    long noeudsMax = 0;
    int profondeurMax = 0;
    ParametresFort parametres;
    // Set from another thread to end the search now, as at the end of its budget: the move is
    // the best of the last iteration completed (or one that beat it in full in the iteration
    // under way), the first root move when none is. Never set: no effect on the search.
    const std::atomic<bool>* presse = nullptr;
    RegleGain regle = RegleGain::CLASSIQUE;
};
const int PROFONDEUR_FORT_MAX = 32;

// What one search did, for benchmarks and the tournament tool.
struct StatistiquesFort {
    long noeuds = 0;
    int profondeur = 0; // deepest iteration completed
    int score = 0; // from the side's view, in tenths of a row; SCORE_FORT_GAGNE - n: a win in n
};
const int SCORE_FORT_GAGNE = 30000;

// The levels a person chooses from, 1 to NB_NIVEAUX_FORT, each clearly stronger than the one
// below on the ladder; NIVEAU_FORT_DEFAUT is the default settings' level. Their names are the
// window's, Latin-1: "d\xe9butant", "moyen", "fort", "expert".
const int NB_NIVEAUX_FORT = 4;
const int NIVEAU_FORT_DEFAUT = 3;
extern const char* const NOMS_NIVEAUX_FORT[NB_NIVEAUX_FORT];
// The settings of a level; niveau must be in 1..NB_NIVEAUX_FORT. The strongest one stays under
// half a second a move, so the hint can use it.
ReglagesFort ReglagesNiveauFort(int niveau);

// A move of the strong player: piece `pion` goes to `arrivee`; pion -1 when the side cannot move.
struct CoupFort {
    int pion = -1;
    Point arrivee;
};

// The move the strong player chooses for side numero (0 or 5) in jeu's position; the board's
// possible-destination marks are taken for empty holes, as the computer turn clears them. The
// move is an entry of the piece's DeplPos list on that board, so it is legal. The positions of
// the game record (record/coups.h) count as already played: going back to one scores as a
// draw, so a side that is ahead does not go round in circles. The move depends only on the
// position, the record and, with a time budget, the machine's speed. jeu is not changed; MP is
// overwritten. Uses no heap; the transposition table is a static array emptied at every call,
// so one search at a time.
CoupFort ChoisirCoupFort(const Rizev_Virovoves& jeu, int numero,
    const ReglagesFort& reglages = ReglagesFort(), StatistiquesFort* statistiques = nullptr);

// The strong player's computer turn, as Ordi_Jouer_Lsa does it for the look-ahead: clears the
// marks, prints its message, chooses, records the move from the position before it
// (memorise_coup), publishes it in COUP when TCLTK is set, and moves the piece. A side that
// cannot move records nothing and moves nothing (COUP then holds the all-zero move). Returns 1.
int JouerTourFort(Rizev_Virovoves& jeu, int numero, const ReglagesFort& reglages = ReglagesFort());

// The static evaluation the search uses, for side numero (0 or 5) whatever side is to move:
// positive when numero stands better, in tenths of a row. Zero-sum: the value for 5 - numero is
// its negative. A side that has won under regle gets SCORE_FORT_GAGNE.
int EvaluationFort(const Rizev_Virovoves& jeu, int numero, RegleGain regle = RegleGain::CLASSIQUE);

// The number of move sequences of the given length that the search's own move generation
// finds, sides 0 and 5 alternating from numero; a destination counts once per piece even if
// DeplPos lists it twice. The check that the search sees exactly DeplPos's moves.
long long PerftFort(const Rizev_Virovoves& jeu, int numero, int profondeur);

#endif
