#pragma once
// The texts of the spectrum view, its table and its read-outs, written like
// the program's other values: three significant digits, an SI prefix, the
// unit.
#include "mesures/Harmoniques.h"
#include "mesures/Spectre.h"

#include <string>

// The numbers are those the user's settings keep.
enum class TEchelleAmplitude { volts = 0, decibels = 1 };

std::string texteFrequence(double f);                              // "10.0 Hz", "1.50 kHz"
std::string texteAmplitude(double a, TEchelleAmplitude echelle);   // "3.18 V", "10.1 dB"
std::string textePourcent(double p);                               // "33.3 %", "< 0.01 %"
// "Résolution : 1.00 Hz (durée analysée 1.00 s)"
std::string texteResolution(const TGrilleSpectre& grille);
// "Distorsion harmonique : 42.9 %"
std::string texteDistorsion(const TAnalyseHarmoniques& analyse);
// The warning shown when the fundamental has too few periods in the range
// (empty when it has enough).
std::string texteAvertissementPeriodes(const TAnalyseHarmoniques& analyse);
