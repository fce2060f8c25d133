// A polygon edge walked down the rows, for FillTriangle and FillPolygon.
//
// Corners are on the pixel grid and row y is sampled at y + 1/2, so an edge
// from (xt, yt) down to (xb, yb), yt < yb, crosses the rows yt <= y < yb, and
// in row y = yt + k at
//   X = xt + (2k + 1) dx / (2 dy),   dx = xb - xt, dy = yb - yt.
// A centre x + 1/2 on or right of X has the edge on its left: the first such
// pixel is ceil(X - 1/2) = xt + floor(((2k + 1) dx + dy - 1) / (2 dy)). Its
// numerator passes 64 bits for far-apart corners, so the first row is set up
// in 128 bits; from there each row adds 2 dx to the numerator, which is a
// quotient step and a remainder step, as in Bresenham's walk, and exact.
// Internal to src/raster.
#pragma once

#include <cstdint>
#include <utility>

#include "WideSigned.h"

namespace circlebench::detail {

struct Edge {
    int64_t x;    // the first pixel of this row with the edge on its left
    int64_t rem;  // the numerator's remainder, in [0, den)
    int64_t den;  // 2 dy
    int64_t step; // floor(2 dx / den)
    int64_t more; // 2 dx - step * den, in [0, den)
    int64_t y;    // the first row to draw
    int64_t end;  // the row past the last
    int dir;      // +1 for an edge that runs down, -1 for one that runs up

    void Next()
    {
        x += step;
        rem += more;
        const bool carry = rem >= den;
        x += carry;
        rem -= carry ? den : 0;
    }

    // The edge from (x0, y0) to (x1, y1) in the rows from first on; false when
    // it is horizontal or crosses none of the rows first..last - 1.
    bool SetUp(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t first, int64_t last)
    {
        dir = 1;
        if (y1 < y0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
            dir = -1;
        }
        y = y0 > first ? y0 : first;
        end = y1 < last ? y1 : last;
        if (y >= end)
            return false;
        const int64_t dx = x1 - x0, dy = y1 - y0;
        den = 2 * dy;
        // 2 dx over 2 dy: the quotient of dx over dy, rounded down, and twice
        // what that leaves.
        step = dx / dy - (dx % dy < 0 ? 1 : 0);
        more = 2 * (dx - step * dy);
        const S128 n = Product(2 * (y - y0) + 1, dx) + Signed(dy - 1);
        int64_t q = 0;
        uint64_t r = 0;
        FloorDivClamped(n, static_cast<uint64_t>(den), INT64_MIN, INT64_MAX, q, r);
        x = x0 + q;
        rem = static_cast<int64_t>(r);
        return true;
    }
};

} // namespace circlebench::detail
