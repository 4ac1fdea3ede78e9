#include "game/fort_recherche.h"

#include "game/appris.h"
#include "game/fort_evaluation.h"
#include "game/fort_record.h"
#include "record/coups.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace fort {

namespace {

    // Nodes between two looks at the clock: about a millisecond's work, so the budget is kept
    // closely at a small cost.
    const long PAS_HORLOGE = 256;
    // Moves searched in full before the late ones are reduced.
    const int COUPS_PLEINS = 4;
    // What the futility bound allows beyond the terms it counts.
    const int MARGE_FUTILITE = 18;
    // Null-move pruning needs this much depth left, and stops once the side has more than
    // BUT_NUL_MAX pieces home: its last pieces may then have to move back.
    const int PROFONDEUR_NUL_MIN = 3;
    const int BUT_NUL_MAX = 6;
    // With gardeBut, the root side watches for the opponent's pieces going back home once it
    // has this many pieces in its target.
    const int BUT_GARDE = 8;
    // Late-move pruning: by depth left, the moves a null-window node near the horizon tries
    // before it leaves out those that win no row.
    const int PROFONDEUR_TARDIVE_MAX = 3;
    constexpr int COUPS_AVANT_ELAGAGE[PROFONDEUR_TARDIVE_MAX + 1] = { 0, 8, 12, 18 };
    // The plies a late move loses: log(depth) x log(moves tried) / 1.6, rounded.
    const int COUPS_REDUITS_MAX = 64;
    struct TableReductions {
        int8_t r[PLY_MAX][COUPS_REDUITS_MAX];
        TableReductions()
        {
            for (int d = 0; d < PLY_MAX; d++)
                for (int i = 0; i < COUPS_REDUITS_MAX; i++)
                    r[d][i] = static_cast<int8_t>(
                        d > 0 && i > 0 ? 0.5 + std::log(d) * std::log(i) / 1.6 : 0);
        }
        const int8_t* operator[](int d) const { return r[d]; }
    };
    const TableReductions REDUCTIONS;
    // Moves picked one by one before the rest are sorted.
    const int TRIS_UN_PAR_UN = 3;

    // A win's distance is counted from the root; the table holds it from the node.
    int VersTable(int s, int ply)
    {
        return s > SCORE_GAIN_CONNU ? s + ply : s < -SCORE_GAIN_CONNU ? s - ply : s;
    }
    int DeTable(int s, int ply)
    {
        return s > SCORE_GAIN_CONNU ? s - ply : s < -SCORE_GAIN_CONNU ? s + ply : s;
    }

    // Moves that lose at most retraiteMax rows, or all of them when every move loses more: the
    // order is kept. With `rentrees`, the moves of camp c back into its home are kept too.
    int SansRetraites(Coup* coups, int nb, int retraiteMax, int c, bool rentrees)
    {
        int gardes = 0;
        for (int i = 0; i < nb; i++)
            if (coups[i].gain >= -retraiteMax
                || (rentrees && Distance(c, coups[i].vers) >= DISTANCE_MAISON))
                coups[gardes++] = coups[i];
        return gardes > 0 ? gardes : nb;
    }

    // The most a move winning `gain` rows adds to the evaluation: its rows, what the rearmost
    // piece's catching up saves, and the columns of one piece.
    int Plafond(int gain, const PoidsEvaluation& w)
    {
        const int rangs = w.rang * gain;
        return (gain > 0 ? rangs + w.retard * gain : rangs + w.retard * -gain / 2)
            + w.centre * COLONNES_MAX + MARGE_FUTILITE;
    }

} // namespace

void Recherche::Preparer(
    const Rizev_Virovoves& jeu, const ReglagesFort& reglages, Horloge::time_point debut)
{
    partie.Vider();
    for (int i = 0; i < nbcoups && i < NB_COUPS_MAX; i++)
        partie.Ajouter(CleDuRecord(coups[i].c_str()));
    memset(table, 0, sizeof table);
    memset(historique, 0, sizeof historique);
    memset(tueurs, 0, sizeof tueurs);
    memset(nul, 0, sizeof nul);
    noeuds = 0;
    arret = false;
    prm = reglages.parametres;
    gain = reglages.regle;
    regle = RegleEnfermement(prm, gain);
    racine = -1;
    p.Charger(jeu);
    chemin[0] = p.cle;
    noeudsMax = reglages.noeudsMax > 0 ? reglages.noeudsMax : 0;
    horloge = reglages.budgetMs > 0;
    presse = reglages.presse;
    limite = debut + std::chrono::milliseconds(reglages.budgetMs);
}

