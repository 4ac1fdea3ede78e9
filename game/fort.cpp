// The strong player's root and turn: the root's moves from DeplPos itself, the release of a
// boxed-in piece, a win in one, then iterative deepening over the search of fort_recherche.h.
#include "game/fort.h"

#include "game/fort_evaluation.h"
#include "game/fort_position.h"
#include "game/fort_recherche.h"
#include "game/tour.h"
#include "record/coups.h"
#include "record/notation.h"

#include <cassert>
#include <chrono>
#include <cstdio>
#include <utility>

namespace fort {

namespace {

    using Horloge = Recherche::Horloge;

    // The root's moves and their count; static, like the search's tables.
    struct Racine {
        Coup coups[COUPS_CAMP_MAX];
        int nb;
    };

    // The root's moves: the side's distinct moves (game/tour.h) on a scratch copy. The copy and
    // the list are static: a game is 40 kB, too much for a stack frame that tests may nest.
    int CoupsRacine(const Rizev_Virovoves& jeu, int numero, Coup* coups)
    {
        static Rizev_Virovoves brouillon;
        static CoupDistinct liste[COUPS_DISTINCTS_MAX];
        brouillon = jeu;
        const int c = Camp(numero);
        const int nb = CoupsDistincts(brouillon, numero, liste);
        assert(nb <= COUPS_CAMP_MAX);
        for (int i = 0; i < nb; i++) {
            const Point depart = brouillon.pions[liste[i].pion].position;
            const int de = GEO.Indice(depart.X, depart.Y);
            const int vers = GEO.Indice(liste[i].arrivee.X, liste[i].arrivee.Y);
            assert(vers != AUCUN);
            Coup& m = coups[i];
            m.pion = static_cast<uint8_t>(liste[i].pion - numero * 10);
            m.de = static_cast<uint8_t>(de);
            m.vers = static_cast<uint8_t>(vers);
            m.gain = static_cast<int8_t>(Distance(c, de) - Distance(c, vers));
        }
        return nb;
    }

    // Holding the opponent's last piece at home is a draw in the making, and a search that sees it
    // can let the piece out one move later than this one puts the release off for ever; nor
    // does one that boxes it in now always see the release ahead. So only the moves after which
    // camp c holds none are kept, if there are any: when it holds one, the moves that release
    // it; otherwise, with sansEnfermer, the moves that do not box one in.
    void GarderLiberations(Position& p, int c, Racine& r, const ParametresFort& prm, RegleGain gain)
    {
        const Enfermement regle = RegleEnfermementRacine(prm, gain);
        if (!Enferme(p, c, regle) && (!prm.sansEnfermer || !Enfermable(p, c, regle, 1)))
            return;
        int libres = 0;
        for (int i = 0; i < r.nb; i++) {
            p.Jouer(c, r.coups[i]);
            if (!Enferme(p, c, regle))
                r.coups[libres++] = r.coups[i];
            p.Dejouer(c, r.coups[i]);
        }
        if (libres > 0)
            r.nb = libres;
    }

    // The moves that leave camp c's pieces outside its home where they are, if there are any.
    void SansRetourMaison(int c, Racine& r)
    {
        int gardes = 0;
        for (int i = 0; i < r.nb; i++) {
            const Coup& m = r.coups[i];
            if (Distance(c, m.de) >= DISTANCE_MAISON || Distance(c, m.vers) < DISTANCE_MAISON)
                r.coups[gardes++] = m;
        }
        if (gardes > 0)
            r.nb = gardes;
    }

    // The first move that finishes camp c's game under gain, or -1.
    int CoupGagnant(Position& p, int c, const Racine& r, RegleGain gain)
    {
        for (int i = 0; i < r.nb; i++) {
            p.Jouer(c, r.coups[i]);
            const bool gagne = p.Gagne(c, gain);
            p.Dejouer(c, r.coups[i]);
            if (gagne)
                return i;
        }
        return -1;
    }

    // Most rows won first, the list order kept among equals.
    void TrierParGain(Racine& r)
    {
        for (int i = 1; i < r.nb; i++)
            for (int j = i; j > 0 && r.coups[j].gain > r.coups[j - 1].gain; j--)
                std::swap(r.coups[j], r.coups[j - 1]);
    }

    // One iteration over the root's moves at `profondeur`, the best so far first. Returns the place
    // of the best move fully searched (-1 for none) and its score in alpha.
    int IterationRacine(Recherche& s, int c, const Racine& r, int profondeur, int& alpha)
    {
        alpha = -INFINI;
        int meilleur = -1;
        for (int i = 0; i < r.nb; i++) {
            s.p.Jouer(c, r.coups[i]);
            int v;
            if (i == 0) {
                v = -s.Negamax(1 - c, profondeur - 1, -INFINI, INFINI, 1);
            } else {
                v = -s.Negamax(1 - c, profondeur - 1, -alpha - 1, -alpha, 1);
                if (v > alpha && !s.arret)
                    v = -s.Negamax(1 - c, profondeur - 1, -INFINI, -alpha, 1);
            }
            s.p.Dejouer(c, r.coups[i]);
            if (s.arret)
                break;
            if (v > alpha) {
                alpha = v;
                meilleur = i;
            }
        }
        return meilleur;
    }

