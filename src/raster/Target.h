// The canvas as the raster routines see it while they clip: its address, size
// and stride widened to 64 bits, so that coordinate arithmetic on any int
// arguments cannot overflow. Internal to src/raster.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>

#include <circlebench/CCanvas.h>
#include "Fill.h"

// For the rare, long paths of a routine whose common path is short: inlined,
// their registers and stack would be saved and set up on every call.
#if defined(__GNUC__)
#define RASTER_OUT_OF_LINE __attribute__((noinline))
#else
#define RASTER_OUT_OF_LINE
#endif

namespace circlebench::detail {

struct Target {
    CColor* pixels;
    int64_t w;
    int64_t h;
    int64_t stride;

    // The canvas, or false when it has nothing to draw into.
    static bool From(const CCanvas& canvas, Target& t)
    {
        t = Target{canvas.pixels, canvas.width, canvas.height, canvas.stride};
        return t.pixels != nullptr && t.w > 0 && t.h > 0 && t.stride >= t.w;
    }

    CColor* At(int64_t x, int64_t y) const
    {
        return pixels + static_cast<ptrdiff_t>(y * stride + x);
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

    // The pixels first..last (inclusive, first <= last) of column x that fall inside.
    void Column(int64_t x, int64_t first, int64_t last, CColor c) const
    {
        int64_t lo, hi;
        if (x < 0 || x >= w || !Rows(first, last, lo, hi))
            return;
        InFencedBlocks(At(x, lo), hi - lo, kColumnRows,
                       [&](CColor* p, int64_t n) { Strided(p, n, stride, c); });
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
        InFencedBlocks(At(left, lo), hi - lo, kPairRows,
                       [&](CColor* p, int64_t n) { StridedPair(p, n, stride, gap, c); });
    }

    // The rows first..last that fall inside, as lo..hi; false when none do.
    bool Rows(int64_t first, int64_t last, int64_t& lo, int64_t& hi) const
    {
        lo = std::max<int64_t>(first, 0);
        hi = std::min<int64_t>(last, h - 1);
        return lo <= hi;
    }

    // A column's stores all land in a few cache sets (the row stride is a
    // multiple of a large power of two). With more of them in flight than
    // those sets hold, lines are evicted before their stores land and the
    // column costs up to twice as much. So columns are drawn in blocks of
    // `rows` rows, block(p, n) drawing the row at p and the n rows after it,
    // with a fence between blocks that lets the stores in flight drain. Each
    // fence waits for the slowest of them, so blocks can be too short as well:
    // the sizes below are the ones the benchmark found fastest and steadiest,
    // for one column and for two, on x86-64. Nobody has measured another
    // processor's caches, so elsewhere a column is one unbroken walk.
    template <typename Block>
    void InFencedBlocks(CColor* p, int64_t after, int64_t rows, Block block) const
    {
        for (;;) { // `after` rows after p
            const int64_t n = std::min(after, rows - 1);
            block(p, n);
            if (n == after)
                return;
            DrainStores();
            p += (n + 1) * stride;
            after -= n + 1;
        }
    }
#if defined(__x86_64__) || defined(_M_X64)
    static constexpr int64_t kColumnRows = 24;
    static constexpr int64_t kPairRows = 16;
#else
    static constexpr int64_t kColumnRows = std::numeric_limits<int64_t>::max();
    static constexpr int64_t kPairRows = std::numeric_limits<int64_t>::max();
#endif

    // Waits until the stores in flight have landed. A locked instruction does
    // it on x86-64: that is what GCC makes of a sequentially consistent fence,
    // while clang makes an MFENCE, which on the AMD processor measured made a
    // column take half as long again.
    static void DrainStores()
    {
#if defined(__x86_64__) && defined(__clang__)
        asm volatile("lock orq $0, (%%rsp)" ::: "memory", "cc");
#else
        std::atomic_thread_fence(std::memory_order_seq_cst);
#endif
    }

    // Plots the pixel at p and the n pixels after it, each `step` elements on.
    // The pointer moves only before a store, so it never leaves the framebuffer.
    // One store a turn, as written: unrolled or vectorised, the loop queues
    // stores faster than a column's few cache sets take them (see
    // InFencedBlocks).
    static void Strided(CColor* p, int64_t n, ptrdiff_t step, CColor c)
    {
        *p = c;
        for (; n > 0; --n) {
            p += step;
            KeepInRegister(p);
            *p = c;
        }
    }

    // Strided, plotting the pixel `gap` elements on from each pixel as well.
    static void StridedPair(CColor* p, int64_t n, ptrdiff_t step, ptrdiff_t gap, CColor c)
    {
        p[0] = c;
        p[gap] = c;
        for (; n > 0; --n) {
            p += step;
            KeepInRegister(p);
            p[0] = c;
            p[gap] = c;
        }
    }

    // An empty asm that the compiler must assume changes p: the loop around it
    // can be neither unrolled into wider steps nor vectorised.
    static void KeepInRegister(CColor*& p)
    {
#if defined(__GNUC__)
        asm("" : "+r"(p));
#else
        (void)p;
#endif
    }
};

} // namespace circlebench::detail
