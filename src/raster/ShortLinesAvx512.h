// A batch of short lines, sixteen at a time in AVX-512's 32-bit lanes. A line
// of a few pixels inside the canvas costs its set-up (its extents, its octant,
// whether it is inside) more than its stores: ShortLinesAvx2.h shares that
// set-up among four lines, this among sixteen, so that what is left per line
// is little more than its stores. The pixel offsets are worked out in 32 bits,
// which the caller allows only where every offset on the canvas fits.
//
// A group of sixteen is drawn here only when all its lines are short and
// inside, and their lengths are near enough that a short line does not spend
// long repeating its last pixel while the longest finishes; any other group,
// and the last few lines of the batch, go four at a time to ShortLinesAvx2.h,
// which sends what it cannot draw to the single path. Internal to src/raster.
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
__attribute__((target("avx512f"))) void ShortLinesAvx512(const Target& t, const Line* lines,
                                                         size_t count, CColor c, Single single)
{
    const __m512i zero = _mm512_setzero_si512(), one = _mm512_set1_epi32(1);
    const __m512i w = _mm512_set1_epi32(static_cast<int>(t.w));
    const __m512i h = _mm512_set1_epi32(static_cast<int>(t.h));
    const __m512i down = _mm512_set1_epi32(static_cast<int>(t.stride));
    const __m512i most = _mm512_set1_epi32(kShortLine);
    // Four lines to a register, x0, y0, x1, y1 each; the first permutes gather
    // one pair of coordinates of eight lines, the second of all sixteen.
    const __m512i ends0 =
        _mm512_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28, 1, 5, 9, 13, 17, 21, 25, 29);
    const __m512i ends1 = _mm512_add_epi32(ends0, _mm512_set1_epi32(2));
    const __m512i low = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23);
    const __m512i high = _mm512_add_epi32(low, _mm512_set1_epi32(8));
    // Kept in a register: a pixel's bytes may alias the Target, as far as
    // the compiler knows, which would have it read t.pixels again after
    // every group's stores.
    CColor* const pixels = t.pixels;
    // Each group's lines are read before the group ahead of it stores its
    // pixels. Read after those stores, whose addresses come late, the reads
    // could be held until the stores were known not to overlap them: on the
    // machine measured, a run then often settled into a mode half as slow
    // again, from one run to the next at random.
    __m512i nextA = zero, nextB = zero, nextE = zero, nextF = zero;
    if (count >= 16) {
        nextA = _mm512_loadu_si512(lines), nextB = _mm512_loadu_si512(lines + 4);
        nextE = _mm512_loadu_si512(lines + 8), nextF = _mm512_loadu_si512(lines + 12);
    }
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const Line* l = lines + i;
        const __m512i a = nextA, b = nextB, e = nextE, f = nextF;
        const Line* next = i + 32 <= count ? l + 16 : l;
        nextA = _mm512_loadu_si512(next), nextB = _mm512_loadu_si512(next + 4);
        nextE = _mm512_loadu_si512(next + 8), nextF = _mm512_loadu_si512(next + 12);
        const __m512i ab0 = _mm512_permutex2var_epi32(a, ends0, b);
        const __m512i ef0 = _mm512_permutex2var_epi32(e, ends0, f);
        const __m512i ab1 = _mm512_permutex2var_epi32(a, ends1, b);
        const __m512i ef1 = _mm512_permutex2var_epi32(e, ends1, f);
        const __m512i x0 = _mm512_permutex2var_epi32(ab0, low, ef0);
        const __m512i y0 = _mm512_permutex2var_epi32(ab0, high, ef0);
        const __m512i x1 = _mm512_permutex2var_epi32(ab1, low, ef1);
        const __m512i y1 = _mm512_permutex2var_epi32(ab1, high, ef1);
        // Both ends on the canvas (unsigned, so a negative end is far off),
        // which also keeps the differences below from overflowing; then
        // short, and not a point.
        __mmask16 fast = _mm512_cmplt_epu32_mask(x0, w);
        fast = _mm512_mask_cmplt_epu32_mask(fast, x1, w);
        fast = _mm512_mask_cmplt_epu32_mask(fast, y0, h);
        fast = _mm512_mask_cmplt_epu32_mask(fast, y1, h);
        const __m512i dx = _mm512_sub_epi32(x1, x0), dy = _mm512_sub_epi32(y1, y0);
        const __mmask16 left = _mm512_cmplt_epi32_mask(dx, zero);
        const __mmask16 up = _mm512_cmplt_epi32_mask(dy, zero);
        const __m512i adx = _mm512_mask_sub_epi32(dx, left, zero, dx);
        const __m512i ady = _mm512_mask_sub_epi32(dy, up, zero, dy);
        fast = _mm512_mask_cmple_epi32_mask(fast, adx, most);
        fast = _mm512_mask_cmple_epi32_mask(fast, ady, most);
        fast =
            _mm512_mask_test_epi32_mask(fast, _mm512_or_si512(adx, ady), _mm512_or_si512(adx, ady));
        const __mmask16 xMajor = _mm512_cmpge_epi32_mask(adx, ady);
        const __m512i da = _mm512_mask_blend_epi32(xMajor, ady, adx);
        const __m512i db = _mm512_mask_blend_epi32(xMajor, adx, ady);
        // Lengths near enough: none more than about twice the first line's,
        // nor less than about half of it, so that the group stores at most
        // four times the pixels it draws, and mostly far fewer.
        const __m512i first = _mm512_permutex2var_epi32(da, zero, da);
        const __m512i twiceAndOne = _mm512_add_epi32(_mm512_add_epi32(da, da), one);
        fast = _mm512_mask_cmple_epi32_mask(fast, first, twiceAndOne);
        fast = _mm512_mask_cmple_epi32_mask(fast, da,
                                            _mm512_add_epi32(_mm512_add_epi32(first, first), one));
        if (fast != 0xFFFF) {
            ShortLinesAvx2(t, l, 16, c, single);
            continue;
        }
        const __m512i xStep = _mm512_mask_blend_epi32(left, one, _mm512_sub_epi32(zero, one));
        const __m512i yStep = _mm512_mask_blend_epi32(up, down, _mm512_sub_epi32(zero, down));
        const __m512i major = _mm512_mask_blend_epi32(xMajor, yStep, xStep);
        const __m512i minor = _mm512_mask_blend_epi32(xMajor, xStep, yStep);
        const __m512i errStep = _mm512_add_epi32(db, db), errBack = _mm512_add_epi32(da, da);
        __m512i at = _mm512_add_epi32(_mm512_mullo_epi32(y0, down), x0);
        __m512i err = _mm512_sub_epi32(zero, da);
        __m512i s = one;
        uint32_t offsets[16];
        for (;;) {
            _mm512_storeu_si512(offsets, at);
            for (int k = 0; k < 16; ++k)
                pixels[offsets[k]] = c;
            if (_mm512_cmpgt_epi32_mask(s, da) == 0xFFFF)
                break;
            // LinePlan.h's error step: b moves where the error reaches 0.
            err = _mm512_add_epi32(err, errStep);
            const __mmask16 moves = _mm512_cmpge_epi32_mask(err, zero);
            err = _mm512_mask_sub_epi32(err, moves, err, errBack);
            const __m512i step = _mm512_mask_add_epi32(major, moves, major, minor);
            at = _mm512_mask_add_epi32(at, _mm512_cmple_epi32_mask(s, da), at, step);
            s = _mm512_add_epi32(s, one);
        }
    }
    ShortLinesAvx2(t, lines + i, count - i, c, single);
}

} // namespace circlebench::detail

#endif
