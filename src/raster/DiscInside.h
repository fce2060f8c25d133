// Discs wholly on the canvas, FillCircle's common case, without the clipping
// and the estimates that EllipseRows.h carries for the rest: each row's end
// from the last row's by the rule itself, x^2 + y^2 < r^2 + max(x, y) (terms
// below 2^63 for every int radius), and each row handed to span(p, n) once.
// Small discs have their rows from a table and their stores written out.
// Internal to src/raster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <circlebench/CColor.h>
#include "Blend.h"
#include "Inlining.h"

namespace circlebench::detail {

// Rows from the centre out: X falls as y grows, by as many steps in all as
// the radius.
template <typename Span> void DiscInside(CColor* centre, ptrdiff_t stride, int64_t r, Span span)
{
    const auto ur = static_cast<uint64_t>(r);
    const uint64_t r2 = ur * ur;
    uint64_t x = ur;
    span(centre - x, 2 * x + 1);
    CColor* up = centre;
    CColor* down = centre;
    for (uint64_t y = 1; y <= ur; ++y) {
        while (x * x + y * y >= r2 + (x > y ? x : y))
            --x;
        up -= stride;
        down += stride;
        span(up - x, 2 * x + 1);
        span(down - x, 2 * x + 1);
    }
}

constexpr int kSmallDisc = 8;

// The half-widths of the discs of radius 1 to kSmallDisc, row by row from the
// centre, from the same rule.
struct SmallDiscRows {
    uint8_t x[kSmallDisc + 1][kSmallDisc + 1];
};
constexpr SmallDiscRows MakeSmallDiscRows()
{
    SmallDiscRows rows{};
    for (int r = 1; r <= kSmallDisc; ++r)
        for (int y = 0; y <= r; ++y) {
            int x = r;
            while (x * x + y * y >= r * r + (x > y ? x : y))
                --x;
            rows.x[r][y] = static_cast<uint8_t>(x);
        }
    return rows;
}
constexpr SmallDiscRows kSmallDiscRows = MakeSmallDiscRows();
static_assert(kSmallDiscRows.x[1][0] == 1 && kSmallDiscRows.x[1][1] == 0,
              "the disc of radius 1 is a plus");

// A row of a small disc, 2 x + 1 <= 17 pixels, as a fixed few stores that may
// overlap: a call of the fill costs more than the row's own stores.
RASTER_INLINE void StoreShortRun(CColor* p, uint64_t x, CColor c)
{
    const CColor oct[8] = {c, c, c, c, c, c, c, c};
    const uint64_t n = 2 * x + 1;
    if (n >= 8) {
        std::memcpy(p, oct, sizeof oct);
        std::memcpy(p + (n >= 16 ? 8 : n - 8), oct, sizeof oct);
        std::memcpy(p + n - 8, oct, sizeof oct);
    } else if (n >= 4) {
        std::memcpy(p, oct, 4 * sizeof(CColor));
        std::memcpy(p + n - 4, oct, 4 * sizeof(CColor));
    } else {
        p[0] = c;
        p[n / 2] = c;
        p[n - 1] = c;
    }
}

// A small disc (radius 1 to kSmallDisc), its rows from the table: run(p, x)
// puts in the 2 x + 1 pixels from p on.
template <typename Run>
RASTER_INLINE void SmallDisc(CColor* centre, ptrdiff_t stride, int64_t r, Run run)
{
    const uint8_t* const rows = kSmallDiscRows.x[r];
    run(centre - rows[0], rows[0]);
    CColor* up = centre;
    CColor* down = centre;
    for (int64_t y = 1; y <= r; ++y) {
        const uint64_t x = rows[y];
        up -= stride;
        down += stride;
        run(up - x, x);
        run(down - x, x);
    }
}

} // namespace circlebench::detail
