/*
 * Finds the pre-trigger list item matching a rate, within a tolerance, or -1.
 */
#include "model/Pretrig.h"

#include <cmath>

int32_t indexPretrigDeTaux(float taux)
{
    if (std::fabs(taux) < 0.5f)
        return 0;
    for (int32_t idx = 1; idx <= 4; ++idx) {
        const float item = tauxPretrigDIndex(idx);
        // Tolerance scales with the item: 0.125 at 25 %, 0.5 at 100 %.
        if (std::fabs(taux - item) <= 0.005f * item)
            return idx;
    }
    return -1;
}
