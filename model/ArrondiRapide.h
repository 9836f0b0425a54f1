#pragma once
// Rounding to the nearest integer, halves to even (the default rounding
// mode), without the library call, for the loops over every sample: adding
// and taking back 1.5 × 2^(p - 1), p being the type's mantissa bits, leaves
// no fraction bit for |v| < 2^(p - 2).
#include <cmath>
#include <limits>

// The nearest integer to v as a floating value; |v| < 2^(p - 2).
template <typename Reel>
inline Reel entierLePlusProche(Reel v)
{
    constexpr Reel decalage = Reel(1.5) * Reel(1ull << (std::numeric_limits<Reel>::digits - 2)) * Reel(2);
    // Without -ffast-math the compiler keeps both operations.
    return (v + decalage) - decalage;
}

// std::lrint(v), any double.
inline long arrondiRapide(double v)
{
    if (!(std::fabs(v) < 0x1p51))
        return std::lrint(v);
    return static_cast<long>(entierLePlusProche(v));
}
