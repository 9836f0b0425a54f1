// The automatic measurements of one curve, on synthesised signals with
// noise: period, extremes, mean and RMS value, over whole periods or over
// the range, and the cases where the period is unknown.
#include "mesures/MesuresAutomatiques.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace {

using TSignal = std::function<double(double)>;
constexpr double pi = std::numbers::pi;

// n samples of s taken every dt, with a Gaussian noise of standard
// deviation `bruit` (always the same draw).
std::vector<float> echantillons(const TSignal& s, double dt, int64_t n, double bruit)
{
    std::mt19937 alea(1234);
    std::normal_distribution<double> loi(0, bruit);
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int64_t k = 0; k < n; ++k)
        v[std::size_t(k)] = static_cast<float>(s(static_cast<double>(k) * dt) + (bruit > 0 ? loi(alea) : 0));
    return v;
}

TSignal sinus(double amplitude, double frequence, double decalage, double phase = 0)
{
    return [=](double t) { return decalage + amplitude * std::sin(2 * pi * frequence * t + phase); };
}

// A square of period T high (haut) for rapport × T, low (bas) the rest.
TSignal carre(double haut, double bas, double T, double rapport)
{
    return [=](double t) {
        const double phase = t / T - std::floor(t / T);
        // Sample k of a whole number of samples per period falls on the
        // edge exactly: the rounding of t / T must not move it.
        return phase + 1e-9 < rapport ? haut : bas;
    };
}

// A symmetric triangle of amplitude a around 0, period T.
TSignal triangle(double a, double T)
{
    return [=](double t) {
        const double phase = t / T - std::floor(t / T);
        return phase < 0.5 ? a * (4 * phase - 1) : a * (3 - 4 * phase);
    };
}

struct TCas {
    const char* nom;
    TSignal signal;
    double dt;
    int64_t n;
    double bruit;
    // Expected values; periode 0: unknown.
    double periode, creteACrete, moyenne, efficace;
    double tolerance; // relative, on each value (absolute for a mean near 0)
};

// Half a millisecond of 50 Hz sampled every 0.1 ms: 200 samples a period.
const TCas cas[] = {
    // A sine: RMS = amplitude / √2.
    {"sinus", sinus(2, 50, 0), 1e-4, 1001, 0.002, 0.02, 4, 0, 2 / std::numbers::sqrt2, 0.005},
    // With an offset: RMS² = offset² + amplitude² / 2.
    {"sinus_decale", sinus(1, 50, 0.5, 1), 1e-4, 1001, 0.001, 0.02, 2, 0.5, std::sqrt(0.25 + 0.5), 0.005},
    // A square of duty cycle 30 %: mean 0.3 × 3 - 0.7 × 1, RMS² 0.3 × 9 + 0.7.
    {"carre_30", carre(3, -1, 1e-3, 0.3), 1e-5, 1001, 0.0015, 1e-3, 4, 0.2, std::sqrt(3.4), 0.005},
    // A triangle: RMS = amplitude / √3.
    {"triangle", triangle(1.5, 4e-3), 2e-5, 1501, 0.0015, 4e-3, 3, 0, 1.5 / std::sqrt(3.0), 0.005},
    // 3.5 periods: the mean and the RMS value over the 3 whole ones.
    {"sinus_3_5_periodes", sinus(1, 50, 0.3, 0.4), 1e-4, 701, 0.001, 0.02, 2, 0.3, std::sqrt(0.09 + 0.5), 0.01},
    // A constant level with noise: no period.
    {"continu", [](double) { return 1.5; }, 1e-4, 1001, 0.005, 0, 0.03, 1.5, 1.5, 0.5},
    // Half a period: one crossing at most, no period; over the range.
    {"demi_periode", sinus(1, 50, 0, -pi / 2), 1e-4, 101, 0.001, 0, 2, 0, 0, 0},
};

class MesuresAutomatiques : public ::testing::TestWithParam<TCas> {};

void attendProche(double attendu, double obtenu, double tolerance, const char* quoi)
{
    const double ecart = std::fabs(attendu) > 0.05 ? tolerance * std::fabs(attendu) : 0.01;
    EXPECT_NEAR(obtenu, attendu, ecart) << quoi;
}

TEST_P(MesuresAutomatiques, donneLesValeursDuSignal)
{
    const TCas& c = GetParam();
    const std::vector<float> v = echantillons(c.signal, c.dt, c.n, c.bruit);
    const TMesuresCourbe m = mesureCourbe(v.data(), 0, c.n - 1, c.dt);
    EXPECT_EQ(m.nbEchantillons, c.n);
    if (c.periode > 0) {
        ASSERT_TRUE(m.periodeConnue());
        attendProche(c.periode, m.periode, c.tolerance, "période");
        attendProche(1 / c.periode, m.frequence, c.tolerance, "fréquence");
        EXPECT_TRUE(m.surPeriodesEntieres);
    } else {
        EXPECT_FALSE(m.periodeConnue());
        EXPECT_FALSE(m.surPeriodesEntieres);
    }
    if (c.tolerance > 0) {
        // The noise's extremes widen the peak-to-peak value a little.
        attendProche(c.creteACrete, m.creteACrete, c.periode > 0 ? c.tolerance : 1, "crête à crête");
        attendProche(c.moyenne, m.moyenne, c.tolerance, "moyenne");
        attendProche(c.efficace, m.efficace, c.tolerance, "valeur efficace");
    }
    EXPECT_DOUBLE_EQ(m.creteACrete, m.maximum - m.minimum);
}

