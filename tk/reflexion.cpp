#include "tk/reflexion.h"

#include "game/appris.h"
#include "game/fort.h"
#include "record/experience.h"
#include "record/notation.h"
#include "tk/apprentissage_fond.h"

#include <atomic>
#include <cstdio>
#include <system_error>
#include <thread>

namespace {

struct Reflexion {
    Rizev_Virovoves copie;
    int camp = 0;
    FaconDeJouer facon = FaconDeJouer::Normal;
    int niveau = NIVEAU_FORT_DEFAUT;
    RegleGain regle = RegleGain::CLASSIQUE;
    std::shared_ptr<const ModeleFichier> modele;
    int no_pion = 0;
    Point coup;
    bool abandonnee = false;
    std::atomic<bool> presse { false };
    std::atomic<bool> finie { false };
    std::thread fil;
};

// Owned by the main thread. Never deleted while its thread runs: a process that ends meanwhile
// leaves it behind rather than destroy a joinable thread.
Reflexion* reflexion = nullptr;

void Choisir(Reflexion* r)
{
    Rizev_Virovoves& jeu = r->copie;
    if (r->facon == FaconDeJouer::Fort || r->facon == FaconDeJouer::Appris) {
        // As JouerTourFort chooses.
        jeu.damier.Effacer_Possibles();
        std::fputs("\xe0 l'ordi fort\n", stdout);
        ReglagesFort reglages = ReglagesNiveauFort(r->niveau);
        reglages.regle = r->regle;
        if (r->modele)
            reglages.parametres = AvecModele(reglages.parametres, r->modele->modele);
        reglages.presse = &r->presse;
        const CoupFort m = ChoisirCoupFort(jeu, r->camp, reglages);
        r->no_pion = m.pion;
        r->coup = m.pion >= 0 ? m.arrivee : Point();
    } else {
        r->no_pion = r->camp * 10;
        r->coup = jeu.ChoisirCoupOrdi(r->camp, r->facon == FaconDeJouer::Experience, r->no_pion);
    }
    std::fflush(stdout);
    r->finie = true;
}

// A request to hurry ends with its turn: a turn played later without the thread (Ordi_Jouer)
// must not find it.
void Oublier()
{
    reflexion->fil.join();
    suivi_experience.presse = false;
    delete reflexion;
    reflexion = nullptr;
}

} // namespace

bool CommencerReflexion(
    const Rizev_Virovoves& jeu, int camp, FaconDeJouer facon, int niveau, RegleGain regle)
{
    if (ReflexionEnCours())
        return false;
    std::shared_ptr<const ModeleFichier> modele;
    if (facon == FaconDeJouer::Appris && !(modele = ModeleCourant()))
        return false;
    suivi_experience.abandon = false;
    suivi_experience.presse = false;
    suivi_experience.notes = 0;
    suivi_experience.total = 0;
    // Whatever the game printed must not come out twice or after the thread's lines.
    std::fflush(stdout);
    reflexion = new Reflexion;
    reflexion->copie = jeu;
    reflexion->camp = camp;
    reflexion->facon = facon;
    reflexion->niveau = niveau;
    reflexion->regle = regle;
    reflexion->modele = modele;
    try {
        reflexion->fil = std::thread(Choisir, reflexion);
    } catch (const std::system_error&) {
        // No thread to be had (a process limit): no turn under way, the game stays playable.
        delete reflexion;
        reflexion = nullptr;
        return false;
    }
    return true;
}

EtatReflexion EtatDeLaReflexion()
{
    if (reflexion == nullptr)
        return EtatReflexion::Libre;
    if (!reflexion->finie)
        return reflexion->abandonnee ? EtatReflexion::Abandonnee : EtatReflexion::Reflechit;
    if (reflexion->abandonnee) {
        Oublier();
        return EtatReflexion::Libre;
    }
    return EtatReflexion::Prete;
}

void AbandonnerReflexion()
{
    if (reflexion == nullptr)
        return;
    reflexion->abandonnee = true;
    suivi_experience.abandon = true;
    EtatDeLaReflexion();
}

bool PresserReflexion()
{
    if (EtatDeLaReflexion() != EtatReflexion::Reflechit)
        return false;
    reflexion->presse = true;
    suivi_experience.presse = true;
    return true;
}

bool TerminerReflexion(Rizev_Virovoves& jeu)
{
    if (EtatDeLaReflexion() != EtatReflexion::Prete)
        return false;
    reflexion->fil.join();
    suivi_experience.presse = false;
    jeu = reflexion->copie;
    const int camp = reflexion->camp;
    const int no_pion = reflexion->no_pion;
    const Point coup = reflexion->coup;
    const bool passe
        = (reflexion->facon == FaconDeJouer::Fort || reflexion->facon == FaconDeJouer::Appris)
        && no_pion < 0;
    delete reflexion;
    reflexion = nullptr;
    if (passe) {
        // JouerTourFort's pass: nothing recorded, the all-zero move published.
        if (TCLTK)
            jeu.Chin2Dam(0, 0, 0, 0, 0, COUP);
        return true;
    }
    jeu.JouerCoupOrdi(camp, no_pion, coup);
    return true;
}
