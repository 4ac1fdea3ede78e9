/*
 * Values a position by the classes of the holes its pieces stand on, on top of the ordinary
 * evaluation. Both paths read one table, built on first use: TermesAppris lists signed counts per
 * class, while EvaluerAppris adds the worths directly, so their signs must agree. AvecModele puts
 * a model into the search's parameters.
 */
#include "game/appris.h"

#include <cassert>
#include <cstdlib>

namespace fort {

namespace {

    // Per camp and hole, the class, or -1; filled once from the geometry.
    struct TableClasses {
        int8_t classe[2][NB_TROUS];
        TableClasses()
        {
            // Classes numbered in increasing (rows, columns) order: rows from 1 to 17 with the
            // column offsets each row of holes has.
            int numero[18 * 13];
            for (int& n : numero)
                n = -1;
            // Marks each key in use with 0; the loop after next replaces the marks by ranks in key
            // order. Only camp 0's keys are marked, so camp 1's must be among them or its holes
            // would get -1.
            for (int t = 0; t < NB_TROUS; t++)
                if (GEO.carre[t] != 0)
                    numero[Cle(0, t)] = 0;
            int n = 0;
            for (int& k : numero)
                if (k == 0)
                    k = n++;
            assert(n == NB_CLASSES_TROUS);
            for (int c = 0; c < 2; c++)
                for (int t = 0; t < NB_TROUS; t++)
                    classe[c][t] = static_cast<int8_t>(GEO.carre[t] != 0 ? numero[Cle(c, t)] : -1);
        }
        static int Cle(int c, int t)
        {
            // Offsets must stay below 13 to keep keys distinct: 3 rows and 2 columns give 41.
            return Distance(c, t) * 13 + abs(GEO.x[t] - COLONNE_MILIEU);
        }
    };

    const TableClasses& Classes()
    {
        static const TableClasses table;
        return table;
    }

} // namespace

int ClasseDuTrou(int c, int t) { return Classes().classe[c][t]; }

void TermesAppris(Position& p, int c, bool cAuTrait, Enfermement regle, TermesPosition& t)
{
    const int o = 1 - c;
    TermesEvaluation(p, c, cAuTrait, RETARD_TOLERE_APPRIS, regle, t.principaux);

    int compte[NB_CLASSES_TROUS] = {};
    const TableClasses& table = Classes();
    for (int k = 0; k < 10; k++) {
        // Every piece must stand on a hole with a class, as -1 would index before the array.
        compte[table.classe[c][p.trous[c][k]]]++;
        compte[table.classe[o][p.trous[o][k]]]--;
    }
    t.nbClasses = 0;
    for (int k = 0; k < NB_CLASSES_TROUS; k++)
        if (compte[k] != 0) {
            t.classe[t.nbClasses] = static_cast<uint8_t>(k);
            t.compte[t.nbClasses++] = static_cast<int8_t>(compte[k]);
        }
}

int EvaluerAppris(Position& p, int c, const ModeleAppris& m, Enfermement regle)
{
    const TableClasses& table = Classes();
    int valeur = Evaluer(p, c, m.poids, regle);
    for (int k = 0; k < 10; k++)
        valeur += m.classes[table.classe[c][p.trous[c][k]]]
            - m.classes[table.classe[1 - c][p.trous[1 - c][k]]];
    return valeur;
}

} // namespace fort

ParametresFort AvecModele(ParametresFort p, const ModeleAppris& m)
{
    // Keeps a pointer, so m must outlive the returned parameters.
    p.modele = &m;
    p.poids = m.poids;
    return p;
}
