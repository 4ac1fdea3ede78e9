// Play by experience: the mark read back from the toolkit's results, the shortcuts that run no
// command, the scratch record, a real turn through the toolkit, and a toolkit that fails.
#include "board/dames.h"
#include "record/coups.h"
#include "record/experience.h"
#include "record/lsa_interne.h"
#include "tests/aides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

// The blank-separated words of a text, as the shell splits a command line.
std::vector<std::string> Mots(const std::string& texte)
{
    std::vector<std::string> m;
    std::istringstream s(texte);
    for (std::string mot; s >> mot;)
        m.push_back(mot);
    return m;
}

// One printed candidate line "pour le coup nb : note > meilleur ?" under piece index nop.
struct Candidat {
    int nop, nb, note, meilleur;
};

// The candidate lines of the choice's output; fails unless the output is exactly the ten piece
// headers, in order, each followed by one line per entry of that piece's move list, numbered
// from 0.
testing::AssertionResult Deroulement(const std::string& sortie,
    const std::vector<std::vector<Point>>& listes, std::vector<Candidat>& candidats)
{
    candidats.clear();
    std::vector<std::string> l = Lignes(sortie);
    size_t i = 0;
    for (int nop = 0; nop < 10; nop++) {
        const std::string entete = "on teste le pion : " + std::to_string(nop);
        if (i + 1 >= l.size() || l[i] != "" || l[i + 1] != entete)
            return testing::AssertionFailure() << "no header of piece " << nop << " at line " << i;
        i += 2;
        for (size_t nb = 0; nb < listes[nop].size(); nb++, i++) {
            Candidat c { nop, 0, 0, 0 };
            char refait[80];
            if (i >= l.size()
                || sscanf(l[i].c_str(), "pour le coup %d : %d > %d ?", &c.nb, &c.note, &c.meilleur)
                    != 3)
                return testing::AssertionFailure()
                    << "piece " << nop << ": no line for move " << nb;
            snprintf(
                refait, sizeof refait, "pour le coup %d : %d > %d ?", c.nb, c.note, c.meilleur);
            if (l[i] != refait || c.nb != static_cast<int>(nb))
                return testing::AssertionFailure() << "unexpected line: " << l[i];
            candidats.push_back(c);
        }
    }
    if (i != l.size())
        return testing::AssertionFailure() << "trailing output: " << l[i];
    return testing::AssertionSuccess();
}

// Side 0 home in the bottom point but for (10, 14), piece 9 outside at (x9, y9); side 5 home in
// the top point, so never blocked.
Rizev_Virovoves PresqueArrive(int x9, int y9)
{
    return Poser({ { 0, 12, 14 }, { 1, 14, 14 }, { 2, 16, 14 }, { 3, 11, 15 }, { 4, 13, 15 },
        { 5, 15, 15 }, { 6, 12, 16 }, { 7, 14, 16 }, { 8, 13, 17 }, { 9, x9, y9 }, { 50, 13, 1 },
        { 51, 12, 2 }, { 52, 14, 2 }, { 53, 11, 3 }, { 54, 13, 3 }, { 55, 15, 3 }, { 56, 10, 4 },
        { 57, 12, 4 }, { 58, 14, 4 }, { 59, 16, 4 } });
}

// The move lists of a side, as the choice sees them.
std::vector<std::vector<Point>> Listes(Rizev_Virovoves jeu, int numero)
{
    std::vector<std::vector<Point>> l(10);
    for (int nop = 0; nop < 10; nop++) {
        Pion& p = jeu.pions[numero * 10 + nop];
        jeu.DeplPos(p);
        jeu.damier.Effacer_Possibles();
        l[nop].assign(p.mouvementspossibles, p.mouvementspossibles + p.nbmouvementspossibles);
    }
    return l;
}

size_t NbCandidats(const std::vector<std::vector<Point>>& listes)
{
    size_t n = 0;
    for (auto& l : listes)
        n += l.size();
    return n;
}

// The record memorise_coup makes of a move on a copy of jeu, after the move; the game record must
// have a free slot, and keeps its count.
std::string RecordApres(Rizev_Virovoves jeu, int no, Point arrivee)
{
    Point depart = jeu.pions[no].position;
    jeu.DeplacerPion(no, arrivee.X, arrivee.Y);
    jeu.memorise_coup(depart.X, depart.Y, arrivee.X, arrivee.Y);
    return EnleveUnCoup().c_str();
}

// Every test runs in its own temporary directory, with the graphical program's UNIX flag, an
// empty record and its own PATH.
class Experience : public testing::Test {
protected:
    std::optional<TourParExperience> travail;
    fs::path dossier;
    std::string chemin;

    void SetUp() override
    {
        travail.emplace("experience_");
        dossier = travail->chemin();
        chemin = travail->PathDeDepart();
    }
    void TearDown() override { travail.reset(); }

    // Stand-ins for the toolkit, first on the PATH, that log each call with its words to
    // "appels.log": syn prints "resultats" as its ranking.
    void FauxOutils()
    {
        fs::create_directory(dossier / "faux");
        const std::string log = (dossier / "appels.log").string();
        for (const char* outil : { "pindex", "indexdoc", "tplus", "syn" }) {
            std::string script
                = "#!/bin/sh\necho \"" + std::string(outil) + " $*\" >> '" + log + "'\n";
            if (std::string(outil) == "pindex")
                script += "ls RUN_SUMMARY keys.* out 2> /dev/null | sed 's/^/  stale /' >> '" + log
                    + "'\n";
            if (std::string(outil) == "syn")
                script += "cat '" + (dossier / "resultats").string() + "' 2> /dev/null\n";
            const fs::path f = dossier / "faux" / outil;
            EcrireFichier(f, script);
            chmod(f.c_str(), 0755);
        }
        setenv("PATH", ((dossier / "faux").string() + ":" + chemin).c_str(), 1);
        setenv("RIZEV_LSA", "shell", 1);
    }

