// Lines and fills on the 640 x 480 framebuffer. Items are pixels, so
// items per second compares the cost per pixel across lengths and slopes.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

#include "Framebuffer.h"
#include "LineCases.h"
#include "NarrowFills.h"
#include "TableFloor.h"
#include "display/CScreen.h"
#include <circlebench/Raster.h>

namespace {

const CColor kWhite(255, 255, 255, 255);

void OurLine(benchmark::State& state, LineCase k)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    DrawLine(canvas, k.x0, k.y0, k.x1, k.y1, kWhite);
    const long pixels = fb.Lit();
    for (auto _ : state) {
        DrawLine(canvas, k.x0, k.y0, k.x1, k.y1, kWhite);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = pixels;
    state.SetItemsProcessed(state.iterations() * pixels);
}

void LineGrowth(benchmark::State& state)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    const int length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DrawLine(canvas, 0, 100, length - 1, 100 + length / 3, kWhite);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = length;
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(LineGrowth)
    ->Name("growth/DrawLine")
    ->ArgName("len")
    ->RangeMultiplier(2)
    ->Range(2, 512)
    ->Arg(639);

// A line far longer than the framebuffer costs what its 640 visible pixels cost.
void LineAcrossIntRange(benchmark::State& state)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    for (auto _ : state) {
        DrawLine(canvas, INT_MIN, 0, INT_MAX, 479, kWhite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640);
}
BENCHMARK(LineAcrossIntRange)->Name("extreme/DrawLine INT_MIN..INT_MAX");

// Fills use a colour whose four bytes differ: a fill that is fast only when
// memset could do the job would not show here.
const CColor kMixed(0x12, 0x34, 0x56, 0xFF);
constexpr size_t kFrameBytes = size_t{Framebuffer::kWidth} * Framebuffer::kHeight * sizeof(CColor);

void OurFill(benchmark::State& state)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    for (auto _ : state) {
        FillRect(canvas, 0, 0, Framebuffer::kWidth, Framebuffer::kHeight, kMixed);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Framebuffer::kWidth * Framebuffer::kHeight);
}
BENCHMARK(OurFill)->Name("fill/FillRect");

void OurClear(benchmark::State& state)
{
    // A screen of its own around the framebuffer, not the program's global.
    Framebuffer fb;
    CScreen s;
    s.width = Framebuffer::kWidth;
    s.height = Framebuffer::kHeight;
    s.pixels = fb.Pixels();
    for (auto _ : state) {
        s.Clear(kMixed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(OurClear)->Name("fill/CScreen::Clear");

// A rectangle one pixel in from every edge: 478 separate rows of 638 pixels.
void OurInnerFill(benchmark::State& state)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    for (auto _ : state) {
        FillRect(canvas, 1, 1, Framebuffer::kWidth - 1, Framebuffer::kHeight - 1, kMixed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(OurInnerFill)->Name("inner fill/FillRect");

// The machine's limit: memset of the same bytes.
void MemsetFrame(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        std::memset(static_cast<void*>(fb.Pixels()), 0x5A, kFrameBytes);
        benchmark::ClobberMemory();
    }
    state.counters["stores"] = Framebuffer::kWidth * Framebuffer::kHeight;
}
BENCHMARK(MemsetFrame)->Name("fill/memset");

void MemsetInnerRows(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        for (int y = 1; y < Framebuffer::kHeight - 1; ++y)
            std::memset(static_cast<void*>(fb.Pixels() + y * Framebuffer::kWidth + 1), 0x5A,
                        (Framebuffer::kWidth - 2) * sizeof(CColor));
        benchmark::ClobberMemory();
    }
    state.counters["stores"] = (Framebuffer::kWidth - 2) * (Framebuffer::kHeight - 2);
}
BENCHMARK(MemsetInnerRows)->Name("inner fill/memset");

// A narrow column, `width` pixels by 480 rows: more rows than pixels in each.
void OurNarrowFill(benchmark::State& state, int width)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    for (auto _ : state) {
        FillRect(canvas, kNarrowX, 0, kNarrowX + width, Framebuffer::kHeight, kMixed);
        benchmark::ClobberMemory();
    }
}

// Its floor: memset of each row's bytes, with nothing else to work out.
void MemsetNarrowRows(benchmark::State& state, int width)
{
    Framebuffer fb;
    for (auto _ : state) {
        for (int y = 0; y < Framebuffer::kHeight; ++y)
            std::memset(static_cast<void*>(fb.Pixels() + y * Framebuffer::kWidth + kNarrowX), 0x5A,
                        static_cast<size_t>(width) * sizeof(CColor));
        benchmark::ClobberMemory();
    }
    state.counters["stores"] = width * Framebuffer::kHeight;
}

// One horizontal run of 640 pixels: a row of DrawRect, or a horizontal line.
void OurRow(benchmark::State& state)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    for (auto _ : state) {
        DrawLine(canvas, 0, 240, Framebuffer::kWidth - 1, 240, kMixed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(OurRow)->Name("row 640/DrawLine");

void MemsetRow(benchmark::State& state)
{
    Framebuffer fb;
    for (auto _ : state) {
        std::memset(static_cast<void*>(fb.Pixels() + 240 * Framebuffer::kWidth), 0x5A,
                    Framebuffer::kWidth * sizeof(CColor));
        benchmark::ClobberMemory();
    }
    state.counters["stores"] = Framebuffer::kWidth;
}
BENCHMARK(MemsetRow)->Name("row 640/memset");

void LineTable(benchmark::State& state, LineCase k)
{
    TableFloor(state,
               [k](const CCanvas& canvas) { DrawLine(canvas, k.x0, k.y0, k.x1, k.y1, kWhite); });
}

const bool kRegistered = [] {
    for (const int width : kNarrowWidths) {
        const std::string group = "narrow fill/" + std::to_string(width) + " x 480/";
        benchmark::RegisterBenchmark((group + "FillRect").c_str(), OurNarrowFill, width);
        benchmark::RegisterBenchmark((group + "memset rows").c_str(), MemsetNarrowRows, width);
    }
    for (const LineCase& k : kLineCases) {
        benchmark::RegisterBenchmark((std::string("line/") + k.name + "/DrawLine").c_str(), OurLine,
                                     k);
        benchmark::RegisterBenchmark((std::string("line/") + k.name + "/table").c_str(), LineTable,
                                     k);
    }
    // Short lines, beside their floors behind a call (SmallShapeBench.cpp).
    for (const LineCase& k : kShortLineCases) {
        const std::string group = std::string("short line/") + k.name + "/";
        benchmark::RegisterBenchmark((group + "DrawLine").c_str(), OurLine, k);
        benchmark::RegisterBenchmark((group + "table").c_str(), LineTable, k);
    }
    return true;
}();

} // namespace
