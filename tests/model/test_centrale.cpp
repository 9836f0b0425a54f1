/*
 * Checks the base acquisition unit TCentrale: what construction and Create leave in its settings,
 * the neutral answers its base operations give, and how it compares remembered timing. A recording
 * subclass overrides the unit's own operations, so the tests can see which of them the program's
 * steps call, in what order and with which flags already set. The last tests size the buffer's
 * blocks from a time base and check the bare voltage input and the shortening of texts.
 */
#include "model/TCentrale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TCentrale, BaseCreateSetsItsDefaults)
{
    TCentrale c(1);
    EXPECT_EQ(c.LogiUtilisateur, 1);
    EXPECT_FALSE(c.CentralePCI);
    EXPECT_TRUE(c.pretrigDispo);
    EXPECT_FALSE(c.synchroExterneDispo);
    EXPECT_DOUBLE_EQ(c.tAcqRecup, -1.0);
    EXPECT_FLOAT_EQ(c.tAttenteMaxDecl, 31557599232.0f);
    EXPECT_FALSE(c.acqPeriodiqueEnCours);
    EXPECT_EQ(c.NbProcessus, 0);
    ASSERT_NE(c.uPer[0], nullptr);
    ASSERT_NE(c.UBodeZ, nullptr);
}

TEST(TCentrale, CreateAgainReinitialisesEverySetting)
{
    TCentrale c(1);
    c.modeDecl = kDeclSeuil;
    c.dureeTotale0X = 3.0;
    c.VoiesX.resize(3);
    c.numeroSerie = "X";
    // Create must undo every change made above, including the size of VoiesX and the serial
    // number; LogiUtilisateur ends at 0 where construction with 1 had left 1.
    c.Create("autre.so", 0);
    EXPECT_EQ(c.modeDecl, kDeclImmediat);
    EXPECT_EQ(c.dureeTotale0X, 0.0);
    EXPECT_TRUE(c.VoiesX.empty());
    EXPECT_TRUE(c.numeroSerie.empty());
    EXPECT_EQ(c.LogiUtilisateur, 0);
}

TEST(TCentrale, BaseOperationsAreNeutral)
{
    TCentrale c(1);
    TFifoSP5 bloc {};
    EXPECT_FALSE(c.Presente());
    EXPECT_EQ(c.presentePendantAcq(), 0);
    EXPECT_EQ(c.LireFifo(&bloc), 0);
    EXPECT_EQ(c.filtreNbPts(123), 123);
    EXPECT_FLOAT_EQ(c.filtreUSeuilAuto(), 0.2f);
    EXPECT_TRUE(c.synchroDisponible());
    EXPECT_FALSE(c.RisqueAliasing());
    EXPECT_FALSE(c.ElimineAliasing());
    EXPECT_EQ(c.GetCapU(0), "");
    // modeAcq is set to something else first, so the test sees that the base setDurees itself puts
    // -1 there.
    c.modeAcq = 5;
    c.setDurees(0.1, 1001, true);
    EXPECT_EQ(c.modeAcq, -1);
    EXPECT_EQ(c.Capteur(2), 0);
}

TEST(TCentrale, BaseTimingComparisonUsesPointsAndInterval)
{
    TCentrale c(1);
    c.nbPts0X = 1001;
    c.dt0X = 1e-4;
    EXPECT_FALSE(c.memesParametresTemporels()); // nothing remembered yet
    c.memoriseParametresTemporels();
    EXPECT_TRUE(c.memesParametresTemporels());
    c.dt0X = 0.1 / 1000; // the same interval, computed another way
    EXPECT_TRUE(c.memesParametresTemporels());
    // A doubled interval, or a single extra point below, each counts as a change.
    c.dt0X = 2e-4;
    EXPECT_FALSE(c.memesParametresTemporels());
    c.dt0X = 1e-4;
    c.nbPts0X = 1002;
    EXPECT_FALSE(c.memesParametresTemporels());
}

TEST(TCentrale, ReleaseDeletesAndClearsTheReference)
{
    struct Espion : TCentrale {
        bool* libere;
        explicit Espion(bool* l) : TCentrale(1), libere(l) {}
        void free(bool libererDLL) override { *libere = libererDLL; }
    };
    bool libere = false;
    // Espion's free records the flag it receives instead of releasing anything, so the test sees
    // what libereCentrale passed on; the pointer, taken by reference, must come back null.
    TCentrale* c = new Espion(&libere);
    libereCentrale(c, true);
    EXPECT_TRUE(libere);
    EXPECT_EQ(c, nullptr);
    libereCentrale(c, true); // harmless on an empty reference
}

// The program's operations on a unit, seen from a driver that records what
// the unit's own operations were asked.
namespace {
// Each overridden operation appends one string to appels. memoriseParametresTemporels still runs
// the base version, so memesParametresTemporels keeps working in the tests that use this class.
struct CentraleEspion : TCentrale {
    std::vector<std::string> appels;
    explicit CentraleEspion(int32_t type) : TCentrale(1)
    {
        typeCentrale = type;
        // Two inputs: indices 0 and 1 are valid, so 2 and -1 can be checked as rejected.
        VoiesX.resize(2);
    }
    void RecupereCalibration() override { appels.push_back("calibration"); }
    void setCal(uint8_t numV, int32_t cal1, bool applique) override
    {
        // The unit moves a calibre it cannot use (3) to its largest (2).
        appels.push_back("setCal " + std::to_string(numV) + " " + std::to_string(VoiesX[numV].idxCalibreUt) +
                         (applique ? " applique" : ""));
        if (cal1 == 3)
            VoiesX[numV].idxCalibreUt = 2;
    }
    void getDTPretrig() override
    {
        // The record shows whether attenteDeclenchement was still set when the pre-trigger's
        // instant was read.
        appels.push_back(std::string("pretrig") + (attenteDeclenchement ? " en attente" : " declenche"));
    }
    void memoriseParametresTemporels() override
    {
        appels.push_back(std::string("timing") + (acquisitionFaite ? " apres" : " avant"));
        TCentrale::memoriseParametresTemporels();
    }
};
} // namespace

