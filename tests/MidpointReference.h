// Which pixels the midpoint circle lights, decided per pixel with no walk at
// all: folded into the first octant as offsets (x, y) with x <= y, a pixel is
// on the circle when y is the largest value with 4x^2 + (2y-1)^2 <= 4r^2.
// 128-bit arithmetic keeps it exact for any int centre and radius.
#pragma once

#include <cstdint>

inline bool OnMidpointCircle(int64_t cx, int64_t cy, int64_t r, int64_t px, int64_t py)
{
    if (r < 0)
        return false;
    __int128 a = px - cx, b = py - cy;
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    if (r == 0) // the walk starts at y = r and plots the centre, below any midpoint
        return a == 0 && b == 0;
    const __int128 x = a < b ? a : b;
    const __int128 y = a < b ? b : a;
    const __int128 r2 = static_cast<__int128>(4) * r * r;
    return 4 * x * x + (2 * y - 1) * (2 * y - 1) <= r2 &&
           4 * x * x + (2 * y + 1) * (2 * y + 1) > r2;
}
