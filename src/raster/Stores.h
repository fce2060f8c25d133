// The store kernels: the loops that write a clipped run of pixels, tuned for
// how the cache takes their stores. Each stores the pixel at p and the n after
// it, and moves its pointer only between stores, so it never points outside
// the framebuffer. Internal to src/raster.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>

#include <circlebench/CColor.h>

namespace circlebench::detail {

// Rows per fenced block, for one column and for two: see InFencedBlocks.
#if defined(__x86_64__) || defined(_M_X64)
constexpr int64_t kColumnRows = 24;
constexpr int64_t kPairRows = 16;
#else
constexpr int64_t kColumnRows = std::numeric_limits<int64_t>::max();
constexpr int64_t kPairRows = std::numeric_limits<int64_t>::max();
#endif

// Waits until the stores in flight have landed. A locked instruction does
// it on x86-64: that is what GCC makes of a sequentially consistent fence,
// while clang makes an MFENCE, which on the AMD processor measured made a
// column take half as long again.
inline void DrainStores()
{
#if defined(__x86_64__) && defined(__clang__)
    asm volatile("lock orq $0, (%%rsp)" ::: "memory", "cc");
#else
    std::atomic_thread_fence(std::memory_order_seq_cst);
#endif
}

// An empty asm that the compiler must assume changes p: the loop around it
// can be neither unrolled into wider steps nor vectorised.
inline void KeepInRegister(CColor*& p)
{
#if defined(__GNUC__)
    asm("" : "+r"(p));
#else
    (void)p;
#endif
}

// Plots the pixel at p and the n pixels after it, each `step` elements on.
// The pointer moves only before a store, so it never leaves the framebuffer.
// One store a turn, as written: unrolled or vectorised, the loop queues
// stores faster than a column's few cache sets take them (see
// InFencedBlocks).
inline void Strided(CColor* p, int64_t n, ptrdiff_t step, CColor c)
{
    *p = c;
    for (; n > 0; --n) {
        p += step;
        KeepInRegister(p);
        *p = c;
    }
}

// Strided, plotting the pixel `gap` elements on from each pixel as well.
inline void StridedPair(CColor* p, int64_t n, ptrdiff_t step, ptrdiff_t gap, CColor c)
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

// Strided, one column in fenced blocks of kColumnRows rows (see
// InFencedBlocks): one loop with one store instruction, draining after every
// block but the last. Written as a loop of blocks, an inner loop and then the
// drain, the same stores ran fast in some processes and far slower in others,
// whatever the column's address, direction or buffer; counted down inside the
// one loop, they ran fast in every process measured. The store must stay one
// instruction: with the drain before it, the compiler gave the loop a second
// copy of the store for the turn after each drain, and the fastest times
// were slower.
inline void StridedInFencedBlocks(CColor* p, int64_t n, ptrdiff_t step, CColor c)
{
    // Stores to the next drain: one fewer where the blocks would end on the
    // last pixel, which needs no drain after it.
    int64_t left = kColumnRows - 1 - ((n + 1) % kColumnRows == 0 ? 1 : 0);
    *p = c;
    for (int64_t row = 1; row <= n; ++row) {
        p += step;
        KeepInRegister(p);
        *p = c;
        if (--left == 0) {
            DrainStores();
            left = kColumnRows;
        }
    }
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
void InFencedBlocks(CColor* p, int64_t after, int64_t stride, int64_t rows, Block block)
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

} // namespace circlebench::detail
