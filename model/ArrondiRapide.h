#pragma once
// Rounding to the nearest integer, halves to even (the default rounding
// mode), without the library call, for the loops over every sample: adding
// and taking back 1.5 × 2^(p - 1), p being the type's mantissa bits, leaves
// no fraction bit for |v| < 2^(p - 2).
#include <bit>
#include <cmath>
#include <cstdint>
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

// floor(log10(2^b)) for the binary exponent b of a normal a > 0 (2^b <= a <
// 2^(b + 1)): 78913 / 2^18 is log10(2) by default, so this is a's decimal
// exponent or one below it, for the roundings that then scale by an exact
// power of ten and correct it.
inline int exposantDecimalApproche(double a)
{
    const int b = int((std::bit_cast<uint64_t>(a) >> 52) & 0x7FF) - 1023;
    return (b * 78913) >> 18;
}
