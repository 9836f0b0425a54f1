#pragma once
// The harmonics of a periodic curve: its fundamental (the highest line
// above 0 Hz, its frequency refined between bins), the amplitude of each
// rank n read at n × f1, and the harmonic distortion. Standard C++; no Qt.
#include "mesures/Spectre.h"

#include <cstdint>
#include <vector>

// Ranks shown: 1 (the fundamental) to 10, those below half the sampling rate.
inline constexpr int rangMaxHarmoniques = 10;
// Fewer periods of the fundamental than this between the cursors: its
// frequency and the amplitudes are not to be trusted (the user is warned).
inline constexpr double periodesMinimales = 3;

struct THarmonique {
    int rang = 0;
    double frequence = 0;  // Hz
    double amplitude = 0;  // peak, V
    double relatif = 0;    // amplitude over the fundamental's, %
};

struct TAnalyseHarmoniques {
    TGrilleSpectre grille;
    double moyenne = 0;                    // the 0 Hz line, V
    bool fondamentaleTrouvee = false;      // false: a constant, or noise alone
    std::vector<THarmonique> harmoniques;  // ranks 1 .. up to 10; empty without a fundamental
    double distorsion = 0;                 // %: sqrt(sum of the squares of ranks 2 ..) / rank 1
    // Periods of the fundamental in the analysed time.
    double periodes() const;
    bool periodesInsuffisantes() const { return fondamentaleTrouvee && periodes() < periodesMinimales; }
};

// The analysis of x[0 .. n-1] sampled at fe (Hz), the amplitudes read
// through `fenetre`. `resultat` keeps its capacity from one call to the next.
void analyseHarmoniques(TCalculSpectre& calcul, const float* x, int64_t n, double fe, TFenetreSpectre fenetre,
                        TAnalyseHarmoniques& resultat);

// Where the line of a sinusoid lies between bins k - 1, k and k + 1 of a
// Hann-windowed spectrum: the offset from k (-0.5 .. 0.5) given by the
// ratio of the larger neighbour to the peak, exact for a lone sinusoid.
double decalageRaieHann(double gauche, double centre, double droite);
