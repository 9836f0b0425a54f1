/*
 * Runs TBoucleAcquisition::acquisitionSimple against a scripted unit fed with queued word blocks,
 * with a spy host that records blocks, fronts, messages and long waits. Each test's
 * pendantLaBoucle hook acts from inside the loop: it raises the stop flag, or it clears the unit's
 * running state. The scripted unit's presence is set to -1 to make it a lost unit. The last test
 * checks the run settings computed outside the loop: block sizes and the end-of-measurement
 * interval.
 */
#include "app/acquisition/BoucleAcquisition.h"

#include "CentraleScriptee.h"
#include "HoteEspion.h"

#include <gtest/gtest.h>

namespace {

// Two inputs, 0 and 1, delivered in that order; 200 points per record.
struct Boucle : ::testing::Test {
    TCentraleScriptee centrale { { 0, 1 }, { 0, 1 } };
    TMesures mesures;
    TDrapeauxAcquisition drapeaux;
    TModeGeneral modeGeneral = TModeGeneral::rienAcquis;
    THoteEspion hote;
    TBaseDeTemps base; // what the scripted unit grants

    void SetUp() override
    {
        // Must be set before baseDeTemps so that the granted base has 200 points, matching the
        // curves below.
        centrale.nbPts0X = 200;
        base = centrale.baseDeTemps();
        TEcritureMesures(mesures).courbes().assign(2, std::vector<float>(200));
        TEcritureMesures(mesures).voies().resize(2);
        modeGeneral = TModeGeneral::acquisitionEnCours;
    }
    // Queues `nombre` blocks of `mots` words, each word 7.
    void blocs(int nombre, int mots)
    {
        for (int b = 0; b < nombre; ++b)
            centrale.ajouteBloc(std::vector<uint16_t>(std::size_t(mots), 7));
    }
};

} // namespace

TEST_F(Boucle, ReadsUntilTheRecordIsCompleteThenStops)
{
    // An empty first read: the host counts only the two non-empty blocks, and the record waits
    // until they come.
    blocs(1, 0); // nothing yet
    blocs(2, 256);
    centrale.blocs.front().second = 0;
    TBoucleAcquisition boucle(centrale, base, mesures, drapeaux, modeGeneral, hote);
    boucle.acquisitionSimple(0);
    EXPECT_TRUE(centrale.trameTerminee);
    EXPECT_EQ(centrale.arrets, 1);
    EXPECT_EQ(hote.debuts, 1);
    EXPECT_EQ(centrale.demandesDtPretrig, 1);
    ASSERT_EQ(hote.blocs.size(), 2u);
    // 512 words for two inputs hold 256 points, more than the 200 of the record, so the front
    // stops at the last point, 199.
    EXPECT_EQ(hote.fronts.back(), 199);
    EXPECT_EQ(hote.messages.front(), "Acquisition en attente...");
    EXPECT_EQ(hote.messages.back(), "Acquisition en cours...");
    // Word 7 on input 1 gives 7/100 + 1 = 1.07 V, the rule used in the block-processing tests.
    EXPECT_FLOAT_EQ(mesures.tv2()[1][199], 1.07f);
}

TEST_F(Boucle, StopPressedDuringTheRunEndsIt)
{
    // Blocks of 2 words hold one point each, so the record is far from full when Stop comes at the
    // third block.
    blocs(50, 2);
    hote.pendantLaBoucle = [&] {
        if (hote.blocs.size() == 3)
            drapeaux.stop = true;
    };
    TBoucleAcquisition boucle(centrale, base, mesures, drapeaux, modeGeneral, hote);
    boucle.acquisitionSimple(0);
    EXPECT_EQ(hote.blocs.size(), 3u);
    EXPECT_FALSE(centrale.trameTerminee);
    EXPECT_EQ(centrale.arrets, 1);

    // A run stopped from outside (the unit no longer running) ends at once.
    THoteEspion autre;
    // The unit itself stops running, so the loop leaves after its first block even without the
    // stop flag.
    autre.pendantLaBoucle = [&] { centrale.acqPeriodiqueEnCours = false; };
    TBoucleAcquisition boucle2(centrale, base, mesures, drapeaux, modeGeneral, autre);
    boucle2.acquisitionSimple(0);
    EXPECT_EQ(autre.blocs.size(), 1u);
}

