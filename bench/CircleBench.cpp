// The benchmark's circle against the least any routine could do: the same 856
// stores, in the same order, to offsets fixed at compile time.
#include <benchmark/benchmark.h>

#include <array>
#include <utility>

#include "Framebuffer.h"
#include "raster/Raster.h"

namespace {

constexpr int kCx = 320, kCy = 240, kRadius = 150;
constexpr int kSteps = 107; // octant steps of radius 150
constexpr int kStores = 8 * kSteps;

// Element offsets of every store the circle makes, worked out by the compiler.
constexpr std::array<int, kStores> CircleOffsets()
{
    std::array<int, kStores> out{};
    const int w = Framebuffer::kWidth;
    int x = 0, y = kRadius, d = 5 - 4 * kRadius, n = 0;
    while (x <= y) {
        const int points[8][2] = {{kCx + x, kCy + y}, {kCx + x, kCy - y}, {kCx - x, kCy + y},
                                  {kCx - x, kCy - y}, {kCx + y, kCy + x}, {kCx + y, kCy - x},
                                  {kCx - y, kCy + x}, {kCx - y, kCy - x}};
        for (const auto& p : points)
            out[n++] = p[1] * w + p[0];
        if (d > 0) {
            --y;
            d -= 8 * y;
        }
        ++x;
        d += 8 * x + 4;
    }
    return out;
}

constexpr std::array<int, kStores> kOffsets = CircleOffsets();
static_assert(kOffsets[kStores - 1] != 0, "the walk takes exactly kSteps steps");

// Volatile, so that the compiler keeps all 856 stores, in order, one word
// each: left alone it drops the repeated ones and merges neighbours into wider
// stores, which no drawing loop could do.
template <size_t... I>
void StoreAll(volatile Uint32* p, Uint32 word, std::index_sequence<I...>)
{
    ((p[kOffsets[I]] = word), ...);
}

void BM_StoreBaseline(benchmark::State& state)
{
    Framebuffer fb;
    volatile Uint32* const p = reinterpret_cast<volatile Uint32*>(fb.Pixels());
    for (auto _ : state) {
        StoreAll(p, CColor(255, 255, 255, 255).Argb(), std::make_index_sequence<kStores>());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStores);
}
BENCHMARK(BM_StoreBaseline);

void BM_DrawCircle(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        DrawCircle(kCx, kCy, kRadius, CColor(255, 255, 255, 255));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStores);
}
BENCHMARK(BM_DrawCircle);

} // namespace
