#pragma once
// Which controls can be used, as one function of what they follow: the
// general state, the unit and its settings, the computer and the curves.
// The settings controller gathers these facts and shows what the function
// gives; nothing else enables or disables a control. Standard C++ only.
#include "app/Panneaux.h"
#include "mesures/ModeGeneral.h"

#include <array>
#include <cstddef>

// What the enabled states follow.
struct TEtatActivations {
    TModeGeneral mode = TModeGeneral::rienAcquis;

    // The active unit; without one, nothing but the window's own commands.
    bool centrale = false;
    int nbEntrees = 0;                 // nbEAU
    std::array<bool, 8> entreeActive {};
    std::array<bool, 4> canalDifferentiel {};
    int modeDecl = 0;                  // kDeclImmediat, kDeclSeuil, kDeclExterne
    bool sensDeclExterneAuChoix = false;
    // The settings of the panels that have an enabled state of their own.
    std::size_t nbVoiesSynchro = 0;
    bool pretrigActif = false;
    bool peutAjouter = false;
    // The time base differs from the last acquisition's, whose curves are
    // kept: it can be taken back.
    bool acquisitionPrecedenteDifferente = false;

    // The computer.
    bool calcInstalle = false;
    bool transfertREGPossible = true;
    std::size_t nbBoutonsCentrales = 0;

    // The measured curves.
    int nbCourbes = 0;
};

TActivations activations(const TEtatActivations& e);
