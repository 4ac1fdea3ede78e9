// The strong player's static evaluation: its own progress against the opponent's, in tenths of
// a row, under a version's weights (PoidsEvaluation, game/fort.h).
//
// The terms, per side: rows still to go (rang); the rearmost piece's lag behind the side's mean
// beyond retardTolere rows (retard, per row): a piece left behind costs a long walk alone at the
// end; the columns off the middle of the pieces outside the target (centre): the middle is where
// the long jumps are; and, once the opponent has at most RESTANTS_ENFERMABLES pieces left at
// home (and, in the versions that keep the term for the end, once our side is near its end), an
// opponent's piece there that our pieces leave without a way forward (enferme): it cannot
// leave, our last piece cannot enter, and the game stalls until the move cap, a draw whatever
// the rows say. Early on, the pieces at home are held back by their own side.
#ifndef FORT_EVALUATION_H
#define FORT_EVALUATION_H

#include "game/fort_position.h"

#include <cstdlib>

namespace fort {

const int COLONNE_MILIEU = 13;
// The most columns a hole of the star lies off the middle.
const int COLONNES_MAX = 12;
const int RESTANTS_ENFERMABLES = 4;
// Near the end, boxing in counts once camp c's pieces in the target and the opponent's at home
// leave at most this many of the target's holes free: c is then about to need the hole.
const int TROUS_LIBRES_ENFERMABLES = 2;

// When boxing in counts, once the opponent has 1 to RESTANTS_ENFERMABLES pieces at home.
enum class Enfermement {
    Toujours,
    // Only near c's end.
    Final,
    // Near c's end, or at any time when it is the opponent's last piece there (the root's rule
    // with enfermementDernier).
    FinalOuDernier,
    // Never: under the anti-block rule a piece held at home fills the holder's target, which
    // then wins; nothing stalls.
    Jamais,
};
// The evaluation's rule under prm, and the root's (GarderLiberations), in a game ruled by gain.
Enfermement RegleEnfermement(const ParametresFort& prm, RegleGain gain = RegleGain::CLASSIQUE);
Enfermement RegleEnfermementRacine(
    const ParametresFort& prm, RegleGain gain = RegleGain::CLASSIQUE);

// Whether camp c can hold one of the opponent's pieces at home in a way the evaluation counts,
// with `avance` more of c's pieces in the target.
inline bool Enfermable(const Position& p, int c, Enfermement regle, int avance = 0)
{
    const int maison = p.aLaMaison[1 - c];
    if (maison == 0 || maison > RESTANTS_ENFERMABLES || regle == Enfermement::Jamais)
        return false;
    if (regle == Enfermement::Toujours || (regle == Enfermement::FinalOuDernier && maison == 1))
        return true;
    return p.dansBut[c] + avance + maison >= 10 - TROUS_LIBRES_ENFERMABLES;
}

// What camp c's own pieces measure, as the evaluation weighs them (and the learned evaluation's
// fit, game/appris.h): rows still to go, the rearmost piece's lag behind the side's mean beyond
// `tolere` rows in tenths of a row (0 when within), and the columns off the middle of the pieces
// outside the target.
struct MesuresCamp {
    int rangs, retard, centre;
};
inline MesuresCamp MesurerCamp(const Position& p, int c, int tolere)
{
    int pire = 0, centre = 0;
    for (int k = 0; k < 10; k++) {
        const int t = p.trous[c][k];
        const int d = Distance(c, t);
        if (d > pire)
            pire = d;
        if (d > DISTANCE_BUT)
            centre += abs(GEO.x[t] - COLONNE_MILIEU);
    }
    const int retard = 10 * pire - p.distance[c] - 10 * tolere;
    return { p.distance[c], retard > 0 ? retard : 0, centre };
}

// True when camp c holds one of the opponent's last pieces at home without a move forward, in
// a position where `regle` counts it.
bool Enferme(Position& p, int c, Enfermement regle);

// The value of p for camp c, whoever is to move (the side to move's edge is the search's to
// add); zero-sum. p comes back unchanged.
int Evaluer(Position& p, int c, const PoidsEvaluation& w, Enfermement regle);

// The evaluation's terms, each camp c's value minus the opponent's, in the units its weights
// (PoidsEvaluation) multiply: rows still to go (negated), the rearmost piece's lag beyond the
// tolerance in rows (negated), columns off the middle outside the target (negated), boxing in
// (-1 when c holds one of the opponent's pieces at home, +1 when the opponent holds one of c's)
// and the side to move (1 when c is to move). The search, the fit of the learned evaluation
// (game/appris.h) and tools/ajuste.cpp all read these.
enum TermeEvaluation { T_RANGS, T_RETARD, T_CENTRE, T_ENFERME, T_TRAIT, NB_TERMES_MAIN };
// The terms of p for camp c with the lag counted beyond `tolere` rows. p comes back unchanged.
void TermesEvaluation(
    Position& p, int c, bool cAuTrait, int tolere, Enfermement regle, double* termes);
// The terms weighted by w: Evaluer's value under w (its tolerance the terms'), plus w.trait when
// c is to move, to within one tenth (the search rounds the weighted lag down to whole tenths).
double ValeurDesTermes(const double* termes, const PoidsEvaluation& w);

} // namespace fort

#endif
