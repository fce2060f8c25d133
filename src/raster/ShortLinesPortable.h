// A batch of short lines, four at a time in the vector lanes that every
// processor of its kind has (SSE2 on x86-64, NEON on ARM), written with the
// compiler's vector extensions rather than one processor's instructions: the
// portable twin of ShortLinesAvx2x8.h, for processors without AVX2 and for
// the portable level. The set-up of a short line (its extents, its octant,
// whether it is inside) costs more than its stores; four lines share each
// operation of it. The pixel offsets are worked out in 32 bits, which the
// caller allows only where every offset on the canvas fits.
//
// A group of four is drawn here only when all its lines are short and
// inside, and their lengths are near enough (as ShortLinesAvx512.h says); any
// other group, and the last few lines of the batch, go to the single path,
// line by line. Internal to src/raster.
#pragma once

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__SSE2__) || defined(__ARM_NEON))
#define CIRCLEBENCH_PORTABLE_LANES 1
#endif

#ifdef CIRCLEBENCH_PORTABLE_LANES

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <circlebench/CColor.h>
#include "ShortLine.h"
#include "Target.h"

namespace circlebench::detail {

using Lanes4 = int32_t __attribute__((vector_size(4 * sizeof(int32_t))));
using Unsigned4 = uint32_t __attribute__((vector_size(4 * sizeof(uint32_t))));

// Whether any lane is set: one instruction where the processor has it.
inline bool AnyLane(Lanes4 v)
{
#ifdef __SSE2__
    return _mm_movemask_ps(_mm_castsi128_ps(__m128i(v))) != 0;
#else
    return (v[0] | v[1] | v[2] | v[3]) != 0;
#endif
}

// The four lines' x0, y0, x1 and y1, each in a register of its own: the
// lines as rows of a 4 x 4 matrix, turned.
template <typename Line> void Ends(const Line* l, Lanes4& x0, Lanes4& y0, Lanes4& x1, Lanes4& y1)
{
    static_assert(sizeof(Line) == 4 * sizeof(int) && std::is_standard_layout_v<Line> &&
                      offsetof(Line, x0) == 0 && offsetof(Line, y0) == sizeof(int) &&
                      offsetof(Line, x1) == 2 * sizeof(int) &&
                      offsetof(Line, y1) == 3 * sizeof(int),
                  "a line is read as four ints: x0, y0, x1, y1");
#ifdef __SSE2__
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + 1));
    const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + 2));
    const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + 3));
    const __m128i ab01 = _mm_unpacklo_epi32(a, b), ef01 = _mm_unpacklo_epi32(e, f);
    const __m128i ab23 = _mm_unpackhi_epi32(a, b), ef23 = _mm_unpackhi_epi32(e, f);
    x0 = Lanes4(_mm_unpacklo_epi64(ab01, ef01));
    y0 = Lanes4(_mm_unpackhi_epi64(ab01, ef01));
    x1 = Lanes4(_mm_unpacklo_epi64(ab23, ef23));
    y1 = Lanes4(_mm_unpackhi_epi64(ab23, ef23));
#else
    x0 = Lanes4{l[0].x0, l[1].x0, l[2].x0, l[3].x0};
    y0 = Lanes4{l[0].y0, l[1].y0, l[2].y0, l[3].y0};
    x1 = Lanes4{l[0].x1, l[1].x1, l[2].x1, l[3].x1};
    y1 = Lanes4{l[0].y1, l[1].y1, l[2].y1, l[3].y1};
#endif
}

// As in ShortLinesAvx2.h, the lines of a group are drawn in one pass, their
// pixels interleaved, which with one colour gives the same picture; a line
// that has run out of steps stores its last pixel again.
// Line is four ints, x0, y0, x1, y1.
template <typename Line, typename Single>
void ShortLinesPortable(const Target& t, const Line* lines, size_t count, CColor c, Single single)
{
    const Unsigned4 lastX = Unsigned4{} + static_cast<uint32_t>(t.w - 1);
    const Unsigned4 lastY = Unsigned4{} + static_cast<uint32_t>(t.h - 1);
    const Lanes4 zero{}, down = zero + static_cast<int32_t>(t.stride);
    const Lanes4 most = zero + static_cast<int32_t>(kShortLine);
    // Kept in a register: a pixel's bytes may alias the Target, as far as
    // the compiler knows.
    CColor* const pixels = t.pixels;
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Line* l = lines + i;
        Lanes4 x0, y0, x1, y1;
        Ends(l, x0, y0, x1, y1);
        // Both ends on the canvas (unsigned, so a negative end is far off)
        // before anything else, so that no difference below can overflow.
        const Lanes4 outside = (Unsigned4(x0) > lastX) | (Unsigned4(x1) > lastX) |
                               (Unsigned4(y0) > lastY) | (Unsigned4(y1) > lastY);
        if (AnyLane(outside)) {
            for (int k = 0; k < 4; ++k)
                single(l[k]);
            continue;
        }
        const Lanes4 dx = x1 - x0, dy = y1 - y0;
        const Lanes4 left = dx < 0, up = dy < 0; // all ones where the line goes that way
        const Lanes4 adx = (dx ^ left) - left, ady = (dy ^ up) - up;
        const Lanes4 xMajor = adx >= ady;
        const Lanes4 da = (adx & xMajor) | (ady & ~xMajor), db = (ady & xMajor) | (adx & ~xMajor);
        // Long, a point, or lengths far from the first line's.
        const Lanes4 first = zero + da[0];
        const Lanes4 slow =
            (da > most) | (da == 0) | (first > da + da + 1) | (da > first + first + 1);
        if (AnyLane(slow)) {
            for (int k = 0; k < 4; ++k)
                single(l[k]);
            continue;
        }
        const Lanes4 xStep = (1 ^ left) - left, yStep = (down ^ up) - up;
        const Lanes4 major = (xStep & xMajor) | (yStep & ~xMajor);
        const Lanes4 minor = (yStep & xMajor) | (xStep & ~xMajor);
        const Lanes4 errStep = db + db, errBack = da + da;
        Lanes4 at = y0 * down + x0, err = -da;
        int32_t steps = da[0];
        for (int k = 1; k < 4; ++k)
            steps = da[k] > steps ? da[k] : steps;
        for (int32_t s = 1;; ++s) {
            uint32_t offsets[4];
#ifdef __SSE2__
            // Through memory: four loads cost less than SSE2's shuffles.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(offsets), __m128i(at));
#else
            std::memcpy(offsets, &at, sizeof offsets);
#endif
            for (int k = 0; k < 4; ++k)
                pixels[offsets[k]] = c;
            if (s > steps)
                break;
            // LinePlan.h's error step: b moves where the error reaches 0.
            err += errStep;
            const Lanes4 moves = err >= 0;
            err -= errBack & moves;
            at += (major + (minor & moves)) & (zero + s <= da);
        }
    }
    for (; i < count; ++i)
        single(lines[i]);
}

} // namespace circlebench::detail

#endif
