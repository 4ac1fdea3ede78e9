// The two readers of outside text: LireEntierDecimal (text/entier.h) against a slow reading in
// 128-bit arithmetic, and LireRecord (record/coups.h), which must accept nothing but texts that
// memorise_coup's layout writes back byte for byte, and every record of a real position.
//
// The whole input is the word and the record text, so a seed is a readable number or record;
// the moves of the position whose record must read back are drawn from its bytes.
#include "board/dames.h"
#include "dossier.h"
#include "record/coups.h"
#include "tests/reecriture.h"
#include "text/entier.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <string>
#include <string_view>

int TCLTK = 0;
int UNIX = 0;

namespace {

// The word's value when it is a number the policy allows, in any range; false otherwise.
bool LectureLente(std::string_view mot, Signe signe, __int128& valeur, bool& immense)
{
    bool negatif = false;
    if (!mot.empty() && (mot[0] == '-' || mot[0] == '+')) {
        if (signe == Signe::SANS_SIGNE || (mot[0] == '+' && signe == Signe::MOINS))
            return false;
        negatif = mot[0] == '-';
        mot.remove_prefix(1);
    }
    if (mot.empty() || mot.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const size_t debut = mot.find_first_not_of('0');
    mot = debut == std::string_view::npos ? std::string_view() : mot.substr(debut);
    immense = mot.size() > 30;
    valeur = 0;
    for (size_t k = 0; k < mot.size() && !immense; k++)
        valeur = 10 * valeur + (mot[k] - '0');
    if (negatif)
        valeur = -valeur;
    return true;
}

void VerifieEntier(std::string_view mot)
{
    const struct {
        long long min, max;
    } bornes[] = { { 0, 59 }, { -20, 20 }, { 1, LLONG_MAX }, { LLONG_MIN, LLONG_MAX },
        { INT_MIN, INT_MAX }, { 0, 0 } };
    for (Signe signe : { Signe::SANS_SIGNE, Signe::MOINS, Signe::PLUS_OU_MOINS })
        for (auto b : bornes) {
            __int128 attendu = 0;
            bool immense = false;
            const bool nombre = LectureLente(mot, signe, attendu, immense);
            const bool dedans = nombre && !immense && attendu >= b.min && attendu <= b.max;
            long long lu = 12345;
            const bool accepte = LireEntierDecimal(mot, b.min, b.max, lu, signe);
            if (accepte != dedans)
                Echec("\"%.*s\" in [%lld, %lld], sign %d: %s, expected %s",
                    static_cast<int>(mot.size()), mot.data(), b.min, b.max, static_cast<int>(signe),
                    accepte ? "read" : "refused", dedans ? "read" : "refused");
            if (accepte ? lu != attendu : lu != 12345)
                Echec("\"%.*s\": value %lld", static_cast<int>(mot.size()), mot.data(), lu);
        }
}

void VerifieRecord(const std::string& texte)
{
    RecordLu r;
    if (!LireRecord(texte.c_str(), r))
        return;
    if (Reecrit(r) != texte)
        Echec("\"%s\" was read, but stands for \"%s\"", texte.c_str(), Reecrit(r).c_str());
}

// A position reached by the moves the bytes choose: its records must read back.
void VerifieRecordsReels(FuzzedDataProvider& fdp)
{
    static Rizev_Virovoves jeu;
    jeu.InitRizev_Virovoves();
    for (int coup = 0; coup < 40 && fdp.remaining_bytes() > 0; coup++) {
        Pion& p = jeu.pions[(coup % 2 == 0 ? 0 : 50) + fdp.ConsumeIntegralInRange(0, 9)];
        jeu.DeplPos(p);
        jeu.damier.Effacer_Possibles();
        if (p.nbmouvementspossibles == 0)
            continue;
        const Point vers
            = p.mouvementspossibles[fdp.ConsumeIntegralInRange(0, p.nbmouvementspossibles - 1)];
        const Point de = p.position;
        jeu.DeplacerPion(p.numero, vers.X, vers.Y);
        InitCoups();
        jeu.memorise_coup(de.X, de.Y, vers.X, vers.Y);
        RecordLu r;
        if (!LireRecord(coups[0].c_str(), r) || Reecrit(r) != coups[0].c_str())
            Echec("the record \"%s\" does not read back", coups[0].c_str());
    }
    InitCoups();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string texte(reinterpret_cast<const char*>(data), size);
    VerifieEntier(texte);
    VerifieRecord(texte.substr(0, texte.find('\0')));
    FuzzedDataProvider fdp(data, size);
    VerifieRecordsReels(fdp);
    return 0;
}