    // The logged calls of one tool, in order (tplus and syn of one pipeline run side by side, so
    // their lines may interleave either way).
    std::vector<std::string> Appels(const char* outil)
    {
        std::vector<std::string> a;
        for (auto& l : Lignes(LireFichier(dossier / "appels.log")))
            if (l.rfind(std::string(outil) + " ", 0) == 0)
                a.push_back(l);
        return a;
    }
    size_t NbAppels(const char* outil) { return Appels(outil).size(); }

    // The built toolkit first on the PATH; false (the test skips) without DAMES_BIN_DIR.
    bool VraiOutils() { return travail->OutilsConstruits(); }

    // The built toolkit first on the PATH, and the index of CorpusAleatoire's game file.
    bool IndexAleatoire();
};

// A game file whose document d (line 2 * (d - 2) + 33) has the score scores[d], or 7 when absent,
// for d from 3 to the largest given.
void FichierDeScores(const std::map<int, std::string>& scores)
{
    std::string texte = ENTETE_PARTIES;
    const int dernier = scores.empty() ? 2 : scores.rbegin()->first;
    for (int d = 3; d <= dernier; d++) {
        auto s = scores.find(d);
        texte += (s == scores.end() ? "7" : s->second) + "   10 14 9 13  b1 r81 \n\n";
    }
    EcrireFichier("parties.txt", texte);
}

TEST_F(Experience, MarkIsTheMeanOfTheBestThreeScores)
{
    struct {
        const char* nom;
        const char* classement; // syn's ranking, up to tmp1
        std::map<int, std::string> scores;
        int note;
    } cas[] = {
        { "30, 60, -45", "000003 35 0.9\n000004 37 0.8\n000005 39 0.7\n",
            { { 3, "30" }, { 4, "60" }, { 5, "-45" } }, 15 },
        { "truncated toward zero", "000003 35 0.9\n000004 37 0.8\n000005 39 0.7\n",
            { { 3, "-1" }, { 4, "-1" }, { 5, "0" } }, 0 },
        { "-300 read whole", "000003 35 0.9\n000004 37 0.8\n000005 39 0.7\n",
            { { 3, "-300" }, { 4, "-300" }, { 5, "-300" } }, -300 },
        { "documents above 999 on their own lines",
            "001234 2497 0.9\n1000 1997 0.8\n000999 1961 0.7\n",
            { { 999, "900" }, { 1000, "600" }, { 1234, "300" } }, 600 },
        { "documents 0 to 2 count 0", "000002 33 0.9\n000001 31 0.8\n000004 37 0.7\n000000 0 0.6\n",
            { { 3, "500" }, { 4, "90" } }, 30 },
        { "missing lines count 0", "000004 37 0.9\n", { { 4, "90" } }, 30 },
        { "no result at all", "", { { 3, "90" } }, 0 },
        { "fields that are not numbers", "12x 0 0.9\n000003 35 0.8\n000004 37 0.7\n",
            { { 3, "-3a" }, { 4, "+6" } }, 0 },
        { "a document past the end of the game file", "000090 205 0.9\n000003 35 0.8\n",
            { { 3, "60" } }, 20 },
        { "ranks 4 to 10 do not count",
            "000003 35 0.99\n000003 35 0.98\n000003 35 0.97\n000004 37 0.96\n000004 37 0.95\n"
            "000004 37 0.94\n000004 37 0.93\n000004 37 0.92\n000004 37 0.91\n000004 37 0.90\n",
            { { 3, "30" }, { 4, "900" } }, 30 },
        { "bounded below the fixed ratings", "000003 35 0.9\n000004 37 0.8\n000005 39 0.7\n",
            { { 3, "9000" }, { 4, "9000" }, { 5, "9000" } }, NOTE_EXPERIENCE_MAX },
        { "bounded above minus the fixed ratings", "000003 35 0.9\n000004 37 0.8\n000005 39 0.7\n",
            { { 3, "-2147483648" }, { 4, "-2147483648" }, { 5, "-2147483648" } },
            -NOTE_EXPERIENCE_MAX },
    };
    FauxOutils();
    for (auto& c : cas) {
        EcrireFichier("resultats", c.classement);
        FichierDeScores(c.scores);
        ResultatsExperience r = InterrogeExperience("9 13 10 12  b1 r81 ", VoieExperience::shell);
        EXPECT_EQ(NoteExperience(r), c.note) << c.nom;
    }
}

TEST_F(Experience, RanksWithoutResultAreMarkedAndScoredZero)
{
    FauxOutils();
    EcrireFichier("resultats", "000004 37 0.9\n000002 33 0.8\n000005 39 0.7\n");
    FichierDeScores({ { 4, "-300" }, { 5, "x" } });
    ResultatsExperience r = InterrogeExperience("9 13 10 12  b1 r81 ", VoieExperience::shell);
    const bool trouve[NB_RANGS] = { true };
    const int score[NB_RANGS] = { -300 };
    for (int n = 0; n < NB_RANGS; n++) {
        EXPECT_EQ(r.trouve[n], trouve[n]) << "rank " << n;
        EXPECT_EQ(r.score[n], score[n]) << "rank " << n;
    }
    EXPECT_EQ(NoteExperience(r), -100);
    EXPECT_EQ(Appels("tplus"), std::vector<std::string> { "tplus -S- 9 13 10 12 b1 r81" });
    EXPECT_EQ(Appels("syn"), std::vector<std::string> { "syn -S -d a -S -" });
}

TEST_F(Experience, OnlyRecordCharactersReachTheShell)
{
    FauxOutils();
    ResultatsExperience r;
    EXPECT_DEBUG_DEATH(
        r = InterrogeExperience("9 13 10 12  b1; touch intrus", VoieExperience::shell), "");
    EXPECT_FALSE(fs::exists("intrus"));
    EXPECT_EQ(NbAppels("tplus"), 0u);
    EXPECT_EQ(NoteExperience(r), 0);
}

