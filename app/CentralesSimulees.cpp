#include "app/CentralesSimulees.h"

#include "model/TCentrale.h"

#include <filesystem>
#include <system_error>

namespace gv {

namespace {

// The file itself, links followed; empty when it is not there.
std::filesystem::path fichierReel(const std::string& chemin)
{
    std::error_code erreur;
    const std::filesystem::path reel = std::filesystem::canonical(chemin, erreur);
    return erreur ? std::filesystem::path() : reel;
}

} // namespace

bool estBibliothequeSimulee(const std::string& chemin, const TEmplacementsGV& emplacements)
{
    // A bare name is found by the system's search: a vendor's library.
    if (emplacements.dossierSimulateurs.empty() || chemin.find('/') == std::string::npos)
        return false;
    const std::filesystem::path fichier = fichierReel(chemin);
    const std::filesystem::path dossier = fichierReel(emplacements.dossierSimulateurs);
    return !fichier.empty() && !dossier.empty() && fichier.parent_path() == dossier;
}

std::string nomCentraleSimulee(int32_t type)
{
    switch (type) {
    case kSysamV6:
        return "SIMULATION V6";
    case kSysamCampus:
        return "SIMULATION CAMPUS";
    default:
        return "SIMULATION SP5";
    }
}

void nommeSiSimulee(TCentrale& centrale, int32_t type, const std::string& chemin,
                    const TEmplacementsGV& emplacements)
{
    if (estBibliothequeSimulee(chemin, emplacements))
        centrale.renomme(nomCentraleSimulee(type));
}

} // namespace gv
