#pragma once
// The pre-trigger list offers 0, 25, 50, 75 and 100 % of the duration; a
// rate given in percent falls on one of those items or on none.
#include <cstdint>

// Rate of item `idx` of the list, percent.
constexpr float tauxPretrigDIndex(int32_t idx)
{
    return 25.0f * float(idx);
}

// The list's item for a rate: 0 for a rate within 0.5 of 0, 1 .. 4 for a
// rate within 0.5 % (relative) of 25, 50, 75 or 100, -1 for any other.
int32_t indexPretrigDeTaux(float taux);
