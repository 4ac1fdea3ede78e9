/*
 * Maps each tournament player to a name, to settings and to a way of choosing a move. Ordinary
 * players are described by a table indexed by their enum value, while frozen versions take their
 * name and levers from VERSIONS_FORT. ReglagesDuJoueur builds the settings that the caller places
 * in Ressources, and JouerCoup then dispatches on the player. The random and greedy players pick
 * from the list of distinct moves here; the others hand the whole turn to the game's own code.
 */
#include "tools/joueurs.h"

#include "game/tour.h"

#include <algorithm>
#include <cassert>

namespace {

// The players before the frozen versions, in TypeJoueur's order: how each plays.
struct DescriptionJoueur {
    const char* nom;
    int niveau; // the strong player's level whose settings it takes; 0: the given ones
    bool appris; // over the learned evaluation
};
const DescriptionJoueur JOUEURS[] = {
    { "hasard", 0, false },
    { "glouton", 0, false },
    { "glouton-rangs", 0, false },
    { "recherche", 0, false },
    { "experience", 0, false },
    { "fort", 0, false },
    { "fort-debutant", 1, false },
    { "fort-moyen", 2, false },
    { "fort-expert", 4, false },
    { "appris-debutant", 1, true },
    { "appris-moyen", 2, true },
    { "appris", 0, true },
    { "appris-expert", 4, true },
};
// Only the number of rows is checked. A row in the wrong place would still compile and give a
// player another's name and level.
static_assert(sizeof JOUEURS / sizeof JOUEURS[0] == static_cast<size_t>(TypeJoueur::FORT_1),
    "one description per player before the versions");

// A frozen version is "fort" with its own levers.
const DescriptionJoueur& Description(TypeJoueur t)
{
    // Versions have no row in JOUEURS, so indexing it with their value would run past its end. The
    // null name is not read, because NomJoueur handles versions first.
    static const DescriptionJoueur VERSION = { nullptr, 0, false };
    return VersionDuJoueur(t) > 0 ? VERSION : JOUEURS[static_cast<int>(t)];
}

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
    // Kept between calls, so it holds an old position until the copy from jeu below; each
    // candidate must start from that copy.
    static Rizev_Virovoves essai;
    int choisi = -1, meilleure = 0, egaux = 0;
    for (int i = 0; i < nb; i++) {
        essai = jeu;
        essai.DeplacerPion(liste[i].pion, liste[i].arrivee.X, liste[i].arrivee.Y);
        // The first winning move in list order is returned at once, without valuation or a draw
        // among several winning moves.
        if (essai.JoueurGagne(numero))
            return i;
        int v = valeur(essai);
        if (choisi < 0 || v > meilleure) {
            choisi = i;
            meilleure = v;
            // A better value restarts the count of ties. The second equal candidate then draws
            // from 0 to 1 and replaces the choice with chance 1/2, the third from 0 to 2 with
            // chance 1/3, which leaves each of three at 1/3.
            egaux = 1;
        } else if (v == meilleure && std::uniform_int_distribution<int>(0, egaux++)(alea) == 0) {
            choisi = i; // each of the egaux equal candidates kept with the same chance
        }
    }
    return choisi;
}

} // namespace

const ModeleAppris* modeleDesJoueurs = nullptr;

TypeJoueur JoueurDeVersion(int version)
{
    assert(version >= 1 && version <= NB_VERSIONS_FORT);
    return static_cast<TypeJoueur>(static_cast<int>(TypeJoueur::FORT_1) + version - 1);
}

int VersionDuJoueur(TypeJoueur t)
{
    // FORT_1 itself gives 1, and the players before it give 0 or less, which the range test turns
    // into 0.
    const int v = static_cast<int>(t) - static_cast<int>(TypeJoueur::FORT_1) + 1;
    return v >= 1 && v <= NB_VERSIONS_FORT ? v : 0;
}

bool JoueurAppris(TypeJoueur t) { return Description(t).appris; }

const char* NomJoueur(TypeJoueur t)
{
    const int v = VersionDuJoueur(t);
    return v > 0 ? VERSIONS_FORT[v - 1].nom : JOUEURS[static_cast<int>(t)].nom;
}

bool JoueurDeNom(const std::string& nom, TypeJoueur& t)
{
    for (int i = 0; i < NB_TYPES_JOUEUR; i++)
        if (nom == NomJoueur(static_cast<TypeJoueur>(i))) {
            t = static_cast<TypeJoueur>(i);
            return true;
        }
    return false;
}

std::string AideDesVersions()
{
    std::string texte;
    for (const VersionFort& v : VERSIONS_FORT) {
        std::string nom = v.nom;
        // Pads the name to 15 columns, or to one space past its end when it is longer: 6
        // characters become 15, 20 become 21.
        nom.resize(std::max<size_t>(nom.size() + 1, 15), ' ');
        texte += "  " + nom + v.aide + "\n";
    }
    return texte;
}

ReglagesFort ReglagesDuJoueur(TypeJoueur t, const ReglagesFort& donnes)
{
    const DescriptionJoueur& d = Description(t);
    ReglagesFort r = d.niveau > 0 ? ReglagesNiveauFort(d.niveau) : donnes;
    // Only parametres is replaced; the other settings stay as given in donnes.
    if (VersionDuJoueur(t) > 0)
        r.parametres = ParametresDeVersion(VersionDuJoueur(t));
    if (d.appris) {
        assert(modeleDesJoueurs);
        // The model is laid over the parameters already chosen, so a learned player with a level
        // keeps that level's other settings.
        r.parametres = AvecModele(r.parametres, *modeleDesJoueurs);
    }
    return r;
}

bool JouerCoup(TypeJoueur t, Rizev_Virovoves& jeu, int numero, Ressources& r)
{
    // The positions before the turn are kept because the return value is found by comparing them
    // with those after it, whichever player moved.
    Point avant[10];
    for (int k = 0; k < 10; k++)
        avant[k] = jeu.pions[numero * 10 + k].position;

    switch (t) {
    case TypeJoueur::RECHERCHE:
        jeu.Ordi_Jouer_Lsa(numero, 0);
        break;
    case TypeJoueur::EXPERIENCE: {
        int unix = UNIX;
        // UNIX is a global, so its former value is put back right after the turn; otherwise later
        // moves would run with it set.
        UNIX = 1;
        jeu.Ordi_Jouer_Lsa(numero, 1);
        UNIX = unix;
        break;
    }
    case TypeJoueur::HASARD:
    case TypeJoueur::GLOUTON:
    case TypeJoueur::GLOUTON_RANGS: {
        static CoupDistinct liste[COUPS_DISTINCTS_MAX];
        int nb = CoupsDistincts(jeu, numero, liste);
        // Must precede the draw below, whose range 0 to nb - 1 would be invalid for an empty list.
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
    default: // the strong player: its levels, its frozen versions, the learned players
        // r.fort is used as it stands and t is not consulted again, so the caller must have filled
        // it for this player, as ReglagesDuJoueur does.
        JouerTourFort(jeu, numero, r.fort);
        break;
    }

    for (int k = 0; k < 10; k++)
        if (avant[k] != jeu.pions[numero * 10 + k].position)
            return true;
    return false;
}
