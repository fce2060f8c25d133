// Every small circle's walk, worked out at compile time by the midpoint step:
// for each radius up to kSmallCircle, how many steps it takes and its y at
// each. Internal to src/raster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include <circlebench/CColor.h>
#include "CircleInside.h"
#include "Inlining.h"
#include "Midpoint.h"

namespace circlebench::detail {

constexpr int kMaxSteps = kSmallCircle; // a walk of radius r >= 1 takes at most r steps

struct SmallCircles {
    int32_t steps[kSmallCircle + 1];
    int32_t y[kSmallCircle + 1][kMaxSteps];
};

constexpr SmallCircles MakeSmallCircles()
{
    SmallCircles t{};
    for (int r = 0; r <= kSmallCircle; ++r) {
        int n = 0;
        for (int x = 0, y = r, d = MidpointStart(r); x <= y; ++x) {
            t.y[r][n++] = y;
            MidpointStep(x, y, d);
        }
        t.steps[r] = n;
    }
    return t;
}

constexpr SmallCircles kSmall = MakeSmallCircles();

// The distinct pixels of the circle of radius R, as offsets from its centre in
// address order (row dy, then column dx): the walk's eight mirror images
// coincide on its first step and on the diagonal, so there are fewer pixels
// than stores.
struct SmallCirclePixels {
    int n;
    int dx[8 * kMaxSteps];
    int dy[8 * kMaxSteps];
};

constexpr SmallCirclePixels PixelsOf(int r)
{
    SmallCirclePixels p{};
    // The rows from the top, and in each the columns from the left: a pixel
    // (dx, dy) is the circle's when some step x has it among its eight images.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            bool on = false;
            for (int x = 0; x < kSmall.steps[r]; ++x) {
                const int y = kSmall.y[r][x];
                const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
                on = on || (ax == x && ay == y) || (ax == y && ay == x);
            }
            if (on) {
                p.dx[p.n] = dx;
                p.dy[p.n] = dy;
                ++p.n;
            }
        }
    return p;
}

template <int R> constexpr SmallCirclePixels kPixelsOf = PixelsOf(R);

// Radius 1's four pixels are stored as 32-bit words: copied as the struct,
// inlined into the batch's loop beside the other radii, GCC split the colour
// into its bytes there and stored one of the four a byte at a time. The larger
// radii keep the struct copy, whose neighbouring pixels GCC merges into wider
// stores.
template <int R, size_t... I>
RASTER_INLINE void SmallCirclePixelsAt(CColor* centre, ptrdiff_t stride, CColor c,
                                       std::index_sequence<I...> /*pixels*/)
{
    if constexpr (R == 1) {
        uint32_t word;
        std::memcpy(&word, &c, sizeof word);
        (std::memcpy(static_cast<void*>(centre + kPixelsOf<R>.dy[I] * stride + kPixelsOf<R>.dx[I]),
                     &word, sizeof word),
         ...);
    } else {
        ((centre[kPixelsOf<R>.dy[I] * stride + kPixelsOf<R>.dx[I]] = c), ...);
    }
}

// A circle of radius R about centre, each of its pixels stored once, in address
// order: no loop, and each address the centre, a constant times the stride and
// a constant.
template <int R> RASTER_INLINE void SmallCircleAt(CColor* centre, ptrdiff_t stride, CColor c)
{
    SmallCirclePixelsAt<R>(centre, stride, c, std::make_index_sequence<kPixelsOf<R>.n>());
}

} // namespace circlebench::detail
