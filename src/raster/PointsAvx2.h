// A batch of points, eight at a time in AVX2's 32-bit lanes: PointsAvx512.h's
// plan for the many processors without AVX-512. Whether each is on the
// canvas and its pixel's offset, for all eight at once, then eight plain
// stores. The offsets are worked out in 32 bits, which the caller allows only
// where every offset on the canvas fits. Internal to src/raster.
#pragma once

#include "CpuPaths.h"

#ifdef CIRCLEBENCH_X86_PATHS

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <circlebench/CColor.h>
#include "Target.h"

namespace circlebench::detail {

// As in PointsAvx512.h, a point off the canvas stores, in its place, the
// pixel of the first point of its group that is on it, and a group with no
// point on the canvas stores nothing.
// Point is two ints, x and y, in that order and nothing else.
template <typename Point>
__attribute__((target("avx2"))) void PointsAvx2(const Target& t, const Point* points, size_t count,
                                                CColor c)
{
    static_assert(sizeof(Point) == 2 * sizeof(int) && std::is_standard_layout_v<Point> &&
                      offsetof(Point, x) == 0 && offsetof(Point, y) == sizeof(int),
                  "a point is read as two ints: x, y");
    const __m256i lastX = _mm256_set1_epi32(static_cast<int>(t.w - 1));
    const __m256i lastY = _mm256_set1_epi32(static_cast<int>(t.h - 1));
    const __m256i down = _mm256_set1_epi32(static_cast<int>(t.stride));
    // Kept in a register: a pixel's bytes may alias the Target, as far as
    // the compiler knows.
    CColor* const pixels = t.pixels;
    // Each group's points are read before the group ahead of it stores: see
    // ShortLinesAvx512.h.
    __m256 nextA = _mm256_setzero_ps(), nextB = _mm256_setzero_ps();
    if (count >= 8) {
        nextA = _mm256_loadu_ps(reinterpret_cast<const float*>(points));
        nextB = _mm256_loadu_ps(reinterpret_cast<const float*>(points + 4));
    }
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256 a = nextA, b = nextB;
        const Point* next = i + 16 <= count ? points + i + 8 : points + i;
        nextA = _mm256_loadu_ps(reinterpret_cast<const float*>(next));
        nextB = _mm256_loadu_ps(reinterpret_cast<const float*>(next + 4));
        // The even words are the xs, the odd ones the ys: points 0, 1, 4, 5
        // in the low half, 2, 3, 6, 7 in the high one, the same for both.
        const __m256i x = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m256i y = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
        // v <= last unsigned, so that a negative coordinate is far off.
        const __m256i on = _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(x, lastX), x),
                                            _mm256_cmpeq_epi32(_mm256_min_epu32(y, lastY), y));
        const int mask = _mm256_movemask_ps(_mm256_castsi256_ps(on));
        if (mask == 0)
            continue;
        __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(y, down), x);
        const __m256i first =
            _mm256_permutevar8x32_epi32(at, _mm256_set1_epi32(__builtin_ctz(mask)));
        at = _mm256_blendv_epi8(first, at, on);
        uint32_t offsets[8];
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(offsets), at);
        for (int k = 0; k < 8; ++k)
            pixels[offsets[k]] = c;
    }
    for (; i < count; ++i)
        t.Plot(points[i].x, points[i].y, c);
}

} // namespace circlebench::detail

#endif
