// Smooth shapes composited once per pixel (SmoothFill.h).
#include "SmoothFill.h"

#include <new>
#include <stdexcept>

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
    for (const SRun& r : runs) {
        if (r.coverage >= 0) {
            Run(row + r.first, static_cast<size_t>(r.end - r.first),
                static_cast<uint32_t>(r.coverage), c);
            continue;
        }
        for (int x = r.first; x < r.end;) {
            const uint32_t k = coverage[x];
            if (k == 255) {
                // Wholly covered pixels come in runs, where the shape's
                // edges are steep: one store or blend kernel for them all.
                int end = x + 1;
                while (end < r.end && coverage[end] == 255)
                    ++end;
                Run(row + x, static_cast<size_t>(end - x), k, c);
                x = end;
                continue;
            }
            const uint8_t alpha = AlphaOf(k, c);
            if (alpha != 0)
                row[x] = BlendPixel(row[x], BlendSource(CColor(c.r, c.g, c.b, alpha)));
            ++x;
        }
    }
}

void FillPolygonSmooth(const CCanvas& canvas, const CPointD* points, size_t count, CColor c,
                       CFillRule rule)
{
    Target t;
    if (!Target::From(canvas, t) || c.a == 0)
        return;
    try {
        CAreaCoverage area;
        if (!area.SetUp(points, count, rule, canvas.width, canvas.height))
            return;
        for (int y = area.FirstRow(); y < area.EndRow(); ++y)
            CompositeRow(t.At(0, y), area.Row(y), area.Bytes(), c);
    } catch (const std::bad_alloc&) {
        // The lists of a row's pieces and crossings grow as they must; when
        // they cannot, the rows left are left alone.
    }
}

void FillPolygonSmoothC(const CCanvas& canvas, const cb_pointd* points, size_t count, CColor c,
                        CFillRule rule)
{
    if (points == nullptr || count < 3)
        return;
    // The engine reads CPointD, which a cb_pointd is in all but name.
    try {
        std::vector<CPointD> copy(count);
        for (size_t i = 0; i < count; ++i)
            copy[i] = {points[i].x, points[i].y};
        FillPolygonSmooth(canvas, copy.data(), count, c, rule);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

} // namespace circlebench::detail
