// Columns: vertical lines at the framebuffer's edges and inside it, in both
// directions, back to back in one column and sweeping across columns, and the
// outlines whose sides are columns. A column's 480 stores land on 480 cache
// lines that share a few cache sets, which no other shape does; each case is
// measured against the same stores from a table, in address order.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "ColumnCases.h"
#include "Framebuffer.h"
#include "OtherCoreBusy.h"
#include "TableFloor.h"
#include <circlebench/Raster.h>

namespace {

const CColor kWhite(255, 255, 255, 255);

using Draw = void (*)(const CCanvas&, int, int, int, int, CColor);

// Our routine drawing case k again and again.
template <Draw kDraw> void Ours(benchmark::State& state, LineCase k)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    for (auto _ : state) {
        kDraw(canvas, k.x0, k.y0, k.x1, k.y1, kWhite);
        benchmark::ClobberMemory();
    }
}

template <Draw kDraw> void Table(benchmark::State& state, LineCase k)
{
    TableFloor(state,
               [k](const CCanvas& canvas) { kDraw(canvas, k.x0, k.y0, k.x1, k.y1, kWhite); });
}

// Ours and its table for each case, as "<group>/<case>/<ours>" and ".../table".
template <Draw kDraw, size_t N>
void Register(const char* group, const LineCase (&cases)[N], const char* ours)
{
    for (const LineCase& k : cases) {
        const std::string prefix = std::string(group) + "/" + k.name + "/";
        benchmark::RegisterBenchmark((prefix + ours).c_str(), Ours<kDraw>, k);
        benchmark::RegisterBenchmark((prefix + "table").c_str(), Table<kDraw>, k);
    }
}

// The same rows with the other core busy: a column's misses are what a busy
// neighbour slows down most.
template <Draw kDraw> void OursLoaded(benchmark::State& state, LineCase k)
{
    const OtherCoreBusy busy;
    Ours<kDraw>(state, k);
}

template <Draw kDraw> void TableLoaded(benchmark::State& state, LineCase k)
{
    const OtherCoreBusy busy;
    Table<kDraw>(state, k);
}

// And beside a neighbour that streams memory.
template <Draw kDraw> void OursBesideStream(benchmark::State& state, LineCase k)
{
    const OtherCoreBusy busy(Busy::kMemory);
    Ours<kDraw>(state, k);
}

template <Draw kDraw> void TableBesideStream(benchmark::State& state, LineCase k)
{
    const OtherCoreBusy busy(Busy::kMemory);
    Table<kDraw>(state, k);
}

void OurSweep(benchmark::State& state)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    int x = 0;
    for (auto _ : state) {
        DrawLine(canvas, x, 0, x, Framebuffer::kHeight - 1, kWhite);
        x = (x + kSweepStep) % Framebuffer::kWidth;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(OurSweep)->Name("column/sweep x += 37/DrawLine");

const bool kRegistered = [] {
    Register<DrawLine>("column", kColumnCases, "DrawLine");
    Register<DrawRect>("outline", kOutlineCases, "DrawRect");
    for (const LineCase& k : kBusyColumnCases) {
        const std::string prefix = std::string("column, other core busy/") + k.name + "/";
        benchmark::RegisterBenchmark((prefix + "DrawLine").c_str(), OursLoaded<DrawLine>, k);
        benchmark::RegisterBenchmark((prefix + "table").c_str(), TableLoaded<DrawLine>, k);
    }
    for (const LineCase& k : kColumnCases) {
        const std::string prefix = std::string(kBesideStream) + "/" + k.name + "/";
        benchmark::RegisterBenchmark((prefix + "DrawLine").c_str(), OursBesideStream<DrawLine>, k);
        benchmark::RegisterBenchmark((prefix + "table").c_str(), TableBesideStream<DrawLine>, k);
    }
    return true;
}();

} // namespace
