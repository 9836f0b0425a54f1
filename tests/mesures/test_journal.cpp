// A run's journal: written at the measurements' writer block by block, read
// back as the measurements stood at its last complete record, whatever tore
// its end; the folder that keeps the journals and never deletes unsaved ones.
#include "mesures/DossierJournaux.h"
#include "mesures/JournalAcquisition.h"
#include "mesures/LectureJournal.h"
#include "platform/Fichiers.h"
#include "tests/platform/DisquePlein.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct DossierTemporaire {
    fs::path chemin;
    DossierTemporaire()
    {
        std::string modele = (fs::temp_directory_path() / "journal-XXXXXX").string();
        chemin = ::mkdtemp(modele.data());
    }
    ~DossierTemporaire() { fs::remove_all(chemin); }
};

std::string contenu(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TDescriptionRun description(int nbCourbes, bool ajouter = false)
{
    TDescriptionRun d;
    d.date = "2026-12-13T10:04:05";
    d.nomCentrale = "SYSAM SP5";
    d.numeroSerie = "SP5-0042";
    d.ajouter = ajouter;
    d.base = {.dt = 0.01, .nbPts = 1001, .nbPtsAff = 1001, .duree = 10};
    d.modeDecl = 1;
    d.seuil = 0.5;
    for (int i = 0; i < nbCourbes; ++i) {
        d.voies.push_back(i * 2);
        TVoieMesuree vm;
        vm.sEnteteVM = "u[EA" + std::to_string(i * 2) + "]";
        vm.calVM = i;
        vm.clVM = 0x020000FF + i;
        vm.ModeDiffVM = i == 1;
        vm.capCommRegvoie1VM = "EA" + std::to_string(i * 2);
        d.courbes.push_back(vm);
    }
    return d;
}

float echantillonConnu(std::size_t c, int64_t k)
{
    return float(c + 1) * 0.001f * float(k) - 0.5f;
}

// Blocks of `taille` points written as the acquisition writes them, up to
// `nbPoints` points.
void ecritBlocs(TMesures& m, std::size_t premiere, int64_t nbPoints, int64_t taille, int64_t depuis = 0)
{
    for (int64_t debut = depuis; debut < nbPoints; debut += taille) {
        const int64_t fin = std::min(nbPoints, debut + taille) - 1;
        TEcritureMesures e(m);
        for (std::size_t c = premiere; c < e.nbCourbes(); ++c)
            for (int64_t k = debut; k <= fin; ++k)
                e.echantillons(c)[std::size_t(k)] = echantillonConnu(c - premiere, k);
        e.ecrits(premiere, e.nbCourbes() - 1, debut, fin);
    }
}

struct RunJournalise {
    DossierTemporaire dossier;
    fs::path chemin = dossier.chemin / "20261213-100405.gvj";
    TMesures mesures;
    TJournalAcquisition journal {false};

    void demarre(const TDescriptionRun& d)
    {
        mesures.PrepareTV2(int32_t(d.courbes.size()), d.base.nbPts, d.ajouter);
        ASSERT_EQ(journal.ouvre(chemin.string(), d, mesures), 0);
        mesures.journalise(&journal);
    }
};

TDescriptionCourbe courbe(const char* nom, TColor couleur = 0)
{
    TDescriptionCourbe d;
    d.sEnteteVM = nom;
    d.clVM = couleur;
    return d;
}

} // namespace

TEST(Journal, ARunReadBackHoldsItsCurvesDescriptionAndTimeBase)
{
    RunJournalise r;
    const TDescriptionRun d = description(2);
    r.demarre(d);
    ecritBlocs(r.mesures, 0, 1001, 128);
    r.mesures.finAcquisition(d.base, {courbe("u[EA0]", 255), courbe("u[EA2]")}, false);
    r.journal.termine(r.mesures);

    const TJournalLu lu = litJournal(contenu(r.chemin));
    ASSERT_TRUE(lu.valide);
    EXPECT_TRUE(lu.complet);
    EXPECT_FALSE(lu.enregistre);
    EXPECT_EQ(lu.description.date, d.date);
    EXPECT_EQ(lu.description.nomCentrale, "SYSAM SP5");
    EXPECT_EQ(lu.description.numeroSerie, "SP5-0042");
    EXPECT_EQ(lu.description.voies, (std::vector<int32_t> {0, 2}));
    EXPECT_EQ(lu.description.seuil, 0.5);
    EXPECT_EQ(lu.description.courbes[1].ModeDiffVM, true);
    EXPECT_EQ(lu.base.dt, 0.01);
    EXPECT_EQ(lu.base.nbPtsAff, 1001);
    EXPECT_EQ(lu.nbPointsRecus, 1001);
    ASSERT_EQ(lu.courbes, r.mesures.tv2());
    ASSERT_EQ(lu.voies.size(), 2u);
    EXPECT_EQ(lu.voies[0].sEnteteVM, "u[EA0]");
    EXPECT_EQ(lu.voies[0].clVM, 255);
    EXPECT_EQ(lu.voies[1].sEnteteVM, "u[EA2]");
}

