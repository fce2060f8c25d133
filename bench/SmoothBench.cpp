// The smooth group: each smooth shape (SmoothCases.h) opaque white, drawn by
// ours and by each peer that has it into one framebuffer of opaque black, and
// two rows of ours to weigh them by. The floor stores every pixel that ours
// touches, as runs found beforehand, with the library's fill kernel: what the
// call would cost if the coverage were free. Aliased is the library's
// FillPolygon of the corners rounded to the grid, what the shape costs
// without its edges' coverage.
//
// A row is named smooth/<shape>/<size>/<who>.
#include "SmoothBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Framebuffer.h"
#include "RowRange.h"
#include "SmoothDrawers.h"
#include "raster/Fill.h"
#include <circlebench/Raster.h>

namespace {

static_assert(Framebuffer::kWidth == kSmoothWidth && Framebuffer::kHeight == kSmoothHeight);

const CColor kWhite(255, 255, 255, 255);

Framebuffer& SmoothFramebuffer()
{
    static Framebuffer fb;
    static const bool black = [] {
        std::fill(fb.Pixels(), fb.Pixels() + kSmoothWidth * kSmoothHeight, CColor(0, 0, 0, 255));
        return true;
    }();
    static_cast<void>(black);
    return fb;
}

struct Run {
    ptrdiff_t at;
    size_t n;
};

// The runs of pixels that ours touches, from the shape drawn once into a
// clear canvas, where any coverage at all leaves a pixel that is not zero.
std::vector<Run> RunsOf(const SmoothCase& k, const SmoothDrawer& ours)
{
    std::vector<CColor> scratch(static_cast<size_t>(kSmoothWidth) * kSmoothHeight, CColor(0u));
    ours.over(CCanvas{scratch.data(), kSmoothWidth, kSmoothHeight, kSmoothWidth}, k, kWhite)
        ->Draw();
    std::vector<Run> runs;
    for (size_t row = 0; row < scratch.size(); row += kSmoothWidth)
        for (size_t x = 0; x < kSmoothWidth;) {
            if (scratch[row + x].Argb() == 0) {
                ++x;
                continue;
            }
            const size_t from = x;
            while (x < kSmoothWidth && scratch[row + x].Argb() != 0)
                ++x;
            runs.push_back({static_cast<ptrdiff_t>(row + from), x - from});
        }
    return runs;
}

void CountPixels(benchmark::State& state, const std::vector<Run>& runs)
{
    size_t n = 0;
    for (const Run& r : runs)
        n += r.n;
    state.counters["pixels"] = static_cast<double>(n);
}

void Drawn(benchmark::State& state, const SmoothCase& k, const SmoothDrawer& d,
           const std::vector<Run>& runs)
{
    const std::unique_ptr<CSmoothDrawer> drawer = d.over(SmoothFramebuffer().Canvas(), k, kWhite);
    for (auto _ : state) {
        drawer->Draw();
        benchmark::ClobberMemory();
    }
    CountPixels(state, runs);
}

void Floor(benchmark::State& state, const std::vector<Run>& runs)
{
    CColor* const p = SmoothFramebuffer().Pixels();
    for (auto _ : state) {
        for (const Run& r : runs)
            circlebench::detail::FillPixels(p + r.at, r.n, kWhite);
        benchmark::ClobberMemory();
    }
    CountPixels(state, runs);
}

void Aliased(benchmark::State& state, const SmoothCase& k, const std::vector<Run>& runs)
{
    std::vector<CPoint> grid;
    for (const auto& p : k.corners)
        grid.push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    const CCanvas canvas = SmoothFramebuffer().Canvas();
    for (auto _ : state) {
        FillPolygon(canvas, grid.data(), grid.size(), kWhite, k.rule);
        benchmark::ClobberMemory();
    }
    CountPixels(state, runs);
}

} // namespace

void RegisterSmoothRows()
{
    static const std::vector<SmoothDrawer> drawers = SmoothDrawers();
    const auto ours = std::find_if(drawers.begin(), drawers.end(),
                                   [](const SmoothDrawer& d) { return d.name == "ours"; });
    static std::vector<std::vector<Run>> runs(SmoothCases().size());
    for (size_t i = 0; i < runs.size(); ++i) {
        const SmoothCase& k = SmoothCases()[i];
        runs[i] = RunsOf(k, *ours);
        const std::vector<Run>& r = runs[i];
        const std::string row = "smooth/" + k.shape + "/" + k.size + "/";
        for (const SmoothDrawer& d : drawers)
            if (d.timed && d.draws(k))
                RegisterRowWithRange(
                    row + d.name, [&k, &d, &r](benchmark::State& state) { Drawn(state, k, d, r); });
        RegisterRowWithRange(row + "floor", [&r](benchmark::State& state) { Floor(state, r); });
        RegisterRowWithRange(row + "aliased",
                             [&k, &r](benchmark::State& state) { Aliased(state, k, r); });
    }
}
