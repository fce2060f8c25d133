// Many small shapes, as a particle system or a scatter plot draws them: 1000
// at scattered places, in one batch call, in 1000 single calls, and as their
// floor, the same stores at the same places with nothing worked out (the
// circles' offsets fixed at compile time, the lines' from a table). Rows are
// per batch; the counter says how many stores a batch makes. SDL's nearest,
// SDL_RenderDrawPoints, stands beside them in SdlPeers.cpp.
//
// The batch calls also run with the processor paths capped below this
// processor's highest ("DrawLines at avx2", "at portable"), in the same run
// beside the same floor: most machines have no AVX-512, and their speed is
// what these rows show.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BatchPlaces.h"
#include "CircleStoreFloor.h"
#include "Framebuffer.h"
#include <circlebench/Raster.h>

namespace {

using namespace circlepoints;

const CColor kWhite(255, 255, 255, 255);

// One framebuffer for every row of the group: a row and its floor store into
// the same pages.
Framebuffer& Shared()
{
    static Framebuffer fb;
    return fb;
}
void Count(benchmark::State& state, double stores)
{
    state.counters["stores"] = stores;
    state.SetItemsProcessed(state.iterations() * kShapes);
}

template <int R> std::vector<CCircle> Circles()
{
    std::vector<CCircle> circles;
    for (const CPoint& p : Places())
        circles.push_back({p.x, p.y, R});
    return circles;
}

// The level the program started at: the processor's highest, unless the
// environment capped it.
const CCpuPaths kStartPaths = CpuPathsInUse();

// Caps the processor paths for one row, and puts the start level back after
// it, whatever row runs next.
class CPathsFor {
public:
    explicit CPathsFor(CCpuPaths level) { LimitCpuPaths(level); }
    ~CPathsFor() { LimitCpuPaths(kStartPaths); }
    CPathsFor(const CPathsFor&) = delete;
    CPathsFor& operator=(const CPathsFor&) = delete;
};

template <int R> void BatchCircles(benchmark::State& state, CCpuPaths level)
{
    const CPathsFor paths(level);
    Framebuffer& fb = Shared();
    const CCanvas canvas = fb.Canvas();
    const std::vector<CCircle> circles = Circles<R>();
    for (auto _ : state) {
        DrawCircles(canvas, circles.data(), circles.size(), kWhite);
        benchmark::ClobberMemory();
    }
    Count(state, 8.0 * StepsOf(R) * kShapes);
}

template <int R> void SingleCircles(benchmark::State& state)
{
    Framebuffer& fb = Shared();
    const CCanvas canvas = fb.Canvas();
    const std::vector<CCircle> circles = Circles<R>();
    for (auto _ : state) {
        for (const CCircle& k : circles)
            DrawCircle(canvas, k.cx, k.cy, k.radius, kWhite);
        benchmark::ClobberMemory();
    }
    Count(state, 8.0 * StepsOf(R) * kShapes);
}

// StoreCircle's offsets are about (kCx, kCy): each centre moves the base.
template <int R> void CirclesFloor(benchmark::State& state)
{
    Framebuffer& fb = Shared();
    volatile uint32_t* const p = reinterpret_cast<volatile uint32_t*>(fb.Pixels());
    std::vector<ptrdiff_t> bases;
    for (const CCircle& k : Circles<R>())
        bases.push_back(static_cast<ptrdiff_t>(k.cy - kCy) * Framebuffer::kWidth + (k.cx - kCx));
    for (auto _ : state) {
        for (const ptrdiff_t base : bases)
            StoreCircle<R>(p + base, kWhite.Argb());
        benchmark::ClobberMemory();
    }
    Count(state, 8.0 * StepsOf(R) * kShapes);
}

// A floor from a table: a store at each offset, one after another.
void StoreAt(benchmark::State& state, const std::vector<ptrdiff_t>& offsets)
{
    Framebuffer& fb = Shared();
    CColor* const p = fb.Pixels();
    for (auto _ : state) {
        for (const ptrdiff_t at : offsets)
            p[at] = kWhite;
        benchmark::ClobberMemory();
    }
    Count(state, static_cast<double>(offsets.size()));
}

// A line of n pixels, 2 <= n <= 9, at a slope of about 1/3 and its mirror
// images in turn, so that the batch walks every octant.
std::vector<CLine> Lines(int n)
{
    std::vector<CLine> lines;
    int k = 0;
    for (const CPoint& p : Places()) {
        const int da = n - 1, db = da / 3;
        const int sx = (k & 1) ? -1 : 1, sy = (k & 2) ? -1 : 1;
        lines.push_back((k & 4) ? CLine{p.x, p.y, p.x + sx * db, p.y + sy * da}
                                : CLine{p.x, p.y, p.x + sx * da, p.y + sy * db});
        ++k;
    }
    return lines;
}

void BatchLines(benchmark::State& state, int n, CCpuPaths level)
{
    const CPathsFor paths(level);
    Framebuffer& fb = Shared();
    const CCanvas canvas = fb.Canvas();
    const std::vector<CLine> lines = Lines(n);
    for (auto _ : state) {
        DrawLines(canvas, lines.data(), lines.size(), kWhite);
        benchmark::ClobberMemory();
    }
    Count(state, 1.0 * n * kShapes);
}

void SingleLines(benchmark::State& state, int n)
{
    Framebuffer& fb = Shared();
    const CCanvas canvas = fb.Canvas();
    const std::vector<CLine> lines = Lines(n);
    for (auto _ : state) {
        for (const CLine& k : lines)
            DrawLine(canvas, k.x0, k.y0, k.x1, k.y1, kWhite);
        benchmark::ClobberMemory();
    }
    Count(state, 1.0 * n * kShapes);
}

// Every line's pixels as offsets, read from a table one after another.
void LinesFloor(benchmark::State& state, int n)
{
    std::vector<ptrdiff_t> offsets;
    for (const CLine& k : Lines(n)) {
        Framebuffer one;
        DrawLine(one.Canvas(), k.x0, k.y0, k.x1, k.y1, kWhite);
        for (const ptrdiff_t at : one.LitOffsets())
            offsets.push_back(at);
    }
    StoreAt(state, offsets);
}

void BatchPoints(benchmark::State& state, CCpuPaths level)
{
    const CPathsFor paths(level);
    Framebuffer& fb = Shared();
    const CCanvas canvas = fb.Canvas();
    const std::vector<CPoint> points = Places();
    for (auto _ : state) {
        DrawPoints(canvas, points.data(), points.size(), kWhite);
        benchmark::ClobberMemory();
    }
    Count(state, kShapes);
}

void PointsFloor(benchmark::State& state)
{
    std::vector<ptrdiff_t> offsets;
    for (const CPoint& p : Places())
        offsets.push_back(static_cast<ptrdiff_t>(p.y) * Framebuffer::kWidth + p.x);
    StoreAt(state, offsets);
}

// The batch call at the start level under its own name, so that runs compare
// row by row with earlier ones, and at each lower level as "NAME at LEVEL".
// Batch is a batch row's function: (state, level).
template <typename Batch> void RegisterLevels(const std::string& name, Batch batch)
{
    struct Level {
        CCpuPaths level;
        const char* suffix;
    };
    for (const Level k : {Level{kStartPaths, ""}, Level{CCpuPaths::Avx2, " at avx2"},
                          Level{CCpuPaths::Portable, " at portable"}})
        if (k.level < kStartPaths || *k.suffix == '\0')
            benchmark::RegisterBenchmark((name + k.suffix).c_str(), batch, k.level);
}

template <int R> void RegisterCircles()
{
    const std::string group = "batch circles/r " + std::to_string(R) + "/";
    RegisterLevels(group + "DrawCircles", BatchCircles<R>);
    benchmark::RegisterBenchmark((group + "DrawCircle each").c_str(), SingleCircles<R>);
    benchmark::RegisterBenchmark((group + "store floor").c_str(), CirclesFloor<R>);
}

template <int... R> void RegisterAllCircles(std::integer_sequence<int, R...>)
{
    (RegisterCircles<R + 1>(), ...);
}

const bool kRegistered = [] {
    benchmark::AddCustomContext("cpu paths", kStartPaths == CCpuPaths::Avx512 ? "avx512"
                                             : kStartPaths == CCpuPaths::Avx2 ? "avx2"
                                                                              : "portable");
    RegisterAllCircles(std::make_integer_sequence<int, 8>());
    for (int n = 2; n <= 9; ++n) {
        const std::string group = "batch lines/" + std::to_string(n) + " px/";
        RegisterLevels(group + "DrawLines", [n](benchmark::State& state, CCpuPaths level) {
            BatchLines(state, n, level);
        });
        benchmark::RegisterBenchmark((group + "DrawLine each").c_str(), SingleLines, n);
        benchmark::RegisterBenchmark((group + "table").c_str(), LinesFloor, n);
    }
    RegisterLevels("batch points/DrawPoints", BatchPoints);
    benchmark::RegisterBenchmark("batch points/table", PointsFloor);
    return true;
}();

} // namespace
