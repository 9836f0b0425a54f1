#pragma once
// The simulated CAMPUS library seen from the tests: its path, its test entry
// points, the conversion lines it uses, and a driver set up on it.
#include "drivers/campus/TSYSAMCAMPUS.h"
#include "simulators/campus/SignauxCampusSim.h"
#include "tests/BibliothequeCampusSim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The library held by the test itself, each run seeing the signals from
// their phase 0, to compare with them.
class SimulateurCampus : public BibliothequeCampusSim {
public:
    SimulateurCampus()
    {
        charge();
        if (Reinitialise != nullptr && FixeDebutRuns != nullptr) {
            Reinitialise();
            FixeDebutRuns(0);
        }
    }

    bool pret() const { return handle != nullptr && Reinitialise != nullptr && FixeDebutRuns != nullptr; }
};

// A test that needs the simulated unit: the library and a driver on it.
class AvecSimulateurCampus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.pret()) << "simulated CAMPUS library missing: " << cheminSimulateurCampus();
        centrale = std::make_unique<TSYSAMCAMPUS>(cheminSimulateurCampus(), 1);
    }

    // The coefficients a completed calibration gives on the simulated unit,
    // installed without its second of calibre switching.
    void installeLignesSimulateur()
    {
        for (int i = 0; i < kNbEntreesCampus; ++i)
            for (int c = 0; c < kNbCalibresCampus; ++c) {
                const LigneCampusSim ligne = campussimLigne(i, c);
                centrale->calibrageCAMPUS.Ampli_EA[i][c] = float(ligne.gain);
                centrale->calibrageCAMPUS.Offset_EA[i][c] = float(ligne.offset);
            }
        centrale->MAJCalibrage();
    }

    SimulateurCampus sim;
    std::unique_ptr<TSYSAMCAMPUS> centrale;
};
