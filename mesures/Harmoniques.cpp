#include "mesures/Harmoniques.h"

#include <algorithm>
#include <cmath>

namespace {

// A line counts as a fundamental only when it stands well above the
// spectrum's floor (its median): on noise alone the highest bin is about
// four times the median, on a periodic signal thousands of times.
constexpr double emergenceMinimale = 10;
// Below this a line is rounding noise (V).
constexpr double amplitudeNegligeable = 1e-6;

struct TEspace {
    std::vector<float> hann;
    std::vector<float> tri;
};

TEspace& espace()
{
    // The analyses run in the user-interface thread only; their work arrays
    // keep their capacity from one frame to the next.
    static TEspace e;
    return e;
}

// The highest local maximum above 0 Hz, or -1.
int64_t raieMaximale(const std::vector<float>& a)
{
    const int64_t nb = static_cast<int64_t>(a.size());
    int64_t meilleure = -1;
    for (int64_t k = 1; k < nb; ++k) {
        const float v = a[static_cast<std::size_t>(k)];
        if (v < a[static_cast<std::size_t>(k - 1)] || (k + 1 < nb && v < a[static_cast<std::size_t>(k + 1)]))
            continue;
        if (meilleure < 0 || v > a[static_cast<std::size_t>(meilleure)])
            meilleure = k;
    }
    return meilleure;
}

double mediane(const std::vector<float>& a, std::vector<float>& tri)
{
    tri.assign(a.begin(), a.end());
    if (tri.empty())
        return 0;
    auto milieu = tri.begin() + static_cast<std::ptrdiff_t>(tri.size() / 2);
    std::nth_element(tri.begin(), milieu, tri.end());
    return *milieu;
}

} // namespace

double TAnalyseHarmoniques::periodes() const
{
    if (harmoniques.empty())
        return 0;
    return harmoniques.front().frequence * grille.duree();
}

double decalageRaieHann(double gauche, double centre, double droite)
{
    if (!(centre > 0))
        return 0;
    // For a Hann window the two bins around a line at offset d from bin k
    // hold amplitudes in the ratio (1 + d) / (2 - d): the larger neighbour
    // gives d from alpha = neighbour / peak.
    const bool aDroite = droite >= gauche;
    const double alpha = (aDroite ? droite : gauche) / centre;
    const double d = std::clamp((2 * alpha - 1) / (alpha + 1), 0.0, 0.5);
    return aDroite ? d : -d;
}

void analyseHarmoniques(TCalculSpectre& calcul, const float* x, int64_t n, double fe, TFenetreSpectre fenetre,
                        TAnalyseHarmoniques& r)
{
    r.grille = {n, fe};
    r.harmoniques.clear();
    r.fondamentaleTrouvee = false;
    r.distorsion = 0;
    r.moyenne = 0;
    if (n < 4 || !(fe > 0))
        return;
    double somme = 0;
    for (int64_t k = 0; k < n; ++k)
        somme += x[k];
    r.moyenne = somme / static_cast<double>(n);

    // The fundamental is looked for in a Hann spectrum, whose lines are
    // narrow, without its 0 Hz line (the mean is taken away before the
    // window: no lobe of it lies over the lowest bins).
    TEspace& e = espace();
    calcul.amplitudes(x, n, TFenetreSpectre::hann, e.hann);
    e.hann[0] = 0;
    const int64_t k = raieMaximale(e.hann);
    if (k < 1)
        return;
    const std::size_t i = static_cast<std::size_t>(k);
    const double pic = e.hann[i];
    if (pic < amplitudeNegligeable || pic < emergenceMinimale * mediane(e.hann, e.tri))
        return;
    const double gauche = e.hann[i - 1];
    const double droite = i + 1 < e.hann.size() ? e.hann[i + 1] : 0;
    const double raie1 = static_cast<double>(k) + decalageRaieHann(gauche, pic, droite);
    const double df = r.grille.df();
    const double nyquist = static_cast<double>(n) / 2;

    r.fondamentaleTrouvee = true;
    double sommeCarres = 0;
    for (int rang = 1; rang <= rangMaxHarmoniques; ++rang) {
        const double raie = rang * raie1;
        if (raie >= nyquist)
            break;
        THarmonique h;
        h.rang = rang;
        h.frequence = raie * df;
        h.amplitude = calcul.amplitudeA(x, n, fenetre, raie);
        r.harmoniques.push_back(h);
        if (rang > 1)
            sommeCarres += h.amplitude * h.amplitude;
    }
    const double a1 = r.harmoniques.front().amplitude;
    for (THarmonique& h : r.harmoniques)
        h.relatif = a1 > 0 ? 100 * h.amplitude / a1 : 0;
    r.distorsion = a1 > 0 ? 100 * std::sqrt(sommeCarres) / a1 : 0;
}
