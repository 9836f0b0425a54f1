#pragma once
// The curves the screen shows, as the automatic measurements and the XY view
// read them: each one's samples from the first of what is shown, its number
// of points, its name, unit and colour; and the green cursors' range. After
// a run they are the measured curves; the window makes its own list for the
// frames of the permanent mode.
#include "mesures/MesuresAutomatiques.h"
#include "mesures/TMesures.h"

#include <string>
#include <vector>

struct TCourbeMontree {
    std::string nom;     // series name
    std::string unite = "V"; // "V", "mV" or "µV"
    float mult = 1;      // volts to that unit
    TColor couleur = 0;
    const float* v = nullptr; // sample 0 of what is shown
    int64_t nbPoints = 0;
    // Half the height of its axis at zoom 1, V (0: not known, the extremes
    // of the samples decide).
    double demiEtendue = 0;
};

struct TCourbesMontrees {
    std::vector<TCourbeMontree> courbes;
    double dt = 0;   // s between two samples
    double t0 = 0;   // the green cursors, s
    double tFin = 0;

    // The points between the cursors of curve c.
    TPlagePoints plage(std::size_t c) const { return plageEntreCurseurs(t0, tFin, dt, courbes[c].nbPoints); }
};

// The measured curves of `mesures` (those kept after the runs) and their
// cursors; a curve with fewer points than the others keeps its own count.
TCourbesMontrees courbesMesurees(const TMesures& mesures);
