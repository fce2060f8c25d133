// The curved shapes' boundaries (CurveShapes.h).
#include "CurveShapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace circlebench::detail {

namespace {

bool Finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The region between the ellipses of radii (rx - w / 2, ry - w / 2) and
// (rx + w / 2, ry + w / 2); the inner one is empty when either of its radii
// is 0 or less.
bool Outline(CCurveCoverage& area, double cx, double cy, double rx, double ry, double w)
{
    area.Clear();
    if (!Finite({cx, cy, rx, ry, w}) || !(rx > 0 && ry > 0 && w > 0))
        return false;
    const double h = 0.5 * w;
    const double ox = rx + h, oy = ry + h, ix = rx - h, iy = ry - h;
    if (!Finite({ox, oy, cy - oy, cy + oy}))
        return false;
    area.AddEllipse(cx, cy, ox, oy, 1);
    if (ix > 0 && iy > 0)
        area.AddEllipse(cx, cy, ix, iy, -1);
    return area.Rows();
}

} // namespace

bool DiscShape(CCurveCoverage& area, double cx, double cy, double r)
{
    return EllipseShape(area, cx, cy, r, r);
}

bool RingShape(CCurveCoverage& area, double cx, double cy, double r, double w)
{
    return Outline(area, cx, cy, r, r, w);
}

bool EllipseShape(CCurveCoverage& area, double cx, double cy, double rx, double ry)
{
    area.Clear();
    if (!Finite({cx, cy, rx, ry, cy - ry, cy + ry}) || !(rx > 0 && ry > 0))
        return false;
    area.AddEllipse(cx, cy, rx, ry, 1);
    return area.Rows();
}

bool EllipseOutlineShape(CCurveCoverage& area, double cx, double cy, double rx, double ry, double w)
{
    return Outline(area, cx, cy, rx, ry, w);
}

} // namespace circlebench::detail
