// A quarter arc's area in the cells of a row (AreaCells.h). Between the points
// where the arc crosses a column's sides the area right of it is the chord's
// trapezoid, as for a straight piece, less the segment between the chord and
// the arc on the side the arc bulges to. The segment comes from the chord's
// sides by its own closed form or series (ArcSegment.h) rather than from
// differences of the arc's antiderivative, which lose every digit once the
// radius is large against a pixel: there the segment is a tiny area of its
// own, worked out with a relative error below 2^-46.
//
// Each radius's reciprocal is taken once for an arc's run of rows, so that the
// columns' crossings and segments cost one square root each and no division. A
// radius below the smallest normal double has that normal's reciprocal instead,
// which keeps every product finite; such an arc lies within a subnormal of its
// centre, and what it moves of a cell is as small.
#include "AreaCells.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "ArcSegment.h"

namespace circlebench::detail {

namespace {

// sqrt(1 - (v / r)^2) for v >= 0 and r > 0, inv the reciprocal of r, with the
// difference r - v taken before anything is rounded: near v = r, where the
// arc turns, it is the small number everything depends on. No square of a
// coordinate is formed, so no radius overflows.
double Across(double v, double r, double inv)
{
    v = std::min(v, r);
    return std::sqrt((r - v) * inv * (1 + v * inv));
}

double Reciprocal(double r)
{
    return 1 / std::max(r, DBL_MIN);
}

} // namespace

void CAreaCells::AddArc(const SArc& a, double ya, double yb, double sign)
{
    // The centre's x in the cells' columns.
    const double cx = a.cx - origin_, cy = a.cy, rx = a.rx, ry = a.ry;
    const auto matches = [&](const SArcMemo& m) { return m.rx == rx && m.ry == ry && m.cy == cy; };
    int slot = arcMemoLast_;
    if (!matches(arcMemo_[slot])) {
        slot ^= 1;
        if (!matches(arcMemo_[slot])) {
            // Radii above 0 never match the empty memo, and no row a new one.
            arcMemo_[slot] = {rx, ry, cy, Reciprocal(rx), Reciprocal(ry), NAN, NAN, 0, 0, NAN, 0};
        }
    }
    arcMemoLast_ = slot;
    SArcMemo& m = arcMemo_[slot];
    const double irx = m.invRx, iry = m.invRy;
    // The same stretch as the last, or one whose ends the last had or worked
    // out ahead: the values across are the same computations of the same
    // numbers.
    if (ya != m.ya || yb != m.yb) {
        const auto across = [&](double y) {
            return y == m.yb      ? m.acrossB
                   : y == m.yNext ? m.acrossNext
                                  : Across(std::fabs(y - cy), ry, iry);
        };
        const double acrossA = across(ya), acrossB = across(yb);
        m.acrossA = acrossA;
        m.acrossB = acrossB;
        m.ya = ya;
        m.yb = yb;
        // The foot of the row below, worked out while this row's columns
        // wait on theirs: the next row's walk starts on it at once.
        m.yNext = yb + 1;
        m.acrossNext = Across(std::fabs(m.yNext - cy), ry, iry);
    }
    // In locals: the cells' stores could otherwise alias the arc for the
    // compiler, and it would load it again for every column.
    const double sx = a.sx, sy = a.sy;
    double* const area = area_.get();
    double* const cover = cover_.get();
    const auto yAt = [&](double x) { return cy + sy * (ry * Across(std::fabs(x - cx), rx, irx)); };
    // From the left end to the right one. x is never NaN: each term is
    // finite, and their sum at worst an infinity.
    const double xa = cx + sx * (rx * m.acrossA), xb = cx + sx * (rx * m.acrossB);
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
    const auto next = [y1](double y, double from) {
        return std::min(std::max(y, std::min(from, y1)), std::max(from, y1));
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
    const double bulge = sign * sx;
    for (;;) {
        const double side = k + 1.0;
        const bool last = x1 <= side;
        const double x = last ? x1 : side;
        const double y = last ? y1 : next(yAt(side), y0);
        // A stretch of no height adds nothing: its trapezoid and segment
        // are 0.
        const double dx = x - x0, dy = std::fabs(y - y0);
        const double trapezoid = dy * (side - 0.5 * (x0 + x));
        // The segment lies within the half of the chord's box on the arc's
        // side, which bounds it whatever the rounding of the points.
        const double u = dx * irx, v = dy * iry;
        const double segment = std::min(ArcSegment(rx, ry, 0.25 * (u * u + v * v)), 0.5 * dx * dy);
        area[k] += sign * trapezoid - bulge * segment;
        cover[k + 1] += sign * dy;
        if (last || k + 1 >= width_)
            break;
        x0 = x;
        y0 = y;
        ++k;
    }
    Touch(first, k + 1);
}

} // namespace circlebench::detail