TEST_F(Experience, RebuildRemovesTheOldIndexThenIndexesTheGameFile)
{
    FauxOutils();
    for (const char* f : { "RUN_SUMMARY", "keys.dat", "keys.new-out-12", "out" })
        EcrireFichier(f, "ancien");
    CaptureStderr();
    EspaceSemantique();
    GetCapturedStderr();
    EXPECT_EQ(Lignes(LireFichier("appels.log")),
        (std::vector<std::string> {
            "pindex -P -w log entropy parties.txt", "indexdoc parties.txt" }))
        << "pindex logs the index files it still finds";
}

TEST_F(Experience, WinningCandidateTakes2000WithoutQuery)
{
    FauxOutils();
    Rizev_Virovoves jeu = PresqueArrive(11, 13); // piece 9 steps down-left into (10, 14) and wins
    const auto listes = Listes(jeu, 0);
    int no = -1;
    srand(1);
    CaptureStdout();
    Point coup = jeu.MeilleurCoupParLExperience(0, no);
    std::vector<Candidat> candidats;
    ASSERT_TRUE(Deroulement(GetCapturedStdout(), listes, candidats));

    size_t gagnants = 0;
    for (const Candidat& c : candidats) {
        Rizev_Virovoves apres = jeu;
        Point d = listes[c.nop][c.nb];
        apres.DeplacerPion(c.nop, d.X, d.Y);
        const bool gagne = apres.JoueurGagne(0);
        gagnants += gagne;
        EXPECT_EQ(c.note, gagne ? 2000 : 0) << "piece " << c.nop << " move " << c.nb;
    }
    ASSERT_GE(gagnants, 1u);
    EXPECT_EQ(NbAppels("tplus"), candidats.size() - gagnants)
        << "one query per candidate not winning";
    ASSERT_GE(no, 0);
    jeu.DeplacerPion(no, coup.X, coup.Y);
    EXPECT_TRUE(jeu.JoueurGagne(0));
}

TEST_F(Experience, BlockingCandidateTakesMinus2000FromThe11thRecordedMove)
{
    // Side 5's back pieces cannot move from home, so every candidate leaves it blocked.
    struct {
        int enregistres;
        bool bloque;
    } cas[] = { { 10, false }, { 11, true } };
    FauxOutils();
    for (auto& c : cas) {
        InitCoups();
        fs::remove("appels.log");
        fs::remove("tmp1");
        Rizev_Virovoves jeu = Etroit();
        for (int i = 0; i < c.enregistres; i++)
            jeu.memorise_coup(1, 1, 1, 1);
        int no = 0;
        CaptureStdout();
        jeu.MeilleurCoupParLExperience(0, no);
        std::vector<Candidat> candidats;
        ASSERT_TRUE(Deroulement(GetCapturedStdout(), Listes(Etroit(), 0), candidats));
        for (const Candidat& x : candidats)
            EXPECT_EQ(x.note, c.bloque ? -2000 : 0) << c.enregistres << " recorded";
        EXPECT_EQ(NbAppels("tplus"), c.bloque ? 0 : candidats.size())
            << c.enregistres << " recorded";
        EXPECT_EQ(fs::exists("tmp1"), !c.bloque) << c.enregistres << " recorded";
        EXPECT_EQ(nbcoups, c.enregistres);
    }
}

TEST_F(Experience, TurnWithoutAcceptedCandidatePlaysTheFirstLegalMove)
{
    // Every candidate is rated -2000; with one odd draw per candidate none wins its coin flip.
    const size_t n = NbCandidats(Listes(Rizev_Virovoves(), 0));
    unsigned graine = 1;
    for (;; graine++) {
        srand(graine);
        size_t impairs = 0;
        while (impairs < n && rand() % 2)
            impairs++;
        if (impairs == n)
            break;
        ASSERT_LT(graine, 100000000u);
    }
    FauxOutils();
    Rizev_Virovoves jeu;
    for (int i = 0; i < 11; i++)
        jeu.memorise_coup(1, 1, 1, 1);
    Rizev_Virovoves copie = jeu;
    int no = 7;
    srand(graine);
    CaptureStdout();
    ASSERT_TRUE(copie.MeilleurCoupParLExperience(0, no) == Point());
    EXPECT_EQ(no, 7) << "left as the caller gave it";
    srand(graine);
    jeu.Ordi_Jouer_Lsa(0, 1);
    GetCapturedStdout();
    EXPECT_EQ(jeu.damier.Plateau[5][9], 3) << "piece 3's first entry, (9, 5)";
    EXPECT_EQ(jeu.damier.Plateau[3][11], TROU_VIDE);
    EXPECT_EQ(nbcoups, 12);
}

TEST_F(Experience, ScratchRecordNeverLeavesTheRecord)
{
    // Side 0 cannot win and side 5 is not blocked: every candidate is rated by experience.
    const Rizev_Virovoves position = PresqueArrive(12, 12);
    const auto listes = Listes(position, 0);
    int dernier = 9;
    while (listes[dernier].empty())
        dernier--;
    const std::string attendu = RecordApres(position, dernier, listes[dernier].back());
    FauxOutils();
    for (int enregistres : { NB_COUPS_MAX - 1, NB_COUPS_MAX }) {
        InitCoups();
        fs::remove("appels.log");
        Rizev_Virovoves jeu = position;
        for (int i = 0; i < enregistres; i++)
            jeu.memorise_coup(i, 1, 1, 1);
        const std::string dernierSlot = coups[NB_COUPS_MAX - 1].c_str();
        int no = 0;
        CaptureStdout();
        jeu.MeilleurCoupParLExperience(0, no);
        GetCapturedStdout();
        EXPECT_EQ(nbcoups, enregistres);
        if (enregistres < NB_COUPS_MAX)
            EXPECT_EQ(coups[enregistres].c_str(), attendu)
                << "the last candidate, after the last record";
        else
            EXPECT_EQ(coups[NB_COUPS_MAX - 1].c_str(), dernierSlot)
                << "a full record keeps its last move";
        std::vector<std::string> requetes = Appels("tplus");
        ASSERT_EQ(requetes.size(), NbCandidats(listes)) << enregistres << " recorded";
        std::vector<std::string> mots = Mots(attendu);
        mots.insert(mots.begin(), { "tplus", "-S-" });
        EXPECT_EQ(Mots(requetes.back()), mots) << enregistres << " recorded: the last query";
    }
}