INSTANTIATE_TEST_SUITE_P(Signaux, MesuresAutomatiques, ::testing::ValuesIn(cas),
                         [](const ::testing::TestParamInfo<TCas>& i) { return std::string(i.param.nom); });

// Half a period over the range: the mean and the RMS value are those of
// the samples measured, since no whole period lies there.
TEST(MesuresAutomatiquesPlage, sansPeriodeEntiereMesureToutLaPlage)
{
    const std::vector<float> v = echantillons(sinus(1, 50, 0, 0), 1e-4, 101, 0);
    const TMesuresCourbe m = mesureCourbe(v.data(), 0, 100, 1e-4);
    ASSERT_FALSE(m.periodeConnue());
    double somme = 0, carres = 0;
    for (float u : v) {
        somme += u;
        carres += double(u) * u;
    }
    EXPECT_NEAR(m.moyenne, somme / 101, 1e-9);
    EXPECT_NEAR(m.efficace, std::sqrt(carres / 101), 1e-9);
    EXPECT_NEAR(m.moyenne, 2 / pi, 0.01); // the mean of a half sine
}

// Wherever the cursors cut a triangle or a square, the values stay: they
// do not jump with the range.
TEST(MesuresAutomatiquesPlage, stablesQuandLaPlageGlisse)
{
    struct {
        TSignal signal;
        double dt, T;
    } signaux[] = {{triangle(1, 4e-3), 2e-5, 4e-3}, {carre(2, 0, 1e-3, 0.3), 1e-5, 1e-3}};
    for (const auto& s : signaux) {
        const std::vector<float> v = echantillons(s.signal, s.dt, 6000, 0.002);
        const auto parPeriode = static_cast<int64_t>(std::lround(s.T / s.dt));
        const TMesuresCourbe reference = mesureCourbe(v.data(), 0, 4 * parPeriode, s.dt);
        ASSERT_TRUE(reference.periodeConnue());
        for (int64_t debut = 1; debut < parPeriode; debut += parPeriode / 7) {
            // Between 3 and 4 periods, cut anywhere.
            const int64_t fin = debut + 3 * parPeriode + parPeriode / 2 + debut / 3;
            const TMesuresCourbe m = mesureCourbe(v.data(), debut, fin, s.dt);
            ASSERT_TRUE(m.periodeConnue()) << debut;
            EXPECT_NEAR(m.periode, s.T, 0.002 * s.T) << debut;
            EXPECT_NEAR(m.moyenne, reference.moyenne, 0.01 * std::max(std::fabs(reference.moyenne), 0.1)) << debut;
            EXPECT_NEAR(m.efficace, reference.efficace, 0.01 * reference.efficace) << debut;
        }
    }
}

// A constant curve without noise, a range of one sample, an empty range.
TEST(MesuresAutomatiquesPlage, casLimites)
{
    const std::vector<float> plat(100, 0.7f);
    TMesuresCourbe m = mesureCourbe(plat.data(), 0, 99, 1e-3);
    EXPECT_FALSE(m.periodeConnue());
    EXPECT_FLOAT_EQ(float(m.moyenne), 0.7f);
    EXPECT_FLOAT_EQ(float(m.efficace), 0.7f);
    EXPECT_EQ(m.creteACrete, 0);

    m = mesureCourbe(plat.data(), 5, 5, 1e-3);
    EXPECT_EQ(m.nbEchantillons, 1);
    EXPECT_FALSE(m.periodeConnue());

    m = mesureCourbe(plat.data(), 6, 5, 1e-3);
    EXPECT_EQ(m.nbEchantillons, 0);
}

// The points the green cursors enclose, those the table tints, inside the
// curve.
TEST(MesuresAutomatiquesPlage, plageEntreLesCurseurs)
{
    struct {
        double t0, tFin, dt;
        int64_t n, premier, dernier;
    } cas[] = {
        {0, 0.1, 1e-4, 1001, 0, 1000},
        {0.0051, 0.02, 1e-3, 101, 5, 20},
        {0, 0.2, 1e-3, 101, 0, 100}, // a cursor beyond the end of a shorter curve
    };
    for (const auto& c : cas) {
        const TPlagePoints p = plageEntreCurseurs(c.t0, c.tFin, c.dt, c.n);
        EXPECT_EQ(p.premier, c.premier);
        EXPECT_EQ(p.dernier, c.dernier);
    }
    EXPECT_EQ(plageEntreCurseurs(0, 1, 1e-3, 0).nombre(), 0);
}

} // namespace
