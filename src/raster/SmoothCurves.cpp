// Smooth curved shapes composited once per pixel (SmoothCurves.h).
#include "SmoothCurves.h"

#include <cmath>
#include <new>

#include "CurveShapes.h"
#include "SmoothFill.h"
#include "Target.h"

namespace circlebench::detail {

namespace {

// The rows of the shape that the builder put into area.
void Composite(const Target& t, CCurveCoverage& area, CColor c)
{
    for (int y = area.FirstRow(); y < area.EndRow(); ++y) {
        CColor* const row = t.At(0, y);
        switch (area.Cover(y)) {
        case CCurveCoverage::CCovered::Before:
            CompositeRow(row, area.Runs(), area.Bytes(), c);
            break;
        case CCurveCoverage::CCovered::Upright:
            CompositeRow(row, area.Resolved(), area.Bytes(), c);
            break;
        case CCurveCoverage::CCovered::Cells: CompositeCells(row, area.Cells(), c); break;
        }
    }
}

// Sets up a coverage for the canvas and draws what build puts into it. The
// row's list of runs grows as it must; when it cannot, the rows left are
// left alone.
template <typename Build> void Draw(const CCanvas& canvas, CColor c, Build build)
{
    Target t;
    if (!Target::From(canvas, t) || c.a == 0)
        return;
    try {
        CCurveCoverage area;
        if (area.SetUp(canvas.width, canvas.height) && build(area))
            Composite(t, area, c);
    } catch (const std::bad_alloc&) {
    }
}

} // namespace

void FillDiscSmooth(const CCanvas& canvas, double cx, double cy, double r, CColor c)
{
    Draw(canvas, c, [&](CCurveCoverage& area) { return DiscShape(area, cx, cy, r); });
}

void RingSmooth(const CCanvas& canvas, double cx, double cy, double r, double w, CColor c)
{
    Draw(canvas, c, [&](CCurveCoverage& area) { return RingShape(area, cx, cy, r, w); });
}

void FillEllipseSmooth(const CCanvas& canvas, double cx, double cy, double rx, double ry, CColor c)
{
    Draw(canvas, c, [&](CCurveCoverage& area) { return EllipseShape(area, cx, cy, rx, ry); });
}

void EllipseOutlineSmooth(const CCanvas& canvas, double cx, double cy, double rx, double ry,
                          double w, CColor c)
{
    Draw(canvas, c,
         [&](CCurveCoverage& area) { return EllipseOutlineShape(area, cx, cy, rx, ry, w); });
}

void LineRoundSmooth(const CCanvas& canvas, double x0, double y0, double x1, double y1, double w,
                     CColor c)
{
    Draw(canvas, c, [&](CCurveCoverage& area) { return CapsuleShape(area, x0, y0, x1, y1, w); });
}

void LineFlatSmooth(const CCanvas& canvas, double x0, double y0, double x1, double y1, double w,
                    CColor c)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
        !std::isfinite(w) || !(w > 0))
        return;
    const double dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
    if (length == 0 || !std::isfinite(length))
        return;
    const double h = 0.5 * w, nx = -dy / length * h, ny = dx / length * h;
    const CPointD corners[4] = {
        {x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}};
    // Corners that overflow are NaN or infinite, which the polygon refuses.
    FillPolygonSmooth(canvas, corners, 4, c, CFillRule::NonZero);
}

namespace {

template <typename Disc>
void DiscsOn(const CCanvas& canvas, const Disc* discs, size_t count, CColor c)
{
    Target t;
    if (!Target::From(canvas, t) || c.a == 0 || discs == nullptr)
        return;
    try {
        CCurveCoverage area;
        if (!area.SetUp(canvas.width, canvas.height))
            return;
        for (size_t i = 0; i < count; ++i)
            if (DiscShape(area, discs[i].cx, discs[i].cy, discs[i].radius))
                Composite(t, area, c);
    } catch (const std::bad_alloc&) {
    }
}

} // namespace

void FillDiscsSmooth(const CCanvas& canvas, const SDiscD* discs, size_t count, CColor c)
{
    DiscsOn(canvas, discs, count, c);
}

void FillDiscsSmoothC(const CCanvas& canvas, const cb_circled* discs, size_t count, CColor c)
{
    DiscsOn(canvas, discs, count, c);
}

} // namespace circlebench::detail
