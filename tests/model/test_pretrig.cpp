// The pre-trigger list's items and the rates that fall on them.
#include "model/Pretrig.h"

#include <gtest/gtest.h>

TEST(Pretrig, UnTauxTombeSurUnElementDeLaListeOuSurAucun)
{
    // Each item's rate is 25 times its index. A rate maps to an item only when close enough to it,
    // otherwise to -1; 0.49 still maps to item 0 while 0.5 does not.
    const struct {
        float taux;
        int32_t idx;
    } cas[] = {
        {0.0f, 0},    {0.49f, 0},   {-0.49f, 0},  {0.5f, -1},  {-0.5f, -1}, {10.0f, -1},
        {25.0f, 1},   {24.9f, 1},   {25.1f, 1},   {24.8f, -1}, {25.2f, -1}, // 0.5 % of 25 is 0.125
        {50.0f, 2},   {49.8f, 2},   {50.2f, 2},   {49.7f, -1}, {50.3f, -1},
        {75.0f, 3},   {74.7f, 3},   {75.3f, 3},   {74.6f, -1}, {75.4f, -1},
        {100.0f, 4},  {99.6f, 4},   {100.4f, 4},  {99.4f, -1}, {100.6f, -1},
        {-25.0f, -1}, {200.0f, -1},
    };
    for (const auto& k : cas)
        EXPECT_EQ(indexPretrigDeTaux(k.taux), k.idx) << k.taux;
    // Each index's rate must map back to that same index.
    for (int32_t idx = 0; idx <= 4; ++idx) {
        EXPECT_EQ(tauxPretrigDIndex(idx), 25.0f * float(idx));
        EXPECT_EQ(indexPretrigDeTaux(tauxPretrigDIndex(idx)), idx);
    }
}
