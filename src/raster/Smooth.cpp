// The smooth shapes' entry points in namespace circlebench: each checks its
// own arguments in the routine it hands to (SmoothFill.h, SmoothCurves.h).
#include <circlebench/Raster.h>
#include "SmoothCurves.h"
#include "SmoothFill.h"

namespace circlebench {

void FillSmoothPolygon(const CCanvas& canvas, const CPointD* points, size_t count, CColor c,
                       CFillRule rule)
{
    if (points != nullptr)
        detail::FillPolygonSmooth(canvas, points, count, c, rule);
}

void FillSmoothCircle(const CCanvas& canvas, double cx, double cy, double radius, CColor c)
{
    detail::FillDiscSmooth(canvas, cx, cy, radius, c);
}

void DrawSmoothCircle(const CCanvas& canvas, double cx, double cy, double radius, double width,
                      CColor c)
{
    detail::RingSmooth(canvas, cx, cy, radius, width, c);
}

void FillSmoothEllipse(const CCanvas& canvas, double cx, double cy, double rx, double ry, CColor c)
{
    detail::FillEllipseSmooth(canvas, cx, cy, rx, ry, c);
}

void DrawSmoothEllipse(const CCanvas& canvas, double cx, double cy, double rx, double ry,
                       double width, CColor c)
{
    detail::EllipseOutlineSmooth(canvas, cx, cy, rx, ry, width, c);
}

void DrawSmoothLine(const CCanvas& canvas, double x0, double y0, double x1, double y1, double width,
                    CColor c, CLineEnd ends)
{
    if (ends == CLineEnd::Flat)
        detail::LineFlatSmooth(canvas, x0, y0, x1, y1, width, c);
    else if (ends == CLineEnd::Round)
        detail::LineRoundSmooth(canvas, x0, y0, x1, y1, width, c);
}

void FillSmoothCircles(const CCanvas& canvas, const CCircleD* circles, size_t count, CColor c)
{
    detail::FillDiscsSmooth(canvas, circles, count, c);
}

} // namespace circlebench
