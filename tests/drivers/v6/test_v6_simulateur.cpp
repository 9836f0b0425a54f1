// The driver against the simulated V6: construction, settings accepted by the
// unit, and runs read block by block like the acquisition control does,
// compared sample for sample with the simulator's documented signals. Each
// case runs on both ways to the unit: through the simulated D2XX library, and
// through the kernel's tty layer (the unit's model on a pseudo-terminal,
// found as a USB bridge named "Sysam-V6"), so that both give the same curves.
#include "ArbreSysfsV6.h"
#include "BibliothequeTest.h"
#include "LecteurBlocs.h"
#include "drivers/v6/LiaisonSerieV6.h"
#include "drivers/v6/TSYSAMV6.h"
#include "platform/PompeMessages.h"
#include "simulators/v6/ServeurPtyV6.h"
#include "simulators/v6/SignauxV6Sim.h"
#include "simulators/v6/SimV6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
const std::string kCheminSim = std::string(GALVORA_SIM_DIR) + "/FTD2XX-V6.DLL";
}

enum class Transport { d2xx, portSerie };

std::string nomTransport(const ::testing::TestParamInfo<Transport>& info)
{
    return info.param == Transport::d2xx ? "D2XX" : "PortSerie";
}

class SimulateurV6 : public ::testing::TestWithParam<Transport> {
protected:
    BibliothequeTest sim { kCheminSim };
    std::unique_ptr<ServeurPtyV6> serveur;
    std::unique_ptr<ArbreSysfsV6> arbre;
    std::unique_ptr<TSYSAMV6> v6;

    bool surPortSerie() const { return GetParam() == Transport::portSerie; }

    void SetUp() override
    {
        if (surPortSerie()) {
            branchePty();
            ASSERT_TRUE(serveur->enService()) << "no pseudo-terminal";
            arbre = std::make_unique<ArbreSysfsV6>(serveur->cheminEsclave());
            v6 = std::make_unique<TSYSAMV6>(kCheminLiaisonSerieV6, 1);
        } else {
            ASSERT_TRUE(sim.chargee()) << "simulated V6 not built: " << kCheminSim;
            sim.fonction<PtrSimV6_Reinitialise>("SimV6_Reinitialise")();
            // Each run sees the signals from their phase 0, to compare with them.
            sim.fonction<PtrSimV6_FixeDebutRuns>("SimV6_FixeDebutRuns")(0);
            v6 = std::make_unique<TSYSAMV6>(kCheminSim, 1);
        }
        v6->acquisitionUtilisateur = true;
    }

    void TearDown() override
    {
        plateforme::installePompeMessages({});
        if (v6)
            v6->free(true);
        serveur.reset();
        arbre.reset();
    }

    void branchePty()
    {
        serveur = std::make_unique<ServeurPtyV6>();
        serveur->fixeDebutRuns(0);
    }

    void debranche()
    {
        if (!surPortSerie()) {
            sim.fonction<PtrSimV6_Branche>("SimV6_Branche")(0);
            return;
        }
        serveur->debranche();
        arbre->debranche();
    }

    void rebranche()
    {
        if (!surPortSerie()) {
            sim.fonction<PtrSimV6_Branche>("SimV6_Branche")(1);
            return;
        }
        branchePty();
        arbre->rebranche(serveur->cheminEsclave());
    }

    void activeSeulement(std::initializer_list<int> voies)
    {
        for (int v = 0; v < 3; ++v)
            v6->desactiveVoieA(uint8_t(v), false);
        for (int v : voies)
            v6->activeVoieA(uint8_t(v), false);
    }

    // What the main window does before a run.
    void programme()
    {
        v6->Reset();
        v6->NbPtsFifo = std::max(std::max<int32_t>(std::min<int32_t>(int32_t(std::nearbyint(0.1 / v6->dt0X)), 256),
                                               v6->nbVoiesSignaux),
                                 v6->nbPtsFifoMin);
        v6->prepareTousPRX(true);
        ASSERT_TRUE(v6->prepareInterfacePourAcq(true));
        v6->TailleTransfertFifo(v6->NbPtsFifo);
        v6->ViderFifo();
    }

