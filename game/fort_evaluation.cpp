#include "game/fort_evaluation.h"

#include <cstdlib>

namespace fort {

namespace {

    // What camp c's own pieces are worth, before the opponent's are taken off.
    int Bilan(const Position& p, int c, const PoidsEvaluation& w)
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
        const int retard = 10 * pire - p.distance[c] - 10 * w.retardTolere; // in tenths of a row
        int score = -w.rang * p.distance[c] - w.centre * centre;
        if (retard > 0)
            score -= w.retard * retard / 10;
        return score;
    }

} // namespace

Enfermement RegleEnfermement(const ParametresFort& prm)
{
    return prm.enfermementFinal ? Enfermement::Final : Enfermement::Toujours;
}

Enfermement RegleEnfermementRacine(const ParametresFort& prm)
{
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
