// The read loop against the SP5 driver and its simulator library: what the
// Start button does below the window.
#include "app/acquisition/BoucleAcquisition.h"
#include "drivers/sp5/TSP5.h"
#include "platform/Bibliotheque.h"
#include "platform/Temps.h"
#include "simulators/sp5/SignauxSP5Sim.h"

#include "HoteEspion.h"

#include <gtest/gtest.h>

namespace {

// The simulator library is loaded twice: by the driver, which reads from it, and by the fixture,
// which calls its control procedures.
const char* const kSimulateur = GALVORA_SIM_DIR "/SP5SIM.DLL";

// Members are built in declaration order, so the driver is built from the library path before the
// fixture loads its own handle to it.
struct AcquisitionSP5 : ::testing::Test {
    TSP5 centrale { kSimulateur, 1 };
    TMesures mesures;
    TDrapeauxAcquisition drapeaux;
    TModeGeneral modeGeneral = TModeGeneral::rienAcquis;
    THoteEspion hote;
    TBaseDeTemps base; // what the unit granted
    plateforme::HandleBibliotheque simulateur = plateforme::chargeBibliotheque(kSimulateur);

    void SetUp() override
    {
        // Stops the test before any procedure is looked up in a library that failed to load.
        ASSERT_NE(simulateur, nullptr);
        plateforme::procedure<void (*)()>(simulateur, "SimSP5_Reinitialise")();
        // Runs read from the signals' phase 0, to compare with them.
        plateforme::procedure<void (*)(int64_t)>(simulateur, "SimSP5_FixeDebutRuns")(0);
        // Every test needs a unit that answers before the loop runs.
        ASSERT_TRUE(centrale.Presente());
        modeGeneral = TModeGeneral::acquisitionEnCours;
    }
    void TearDown() override
    {
        // Plugs the unit back in after UnitUnpluggedDuringTheRun, before the handle is released.
        plateforme::procedure<void (*)(int32_t)>(simulateur, "SimSP5_Branche")(1);
        plateforme::libereBibliotheque(simulateur);
    }

    // The preparation the Start button makes before the read loop.
    void prepare()
    {
        // The base must already be granted by regleBaseDeTemps: each active signal input gets
        // base.nbPts zeroed floats, and the loop writes into these.
        TEcritureMesures(mesures).courbes().assign(std::size_t(centrale.nbVoiesSignaux), std::vector<float>(std::size_t(base.nbPts)));
        TEcritureMesures(mesures).voies().assign(std::size_t(centrale.nbVoiesSignaux), TVoieMesuree {});
        centrale.Reset();
        // The block size depends on the granted step and on the number of signal inputs, so it is
        // computed after both are set.
        centrale.NbPtsFifo = tailleBlocFifo(centrale, base);
        centrale.prepareTousPRX(true);
        centrale.TailleTransfertFifo(centrale.NbPtsFifo);
        centrale.ViderFifo();
    }
};

} // namespace

TEST_F(AcquisitionSP5, TwoInputsOfOneChannelInRealTime)
{
    // Two inputs are enabled, so the unit delivers two signals per point, as checked just below.
    centrale.activeVoieA(0, false);
    centrale.activeVoieA(4, false);
    base = centrale.regleBaseDeTemps({0.1, 1001, false});
    ASSERT_EQ(centrale.nbVoiesSignaux, 2);
    ASSERT_EQ(base.nbPts, 1001);
    prepare();
    const double debut = plateforme::secondesMonotones();
    TBoucleAcquisition boucle(centrale, base, mesures, drapeaux, modeGeneral, hote);
    boucle.acquisitionSimple(0);
    // Wall time of the loop: it has to follow the unit's real pace, which is at least the 0.1 s
    // run and well under half a second.
    const double duree = plateforme::secondesMonotones() - debut;
    EXPECT_TRUE(centrale.trameTerminee);
    EXPECT_GE(duree, 0.095);
    EXPECT_LT(duree, 0.5);
    EXPECT_GE(hote.blocs.size(), 4u); // blocks of about 100 ms of both inputs
    for (int i = 0; i < 2; ++i) {
        // Curve i holds the i-th active input, and the simulator's formula for that input at time
        // k·dt is the reference, within 0.03 V.
        const int entree = centrale.VoiesActivesSignaux[std::size_t(i)];
        for (int64_t k = 0; k < base.nbPts; ++k)
            ASSERT_NEAR(mesures.tv2()[std::size_t(i)][std::size_t(k)], sp5sim::sp5simTension(entree, double(k) * base.dt), 0.03)
                << "input " << entree << " point " << k;
    }
    EXPECT_NEAR(mesures.voiesMesurees()[0].max, 5.0, 0.03);
    EXPECT_NEAR(mesures.voiesMesurees()[1].min, 0.0, 0.03); // EA4's 1 Hz sine over 0.1 s
}

TEST_F(AcquisitionSP5, UnitUnpluggedDuringTheRun)
{
    base = centrale.regleBaseDeTemps({0.5, 1001, false});
    prepare();
    // Unplugs the simulated unit once the first block is stored, so that the loop loses it partway
    // through the run.
    hote.pendantLaBoucle = [&] {
        if (hote.blocs.size() == 1)
            plateforme::procedure<void (*)(int32_t)>(simulateur, "SimSP5_Branche")(0);
    };
    TBoucleAcquisition boucle(centrale, base, mesures, drapeaux, modeGeneral, hote);
    boucle.acquisitionSimple(0);
    EXPECT_EQ(drapeaux.typeSortieMP, TTypeSortieMP::centralePerdue);
    EXPECT_FALSE(centrale.trameTerminee);
    EXPECT_NEAR(mesures.tv2()[0][10], sp5sim::sp5simTension(0, 10 * base.dt), 0.03); // kept
    // The last point was never received, so it keeps the zero written by prepare.
    EXPECT_EQ(mesures.tv2()[0][1000], 0.0f);
}
