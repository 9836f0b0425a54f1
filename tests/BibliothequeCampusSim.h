#pragma once
// The simulated CAMPUS library as a test holds it: loaded from the
// simulators' folder (the driver loads the same file, so the unit's state
// survives the driver's free()), with the entry points of the vendor's
// library the driver calls and the simulator's own test entry points.
#include "drivers/campus/InterfaceCampus.h"
#include "platform/Bibliotheque.h"
#include "simulators/campus/SimCampus.h"

#include <string>

inline std::string cheminSimulateurCampus()
{
    return std::string(GALVORA_SIM_DIR) + "/Campus.DLL";
}

class BibliothequeCampusSim {
public:
    BibliothequeCampusSim() = default;
    ~BibliothequeCampusSim()
    {
        if (handle != nullptr)
            plateforme::libereBibliotheque(handle);
    }
    BibliothequeCampusSim(const BibliothequeCampusSim&) = delete;
    BibliothequeCampusSim& operator=(const BibliothequeCampusSim&) = delete;

    // Loads the library once and finds its entry points; handle stays null
    // when it cannot be loaded.
    void charge()
    {
        if (handle != nullptr)
            return;
        handle = plateforme::chargeBibliotheque(cheminSimulateurCampus());
        if (handle == nullptr)
            return;
#define RESOUT(nom) nom = plateforme::procedure<T##nom>(handle, #nom);
        CAMPUS_ENTREES_APPELEES(RESOUT)
#undef RESOUT
#define RESOUT_SIM(nom) nom = plateforme::procedure<decltype(nom)>(handle, "SimCampus_" #nom);
        RESOUT_SIM(Branche)
        RESOUT_SIM(GainCalibre)
        RESOUT_SIM(DeclenchementExterne)
        RESOUT_SIM(Reinitialise)
        RESOUT_SIM(EtatLed)
        RESOUT_SIM(CalibreSelectionne)
        RESOUT_SIM(DernierePreparation)
        RESOUT_SIM(FixeDebutRuns)
        RESOUT_SIM(DebutRun)
        RESOUT_SIM(AccordeTe)
#undef RESOUT_SIM
    }

    plateforme::HandleBibliotheque handle = nullptr;
#define CHAMP(nom) T##nom nom = nullptr;
    CAMPUS_ENTREES_APPELEES(CHAMP)
#undef CHAMP
    decltype(&SimCampus_Branche) Branche = nullptr;
    decltype(&SimCampus_GainCalibre) GainCalibre = nullptr;
    decltype(&SimCampus_DeclenchementExterne) DeclenchementExterne = nullptr;
    decltype(&SimCampus_Reinitialise) Reinitialise = nullptr;
    decltype(&SimCampus_EtatLed) EtatLed = nullptr;
    decltype(&SimCampus_CalibreSelectionne) CalibreSelectionne = nullptr;
    decltype(&SimCampus_DernierePreparation) DernierePreparation = nullptr;
    decltype(&SimCampus_FixeDebutRuns) FixeDebutRuns = nullptr;
    decltype(&SimCampus_DebutRun) DebutRun = nullptr;
    decltype(&SimCampus_AccordeTe) AccordeTe = nullptr;
};
