// Which pixels the midpoint circle lights, decided per pixel with no walk at
// all: folded into the first octant as offsets (x, y) with x <= y, a pixel is
// on the circle when y is the largest value with 4x^2 + (2y-1)^2 <= 4r^2.
// The tests' own exact arithmetic keeps it exact for any int centre and radius;
// shortcuts that give the same answers (a test holds them to it) skip most of
// that arithmetic.
#pragma once

#include <cstdint>

#include "ExactArithmetic.h"

// The test on a folded pixel (x <= y) in the digits alone.
inline bool OnMidpointOctantByDigits(uint64_t x, uint64_t y, uint64_t r)
{
    const uint64_t below = y == 0 ? 1 : 2 * y - 1; // |2y - 1|
    const Digits r2 = SchoolbookMul(2 * r, 2 * r);
    const Digits x2 = SchoolbookMul(2 * x, 2 * x);
    return Compare(Add(x2, SchoolbookMul(below, below)), r2) <= 0 &&
           Compare(Add(x2, SchoolbookMul(2 * y + 1, 2 * y + 1)), r2) > 0;
}

// The same test, sooner where it can be: with every term below 2^31, each
// square is below 2^62 and each sum of two below 2^63, exact in 64 bits. Most
// pixels of a large circle's box lie far from it: in doubles each sum is within
// a relative 2^-50 of the truth, so a sum off 4r^2 by more than 2^-40 of it
// settles the test, and only the pixels near the circle need the digits.
inline bool OnMidpointOctant(uint64_t x, uint64_t y, uint64_t r)
{
    const uint64_t below = y == 0 ? 1 : 2 * y - 1;
    const uint64_t above = 2 * y + 1;
    if (2 * r < (uint64_t{1} << 31) && above < (uint64_t{1} << 31)) {
        const uint64_t r2 = 4 * r * r, x2 = 4 * x * x;
        return x2 + below * below <= r2 && x2 + above * above > r2;
    }
    const double dr2 = 4.0 * static_cast<double>(r) * static_cast<double>(r);
    const double dx2 = 4.0 * static_cast<double>(x) * static_cast<double>(x);
    const auto dBelow = static_cast<double>(below), dAbove = static_cast<double>(above);
    const double margin = dr2 * 0x1p-40;
    if (dx2 + dBelow * dBelow > dr2 + margin || dx2 + dAbove * dAbove < dr2 - margin)
        return false;
    return OnMidpointOctantByDigits(x, y, r);
}

inline bool OnMidpointCircle(int64_t cx, int64_t cy, int64_t r, int64_t px, int64_t py)
{
    if (r < 0)
        return false;
    const uint64_t a = static_cast<uint64_t>(px < cx ? cx - px : px - cx);
    const uint64_t b = static_cast<uint64_t>(py < cy ? cy - py : py - cy);
    if (r == 0) // the walk starts at y = r and plots the centre, below any midpoint
        return a == 0 && b == 0;
    return OnMidpointOctant(a < b ? a : b, a < b ? b : a, static_cast<uint64_t>(r));
}
