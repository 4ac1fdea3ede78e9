#include "tk/commandes_vue.h"

#include "board/geometrie.h"
#include "tk/commandes.h"

#include <algorithm>

#ifndef RIZEV_VERSION
#define RIZEV_VERSION "?"
#endif

void DecoderPartie(const std::vector<CoupStocke>& lus, std::vector<CoupVu>& vus)
{
    vus.clear();
    vus.reserve(lus.size());
    // The piece on each hole, followed from the start position; the four fixed points never
    // change and are taken from it too.
    static const Rizev_Virovoves depart;
    int pionDuTrou[NB_TROUS];
    for (int t = 0; t < NB_TROUS; t++) {
        const int code = depart.damier.Plateau[GEO.y[t]][GEO.x[t]];
        pionDuTrou[t] = code >= 0 ? code : -1;
    }
    bool suivi = true;
    for (const CoupStocke& lu : lus) {
        const RecordLu& r = lu.record;
        CoupVu vu;
        vu.ligne0 = r.oldy;
        vu.colonne0 = r.oldx;
        vu.ligne1 = r.newy;
        vu.colonne1 = r.newx;
        vu.apres = false;
        vu.camp = -1;
        vu.pion = -1;
        for (int t = 0; t < NB_TROUS; t++)
            vu.campDuTrou[t] = GEO.carre[t] == 0 ? pionDuTrou[t] / 10 : -1;
        for (int k = 0; k < r.nbPions; k++)
            vu.campDuTrou[GEO.trouDuCarre[r.pions[k].carre - 1]] = r.pions[k].camp;
        const int de = GEO.Indice(r.oldx, r.oldy);
        const int vers = GEO.Indice(r.newx, r.newy);
        if (de != AUCUN && vers != AUCUN && de != vers && GEO.carre[de] != 0
            && GEO.carre[vers] != 0) {
            if (vu.campDuTrou[de] >= 0 && vu.campDuTrou[vers] < 0) {
                vu.camp = vu.campDuTrou[de];
                vu.campDuTrou[vers] = vu.camp;
                vu.campDuTrou[de] = -1;
            } else if (vu.campDuTrou[vers] >= 0 && vu.campDuTrou[de] < 0) {
                vu.camp = vu.campDuTrou[vers];
                vu.apres = true;
            }
        }
        if (suivi && vu.camp >= 0 && pionDuTrou[de] >= 0 && pionDuTrou[de] / 10 == vu.camp) {
            vu.pion = pionDuTrou[de];
            pionDuTrou[vers] = vu.pion;
            pionDuTrou[de] = -1;
            for (int t = 0; t < NB_TROUS && suivi; t++)
                suivi = (pionDuTrou[t] < 0 ? -1 : pionDuTrou[t] / 10) == vu.campDuTrou[t];
            if (!suivi)
                vu.pion = -1;
        } else {
            suivi = false;
        }
        vus.push_back(vu);
    }
}

/*
 * Partie_Vue path offset moves score --
 *   One stored game, as Parties_Index gave it, read as Partie_Lire reads it and decoded
 *   (DecoderPartie).
 * Results: TCL_OK with a list of {side after row0 col0 row1 col1 piece holes}, one a record:
 *   side 0, 5 or -1, after 1 for the person's move, piece -1 when unknown, holes the board
 *   after the move as a flat list {row col side ...} of its occupied holes; TCL_ERROR as
 *   Partie_Lire.
 * Side effects: none.
 */
int Partie_Vue(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    std::vector<CoupStocke> lus;
    if (!LirePartieDemandee(interp, argc, argv, lus))
        return TCL_ERROR;
    std::vector<CoupVu> vus;
    DecoderPartie(lus, vus);
    Tcl_Obj* resultat = Tcl_NewListObj(0, nullptr);
    for (const CoupVu& vu : vus) {
        Tcl_Obj* coup = Tcl_NewListObj(0, nullptr);
        for (int v :
            { vu.camp, vu.apres ? 1 : 0, vu.ligne0, vu.colonne0, vu.ligne1, vu.colonne1, vu.pion })
            AjouterEntier(coup, v);
        Tcl_Obj* trous = Tcl_NewListObj(0, nullptr);
        for (int t = 0; t < NB_TROUS; t++) {
            if (vu.campDuTrou[t] < 0)
                continue;
            AjouterEntier(trous, GEO.y[t]);
            AjouterEntier(trous, GEO.x[t]);
            AjouterEntier(trous, vu.campDuTrou[t]);
        }
        Tcl_ListObjAppendElement(nullptr, coup, trous);
        Tcl_ListObjAppendElement(nullptr, resultat, coup);
    }
    Tcl_SetObjResult(interp, resultat);
    return TCL_OK;
}

void CreerCommandesVue(Tcl_Interp* interp)
{
    Tcl_CreateCommand(interp, "Partie_Vue", Partie_Vue, nullptr, nullptr);
    Tcl_SetVar(interp, "rizev_version", RIZEV_VERSION, TCL_GLOBAL_ONLY);
}
