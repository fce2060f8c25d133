// The filled and blended shapes (ShapeCases.h) against their floors: the same
// runs of pixels that the call writes, worked out once before the timed loop,
// stored by the library's own fill kernel (opaque) or blended by a plain loop
// written here (alpha 128). The floor is what the call would cost if working
// out its shape were free; the peers' rows are in GfxPeer.cpp and
// CairoPeer.cpp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ShapeCases.h"
#include "raster/Fill.h"
#include <circlebench/Raster.h>

namespace {

// The kind is a template parameter, so the branch is settled at compile time and the timed loop
// pays nothing for choosing a shape. The fields a to d change meaning with it: centre and radius
// for circles, centre and two radii for ellipses, two points for lines and rectangles. Triangles
// and polygons read corners instead.
template <ShapeKind K>
void Draw(const CCanvas& canvas, const ShapeItem& s, CColor c, CBlendMode m, CFillRule rule)
{
    if constexpr (K == ShapeKind::FillCircle || K == ShapeKind::FillCircles)
        FillCircle(canvas, s.a, s.b, s.c, c, m);
    else if constexpr (K == ShapeKind::DrawEllipse)
        DrawEllipse(canvas, s.a, s.b, s.c, s.d, c, m);
    else if constexpr (K == ShapeKind::FillEllipse)
        FillEllipse(canvas, s.a, s.b, s.c, s.d, c, m);
    else if constexpr (K == ShapeKind::FillTriangle)
        FillTriangle(canvas, s.corners[0], s.corners[1], s.corners[2], c, m);
    else if constexpr (K == ShapeKind::FillPolygon)
        FillPolygon(canvas, s.corners.data(), s.corners.size(), c, rule, m);
    else if constexpr (K == ShapeKind::DrawThickLine)
        DrawThickLine(canvas, s.a, s.b, s.c, s.d, s.width, c, m);
    else if constexpr (K == ShapeKind::DrawCircle)
        DrawCircle(canvas, s.a, s.b, s.c, c, m);
    else if constexpr (K == ShapeKind::FillRect)
        FillRect(canvas, s.a, s.b, s.c, s.d, c, m);
    else
        DrawLine(canvas, s.a, s.b, s.c, s.d, c, m);
}

// A run of n pixels from offset at: one row's share of one call's shape.
struct Run {
    // Counted in pixels from the framebuffer's first one, y * 640 + x: a run starting at x 5 in
    // row 2 has at 1285. It holds no pointer, so runs collected on one Framebuffer can be replayed
    // on another.
    ptrdiff_t at;
    size_t n;
};

struct Box {
    int x0, y0, x1, y1; // inclusive
};

// A box that holds every pixel the item may draw, so that collecting its runs
// scans no more of the canvas than it needs.
Box Around(ShapeKind kind, const ShapeItem& s)
{
    // Tested before the kind, because an item with corners takes its bounds from them and not from
    // a to d. One pixel of margin goes on every side.
    if (!s.corners.empty()) {
        Box b{s.corners[0].x, s.corners[0].y, s.corners[0].x, s.corners[0].y};
        for (const CPoint& p : s.corners)
            b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x),
                 std::max(b.y1, p.y)};
        return {b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1};
    }
    switch (kind) {
    case ShapeKind::FillCircle:
    case ShapeKind::FillCircles:
    case ShapeKind::DrawCircle: return {s.a - s.c - 1, s.b - s.c - 1, s.a + s.c + 1, s.b + s.c + 1};
    case ShapeKind::DrawEllipse:
    case ShapeKind::FillEllipse:
        return {s.a - s.c - 1, s.b - s.d - 1, s.a + s.c + 1, s.b + s.d + 1};
    // Lines and rectangles. The two points may come in either order, hence min and max, and the
    // whole width is added on both sides, more than half a stroke needs: x from 300 to 100 with
    // width 5 gives 94 to 306. Excess costs scanning time but adds no runs, since unlit pixels are
    // skipped.
    default:
        return {std::min(s.a, s.c) - s.width - 1, std::min(s.b, s.d) - s.width - 1,
                std::max(s.a, s.c) + s.width + 1, std::max(s.b, s.d) + s.width + 1};
    }
}

