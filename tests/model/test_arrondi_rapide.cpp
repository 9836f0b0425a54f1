// The rounding of the loops over every sample against the library's, in the
// default rounding mode: halves to even, negative values, the limits of the
// quick way and what lies beyond them.
#include "model/ArrondiRapide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

TEST(ArrondiRapide, AsTheLibraryRounds)
{
    const double cas[] = {0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, 1e6 + 0.5, 123456.5,
                          123457.5, -7.25, 7.75, 0x1p51 - 0.5, -(0x1p51 - 0.5), 0x1p51, 0x1p52 + 1, -0x1p53, 1e300,
                          -1e18, 4503599627370495.5};
    for (double v : cas) {
        EXPECT_EQ(arrondiRapide(v), std::lrint(v)) << std::hexfloat << v;
        if (std::fabs(v) < 0x1p51) {
            EXPECT_EQ(entierLePlusProche(v), std::nearbyint(v)) << std::hexfloat << v;
        }
    }
    std::mt19937_64 hasard(7);
    std::uniform_real_distribution<double> valeur(-1e7, 1e7);
    for (int i = 0; i < 100000; ++i) {
        // Quarters make exact halves frequent.
        const double v = std::ldexp(std::nearbyint(valeur(hasard)), -2);
        ASSERT_EQ(arrondiRapide(v), std::lrint(v)) << v;
    }
}

TEST(ArrondiRapide, LongDoubleHalvesToEven)
{
    const long double cas[] = {0.5L, 1.5L, 2.5L, 999999.5L, 1000000.5L, 0x1p61L + 0.5L, 123456789012345.5L, 3.4999L};
    for (long double v : cas)
        EXPECT_EQ(entierLePlusProche(v), std::nearbyint(v)) << double(v);
}
