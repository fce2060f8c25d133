// A quarter arc's area in the cells of a row (AreaCells.h). Between the points
// where the arc crosses a column's sides the area right of it is the chord's
// trapezoid, as for a straight piece, less the segment between the chord and
// the arc on the side the arc bulges to. The segment comes from the chord's
// length by its own closed form rather than from differences of the arc's
// antiderivative, which lose every digit once the radius is large against a
// pixel: there the segment is a tiny area of its own, worked out with the
// relative accuracy of a few roundings.
#include "AreaCells.h"

#include <algorithm>
#include <cmath>

namespace circlebench::detail {

namespace {

// sqrt(1 - (v / r)^2) for v >= 0 and r > 0, with the difference r - v taken
// before anything is rounded: near v = r, where the arc turns, it is the
// small number everything depends on. No square of a coordinate is formed,
// so no radius overflows.
double Across(double v, double r)
{
    v = std::min(v, r);
    return std::sqrt((r - v) / r * (1 + v / r));
}

// The area between the chord of width dx and height dy (both >= 0) of a
// monotone stretch of the arc and the arc itself. The affine map that scales
// x by ry / rx makes the ellipse a circle of radius ry and multiplies areas
// by ry / rx; in the circle a chord of length L spans the angle
// theta = 2 asin(L / 2 ry), and the segment is ry^2 / 2 (theta - sin theta).
// Mapped back: rx ry / 2 (theta - sin theta), with L / ry from the chord's
// sides over each radius. For small theta its series, since theta - sin theta
// would cancel, and it keeps the products that could overflow for a huge
// radius apart. The segment lies within the half of the chord's box on the
// arc's side, which bounds it whatever the rounding of the points.
double Segment(const SArc& a, double dx, double dy)
{
    const double half = 0.5 * std::hypot(dx / a.rx, dy / a.ry);
    const double theta = 2 * std::asin(std::min(half, 1.0));
    double area = 0;
    if (theta < 0.5) {
        // (theta - sin theta) / theta^3, to the term whose share is below
        // the last bit at theta = 1/2.
        const double t2 = theta * theta;
        const double series =
            1.0 / 6 -
            t2 * (1.0 / 120 - t2 * (1.0 / 5040 - t2 * (1.0 / 362880 -
                                                       t2 * (1.0 / 39916800 -
                                                             t2 * (1.0 / 6227020800 -
                                                                   t2 * (1.0 / 1307674368000))))));
        area = 0.5 * (a.rx * theta) * (a.ry * theta) * theta * series;
    } else {
        area = 0.5 * a.rx * a.ry * (theta - std::sin(theta));
    }
    return std::min(area, 0.5 * dx * dy);
}

} // namespace

void CAreaCells::AddArc(const SArc& a, double ya, double yb, double sign)
{
    const auto xAt = [&](double y) {
        return a.cx + a.sx * (a.rx * Across(std::fabs(y - a.cy), a.ry));
    };
    const auto yAt = [&](double x) {
        return a.cy + a.sy * (a.ry * Across(std::fabs(x - a.cx), a.rx));
    };
    // From the left end to the right one. x is never NaN: each term is
    // finite, and their sum at worst an infinity.
    const double xa = xAt(ya), xb = xAt(yb);
    const bool rising = xa <= xb;
    double x0 = rising ? xa : xb, y0 = rising ? ya : yb;
    const double x1 = rising ? xb : xa, y1 = rising ? yb : ya;
    const auto w = static_cast<double>(width_);
    if (x1 <= 0) {
        Carry(sign * (yb - ya));
        return;
    }
    if (x0 >= w)
        return;
    // y runs monotone from y0 to y1 along the arc: a crossing that rounding
    // put past its neighbour is kept at it, so that the heights of the
    // columns add up to the piece's.
    const bool down = y1 >= y0;
    const auto next = [&](double y, double from) {
        return down ? std::min(std::max(y, from), y1) : std::max(std::min(y, from), y1);
    };
    if (x0 < 0) {
        const double y = next(yAt(0), y0);
        Carry(sign * std::fabs(y - y0));
        x0 = 0;
        y0 = y;
    }
    // x0 lies in [0, w) here, so it converts.
    int k = static_cast<int>(x0);
    const int first = k;
    for (;;) {
        const double side = k + 1.0;
        const bool last = x1 <= side;
        const double x = last ? x1 : side;
        const double y = last ? y1 : next(yAt(side), y0);
        const double dy = std::fabs(y - y0);
        if (dy > 0) {
            const double trapezoid = dy * (side - 0.5 * (x0 + x));
            area_[k] += sign * (trapezoid - a.sx * Segment(a, x - x0, dy));
            cover_[k + 1] += sign * dy;
        }
        if (last || k + 1 >= width_)
            break;
        x0 = x;
        y0 = y;
        ++k;
    }
    Touch(first, k + 1);
}

} // namespace circlebench::detail
