#pragma once
// Telling the units simulated by Galvora's own libraries from real ones.
//
// A library is a simulation when its file, links followed, lies in the
// simulators' folder of this program (installed with it, or its build
// tree's). That covers the simulated SP5 the program always finds there and
// the links that scripts/simulateurs-tous.sh (or the user) makes to the
// simulated V6 and CAMPUS from the user's unit folder. A library reached
// elsewhere, even a copy of a simulator, or found by the system's library
// search under a vendor's name (libsp5.so, libftd2xx.so, libcampus.so), is
// taken for the vendor's: the user installed it as such.
//
// A simulated unit is named "SIMULATION " + its model wherever a unit is
// named (start-up text, status box, choice dialog, toolbar, files), and it
// gives way to a real unit: when a real unit is connected at start-up, the
// simulations are not offered beside it.
#include "app/EmplacementsGV.h"

#include <cstdint>
#include <string>

class TCentrale;

namespace gv {

bool estBibliothequeSimulee(const std::string& chemin, const TEmplacementsGV& emplacements);

// "SIMULATION SP5", "SIMULATION V6", "SIMULATION CAMPUS" for types 1 to 3
// (and the SP5 simulator's own type 4).
std::string nomCentraleSimulee(int32_t type);

// The driver of a unit built from `chemin` named as a simulation when the
// library is one.
void nommeSiSimulee(TCentrale& centrale, int32_t type, const std::string& chemin,
                    const TEmplacementsGV& emplacements);

} // namespace gv
