#pragma once
// The main window opened as the program's start opens it, on whatever units
// the user's folders hold, for the tests that look at what the start found:
// no choice answered for them, nothing shown.
#include "app/EmplacementsGV.h"
#include "app/FabriqueCentrales.h"
#include "app/TFicheGVChoixCentrale.h"
#include "app/TFicheGVMixte.h"
#include "app/TFicheGVMixteTitre.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace testgv {

class TFenetreDemarrage {
public:
    std::unique_ptr<TFicheGVMixte> ouvre()
    {
        titre = std::make_unique<TFicheGVMixteTitre>(QStringLiteral("0.1.0.0"));
        choix = std::make_unique<TFicheGVChoixCentrale>();
        TContexteGV contexte;
        contexte.emplacements = gv::emplacementsParDefaut();
        contexte.fabrique = gv::fabriqueDesPilotes();
        contexte.titre = titre.get();
        contexte.choix = choix.get();
        return std::make_unique<TFicheGVMixte>(contexte);
    }

    // The title window and the choice dialog go with the test's window.
    void ferme()
    {
        titre.reset();
        choix.reset();
    }

    std::unique_ptr<TFicheGVMixteTitre> titre;
    std::unique_ptr<TFicheGVChoixCentrale> choix;
};

// The user's unit folder under `racineTest`, created.
inline std::string dossierCentralesUtilisateur(const std::string& racineTest)
{
    const std::string dossier = racineTest + "/data/Galvora/centrales";
    std::filesystem::create_directories(dossier);
    return dossier;
}

// The simulated units' library `fichiers` linked into the user's unit
// folder, as a demonstration set up by hand links them.
inline void lieSimulations(const std::string& racineTest, std::initializer_list<const char*> fichiers)
{
    const std::string dossier = dossierCentralesUtilisateur(racineTest);
    for (const char* fichier : fichiers)
        std::filesystem::create_symlink(std::string(GALVORA_SIM_DIR) + "/" + fichier, dossier + "/" + fichier);
}

} // namespace testgv
