// The canvas as the raster routines see it while they clip: its address, size
// and stride widened to 64 bits, so that coordinate arithmetic on any int
// arguments cannot overflow. What it clips goes to the store kernels in
// Stores.h. Internal to src/raster.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <limits>

#include <circlebench/CCanvas.h>
#include "Fill.h"
#include "Ink.h"
#include "Inlining.h"
#include "Stores.h"

namespace circlebench::detail {

struct Target {
    CColor* pixels = nullptr;
    int64_t w = 0;
    int64_t h = 0;
    int64_t stride = 0;

    Target() = default;
    explicit Target(const CCanvas& canvas)
        : pixels(canvas.pixels), w(canvas.width), h(canvas.height), stride(canvas.stride)
    {
    }

    // Whether it has anything to draw into.
    bool Usable() const { return pixels != nullptr && w > 0 && h > 0 && stride >= w; }

    // The canvas, or false when it has nothing to draw into.
    static bool From(const CCanvas& canvas, Target& t)
    {
        t = Target(canvas);
        return t.Usable();
    }

    CColor* At(int64_t x, int64_t y) const
    {
        return pixels + static_cast<ptrdiff_t>(y * stride + x);
    }

    // Whether every pixel's offset from the first fits 32 bits, as the
    // processor paths that work out sixteen offsets to a register need.
    bool OffsetsFit32() const { return h <= INT32_MAX / stride; }

    // Whether any byte of items[0..count) is a byte of the canvas, from its
    // first pixel to its last. The batch paths that read shapes ahead of the
    // stores before them would see such an array as it was, not as the shapes
    // before had drawn it; the in-order path keeps the single calls' order.
    template <typename Item> bool Shares(const Item* items, size_t count) const
    {
        const auto first = reinterpret_cast<uintptr_t>(pixels);
        const uintptr_t end = first + static_cast<uintptr_t>((h - 1) * stride + w) * sizeof(CColor);
        const auto from = reinterpret_cast<uintptr_t>(items);
        // A count past the address space is no array at all: taken as
        // reaching to its end.
        const uintptr_t to = count <= (UINTPTR_MAX - from) / sizeof(Item)
                                 ? from + count * sizeof(Item)
                                 : UINTPTR_MAX;
        return from < end && first < to;
    }

    bool Inside(int64_t x, int64_t y) const
    {
        return static_cast<uint64_t>(x) < static_cast<uint64_t>(w) &&
               static_cast<uint64_t>(y) < static_cast<uint64_t>(h);
    }

    void Plot(int64_t x, int64_t y, CColor c) const
    {
        if (Inside(x, y))
            *At(x, y) = c;
    }

    // The pixels first..last (inclusive, either order) of row y that fall inside.
    void Row(int64_t y, int64_t first, int64_t last, CColor c) const
    {
        if (y < 0 || y >= h)
            return;
        const int64_t lo = std::max<int64_t>(std::min(first, last), 0);
        const int64_t hi = std::min<int64_t>(std::max(first, last), w - 1);
        if (lo <= hi)
            FillPixels(At(lo, y), static_cast<size_t>(hi - lo + 1), c);
    }

    // The pixels lo..hi (inclusive, lo <= hi) of row y that fall inside, in ink.
    void Span(int64_t y, int64_t lo, int64_t hi, const Ink& ink) const
    {
        if (y < 0 || y >= h)
            return;
        lo = std::max<int64_t>(lo, 0);
        hi = std::min<int64_t>(hi, w - 1);
        if (lo <= hi)
            ink.Span(At(lo, y), static_cast<size_t>(hi - lo + 1));
    }

    // The pixels first..last (inclusive, first <= last) of column x that fall inside.
    void Column(int64_t x, int64_t first, int64_t last, CColor c) const
    {
        int64_t lo, hi;
        if (x < 0 || x >= w || !Rows(first, last, lo, hi))
            return;
        if constexpr (kColumnRows == std::numeric_limits<int64_t>::max())
            Strided(At(x, lo), hi - lo, stride, c);
        else
            StridedInFencedBlocks(At(x, lo), hi - lo, stride, c);
    }

    // The same rows of two columns, a row at a time: where the columns are
    // near, each row's two pixels share a cache line, which then comes in once
    // instead of once for each column.
    void Columns(int64_t x0, int64_t x1, int64_t first, int64_t last, CColor c) const
    {
        const int64_t left = std::min(x0, x1), right = std::max(x0, x1);
        int64_t lo, hi;
        if (left == right || left < 0 || right >= w) {
            Column(left, first, last, c);
            if (right != left)
                Column(right, first, last, c);
            return;
        }
        if (!Rows(first, last, lo, hi))
            return;
        const ptrdiff_t gap = static_cast<ptrdiff_t>(right - left);
        InFencedBlocks(At(left, lo), hi - lo, stride, kPairRows,
                       [&](CColor* p, int64_t n) { StridedPair(p, n, stride, gap, c); });
    }

    // The rows first..last that fall inside, as lo..hi; false when none do.
    bool Rows(int64_t first, int64_t last, int64_t& lo, int64_t& hi) const
    {
        lo = std::max<int64_t>(first, 0);
        hi = std::min<int64_t>(last, h - 1);
        return lo <= hi;
    }
};

} // namespace circlebench::detail
