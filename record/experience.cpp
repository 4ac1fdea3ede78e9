#include "record/experience.h"

#include "board/dames.h"
#include "lsa/corpus.h"
#include "lsa/index_files.h"
#include "record/coups.h"
#include "record/lsa_interne.h"
#include "text/entier.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

const char* const TMP_REQUETE = "tmp1";
const char* const TMP_LIGNE = "tmp2";

int Systeme(const char* commande) { return std::system(commande); }

// Runs one command line through the shell and waits for it; what it did is judged by the files
// it leaves, never by its status.
void Execute(const std::string& commande)
{
    if (lanceCommande(commande.c_str()) == -1)
        std::fprintf(stderr,
            "rizev : la commande \"%s\" n'a pas pu \xea"
            "tre lanc\xe9"
            "e\n",
            commande.c_str());
}

// The whole first blank-terminated field of a line of tmp1, the document number, as a decimal
// int. Reading fewer characters would turn document 1234 into 123.
bool ChampEntier(const std::string& ligne, int& valeur)
{
    const std::string_view champ = std::string_view(ligne).substr(0, ligne.find(' '));
    return LireEntierDecimal(champ, INT_MIN, INT_MAX, valeur, Signe::MOINS);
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

LsaInterne& Interne()
{
    static LsaInterne interne;
    return interne;
}

// Writes what a command's redirection would; false when the file cannot be written, which the
// shell way sees as a missing file.
bool EcritReponse(const char* chemin, const std::string& texte)
{
    std::remove(chemin);
    FILE* f = std::fopen(chemin, "wb");
    if (f == nullptr) {
        std::fprintf(stderr,
            "rizev : impossible d'\xe9"
            "crire %s\n",
            chemin);
        return false;
    }
    const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), f) == texte.size();
    return std::fclose(f) == 0 && ecrit;
}

// The game score in front of document no_doc's line of the game file, through the shell.
bool ScoreDuDocument(int no_doc, int& score)
{
    const std::uint64_t ligne = lsa::stored_line_of(static_cast<std::uint32_t>(no_doc));
    std::remove(TMP_LIGNE);
    Execute("head -" + std::to_string(ligne) + " parties.txt | tail -1 > " + TMP_LIGNE);
    std::ifstream fconfig(TMP_LIGNE);
    std::string texte;
    return std::getline(fconfig, texte) && LireScoreEnTete(texte, score);
}

// The literal way: each command through lanceCommande, its result read back from its file.
ResultatsExperience ParLeShell(const std::string& record)
{
    ResultatsExperience r;
    std::remove(TMP_REQUETE);
    Execute(
        "tplus -S- " + record + " | syn -S -d a -S - | sort -r -k3 | head -10 > " + TMP_REQUETE);
    // The rebuild's "rm" leaves these missing until pindex and indexdoc have both succeeded.
    if (!std::ifstream(lsa::keys_file_name) || !std::ifstream(lsa::documents_file_name))
        suivi_experience.sans_index = true;
    std::ifstream fnote(TMP_REQUETE);
    std::string ligne;
    for (int n = 0; n < NB_RANGS && std::getline(fnote, ligne); n++) {
        if (suivi_experience.abandon)
            break;
        int no_doc = 0;
        if (ChampEntier(ligne, no_doc) && no_doc > 2)
            r.trouve[n] = ScoreDuDocument(no_doc, r.score[n]);
    }
    return r;
}

