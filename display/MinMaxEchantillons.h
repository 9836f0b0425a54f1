#pragma once
// The lowest and highest of a run of samples, four at a time: drawing one
// span per pixel column reads every sample of every curve at each redraw.
// Each lane keeps std::min / std::max's rule (a NaN met later is passed
// over, a NaN first sample stays), so the result is the one of the plain
// loop over the same samples.
#include <algorithm>
#include <cstdint>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// min and max over v[0] .. v[n - 1], n >= 1.
inline void minMaxEchantillons(const float* v, int64_t n, float& vmin, float& vmax)
{
    int64_t k = 1;
    float bas = v[0], haut = v[0];
#if defined(__SSE__)
    if (n >= 9) {
        __m128 b = _mm_set1_ps(v[0]);
        __m128 h = b;
        for (; k + 4 <= n; k += 4) {
            const __m128 x = _mm_loadu_ps(v + k);
            // minps(x, b) is x < b ? x : b, as std::min(b, x).
            b = _mm_min_ps(x, b);
            h = _mm_max_ps(x, h);
        }
        alignas(16) float lb[4], lh[4];
        _mm_store_ps(lb, b);
        _mm_store_ps(lh, h);
        for (int i = 0; i < 4; ++i) {
            bas = std::min(bas, lb[i]);
            haut = std::max(haut, lh[i]);
        }
    }
#endif
    for (; k < n; ++k) {
        bas = std::min(bas, v[k]);
        haut = std::max(haut, v[k]);
    }
    vmin = bas;
    vmax = haut;
}
