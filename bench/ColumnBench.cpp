// Columns: vertical lines at the framebuffer's edges and inside it, in both
// directions, back to back in one column and sweeping across columns, and the
// outlines whose sides are columns. A column's 480 stores land on 480 cache
// lines that share a few cache sets, which no other shape does; each case is
// measured against the same stores from a table, in address order.
#include <benchmark/benchmark.h>

#include <string>

#include "ColumnCases.h"
#include "Framebuffer.h"
#include "TableFloor.h"
#include "raster/Raster.h"

namespace {

const CColor kWhite(255, 255, 255, 255);

void OurColumn(benchmark::State& state, LineCase k)
{
    Framebuffer fb;
    for (auto _ : state) {
        DrawLine(k.x0, k.y0, k.x1, k.y1, kWhite);
        benchmark::ClobberMemory();
    }
}

void ColumnTable(benchmark::State& state, LineCase k)
{
    TableFloor(state, [k] { DrawLine(k.x0, k.y0, k.x1, k.y1, kWhite); });
}

void OurSweep(benchmark::State& state)
{
    Framebuffer fb;
    int x = 0;
    for (auto _ : state) {
        DrawLine(x, 0, x, Framebuffer::kHeight - 1, kWhite);
        x = (x + kSweepStep) % Framebuffer::kWidth;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(OurSweep)->Name("column/sweep x += 37/DrawLine");

void OurOutline(benchmark::State& state, LineCase k)
{
    Framebuffer fb;
    for (auto _ : state) {
        DrawRect(k.x0, k.y0, k.x1, k.y1, kWhite);
        benchmark::ClobberMemory();
    }
}

void OutlineTable(benchmark::State& state, LineCase k)
{
    TableFloor(state, [k] { DrawRect(k.x0, k.y0, k.x1, k.y1, kWhite); });
}

const bool kRegistered = [] {
    for (const LineCase& k : kColumnCases) {
        const std::string group = std::string("column/") + k.name + "/";
        benchmark::RegisterBenchmark((group + "DrawLine").c_str(), OurColumn, k);
        benchmark::RegisterBenchmark((group + "table").c_str(), ColumnTable, k);
    }
    for (const LineCase& k : kOutlineCases) {
        const std::string group = std::string("outline/") + k.name + "/";
        benchmark::RegisterBenchmark((group + "DrawRect").c_str(), OurOutline, k);
        benchmark::RegisterBenchmark((group + "table").c_str(), OutlineTable, k);
    }
    return true;
}();

} // namespace
