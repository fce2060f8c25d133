// The benchmark's circle against the least any routine could do: the same 856
// stores, in the same order, to offsets fixed at compile time. Then how the
// circle's cost grows with its radius.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <utility>

#include "CirclePoints.h"
#include "Framebuffer.h"
#include <circlebench/Raster.h>

namespace {

using namespace circlepoints;

constexpr int Offset(int i)
{
    return kPoints[i].y * Framebuffer::kWidth + kPoints[i].x;
}

// The offsets in the order DrawCircle stores them: two steps at a time, first
// the four images on the columns cx +- y of each step, then each of the other
// four images' two pixels back to back; the last steps one at a time.
constexpr std::array<int, kCount> LoopOrder()
{
    std::array<int, kCount> out{};
    int n = 0;
    int s = 0;
    for (; s + 1 < kSteps && kPoints[8 * s].y - kCy - s >= 2; s += 2) {
        for (const int step : {s, s + 1})
            for (int image = 4; image < 8; ++image)
                out[n++] = Offset(8 * step + image);
        for (const int image : {0, 2, 1, 3})
            for (const int step : {s, s + 1})
                out[n++] = Offset(8 * step + image);
    }
    for (; s < kSteps; ++s)
        for (int image = 0; image < 8; ++image)
            out[n++] = Offset(8 * s + image);
    return out;
}

// The same offsets in address order (row by row, left to right): the order
// that suits the cache best, which the result cannot tell apart.
constexpr std::array<int, kCount> Sorted(const std::array<int, kCount>& in)
{
    std::array<int, kCount> out{};
    for (int i = 0; i < kCount; ++i) {
        int j = i;
        for (; j > 0 && out[j - 1] > in[i]; --j)
            out[j] = out[j - 1];
        out[j] = in[i];
    }
    return out;
}

constexpr std::array<int, kCount> kLoopOrder = LoopOrder();
constexpr std::array<int, kCount> kAddressOrder = Sorted(kLoopOrder);

// Volatile, so that the compiler keeps all 856 stores, in order, one word
// each: left alone it drops the repeated ones and merges neighbours into wider
// stores, which no drawing loop could do.
template <const std::array<int, kCount>& kOrder, size_t... I>
void StoreAll(volatile uint32_t* p, uint32_t word, std::index_sequence<I...>)
{
    ((p[kOrder[I]] = word), ...);
}

template <const std::array<int, kCount>& kOrder> void StoreFloor(benchmark::State& state)
{
    Framebuffer fb;
    volatile uint32_t* const p = reinterpret_cast<volatile uint32_t*>(fb.Pixels());
    for (auto _ : state) {
        StoreAll<kOrder>(p, CColor(255, 255, 255, 255).Argb(), std::make_index_sequence<kCount>());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(StoreFloor<kLoopOrder>)->Name("circle/store floor, loop order");
BENCHMARK(StoreFloor<kAddressOrder>)->Name("circle/store floor, address order");

void OurCircle(benchmark::State& state)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    for (auto _ : state) {
        DrawCircle(canvas, kCx, kCy, kRadius, CColor(255, 255, 255, 255));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(OurCircle)->Name("circle/DrawCircle");

// Items are the stores a circle of this radius makes: 8 per octant step.
void CircleGrowth(benchmark::State& state)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    const int r = static_cast<int>(state.range(0));
    const int steps = StepsOf(r);
    for (auto _ : state) {
        DrawCircle(canvas, 320, 240, r, CColor(255, 255, 255, 255));
        benchmark::ClobberMemory();
    }
    state.counters["stores"] = 8 * steps;
    state.SetItemsProcessed(state.iterations() * 8 * steps);
}
BENCHMARK(CircleGrowth)
    ->Name("growth/DrawCircle")
    ->ArgName("r")
    ->RangeMultiplier(2)
    ->Range(1, 128)
    ->Arg(239);

} // namespace