// Finds the runs by drawing each item and reading back what was lit. The scratch buffer outlives
// the call and must be all zero whenever an item is drawn, which holds because the scan clears
// what it finds. A pixel outside the item's box would stay lit and could turn up in a later item's
// runs.
template <ShapeKind K> void CollectRuns(const ShapeCase& k, std::vector<Run>& runs)
{
    static Framebuffer scratch;
    const CColor lit(255, 255, 255, 255);
    CColor* const p = scratch.Pixels();
    // Items are drawn and scanned one at a time, so a pixel that two of them cover appears in the
    // runs of both.
    for (const ShapeItem& s : k.items) {
        // Opaque white without blending leaves a nonzero word wherever the shape writes. The same
        // runs then serve the blended rows too.
        Draw<K>(scratch.Canvas(), s, lit, CBlendMode::None, k.rule);
        const Box b = Around(K, s);
        // The box may reach past the canvas, so it is clamped before it indexes memory; one that
        // lies wholly outside leaves the loops nothing to do.
        const int x0 = std::max(b.x0, 0), x1 = std::min(b.x1, Framebuffer::kWidth - 1);
        for (int y = std::max(b.y0, 0); y <= std::min(b.y1, Framebuffer::kHeight - 1); ++y) {
            CColor* const row = p + static_cast<ptrdiff_t>(y) * Framebuffer::kWidth;
            for (int x = x0; x <= x1;) {
                if (row[x].Argb() == 0) {
                    ++x;
                    continue;
                }
                const int from = x;
                // Measures and clears in one pass. With 10 to 14 lit, from is 10 and x stops at
                // 15, giving n = 5; a gap ends the run, so a row through an outline can give
                // several.
                for (; x <= x1 && row[x].Argb() != 0; ++x)
                    row[x] = CColor(0u);
                runs.push_back({row + from - p, static_cast<size_t>(x - from)});
            }
        }
    }
}

// Each case's runs, worked out on its first row and kept for the rest.
const std::vector<Run>& RunsOf(const ShapeCase& k)
{
    static std::vector<std::vector<Run>> known(ShapeCases().size());
    static std::vector<bool> done(ShapeCases().size());
    // The index comes from the address, so k must be an element of ShapeCases() itself and not a
    // copy.
    const size_t i = static_cast<size_t>(&k - ShapeCases().data());
    // A separate flag, since a case that lights no pixels has an empty list even after it was
    // collected.
    if (!done[i]) {
        switch (k.kind) {
        case ShapeKind::FillCircle: CollectRuns<ShapeKind::FillCircle>(k, known[i]); break;
        case ShapeKind::DrawEllipse: CollectRuns<ShapeKind::DrawEllipse>(k, known[i]); break;
        case ShapeKind::FillEllipse: CollectRuns<ShapeKind::FillEllipse>(k, known[i]); break;
        case ShapeKind::FillTriangle: CollectRuns<ShapeKind::FillTriangle>(k, known[i]); break;
        case ShapeKind::FillPolygon: CollectRuns<ShapeKind::FillPolygon>(k, known[i]); break;
        case ShapeKind::DrawThickLine: CollectRuns<ShapeKind::DrawThickLine>(k, known[i]); break;
        case ShapeKind::FillCircles: CollectRuns<ShapeKind::FillCircles>(k, known[i]); break;
        case ShapeKind::DrawCircle: CollectRuns<ShapeKind::DrawCircle>(k, known[i]); break;
        case ShapeKind::FillRect: CollectRuns<ShapeKind::FillRect>(k, known[i]); break;
        case ShapeKind::DrawLine: CollectRuns<ShapeKind::DrawLine>(k, known[i]); break;
        }
        done[i] = true;
    }
    return known[i];
}

// Sums run lengths, so overlapping items count their shared pixels more than once. It may have to
// collect the runs first, so callers use it outside the timed loop.
void CountPixels(benchmark::State& state, const ShapeCase& k)
{
    size_t n = 0;
    for (const Run& r : RunsOf(k))
        n += r.n;
    state.counters["pixels"] = static_cast<double>(n);
}

// The framebuffer is shared and not cleared between iterations, so blended rows blend over what
// earlier drawing left there.
template <ShapeKind K> void Ours(benchmark::State& state, const ShapeCase& k, bool blended)
{
    const CCanvas canvas = ShapeFramebuffer().Canvas();
    const CColor c = ShapeColour(blended);
    const CBlendMode mode = blended ? CBlendMode::Blend : CBlendMode::None;
    for (auto _ : state) {
        for (const ShapeItem& s : k.items)
            Draw<K>(canvas, s, c, mode, k.rule);
        benchmark::ClobberMemory();
    }
    CountPixels(state, k);
}

// The batch as one call.
void OursBatch(benchmark::State& state, const ShapeCase& k, bool blended)
{
    const CCanvas canvas = ShapeFramebuffer().Canvas();
    // Converted ahead of the timed loop, so that the row measures the call and not the building of
    // its list.
    std::vector<CCircle> discs;
    for (const ShapeItem& s : k.items)
        discs.push_back({s.a, s.b, s.c});
    const CColor c = ShapeColour(blended);
    const CBlendMode mode = blended ? CBlendMode::Blend : CBlendMode::None;
    for (auto _ : state) {
        FillCircles(canvas, discs.data(), discs.size(), c, mode);
        benchmark::ClobberMemory();
    }
    CountPixels(state, k);
}