// The kill comes at any byte of the last block: every complete block is
// there, the torn one is ignored, the run counts as cut short.
TEST(Journal, ALastBlockTornAtAnyByteLeavesTheBlocksBeforeIt)
{
    RunJournalise r;
    r.demarre(description(3));
    ecritBlocs(r.mesures, 0, 300, 100);
    r.journal.vide(true);
    const std::size_t avant = fs::file_size(r.chemin);
    const std::vector<std::vector<float>> attendu = r.mesures.tv2();
    ecritBlocs(r.mesures, 0, 400, 400); // rewrites 0..299 the same, adds 300..399
    r.journal.vide(true);
    const std::string entier = contenu(r.chemin);
    ASSERT_GT(entier.size(), avant);

    for (std::size_t coupe = avant; coupe < entier.size(); ++coupe) {
        const TJournalLu lu = litJournal(std::string_view(entier).substr(0, coupe));
        ASSERT_TRUE(lu.valide) << coupe;
        EXPECT_FALSE(lu.complet);
        EXPECT_EQ(lu.octetsValides, avant) << coupe;
        ASSERT_EQ(lu.nbPointsRecus, 300) << coupe;
        ASSERT_EQ(lu.courbes.size(), 3u);
        for (std::size_t c = 0; c < 3; ++c)
            ASSERT_EQ(lu.courbes[c], std::vector<float>(attendu[c].begin(), attendu[c].begin() + 300)) << coupe;
        EXPECT_DOUBLE_EQ(lu.base.duree, 2.99);
    }
    const TJournalLu entierLu = litJournal(entier);
    EXPECT_EQ(entierLu.nbPointsRecus, 400);
    EXPECT_EQ(entierLu.courbes[2][399], echantillonConnu(2, 399));
}

TEST(Journal, AnAlteredByteEndsTheReadingAtItsRecord)
{
    RunJournalise r;
    r.demarre(description(1));
    ecritBlocs(r.mesures, 0, 100, 100);
    r.journal.vide(false);
    ecritBlocs(r.mesures, 0, 200, 100, 100);
    r.journal.vide(true);
    std::string octets = contenu(r.chemin);
    // The last sample of the second block.
    octets[octets.size() - 5] ^= 0x40;
    const TJournalLu lu = litJournal(octets);
    ASSERT_TRUE(lu.valide);
    EXPECT_EQ(lu.nbPointsRecus, 100);
    // Not a journal at all.
    EXPECT_FALSE(litJournal("EVARISTE REGRESSI WINDOWS 1.0\r\n").valide);
    EXPECT_FALSE(litJournal(octets.substr(0, 30)).valide);
}

// A run added to one curve of five points kept from the run before
// ("u[EA0]": 3, 4, 5, 6, 7), started with its journal.
static void demarreRunAjouteAUneCourbe(RunJournalise& r)
{
    TMesures& m = r.mesures;
    m.PrepareTV2(1, 5, false);
    for (int k = 0; k < 5; ++k)
        TEcritureMesures(m).echantillons(0)[std::size_t(k)] = 3.0f + float(k);
    m.finAcquisition({.dt = 0.01, .nbPts = 5, .nbPtsAff = 5, .duree = 0.04}, {courbe("u[EA0]")}, false);
    TDescriptionRun d = description(1, true);
    d.base = {.dt = 0.01, .nbPts = 5, .nbPtsAff = 5, .duree = 0.04};
    r.demarre(d);
}

TEST(Journal, CurvesKeptBeforeAnAddedRunComeBackWithIt)
{
    RunJournalise r;
    demarreRunAjouteAUneCourbe(r);
    ecritBlocs(r.mesures, 1, 3, 2);
    r.journal.vide(true);

    const TJournalLu lu = litJournal(contenu(r.chemin));
    ASSERT_EQ(lu.courbes.size(), 2u);
    EXPECT_EQ(lu.courbes[0], (std::vector<float> {3, 4, 5, 6, 7}));
    EXPECT_EQ(lu.voies[0].sEnteteVM, "u[EA0]");
    EXPECT_EQ(lu.courbes[1], (std::vector<float> {echantillonConnu(0, 0), echantillonConnu(0, 1), echantillonConnu(0, 2)}));
    EXPECT_EQ(lu.voies[1].sEnteteVM, "u[EA0]");
}

