// The conversion of a code to volts: gain and offset, held within the
// calibre's limits exactly as std::clamp holds them, for one code and for the
// table of all codes alike.
#include "model/ConversionAffine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Same number, same sign of zero, or both not a number.
bool identiques(double a, double b)
{
    // A NaN never equals itself, so NaNs are matched by kind; == also treats -0.0 and 0.0 as
    // equal, so the sign bit is compared too.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

struct Cas {
    const char* quoi;
    TConversionAffine conversion;
    int32_t code;
};

// With gain 0.01 and offset -20.48, code 2048 gives 0, code 0 gives -20.48 and code 4095 gives
// 20.47. An infinite gain at code 0 yields NaN (0 times infinity), 7 times 0.0 plus -0.0 gives
// +0.0, and 4095 times 1e300 overflows to infinity.
const Cas kCas[] = {
    {"inside the calibre", {0.01, -20.48, -10.0, 10.0}, 2048},
    {"below the calibre", {0.01, -20.48, -10.0, 10.0}, 0},
    {"above the calibre", {0.01, -20.48, -10.0, 10.0}, 4095},
    {"exactly the lower limit", {0.005, -10.0, -10.0, 10.0}, 0},
    {"exactly the upper limit", {0.005, -10.0, -10.0, 10.0}, 4000},
    {"no limits", {1.5, -3.0, -kInf, kInf}, 4095},
    {"a gain that is not a number", {kNaN, 0.0, -10.0, 10.0}, 12},
    {"an offset that is not a number", {1.0, kNaN, -10.0, 10.0}, 12},
    {"an infinite offset", {1.0, kInf, -10.0, 10.0}, 12},
    {"a minus infinite offset", {1.0, -kInf, -10.0, 10.0}, 12},
    {"an infinite gain at code 0", {kInf, 1.0, -10.0, 10.0}, 0},
    {"negative zero", {0.0, -0.0, -1.0, 1.0}, 7},
    {"a limit at zero reached from below", {1.0, -5.0, 0.0, 10.0}, 3},
    {"the largest code", {1e300, 1e300, -kInf, kInf}, 4095},
};

TEST(ConversionAffine, HoldsTheValueWithinTheCalibreAsClampDoes)
{
    for (const Cas& c : kCas) {
        const TConversionAffine& k = c.conversion;
        // std::clamp returns a NaN input unchanged, because every comparison with it is false.
        const double attendu = std::clamp(c.code * k.gain + k.offset, k.min, k.max);
        EXPECT_TRUE(identiques(k(c.code), attendu)) << c.quoi << ": " << k(c.code) << " instead of " << attendu;
    }
}

TEST(ConversionAffine, TableHoldsTheSingleCodeConversionOfEveryCode)
{
    for (const Cas& c : kCas) {
        // The 123 prefill makes any entry left unwritten show up as a mismatch.
        std::vector<float> table(4096, 123.0f);
        c.conversion.remplit(table.data(), 4096);
        for (int32_t code = 0; code < 4096; ++code) {
            // Each entry must equal the single-code result narrowed to float.
            const float attendu = float(c.conversion(code));
            ASSERT_TRUE(identiques(table[std::size_t(code)], attendu)) << c.quoi << ", code " << code;
        }
    }
}

TEST(ConversionAffine, TableWritesOnlyTheCodesAsked)
{
    std::vector<float> table(10, 99.0f);
    // A count of 4 writes codes 0 to 3 only; the 99s after them must stay.
    TConversionAffine {1.0, 0.0, -kInf, kInf}.remplit(table.data(), 4);
    EXPECT_EQ(table, (std::vector<float> {0.0f, 1.0f, 2.0f, 3.0f, 99.0f, 99.0f, 99.0f, 99.0f, 99.0f, 99.0f}));
}

} // namespace
