// A batch of points, sixteen at a time in AVX-512's 32-bit lanes: whether each
// is on the canvas and its pixel's offset, for all sixteen at once, then
// sixteen plain stores. The offsets are worked out in 32 bits, which the
// caller allows only where every offset on the canvas fits. Internal to
// src/raster.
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

// A point off the canvas stores, in its place, the pixel of the first point of
// its group that is on it: with one colour for the whole batch, a pixel the
// group draws anyway, so the picture is the same as point by point, and the
// stores need no branch. A group with no point on the canvas stores nothing.
// Point is two ints, x and y, in that order and nothing else.
template <typename Point>
__attribute__((target("avx512f"))) void PointsAvx512(const Target& t, const Point* points,
                                                     size_t count, CColor c)
{
    static_assert(sizeof(Point) == 2 * sizeof(int) && std::is_standard_layout_v<Point> &&
                      offsetof(Point, x) == 0 && offsetof(Point, y) == sizeof(int),
                  "a point is read as two ints: x, y");
    const __m512i zero = _mm512_setzero_si512();
    const __m512i w = _mm512_set1_epi32(static_cast<int>(t.w));
    const __m512i h = _mm512_set1_epi32(static_cast<int>(t.h));
    const __m512i down = _mm512_set1_epi32(static_cast<int>(t.stride));
    const __m512i xs = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    const __m512i ys = _mm512_add_epi32(xs, _mm512_set1_epi32(1));
    // Kept in a register: a pixel's bytes may alias the Target, as far as
    // the compiler knows.
    CColor* const pixels = t.pixels;
    // Each group's points are read before the group ahead of it stores: see
    // ShortLinesAvx512.h.
    __m512i nextA = zero, nextB = zero;
    if (count >= 16) {
        nextA = _mm512_loadu_si512(points);
        nextB = _mm512_loadu_si512(points + 8);
    }
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m512i a = nextA, b = nextB;
        const Point* next = i + 32 <= count ? points + i + 16 : points + i;
        nextA = _mm512_loadu_si512(next);
        nextB = _mm512_loadu_si512(next + 8);
        const __m512i x = _mm512_permutex2var_epi32(a, xs, b);
        const __m512i y = _mm512_permutex2var_epi32(a, ys, b);
        // Unsigned, so that a negative coordinate is far off.
        const __mmask16 on = _mm512_mask_cmplt_epu32_mask(_mm512_cmplt_epu32_mask(x, w), y, h);
        if (on == 0)
            continue;
        __m512i at = _mm512_add_epi32(_mm512_mullo_epi32(y, down), x);
        const __m512i first = _mm512_set1_epi32(__builtin_ctz(on));
        at = _mm512_mask_blend_epi32(on, _mm512_permutex2var_epi32(at, first, at), at);
        uint32_t offsets[16];
        _mm512_storeu_si512(offsets, at);
        for (int k = 0; k < 16; ++k)
            pixels[offsets[k]] = c;
    }
    for (; i < count; ++i)
        t.Plot(points[i].x, points[i].y, c);
}

} // namespace circlebench::detail

#endif
