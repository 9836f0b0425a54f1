#include "mesures/MesuresAutomatiques.h"

#include "model/UniteMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Part of the peak-to-peak value the curve must cross, around its mid
// level, for a crossing to count.
constexpr double hysteresis = 0.10;

// The crossings of a periodic signal come back at nearly equal intervals:
// their spread stays under this part of the mean interval, plus the
// uncertainty of two crossing instants (in samples). Noise on a constant
// level crosses its own mid level at random intervals and fails this.
constexpr double ecartRelatifMaximal = 0.2;
constexpr double ecartEchantillonsMaximal = 2.0;

// What the first pass gives: the extremes and the sums over the range.
struct TSommes {
    float maximum, minimum;
    double somme = 0, sommeCarres = 0;
};

TSommes sommes(const float* v, int64_t debut, int64_t fin)
{
    TSommes s {v[debut], v[debut]};
    for (int64_t k = debut; k <= fin; ++k) {
        const double u = v[k];
        s.maximum = std::max(s.maximum, v[k]);
        s.minimum = std::min(s.minimum, v[k]);
        s.somme += u;
        s.sommeCarres += u * u;
    }
    return s;
}

// The rising crossings of the mid level: the first and the last, their
// count, the spread of the intervals between them, and the sums of the
// samples from the first to the last (whole periods).
struct TPassages {
    int64_t nombre = 0;
    double premier = 0, dernier = 0; // fractional sample indexes
    double intervalleMin = 0, intervalleMax = 0;
    int64_t indicePremier = 0, indiceDernier = 0; // first sample at or after each
    double sommePremier = 0, sommeDernier = 0;     // sums of the samples before each
    double carresPremier = 0, carresDernier = 0;
};

TPassages passages(const float* v, int64_t debut, int64_t fin, double milieu, double bas, double haut)
{
    TPassages p;
    enum class TEtat { inconnu, dessous, dessus } etat = TEtat::inconnu;
    if (v[debut] <= bas)
        etat = TEtat::dessous;
    else if (v[debut] >= haut)
        etat = TEtat::dessus;
    // The last rise through the mid level while under: where, and the sums
    // of the samples before it (from the first sample after it on, the
    // samples belong to the period it starts).
    double montee = -1, sommeMontee = 0, carresMontee = 0;
    double somme = 0, carres = 0;
    for (int64_t k = debut; k <= fin; ++k) {
        const double u = v[k];
        if (k > debut && etat == TEtat::dessous) {
            const double avant = v[k - 1];
            if (avant < milieu && u >= milieu) {
                montee = static_cast<double>(k - 1) + (milieu - avant) / (u - avant);
                sommeMontee = somme;
                carresMontee = carres;
            }
        }
        if (u <= bas) {
            etat = TEtat::dessous;
        } else if (u >= haut) {
            if (etat == TEtat::dessous && montee >= 0) {
                // The rise lies after sample k' - 1 and at or before k'.
                const auto indice = static_cast<int64_t>(std::ceil(montee));
                const double s = sommeMontee, c = carresMontee;
                if (p.nombre == 0) {
                    p.premier = montee;
                    p.indicePremier = indice;
                    p.sommePremier = s;
                    p.carresPremier = c;
                } else {
                    const double intervalle = montee - p.dernier;
                    if (p.nombre == 1) {
                        p.intervalleMin = p.intervalleMax = intervalle;
                    } else {
                        p.intervalleMin = std::min(p.intervalleMin, intervalle);
                        p.intervalleMax = std::max(p.intervalleMax, intervalle);
                    }
                }
                p.dernier = montee;
                p.indiceDernier = indice;
                p.sommeDernier = s;
                p.carresDernier = c;
                ++p.nombre;
            }
            etat = TEtat::dessus;
            montee = -1;
        }
        somme += u;
        carres += u * u;
    }
    return p;
}

bool reguliers(const TPassages& p)
{
    const double moyen = (p.dernier - p.premier) / static_cast<double>(p.nombre - 1);
    return p.intervalleMax - p.intervalleMin <= ecartRelatifMaximal * moyen + ecartEchantillonsMaximal;
}

} // namespace

TMesuresCourbe mesureCourbe(const float* v, int64_t debut, int64_t fin, double dt)
{
    TMesuresCourbe m;
    if (!v || fin < debut || debut < 0)
        return m;
    m.nbEchantillons = fin - debut + 1;
    const TSommes s = sommes(v, debut, fin);
    m.maximum = s.maximum;
    m.minimum = s.minimum;
    m.creteACrete = m.maximum - m.minimum;
    const auto n = static_cast<double>(m.nbEchantillons);
    m.moyenne = s.somme / n;
    m.efficace = std::sqrt(std::max(s.sommeCarres / n, 0.0));
    // A flat curve (within the float's own rounding) has no crossing.
    if (!(m.creteACrete > 1e-6 * std::max(std::fabs(m.maximum), std::fabs(m.minimum))) || !(dt > 0))
        return m;
    const double milieu = (m.maximum + m.minimum) / 2;
    const double demiBande = hysteresis * m.creteACrete / 2;
    const TPassages p = passages(v, debut, fin, milieu, milieu - demiBande, milieu + demiBande);
    if (p.nombre < 2 || !reguliers(p))
        return m;
    m.nbPeriodes = p.nombre - 1;
    m.periode = (p.dernier - p.premier) / static_cast<double>(m.nbPeriodes) * dt;
    m.frequence = 1 / m.periode;
    const int64_t nPeriodes = p.indiceDernier - p.indicePremier;
    if (nPeriodes > 0) {
        const auto np = static_cast<double>(nPeriodes);
        m.moyenne = (p.sommeDernier - p.sommePremier) / np;
        m.efficace = std::sqrt(std::max((p.carresDernier - p.carresPremier) / np, 0.0));
        m.surPeriodesEntieres = true;
    }
    return m;
}

TPlagePoints plageEntreCurseurs(double t0, double tFin, double dt, int64_t nbPoints)
{
    TPlagePoints plage;
    if (!(dt > 0) || nbPoints <= 0)
        return plage;
    plage.premier = std::clamp<int64_t>(arrondiEntier64(t0 / dt), 0, nbPoints - 1);
    plage.dernier = std::clamp<int64_t>(arrondiEntier64(tFin * 1.0001 / dt), 0, nbPoints - 1);
    return plage;
}