// A game file of 36 documents written by store, one move per stored game so that every document
// has its own score (101, 102, ...): two games of random legal moves from the start. Returns the
// records in document order.
std::vector<std::string> CorpusAleatoire()
{
    std::vector<std::string> records;
    for (unsigned partie = 1; partie <= 2; partie++) {
        Rizev_Virovoves jeu;
        srand(partie);
        for (int coup = 0; coup < 18; coup++) {
            const int numero = coup % 2 ? 5 : 0;
            const auto listes = Listes(jeu, numero);
            const int choix = rand() % static_cast<int>(NbCandidats(listes));
            int nop = 0, k = choix;
            while (k >= static_cast<int>(listes[nop].size()))
                k -= static_cast<int>(listes[nop++].size());
            const int no = numero * 10 + nop;
            const Point depart = jeu.pions[no].position;
            const Point arrivee = listes[nop][k];
            jeu.memorise_coup(depart.X, depart.Y, arrivee.X, arrivee.Y);
            records.push_back(coups[0].c_str());
            store(101 + static_cast<int>(records.size()) - 1);
            jeu.DeplacerPion(no, arrivee.X, arrivee.Y);
        }
    }
    return records;
}

bool Experience::IndexAleatoire()
{
    if (!VraiOutils())
        return false;
    CorpusAleatoire();
    CaptureStderr();
    EspaceSemantique();
    GetCapturedStderr();
    return true;
}

// The position part of a record (after the two blanks).
std::string Cases(const std::string& record) { return record.substr(record.find("  ") + 2); }

TEST_F(Experience, DocumentNumbersOfARealQueryFindTheirStoredLines)
{
    if (!VraiOutils())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";
    const std::vector<std::string> records = CorpusAleatoire();
    CaptureStderr();
    EspaceSemantique();
    GetCapturedStderr();
    int verifies = 0;
    for (size_t i = 0; i < records.size(); i += 5) {
        size_t memes = 0;
        for (auto& r : records)
            memes += Cases(r) == Cases(records[i]);
        if (memes != 1)
            continue; // a repeated position has several equally good documents
        for (VoieExperience voie : { VoieExperience::shell, VoieExperience::interne }) {
            ResultatsExperience r = InterrogeExperience(records[i], voie);
            ASSERT_TRUE(r.trouve[0]) << "document " << i + 3;
            EXPECT_EQ(r.score[0], 101 + static_cast<int>(i)) << "document " << i + 3;
        }
        verifies++;
    }
    EXPECT_GE(verifies, 5);
}

TEST_F(Experience, IndexOfAReplacedGameFileFindsNothingBothWays)
{
    if (!IndexAleatoire())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";
    const std::string record = Lignes(LireFichier(dossier / "parties.txt")).at(34).substr(6);
    // Another corpus copied in: the same size, other scores, the index left as it was.
    std::string texte = LireFichier(dossier / "parties.txt");
    for (size_t i = 34 * 1; i < texte.size(); i++)
        if (texte[i] == '1' && texte[i - 1] == '\n')
            texte[i] = '9';
    EcrireFichier("parties.txt", texte);
    for (VoieExperience voie : { VoieExperience::shell, VoieExperience::interne }) {
        CaptureStderr();
        const ResultatsExperience r = InterrogeExperience(record, voie);
        const std::string erreurs = GetCapturedStderr();
        EXPECT_FALSE(r.trouve[0]) << static_cast<int>(voie);
        EXPECT_NE(erreurs.find("parties.txt"), std::string::npos) << erreurs;
    }
}

TEST_F(Experience, RealTurnRatesEveryCandidateByTheGameFile)
{
    if (!IndexAleatoire())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";

    Rizev_Virovoves jeu = Etroit();
    jeu.memorise_coup(9, 9, 9, 9);
    jeu.memorise_coup(8, 8, 8, 8);
    const Rizev_Virovoves avant = jeu;
    const auto listes = Listes(jeu, 0);
    int no = -1;
    srand(11);
    CaptureStdout();
    const Point coup = jeu.MeilleurCoupParLExperience(0, no);
    std::vector<Candidat> candidats;
    ASSERT_TRUE(Deroulement(GetCapturedStdout(), listes, candidats));

    // Every score in the game file is 101 to 136, so a mark outside says a line was misread.
    srand(11);
    int meilleur = -2000, nop = -1, nb = -1;
    for (const Candidat& c : candidats) {
        EXPECT_GE(c.note, 101) << "piece " << c.nop << " move " << c.nb;
        EXPECT_LE(c.note, 136) << "piece " << c.nop << " move " << c.nb;
        EXPECT_EQ(c.meilleur, meilleur);
        if (randsup(c.note, meilleur)) {
            meilleur = c.note;
            nop = c.nop;
            nb = c.nb;
        }
    }
    ASSERT_GE(nop, 0);
    EXPECT_EQ(no, nop);
    EXPECT_TRUE(coup == listes[nop][nb]);

    EXPECT_EQ(nbcoups, 2);
    const Candidat& d = candidats.back();
    EXPECT_EQ(coups[2].c_str(), RecordApres(avant, d.nop, listes[d.nop][d.nb]));
    EXPECT_TRUE(fs::exists("tmp1"));
    EXPECT_TRUE(fs::exists("tmp2"));
    for (int n = 0; n < NB_PIONS; n++)
        EXPECT_TRUE(jeu.pions[n].position == avant.pions[n].position) << n;
    EXPECT_EQ(memcmp(jeu.damier.Plateau, avant.damier.Plateau, sizeof avant.damier.Plateau), 0);
}

