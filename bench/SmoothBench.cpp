// The smooth group: each smooth shape (SmoothCases.h) opaque white, drawn by
// ours and by each peer that has it into one framebuffer of opaque black, and
// rows of ours to weigh them by. The floor stores every pixel that ours
// touches, as runs found beforehand, with the library's fill kernel: what the
// call would cost if the coverage were free; a set of shapes has each
// one's runs, as each call stores them. Aliased is the library's matching
// call on the grid, what the shape costs without its edges' coverage:
// FillPolygon of the corners rounded, FillCircle or FillEllipse at the
// nearest pixel and whole radii (FillCircles for the batch), DrawCircle or
// DrawEllipse at each whole radius across a band, DrawThickLine between the
// nearest pixels (the library has no round ends). Discs have one row more,
// the opaque floor of the aliased disc: FillCircle's runs stored by the
// same kernel, the cost that a smooth disc is set against.
//
// A row is named smooth/<shape>/<size>/<who>, who being ours, a peer's
// name, floor, aliased or aliased floor.
#include "SmoothBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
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

struct Box {
    int x0, y0, x1, y1; // [x0, x1) x [y0, y1), within the canvas
};

const Box kCanvasBox{0, 0, kSmoothWidth, kSmoothHeight};

// A box that holds the curve and whatever fringe a drawer leaves round it.
Box Around(const SmoothCurve& d)
{
    const double reach = d.w / 2 + 2;
    return {std::max(0, static_cast<int>(std::floor(d.cx - d.rx - reach))),
            std::max(0, static_cast<int>(std::floor(d.cy - d.ry - reach))),
            std::min(kSmoothWidth, static_cast<int>(std::ceil(d.cx + d.rx + reach))),
            std::min(kSmoothHeight, static_cast<int>(std::ceil(d.cy + d.ry + reach)))};
}

// The runs of pixels that draw touches within the box, added to runs: drawn
// once into a clear canvas, where any coverage at all leaves a pixel that is
// not zero, which is cleared again for the next.
template <typename Draw> void AddRuns(const Box& b, Draw draw, std::vector<Run>& runs)
{
    static std::vector<CColor> scratch(static_cast<size_t>(kSmoothWidth) * kSmoothHeight,
                                       CColor(0u));
    draw(CCanvas{scratch.data(), kSmoothWidth, kSmoothHeight, kSmoothWidth});
    for (int y = b.y0; y < b.y1; ++y) {
        const size_t row = static_cast<size_t>(y) * kSmoothWidth;
        for (size_t x = b.x0; x < static_cast<size_t>(b.x1);) {
            if (scratch[row + x].Argb() == 0) {
                ++x;
                continue;
            }
            const size_t from = x;
            while (x < static_cast<size_t>(b.x1) && scratch[row + x].Argb() != 0)
                ++x;
            runs.push_back({static_cast<ptrdiff_t>(row + from), x - from});
        }
        std::fill(scratch.begin() + row + b.x0, scratch.begin() + row + b.x1, CColor(0u));
    }
}

// The runs of pixels that ours touches, each shape of a set on its own.
std::vector<Run> RunsOf(const SmoothCase& k, const SmoothDrawer& ours)
{
    std::vector<Run> runs;
    const auto drawn = [&ours](const SmoothCase& one) {
        return [&ours, &one](const CCanvas& canvas) { ours.over(canvas, one, kWhite)->Draw(); };
    };
    if (k.curves.size() <= 1) {
        AddRuns(kCanvasBox, drawn(k), runs);
        return runs;
    }
    for (const SmoothCurve& d : k.curves) {
        SmoothCase one = k;
        one.curves = {d};
        one.batch = false;
        AddRuns(Around(d), drawn(one), runs);
    }
    return runs;
}

int Nearest(double v)
{
    return static_cast<int>(std::lround(v));
}

// The pixel whose centre is nearest the point.
int PixelOf(double v)
{
    return static_cast<int>(std::lround(v - 0.5));
}

// FillCircle's runs for each disc.
std::vector<Run> AliasedDiscRuns(const SmoothCase& k)
{
    std::vector<Run> runs;
    for (const SmoothCurve& d : k.curves)
        AddRuns(
            Around(d),
            [&d](const CCanvas& canvas) {
                FillCircle(canvas, PixelOf(d.cx), PixelOf(d.cy), Nearest(d.rx), kWhite);
            },
            runs);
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

// The whole radii across a band of width w round r, a pixel apart.
std::vector<int> BandRadii(double r, double w)
{
    std::vector<int> out;
    for (int i = 0; i < Nearest(w); ++i)
        out.push_back(Nearest(r + i - (w - 1) / 2));
    return out;
}

void Aliased(benchmark::State& state, const SmoothCase& k, const std::vector<Run>& runs)
{
    std::vector<CPoint> grid;
    for (const auto& p : k.corners)
        grid.push_back({Nearest(p.x), Nearest(p.y)});
    std::vector<CCircle> circles;
    for (const SmoothCurve& d : k.curves)
        circles.push_back({PixelOf(d.cx), PixelOf(d.cy), Nearest(d.rx)});
    const SmoothSegment& s = k.segment;
    const CCanvas canvas = SmoothFramebuffer().Canvas();
    const auto draw = [&] {
        switch (k.kind) {
        case SmoothKind::Polygon:
            FillPolygon(canvas, grid.data(), grid.size(), kWhite, k.rule);
            break;
        case SmoothKind::Disc:
            if (k.batch) {
                FillCircles(canvas, circles.data(), circles.size(), kWhite);
                break;
            }
            for (const CCircle& c : circles)
                FillCircle(canvas, c.cx, c.cy, c.radius, kWhite);
            break;
        case SmoothKind::Ellipse:
            for (const SmoothCurve& d : k.curves)
                FillEllipse(canvas, PixelOf(d.cx), PixelOf(d.cy), Nearest(d.rx), Nearest(d.ry),
                            kWhite);
            break;
        case SmoothKind::Ring:
        case SmoothKind::EllipseOutline:
            for (const SmoothCurve& d : k.curves) {
                const std::vector<int> rx = BandRadii(d.rx, d.w), ry = BandRadii(d.ry, d.w);
                for (size_t i = 0; i < rx.size(); ++i)
                    if (k.kind == SmoothKind::Ring)
                        DrawCircle(canvas, PixelOf(d.cx), PixelOf(d.cy), rx[i], kWhite);
                    else
                        DrawEllipse(canvas, PixelOf(d.cx), PixelOf(d.cy), rx[i], ry[i], kWhite);
            }
            break;
        case SmoothKind::LineRound:
            DrawThickLine(canvas, PixelOf(s.from.x), PixelOf(s.from.y), PixelOf(s.to.x),
                          PixelOf(s.to.y), Nearest(s.width), kWhite);
            break;
        }
    };
    for (auto _ : state) {
        draw();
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
    static std::deque<std::vector<Run>> aliasedDiscs; // its rows keep references to its runs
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
        if (k.kind == SmoothKind::Disc) {
            aliasedDiscs.push_back(AliasedDiscRuns(k));
            const std::vector<Run>& a = aliasedDiscs.back();
            RegisterRowWithRange(row + "aliased floor",
                                 [&a](benchmark::State& state) { Floor(state, a); });
        }
    }
}
