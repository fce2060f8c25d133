// Smooth curved shapes composited once per pixel (SmoothCurves.h).
#include "SmoothCurves.h"

#include <new>

#include "CurveShapes.h"
#include "SmoothFill.h"
#include "Target.h"

namespace circlebench::detail {

namespace {

// The rows of the shape that the builder put into area.
void Composite(const Target& t, CCurveCoverage& area, CColor c)
{
    for (int y = area.FirstRow(); y < area.EndRow(); ++y)
        CompositeRow(t.At(0, y), area.Row(y), area.Bytes(), c);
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

} // namespace circlebench::detail
