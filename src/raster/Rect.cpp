// Rectangles. DrawRect outlines the rectangle with both corners included and
// takes its corners as given: with x0 > x1 it has no top and bottom edges, with
// y1 <= y0 + 1 no side edges. FillRect fills the half-open x0 <= x < x1,
// y0 <= y < y1. Rows are written as runs of contiguous words.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <circlebench/Raster.h>
#include "Target.h"

namespace circlebench {

using namespace detail;

namespace {

// Rows of up to kNarrow pixels: there a call per row costs more than the row's
// own stores, so each row is a fixed handful of stores instead, which may
// overlap. Rows of 4 to 16 pixels take four 16-byte stores of four pixels, at
// 0, a, n - 4 - a and n - 4 (a is 4 from 8 pixels on, else 0); rows of 1 to 3
// take three single ones, at 0, n / 2 and n - 1.
constexpr int64_t kNarrow = 16;

void FillNarrow(CColor* top, ptrdiff_t stride, int64_t rows, ptrdiff_t n, CColor c)
{
    if (n < 4) {
        const ptrdiff_t mid = n / 2, last = n - 1;
        for (int64_t y = 0; y < rows; ++y) {
            CColor* const p = top + y * stride;
            p[0] = c;
            p[mid] = c;
            p[last] = c;
        }
        return;
    }
    const CColor quad[4] = {c, c, c, c};
    const ptrdiff_t a = n >= 8 ? 4 : 0, b = n - 4 - a, last = n - 4;
    for (int64_t y = 0; y < rows; ++y) {
        CColor* const p = top + y * stride;
        std::memcpy(p, quad, sizeof quad);
        std::memcpy(p + a, quad, sizeof quad);
        std::memcpy(p + b, quad, sizeof quad);
        std::memcpy(p + last, quad, sizeof quad);
    }
}

} // namespace

void DrawRect(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c)
{
    Target t;
    if (!Target::From(canvas, t))
        return;
    if (x0 <= x1) {
        t.Row(y0, x0, x1, c);
        t.Row(y1, x0, x1, c);
    }
    const int64_t top = static_cast<int64_t>(y0) + 1, bottom = static_cast<int64_t>(y1) - 1;
    t.Columns(x0, x1, top, bottom, c);
}

void FillRect(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c)
{
    Target t;
    if (!Target::From(canvas, t))
        return;
    const int64_t left = std::max<int64_t>(x0, 0), right = std::min<int64_t>(x1, t.w);
    const int64_t top = std::max<int64_t>(y0, 0), bottom = std::min<int64_t>(y1, t.h);
    if (left >= right || top >= bottom)
        return;
    // Full-width rows with nothing between them are one run of memory: fill
    // them in one go.
    if (left == 0 && right == t.w && t.stride == t.w) {
        FillPixels(t.At(0, top), static_cast<size_t>((bottom - top) * t.w), c);
        return;
    }
    if (right - left <= kNarrow) {
        FillNarrow(t.At(left, top), static_cast<ptrdiff_t>(t.stride), bottom - top,
                   static_cast<ptrdiff_t>(right - left), c);
        return;
    }
    for (int64_t y = top; y < bottom; ++y)
        FillPixels(t.At(left, y), static_cast<size_t>(right - left), c);
}

void DrawRect(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c, CBlendMode mode)
{
    Target t;
    Ink ink;
    if (!Target::From(canvas, t) || !Ink::From(c, mode, ink))
        return;
    if (!ink.blend) {
        DrawRect(canvas, x0, y0, x1, y1, ink.c);
        return;
    }
    // A rectangle one row high has one row, and one column wide one column:
    // each pixel in once.
    if (x0 <= x1) {
        t.Span(y0, x0, x1, ink);
        if (y1 != y0)
            t.Span(y1, x0, x1, ink);
    }
    int64_t lo, hi;
    if (!t.Rows(static_cast<int64_t>(y0) + 1, static_cast<int64_t>(y1) - 1, lo, hi))
        return;
    for (int64_t y = lo; y <= hi; ++y) {
        t.Span(y, x0, x0, ink);
        if (x1 != x0)
            t.Span(y, x1, x1, ink);
    }
}

void FillRect(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c, CBlendMode mode)
{
    Target t;
    Ink ink;
    if (!Target::From(canvas, t) || !Ink::From(c, mode, ink))
        return;
    if (!ink.blend) {
        FillRect(canvas, x0, y0, x1, y1, ink.c);
        return;
    }
    int64_t lo, hi;
    if (x0 >= x1 || !t.Rows(y0, static_cast<int64_t>(y1) - 1, lo, hi))
        return;
    for (int64_t y = lo; y <= hi; ++y)
        t.Span(y, x0, static_cast<int64_t>(x1) - 1, ink);
}

} // namespace circlebench
