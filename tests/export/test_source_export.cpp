// What every writer exports: the range between the green cursors and the
// times counted from "t = 0".
#include "export/SourceExport.h"

#include "model/UniteMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TMesures mesures(double dt, int64_t nbPts, double t0, double tFin)
{
    TMesures m;
    m.dtAX = dt;
    m.nbPtsAX = nbPts;
    m.nbPtsAffAX = nbPts;
    m.dureeTotaleAX = dt * double(nbPts - 1);
    m.t0 = t0;
    m.tFin = tFin;
    return m;
}

} // namespace

TEST(SourceExport, RangeBetweenTheCursors)
{
    const struct {
        double t0, tFin;
        int64_t retenue;
        int64_t k0, k1;
    } cas[] = {
        {0, 0.01, 0, 0, 4},        // the whole record
        {0.0025, 0.01, 0, 1, 4},   // "t = 0" on the second point
        {-0.003, 0.5, 0, 0, 4},    // cursors beyond both ends
        {0.00125, 0.00625, 0, 0, 2}, // halves go to even
        {0, 0.01, 2, 0, 2},        // points held back
    };
    for (const auto& c : cas) {
        const TPlageExport p = plageExport(mesures(0.0025, 5, c.t0, c.tFin), c.retenue);
        EXPECT_EQ(p.k0, c.k0) << c.t0 << " " << c.tFin;
        EXPECT_EQ(p.k1, c.k1) << c.t0 << " " << c.tFin;
    }
    EXPECT_EQ(plageExportJusquA(mesures(0.0025, 5, 0, 0.01), 2).k1, 2);
    EXPECT_TRUE(plageExport(mesures(0.0025, 0, 0, 0.01)).vide());
}

TEST(SourceExport, TimesCountFromTheCursor)
{
    TMesures m = mesures(0.001, 11, 0.003, 0.01);
    EXPECT_EQ(tempsExporte(m, 3), 0.0);
    EXPECT_DOUBLE_EQ(tempsExporte(m, 5), 0.002);
    EXPECT_DOUBLE_EQ(tempsExporte(m, 0), -0.003);
    // A cursor a little off the sample still puts that sample at 0.
    m.t0 = 0.0034;
    EXPECT_EQ(tempsExporte(m, 3), 0.0);
    EXPECT_DOUBLE_EQ(tempsExporte(m, 4), 0.0006);
}

// The times are the general rounding of k × dtAX - t0, bit for bit, over
// sampling intervals of every magnitude, cursors on and off the samples,
// times next to powers of ten and every number of digits the writers use.
TEST(SourceExport, TimesAreTheGeneralRounding)
{
    std::mt19937_64 hasard(20251213);
    std::uniform_real_distribution<double> mantisse(1.0, 10.0);
    std::uniform_int_distribution<int> exposant(-9, 3);
    std::vector<double> pas = { 1e-5, 2e-6, 0.001, 0.0025, 1.0 / 3.0, 0.1, 1e-9, 12.5 };
    for (int i = 0; i < 40; ++i)
        pas.push_back(mantisse(hasard) * std::pow(10.0, exposant(hasard)));
    for (double dt : pas) {
        for (double t0 : { 0.0, 3.0 * dt, 1234.4 * dt, -17.5 * dt }) {
            TMesures m = mesures(dt, 200001, t0, dt * 200000);
            for (int chiffres : { 3, 6, 7, 15 }) {
                for (int64_t k = 0; k <= 200000; k += (k < 2000 ? 1 : 97)) {
                    long double attendu = (long double)k * m.dtAX - m.t0;
                    if (std::fabs(double(attendu)) < m.dtAX / 2)
                        attendu = 0;
                    chiffresSignificatifs(attendu, chiffres);
                    ASSERT_EQ(tempsExporte(m, k, chiffres), double(attendu))
                        << "dt " << dt << " t0 " << t0 << " k " << k << " chiffres " << chiffres;
                }
            }
        }
    }
}

TEST(SourceExport, NothingBetweenTheCursors)
{
    EXPECT_FALSE(intervalleVide(mesures(0.0025, 5, 0.0075, 0.01)));
    EXPECT_TRUE(intervalleVide(mesures(0.0025, 5, 0.01, 0.01)));
}
