// The framebuffer as the raster routines see it while they clip: its address and
// size widened to 64 bits, so that coordinate arithmetic on any int arguments
// cannot overflow. Internal to src/raster.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "display/CScreen.h"
#include "display/Fill.h"

struct Target {
    CColor* pixels;
    int64_t w;
    int64_t h;

    // The global screen, or false when it has nothing to draw into.
    static bool FromScreen(Target& t)
    {
        t = Target{screen.pixels, screen.width, screen.height};
        return t.pixels != nullptr && t.w > 0 && t.h > 0;
    }

    CColor* At(int64_t x, int64_t y) const { return pixels + static_cast<ptrdiff_t>(y * w + x); }

    void Plot(int64_t x, int64_t y, CColor c) const
    {
        if (x >= 0 && x < w && y >= 0 && y < h)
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

    // The pixels first..last (inclusive, first <= last) of column x that fall inside.
    void Column(int64_t x, int64_t first, int64_t last, CColor c) const
    {
        if (x < 0 || x >= w)
            return;
        const int64_t lo = std::max<int64_t>(first, 0);
        const int64_t hi = std::min<int64_t>(last, h - 1);
        // A column's stores all land in a few cache sets (the row stride is a
        // multiple of a large power of two). With more of them in flight than
        // those sets hold, lines are evicted before their stores land and the
        // column costs three times as much; a fence after every kFenceRows rows
        // lets the stores in flight drain first.
        if (lo > hi)
            return;
        CColor* p = At(x, lo);
        for (int64_t after = hi - lo;;) { // pixels after p
            const int64_t n = std::min(after, kFenceRows - 1);
            Strided(p, n, w, c);
            if (n == after)
                return;
            std::atomic_thread_fence(std::memory_order_seq_cst);
            p += (n + 1) * w;
            after -= n + 1;
        }
    }
    static constexpr int64_t kFenceRows = 64;

    // Plots the pixel at p and the n pixels after it, each `step` elements on.
    // The pointer moves only before a store, so it never leaves the framebuffer.
    static void Strided(CColor* p, int64_t n, ptrdiff_t step, CColor c)
    {
        *p = c;
        for (; n > 0; --n) {
            p += step;
            *p = c;
        }
    }
};