TEST_F(Experience, FailingToolkitStillPlaysALegalMove)
{
    struct {
        const char* nom;
        bool toolkit;
        void (*abime)();
    } cas[] = {
        // The damaged index comes last: the rows with the toolkit share one index.
        { "no toolkit on the PATH", false, [] {} },
        { "tmp1 cannot be written", true, [] { fs::create_directories("tmp1/plein"); } },
        { "damaged index", true,
            [] {
                std::fstream f("keys.dat", std::ios::in | std::ios::out | std::ios::binary);
                f.seekp(200);
                f.write("\xff\xff\xff\xff\xff\xff\xff\xff", 8);
            } },
    };
    for (auto& c : cas) {
        if (c.toolkit && !VraiOutils())
            GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";
        if (!c.toolkit) {
            fs::create_directory(dossier / "vide");
            setenv("PATH", ((dossier / "vide").string() + ":/usr/bin:/bin").c_str(), 1);
        }
        InitCoups();
        fs::remove_all("tmp1");
        CaptureStderr();
        if (c.toolkit && !fs::exists("parties.txt")) {
            CorpusAleatoire();
            EspaceSemantique();
        }
        GetCapturedStderr();
        c.abime();
        for (const char* voie : { "shell", "interne" }) {
            SCOPED_TRACE(voie);
            setenv("RIZEV_LSA", voie, 1);
            InitCoups();
            CaptureStderr();
            Rizev_Virovoves jeu = Etroit();
            const auto listes = Listes(jeu, 0);
            CaptureStdout();
            EXPECT_EQ(jeu.Ordi_Jouer_Lsa(0, 1), 1);
            const std::string sortie = GetCapturedStdout();
            GetCapturedStderr();
            ASSERT_EQ(sortie.rfind("\xe0 LSA .......\n", 0), 0u) << c.nom;
            std::vector<Candidat> candidats;
            ASSERT_TRUE(Deroulement(sortie.substr(strlen("\xe0 LSA .......\n")), listes, candidats))
                << c.nom;
            for (const Candidat& x : candidats)
                EXPECT_EQ(x.note, 0) << c.nom;

            int bouges = 0;
            for (int nop = 0; nop < 10; nop++) {
                const Point p = jeu.pions[nop].position;
                if (p == Etroit().pions[nop].position)
                    continue;
                bouges++;
                bool legal = false;
                for (Point q : listes[nop])
                    legal = legal || q == p;
                EXPECT_TRUE(legal) << c.nom << ": piece " << nop;
            }
            EXPECT_EQ(bouges, 1) << c.nom;
            EXPECT_EQ(nbcoups, 1) << c.nom;
        }
        setenv("PATH", chemin.c_str(), 1);
    }
}

} // namespace

namespace {

// The start position with side 0 held as in Etroit and side 5 likewise in rows 12 and 13 but
// (9, 13): a few candidates a side, so that turns through the shell stay short.
Rizev_Virovoves DeuxEtroits()
{
    Rizev_Virovoves jeu = Etroit();
    for (int x = 9; x <= 17; x += 2)
        jeu.damier.Plateau[13][x] = x == 9 ? TROU_VIDE : 19;
    for (int x = 8; x <= 18; x += 2)
        jeu.damier.Plateau[12][x] = 19;
    return jeu;
}

// Stores, three times each, the position after every opening move of side numero from the start:
// with score favori after the move `choisi` (an index in the side's candidate order), with
// -favori after every other. Returns the chosen move's piece and destination.
std::pair<int, Point> OuverturesNotees(int numero, size_t choisi, int favori)
{
    const Rizev_Virovoves jeu;
    const auto listes = Listes(jeu, numero);
    std::vector<std::pair<int, Point>> candidats;
    for (int nop = 0; nop < 10; nop++)
        for (Point q : listes[nop])
            candidats.push_back({ numero * 10 + nop, q });
    const std::string gagnant = RecordApres(jeu, candidats[choisi].first, candidats[choisi].second);
    for (auto& [no, arrivee] : candidats) {
        const std::string record = RecordApres(jeu, no, arrivee);
        for (int fois = 0; fois < 3; fois++) {
            Rizev_Virovoves apres = jeu;
            const Point depart = apres.pions[no].position;
            apres.DeplacerPion(no, arrivee.X, arrivee.Y);
            apres.memorise_coup(depart.X, depart.Y, arrivee.X, arrivee.Y);
            store(record == gagnant ? favori : -favori);
        }
    }
    return candidats[choisi];
}

} // namespace

// A stored score is positive when side 0 won: side 5 must prefer the moves of the games it won.
TEST_F(Experience, EachSideFollowsItsOwnWinsBothWays)
{
    if (!VraiOutils())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";
    struct {
        int numero;
        int favori; // the chosen move's score: side 5 wins with a negative one
    } cas[] = { { 5, -150 }, { 0, 150 } };
    for (auto& c : cas) {
        fs::remove("parties.txt");
        // Not the first candidate, so that the choice cannot come from the order alone.
        const size_t choisi = NbCandidats(Listes(Rizev_Virovoves(), c.numero)) - 2;
        const auto attendu = OuverturesNotees(c.numero, choisi, c.favori);
        CaptureStderr();
        EspaceSemantique();
        GetCapturedStderr();
        for (const char* voie : { "shell", "interne" }) {
            setenv("RIZEV_LSA", voie, 1);
            Rizev_Virovoves jeu;
            int no = -1;
            srand(3);
            CaptureStdout();
            const Point coup = jeu.MeilleurCoupParLExperience(c.numero, no);
            const std::string sortie = GetCapturedStdout();
            EXPECT_EQ(no, attendu.first) << "side " << c.numero << ", " << voie;
            EXPECT_TRUE(coup == attendu.second) << "side " << c.numero << ", " << voie;
            EXPECT_NE(
                sortie.find(" : " + std::to_string(std::abs(c.favori)) + " > "), std::string::npos)
                << "the chosen move is rated +" << std::abs(c.favori) << "\n"
                << sortie;
        }
    }
}

