// Which pixels the midpoint circle lights, decided per pixel with no walk at
// all: folded into the first octant as offsets (x, y) with x <= y, a pixel is
// on the circle when y is the largest value with 4x^2 + (2y-1)^2 <= 4r^2.
// The tests' own exact arithmetic keeps it exact for any int centre and radius.
#pragma once

#include <cstdint>

#include "ExactArithmetic.h"

inline bool OnMidpointCircle(int64_t cx, int64_t cy, int64_t r, int64_t px, int64_t py)
{
    if (r < 0)
        return false;
    const uint64_t a = static_cast<uint64_t>(px < cx ? cx - px : px - cx);
    const uint64_t b = static_cast<uint64_t>(py < cy ? cy - py : py - cy);
    if (r == 0) // the walk starts at y = r and plots the centre, below any midpoint
        return a == 0 && b == 0;
    const uint64_t x = a < b ? a : b;
    const uint64_t y = a < b ? b : a;
    const Digits r2 = SchoolbookMul(2 * static_cast<uint64_t>(r), 2 * static_cast<uint64_t>(r));
    const Digits x2 = SchoolbookMul(2 * x, 2 * x);
    const uint64_t below = y == 0 ? 1 : 2 * y - 1; // |2y - 1|
    return Compare(Add(x2, SchoolbookMul(below, below)), r2) <= 0 &&
           Compare(Add(x2, SchoolbookMul(2 * y + 1, 2 * y + 1)), r2) > 0;
}