    int64_t dtNs() const
    {
        const auto p = uint16_t(std::stoul(v6->ccP_TempsEch.substr(1), nullptr, 16));
        return v6->modeAcq == 1 ? v6simDtLentNs(p) : v6simDtRapideNs(p, v6->nbVoiesActivesX);
    }

    // Every point of every signal equals the simulator's code of sample
    // premier + point.
    void verifieSignaux(const AcquisitionLue& lue, int64_t premier, int64_t nbPoints)
    {
        ASSERT_GE(lue.pointsRecus, nbPoints);
        for (int s = 0; s < v6->nbVoiesSignaux; ++s) {
            const int entree = v6->VoiesActivesSignaux[std::size_t(s)];
            for (int64_t k = 0; k < nbPoints; ++k) {
                const int attendu = v6simCode(entree, v6simInstant(premier + k, dtNs()));
                ASSERT_EQ(lue.codes[std::size_t(s)][std::size_t(k)], attendu) << "input " << entree << " point " << k;
            }
        }
        for (int32_t taille : lue.tailleBlocs)
            EXPECT_LE(taille, v6->NbPtsFifo);
    }
};

TEST_P(SimulateurV6, ConstructionReadsTheUnitAndItsCalibration)
{
    EXPECT_TRUE(v6->CentraleInstallee);
    EXPECT_TRUE(v6->CentralePresente);
    EXPECT_TRUE(v6->V6TrouveeAuMoinsUneFois);
    EXPECT_EQ(v6->numeroSerie, v6simNumeroSerie);
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(v6->a1[std::size_t(k)][0], v6simAmpliCan[k]);
        EXPECT_FLOAT_EQ(v6->VoiesX[std::size_t(k)].cb[0], v6simOffsetCan[k]);
    }
    EXPECT_DOUBLE_EQ(v6->a1S[0], v6simAmpliDac);
    // A code converts back to its voltage within half a step.
    EXPECT_NEAR(v6->Ux(2, v6simCodeDe(2, 7.5)), 7.5, 0.5 * v6simAmpliCan[2] + 1e-6);
    EXPECT_EQ(v6->ValUx(2, 7.5f), v6simCodeDe(2, 7.5));
}

TEST_P(SimulateurV6, UnpluggedUnitIsAbsentAndFoundAgain)
{
    debranche();
    EXPECT_FALSE(v6->Presente());
    EXPECT_FALSE(v6->prepareInterfacePourAcq(true));
    rebranche();
    EXPECT_TRUE(v6->Presente());
    EXPECT_TRUE(v6->prepareInterfacePourAcq(true));
}

TEST_P(SimulateurV6, DirectMeasurementOfEveryActiveInput)
{
    activeSeulement({ 0, 1, 2 });
    v6->MesureDirecte();
    const double amplitude[3] = { 5.0, 8.0, 20.0 };
    for (int k = 0; k < 3; ++k) {
        const TVoie& v = v6->VoiesX[std::size_t(k)];
        EXPECT_NEAR(v.mesDirR, v6->Ux(k, v.mesDir), 1e-4);
        EXPECT_LE(std::fabs(v.mesDirR), amplitude[k] + 0.05) << k;
    }
}

TEST_P(SimulateurV6, FastRunWithoutTriggerOnThreeInputs)
{
    activeSeulement({ 0, 1, 2 });
    v6->setDurees(0.06, 201, false);
    ASSERT_EQ(v6->modeAcq, 0);
    ASSERT_NEAR(v6->dt0X, 3e-4, 1e-12);
    programme();
    v6->declencheAcq();
    ASSERT_TRUE(v6->acqPeriodiqueEnCours);
    const AcquisitionLue lue = lisAcquisition(*v6, 2000);
    verifieSignaux(lue, 0, v6->nbPts0X);
    EXPECT_FALSE(v6->AcqEmiV6EnCours);
}