// The in-process way answers as the shell does: the same marks, moves, files and draws.
TEST_F(Experience, BothWaysPlayTheSameTurns)
{
    if (!IndexAleatoire())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";
    struct Partie {
        std::vector<std::string> sorties, tmp1, tmp2, coups;
        int suivant = 0; // the first draw after the turns
    };
    auto jouer = [](const char* voie) {
        setenv("RIZEV_LSA", voie, 1);
        InitCoups();
        fs::remove("tmp1");
        fs::remove("tmp2");
        Partie p;
        Rizev_Virovoves jeu = DeuxEtroits();
        srand(5);
        for (int tour = 0; tour < 4; tour++) {
            CaptureStdout();
            jeu.Ordi_Jouer_Lsa(tour % 2 ? 5 : 0, 1);
            p.sorties.push_back(GetCapturedStdout());
            p.tmp1.push_back(LireFichier("tmp1"));
            p.tmp2.push_back(LireFichier("tmp2"));
            p.coups.push_back(coups[nbcoups - 1].c_str());
        }
        p.suivant = rand();
        return p;
    };
    const Partie shell = jouer("shell");
    const Partie interne = jouer("interne");
    EXPECT_EQ(interne.sorties, shell.sorties);
    EXPECT_EQ(interne.coups, shell.coups);
    EXPECT_EQ(interne.tmp1, shell.tmp1);
    EXPECT_EQ(interne.tmp2, shell.tmp2);
    EXPECT_EQ(interne.suivant, shell.suivant);
    // Marks other than 0 show that the turns found stored games.
    EXPECT_NE(shell.sorties[0].find(" : 1"), std::string::npos) << shell.sorties[0];
    EXPECT_FALSE(shell.tmp2.back().empty());
}

int commandes_avant_abandon = 0;
int Abandonne(const char* commande)
{
    if (--commandes_avant_abandon == 0)
        suivi_experience.abandon = true;
    return std::system(commande);
}

// The window's hook: progress counts, and a turn given up between candidates or commands.
TEST_F(Experience, ProgressCountsAndAbandonStopsTheTurn)
{
    struct {
        const char* voie;
        int commandes; // the command whose run asks to give up; 0: before the turn, -1: never
        int notes; // candidates rated when the turn ends
        size_t requetes; // queries run
    } cas[] = {
        // Through the shell a candidate is one query and two extractions.
        { "shell", -1, 5, 5 },
        { "shell", 0, 0, 0 },
        { "shell", 1, 0, 1 }, // during the first query: no candidate printed
        { "shell", 2, 0, 1 }, // during an extraction
        { "shell", 7, 2, 3 }, // during the third query
        { "interne", 0, 0, 0 },
        { "interne", -1, 5, 0 },
    };
    FauxOutils();
    EcrireFichier("resultats", "000003 35 0.9\n000004 37 0.8\n");
    FichierDeScores({ { 3, "30" }, { 4, "60" } });
    const auto listes = Listes(Etroit(), 0);
    ASSERT_EQ(NbCandidats(listes), 5u);
    for (auto& c : cas) {
        SCOPED_TRACE(std::string(c.voie) + ", abandon at command " + std::to_string(c.commandes));
        setenv("RIZEV_LSA", c.voie, 1);
        commandes_avant_abandon = c.commandes;
        suivi_experience.abandon = c.commandes == 0;
        suivi_experience.notes = 7;
        lanceCommande = Abandonne;
        Rizev_Virovoves jeu = Etroit();
        int no = 42;
        srand(9);
        CaptureStdout();
        CaptureStderr(); // the in-process way finds no index here and says so
        const Point coup = jeu.MeilleurCoupParLExperience(0, no);
        GetCapturedStderr();
        const std::string sortie = GetCapturedStdout();
        const int suivant = rand();
        lanceCommande = [](const char* commande) { return std::system(commande); };
        const bool abandon = suivi_experience.abandon;
        suivi_experience.abandon = false;

        EXPECT_EQ(suivi_experience.total, 5);
        EXPECT_EQ(suivi_experience.notes, c.notes);
        EXPECT_EQ(NbAppels("tplus"), c.requetes) << "no command after the abandon";
        EXPECT_EQ(std::count(sortie.begin(), sortie.end(), '?'), c.notes) << sortie;
        if (c.commandes >= 0) {
            EXPECT_TRUE(abandon) << "left for the caller to clear";
            EXPECT_TRUE(coup == Point());
            EXPECT_EQ(no, 42);
        } else {
            EXPECT_NE(no, 42);
            EXPECT_FALSE(coup == Point());
            // Counting draws nothing: one draw per candidate, as the choice alone takes.
            srand(9);
            for (int i = 0; i < 5; i++)
                rand();
            EXPECT_EQ(suivant, rand());
        }
        fs::remove("appels.log");
    }
}

int commandes_avant_presse = 0;
int Presse(const char* commande)
{
    if (--commandes_avant_presse == 0)
        suivi_experience.presse = true;
    return std::system(commande);
}

