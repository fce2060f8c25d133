// What an SDL user would reach for instead: SDL's own software renderer
// drawing into the same 640 x 480 ARGB8888 memory, and one CScreen::Present of
// the framebuffer on that renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

#include "BatchPlaces.h"
#include "CirclePoints.h"
#include "ColumnCases.h"
#include "LineCases.h"
#include "OtherCoreBusy.h"
#include "NarrowFills.h"
#include "SoftwareTarget.h"
#include "VariedCircles.h"
#include "display/CScreen.h"

namespace {

// Copies the fixed circle's points into SDL's own point type, keeping their order. Callers run it
// before their timed loop, so the conversion and its allocations stay out of the measurement.
std::vector<SDL_Point> CirclePointList()
{
    std::vector<SDL_Point> out;
    for (const circlepoints::Point& p : circlepoints::kPoints)
        out.push_back({p.x, p.y});
    return out;
}

// The whole outline goes to SDL in one call, the cheapest way to hand it a list of points;
// RenderDrawPoint below sends the same list one call at a time, so the gap between the two is the
// cost of the calls.
void RenderDrawPoints(benchmark::State& state)
{
    SoftwareTarget t;
    const std::vector<SDL_Point> points = CirclePointList();
    for (auto _ : state) {
        SDL_RenderDrawPoints(t.renderer, points.data(), static_cast<int>(points.size()));
        // SDL may only queue a draw call. Flushing inside the iteration makes the pixels get
        // written there; without it the loop would mostly time the queueing.
        SDL_RenderFlush(t.renderer);
        benchmark::ClobberMemory();
    }
    // Items are points, so the reported rate is points per second, not circles per second.
    state.SetItemsProcessed(state.iterations() * circlepoints::kCount);
}
BENCHMARK(RenderDrawPoints)->Name("circle/SDL_RenderDrawPoints");

// Draws a different circle in each iteration, in the order of kVariedRadii. The point lists are
// built before the loop, so only SDL's drawing is timed.
void RenderDrawVariedPoints(benchmark::State& state)
{
    SoftwareTarget t;
    std::vector<std::vector<SDL_Point>> lists;
    for (const int r : circlepoints::kVariedRadii) {
        lists.emplace_back();
        for (const circlepoints::Point& p : circlepoints::WalkOf(r))
            lists.back().push_back({p.x, p.y});
    }
    size_t i = 0;
    for (auto _ : state) {
        SDL_RenderDrawPoints(t.renderer, lists[i].data(), static_cast<int>(lists[i].size()));
        SDL_RenderFlush(t.renderer);
        // Wraps by comparison: with 21 lists, i runs from 0 to 20 and then returns to 0.
        i = i == lists.size() - 1 ? 0 : i + 1;
        benchmark::ClobberMemory();
    }
    // VariedStores() is the total for one round of all the radii, so dividing by their number
    // gives the mean per iteration. Multiplying first leaves the integer division to the end; the
    // count is exact when whole rounds were run and a close average otherwise.
    state.SetItemsProcessed(state.iterations() * circlepoints::VariedStores() /
                            circlepoints::kVariedCount);
}
BENCHMARK(RenderDrawVariedPoints)->Name("varied circle/SDL_RenderDrawPoints");

void RenderDrawPoint(benchmark::State& state)
{
    SoftwareTarget t;
    const std::vector<SDL_Point> points = CirclePointList();
    for (auto _ : state) {
        for (const SDL_Point& p : points)
            SDL_RenderDrawPoint(t.renderer, p.x, p.y);
        // One flush after the whole circle, as in RenderDrawPoints, so the two differ in the
        // number of draw calls and not in flushes.
        SDL_RenderFlush(t.renderer);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * circlepoints::kCount);
}
BENCHMARK(RenderDrawPoint)->Name("circle/SDL_RenderDrawPoint");

void RenderDrawLine(benchmark::State& state, LineCase k)
{
    SoftwareTarget t;
    for (auto _ : state) {
        SDL_RenderDrawLine(t.renderer, k.x0, k.y0, k.x1, k.y1);
        SDL_RenderFlush(t.renderer);
        benchmark::ClobberMemory();
    }
}

// busy is constructed before the line benchmark starts and destroyed after it returns, so the
// other thread computes throughout the timed loop. Its destructor then joins the thread and, on
// Linux, restores the placement it changed.
void RenderDrawLineLoaded(benchmark::State& state, LineCase k)
{
    const OtherCoreBusy busy;
    RenderDrawLine(state, k);
}

void RenderDrawRect(benchmark::State& state, LineCase k)
{
    SoftwareTarget t;
    // The case's corners are both included, while SDL takes a width and height, hence the + 1:
    // corners 0 and 639 make a width of 640. The corners must already be in ascending order.
    const SDL_Rect rect{k.x0, k.y0, k.x1 - k.x0 + 1, k.y1 - k.y0 + 1};
    for (auto _ : state) {
        SDL_RenderDrawRect(t.renderer, &rect);
        SDL_RenderFlush(t.renderer);
        benchmark::ClobberMemory();
    }
}

void RenderSweep(benchmark::State& state)
{
    SoftwareTarget t;
    int x = 0;
    for (auto _ : state) {
        SDL_RenderDrawLine(t.renderer, x, 0, x, SoftwareTarget::kHeight - 1);
        SDL_RenderFlush(t.renderer);
        // With the step of 37 given in the benchmark's name, x goes 0, 37, up to 629, then 666 %
        // 640 = 26. As 37 and 640 share no factor, all 640 columns are visited before one repeats.
        x = (x + kSweepStep) % SoftwareTarget::kWidth;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RenderSweep)->Name("column/sweep x += 37/SDL_RenderDrawLine");

void RenderFillRect(benchmark::State& state)
{
    SoftwareTarget t;
    const SDL_Rect all{0, 0, SoftwareTarget::kWidth, SoftwareTarget::kHeight};
    for (auto _ : state) {
        SDL_RenderFillRect(t.renderer, &all);
        SDL_RenderFlush(t.renderer);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * SoftwareTarget::kWidth * SoftwareTarget::kHeight);
}
BENCHMARK(RenderFillRect)->Name("fill/SDL_RenderFillRect");

// SDL's own surface fill, with no renderer in between.
void SurfaceFillRect(benchmark::State& state)
{
    SoftwareTarget t;
    // Packs the colour into the surface's pixel format once, before timing; for ARGB8888 the word
    // is 0xFF123456. SDL_FillRect writes to the surface directly, so these loops need no flush.
    const Uint32 colour = SDL_MapRGBA(t.surface->format, 0x12, 0x34, 0x56, 0xFF);
    for (auto _ : state) {
        SDL_FillRect(t.surface, nullptr, colour);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SurfaceFillRect)->Name("fill/SDL_FillRect");

void SurfaceFillNarrow(benchmark::State& state, int width)
{
    SoftwareTarget t;
    const Uint32 colour = SDL_MapRGBA(t.surface->format, 0x12, 0x34, 0x56, 0xFF);
    const SDL_Rect column{kNarrowX, 0, width, SoftwareTarget::kHeight};
    for (auto _ : state) {
        SDL_FillRect(t.surface, &column, colour);
        benchmark::ClobberMemory();
    }
}

// A column as SDL fills it: the one-pixel-wide rectangle under the line,
// whichever way the line runs.
void SurfaceFillColumn(benchmark::State& state, LineCase k)
{
    SoftwareTarget t;
    const Uint32 colour = SDL_MapRGBA(t.surface->format, 0x12, 0x34, 0x56, 0xFF);
    // SDL needs the top row and a positive height, so the smaller y comes first: a line from y 479
    // up to y 0 gives y = 0 and height 480. x1 is not used, so the case must be a vertical line.
    const SDL_Rect column{k.x0, k.y0 < k.y1 ? k.y0 : k.y1, 1,
                          (k.y0 < k.y1 ? k.y1 - k.y0 : k.y0 - k.y1) + 1};
    for (auto _ : state) {
        SDL_FillRect(t.surface, &column, colour);
        benchmark::ClobberMemory();
    }
}

void SurfaceFillColumnBesideStream(benchmark::State& state, LineCase k)
{
    const OtherCoreBusy busy(Busy::kMemory);
    SurfaceFillColumn(state, k);
}

// The batch group's points, and its circles of radius r as their points
// (worked out beforehand: SDL has no circle), in one SDL_RenderDrawPoints.
void RenderDrawBatchPoints(benchmark::State& state, int r)
{
    SoftwareTarget t;
    std::vector<SDL_Point> points;
    // Radius 0 stands for plain points here. Otherwise the walk, which is centred on (kCx, kCy),
    // is moved to each place: a point at (kCx + 3, kCy) lands on (at.x + 3, at.y).
    for (const circlebench::CPoint& at : Places()) {
        if (r == 0)
            points.push_back({at.x, at.y});
        else
            for (const circlepoints::Point& p : circlepoints::WalkOf(r))
                points.push_back({p.x - circlepoints::kCx + at.x, p.y - circlepoints::kCy + at.y});
    }
    for (auto _ : state) {
        SDL_RenderDrawPoints(t.renderer, points.data(), static_cast<int>(points.size()));
        SDL_RenderFlush(t.renderer);
        benchmark::ClobberMemory();
    }
    // Counts the points as submitted, with repeats included, while the items below count whole
    // shapes, so the rate is per shape whatever the radius.
    state.counters["stores"] = static_cast<double>(points.size());
    state.SetItemsProcessed(state.iterations() * kShapes);
}

// A whole frame of the viewer: upload, copy and present of 640 x 480 words,
// on SDL's software renderer (the dummy video driver's window surface).
void Present(benchmark::State& state)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // SDL reads this hint when it creates a renderer, so it has to be set before the screen is
    // initialised.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    CScreen s;
    s.Init("bench", SoftwareTarget::kWidth, SoftwareTarget::kHeight);
    s.CreateFramebuffer();
    s.Clear(CColor(0, 0, 0, 255));
    for (auto _ : state)
        s.Present();
    s.Close();
    state.SetItemsProcessed(state.iterations() * SoftwareTarget::kWidth * SoftwareTarget::kHeight);
}
BENCHMARK(Present)->Name("present/CScreen::Present");

// The lambda runs during static initialisation, so these benchmarks are registered before main
// starts the runner. The bool only gives the initialiser something to set. Registration happens
// here because the names and arguments come from case tables.
const bool kRegistered = [] {
    for (const int width : kNarrowWidths)
        benchmark::RegisterBenchmark(
            ("narrow fill/" + std::to_string(width) + " x 480/SDL_FillRect").c_str(),
            SurfaceFillNarrow, width);
    for (const LineCase& k : kLineCases)
        benchmark::RegisterBenchmark(
            (std::string("line/") + k.name + "/SDL_RenderDrawLine").c_str(), RenderDrawLine, k);
    for (const LineCase& k : kShortLineCases)
        benchmark::RegisterBenchmark(
            (std::string("short line/") + k.name + "/SDL_RenderDrawLine").c_str(), RenderDrawLine,
            k);
    for (const LineCase& k : kColumnCases)
        benchmark::RegisterBenchmark(
            (std::string("column/") + k.name + "/SDL_RenderDrawLine").c_str(), RenderDrawLine, k);
    for (const LineCase& k : kColumnCases) {
        benchmark::RegisterBenchmark((std::string("column/") + k.name + "/SDL_FillRect").c_str(),
                                     SurfaceFillColumn, k);
        benchmark::RegisterBenchmark(
            (std::string(kBesideStream) + "/" + k.name + "/SDL_FillRect").c_str(),
            SurfaceFillColumnBesideStream, k);
    }
    for (const LineCase& k : kBusyColumnCases)
        benchmark::RegisterBenchmark(
            (std::string("column, other core busy/") + k.name + "/SDL_RenderDrawLine").c_str(),
            RenderDrawLineLoaded, k);
    // The final 0 is the radius, which selects the plain points; the loop below passes 1 to 8 to
    // the same function for circles.
    benchmark::RegisterBenchmark("batch points/SDL_RenderDrawPoints", RenderDrawBatchPoints, 0);
    for (int r = 1; r <= 8; ++r)
        benchmark::RegisterBenchmark(
            ("batch circles/r " + std::to_string(r) + "/SDL_RenderDrawPoints").c_str(),
            RenderDrawBatchPoints, r);
    for (const LineCase& k : kOutlineCases)
        benchmark::RegisterBenchmark(
            (std::string("outline/") + k.name + "/SDL_RenderDrawRect").c_str(), RenderDrawRect, k);
    return true;
}();

} // namespace