int Recherche::Negamax(int c, int profondeur, int alpha, int beta, int ply)
{
    if (p.Gagne(1 - c, gain))
        return -(SCORE_FORT_GAGNE - ply);
    // A position met again, in the game or on this line, scores as a draw: a side that is
    // ahead does not shuffle its pieces back and forth while a move forward would serve.
    chemin[ply] = p.cle;
    if (Repetee(ply))
        return 0;
    if (profondeur <= 0 || ply >= PLY_MAX - 1)
        return Statique(c);
    if (++noeuds % PAS_HORLOGE == 0 || noeudsMax > 0)
        Surveiller();
    if (arret)
        return 0;

    const uint64_t cle = p.cle ^ (c ? TRAIT_CAMP_1 : 0);
    Entree& e = table[cle & ((1 << BITS_TABLE) - 1)];
    Noeud n { profondeur, ply, alpha, beta, alpha, -INFINI, Coup {}, 0 };
    int score;
    if (Sonder(e, cle, n, score))
        return score;
    if (prm.coupNul && !nul[ply] && profondeur >= PROFONDEUR_NUL_MIN && n.beta < SCORE_GAIN_CONNU
        && NulPermis(c) && Statique(c) >= n.beta) {
        nul[ply + 1] = true;
        const int reduction = profondeur >= 6 ? 3 : 2;
        const int s = -Negamax(1 - c, profondeur - 1 - reduction, -n.beta, -n.beta + 1, ply + 1);
        nul[ply + 1] = false;
        if (arret)
            return 0;
        // A win found after a pass is not one that the side can claim: it only proves beta.
        if (s >= n.beta)
            return s > SCORE_GAIN_CONNU ? n.beta : s;
    }
    // The table's move was legal in this very position: it is tried before the moves are
    // generated, and a cut saves generating them at all.
    Coup duTable = {};
    const bool connu = e.type != VIDE && e.cle == cle && p.Plausible(c, e.de, e.vers, duTable);
    if (connu) {
        if (Essayer(c, duTable, n))
            return 0;
        if (n.alpha >= n.beta) {
            Recompenser(c, duTable, profondeur, ply);
            Ranger(e, cle, n);
            return n.meilleurScore;
        }
    }

    Coup* coups = liste[ply];
    int nb = p.Coups(c, coups);
    if (nb == 0) // no move: the turn passes
        return -Negamax(1 - c, profondeur - 1, -n.beta, -n.alpha, ply + 1);
    // The opponent's way back home is a long retreat, which the pruning below would leave out.
    const bool rentrees = Guette(c);
    if (prm.retraiteMax < RETRAITES_TOUTES && profondeur > 1)
        nb = SansRetraites(coups, nb, prm.retraiteMax, c, rentrees);
    Noter(c, coups, nb, ply);
    const bool futile = prm.futilite && profondeur == 1 && !rentrees && Futilite(c);
    const int statique = futile ? Statique(c) : 0;
    const int margeModele = prm.modele ? prm.modele->margeClasses : 0;
    const int tardif = prm.elagageTardif && profondeur <= PROFONDEUR_TARDIVE_MAX
            && n.beta - n.alpha == 1 && !rentrees && Futilite(c)
        ? COUPS_AVANT_ELAGAGE[profondeur]
        : nb;
    for (int i = 0; i < nb; i++) {
        Choisir(coups, nb, i, ply);
        const Coup m = coups[i];
        if (connu && m == duTable)
            continue;
        if (futile && n.essayes > 0
            && statique + Plafond(m.gain, prm.poids) + margeModele <= n.alpha) {
            // After the killers the moves come by rows won: none of the rest can do better.
            if (Tueur(m, ply))
                continue;
            break;
        }
        // The moves come by rows won: once they win none, none of the rest do.
        if (n.essayes >= tardif && m.gain <= 0 && !Tueur(m, ply))
            break;
        if (Essayer(c, m, n, Reduction(m, n)))
            return 0;
        if (n.alpha >= n.beta) {
            Recompenser(c, m, profondeur, ply);
            break;
        }
    }
    Ranger(e, cle, n);
    return n.meilleurScore;
}

inline bool Recherche::Sonder(const Entree& e, uint64_t cle, const Noeud& n, int& score) const
{
    if (e.type == VIDE || e.cle != cle || e.profondeur < n.profondeur)
        return false;
    score = DeTable(e.score, n.ply);
    return e.type == EXACT || (e.type == MINIMUM && score >= n.beta)
        || (e.type == MAXIMUM && score <= n.alpha);
}

inline bool Recherche::Repetee(int ply) const
{
    // Two moves cannot bring a position back: the second side cannot undo the first's move.
    for (int k = ply - 4; k >= 0; k -= 2)
        if (chemin[k] == chemin[ply])
            return true;
    return ply > 0 && partie.Contient(chemin[ply]);
}

// The first move with the full window and the others with a null window first (principal
// variation search), reduction plies shallower first when asked.
inline bool Recherche::Essayer(int c, const Coup& m, Noeud& n, int reduction)
{
    const int suite = n.profondeur - 1, ply = n.ply + 1;
    p.Jouer(c, m);
    int s;
    if (n.essayes++ == 0) {
        s = -Negamax(1 - c, suite, -n.beta, -n.alpha, ply);
    } else {
        s = n.alpha + 1;
        if (reduction > 0)
            s = -Negamax(1 - c, suite - reduction, -n.alpha - 1, -n.alpha, ply);
        if (s > n.alpha)
            s = -Negamax(1 - c, suite, -n.alpha - 1, -n.alpha, ply);
        if (s > n.alpha && s < n.beta)
            s = -Negamax(1 - c, suite, -n.beta, -n.alpha, ply);
    }
    p.Dejouer(c, m);
    if (arret)
        return true;
    if (s > n.meilleurScore) {
        n.meilleurScore = s;
        n.meilleur = m;
    }
    if (s > n.alpha)
        n.alpha = s;
    return false;
}

