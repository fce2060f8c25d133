// Lines, outlines and fills on the 640 x 480 framebuffer. Items are pixels, so
// items per second compares the cost per pixel across lengths and slopes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <string>

#include "Framebuffer.h"
#include "LineCases.h"
#include "raster/Raster.h"

namespace {

const CColor kWhite(255, 255, 255, 255);

void OurLine(benchmark::State& state, LineCase k)
{
    Framebuffer fb;
    DrawLine(k.x0, k.y0, k.x1, k.y1, kWhite);
    const long pixels = fb.Lit();
    for (auto _ : state) {
        DrawLine(k.x0, k.y0, k.x1, k.y1, kWhite);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = pixels;
    state.SetItemsProcessed(state.iterations() * pixels);
}

void LineGrowth(benchmark::State& state)
{
    Framebuffer fb;
    const int length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DrawLine(0, 100, length - 1, 100 + length / 3, kWhite);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = length;
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(LineGrowth)
    ->Name("growth/DrawLine")
    ->ArgName("len")
    ->RangeMultiplier(2)
    ->Range(1, 512)
    ->Arg(639);

// A line far longer than the framebuffer costs what its 640 visible pixels cost.
void LineAcrossIntRange(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        DrawLine(INT_MIN, 0, INT_MAX, 479, kWhite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640);
}
BENCHMARK(LineAcrossIntRange)->Name("extreme/DrawLine INT_MIN..INT_MAX");

void OurRect(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        DrawRect(10, 10, 629, 469, kWhite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (2 * 620 + 2 * 458));
}
BENCHMARK(OurRect)->Name("outline/DrawRect");

void OurFill(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        FillRect(0, 0, Framebuffer::kWidth, Framebuffer::kHeight, kWhite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Framebuffer::kWidth * Framebuffer::kHeight);
}
BENCHMARK(OurFill)->Name("fill/FillRect");

// The same words filled with nothing but the standard library.
void StdFill(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        std::fill(fb.Pixels(), fb.Pixels() + Framebuffer::kWidth * Framebuffer::kHeight, kWhite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Framebuffer::kWidth * Framebuffer::kHeight);
}
BENCHMARK(StdFill)->Name("fill/std::fill");

const bool kRegistered = [] {
    for (const LineCase& k : kLineCases)
        benchmark::RegisterBenchmark((std::string("line/") + k.name + "/DrawLine").c_str(), OurLine, k);
    return true;
}();

} // namespace