TEST(TCentrale, ActivationForTheUser)
{
    for (const int32_t type : {int32_t(kSysamSP5), int32_t(kSysamV6), int32_t(kSysamCampus)}) {
        CentraleEspion c(type);
        c.traiterAliasing = true;
        // devientActive changes only flags: it must not reach the unit, as the empty record below
        // shows.
        c.devientActive();
        EXPECT_FALSE(c.traiterAliasing);
        EXPECT_TRUE(c.acquisitionUtilisateur);
        EXPECT_TRUE(c.appels.empty());
        // Only now is the unit asked for its calibration, exactly once.
        c.repondALActivation();
        EXPECT_EQ(c.appels, std::vector<std::string>({"calibration"}));
        // Only a CAMPUS waits at its trigger.
        EXPECT_EQ(c.tAttenteCAMPUSAuDeclX, type == kSysamCampus ? 50.0 : 0.0) << type;
    }
}

TEST(TCentrale, TheUsersCalibreGoesToTheUnitWhichMayMoveIt)
{
    CentraleEspion c(kSysamSP5);
    c.choisitCalibre(1, 1);
    EXPECT_EQ(c.VoiesX[1].idxCalibreUt, 1);
    // The spy moves 3 to 2, so the stored calibre is the unit's answer, not the user's request.
    c.choisitCalibre(0, 3);
    EXPECT_EQ(c.VoiesX[0].idxCalibreUt, 2);
    // The unit saw the choice before applying it, and nothing is sent yet.
    EXPECT_EQ(c.appels, std::vector<std::string>({"setCal 1 1", "setCal 0 3"}));
    c.choisitCalibre(2, 1); // no such input: nothing
    c.choisitCalibre(-1, 1);
    // The rejected inputs add no record.
    EXPECT_EQ(c.appels.size(), 2u);
}

TEST(TCentrale, ARunsEndRemembersItsTiming)
{
    CentraleEspion c(kSysamSP5);
    c.nbPts0X = 1001;
    c.dt0X = 1e-4;
    // acquisitionFaite must be set before the timing is remembered, hence "apres" in the record.
    c.acquisitionTerminee();
    EXPECT_TRUE(c.acquisitionFaite);
    EXPECT_EQ(c.appels, std::vector<std::string>({"timing apres"}));
    EXPECT_TRUE(c.memesParametresTemporels());
    c.nbPts0X = 501;
    EXPECT_FALSE(c.memesParametresTemporels());
}

TEST(TCentrale, TheReadLoopStepsOnTheUnit)
{
    CentraleEspion c(kSysamSP5);
    // Set beforehand, so the test sees commenceAttenteDeclenchement clear it.
    c.trameTerminee = true;
    c.commenceAttenteDeclenchement();
    EXPECT_TRUE(c.attenteDeclenchement);
    EXPECT_FALSE(c.trameTerminee);
    // The wait flag must be cleared before getDTPretrig runs, and periodic acquisition starts
    // here.
    c.premieresDonneesRecues();
    // The pre-trigger's instant is read with the trigger past.
    EXPECT_EQ(c.appels, std::vector<std::string>({"pretrig declenche"}));
    EXPECT_FALSE(c.attenteDeclenchement);
    EXPECT_TRUE(c.acqPeriodiqueEnCours);
    c.interromptLecture();
    EXPECT_FALSE(c.acqPeriodiqueEnCours);
}

TEST(TCentrale, BlocksOfTheBufferFollowTheRun)
{
    TCentrale c(1);
    c.nbPtsFifoMin = 1;
    c.nbVoiesSignaux = 1;
    TBaseDeTemps base;
    base.dt = 1e-5;
    base.nbPts = 1001;
    // Without the fast frame flag the block is 256 points; with it, the size is chosen so that
    // whole blocks make up the run's 1001 points.
    c.regleBlocsFifo(base, false);
    EXPECT_EQ(c.NbPtsFifo, 256); // 100 ms is more than a block
    c.regleBlocsFifo(base, true);
    EXPECT_EQ(c.NbPtsFifo, 143); // 7 blocks make the 1001 points
    EXPECT_EQ(c.NbPtsFifo, tailleBlocTrameRapide(c, base));
}

TEST(TypesCentrale, BareInputAndShortTexts)
{
    const TCapteur cap = capteurTensionNue();
    EXPECT_EQ(cap.sSymboleGrandeur, "u");
    EXPECT_EQ(cap.sUnite, "V");
    EXPECT_EQ(cap.sTypeGrandeur, "Tension");
    EXPECT_EQ(cap.a[0], 1.0);
    EXPECT_EQ(cap.b[1], 0.0);
    // Text longer than the limit is cut to 12 characters; shorter text is kept as it is.
    EXPECT_EQ(texteCourt("SPSIMUL-123456789", 12), "SPSIMUL-1234");
    EXPECT_EQ(texteCourt("abc", 12), "abc");
}