// The window's "play now": the turn stops before its next candidate with the best rated so far,
// or with none when no candidate is rated yet (its caller then plays the first legal move).
TEST_F(Experience, HurryEndsTheTurnWithTheBestCandidateRatedSoFar)
{
    struct {
        const char* voie;
        int commandes; // the command whose run asks to hurry; 0: before the turn
        int notes; // candidates rated when the turn ends
    } cas[] = {
        { "shell", 0, 0 },
        { "shell", 1, 1 }, // during the first query: that candidate is rated all the same
        { "shell", 7, 3 }, // during the third query
        { "interne", 0, 0 }, // before the one pass: nothing rated
    };
    FauxOutils();
    EcrireFichier("resultats", "000003 35 0.9\n000004 37 0.8\n");
    FichierDeScores({ { 3, "30" }, { 4, "60" } });
    std::vector<std::pair<int, Point>> candidats;
    const auto listes = Listes(Etroit(), 0);
    for (int nop = 0; nop < static_cast<int>(listes.size()); nop++)
        for (const Point& p : listes[nop])
            candidats.push_back({ nop, p });
    ASSERT_EQ(candidats.size(), 5u);
    for (auto& c : cas) {
        SCOPED_TRACE(std::string(c.voie) + ", hurry at command " + std::to_string(c.commandes));
        setenv("RIZEV_LSA", c.voie, 1);
        commandes_avant_presse = c.commandes;
        suivi_experience.presse = c.commandes == 0;
        lanceCommande = Presse;
        Rizev_Virovoves jeu = Etroit();
        int no = 42;
        srand(9);
        CaptureStdout();
        CaptureStderr();
        const Point coup = jeu.MeilleurCoupParLExperience(0, no);
        GetCapturedStderr();
        const std::string sortie = GetCapturedStdout();
        const int suivant = rand();
        lanceCommande = [](const char* commande) { return std::system(commande); };
        suivi_experience.presse = false;

        EXPECT_EQ(suivi_experience.notes, c.notes);
        EXPECT_EQ(std::count(sortie.begin(), sortie.end(), '?'), c.notes) << sortie;
        if (c.notes == 0) {
            EXPECT_TRUE(coup == Point());
            EXPECT_EQ(no, 42);
        } else {
            bool parmiLesNotes = false;
            for (int k = 0; k < c.notes; k++)
                parmiLesNotes
                    = parmiLesNotes || (coup == candidats[k].second && no == candidats[k].first);
            EXPECT_TRUE(parmiLesNotes) << "piece " << no;
        }
        // One draw per candidate rated, as the choice takes.
        srand(9);
        for (int i = 0; i < c.notes; i++)
            rand();
        EXPECT_EQ(suivant, rand());
        fs::remove("appels.log");
    }
}

// One pass over the index for all the candidates of a turn plays what a query per candidate
// plays: the same lines, marks, moves, rand() draws, scratch record and files, also with
// candidates rated without a query and with a full record.
TEST_F(Experience, OnePassPlaysTheTurnsOfOneQueryPerCandidate)
{
    if (!IndexAleatoire())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";
    struct {
        const char* nom;
        Rizev_Virovoves depart;
        int enregistres; // moves in the record before the first turn
        int tours; // turns played, side 0 first
    } cas[] = {
        { "start position", Rizev_Virovoves(), 0, 4 },
        { "two narrow sides", DeuxEtroits(), 3, 4 },
        { "a winning candidate among others", PresqueArrive(11, 13), 0, 1 },
        { "every candidate blocks", Etroit(), 11, 1 },
        { "full record", PresqueArrive(12, 12), NB_COUPS_MAX, 2 },
    };
    struct Trace {
        std::vector<std::string> sorties, tmp1, tmp2, apres;
        std::vector<int> pions, nbcoups;
        int suivant = 0;
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        auto jouer = [&](const char* voie) {
            setenv("RIZEV_LSA", voie, 1);
            InitCoups();
            fs::remove("tmp1");
            fs::remove("tmp2");
            Trace t;
            Rizev_Virovoves jeu = c.depart;
            for (int i = 0; i < c.enregistres; i++)
                jeu.memorise_coup(i % 20, 1, 1, 1);
            srand(17);
            for (int tour = 0; tour < c.tours; tour++) {
                int no = -1;
                CaptureStdout();
                const Point coup = jeu.MeilleurCoupParLExperience(tour % 2 ? 5 : 0, no);
                t.sorties.push_back(GetCapturedStdout());
                t.tmp1.push_back(fs::exists("tmp1") ? LireFichier("tmp1") : "(none)");
                t.tmp2.push_back(fs::exists("tmp2") ? LireFichier("tmp2") : "(none)");
                t.nbcoups.push_back(nbcoups);
                t.apres.push_back(coups[std::min(nbcoups, NB_COUPS_MAX - 1)].c_str());
                t.pions.push_back(no);
                if (no < 0)
                    break;
                const Point depart = jeu.pions[no].position;
                if (nbcoups < NB_COUPS_MAX)
                    jeu.memorise_coup(depart.X, depart.Y, coup.X, coup.Y);
                jeu.DeplacerPion(no, coup.X, coup.Y);
            }
            t.suivant = rand();
            return t;
        };
        const Trace une = jouer("interne");
        const Trace chacune = jouer("requete");
        EXPECT_EQ(une.sorties, chacune.sorties);
        EXPECT_EQ(une.pions, chacune.pions);
        EXPECT_EQ(une.tmp1, chacune.tmp1);
        EXPECT_EQ(une.tmp2, chacune.tmp2);
        EXPECT_EQ(une.apres, chacune.apres);
        EXPECT_EQ(une.nbcoups, chacune.nbcoups);
        EXPECT_EQ(une.suivant, chacune.suivant);
        EXPECT_FALSE(une.sorties.empty());
    }
    // Marks from 101 to 136 show that the turns found stored games.
    setenv("RIZEV_LSA", "interne", 1);
    Rizev_Virovoves jeu;
    int no = -1;
    CaptureStdout();
    jeu.MeilleurCoupParLExperience(0, no);
    EXPECT_NE(GetCapturedStdout().find(" : 1"), std::string::npos);
}

