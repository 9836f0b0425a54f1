#pragma once
// A time base as a unit grants it: what the user asks (a duration and a
// number of points shown) becomes, through the unit's own rules (its point
// limit, its sampling quantum, the threshold trigger's extra sample), the
// interval, the points and the duration really acquired. The one who asks
// keeps the answer and hands it on; nobody reads it back from the unit.
#include <cstdint>

// What is asked of the unit.
struct TDemandeBaseDeTemps {
    double duree = 0;      // total duration, s
    int64_t nbPtsAff = 0;  // points shown
    bool applique = false; // the unit is programmed at once
};

// The pre-trigger that goes with the time base (the item chosen in the
// list is a trigger setting, kept by the unit with the trigger's others).
struct TPretrigAccorde {
    float taux = 0;     // percent of the duration before the trigger
    int32_t nbPts = 0;  // points before the trigger
    double t = 0;       // instant of the trigger on the time axis, s
};

struct TBaseDeTemps {
    double dt = 0;        // sample interval, s
    int64_t nbPts = 0;    // points acquired per curve
    // Of those, the points shown: the threshold trigger acquires one sample
    // more than it shows, for the interpolation of the trigger instant.
    int64_t nbPtsAff = 0;
    double duree = 0;     // total duration, s
    int64_t nbPtsMax = 0; // most points the unit acquires with these inputs
    double quantum = 0;   // the interval is a whole number of these, s
    TPretrigAccorde pretrig {};
};
