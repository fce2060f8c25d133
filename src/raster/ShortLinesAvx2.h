// A batch of short lines, four at a time in AVX2 lanes: the work of a line of
// a few pixels is mostly its set-up (its extents, its octant, whether it is
// inside), which costs a single walk more than its stores; four lines share
// each vector operation of it, and then Bresenham's step for all four. Only
// for groups whose four lines are all short and wholly inside the canvas;
// any other group goes to the single path, line by line. Internal to
// src/raster.
#pragma once

#include "CpuPaths.h"

#ifdef CIRCLEBENCH_X86_PATHS

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <circlebench/CColor.h>
#include "ShortLine.h"
#include "Target.h"

namespace circlebench::detail {

using Line4 = int64_t __attribute__((vector_size(4 * sizeof(int64_t))));

// The lines of a group are drawn in one pass, so in a group their pixels are
// stored interleaved: with one colour for the whole batch, the picture is the
// same as line by line. A line that has run out of steps stores its last pixel
// again until the longest of the four is done.
// Line is four ints, x0, y0, x1, y1, in that order and nothing else.
template <typename Line, typename Single>
__attribute__((target("avx2"))) void ShortLinesAvx2(const Target& t, const Line* lines,
                                                    size_t count, CColor c, Single single)
{
    static_assert(sizeof(Line) == 4 * sizeof(int) && std::is_standard_layout_v<Line> &&
                      offsetof(Line, x0) == 0 && offsetof(Line, y0) == sizeof(int) &&
                      offsetof(Line, x1) == 2 * sizeof(int) &&
                      offsetof(Line, y1) == 3 * sizeof(int),
                  "a line is read as four ints: x0, y0, x1, y1");
    const Line4 zero{}, w = zero + t.w, h = zero + t.h, stride = zero + t.stride;
    const Line4 most = zero + kShortLine;
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Line* l = lines + i;
        // The four lines as four rows of a 4 x 4 matrix of ints, turned so
        // that each register holds one coordinate of all four, widened.
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + 1));
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + 2));
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + 3));
        const __m128i ab01 = _mm_unpacklo_epi32(a, b), ef01 = _mm_unpacklo_epi32(e, f);
        const __m128i ab23 = _mm_unpackhi_epi32(a, b), ef23 = _mm_unpackhi_epi32(e, f);
        const Line4 x0 = Line4(_mm256_cvtepi32_epi64(_mm_unpacklo_epi64(ab01, ef01)));
        const Line4 y0 = Line4(_mm256_cvtepi32_epi64(_mm_unpackhi_epi64(ab01, ef01)));
        const Line4 x1 = Line4(_mm256_cvtepi32_epi64(_mm_unpacklo_epi64(ab23, ef23)));
        const Line4 y1 = Line4(_mm256_cvtepi32_epi64(_mm_unpackhi_epi64(ab23, ef23)));
        const Line4 dx = x1 - x0, dy = y1 - y0;
        const Line4 left = dx < 0, up = dy < 0; // all ones where the line goes that way
        const Line4 adx = (dx ^ left) - left, ady = (dy ^ up) - up;
        // Long lines and lines that leave the canvas have paths of their own,
        // and a line from a point to itself draws nothing. A row takes the
        // same walk, its minor axis never moving.
        const Line4 fast = (adx <= most) & (ady <= most) & ((adx | ady) != 0) & (x0 >= 0) &
                           (x0 < w) & (y0 >= 0) & (y0 < h) & (x1 >= 0) & (x1 < w) & (y1 >= 0) &
                           (y1 < h);
        if ((fast[0] & fast[1] & fast[2] & fast[3]) == 0) {
            for (int k = 0; k < 4; ++k)
                single(l[k]);
            continue;
        }
        const Line4 xMajor = adx >= ady;
        const Line4 da = (adx & xMajor) | (ady & ~xMajor), db = (ady & xMajor) | (adx & ~xMajor);
        const Line4 xStep = (1 ^ left) - left, yStep = (stride ^ up) - up;
        const Line4 major = (xStep & xMajor) | (yStep & ~xMajor);
        const Line4 minor = (yStep & xMajor) | (xStep & ~xMajor);
        const Line4 errStep = 2 * db, errBack = 2 * da;
        // y0 and the stride are below 2^31 and not negative: one 32 x 32 bit
        // multiply a lane gives their product exactly.
        Line4 at = Line4(_mm256_mul_epu32(__m256i(y0), __m256i(stride))) + x0, err = -da;
        int64_t steps = da[0];
        for (int k = 1; k < 4; ++k)
            steps = da[k] > steps ? da[k] : steps;
        for (int64_t s = 1;; ++s) {
            t.pixels[at[0]] = c;
            t.pixels[at[1]] = c;
            t.pixels[at[2]] = c;
            t.pixels[at[3]] = c;
            if (s > steps)
                break;
            // LinePlan.h's error step: b moves where the error reaches 0.
            err += errStep;
            const Line4 moves = err >= 0;
            err -= errBack & moves;
            at += (major + (minor & moves)) & (s <= da);
        }
    }
    for (; i < count; ++i)
        single(lines[i]);
}

} // namespace circlebench::detail

#endif
