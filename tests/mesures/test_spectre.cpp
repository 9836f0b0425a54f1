// The spectrum and the harmonics on synthesised signals whose lines are
// known: sines on a bin and between bins, a square wave, a triangle, a mean
// value alone, and a record too short for its fundamental; a frame of the
// permanent mode copied, then analysed after the next one overwrote it.
#include "mesures/Harmoniques.h"
#include "mesures/Spectre.h"
#include "mesures/SpectresCourbes.h"
#include "mesures/TMesures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

std::vector<float> echantillonne(int64_t n, double fe, const std::function<double(double)>& signal)
{
    std::vector<float> x(static_cast<std::size_t>(n));
    for (int64_t k = 0; k < n; ++k)
        x[static_cast<std::size_t>(k)] = static_cast<float>(signal(static_cast<double>(k) / fe));
    return x;
}

// A square wave between bas and haut, exactly half of each period high.
std::function<double(double)> carre(double f, double bas, double haut)
{
    return [=](double t) {
        const double phase = t * f - std::floor(t * f + 1e-9);
        return phase < 0.5 - 1e-9 ? haut : bas;
    };
}

std::function<double(double)> triangle(double f, double amplitude)
{
    return [=](double t) {
        const double phase = t * f - std::floor(t * f);
        return amplitude * (phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    };
}

int64_t raieMax(const std::vector<float>& a)
{
    return std::max_element(a.begin() + 1, a.end()) - a.begin();
}

struct CasSinus {
    const char* nom;
    TFenetreSpectre fenetre;
    int64_t n;
    double raie;          // the sine's frequency, in bins
    double toleranceRaie; // relative error allowed on the highest bin's amplitude
};

void PrintTo(const CasSinus& c, std::ostream* os)
{
    *os << c.nom;
}

class SinusUnVolt : public testing::TestWithParam<CasSinus> {};

// The highest bin reads 1 V where the window promises it; the harmonics'
// analysis finds the frequency within a thousandth of a bin and 1 V.
TEST_P(SinusUnVolt, AmplitudeEtFrequence)
{
    const CasSinus c = GetParam();
    const double fe = 1000;
    const double f = c.raie * fe / static_cast<double>(c.n);
    const auto x = echantillonne(c.n, fe, [&](double t) { return std::sin(2 * pi * f * t + 0.3); });
    TCalculSpectre calcul;
    std::vector<float> a;
    calcul.amplitudes(x.data(), c.n, c.fenetre, a);
    ASSERT_EQ(a.size(), std::size_t(c.n / 2 + 1));
    EXPECT_NEAR(a[std::size_t(raieMax(a))], 1.0, c.toleranceRaie);
    EXPECT_NEAR(std::round(c.raie), double(raieMax(a)), 0.5 + 1e-9);

    TAnalyseHarmoniques r;
    analyseHarmoniques(calcul, x.data(), c.n, fe, c.fenetre, r);
    ASSERT_TRUE(r.fondamentaleTrouvee);
    const double df = fe / double(c.n);
    EXPECT_NEAR(r.harmoniques[0].frequence, f, 0.001 * df);
    EXPECT_NEAR(r.harmoniques[0].amplitude, 1.0, 0.005);
    EXPECT_LT(r.distorsion, 0.5);
    EXPECT_FALSE(r.periodesInsuffisantes());
}

INSTANTIATE_TEST_SUITE_P(
    Fenetres, SinusUnVolt,
    testing::Values(CasSinus{"SommetPlatSurRaie", TFenetreSpectre::sommetPlat, 1000, 40, 0.005},
                    CasSinus{"SommetPlatEntreRaies", TFenetreSpectre::sommetPlat, 1000, 40.5, 0.005},
                    CasSinus{"SommetPlatLongueurImpaire", TFenetreSpectre::sommetPlat, 50001, 123.5, 0.005},
                    CasSinus{"SommetPlatQuartDeRaie", TFenetreSpectre::sommetPlat, 1001, 17.25, 0.005},
                    CasSinus{"HannSurRaie", TFenetreSpectre::hann, 1000, 40, 1e-4},
                    // Hann reads 15 % low half-way: the flat top is there for this.
                    CasSinus{"HannEntreRaies", TFenetreSpectre::hann, 1000, 40.5, 0.16},
                    CasSinus{"RectangulaireSurRaie", TFenetreSpectre::rectangulaire, 1000, 40, 1e-4}),
    [](const testing::TestParamInfo<CasSinus>& info) { return std::string(info.param.nom); });

TEST(Spectre, HannEntreDeuxRaiesPerdLeQuartDeSonAmplitude)
{
    // What makes the windows differ: the flat top is right where Hann is not.
    const int64_t n = 1000;
    const auto x = echantillonne(n, 1000, [](double t) { return std::sin(2 * pi * 40.5 * t); });
    TCalculSpectre calcul;
    std::vector<float> a;
    calcul.amplitudes(x.data(), n, TFenetreSpectre::hann, a);
    EXPECT_NEAR(a[std::size_t(raieMax(a))], 0.849, 0.01);
}

struct CasPeriodique {
    const char* nom;
    std::function<double(double)> signal;
    double moyenne;
    std::function<double(int)> attendue; // amplitude of rank n
};

void PrintTo(const CasPeriodique& c, std::ostream* os)
{
    *os << c.nom;
}

class Harmoniques : public testing::TestWithParam<CasPeriodique> {};

TEST_P(Harmoniques, RangsDuSignal)
{
    const CasPeriodique& c = GetParam();
    const double fe = 10000;
    const int64_t n = 10000; // 1 s: 10 periods of 10 Hz
    const auto x = echantillonne(n, fe, c.signal);
    TCalculSpectre calcul;
    TAnalyseHarmoniques r;
    analyseHarmoniques(calcul, x.data(), n, fe, TFenetreSpectre::sommetPlat, r);
    ASSERT_TRUE(r.fondamentaleTrouvee);
    ASSERT_EQ(r.harmoniques.size(), std::size_t(rangMaxHarmoniques));
    EXPECT_NEAR(r.moyenne, c.moyenne, 1e-3);
    const double a1 = c.attendue(1);
    double carres = 0;
    for (const THarmonique& h : r.harmoniques) {
        SCOPED_TRACE(h.rang);
        EXPECT_NEAR(h.frequence, 10.0 * h.rang, 1e-3);
        const double attendue = c.attendue(h.rang);
        if (attendue > 0) {
            EXPECT_NEAR(h.amplitude, attendue, 0.005 * attendue);
            EXPECT_NEAR(h.relatif, 100 * attendue / a1, 0.5);
        } else {
            EXPECT_LT(h.relatif, 1.0);
        }
        if (h.rang > 1)
            carres += attendue * attendue;
    }
    EXPECT_NEAR(r.distorsion, 100 * std::sqrt(carres) / a1, 0.3);
}

INSTANTIATE_TEST_SUITE_P(
    Signaux, Harmoniques,
    testing::Values(
        CasPeriodique{"Carre0a5V", carre(10, 0, 5), 2.5,
                      [](int n) { return n % 2 ? 4 * 2.5 / (pi * n) : 0.0; }},
        CasPeriodique{"Triangle", triangle(10, 2), 0,
                      [](int n) { return n % 2 ? 8 * 2 / (pi * pi * n * n) : 0.0; }}),
    [](const testing::TestParamInfo<CasPeriodique>& info) { return std::string(info.param.nom); });

TEST(Harmoniques, ValeurMoyenneSeule)
{
    const int64_t n = 2000;
    const std::vector<float> x(n, 2.5f);
    TCalculSpectre calcul;
    std::vector<float> a;
    calcul.amplitudes(x.data(), n, TFenetreSpectre::sommetPlat, a);
    EXPECT_NEAR(a[0], 2.5, 1e-4);
    // Nothing above 0 Hz: the mean's lobe does not spill over the lowest bins.
    EXPECT_LT(*std::max_element(a.begin() + 1, a.end()), 1e-5);
    TAnalyseHarmoniques r;
    analyseHarmoniques(calcul, x.data(), n, 1000, TFenetreSpectre::sommetPlat, r);
    EXPECT_FALSE(r.fondamentaleTrouvee);
    EXPECT_TRUE(r.harmoniques.empty());
    EXPECT_NEAR(r.moyenne, 2.5, 1e-6);
    EXPECT_FALSE(r.periodesInsuffisantes());
}

TEST(Spectre, LaMoyenneResteA0Hz)
{
    // A mean beside a line: the 0 Hz bin reads the mean, the bins next to
    // it nothing (a window's lobe of the mean, doubled as every line above
    // 0 Hz is, would read up to twice the mean there).
    const int64_t n = 1000;
    const auto x = echantillonne(n, 1000, [](double t) { return 2.5 + std::sin(2 * pi * 40 * t); });
    TCalculSpectre calcul;
    std::vector<float> a;
    for (TFenetreSpectre f : {TFenetreSpectre::sommetPlat, TFenetreSpectre::hann, TFenetreSpectre::rectangulaire}) {
        calcul.amplitudes(x.data(), n, f, a);
        EXPECT_NEAR(a[0], 2.5, 1e-4);
        EXPECT_LT(*std::max_element(a.begin() + 1, a.begin() + 20), 1e-3);
        EXPECT_NEAR(calcul.amplitudeA(x.data(), n, f, 0), 2.5, 1e-4);
        EXPECT_LT(calcul.amplitudeA(x.data(), n, f, 2), 1e-3);
    }
}

TEST(Harmoniques, BruitSeulSansFondamentale)
{
    // A reproducible noise: no line stands out of it.
    std::vector<float> x(4000);
    uint32_t graine = 12345;
    for (float& v : x) {
        graine = graine * 1664525u + 1013904223u;
        v = 1.0f + static_cast<float>(graine >> 8) / float(1 << 24) * 0.01f;
    }
    TCalculSpectre calcul;
    TAnalyseHarmoniques r;
    analyseHarmoniques(calcul, x.data(), int64_t(x.size()), 1000, TFenetreSpectre::sommetPlat, r);
    EXPECT_FALSE(r.fondamentaleTrouvee);
}

TEST(Harmoniques, MoinsDeTroisPeriodes)
{
    struct Cas {
        double periodes;
        bool averti;
    };
    for (const Cas c : {Cas{2.3, true}, Cas{2.9, true}, Cas{3.2, false}, Cas{20, false}}) {
        SCOPED_TRACE(c.periodes);
        const int64_t n = 1000;
        const double fe = 1000, f = c.periodes; // 1 s analysed
        const auto x = echantillonne(n, fe, [&](double t) { return 1 + std::sin(2 * pi * f * t); });
        TCalculSpectre calcul;
        TAnalyseHarmoniques r;
        analyseHarmoniques(calcul, x.data(), n, fe, TFenetreSpectre::sommetPlat, r);
        ASSERT_TRUE(r.fondamentaleTrouvee);
        EXPECT_EQ(r.periodesInsuffisantes(), c.averti) << r.periodes();
    }
}

TEST(Harmoniques, RangsSousLaMoitieDeLaFrequenceDEchantillonnage)
{
    // 100 Hz sampled at 1 kHz: ranks 1 to 4 only (500 Hz is the limit).
    const int64_t n = 1000;
    const auto x = echantillonne(n, 1000, carre(100, -1, 1));
    TCalculSpectre calcul;
    TAnalyseHarmoniques r;
    analyseHarmoniques(calcul, x.data(), n, 1000, TFenetreSpectre::sommetPlat, r);
    ASSERT_TRUE(r.fondamentaleTrouvee);
    ASSERT_EQ(r.harmoniques.size(), 4u);
    EXPECT_NEAR(r.harmoniques.back().frequence, 400, 1e-6);
}

TEST(Spectre, UnPlanParLongueurEtRienDeNouveauAuxTramesSuivantes)
{
    TCalculSpectre calcul;
    const auto x = echantillonne(1001, 1000, [](double t) { return std::sin(2 * pi * 50 * t); });
    std::vector<float> a;
    calcul.amplitudes(x.data(), 1001, TFenetreSpectre::sommetPlat, a);
    const std::vector<float> premier = a;
    const float* donnees = a.data();
    for (int trame = 0; trame < 5; ++trame)
        calcul.amplitudes(x.data(), 1001, TFenetreSpectre::sommetPlat, a);
    EXPECT_EQ(calcul.nbPlans(), 1u);
    EXPECT_EQ(a.data(), donnees);
    EXPECT_EQ(a, premier);
    calcul.amplitudes(x.data(), 999, TFenetreSpectre::hann, a);
    EXPECT_EQ(calcul.nbPlans(), 2u);
    calcul.amplitudes(x.data(), 1001, TFenetreSpectre::hann, a);
    EXPECT_EQ(calcul.nbPlans(), 2u);
}

// A frame of the permanent mode is copied at its end and analysed while the
// next one overwrites the curves: the spectra and the harmonics are the
// copied frame's, not the curves' of the moment; the curves are analysed
// again by calcule (the end of the mode).
TEST(SpectresCourbes, TrameCopieeAnalyseeQuandLaSuivanteLaRecouvre)
{
    const int64_t n = 1000;
    const double fe = 1000;
    const auto trame1 = echantillonne(n, fe, [](double t) { return std::sin(2 * pi * 50 * t); });
    const auto trame2 = echantillonne(n, fe, [](double t) { return 3 * std::sin(2 * pi * 120 * t); });
    TMesures m;
    const auto ecrit = [&m](const std::vector<float>& x) {
        TEcritureMesures e(m);
        e.courbes().assign(2, x);
        e.voies().assign(2, TVoieMesuree{});
    };
    ecrit(trame1);
    const TPlageSpectre plage{0, 2, 0, n, 1 / fe};
    TSpectresCourbes attendu;
    attendu.calcule(m, plage, TFenetreSpectre::sommetPlat);

    TSpectresCourbes s;
    EXPECT_FALSE(s.calculeCopie(TFenetreSpectre::sommetPlat));
    s.copie(m, plage);
    EXPECT_TRUE(s.copiee(m, plage));
    EXPECT_TRUE(s.copieEnAttente());
    ecrit(trame2);
    EXPECT_FALSE(s.copiee(m, plage));
    ASSERT_TRUE(s.calculeCopie(TFenetreSpectre::sommetPlat));
    EXPECT_FALSE(s.copieEnAttente());
    EXPECT_EQ(s.amplitudes(0), attendu.amplitudes(0));
    EXPECT_EQ(s.amplitudes(1), attendu.amplitudes(1));
    TAnalyseHarmoniques r;
    s.harmoniques(m, 1, r);
    ASSERT_TRUE(r.fondamentaleTrouvee);
    EXPECT_NEAR(r.harmoniques[0].frequence, 50, 0.05);
    EXPECT_NEAR(r.harmoniques[0].amplitude, 1, 0.005);
    // Nothing waits any more.
    EXPECT_FALSE(s.calculeCopie(TFenetreSpectre::sommetPlat));

    // The next frame, of the same size: the same arrays.
    const float* donnees = s.amplitudes(0).data();
    s.copie(m, plage);
    ASSERT_TRUE(s.calculeCopie(TFenetreSpectre::sommetPlat));
    EXPECT_EQ(s.amplitudes(0).data(), donnees);
    EXPECT_EQ(raieMax(s.amplitudes(0)), 120);

    // The curves themselves, as the end of the mode analyses them: computed
    // again although the range and the curves are those of the copy.
    EXPECT_TRUE(s.calcule(m, plage, TFenetreSpectre::sommetPlat));
    s.harmoniques(m, 0, r);
    EXPECT_NEAR(r.harmoniques[0].frequence, 120, 0.1);
    EXPECT_NEAR(r.harmoniques[0].amplitude, 3, 0.015);
    EXPECT_FALSE(s.calcule(m, plage, TFenetreSpectre::sommetPlat));
}

TEST(Spectre, Decibels)
{
    EXPECT_DOUBLE_EQ(decibels(1), 0);
    EXPECT_NEAR(decibels(0.1), -20, 1e-9);
    EXPECT_NEAR(decibels(5), 13.979, 1e-3);
    EXPECT_EQ(decibels(0, -150), -150);
}

TEST(Spectre, DecalageRaieHann)
{
    // The ratio of the larger neighbour to the peak for a line at offset d.
    for (double d : {0.0, 0.1, 0.25, 0.4, 0.5}) {
        const double voisin = (1 + d) / (2 - d), autre = (1 - d) / (2 + d);
        EXPECT_NEAR(decalageRaieHann(autre, 1, voisin), d, 1e-12);
        EXPECT_NEAR(decalageRaieHann(voisin, 1, autre), -d, 1e-12);
    }
}

} // namespace
