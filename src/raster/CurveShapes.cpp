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

// The half of the circle round (cx, cy) of radius h on the side f of its
// centre, f a unit vector: the points p with (p - centre) . f >= 0. Each of
// the circle's quarters runs from its point on the row of the centre, where
// |y - cy| = 0, to its top or bottom, where |y - cy| = h; the half takes all
// of a quarter whose two ends it holds, none of one whose ends it does not
// (a half holds no stretch shorter than itself without an end), and of the
// rest the stretch from the end it holds to where the half's diameter ends,
// at |y - cy| = h |fx|: the ys of the capsule's sides' ends there, to the
// last bit.
void HalfCircle(CCurveCoverage& area, double cx, double cy, double h, double fx, double fy)
{
    const double cut = h * std::fabs(fx);
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1}) {
            const bool level = sx * fx >= 0, apex = sy * fy >= 0;
            if (!level && !apex)
                continue;
            const double from = level ? 0 : cut, to = apex ? h : cut;
            const double y0 = cy + sy * from, y1 = cy + sy * to;
            area.AddArc({cx, cy, h, h, sx, sy}, std::fmin(y0, y1), std::fmax(y0, y1), -sx);
        }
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

bool CapsuleShape(CCurveCoverage& area, double x0, double y0, double x1, double y1, double w)
{
    area.Clear();
    if (!Finite({x0, y0, x1, y1, w}) || !(w > 0))
        return false;
    const double h = 0.5 * w;
    const double dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
    if (length == 0)
        return DiscShape(area, x0, y0, h);
    if (!Finite({dx, dy, length}))
        return false;
    // Along the line and across it; its sides run at +-h across.
    const double ux = dx / length, uy = dy / length, nx = -uy, ny = ux;
    const double ax0 = x0 + h * nx, ay0 = y0 + h * ny, ax1 = x1 + h * nx, ay1 = y1 + h * ny;
    const double bx0 = x0 - h * nx, by0 = y0 - h * ny, bx1 = x1 - h * nx, by1 = y1 - h * ny;
    if (!Finite({ax0, ay0, ax1, ay1, bx0, by0, bx1, by1, y0 - h, y0 + h, y1 - h, y1 + h}))
        return false;
    // A side whose outward normal points left bounds the shape on its
    // right; a level side bounds no row.
    const auto side = [&](double xa, double ya, double xb, double yb, double outX) {
        if (outX == 0)
            return;
        const int sign = outX < 0 ? 1 : -1;
        if (ya < yb)
            area.AddLine(xa, ya, xb, yb, sign);
        else
            area.AddLine(xb, yb, xa, ya, sign);
    };
    side(ax0, ay0, ax1, ay1, nx);
    side(bx0, by0, bx1, by1, -nx);
    HalfCircle(area, x1, y1, h, ux, uy);
    HalfCircle(area, x0, y0, h, -ux, -uy);
    return area.Rows();
}

} // namespace circlebench::detail
