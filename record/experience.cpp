#include "record/experience.h"

#include "board/dames.h"
#include "record/coups.h"

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const char* const TMP_REQUETE = "tmp1";
const char* const TMP_LIGNE = "tmp2";

int Systeme(const char* commande) { return std::system(commande); }

// Runs one command line through the shell and waits for it; what it did is judged by the files
// it leaves, never by its status.
void Execute(const std::string& commande)
{
    if (lance_commande(commande.c_str()) == -1)
        std::fprintf(stderr,
            "rizev : la commande \"%s\" n'a pas pu \xea"
            "tre lanc\xe9"
            "e\n",
            commande.c_str());
}

// The whole first blank-terminated field of ligne as a decimal int: an optional "-", then digits
// only. Reading fewer characters would turn -300 into -30 and document 1234 into 123.
bool ChampEntier(const std::string& ligne, int& valeur)
{
    const std::string champ = ligne.substr(0, ligne.find(' '));
    size_t i = champ.size() > 0 && champ[0] == '-' ? 1 : 0;
    if (i == champ.size())
        return false;
    for (size_t k = i; k < champ.size(); k++)
        if (champ[k] < '0' || champ[k] > '9')
            return false;
    errno = 0;
    const long long v = std::strtoll(champ.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    valeur = static_cast<int>(v);
    return true;
}

// Only these characters reach the shell from a record; it is built from the board, so anything
// else is a fault of ours.
bool MotsDeRecord(const std::string& record)
{
    for (char c : record)
        if (!(c == ' ' || c == 'b' || c == 'r' || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// The game score in front of document no_doc's line of the game file.
bool ScoreDuDocument(int no_doc, int& score)
{
    const long long ligne = 2LL * (no_doc - 2LL) + 33;
    std::remove(TMP_LIGNE);
    Execute("head -" + std::to_string(ligne) + " parties.txt | tail -1 > " + TMP_LIGNE);
    std::ifstream fconfig(TMP_LIGNE);
    std::string texte;
    return std::getline(fconfig, texte) && ChampEntier(texte, score);
}

// The candidate's move record, made by memorise_coup on dc (after the move) in the slot after the
// last record and taken back, so nbcoups is unchanged and that slot keeps the text. A full
// record has no such slot: its last slot is lent for the call and given its text back.
std::string RecordDuCandidat(Rizev_Virovoves& dc, int oldx, int oldy, int newx, int newy)
{
    assert(nbcoups >= 0 && nbcoups <= NB_COUPS_MAX);
    if (nbcoups < NB_COUPS_MAX) {
        dc.memorise_coup(oldx, oldy, newx, newy);
        nbcoups--;
        return coups[nbcoups].c_str();
    }
    const String pris = coups[NB_COUPS_MAX - 1];
    nbcoups = NB_COUPS_MAX - 1;
    dc.memorise_coup(oldx, oldy, newx, newy);
    const std::string record = coups[NB_COUPS_MAX - 1].c_str();
    coups[NB_COUPS_MAX - 1] = pris;
    assert(nbcoups == NB_COUPS_MAX);
    return record;
}

} // namespace

int (*lance_commande)(const char* commande) = Systeme;

SuiviExperience suivi_experience;

void EspaceSemantique()
{
    for (const char* commande : { "rm RUN_SUMMARY", "rm keys.*", "rm out",
             "pindex -P -w log entropy parties.txt", "indexdoc parties.txt" })
        Execute(commande);
}

ResultatsExperience InterrogeExperience(const std::string& record)
{
    ResultatsExperience r;
    const bool sur = MotsDeRecord(record);
    assert(sur);
    if (!sur)
        return r;

    std::remove(TMP_REQUETE);
    Execute(
        "tplus -S- " + record + " | syn -S -d a -S - | sort -r -k3 | head -10 > " + TMP_REQUETE);
    std::ifstream fnote(TMP_REQUETE);
    std::string ligne;
    for (int n = 0; n < NB_RANGS && std::getline(fnote, ligne); n++) {
        int no_doc = 0;
        if (ChampEntier(ligne, no_doc) && no_doc > 2)
            r.trouve[n] = ScoreDuDocument(no_doc, r.score[n]);
    }
    return r;
}

int NoteExperience(const ResultatsExperience& r)
{
    long long somme = 0;
    for (int n = 0; n < NB_RANGS_NOTES; n++)
        if (r.trouve[n])
            somme += r.score[n];
    const long long note = somme / NB_RANGS_NOTES;
    if (note > NOTE_EXPERIENCE_MAX)
        return NOTE_EXPERIENCE_MAX;
    if (note < -NOTE_EXPERIENCE_MAX)
        return -NOTE_EXPERIENCE_MAX;
    return static_cast<int>(note);
}

// The rating of a candidate, on dc after its move: 2000 when it wins; -2000 when, with more than
// ten moves recorded, it leaves the opponent blocked; otherwise the experience mark. Both
// shortcuts run no command.
Point Rizev_Virovoves::MeilleurCoupParLExperience(int numero, int& no_pion)
{
    Point bestcoup;
    int meilleur = -2000;
    Rizev_Virovoves dc;
    int total = 0;
    for (int nop = 0; nop < 10; nop++) {
        DeplPos(pions[numero * 10 + nop]);
        damier.Effacer_Possibles();
        total += pions[numero * 10 + nop].nbmouvementspossibles;
    }
    suivi_experience.notes = 0;
    suivi_experience.total = total;
    for (int nop = 0; nop < 10; nop++) {
        const int p = numero * 10 + nop;
        std::printf("\non teste le pion : %d\n", nop);
        DeplPos(pions[p]);
        damier.Effacer_Possibles();
        for (int nb = 0; nb < pions[p].nbmouvementspossibles; nb++) {
            dc.damier = damier;
            for (int k = 0; k < NB_PIONS; k++)
                dc.pions[k] = pions[k];
            const int oldx = dc.pions[p].position.X;
            const int oldy = dc.pions[p].position.Y;
            const int newx = dc.pions[p].mouvementspossibles[nb].X;
            const int newy = dc.pions[p].mouvementspossibles[nb].Y;
            dc.DeplacerPion(p, newx, newy);

            if (suivi_experience.abandon) {
                no_pion = numero * 10;
                return Point();
            }
            int pmax;
            if (dc.JoueurGagne(numero))
                pmax = 2000;
            else if (nbcoups > 10 && dc.JoueurBloque(5 - numero))
                pmax = -2000;
            else
                pmax = NoteExperience(
                    InterrogeExperience(RecordDuCandidat(dc, oldx, oldy, newx, newy)));

            suivi_experience.notes++;
            std::printf("pour le coup %d : %d > %d ?\n", nb, pmax, meilleur);
            if (randsup(pmax, meilleur)) {
                meilleur = pmax;
                no_pion = p;
                bestcoup = Point(newx, newy);
            }
        }
    }
    return bestcoup;
}