    // Iterative deepening until a limit, a known win or loss, or the search's end: the best move
    // ends first in r, its score and the last depth completed in `resultat`.
    void Approfondir(Recherche& s, int c, Racine& r, int profondeurMax,
        const ReglagesFort& reglages, Horloge::time_point debut, StatistiquesFort& resultat)
    {
        for (int profondeur = 1; profondeur <= profondeurMax; profondeur++) {
            int alpha;
            const int meilleur = IterationRacine(s, c, r, profondeur, alpha);
            // An unfinished iteration still tried the previous best first: a move that beat it in
            // full is the better choice.
            if (meilleur > 0 || (meilleur == 0 && !s.arret)) {
                const Coup m = r.coups[meilleur];
                for (int j = meilleur; j > 0; j--)
                    r.coups[j] = r.coups[j - 1];
                r.coups[0] = m;
                resultat.score = alpha;
            }
            if (s.arret)
                break;
            resultat.profondeur = profondeur;
            if (alpha > SCORE_GAIN_CONNU || alpha < -SCORE_GAIN_CONNU)
                break;
            // The next iteration costs several times this one: do not start what cannot finish.
            if (s.horloge && !s.prm.tempsPlein
                && (Horloge::now() - debut) * 5 > std::chrono::milliseconds(reglages.budgetMs) * 2)
                break;
        }
    }

} // namespace

} // namespace fort

CoupFort ChoisirCoupFort(const Rizev_Virovoves& jeu, int numero, const ReglagesFort& reglages,
    StatistiquesFort* statistiques)
{
    using namespace fort;
    assert(numero == 0 || numero == 5);
    const Horloge::time_point debut = Horloge::now();
    Recherche& s = LaRecherche();
    s.Preparer(jeu, reglages, debut);
    const int c = Camp(numero);
    // Under the anti-block rule an opponent's piece gone back home fills c's target: no draw.
    if (reglages.parametres.gardeBut && reglages.regle == RegleGain::CLASSIQUE)
        s.GarderBut(c);
    static Racine racine;
    racine.nb = CoupsRacine(jeu, numero, racine.coups);
    StatistiquesFort resultat;
    CoupFort choix;
    if (racine.nb > 0) {
        GarderLiberations(s.p, c, racine, reglages.parametres, reglages.regle);
        if (reglages.parametres.sansRetourMaison)
            SansRetourMaison(c, racine);
        int meilleur = CoupGagnant(s.p, c, racine, reglages.regle);
        if (meilleur >= 0) {
            resultat.score = SCORE_FORT_GAGNE - 1;
        } else if (racine.nb > 1) {
            const bool limitee
                = reglages.profondeurMax > 0 && reglages.profondeurMax < PROFONDEUR_FORT_MAX;
            TrierParGain(racine);
            Approfondir(s, c, racine, limitee ? reglages.profondeurMax : PROFONDEUR_FORT_MAX,
                reglages, debut, resultat);
        }
        const Coup& m = racine.coups[meilleur >= 0 ? meilleur : 0];
        choix.pion = numero * 10 + m.pion;
        choix.arrivee = GEO.PointDuTrou(m.vers);
        resultat.noeuds = s.noeuds;
    }
    if (statistiques)
        *statistiques = resultat;
    return choix;
}

int JouerTourFort(Rizev_Virovoves& jeu, int numero, const ReglagesFort& reglages)
{
    jeu.damier.Effacer_Possibles();
    fputs("\xe0 l'ordi fort\n", stdout);
    const CoupFort m = ChoisirCoupFort(jeu, numero, reglages);
    JouerCoupChoisi(jeu, m.pion, m.arrivee);
    return 1;
}

const char* const NOMS_NIVEAUX_FORT[NB_NIVEAUX_FORT] = { "d\xe9"
                                                         "butant",
    "moyen", "fort", "expert" };

ReglagesFort ReglagesNiveauFort(int niveau)
{
    assert(niveau >= 1 && niveau <= NB_NIVEAUX_FORT);
    ReglagesFort r;
    // One ply, two, then the time budgets: each level sees further than the one below whatever
    // the machine's load.
    switch (niveau) {
    case 1:
        r.profondeurMax = 1;
        break;
    case 2:
        r.profondeurMax = 2;
        break;
    case 4:
        r.budgetMs = 400;
        break;
    default:
        break;
    }
    return r;
}

ParametresFort ParametresDeVersion(int version)
{
    return version >= 1 && version <= NB_VERSIONS_FORT ? VERSIONS_FORT[version - 1].parametres
                                                       : ParametresFort();
}

int EvaluationFort(const Rizev_Virovoves& jeu, int numero, RegleGain regle)
{
    assert(numero == 0 || numero == 5);
    fort::Position p;
    p.Charger(jeu);
    const int c = fort::Camp(numero);
    if (p.Gagne(c, regle))
        return SCORE_FORT_GAGNE;
    if (p.Gagne(1 - c, regle))
        return -SCORE_FORT_GAGNE;
    const ParametresFort prm;
    return fort::Evaluer(p, c, prm.poids, fort::RegleEnfermement(prm, regle));
}

long long PerftFort(const Rizev_Virovoves& jeu, int numero, int profondeur)
{
    assert(numero == 0 || numero == 5);
    assert(profondeur >= 0 && profondeur < fort::PLY_MAX);
    fort::Position p;
    p.Charger(jeu);
    return fort::Perft(p, fort::Camp(numero), profondeur, 0);
}
