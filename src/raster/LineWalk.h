// The walk along a line's pixels once clipping has chosen where it starts:
// Run plots a pixel and the n after it, given the error term of the first.
// Internal to src/raster.
#pragma once

#include <cstddef>
#include <cstdint>

#include <circlebench/CColor.h>
#include "Ink.h"

namespace circlebench::detail {

// One axis of the line as the walk sees it: start, direction, extent, how far
// apart neighbouring framebuffer cells lie on it, and how many cells it has.
struct Axis {
    int64_t start;
    int64_t sign;
    int64_t extent;
    ptrdiff_t stride;
    int64_t size;

    // The offsets k >= 0 for which start + sign * k lies on the framebuffer.
    bool Visible(int64_t& lo, int64_t& hi) const
    {
        if (sign >= 0) {
            lo = -start;
            hi = size - 1 - start;
        } else {
            lo = start - (size - 1);
            hi = start;
        }
        lo = lo < 0 ? 0 : lo;
        return lo <= hi;
    }
};

// Plots the pixel at p and the n pixels after it along major axis a, minor axis
// b moving as Bresenham's error term says. -2 da <= err < 0 before the first
// step; the pixels from p on must all lie on the framebuffer.
void Run(CColor* p, int64_t n, int64_t err, const Axis& a, const Axis& b, CColor c);

// Run's pixels, one at a time, in ink: for a blend, which puts each in once.
void RunInk(CColor* p, int64_t n, int64_t err, const Axis& a, const Axis& b, const Ink& ink);

} // namespace circlebench::detail