// The results of a query answered in-process: tmp1 and, after the line extractions, tmp2 are
// written as the commands would have left them. Between two candidates only the last
// extraction's text can be seen in tmp2, so each file is written once per query rather than
// once per command; a file that cannot be written loses the results that the shell would have
// lost with it.
ResultatsExperience DepuisReponse(const ReponseLsa& reponse)
{
    ResultatsExperience r;
    if (!EcritReponse(TMP_REQUETE, reponse.Texte()))
        return r;
    std::string extraite;
    bool extrait = false;
    for (size_t n = 0; n < reponse.documents.size() && n < NB_RANGS; n++) {
        // tmp1's field, read as an int as the shell way reads it.
        const std::uint32_t no_doc = reponse.documents[n].number;
        if (no_doc <= 2 || no_doc > static_cast<std::uint32_t>(INT_MAX))
            continue;
        extraite = Interne().Ligne(lsa::stored_line_of(no_doc));
        extrait = true;
        r.trouve[n] = !extraite.empty()
            && LireScoreEnTete(
                std::string_view(extraite).substr(0, extraite.find('\n')), r.score[n]);
    }
    if (extrait && !EcritReponse(TMP_LIGNE, extraite))
        return ResultatsExperience();
    return r;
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

// The queue of rebuilds: requests counted, runs done up to which request. The thread that works
// through it is detached and the state never destroyed, so the process may end while it runs.
struct Reconstruction {
    std::mutex verrou;
    std::condition_variable finie;
    long long demandees = 0;
    long long faites = 0;
    bool fil = false;
};

Reconstruction& LaReconstruction()
{
    static Reconstruction* r = new Reconstruction;
    return *r;
}

void Reconstruire()
{
    Reconstruction& r = LaReconstruction();
    std::unique_lock<std::mutex> verrou(r.verrou);
    while (r.faites < r.demandees) {
        // Requests made meanwhile are all served by the next run, which reads the game file later.
        const long long jusqua = r.demandees;
        verrou.unlock();
        EspaceSemantique();
        verrou.lock();
        r.faites = jusqua;
        r.finie.notify_all();
    }
    r.fil = false;
}

} // namespace

int (*lanceCommande)(const char* commande) = Systeme;
SuiviExperience suivi_experience;

VoieExperience VoieChoisie()
{
    const char* v = std::getenv("RIZEV_LSA");
    if (v == nullptr || *v == '\0' || std::strcmp(v, "interne") == 0)
        return VoieExperience::interne;
    if (std::strcmp(v, "shell") == 0)
        return VoieExperience::shell;
    if (std::strcmp(v, "requete") == 0)
        return VoieExperience::requete;
    std::fprintf(stderr,
        "rizev : RIZEV_LSA vaut \"%s\" au lieu de \"shell\", \"requete\" ou \"interne\" ; le jeu "
        "par "
        "exp\xe9"
        "rience passe par la biblioth\xe8"
        "que\n",
        v);
    return VoieExperience::interne;
}

void EspaceSemantique()
{
    for (const char* commande : { "rm RUN_SUMMARY", "rm keys.*", "rm out",
             "pindex -P -w log entropy parties.txt", "indexdoc parties.txt" })
        Execute(commande);
}

void LancerEspaceSemantique()
{
    Reconstruction& r = LaReconstruction();
    std::unique_lock<std::mutex> verrou(r.verrou);
    r.demandees++;
    if (r.fil)
        return;
    try {
        std::thread(Reconstruire).detach();
        r.fil = true;
        return;
    } catch (const std::system_error&) {
    }
    // No thread to be had (a process limit): the rebuild the old way, none other running.
    const long long jusqua = r.demandees;
    verrou.unlock();
    EspaceSemantique();
    verrou.lock();
    r.faites = std::max(r.faites, jusqua);
    r.finie.notify_all();
}

bool EspaceSemantiqueEnCours()
{
    Reconstruction& r = LaReconstruction();
    std::lock_guard<std::mutex> verrou(r.verrou);
    return r.faites < r.demandees;
}

bool AttendreEspaceSemantique(const std::atomic<bool>* abandon, const std::atomic<bool>* presse)
{
    Reconstruction& r = LaReconstruction();
    std::unique_lock<std::mutex> verrou(r.verrou);
    const long long attendue = r.demandees;
    while (r.faites < attendue) {
        if ((abandon != nullptr && *abandon) || (presse != nullptr && *presse))
            return false;
        // Woken by the rebuild's end; the pause bounds how late an abandon is seen.
        r.finie.wait_for(verrou, std::chrono::milliseconds(20));
    }
    return true;
}

