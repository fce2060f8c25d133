// Lines, outlines and fills on the 640 x 480 framebuffer. Items are pixels, so
// the items-per-second column compares cost per pixel across lengths and slopes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>

#include "Framebuffer.h"
#include "raster/Raster.h"

namespace {

const CColor kWhite(255, 255, 255, 255);

// Lines from the centre: args are the far end's offset (dx, dy).
void BM_DrawLine(benchmark::State& state)
{
    Framebuffer fb;
    const int dx = static_cast<int>(state.range(0)), dy = static_cast<int>(state.range(1));
    const int x0 = dx < 0 ? 639 : 0, y0 = dy < 0 ? 479 : 0;
    for (auto _ : state) {
        DrawLine(x0, y0, x0 + dx, y0 + dy, kWhite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (std::max(std::abs(dx), std::abs(dy)) + 1));
}
BENCHMARK(BM_DrawLine)
    ->ArgNames({"dx", "dy"})
    ->Args({639, 0})    // horizontal
    ->Args({0, 479})    // vertical
    ->Args({479, 479})  // diagonal
    ->Args({639, 100})  // shallow
    ->Args({100, 479})  // steep
    ->Args({-639, -479})
    ->Args({16, 5})
    ->Args({2, 1});

// A line far longer than the framebuffer: the cost is that of the 640 visible pixels.
void BM_DrawLineAcrossIntRange(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        DrawLine(INT_MIN, 0, INT_MAX, 479, kWhite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640);
}
BENCHMARK(BM_DrawLineAcrossIntRange);

void BM_DrawRect(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        DrawRect(10, 10, 629, 469, kWhite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (2 * 620 + 2 * 458));
}
BENCHMARK(BM_DrawRect);

void BM_FillRectFullScreen(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        FillRect(0, 0, 640, 480, kWhite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FillRectFullScreen);

// What a fill of the same words costs with nothing but the standard library.
void BM_StdFillFullScreen(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        std::fill(fb.Pixels(), fb.Pixels() + 640 * 480, kWhite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_StdFillFullScreen);

} // namespace
