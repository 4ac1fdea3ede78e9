#include "game/fort_evaluation.h"

#include <cstdlib>

namespace fort {

namespace {

    // What camp c's own pieces are worth, before the opponent's are taken off.
    int Bilan(const Position& p, int c, const PoidsEvaluation& w)
    {
        const MesuresCamp m = MesurerCamp(p, c, w.retardTolere);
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

} // namespace fort