// The answers of one pass are those of a query at a time, for stored positions, positions of no
// game, words the index does not know and a record without a word; a pass given up answers
// nothing; without an index every answer is empty.
TEST_F(Experience, OnePassAnswersEachQueryAsAQueryAtATime)
{
    if (!VraiOutils())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";
    const std::vector<std::string> stockes = CorpusAleatoire();
    std::vector<std::string> records = { stockes[0], stockes[7], stockes[20], stockes[35],
        RecordApres(Rizev_Virovoves(), 3, Listes(Rizev_Virovoves(), 0)[3].back()),
        "1 2 3 4  b999 r999", "" };
    const auto etroites = Listes(Etroit(), 0);
    for (const Point& q : etroites[9])
        records.push_back(RecordApres(Etroit(), 9, q));

    struct {
        const char* nom;
        bool index;
        unsigned fils;
    } cas[] = {
        { "no index", false, 1 },
        { "one thread", true, 1 },
        { "two threads", true, 2 },
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.index) {
            CaptureStderr();
            EspaceSemantique();
            GetCapturedStderr();
        }
        LsaInterne interne;
        CaptureStderr();
        std::vector<std::string> attendues;
        for (const std::string& r : records)
            attendues.push_back(interne.Requete(r));
        std::vector<std::string> reponses;
        size_t appels = 0;
        EXPECT_TRUE(interne.Requetes(records, reponses, c.fils, [&](size_t fait, size_t tout) {
            EXPECT_LE(fait, tout);
            appels++;
            return true;
        }));
        EXPECT_EQ(reponses, attendues);
        EXPECT_EQ(attendues[0].empty(), !c.index);
        EXPECT_EQ(appels > 0, c.index);

        // Given up at its first report: nothing answered.
        const bool fini
            = interne.Requetes(records, reponses, c.fils, [](size_t, size_t) { return false; });
        GetCapturedStderr();
        EXPECT_EQ(fini, !c.index);
        EXPECT_EQ(reponses, std::vector<std::string>(records.size()));
    }
}

// The window's word that a turn by experience had no index to ask: set by a turn whose queries
// found none (never built, or swept by a rebuild that failed), cleared by the next turn that
// found one, both ways.
TEST_F(Experience, TurnWithoutIndexIsSignalled)
{
    if (!IndexAleatoire())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";
    const std::string keys = LireFichier("keys.dat");
    const std::string out = LireFichier("out");
    struct {
        const char* voie;
        const char* retire; // the index file missing for the turn, or nullptr
        bool sans_index;
    } cas[] = {
        { "interne", "keys.dat", true },
        { "interne", nullptr, false },
        { "interne", "out", true },
        { "shell", "out", true },
        { "shell", nullptr, false },
        { "shell", "keys.dat", true },
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.voie) + " " + (c.retire ? c.retire : "-"));
        setenv("RIZEV_LSA", c.voie, 1);
        EcrireFichier("keys.dat", keys);
        EcrireFichier("out", out);
        if (c.retire)
            fs::remove(c.retire);
        Rizev_Virovoves jeu = Etroit();
        int no = -1;
        CaptureStdout();
        CaptureStderr();
        jeu.MeilleurCoupParLExperience(0, no);
        GetCapturedStdout();
        const std::string erreurs = GetCapturedStderr();
        EXPECT_EQ(suivi_experience.sans_index.load(), c.sans_index);
        // Standard error keeps saying why.
        EXPECT_EQ(erreurs.empty(), !c.sans_index) << erreurs;
    }
}

// The game file edited in place far from its end (more games stored after it), its size and last
// bytes kept: the line the best match names now holds another score. Both ways
// answer nothing rather than that score, and say why; the shell way answers again once the line
// is put back (the in-process way forgets a refused index until it is rebuilt).
TEST_F(Experience, EditedLineOfTheAnswerIsRefusedBothWays)
{
    if (!IndexAleatoire())
        GTEST_SKIP() << "DAMES_BIN_DIR names the directory of the built toolkit";
    std::string texte = LireFichier(dossier / "parties.txt");
    const size_t stocke = texte.size();
    while (texte.size() < stocke + 6000)
        texte += "7   10 14 9 13  b1 r81 \n\n";
    EcrireFichier("parties.txt", texte);
    CaptureStderr();
    EspaceSemantique();
    GetCapturedStderr();
    const std::string record = Lignes(texte).at(34).substr(6);
    const ResultatsExperience avant = InterrogeExperience(record, VoieExperience::shell);
    ASSERT_TRUE(avant.trouve[0]);
    const int document = std::stoi(LireFichier("tmp1"));
    const size_t ligne = 2 * (document - 2) + 33;
    ASSERT_LT(ligne, 34 + 2 * 36u); // a line of the stored games, not of the ones after
    size_t debut = 0;
    for (size_t l = 1; l < ligne; l++)
        debut = texte.find('\n', debut) + 1;
    std::string edite = texte;
    edite[debut + 2] = edite[debut + 2] == '9' ? '8' : '9'; // a score's last of three digits
    ASSERT_NE(edite, texte);
    EcrireFichier("parties.txt", edite);
    for (VoieExperience voie : { VoieExperience::shell, VoieExperience::interne }) {
        CaptureStderr();
        const ResultatsExperience r = InterrogeExperience(record, voie);
        const std::string erreurs = GetCapturedStderr();
        EXPECT_FALSE(r.trouve[0]) << static_cast<int>(voie);
        EXPECT_NE(erreurs.find("line " + std::to_string(ligne) + " replaced or edited since"),
            std::string::npos)
            << erreurs;
    }
    EcrireFichier("parties.txt", texte);
    const ResultatsExperience r = InterrogeExperience(record, VoieExperience::shell);
    EXPECT_TRUE(r.trouve[0]);
    EXPECT_EQ(r.score[0], avant.score[0]);
}
