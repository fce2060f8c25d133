// A batch of short lines, eight at a time in AVX2's 32-bit lanes: the same
// plan as ShortLinesAvx512.h's sixteen, for the many processors without
// AVX-512. ShortLinesAvx2.h's four 64-bit lanes spent most of a line's time
// widening its ends and working in lanes twice the size the offsets need;
// here the pixel offsets are worked out in 32 bits, which the caller allows
// only where every offset on the canvas fits.
//
// A group of eight is drawn here only when all its lines are short and
// inside, and their lengths are near enough (as ShortLinesAvx512.h says); any
// other group, and the last few lines of the batch, go four at a time to
// ShortLinesAvx2.h, which sends what it cannot draw to the single path.
// Internal to src/raster.
#pragma once

#include "CpuPaths.h"

#ifdef CIRCLEBENCH_X86_PATHS

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include <circlebench/CColor.h>
#include "ShortLine.h"
#include "ShortLinesAvx2.h"
#include "Target.h"

namespace circlebench::detail {

// As in ShortLinesAvx2.h, the lines of a group are drawn in one pass, their
// pixels interleaved, which with one colour gives the same picture; a line
// that has run out of steps stores its last pixel again.
template <typename Line, typename Single>
__attribute__((target("avx2"))) void ShortLinesAvx2x8(const Target& t, const Line* lines,
                                                      size_t count, CColor c, Single single)
{
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1);
    const __m256i lastX = _mm256_set1_epi32(static_cast<int>(t.w - 1));
    const __m256i lastY = _mm256_set1_epi32(static_cast<int>(t.h - 1));
    const __m256i down = _mm256_set1_epi32(static_cast<int>(t.stride));
    const __m256i most = _mm256_set1_epi32(kShortLine);
    // Kept in a register: a pixel's bytes may alias the Target, as far as
    // the compiler knows.
    CColor* const pixels = t.pixels;
    // Each group's lines are read before the group ahead of it stores its
    // pixels: see ShortLinesAvx512.h.
    __m256i nextA = zero, nextB = zero, nextE = zero, nextF = zero;
    if (count >= 8) {
        nextA = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lines));
        nextB = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lines + 2));
        nextE = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lines + 4));
        nextF = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lines + 6));
    }
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const Line* l = lines + i;
        const __m256i a = nextA, b = nextB, e = nextE, f = nextF;
        const Line* next = i + 16 <= count ? l + 8 : l;
        nextA = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(next));
        nextB = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(next + 2));
        nextE = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(next + 4));
        nextF = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(next + 6));
        // Two lines to a register, one to each half: the 4 x 4 turn within
        // each half gives each coordinate of lines 0, 2, 4, 6 in the low half
        // and of 1, 3, 5, 7 in the high one, the same order for all four.
        const __m256i ab01 = _mm256_unpacklo_epi32(a, b), ef01 = _mm256_unpacklo_epi32(e, f);
        const __m256i ab23 = _mm256_unpackhi_epi32(a, b), ef23 = _mm256_unpackhi_epi32(e, f);
        const __m256i x0 = _mm256_unpacklo_epi64(ab01, ef01);
        const __m256i y0 = _mm256_unpackhi_epi64(ab01, ef01);
        const __m256i x1 = _mm256_unpacklo_epi64(ab23, ef23);
        const __m256i y1 = _mm256_unpackhi_epi64(ab23, ef23);
        // Both ends on the canvas: v <= last unsigned, so a negative end is
        // far off; which also keeps the differences below from overflowing.
        const __m256i inside =
            _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(x0, lastX), x0),
                                              _mm256_cmpeq_epi32(_mm256_min_epu32(x1, lastX), x1)),
                             _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(y0, lastY), y0),
                                              _mm256_cmpeq_epi32(_mm256_min_epu32(y1, lastY), y1)));
        const __m256i dx = _mm256_sub_epi32(x1, x0), dy = _mm256_sub_epi32(y1, y0);
        const __m256i adx = _mm256_abs_epi32(dx), ady = _mm256_abs_epi32(dy);
        const __m256i xMajor = _mm256_cmpgt_epi32(_mm256_add_epi32(adx, one), ady);
        const __m256i da = _mm256_blendv_epi8(ady, adx, xMajor);
        const __m256i db = _mm256_blendv_epi8(adx, ady, xMajor);
        // Long, a point, or lengths far from the first line's: as in
        // ShortLinesAvx512.h, none more than about twice the first's, nor
        // less than about half of it.
        const __m256i first = _mm256_broadcastd_epi32(_mm256_castsi256_si128(da));
        const __m256i twiceAndOne = _mm256_add_epi32(_mm256_add_epi32(da, da), one);
        const __m256i firstTwiceAndOne = _mm256_add_epi32(_mm256_add_epi32(first, first), one);
        __m256i slow = _mm256_or_si256(_mm256_cmpgt_epi32(da, most), _mm256_cmpeq_epi32(da, zero));
        slow = _mm256_or_si256(slow, _mm256_cmpgt_epi32(first, twiceAndOne));
        slow = _mm256_or_si256(slow, _mm256_cmpgt_epi32(da, firstTwiceAndOne));
        if (_mm256_movemask_epi8(_mm256_andnot_si256(slow, inside)) != -1) {
            ShortLinesAvx2(t, l, 8, c, single);
            continue;
        }
        // The steps of each axis in its direction; sign gives 0 where the
        // line does not move along it, a step that is then never taken.
        const __m256i xStep = _mm256_sign_epi32(one, dx), yStep = _mm256_sign_epi32(down, dy);
        const __m256i major = _mm256_blendv_epi8(yStep, xStep, xMajor);
        const __m256i minor = _mm256_blendv_epi8(xStep, yStep, xMajor);
        const __m256i errStep = _mm256_add_epi32(db, db), errBack = _mm256_add_epi32(da, da);
        __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(y0, down), x0);
        __m256i err = _mm256_sub_epi32(zero, da);
        __m256i s = one;
        uint32_t offsets[8];
        for (;;) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(offsets), at);
            for (int k = 0; k < 8; ++k)
                pixels[offsets[k]] = c;
            const __m256i done = _mm256_cmpgt_epi32(s, da);
            if (_mm256_movemask_epi8(done) == -1)
                break;
            // LinePlan.h's error step: b moves where the error reaches 0.
            err = _mm256_add_epi32(err, errStep);
            const __m256i moves = _mm256_cmpgt_epi32(err, _mm256_sub_epi32(zero, one));
            err = _mm256_sub_epi32(err, _mm256_and_si256(errBack, moves));
            const __m256i step = _mm256_add_epi32(major, _mm256_and_si256(minor, moves));
            at = _mm256_add_epi32(at, _mm256_andnot_si256(done, step));
            s = _mm256_add_epi32(s, one);
        }
    }
    ShortLinesAvx2(t, lines + i, count - i, c, single);
}

} // namespace circlebench::detail

#endif