// Source-over, one pixel at a time, each channel rounded to the nearest:
// round(x / 255) is (t + (t >> 8)) >> 8 with t = x + 128.
void PlainBlend(CColor* p, size_t n, CColor s)
{
    const uint32_t keep = 255u - s.a;
    // The source's share and the rounding 128 are the same for every pixel, so they are added up
    // once. For s.b 255, alpha 128 and d.b 100: 32768 + 100 * 127 = 45468, which the shifts below
    // turn into 178, the nearest to 177.8.
    const uint32_t b = s.b * s.a + 128u, g = s.g * s.a + 128u, r = s.r * s.a + 128u;
    // Alpha is weighted as a channel of value 255, so an opaque destination stays at 255.
    const uint32_t a = 255u * s.a + 128u;
    for (size_t i = 0; i < n; ++i) {
        const CColor d = p[i];
        const uint32_t tb = d.b * keep + b, tg = d.g * keep + g, tr = d.r * keep + r;
        const uint32_t ta = d.a * keep + a;
        p[i].b = static_cast<uint8_t>((tb + (tb >> 8)) >> 8);
        p[i].g = static_cast<uint8_t>((tg + (tg >> 8)) >> 8);
        p[i].r = static_cast<uint8_t>((tr + (tr >> 8)) >> 8);
        p[i].a = static_cast<uint8_t>((ta + (ta >> 8)) >> 8);
    }
}

void Floor(benchmark::State& state, const ShapeCase& k, bool blended)
{
    // Fetched before timing starts, so that the first row of a case does not time the collecting.
    const std::vector<Run>& runs = RunsOf(k);
    CColor* const p = ShapeFramebuffer().Pixels();
    const CColor c = ShapeColour(blended);
    if (blended)
        for (auto _ : state) {
            for (const Run& r : runs)
                PlainBlend(p + r.at, r.n, c);
            benchmark::ClobberMemory();
        }
    else
        for (auto _ : state) {
            for (const Run& r : runs)
                circlebench::detail::FillPixels(p + r.at, r.n, c);
            benchmark::ClobberMemory();
        }
    CountPixels(state, k);
}

template <ShapeKind K> void RegisterOurs(const ShapeCase& k, bool blended, const char* who = "ours")
{
    // The lambda keeps a reference to k and runs later, so the case must outlive the registration.
    RegisterShapeRow(ShapeRowName(k, blended, who),
                     [&k, blended](benchmark::State& state) { Ours<K>(state, k, blended); });
}

// The initialiser is run for its side effect: it registers the rows during static initialisation.
const bool kRegistered = [] {
    ForEachShapeRow([](const ShapeCase& k, bool blended) {
        switch (k.kind) {
        case ShapeKind::FillCircle: RegisterOurs<ShapeKind::FillCircle>(k, blended); break;
        case ShapeKind::DrawEllipse: RegisterOurs<ShapeKind::DrawEllipse>(k, blended); break;
        case ShapeKind::FillEllipse: RegisterOurs<ShapeKind::FillEllipse>(k, blended); break;
        case ShapeKind::FillTriangle: RegisterOurs<ShapeKind::FillTriangle>(k, blended); break;
        case ShapeKind::FillPolygon: RegisterOurs<ShapeKind::FillPolygon>(k, blended); break;
        case ShapeKind::DrawThickLine: RegisterOurs<ShapeKind::DrawThickLine>(k, blended); break;
        case ShapeKind::DrawCircle: RegisterOurs<ShapeKind::DrawCircle>(k, blended); break;
        case ShapeKind::FillRect: RegisterOurs<ShapeKind::FillRect>(k, blended); break;
        case ShapeKind::DrawLine: RegisterOurs<ShapeKind::DrawLine>(k, blended); break;
        case ShapeKind::FillCircles:
            // The batch gets two rows, one call for all discs and one call per disc, to be
            // compared with the same floor.
            RegisterShapeRow(
                ShapeRowName(k, blended, "ours"),
                [&k, blended](benchmark::State& state) { OursBatch(state, k, blended); });
            RegisterOurs<ShapeKind::FillCircles>(k, blended, "FillCircle each");
            break;
        }
        RegisterShapeRow(ShapeRowName(k, blended, "floor"),
                         [&k, blended](benchmark::State& state) { Floor(state, k, blended); });
    });
    return true;
}();

} // namespace
