// Smooth shapes composited once per pixel (SmoothFill.h).
#include "SmoothFill.h"

#include <new>

#include "Blend.h"
#include "Fill.h"
#include "Target.h"

namespace circlebench::detail {

namespace {

// round(k * a / 255): no halfway value can occur, k * a being an integer and
// 255 odd.
uint8_t AlphaOf(uint32_t k, CColor c)
{
    return RoundDiv255(k * c.a + 128);
}

// The shortest stretch of edge pixels that the vector blend takes: below, its
// set-up outweighs it.
constexpr int kVectorRun = 8;

// One coverage for all n pixels from p on.
void Run(CColor* p, size_t n, uint32_t k, CColor c)
{
    if (k == 255 && c.a == 255) {
        FillPixels(p, n, c);
        return;
    }
    const uint8_t alpha = AlphaOf(k, c);
    if (alpha != 0)
        BlendPixels(p, n, CColor(c.r, c.g, c.b, alpha));
}

} // namespace

void CompositeRow(CColor* row, const std::vector<SRun>& runs, const uint8_t* coverage, CColor c)
{
    const CSpread source = SpreadSource(c);
    for (const SRun& r : runs) {
        if (r.coverage >= 0) {
            Run(row + r.first, static_cast<size_t>(r.end - r.first),
                static_cast<uint32_t>(r.coverage), c);
            continue;
        }
        // Each pixel its own alpha, with no test: alpha 0 leaves a pixel as
        // it was, and wholly covered ones are seldom more than a few here.
        // A few pixels take a word each; more, the vector loop.
        if (r.end - r.first >= kVectorRun) {
            BlendCovered(row + r.first, coverage + r.first, static_cast<size_t>(r.end - r.first),
                         c);
            continue;
        }
        for (int x = r.first; x < r.end; ++x)
            row[x] = BlendPixelSpread(row[x], source, AlphaOf(coverage[x], c));
    }
}

void CompositeCells(CColor* row, CAreaCells& cells, CColor c)
{
    const CSpread source = SpreadSource(c);
    const auto run = [&](int first, int end, uint8_t k) {
        Run(row + first, static_cast<size_t>(end - first), k, c);
    };
    // An opaque colour's alpha is the coverage itself.
    if (c.a == 255)
        cells.Walk(run, [&](int x, uint8_t k) { row[x] = BlendPixelSpread(row[x], source, k); });
    else
        cells.Walk(run, [&](int x, uint8_t k) {
            row[x] = BlendPixelSpread(row[x], source, AlphaOf(k, c));
        });
}

void CompositeRows(CColor* row, ptrdiff_t stride, int count, const std::vector<SRun>& runs,
                   const uint8_t* coverage, CColor c)
{
    if (count == 1) {
        CompositeRow(row, runs, coverage, c);
        return;
    }
    const CSpread source = SpreadSource(c);
    for (const SRun& r : runs) {
        const auto n = static_cast<size_t>(r.end - r.first);
        if (r.coverage >= 0) {
            for (int y = 0; y < count; ++y)
                Run(row + y * stride + r.first, n, static_cast<uint32_t>(r.coverage), c);
            continue;
        }
        for (int x = r.first; x < r.end; ++x) {
            const uint32_t alpha = AlphaOf(coverage[x], c);
            for (int y = 0; y < count; ++y)
                row[y * stride + x] = BlendPixelSpread(row[y * stride + x], source, alpha);
        }
    }
}

namespace {

// The engine reads either kind of point as it stands.
template <typename Point>
void FillPolygonSmoothOf(const CCanvas& canvas, const Point* points, size_t count, CColor c,
                         CFillRule rule)
{
    Target t;
    if (!Target::From(canvas, t) || c.a == 0)
        return;
    try {
        CAreaCoverage area;
        if (!area.SetUp(points, count, rule, canvas.width, canvas.height))
            return;
        for (int y = area.FirstRow(); y < area.EndRow();) {
            area.Cover(y);
            const int repeats = area.Repeats();
            if (repeats == 0) {
                CompositeCells(t.At(0, y), area.Cells(), c);
                ++y;
                continue;
            }
            // Rows alike: their runs once, laid over all of them.
            const std::vector<SRun>& runs = area.Resolved();
            CompositeRows(t.At(0, y), static_cast<ptrdiff_t>(t.stride), 1 + repeats, runs,
                          area.Bytes(), c);
            y += 1 + repeats;
        }
    } catch (const std::bad_alloc&) {
        // The lists of a row's pieces and crossings grow as they must; when
        // they cannot, the rows left are left alone.
    }
}

} // namespace

void FillPolygonSmooth(const CCanvas& canvas, const CPointD* points, size_t count, CColor c,
                       CFillRule rule)
{
    FillPolygonSmoothOf(canvas, points, count, c, rule);
}

void FillPolygonSmoothC(const CCanvas& canvas, const cb_pointd* points, size_t count, CColor c,
                        CFillRule rule)
{
    FillPolygonSmoothOf(canvas, points, count, c, rule);
}

} // namespace circlebench::detail