TEST_P(SimulateurV6, SlowRunDeliversSamplesAsTheyAreAcquired)
{
    v6->setDurees(1.0, 101, false);
    ASSERT_EQ(v6->modeAcq, 1);
    ASSERT_EQ(v6->ccP_TempsEch, "P0009");
    programme();
    v6->declencheAcq();
    const AcquisitionLue lue = lisAcquisition(*v6, 3000);
    verifieSignaux(lue, 0, v6->nbPts0X);
}

TEST_P(SimulateurV6, ThresholdRunIsAlignedOnTheTrigger)
{
    v6->setModeDeclenchement(1, false);
    v6->setDurees(0.05, 501, false);
    v6->setPretrig(int32_t(1), false);
    v6->setVoieSynchro(0, false);
    v6->setSensDeclSeuil(0, false);
    // A threshold a little under the voltage of code 2300.
    const int32_t codeSeuil = 2300;
    v6->setSeuilDecl(float(v6->Ux(0, codeSeuil) - 0.3 * v6simAmpliCan[0]));
    ASSERT_EQ(v6->VNESeuilDecl, codeSeuil);
    programme();
    ASSERT_EQ(v6->nbPtsPretrig, 125);
    ASSERT_EQ(v6->ccO_Pretrig, "O0081");

    // The sample the unit triggers on.
    const int64_t O = v6->nbPtsPretrig + v6->pretrigCache;
    int64_t kT = O;
    while (!(v6simCode(0, v6simInstant(kT - 1, dtNs())) < codeSeuil
             && v6simCode(0, v6simInstant(kT, dtNs())) >= codeSeuil))
        ++kT;

    v6->declencheAcq();
    const AcquisitionLue lue = lisAcquisition(*v6, 2000);
    // Row nbPtsPretrig is the last sample before the trigger.
    verifieSignaux(lue, kT - v6->nbPtsPretrig - 1, v6->nbPts0X);
    ASSERT_LT(lue.codes[0][125], codeSeuil);
    ASSERT_GE(lue.codes[0][126], codeSeuil);
    const double uA = v6->Ux(0, lue.codes[0][125]);
    const double uB = v6->Ux(0, lue.codes[0][126]);
    EXPECT_NEAR(v6->dtPretrig, (v6->USeuilDecl - uA) / (uB - uA) * v6->dt0X, 1e-9);
    // The first block holds the pre-trigger rows the alignment kept.
    ASSERT_FALSE(lue.tailleBlocs.empty());
    EXPECT_EQ(lue.tailleBlocs[0], std::min<int32_t>(v6->NbPtsFifo, 130 - 3));
}

