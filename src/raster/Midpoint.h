// The midpoint circle's step, for the walks that take it as it reads: the
// clipped walk and the small circles' table. The decision value d is four times
// the classic one, so it stays an integer: it starts at 5 - 4r and equals
// 4(x+1)^2 + (2y-1)^2 - 4r^2 at every step, with y the largest value for which
// 4x^2 + (2y-1)^2 <= 4r^2. (The walk inside the framebuffer takes the same step
// in a branch-free form of its own: see CircleInside.cpp.) Internal to
// src/raster.
#pragma once

namespace circlebench::detail {

template <typename Int> constexpr Int MidpointStart(Int r)
{
    return 5 - 4 * r;
}

// From offset x to x + 1: y moves in when the midpoint below it lies outside.
template <typename Int> constexpr void MidpointStep(Int x, Int& y, Int& d)
{
    if (d > 0) {
        --y;
        d -= 8 * y;
    }
    d += 8 * (x + 1) + 4;
}

} // namespace circlebench::detail
