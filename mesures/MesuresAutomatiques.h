#pragma once
// The automatic measurements of one curve between the green cursors: its
// period and frequency, its extremes, its mean and its RMS value, as an
// oscilloscope gives them. Standard C++, nothing allocated: two passes over
// the samples.
//
// The period comes from the rising crossings of the curve's mid level
// ((max + min) / 2), with a hysteresis of 10 % of its peak-to-peak value so
// that noise around the level does not count as crossings: a crossing is
// counted when the curve, having been under the lower threshold, reaches the
// upper one; its instant is that of the last rise through the mid level
// before, between two samples. The period is the mean of every whole period
// between the first and the last crossing. The mean and the RMS value are
// taken over those whole periods when there is at least one, so that they
// are right for a periodic signal whatever the cursors cut; otherwise over
// the whole range.
#include <cstdint>

struct TMesuresCourbe {
    int64_t nbEchantillons = 0; // samples measured; 0: nothing measured
    double maximum = 0, minimum = 0; // V
    double creteACrete = 0;          // maximum - minimum, V
    double moyenne = 0;              // V
    double efficace = 0;             // RMS value, V
    // Whole periods found between the first and the last crossing; 0 when
    // fewer than two crossings lie in the range, or when the crossings are
    // not regular enough to be those of a periodic signal (noise on a
    // constant level): then the period is unknown.
    int64_t nbPeriodes = 0;
    double periode = 0;   // s, when nbPeriodes > 0
    double frequence = 0; // Hz, when nbPeriodes > 0
    // The mean and the RMS value were taken over the whole periods.
    bool surPeriodesEntieres = false;

    bool periodeConnue() const { return nbPeriodes > 0; }
};

// Samples v[debut] .. v[fin] (both included) taken every dt seconds.
// Nothing measured (nbEchantillons 0) when fin < debut.
TMesuresCourbe mesureCourbe(const float* v, int64_t debut, int64_t fin, double dt);

// The points between the green cursors t0 and tFin of a curve of nbPoints
// samples taken every dt seconds: first and last index, both included
// (first > last: none), those the measurement table tints.
struct TPlagePoints {
    int64_t premier = 0;
    int64_t dernier = -1;
    int64_t nombre() const { return dernier >= premier ? dernier - premier + 1 : 0; }
};
TPlagePoints plageEntreCurseurs(double t0, double tFin, double dt, int64_t nbPoints);
