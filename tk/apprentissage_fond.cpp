/*
 * Keeps one learned model current on a detached thread, with the shared state in a single
 * structure under one mutex. A launch starts the thread or, while it runs, sets a flag that makes
 * it loop once more. The fit itself runs unlocked, so readers wait only for short copies.
 */
#include "tk/apprentissage_fond.h"

#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Left allocated when the program ends: a fit under way may still read it then, and the model
// file is only ever replaced whole, so stopping it anywhere loses nothing.
struct Fond {
    std::mutex verrou;
    std::shared_ptr<const ModeleFichier> modele;
    bool enCours = false;
    // Several launches during one run merge into a single further run.
    bool encore = false;
    bool echec = false;
    std::string message;
};

Fond& LeFond()
{
    static Fond* fond = new Fond;
    return *fond;
}

void Apprendre()
{
    Fond& f = LeFond();
    for (;;) {
        auto m = std::make_shared<ModeleFichier>();
        BilanApprentissage bilan;
        std::string erreur, avertissement;
        const bool ok = MettreAJourModele(
            "parties.txt", NOM_MODELE, false, *m, bilan, erreur, &avertissement);
        // Publishing the result and testing encore under one lock means a launch either is seen
        // here or finds enCours false and starts a thread.
        std::lock_guard<std::mutex> garde(f.verrou);
        f.echec = !ok;
        f.message = ok ? avertissement : erreur;
        if (ok)
            f.modele = m;
        if (!f.encore) {
            f.enCours = false;
            return;
        }
        f.encore = false;
    }
}

} // namespace

void LancerApprentissage()
{
    Fond& f = LeFond();
    std::lock_guard<std::mutex> garde(f.verrou);
    if (f.enCours) {
        f.encore = true;
        return;
    }
    try {
        std::thread(Apprendre).detach();
        // Set while the lock is still held, so the new thread cannot clear it first; if creation
        // throws, it stays false and a later launch can try again.
        f.enCours = true;
    } catch (const std::system_error&) {
        f.echec = true;
        f.message = "pas de fil d'ex\xe9"
                    "cution pour apprendre";
    }
}

std::shared_ptr<const ModeleFichier> ModeleCourant()
{
    Fond& f = LeFond();
    std::lock_guard<std::mutex> garde(f.verrou);
    return f.modele;
}

EtatApprentissage EtatDeLApprentissage(std::string& message)
{
    Fond& f = LeFond();
    std::lock_guard<std::mutex> garde(f.verrou);
    message = f.message;
    // A run under way takes precedence over an earlier failure, whose message is still handed out.
    if (f.enCours)
        return EtatApprentissage::APPREND;
    if (f.echec)
        return EtatApprentissage::ECHEC;
    return f.modele ? EtatApprentissage::PRET : EtatApprentissage::RIEN;
}