// An added run killed before its first second reached the file: the curves
// it kept (the journal before it was let go when it opened) still come
// back, alone, and are offered.
TEST(Journal, CurvesKeptComeBackEvenWithoutAPointOfTheRun)
{
    RunJournalise r;
    demarreRunAjouteAUneCourbe(r);
    const TJournalLu lu = litJournal(contenu(r.chemin));
    ASSERT_EQ(lu.courbes.size(), 1u);
    ASSERT_EQ(lu.voies.size(), 1u);
    EXPECT_EQ(lu.courbes[0], (std::vector<float> {3, 4, 5, 6, 7}));
    EXPECT_EQ(lu.base.nbPtsAff, 5);
    const std::optional<TJournalTrouve> trouve = TDossierJournaux(r.dossier.chemin.string()).dernierEnAttente();
    ASSERT_TRUE(trouve);
    EXPECT_EQ(trouve->contenu.courbes.size(), 1u);
    // A run of its own killed as early: nothing to offer.
    RunJournalise seul;
    seul.demarre(description(1));
    EXPECT_TRUE(litJournal(contenu(seul.chemin)).courbes.empty());
    EXPECT_FALSE(TDossierJournaux(seul.dossier.chemin.string()).dernierEnAttente());
}

TEST(Journal, TheFolderOffersTheNewestWaitingJournalAndDeletesOnlyDecidedOnes)
{
    DossierTemporaire dossier;
    const TDossierJournaux journaux((dossier.chemin / "journal").string());
    enum Etat { enAttente, enregistre, ecarte, vide };
    const std::vector<std::pair<std::string, Etat>> runs = {
        {"2026-12-01T08:00:00", enAttente}, {"2026-12-02T08:00:00", enregistre}, {"2026-12-03T08:00:00", ecarte},
        {"2026-12-04T08:00:00", enAttente}, {"2026-12-05T08:00:00", enregistre}, {"2026-12-06T08:00:00", vide},
    };
    std::vector<std::string> chemins;
    for (const auto& [date, etat] : runs) {
        TDescriptionRun d = description(1);
        d.date = date;
        TMesures m;
        m.PrepareTV2(1, d.base.nbPts, false);
        TJournalAcquisition j(false);
        chemins.push_back(journaux.nouveauChemin(date));
        ASSERT_EQ(j.ouvre(chemins.back(), d, m), 0);
        m.journalise(&j);
        if (etat != vide)
            ecritBlocs(m, 0, 50, 25);
        if (etat == enregistre)
            j.marque(journal::TTypeEnregistrement::enregistre);
        if (etat == ecarte)
            j.marque(journal::TTypeEnregistrement::ecarte);
        j.vide(true);
    }
    // Two runs started in the same second do not share a file.
    EXPECT_NE(journaux.nouveauChemin("2026-12-04T08:00:00"), chemins[3]);

    // A run with no point yet is nothing to recover.
    auto trouve = journaux.dernierEnAttente();
    ASSERT_TRUE(trouve);
    EXPECT_EQ(trouve->chemin, chemins[3]);
    EXPECT_EQ(trouve->contenu.nbPointsRecus, 50);

    // Set aside, it is no longer offered but stays on disk.
    ASSERT_TRUE(journaux.metDeCote(chemins[3]));
    EXPECT_TRUE(fs::exists(dossier.chemin / "journal" / "ecartes" / fs::path(chemins[3]).filename()));
    trouve = journaux.dernierEnAttente();
    ASSERT_TRUE(trouve);
    EXPECT_EQ(trouve->chemin, chemins[0]);

    // Bounded to two: of the five left, the saved and let-go ones go, the
    // oldest first; the waiting and the empty (undecided) ones stay.
    journaux.limite(2);
    EXPECT_TRUE(fs::exists(chemins[0]));
    EXPECT_FALSE(fs::exists(chemins[1]));
    EXPECT_FALSE(fs::exists(chemins[2]));
    EXPECT_FALSE(fs::exists(chemins[4]));
    EXPECT_TRUE(fs::exists(chemins[5]));
}

// A block costs the run only a note of what it wrote: once a second (the
// journal's own thread says when) everything written since goes to the
// file, read from the curves as they are then.
TEST(Journal, BlocksReachTheFileOnceASecond)
{
    RunJournalise r;
    r.demarre(description(1));
    const auto taille0 = fs::file_size(r.chemin);
    ecritBlocs(r.mesures, 0, 100, 50);
    EXPECT_EQ(fs::file_size(r.chemin), taille0);
    r.journal.tic();
    ecritBlocs(r.mesures, 0, 200, 100);
    // The tick's block took the first two with it; the last one waits.
    EXPECT_EQ(litJournal(contenu(r.chemin)).nbPointsRecus, 100);
    r.journal.vide(false);
    const TJournalLu lu = litJournal(contenu(r.chemin));
    EXPECT_EQ(lu.nbPointsRecus, 200);
    EXPECT_EQ(lu.courbes[0][150], echantillonConnu(0, 150));
}

