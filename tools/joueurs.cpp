#include "tools/joueurs.h"

#include "game/tour.h"

#include <cassert>

namespace {

const char* const NOMS[NB_TYPES_JOUEUR]
    = { "hasard", "glouton", "glouton-rangs", "recherche", "experience", "fort", "fort-1", "fort-2",
          "fort-3", "fort-4", "fort-5", "fort-6", "fort-debutant", "fort-moyen", "fort-expert",
          "appris-debutant", "appris-moyen", "appris", "appris-expert" };

int Rangs(const Rizev_Virovoves& jeu, int numero)
{
    int somme = 0;
    for (int k = 0; k < 10; k++)
        somme += jeu.pions[numero * 10 + k].EvaluePosition();
    return somme;
}

// The candidate with the best value after it, ties drawn at random; a finishing move first.
template <class Valeur>
int MeilleurCandidat(Rizev_Virovoves& jeu, int numero, const CoupDistinct* liste, int nb,
    std::mt19937& alea, Valeur valeur)
{
    static Rizev_Virovoves essai;
    int choisi = -1, meilleure = 0, egaux = 0;
    for (int i = 0; i < nb; i++) {
        essai = jeu;
        essai.DeplacerPion(liste[i].pion, liste[i].arrivee.X, liste[i].arrivee.Y);
        if (essai.JoueurGagne(numero))
            return i;
        int v = valeur(essai);
        if (choisi < 0 || v > meilleure) {
            choisi = i;
            meilleure = v;
            egaux = 1;
        } else if (v == meilleure && std::uniform_int_distribution<int>(0, egaux++)(alea) == 0) {
            choisi = i; // each of the egaux equal candidates kept with the same chance
        }
    }
    return choisi;
}

} // namespace

const ModeleAppris* modeleDesJoueurs = nullptr;

bool JoueurAppris(TypeJoueur t)
{
    return t == TypeJoueur::APPRIS_DEBUTANT || t == TypeJoueur::APPRIS_MOYEN
        || t == TypeJoueur::APPRIS || t == TypeJoueur::APPRIS_EXPERT;
}

const char* NomJoueur(TypeJoueur t) { return NOMS[static_cast<int>(t)]; }

bool JoueurDeNom(const std::string& nom, TypeJoueur& t)
{
    for (int i = 0; i < NB_TYPES_JOUEUR; i++)
        if (nom == NOMS[i]) {
            t = static_cast<TypeJoueur>(i);
            return true;
        }
    return false;
}

ReglagesFort ReglagesDuJoueur(TypeJoueur t, const ReglagesFort& donnes)
{
    ReglagesFort r = donnes;
    if (t == TypeJoueur::FORT_1)
        r.parametres = ParametresDeVersion(1);
    else if (t == TypeJoueur::FORT_2)
        r.parametres = ParametresDeVersion(2);
    else if (t == TypeJoueur::FORT_3)
        r.parametres = ParametresDeVersion(3);
    else if (t == TypeJoueur::FORT_4)
        r.parametres = ParametresDeVersion(4);
    else if (t == TypeJoueur::FORT_5)
        r.parametres = ParametresDeVersion(5);
    else if (t == TypeJoueur::FORT_6)
        r.parametres = ParametresDeVersion(6);
    else if (t == TypeJoueur::FORT_DEBUTANT)
        r = ReglagesNiveauFort(1);
    else if (t == TypeJoueur::FORT_MOYEN)
        r = ReglagesNiveauFort(2);
    else if (t == TypeJoueur::FORT_EXPERT)
        r = ReglagesNiveauFort(4);
    else if (t == TypeJoueur::APPRIS_DEBUTANT)
        r = ReglagesNiveauFort(1);
    else if (t == TypeJoueur::APPRIS_MOYEN)
        r = ReglagesNiveauFort(2);
    else if (t == TypeJoueur::APPRIS_EXPERT)
        r = ReglagesNiveauFort(4);
    if (JoueurAppris(t)) {
        assert(modeleDesJoueurs);
        r.parametres = AvecModele(r.parametres, *modeleDesJoueurs);
    }
    return r;
}

bool JouerCoup(TypeJoueur t, Rizev_Virovoves& jeu, int numero, Ressources& r)
{
    Point avant[10];
    for (int k = 0; k < 10; k++)
        avant[k] = jeu.pions[numero * 10 + k].position;

    switch (t) {
    case TypeJoueur::RECHERCHE:
        jeu.Ordi_Jouer_Lsa(numero, 0);
        break;
    case TypeJoueur::EXPERIENCE: {
        int unix = UNIX;
        UNIX = 1;
        jeu.Ordi_Jouer_Lsa(numero, 1);
        UNIX = unix;
        break;
    }
    case TypeJoueur::FORT:
    case TypeJoueur::FORT_1:
    case TypeJoueur::FORT_2:
    case TypeJoueur::FORT_3:
    case TypeJoueur::FORT_4:
    case TypeJoueur::FORT_5:
    case TypeJoueur::FORT_6:
    case TypeJoueur::FORT_DEBUTANT:
    case TypeJoueur::FORT_MOYEN:
    case TypeJoueur::FORT_EXPERT:
    case TypeJoueur::APPRIS_DEBUTANT:
    case TypeJoueur::APPRIS_MOYEN:
    case TypeJoueur::APPRIS:
    case TypeJoueur::APPRIS_EXPERT:
        JouerTourFort(jeu, numero, r.fort);
        break;
    default: {
        static CoupDistinct liste[COUPS_DISTINCTS_MAX];
        int nb = CoupsDistincts(jeu, numero, liste);
        if (nb == 0)
            return false;
        int i;
        if (t == TypeJoueur::HASARD)
            i = std::uniform_int_distribution<int>(0, nb - 1)(r.alea);
        else if (t == TypeJoueur::GLOUTON)
            i = MeilleurCandidat(jeu, numero, liste, nb, r.alea,
                [numero](const Rizev_Virovoves& j) { return EvaluationFort(j, numero); });
        else
            i = MeilleurCandidat(jeu, numero, liste, nb, r.alea,
                [numero](const Rizev_Virovoves& j) { return Rangs(j, numero); });
        JouerCoupChoisi(jeu, liste[i].pion, liste[i].arrivee);
        break;
    }
    }

    for (int k = 0; k < 10; k++)
        if (avant[k] != jeu.pions[numero * 10 + k].position)
            return true;
    return false;
}
