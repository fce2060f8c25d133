// Smooth shapes composited once per pixel (SmoothFill.h).
#include "SmoothFill.h"

#include <new>

#include "Blend.h"
#include "Fill.h"
#include "Target.h"

namespace circlebench::detail {

void CompositeRow(CColor* row, const uint8_t* coverage, int first, int end, CColor c)
{
    for (int x = first; x < end;) {
        const uint32_t k = coverage[x];
        if (k == 255) {
            // Wholly covered pixels come in runs inside the shape, and take
            // the colour's own alpha: a store or one blend kernel for all.
            int run = x + 1;
            while (run < end && coverage[run] == 255)
                ++run;
            const auto n = static_cast<size_t>(run - x);
            if (c.a == 255)
                FillPixels(row + x, n, c);
            else
                BlendPixels(row + x, n, c);
            x = run;
            continue;
        }
        // round(k * a / 255): no halfway value can occur, k * a being an
        // integer and 255 odd.
        const uint8_t alpha = RoundDiv255(k * c.a + 128);
        if (alpha != 0)
            row[x] = BlendPixel(row[x], BlendSource(CColor(c.r, c.g, c.b, alpha)));
        ++x;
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
        for (int y = area.FirstRow(); y < area.EndRow(); ++y) {
            int first = 0, end = 0;
            const uint8_t* coverage = area.Row(y, first, end);
            CompositeRow(t.At(0, y), coverage, first, end, c);
        }
    } catch (const std::bad_alloc&) {
        // The lists of a row's pieces and crossings grow as they must; when
        // they cannot, the rows left are left alone.
    }
}

} // namespace circlebench::detail
