// The driver on the kernel's serial path in an umockdev test bed: a USB
// device of FTDI named "Sysam-V6" with its /dev/ttyUSB0, backed by a
// pseudo-terminal on which the simulated unit answers. The driver finds the
// unit by name, sets the line the unit needs (read back from the bed's side),
// runs an acquisition and sees the unit go when the device leaves the bed.
//
// Runs under umockdev's preload (LD_PRELOAD, set by the test command).
#include "LecteurBlocs.h"
#include "drivers/v6/LiaisonSerieV6.h"
#include "drivers/v6/TSYSAMV6.h"
#include "platform/PortSerie.h"
#include "simulators/v6/BancUmockdevV6.h"
#include "simulators/v6/SignauxV6Sim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

class BancV6 : public ::testing::Test {
protected:
    std::unique_ptr<BancUmockdevV6> banc;
    std::unique_ptr<TSYSAMV6> v6;

    void SetUp() override
    {
        const char* preload = std::getenv("LD_PRELOAD");
        ASSERT_TRUE(preload != nullptr && std::strstr(preload, "libumockdev-preload") != nullptr)
            << "run under umockdev's preload";
        banc = std::make_unique<BancUmockdevV6>();
        ASSERT_TRUE(banc->pret()) << banc->erreur();
        banc->serveur().fixeDebutRuns(0);
    }

    void TearDown() override
    {
        if (v6)
            v6->free(true);
        v6.reset();
        banc.reset();
    }
};

TEST_F(BancV6, TheBridgeIsListedWithItsUsbStrings)
{
    const auto trouves = plateforme::peripheriquesSerieUsb();
    ASSERT_EQ(trouves.size(), 1u);
    EXPECT_EQ(trouves[0].noeud, "/dev/ttyUSB0");
    EXPECT_EQ(trouves[0].produit, "Sysam-V6");
    EXPECT_EQ(trouves[0].numeroSerie, "FTV6SIM1");
    EXPECT_EQ(trouves[0].idVendeur, "0403");
    EXPECT_TRUE(v6SurPortSerie());
}

TEST_F(BancV6, TheDriverFindsTheUnitByNameAndSetsItsLine)
{
    v6 = std::make_unique<TSYSAMV6>(kCheminLiaisonSerieV6, 1);
    EXPECT_TRUE(v6->CentraleInstallee);
    EXPECT_TRUE(v6->CentralePresente);
    EXPECT_EQ(v6->numeroSerie, v6simNumeroSerie);
    const ServeurPtyV6::Ligne ligne = banc->serveur().ligne();
    EXPECT_EQ(ligne.baud, 1'250'000u);
    EXPECT_TRUE(ligne.rtsCts);
    EXPECT_TRUE(ligne.huitBitsSansParite);
    EXPECT_TRUE(ligne.unBitStop);
}

TEST_F(BancV6, ARunThroughTheBedGivesTheSimulatedSignals)
{
    v6 = std::make_unique<TSYSAMV6>(kCheminLiaisonSerieV6, 1);
    v6->acquisitionUtilisateur = true;
    ASSERT_TRUE(v6->CentralePresente);
    v6->setDurees(0.02, 101, false);
    v6->Reset();
    v6->NbPtsFifo = std::max<int32_t>(std::min<int32_t>(int32_t(0.1 / v6->dt0X), 256), v6->nbPtsFifoMin);
    v6->prepareTousPRX(true);
    ASSERT_TRUE(v6->prepareInterfacePourAcq(true));
    v6->TailleTransfertFifo(v6->NbPtsFifo);
    v6->declencheAcq();
    const AcquisitionLue lue = lisAcquisition(*v6, 2000);
    ASSERT_GE(lue.pointsRecus, v6->nbPts0X);
    const auto p = uint16_t(std::stoul(v6->ccP_TempsEch.substr(1), nullptr, 16));
    const int64_t dt = v6simDtRapideNs(p, v6->nbVoiesActivesX);
    for (int64_t k = 0; k < v6->nbPts0X; ++k)
        ASSERT_EQ(lue.codes[0][std::size_t(k)], v6simCode(0, v6simInstant(k, dt))) << "point " << k;
}

TEST_F(BancV6, TheUnitLeavingTheBedIsAbsent)
{
    v6 = std::make_unique<TSYSAMV6>(kCheminLiaisonSerieV6, 1);
    ASSERT_TRUE(v6->CentralePresente);
    banc->debranche();
    EXPECT_FALSE(v6SurPortSerie());
    EXPECT_FALSE(v6->Presente());
}
