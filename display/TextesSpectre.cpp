/*
 * Turns spectrum numbers into display text. Frequencies and amplitudes go through formatValeur:
 * three digits, an engineering prefix, then the unit. Percentages and decibels use a fixed number
 * of decimals with the user's decimal separator. Below a floor a value is written as "< floor",
 * never as a measured number.
 */
#include "display/TextesSpectre.h"

#include "model/UniteBaseChaines.h"

#include <cmath>
#include <cstdio>

namespace {

// x written with `decimales` decimals and the user's separator.
std::string decimal(double x, int decimales)
{
    char tampon[64];
    // Written with a dot, then each dot is swapped for the user's separator.
    std::snprintf(tampon, sizeof tampon, "%.*f", decimales, x);
    std::string s = tampon;
    for (char& c : s)
        if (c == '.')
            c = separateurDecimal();
    return s;
}

// Three significant digits without a prefix (percentages, decibels).
std::string troisChiffres(double x)
{
    const double a = std::abs(x);
    // The factor lifts exact powers of ten that log10 can land just under. Examples: 0.5 gives
    // power -1 and 3 decimals ("0.500"), 12.3 gives 1 decimal, and 1234 gives 0 decimals, so four
    // digits.
    const int puissance = a > 0 ? static_cast<int>(std::floor(std::log10(a * 1.0000001))) : 0;
    return decimal(x, std::max(0, 2 - puissance));
}

} // namespace

std::string texteFrequence(double f)
{
    return formatValeur(3, styleIngenieur, f) + "Hz";
}

std::string texteAmplitude(double a, TEchelleAmplitude echelle)
{
    // Below a microvolt an amplitude is the computation's rounding (a
    // perfect square wave's even ranks), which no unit resolves: not
    // written as if it were measured.
    constexpr double plancher = 1e-6;
    if (std::abs(a) < plancher)
        return echelle == TEchelleAmplitude::decibels ? "< " + decimal(decibels(plancher), 1) + " dB"
                                                      : "< " + formatValeur(3, styleIngenieur, plancher) + "V";
    if (echelle == TEchelleAmplitude::decibels)
        return decimal(decibels(a), 1) + " dB";
    return formatValeur(3, styleIngenieur, a) + "V";
}

std::string textePourcent(double p)
{
    // Example: 0.004 is written "< 0.01 %", with the user's separator.
    if (std::abs(p) < 0.01)
        return "< " + decimal(0.01, 2) + " %";
    return troisChiffres(p) + " %";
}

std::string texteResolution(const TGrilleSpectre& grille)
{
    // With one point or none there is no spacing to report.
    if (grille.n <= 1)
        return "Résolution : —";
    return "Résolution : " + texteFrequence(grille.df()) + " (durée analysée " +
           formatValeur(3, styleIngenieur, grille.duree()) + "s)";
}

std::string texteDistorsion(const TAnalyseHarmoniques& analyse)
{
    // Needs a fundamental and at least two entries in the harmonics.
    if (!analyse.fondamentaleTrouvee || analyse.harmoniques.size() < 2)
        return "Distorsion harmonique : —";
    return "Distorsion harmonique : " + textePourcent(analyse.distorsion);
}

std::string texteAvertissementPeriodes(const TAnalyseHarmoniques& analyse)
{
    if (!analyse.periodesInsuffisantes())
        return {};
    return "Attention : moins de trois périodes du fondamental entre les curseurs (" +
           decimal(analyse.periodes(), 1) + ") ; écarter les curseurs de temps ou allonger la durée.";
}
