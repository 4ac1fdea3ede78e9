/*
 * Scores a position as one camp's balance minus the other's. The rule functions choose when boxing
 * in counts, and Enferme applies that choice for Evaluer and TermesEvaluation, once per camp.
 * Position is passed non-const because Avance lifts the tested piece and then puts it back.
 */
#include "game/fort_evaluation.h"

#include <cstdlib>

namespace fort {

namespace {

    // What camp c's own pieces are worth, before the opponent's are taken off.
    int Bilan(const Position& p, int c, const PoidsEvaluation& w)
    {
        const MesuresCamp m = MesurerCamp(p, c, w.retardTolere);
        // The lag is in tenths of a row and the division comes last: weight 3 and lag 25 take off
        // 75 / 10 = 7.
        return -w.rang * m.rangs - w.centre * m.centre - w.retard * m.retard / 10;
    }

} // namespace

Enfermement RegleEnfermement(const ParametresFort& prm, RegleGain gain)
{
    if (gain == RegleGain::ANTI_BLOCAGE)
        return Enfermement::Jamais;
    return prm.enfermementFinal ? Enfermement::Final : Enfermement::Toujours;
}

Enfermement RegleEnfermementRacine(const ParametresFort& prm, RegleGain gain)
{
    if (gain == RegleGain::ANTI_BLOCAGE)
        return Enfermement::Jamais;
    // The default gain is enough here, since ANTI_BLOCAGE has already returned.
    return prm.enfermementFinal && prm.enfermementDernier ? Enfermement::FinalOuDernier
                                                          : RegleEnfermement(prm);
}

bool Enferme(Position& p, int c, Enfermement regle)
{
    const int o = 1 - c;
    if (!Enfermable(p, c, regle))
        return false;
    for (int k = 0; k < 10; k++) {
        const int t = p.trous[o][k];
        // Cheapest tests first, as Avance runs a whole jump search. A stuck piece with no
        // neighbour from c is not counted.
        if (Distance(o, t) >= DISTANCE_MAISON && p.Voisin(t, c) && !p.Avance(o, t))
            return true;
    }
    return false;
}

int Evaluer(Position& p, int c, const PoidsEvaluation& w, Enfermement regle)
{
    return Bilan(p, c, w) - Bilan(p, 1 - c, w) - w.enferme * Enferme(p, c, regle)
        + w.enferme * Enferme(p, 1 - c, regle);
}

void TermesEvaluation(
    Position& p, int c, bool cAuTrait, int tolere, Enfermement regle, double* termes)
{
    const int o = 1 - c;
    const MesuresCamp a = MesurerCamp(p, c, tolere);
    const MesuresCamp b = MesurerCamp(p, o, tolere);
    termes[T_RANGS] = -a.rangs + b.rangs;
    // Dividing by 10.0 keeps the fraction that Bilan drops: lags 25 and 0 give -2.5.
    termes[T_RETARD] = (-a.retard + b.retard) / 10.0;
    termes[T_CENTRE] = -a.centre + b.centre;
    termes[T_ENFERME] = -static_cast<int>(Enferme(p, c, regle)) + Enferme(p, o, regle);
    termes[T_TRAIT] = cAuTrait ? 1 : 0;
}

double ValeurDesTermes(const double* termes, const PoidsEvaluation& w)
{
    return w.rang * termes[T_RANGS] + w.retard * termes[T_RETARD] + w.centre * termes[T_CENTRE]
        + w.enferme * termes[T_ENFERME] + w.trait * termes[T_TRAIT];
}

} // namespace fort