// Arrays made anew during a run (the permanent mode's settings changed):
// what was written before goes to the file first, read from the old arrays.
TEST(Journal, ArraysMadeAnewKeepWhatWasWrittenBefore)
{
    RunJournalise r;
    r.demarre(description(1));
    ecritBlocs(r.mesures, 0, 100, 100);
    r.mesures.PrepareTV2(2, 50, false);
    ecritBlocs(r.mesures, 0, 20, 20);
    r.journal.vide(true);
    const TJournalLu lu = litJournal(contenu(r.chemin));
    ASSERT_EQ(lu.courbes.size(), 2u);
    EXPECT_EQ(lu.courbes[1].size(), 20u); // a run cut short: as far as it came
    EXPECT_EQ(lu.courbes[1][19], echantillonConnu(1, 19));
}

// A single run with the journal's threads: the run's thread only hands the
// second's range over; the journal's thread reads the samples and writes
// them without the run waiting; the run's end waits for it, then ends.
TEST(Journal, TheThreadWritesASingleRunsSamples)
{
    DossierTemporaire dossier;
    const fs::path chemin = dossier.chemin / "20261213-100405.gvj";
    TMesures mesures;
    TJournalAcquisition journal;
    const TDescriptionRun d = description(2);
    mesures.PrepareTV2(2, d.base.nbPts, false);
    ASSERT_EQ(journal.ouvre(chemin.string(), d, mesures), 0);
    mesures.journalise(&journal);
    ecritBlocs(mesures, 0, 300, 100);
    journal.tic();
    ecritBlocs(mesures, 0, 400, 100, 300);
    // Written by the thread alone, within a moment.
    int64_t recus = 0;
    for (int i = 0; i < 500 && recus < 400; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        recus = litJournal(contenu(chemin)).nbPointsRecus;
    }
    EXPECT_EQ(recus, 400);
    ecritBlocs(mesures, 0, 1001, 100, 400);
    mesures.journalise(nullptr);
    mesures.finAcquisition(d.base, {courbe("u[EA0]"), courbe("u[EA2]")}, false);
    journal.termine(mesures);
    EXPECT_EQ(journal.erreur(), 0);
    const TJournalLu lu = litJournal(contenu(chemin));
    EXPECT_TRUE(lu.complet);
    EXPECT_EQ(lu.nbPointsRecus, 1001);
    EXPECT_EQ(lu.courbes, mesures.tv2());
}

// The disk fills up during a single run: the journal stops at its first
// failed write and says why; the run's curves are whole; what reached the
// file before reads back, the torn record ignored.
TEST(Journal, AFullDiskStopsTheJournalNotTheRun)
{
    DossierTemporaire dossier;
    const fs::path chemin = dossier.chemin / "20261213-100405.gvj";
    const TDescriptionRun d = description(2);
    const testgv::TResultatDisquePlein r = testgv::ecritSurDisquePlein(3000, [&] {
        TMesures mesures;
        TJournalAcquisition journal;
        mesures.PrepareTV2(2, d.base.nbPts, false);
        if (journal.ouvre(chemin.string(), d, mesures) != 0)
            return std::string("pas ouvert");
        mesures.journalise(&journal);
        for (int64_t debut = 0; debut < 1001; debut += 100) {
            ecritBlocs(mesures, 0, std::min<int64_t>(debut + 100, 1001), 100, debut);
            journal.tic();
        }
        mesures.journalise(nullptr);
        journal.termine(mesures);
        bool entieres = true;
        for (std::size_t c = 0; c < 2; ++c)
            for (int64_t k = 0; k < 1001; ++k)
                entieres = entieres && mesures.tv2()[c][std::size_t(k)] == echantillonConnu(c, k);
        return std::to_string(journal.erreur()) + (entieres ? " entières" : " abîmées");
    });
    ASSERT_TRUE(r.termine);
    EXPECT_EQ(r.texte, std::to_string(EFBIG) + " entières");
    const TJournalLu lu = litJournal(contenu(chemin));
    ASSERT_TRUE(lu.valide);
    EXPECT_FALSE(lu.complet);
    EXPECT_GT(lu.nbPointsRecus, 0);
    EXPECT_LT(lu.nbPointsRecus, 1001);
    for (std::size_t c = 0; c < 2; ++c)
        for (int64_t k = 0; k < lu.nbPointsRecus; ++k)
            ASSERT_EQ(lu.courbes[c][std::size_t(k)], echantillonConnu(c, k)) << c << " " << k;
}
