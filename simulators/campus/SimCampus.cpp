// Test entry points of the simulated unit.
#include "simulators/campus/ExportCampusSim.h"

using campussim::unite;
using Verrou = std::lock_guard<std::mutex>;

// Each entry point holds the lock of verrouUnite for the whole call on the shared unit, so test
// calls are serialised with every other holder of that lock. Any nonzero argument counts as true.
CAMPUS_EXPORT void SimCampus_Branche(int32_t branche)
{
    Verrou verrou(campussim::verrouUnite());
    unite().branche(branche != 0);
}

CAMPUS_EXPORT void SimCampus_GainCalibre(int32_t entree, int32_t calibre, double facteur)
{
    Verrou verrou(campussim::verrouUnite());
    unite().multiplieGain(entree, calibre, facteur);
}

CAMPUS_EXPORT void SimCampus_DeclenchementExterne(int32_t actif)
{
    Verrou verrou(campussim::verrouUnite());
    unite().activeDeclenchementExterne(actif != 0);
}

CAMPUS_EXPORT void SimCampus_Reinitialise(void)
{
    Verrou verrou(campussim::verrouUnite());
    unite().reinitialise();
}

// The unit answers even while unplugged, because it does not look at whether it is plugged.
CAMPUS_EXPORT int32_t SimCampus_EtatLed(int32_t entree)
{
    Verrou verrou(campussim::verrouUnite());
    return unite().etatLed(entree);
}

CAMPUS_EXPORT int32_t SimCampus_CalibreSelectionne(int32_t entree)
{
    Verrou verrou(campussim::verrouUnite());
    return unite().calibreSelectionne(entree);
}

// The value is passed on unchanged. The unit treats only a negative value as "no fixed start".
CAMPUS_EXPORT void SimCampus_FixeDebutRuns(int64_t ns)
{
    Verrou verrou(campussim::verrouUnite());
    unite().fixeDebutRuns(ns);
}

CAMPUS_EXPORT void SimCampus_AccordeTe(double te)
{
    Verrou verrou(campussim::verrouUnite());
    unite().accordeTe(te);
}

CAMPUS_EXPORT int64_t SimCampus_DebutRun(void)
{
    Verrou verrou(campussim::verrouUnite());
    return unite().debutRun();
}

// Passes the pointer straight to the unit, which copies into it only when it is not null and at
// least one call was recorded.
CAMPUS_EXPORT int32_t SimCampus_DernierePreparation(TPreparationSimCampus* sortie)
{
    Verrou verrou(campussim::verrouUnite());
    return unite().dernierePreparation(sortie);
}