// Late quiet moves first get a shallower look: most of them fail low anyway.
inline int Recherche::Reduction(const Coup& m, const Noeud& n) const
{
    if (!prm.reductions || n.profondeur < 3 || n.essayes < COUPS_PLEINS || Tueur(m, n.ply))
        return 0;
    if (prm.reductionsFortes) {
        const int r = REDUCTIONS[n.profondeur < PLY_MAX ? n.profondeur : PLY_MAX - 1]
                                [n.essayes < COUPS_REDUITS_MAX ? n.essayes : COUPS_REDUITS_MAX - 1]
            - (m.gain > 0);
        return r < 0 ? 0 : r > n.profondeur - 2 ? n.profondeur - 2 : r;
    }
    if (m.gain > 0)
        return 0;
    return n.essayes >= 3 * COUPS_PLEINS && n.profondeur >= 4 ? 2 : 1;
}

// Whether the evaluation's change over one move is bounded by Plafond: not when the side may
// finish, nor once the box-in term can swing.
inline bool Recherche::Futilite(int c) const
{
    // c's move may bring one more of its pieces into the target, or one out of its home. Under
    // the anti-block rule the opponent's pieces at home fill the target too.
    const int plein = p.dansBut[c] + (gain == RegleGain::ANTI_BLOCAGE ? p.aLaMaison[1 - c] : 0);
    return plein < 9 && !Enfermable(p, c, regle, 1) && !Enfermable(p, 1 - c, regle)
        && (regle == Enfermement::Toujours || regle == Enfermement::Jamais
            || p.aLaMaison[c] != RESTANTS_ENFERMABLES + 1);
}

void Recherche::GarderBut(int c)
{
    racine = c;
    maisonAdverse = p.aLaMaison[1 - c];
}

inline bool Recherche::Guette(int c) const
{
    return racine >= 0 && c != racine && p.dansBut[racine] >= BUT_GARDE - 1;
}

// The static value for c, c to move: a draw once the root side's opponent has brought a piece
// back home near the root side's end, for it can keep that hole of the target for ever.
inline int Recherche::Statique(int c)
{
    if (racine >= 0 && p.aLaMaison[1 - racine] > maisonAdverse && p.dansBut[racine] >= BUT_GARDE)
        return 0;
    if (prm.modele)
        return EvaluerAppris(p, c, *prm.modele, regle) + prm.poids.trait;
    return Evaluer(p, c, prm.poids, regle) + prm.poids.trait;
}

// Passing proves something only where moving is no handicap: not near the end.
inline bool Recherche::NulPermis(int c) const { return p.dansBut[c] <= BUT_NUL_MAX; }

inline void Recherche::Ranger(Entree& e, uint64_t cle, const Noeud& n)
{
    e.cle = cle;
    e.score = static_cast<int16_t>(VersTable(n.meilleurScore, n.ply));
    e.profondeur = static_cast<int8_t>(n.profondeur);
    e.type = n.meilleurScore >= n.beta    ? MINIMUM
        : n.meilleurScore > n.alphaDepart ? EXACT
                                          : MAXIMUM;
    e.de = n.meilleur.de;
    e.vers = n.meilleur.vers;
}

inline void Recherche::Surveiller()
{
    if (noeudsMax > 0 && noeuds >= noeudsMax)
        arret = true;
    if (horloge && noeuds % PAS_HORLOGE == 0 && Horloge::now() >= limite)
        arret = true;
    if (presse != nullptr && presse->load(std::memory_order_relaxed))
        arret = true;
}

// Order: the killers, then rows won, then history. The table's move has gone first.
inline void Recherche::Noter(int c, const Coup* coups, int nb, int ply)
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

// Brings the best remaining move to place i. Most nodes that cut do so within the first few
// moves, so those are picked one by one; a node that gets further sorts the rest once.
inline void Recherche::Choisir(Coup* coups, int nb, int i, int ply)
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

inline void Recherche::Recompenser(int c, const Coup& m, int profondeur, int ply)
{
    if (!(m == tueurs[ply][0])) {
        tueurs[ply][1] = tueurs[ply][0];
        tueurs[ply][0] = m;
    }
    historique[c][m.de][m.vers] += profondeur * profondeur;
}

Recherche& LaRecherche()
{
    static Recherche r;
    return r;
}

long long Perft(Position& p, int c, int profondeur, int ply)
{
    if (profondeur == 0)
        return 1;
    Coup* coups = LaRecherche().liste[ply];
    const int nb = p.Coups(c, coups);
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

} // namespace fort
