// Rectangles. DrawRect outlines the rectangle with both corners included and
// takes its corners as given: with x0 > x1 it has no top and bottom edges, with
// y1 <= y0 + 1 no side edges. FillRect fills the half-open x0 <= x < x1,
// y0 <= y < y1. Rows are written as runs of contiguous words.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Raster.h"
#include "Target.h"

void DrawRect(int x0, int y0, int x1, int y1, CColor c)
{
    Target t;
    if (!Target::FromScreen(t))
        return;
    if (x0 <= x1) {
        t.Row(y0, x0, x1, c);
        t.Row(y1, x0, x1, c);
    }
    const int64_t top = static_cast<int64_t>(y0) + 1, bottom = static_cast<int64_t>(y1) - 1;
    t.Column(x0, top, bottom, c);
    t.Column(x1, top, bottom, c);
}

void FillRect(int x0, int y0, int x1, int y1, CColor c)
{
    Target t;
    if (!Target::FromScreen(t))
        return;
    const int64_t left = std::max<int64_t>(x0, 0), right = std::min<int64_t>(x1, t.w);
    const int64_t top = std::max<int64_t>(y0, 0), bottom = std::min<int64_t>(y1, t.h);
    if (left >= right || top >= bottom)
        return;
    // Full-width rows are one run of memory: fill them in one go.
    if (left == 0 && right == t.w) {
        FillPixels(t.At(0, top), static_cast<size_t>((bottom - top) * t.w), c);
        return;
    }
    for (int64_t y = top; y < bottom; ++y)
        FillPixels(t.At(left, y), static_cast<size_t>(right - left), c);
}
