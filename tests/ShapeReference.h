// Independent references for every drawing routine, written from the shapes'
// definitions rather than from the routines' code: the circle as a literal walk
// of its octant, the line from the closed form of its pixel at each step, and
// the rectangles as per-pixel predicates. Each one reports only the pixels that
// fall inside a w x h framebuffer. Shared by the unit tests and the fuzz target.
#pragma once

#include <algorithm>
#include <cstdint>

#include "ExactArithmetic.h"
#include "MidpointReference.h"

// The midpoint walk exactly as the algorithm reads, one step at a time, handing
// every visible mirror image to plot(px, py). It costs r / sqrt(2) steps, so it
// is for radii where that is affordable; 64-bit arithmetic keeps it exact up to
// INT_MAX.
template <typename Plot>
void WalkMidpointCircle(int w, int h, int64_t cx, int64_t cy, int64_t r, Plot plot)
{
    if (r < 0)
        return;
    auto put = [&](int64_t px, int64_t py) {
        if (px >= 0 && px < w && py >= 0 && py < h)
            plot(static_cast<int>(px), static_cast<int>(py));
    };
    int64_t x = 0, y = r, d = 5 - 4 * r;
    while (x <= y) {
        // A step whose rows and columns all miss the framebuffer plots nothing.
        const bool rows = (cy + y >= 0 && cy - y < h) || (cy + x >= 0 && cy - x < h);
        const bool cols = (cx + x >= 0 && cx - x < w) || (cx + y >= 0 && cx - y < w);
        if (rows && cols) {
            put(cx + x, cy + y), put(cx + x, cy - y), put(cx - x, cy + y), put(cx - x, cy - y);
            put(cx + y, cy + x), put(cx + y, cy - x), put(cx - y, cy + x), put(cx - y, cy - x);
        }
        if (d > 0) {
            --y;
            d -= 8 * y;
        }
        ++x;
        d += 8 * x + 4;
    }
}

// The line's pixels in closed form: at step i along the major axis the minor
// coordinate has moved floor(i * minor / major + 1/2) times, a tie moving on.
// Evaluated for each framebuffer cell on the major axis, in exact arithmetic of
// the tests' own.
template <typename Plot>
void ForEachLinePixel(int w, int h, int64_t x0, int64_t y0, int64_t x1, int64_t y1, Plot plot)
{
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const int64_t adx = dx * sx, ady = dy * sy;
    if (adx == 0 && ady == 0)
        return;
    const bool xMajor = adx >= ady;
    const uint64_t da = static_cast<uint64_t>(xMajor ? adx : ady);
    const uint64_t db = static_cast<uint64_t>(xMajor ? ady : adx);
    for (int cell = 0; cell < (xMajor ? w : h); ++cell) {
        const int64_t i = xMajor ? (cell - x0) * sx : (cell - y0) * sy;
        if (i < 0 || static_cast<uint64_t>(i) > da)
            continue;
        const auto m =
            static_cast<int64_t>(ExactMulAddDiv(2 * static_cast<uint64_t>(i), db, da, 2 * da));
        const int64_t other = xMajor ? y0 + sy * m : x0 + sx * m;
        if (other >= 0 && other < (xMajor ? h : w)) {
            if (xMajor)
                plot(cell, static_cast<int>(other));
            else
                plot(static_cast<int>(other), cell);
        }
    }
}

// The outline with both corners included, corners taken as given: rows y0 and
// y1 when x0 <= x1, columns x0 and x1 strictly between the rows.
inline bool OnOutline(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t px, int64_t py)
{
    const bool row = x0 <= x1 && px >= x0 && px <= x1 && (py == y0 || py == y1);
    const bool side = (px == x0 || px == x1) && py > y0 && py < y1;
    return row || side;
}

// The half-open box x0 <= x < x1, y0 <= y < y1.
inline bool InFill(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t px, int64_t py)
{
    return px >= x0 && px < x1 && py >= y0 && py < y1;
}

// The ellipse's pixels as its rule defines them, offsets (x, y) from the
// centre: ry^2 x^2 + rx^2 y^2 < rx^2 ry^2 + max(ry^2 |x|, rx^2 |y|), in the
// digits of ExactArithmetic.h. A zero radius leaves the segment of the
// centre's row or column, and the disc is the ellipse with equal radii.
inline bool InEllipse(int64_t rx, int64_t ry, int64_t x, int64_t y)
{
    const uint64_t ax = static_cast<uint64_t>(x < 0 ? -x : x);
    const uint64_t ay = static_cast<uint64_t>(y < 0 ? -y : y);
    if (rx < 0 || ry < 0)
        return false;
    if (rx == 0 || ry == 0)
        return ax <= static_cast<uint64_t>(rx) && ay <= static_cast<uint64_t>(ry);
    if (ax > static_cast<uint64_t>(rx) || ay > static_cast<uint64_t>(ry))
        return false; // and every product below stays within 128 bits
    const uint64_t a2 = static_cast<uint64_t>(rx) * static_cast<uint64_t>(rx);
    const uint64_t b2 = static_cast<uint64_t>(ry) * static_cast<uint64_t>(ry);
    if (rx < (1 << 15) && ry < (1 << 15)) // every term below 2^62: 64 bits are exact
        return b2 * ax * ax + a2 * ay * ay < a2 * b2 + std::max(b2 * ax, a2 * ay);
    const Digits lhs = Add(SchoolbookMul(b2, ax * ax), SchoolbookMul(a2, ay * ay));
    const Digits px = SchoolbookMul(b2, ax), qy = SchoolbookMul(a2, ay);
    const Digits rhs = Add(SchoolbookMul(a2, b2), Compare(px, qy) > 0 ? px : qy);
    return Compare(lhs, rhs) < 0;
}

// The outline: the pixels of the set with a 4-neighbour outside it. A segment
// is its own outline.
inline bool OnEllipse(int64_t rx, int64_t ry, int64_t x, int64_t y)
{
    if (!InEllipse(rx, ry, x, y))
        return false;
    if (rx == 0 || ry == 0)
        return true;
    return !InEllipse(rx, ry, x - 1, y) || !InEllipse(rx, ry, x + 1, y) ||
           !InEllipse(rx, ry, x, y - 1) || !InEllipse(rx, ry, x, y + 1);
}
