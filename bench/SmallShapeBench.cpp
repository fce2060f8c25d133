// Small shapes, where what a call costs beyond its stores shows: circles of
// radius 1 to 8 against their store floor, and the short lines' table behind a
// call (their own rows and inline table stand with the other lines, in
// LineRectBench.cpp). Each floor is measured twice: inline in the benchmark's
// loop, and behind a call, as any library routine is. On machines where a
// call and its return cost a few nanoseconds (the return is what processors'
// speculation fixes slow down), that alone is a multiple of a tiny shape's
// stores.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CircleStoreFloor.h"
#include "Framebuffer.h"
#include "LineCases.h"
#include <circlebench/Raster.h>

namespace {

using namespace circlepoints;

const CColor kWhite(255, 255, 255, 255);

#if defined(__GNUC__)
#define BENCH_CALLED __attribute__((noinline))
#else
#define BENCH_CALLED
#endif

BENCH_CALLED void StoreTable(CColor* p, const ptrdiff_t* offsets, size_t n, CColor c)
{
    for (size_t i = 0; i < n; ++i)
        p[offsets[i]] = c;
}

void ShortLineTableCalled(benchmark::State& state, LineCase k)
{
    Framebuffer fb;
    DrawLine(fb.Canvas(), k.x0, k.y0, k.x1, k.y1, kWhite);
    const std::vector<ptrdiff_t> offsets = fb.LitOffsets();
    for (auto _ : state) {
        StoreTable(fb.Pixels(), offsets.data(), offsets.size(), kWhite);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(offsets.size());
}

template <int R> BENCH_CALLED void StoreCircleCalled(volatile uint32_t* p, uint32_t word)
{
    StoreCircle<R>(p, word);
}

template <int R> void OurSmallCircle(benchmark::State& state)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    for (auto _ : state) {
        DrawCircle(canvas, kCx, kCy, R, kWhite);
        benchmark::ClobberMemory();
    }
    state.counters["stores"] = 8 * StepsOf(R);
}

// The circle's stores by kStore: inline, or behind a call.
template <void (*kStore)(volatile uint32_t*, uint32_t), int R>
void SmallCircleFloor(benchmark::State& state)
{
    Framebuffer fb;
    volatile uint32_t* const p = reinterpret_cast<volatile uint32_t*>(fb.Pixels());
    for (auto _ : state) {
        kStore(p, kWhite.Argb());
        benchmark::ClobberMemory();
    }
    state.counters["stores"] = 8 * StepsOf(R);
}

template <int R> void RegisterSmallCircle()
{
    const std::string group = "small circle/r " + std::to_string(R) + "/";
    benchmark::RegisterBenchmark((group + "DrawCircle").c_str(), OurSmallCircle<R>);
    benchmark::RegisterBenchmark((group + "store floor").c_str(),
                                 SmallCircleFloor<StoreCircle<R>, R>);
    benchmark::RegisterBenchmark((group + "store floor, called").c_str(),
                                 SmallCircleFloor<StoreCircleCalled<R>, R>);
}

template <int... R> void RegisterSmallCircles(std::integer_sequence<int, R...>)
{
    (RegisterSmallCircle<R + 1>(), ...);
}

const bool kRegistered = [] {
    for (const LineCase& k : kShortLineCases) {
        const std::string group = std::string("short line/") + k.name + "/";
        benchmark::RegisterBenchmark((group + "table, called").c_str(), ShortLineTableCalled, k);
    }
    RegisterSmallCircles(std::make_integer_sequence<int, 8>());
    return true;
}();

} // namespace