ResultatsExperience InterrogeExperience(const std::string& record, VoieExperience voie)
{
    ResultatsExperience r;
    const bool sur = MotsDeRecord(record);
    assert(sur);
    if (!sur)
        return r;

    if (voie == VoieExperience::shell)
        return ParLeShell(record);
    const ReponseLsa reponse = Interne().Documents(record);
    if (Interne().SansIndex())
        suivi_experience.sans_index = true;
    return DepuisReponse(reponse);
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

int NoteDuCamp(int note, int numero) { return numero == 5 ? -note : note; }

// The candidates the loop below will rate: the same move lists, made on a copy so that the game,
// MP's last contents aside, is left as the loop will find it.
static int NbCandidats(const Rizev_Virovoves& jeu, int numero)
{
    Rizev_Virovoves copie = jeu;
    int n = 0;
    for (int nop = 0; nop < 10; nop++) {
        Pion& p = copie.pions[numero * 10 + nop];
        copie.DeplPos(p);
        copie.damier.Effacer_Possibles();
        n += p.nbmouvementspossibles;
    }
    return n;
}

namespace {

// Candidates rated without a query.
const int NOTE_GAGNANT = 2000;
const int NOTE_BLOQUANT = -2000;

// One candidate of the turn, in the order the literal loop rates them.
struct CandidatDuTour {
    Point arrivee;
    int note; // NOTE_GAGNANT, NOTE_BLOQUANT, 0 (no result); unused when rated by a query
    int requete; // index of its query, -1 for a candidate rated without one
};

// Plays every candidate of side numero on a copy, as the literal loop does (the same move lists,
// the same shortcuts), and writes the record of each one rated by experience in records. The
// slot after the game record ends holding the last such record, as the literal loop leaves it.
std::vector<CandidatDuTour> Candidats(
    const Rizev_Virovoves& jeu, int numero, std::vector<std::string>& records)
{
    std::vector<CandidatDuTour> candidats;
    Rizev_Virovoves copie = jeu;
    Rizev_Virovoves dc;
    for (int nop = 0; nop < 10; nop++) {
        const int p = numero * 10 + nop;
        copie.DeplPos(copie.pions[p]);
        copie.damier.Effacer_Possibles();
        for (int nb = 0; nb < copie.pions[p].nbmouvementspossibles; nb++) {
            dc.damier = copie.damier;
            for (int k = 0; k < NB_PIONS; k++)
                dc.pions[k] = copie.pions[k];
            const int oldx = dc.pions[p].position.X;
            const int oldy = dc.pions[p].position.Y;
            const int newx = dc.pions[p].mouvementspossibles[nb].X;
            const int newy = dc.pions[p].mouvementspossibles[nb].Y;
            dc.DeplacerPion(p, newx, newy);
            CandidatDuTour c { Point(newx, newy), 0, -1 };
            if (dc.JoueurGagne(numero))
                c.note = NOTE_GAGNANT;
            else if (nbcoups > 10 && dc.JoueurBloque(5 - numero))
                c.note = NOTE_BLOQUANT;
            else {
                std::string record = RecordDuCandidat(dc, oldx, oldy, newx, newy);
                // As InterrogeExperience: a record it would not pass on finds nothing.
                const bool sur = MotsDeRecord(record);
                assert(sur);
                if (sur) {
                    c.requete = static_cast<int>(records.size());
                    records.push_back(std::move(record));
                }
            }
            candidats.push_back(c);
        }
    }
    return candidats;
}

// Below this many comparisons (stored lines times queries), a millisecond or two of work, a
// second thread is not worth starting.
const double COMPARAISONS_PAR_FIL = 2e6;

// Two threads when the pass is large and a core is idle: on a machine whose cores are all busy
// the second thread only waits its turn (measured: no shorter turn at a load of 7 to 12 on two
// cores), while on an idle one it halves the pass.
unsigned FilsPour(size_t lignes, size_t requetes)
{
    const unsigned coeurs = std::max(1u, std::thread::hardware_concurrency());
    double charge = 0;
    if (coeurs < 2 || getloadavg(&charge, 1) != 1 || charge + 1 > coeurs)
        return 1;
    return static_cast<double>(lignes) * static_cast<double>(requetes) < COMPARAISONS_PAR_FIL ? 1u
                                                                                              : 2u;
}

} // namespace

// The rating of a candidate, on dc after its move: 2000 when it wins; -2000 when, with more than
// ten moves recorded, it leaves the opponent blocked; otherwise the experience mark from the side
// that moves. Both shortcuts run no command.
//
// In-process, the candidates' queries are all answered by one pass over the index before the
// first line is printed; the loop then prints, draws and chooses exactly as it does when each
// candidate asks in turn.
Point Rizev_Virovoves::MeilleurCoupParLExperience(int numero, int& no_pion)
{
    if (EspaceSemantiqueEnCours()) {
        suivi_experience.index = true;
        const bool prete
            = AttendreEspaceSemantique(&suivi_experience.abandon, &suivi_experience.presse);
        suivi_experience.index = false;
        if (!prete)
            return Point();
    }
    Point bestcoup;
    int meilleur = -2000;
    int choisi = no_pion;
    const VoieExperience voie = VoieChoisie();
    suivi_experience.notes = 0;
    suivi_experience.sans_index = false;
    const int total = NbCandidats(*this, numero);
    suivi_experience.total = total;

    const bool unePasse = voie == VoieExperience::interne;
    std::vector<CandidatDuTour> candidats;
    std::vector<ReponseLsa> reponses;
    if (unePasse) {
        if (suivi_experience.abandon || suivi_experience.presse)
            return Point();
        std::vector<std::string> records;
        candidats = Candidats(*this, numero, records);
        assert(static_cast<int>(candidats.size()) == total);
        // Progress while the pass runs: the share of the index read, in candidates.
        const auto avancement = [&](size_t fait, size_t tout) {
            if (suivi_experience.abandon || suivi_experience.presse)
                return false;
            const int notes = static_cast<int>(static_cast<double>(fait) / tout * (total - 1));
            if (notes > suivi_experience.notes)
                suivi_experience.notes = notes;
            return true;
        };
        if (!Interne().DocumentsDeChacun(
                records, reponses, FilsPour(Interne().Lignes(), records.size()), avancement))
            return Point();
        if (Interne().SansIndex())
            suivi_experience.sans_index = true;
    }

    Rizev_Virovoves dc;
    int rang = 0;
    for (int nop = 0; nop < 10 && !suivi_experience.presse; nop++) {
        if (suivi_experience.abandon)
            return Point();
        const int p = numero * 10 + nop;
        std::printf("\non teste le pion : %d\n", nop);
        DeplPos(pions[p]);
        damier.Effacer_Possibles();
        for (int nb = 0; nb < pions[p].nbmouvementspossibles; nb++, rang++) {
            if (suivi_experience.abandon)
                return Point();
            if (suivi_experience.presse)
                break;
            const int newx = pions[p].mouvementspossibles[nb].X;
            const int newy = pions[p].mouvementspossibles[nb].Y;
            int pmax;
            if (unePasse) {
                const CandidatDuTour& c = candidats[rang];
                assert(c.arrivee == Point(newx, newy));
                pmax = c.requete < 0
                    ? c.note
                    : NoteDuCamp(NoteExperience(DepuisReponse(reponses[c.requete])), numero);
            } else {
                dc.damier = damier;
                for (int k = 0; k < NB_PIONS; k++)
                    dc.pions[k] = pions[k];
                const int oldx = dc.pions[p].position.X;
                const int oldy = dc.pions[p].position.Y;
                dc.DeplacerPion(p, newx, newy);
                if (dc.JoueurGagne(numero))
                    pmax = NOTE_GAGNANT;
                else if (nbcoups > 10 && dc.JoueurBloque(5 - numero))
                    pmax = NOTE_BLOQUANT;
                else
                    pmax = NoteDuCamp(NoteExperience(InterrogeExperience(
                                          RecordDuCandidat(dc, oldx, oldy, newx, newy), voie)),
                        numero);
                if (suivi_experience.abandon)
                    return Point();
            }

            std::printf("pour le coup %d : %d > %d ?\n", nb, pmax, meilleur);
            if (randsup(pmax, meilleur)) {
                meilleur = pmax;
                choisi = p;
                bestcoup = Point(newx, newy);
            }
            if (suivi_experience.notes < rang + 1)
                suivi_experience.notes = rang + 1;
        }
    }
    no_pion = choisi;
    return bestcoup;
}
