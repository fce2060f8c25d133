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

#include <cstddef>
#include <cstdint>

#include <circlebench/CColor.h>
#include "ShortLine.h"
#include "Target.h"

namespace circlebench::detail {

using Line4 = int64_t __attribute__((vector_size(4 * sizeof(int64_t))));

// The lines of a group are drawn in one pass, so in a group their pixels are
// stored interleaved: with one colour for the whole batch, the picture is the
// same as line by line. A line that has run out of steps stores its last pixel
// again until the longest of the four is done.
template <typename Line, typename Single>
__attribute__((target("avx2"))) void ShortLinesAvx2(const Target& t, const Line* lines,
                                                    size_t count, CColor c, Single single)
{
    const Line4 zero{}, w = zero + t.w, h = zero + t.h, stride = zero + t.stride;
    const Line4 most = zero + kShortLine;
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Line* l = lines + i;
        const Line4 x0{l[0].x0, l[1].x0, l[2].x0, l[3].x0};
        const Line4 y0{l[0].y0, l[1].y0, l[2].y0, l[3].y0};
        const Line4 x1{l[0].x1, l[1].x1, l[2].x1, l[3].x1};
        const Line4 y1{l[0].y1, l[1].y1, l[2].y1, l[3].y1};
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
        Line4 at = y0 * stride + x0, err = -da;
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