TEST_P(SimulateurV6, ExternalTriggerRunStartsAtTheEdge)
{
    activeSeulement({ 1 });
    v6->setModeDeclenchement(2, false);
    v6->setDurees(0.05, 501, false);
    v6->setPretrig(int32_t(0), false);
    programme();
    ASSERT_EQ(v6->ccE_Synchro, "E1020000");
    ASSERT_EQ(v6->nbPtsPretrig, 1);
    ASSERT_EQ(dtNs(), 100'000);
    v6->declencheAcq();
    const AcquisitionLue lue = lisAcquisition(*v6, 2000);
    // The edge at 20 ms is sample 200; the rows start O = 5 samples before.
    verifieSignaux(lue, 200 - 5, v6->nbPts0X);
}

TEST_P(SimulateurV6, StopWhileWaitingForTheTriggerLeavesTheUnitReady)
{
    v6->setModeDeclenchement(1, false);
    v6->setDurees(0.05, 501, false);
    v6->setSeuilDecl(20.0f); // the sine never reaches it
    programme();
    v6->declencheAcq();
    TFifoSP5 bloc {};
    EXPECT_EQ(v6->LireFifo(&bloc), 0);
    EXPECT_EQ(v6->LireFifo(&bloc), 0);
    plateforme::installePompeMessages([this] { v6->arreteAcq(); });
    EXPECT_EQ(v6->LireFifo(&bloc), 0);
    plateforme::installePompeMessages({});
    EXPECT_FALSE(v6->acqPeriodiqueEnCours);
    EXPECT_FALSE(v6->AcqEmiV6EnCours);
    // ESC ended the run: the unit answers its commands again.
    EXPECT_TRUE(v6->Presente());
    EXPECT_TRUE(v6->prepareInterfacePourAcq(true));
}

INSTANTIATE_TEST_SUITE_P(DeuxChemins, SimulateurV6, ::testing::Values(Transport::d2xx, Transport::portSerie),
                         nomTransport);

// The trigger of a slow run comes when a hand closes the switch, seconds
// after the start: the run waits for it and gives the curve that follows.
struct CasDeclenchementTardif {
    const char* nom;
    int32_t modeDecl; // 1 threshold, 2 external
};

// The switch is the simulated D2XX library's: these runs go through it.
class DeclenchementTardifV6 : public SimulateurV6 {
protected:
    void verifieDeclenchementTardif(const CasDeclenchementTardif& cas);
};

TEST_P(DeclenchementTardifV6, SlowRunGivesTheCurveThatFollowsTheSwitch)
{
    for (const CasDeclenchementTardif cas : { CasDeclenchementTardif { "seuil", 1 }, CasDeclenchementTardif { "externe", 2 } }) {
        SCOPED_TRACE(cas.nom);
        verifieDeclenchementTardif(cas);
    }
}

void DeclenchementTardifV6::verifieDeclenchementTardif(const CasDeclenchementTardif& cas)
{
    constexpr int64_t kFermetureNs = 3'000'000'000;
    activeSeulement({ 0 });
    v6->setModeDeclenchement(cas.modeDecl, false);
    v6->setDurees(1.0, 1001, false);
    v6->setPretrig(int32_t(0), false);
    if (cas.modeDecl == 1) {
        v6->setVoieSynchro(0, false);
        v6->setSensDeclSeuil(0, false);
        v6->setSeuilDecl(1.0f);
    }
    programme();
    ASSERT_EQ(v6->modeAcq, 1);
    ASSERT_EQ(dtNs(), 1'000'000);
    sim.fonction<PtrSimV6_FermeInterrupteurApres>("SimV6_FermeInterrupteurApres")(kFermetureNs);

    // What the unit measures: 0 V until the switch closes, the sine after.
    const int64_t branche = kFermetureNs / dtNs();
    auto code = [&](int64_t k) { return k < branche ? v6simCodeDe(0, 0.0) : v6simCode(0, v6simInstant(k, dtNs())); };
    const int64_t O = v6->nbPtsPretrig + v6->pretrigCache;
    int64_t premier = 0;
    if (cas.modeDecl == 1) {
        int64_t kT = std::max<int64_t>(O, 1);
        while (!(code(kT - 1) < v6->VNESeuilDecl && code(kT) >= v6->VNESeuilDecl))
            ++kT;
        // Row nbPtsPretrig is the last sample before the crossing.
        premier = kT - v6->nbPtsPretrig - 1;
    } else {
        // The first edge of the source once the switch has closed.
        premier = branche - O;
    }

    const uint32_t debut = plateforme::compteurTicks();
    v6->declencheAcq();
    ASSERT_TRUE(v6->acqPeriodiqueEnCours);
    const AcquisitionLue lue = lisAcquisition(*v6, 8000);
    EXPECT_GE(plateforme::compteurTicks() - debut, 3000u);
    ASSERT_GE(lue.pointsRecus, v6->nbPts0X);
    for (int64_t k = 0; k < v6->nbPts0X; ++k)
        ASSERT_EQ(lue.codes[0][std::size_t(k)], code(premier + k)) << "point " << k;
    // Stopped and emptied: the unit answers its commands again.
    EXPECT_TRUE(v6->prepareInterfacePourAcq(true));
}

INSTANTIATE_TEST_SUITE_P(D2XX, DeclenchementTardifV6, ::testing::Values(Transport::d2xx), nomTransport);
