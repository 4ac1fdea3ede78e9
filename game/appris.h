// The learned evaluation: the strong player's own terms with weights fitted to the results of the
// stored games, plus a worth for each class of holes (rows to the goal and columns off the
// middle), also fitted. The main terms are the evaluation's (TermesEvaluation,
// game/fort_evaluation.h), the classes are defined here once: the fit (record/apprentissage.h)
// reads them through TermesAppris, the search through EvaluerAppris, and a test ties the two.
#ifndef APPRIS_H
#define APPRIS_H

#include "game/fort.h"
#include "game/fort_evaluation.h"
#include "game/fort_position.h"

#include <cstdint>

namespace fort {

// The classes of holes, the same for both camps and for a hole and its mirror image: rows to the
// camp's goal and columns off the middle. The 81 holes that pieces of sides 0 and 5 can stand on
// fall into NB_CLASSES_TROUS classes.
const int NB_CLASSES_TROUS = 45;
const int NB_TERMES_APPRIS = NB_TERMES_MAIN + NB_CLASSES_TROUS;

// The class of hole t for camp c; -1 for the forty holes of the sides that never move.
int ClasseDuTrou(int c, int t);

// The retard term's tolerance, in rows, the hand evaluation's.
const int RETARD_TOLERE_APPRIS = 3;

// The terms of p for camp c: the evaluation's (TermesEvaluation, the lag beyond
// RETARD_TOLERE_APPRIS rows) in `principaux`, and the class terms as a sparse list:
// class classe[i] counts compte[i] (c's pieces +1, the opponent's -1, summed per class; classes
// of count 0 left out), at most 20 entries, in increasing class.
struct TermesPosition {
    double principaux[NB_TERMES_MAIN];
    int nbClasses;
    uint8_t classe[20];
    int8_t compte[20];
};
void TermesAppris(Position& p, int c, bool cAuTrait, Enfermement regle, TermesPosition& t);

} // namespace fort

// A learned model as the search uses it: the terms' weights in the search's units (tenths of a
// row: the rows term weighs 10) and the classes' worths in the same units.
struct ModeleAppris {
    PoidsEvaluation poids;
    int16_t classes[fort::NB_CLASSES_TROUS];
    // The most the classes' part can change over one move: the futility pruning's extra margin.
    int margeClasses;
};

namespace fort {

// The value of p for camp c under model m, whoever is to move (the side to move's edge is the
// search's to add, m.poids.trait): Evaluer's terms under m.poids plus the classes' worths of
// c's pieces minus the opponent's. Zero-sum. p comes back unchanged.
int EvaluerAppris(Position& p, int c, const ModeleAppris& m, Enfermement regle);

} // namespace fort

// The strong player's levers p with model m's evaluation in place of the hand-written one.
ParametresFort AvecModele(ParametresFort p, const ModeleAppris& m);

#endif