TEST_F(Boucle, SlowTriggerShowsTheDialogAndALostUnitEndsTheRun)
{
    centrale.modeDecl = kDeclSeuil;
    // A threshold trigger with a 0.02 s limit: a wait longer than the limit brings the long-wait
    // dialog, and Stop comes during the second one.
    centrale.tAttenteMaxDecl = 0.02f;
    hote.pendantLaBoucle = [&] {
        if (hote.attentesLongues == 2)
            drapeaux.stop = true;
    };
    TBoucleAcquisition boucle(centrale, base, mesures, drapeaux, modeGeneral, hote);
    boucle.acquisitionSimple(0);
    EXPECT_EQ(hote.messages.front(), "Attente du déclenchement sur synchro...");
    EXPECT_EQ(hote.attentesLongues, 2);
    // The wait is counted in units where the 0.02 s limit reads 20.
    EXPECT_GE(centrale.tAcqAttDecl, 20.0);
    EXPECT_EQ(drapeaux.typeSortieMP, TTypeSortieMP::aucune);

    hote.pendantLaBoucle = nullptr;
    // An absent unit ends the run as lost and asks for new parameters before any block is read.
    centrale.presence = -1;
    boucle.acquisitionSimple(0);
    EXPECT_EQ(drapeaux.typeSortieMP, TTypeSortieMP::centralePerdue);
    EXPECT_TRUE(drapeaux.nouveauxParametres);
    EXPECT_EQ(hote.blocs.size(), 0u);
}

TEST_F(Boucle, DataThatStopComing)
{
    // One block of 4 words gives points 0 and 1 of both inputs; point 2 is never filled.
    blocs(1, 4);
    TBoucleAcquisition boucle(centrale, base, mesures, drapeaux, modeGeneral, hote);
    // Present but silent: the loop goes on asking until stopped.
    int pompes = 0;
    hote.pendantLaBoucle = [&] {
        if (++pompes == 40)
            drapeaux.stop = true;
    };
    boucle.acquisitionSimple(0);
    EXPECT_EQ(drapeaux.typeSortieMP, TTypeSortieMP::aucune);
    EXPECT_EQ(mesures.tv2()[0][1], 0.07f);
    EXPECT_EQ(mesures.tv2()[0][2], 0.0f);

    // Gone: after 8 sleeps without data the run ends as a lost unit.
    blocs(1, 4);
    centrale.presence = -1;
    hote.pendantLaBoucle = nullptr;
    boucle.acquisitionSimple(0);
    EXPECT_EQ(drapeaux.typeSortieMP, TTypeSortieMP::centralePerdue);
    // Reads over both runs stay bounded: the 40 pumps of the first run plus a small margin for the
    // lost unit.
    EXPECT_LE(centrale.lectures, 40 + 2 + 12);
}

TEST(ReglagesRun, BlockSizeAndEndOfMeasurementDelay)
{
    TCentrale c(1);
    // Lowered to 1 so that the minimum block does not hide the small sizes in the table.
    c.nbPtsFifoMin = 1;
    const struct {
        double dt;
        int32_t signaux;
        int32_t attendu;
    } cas[] = { { 1e-4, 1, 256 }, { 1e-3, 2, 100 }, { 0.1, 3, 3 }, { 1.0, 1, 1 }, { 0.05, 2, 2 }, { 1e-7, 8, 256 } };
    for (const auto& k : cas) {
        TBaseDeTemps base;
        base.dt = k.dt;
        c.nbVoiesSignaux = k.signaux;
        EXPECT_EQ(tailleBlocFifo(c, base), k.attendu) << k.dt;
    }
    // A fast frame's blocks divide its words when a size of at least a
    // quarter of the usual one does, so that the unit records no more
    // points than the frame's.
    const struct {
        double dt;
        int32_t signaux;
        int64_t points;
        int32_t attendu;
    } rapides[] = { { 1e-5, 1, 1001, 143 }, // 7 blocks instead of 1024 words
                    { 2e-6, 8, 501, 167 },
                    { 1e-5, 1, 1024, 256 },
                    { 1e-5, 1, 100, 100 },  // the whole frame in one block
                    { 1e-5, 3, 20, 60 },
                    { 1e-3, 2, 1001, 91 },  // the usual block is 100 words
                    { 1e-5, 1, 1009, 256 }, // a prime: no size fits
                    { 1e-5, 2, 1009, 256 } };
    for (const auto& k : rapides) {
        TBaseDeTemps base;
        base.dt = k.dt;
        base.nbPts = k.points;
        c.nbVoiesSignaux = k.signaux;
        // In each row the expected size is the largest divisor of points × inputs that does not
        // exceed the usual block. For example, 1001 words on one input give 143, because 7 × 143 =
        // 1001. When no such divisor is a quarter of the usual size or more, as with 1009 words
        // against 64, the usual size is kept.
        EXPECT_EQ(tailleBlocTrameRapide(c, base), k.attendu) << k.points << " points, " << k.signaux << " inputs";
    }
    EXPECT_EQ(intervalleFinMesures(2.0, 2), 1000); // 50 % pre-trigger, 2 s
    EXPECT_EQ(intervalleFinMesures(0.1, 0), 100);
    EXPECT_EQ(intervalleFinMesures(0.1, 4), 0);
}
