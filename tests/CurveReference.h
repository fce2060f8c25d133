// The exact area of the smooth curved shapes inside each pixel square
// [x, x + 1] x [y, y + 1], for their tests. It shares nothing with the
// rasteriser, which sweeps each shape's boundary along the rows: this cuts
// the pixel instead. A disc's area within a convex polygon is the sum, over
// the polygon's edges A -> B, of the signed area of the triangle (centre, A,
// B) within the disc, each in closed form: the stretch of the edge inside
// the circle gives a triangle, the stretches outside give sectors. Each term
// is worked out from the edge itself, a = A - centre and e = B - A, as
// cross(a, e) times a share of the edge and angles as atan2 of such a
// cross over a dot product, so that a centre far away (a radius of 1e9)
// costs no digits beyond those of the terms' own size. Long double
// throughout; for the shapes the tests draw, each pixel's area is within
// 1e-9 or so of exact, and within 1e-4 where a long double is no wider than
// a double, where one step of coverage is 1/255.
//
// An ellipse is a circle of radius ry once x is scaled by ry / rx about its
// centre, which takes the pixel to a rectangle and every area times ry / rx;
// a ring or an outline is the outer shape less the inner; a round-ended
// line is the rectangle along it plus the two half discs beyond its ends.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace curve_reference {

using Real = long double;

struct LPoint {
    Real x, y;
};
using LPolygon = std::vector<LPoint>;

inline Real Cross(LPoint a, LPoint b)
{
    return a.x * b.y - a.y * b.x;
}

inline LPolygon Square(int px, int py)
{
    const Real x = px, y = py;
    return {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
}

// The polygon clipped to nx * x + ny * y <= c.
inline LPolygon Clip(const LPolygon& poly, Real nx, Real ny, Real c)
{
    LPolygon out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const LPoint p = poly[i], q = poly[(i + 1) % poly.size()];
        const Real fp = nx * p.x + ny * p.y - c, fq = nx * q.x + ny * q.y - c;
        if (fp <= 0)
            out.push_back(p);
        if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
            const Real t = fp / (fp - fq);
            out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
    }
    return out;
}

inline Real PolygonArea(const LPolygon& poly)
{
    Real twice = 0;
    for (size_t i = 0; i < poly.size(); ++i)
        twice += Cross(poly[i], poly[(i + 1) % poly.size()]);
    return std::fabs(twice) / 2;
}

// The signed area of the triangle (0, a, a + e) within the circle of radius
// r round 0.
inline Real FanPiece(LPoint a, LPoint e, Real r)
{
    const Real k = Cross(a, e);
    if (k == 0)
        return 0;
    const auto at = [&](Real t) { return LPoint{a.x + t * e.x, a.y + t * e.y}; };
    // Between the points at shares s and u of the edge: the triangle from
    // the centre, and the sector of the same angle.
    const auto triangle = [&](Real s, Real u) { return (u - s) * k / 2; };
    const auto sector = [&](Real s, Real u) {
        if (u <= s)
            return Real(0);
        const LPoint p = at(s), q = at(u);
        return r * r / 2 * std::atan2((u - s) * k, p.x * q.x + p.y * q.y);
    };
    // Where |a + t e| = r: t^2 e.e + 2 t a.e + a.a - r^2 = 0.
    const Real ee = e.x * e.x + e.y * e.y, ae = a.x * e.x + a.y * e.y;
    const Real c = (a.x * a.x + a.y * a.y) - r * r;
    const Real d = ae * ae - ee * c;
    if (d <= 0)
        return sector(0, 1);
    const Real q = -(ae + std::copysign(std::sqrt(d), ae));
    const Real t1 = std::min(q / ee, c / q), t2 = std::max(q / ee, c / q);
    const Real lo = std::max(t1, Real(0)), hi = std::min(t2, Real(1));
    if (lo >= hi)
        return sector(0, 1);
    return sector(0, lo) + triangle(lo, hi) + sector(hi, 1);
}

// The area of the disc of radius r round (cx, cy) within the convex polygon.
inline Real DiscInPolygon(Real cx, Real cy, Real r, const LPolygon& poly)
{
    Real sum = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const LPoint p = poly[i], q = poly[(i + 1) % poly.size()];
        sum += FanPiece({p.x - cx, p.y - cy}, {q.x - p.x, q.y - p.y}, r);
    }
    return std::fabs(sum);
}

inline Real Disc(Real cx, Real cy, Real r, int px, int py)
{
    return DiscInPolygon(cx, cy, r, Square(px, py));
}

inline Real Ellipse(Real cx, Real cy, Real rx, Real ry, int px, int py)
{
    LPolygon rect = Square(px, py);
    for (LPoint& p : rect)
        p.x = cx + (p.x - cx) * ry / rx;
    return DiscInPolygon(cx, cy, ry, rect) * rx / ry;
}

inline Real Ring(Real cx, Real cy, Real r, Real w, int px, int py)
{
    const Real inner = r - w / 2;
    return Disc(cx, cy, r + w / 2, px, py) - (inner > 0 ? Disc(cx, cy, inner, px, py) : 0);
}

inline Real Outline(Real cx, Real cy, Real rx, Real ry, Real w, int px, int py)
{
    const Real ix = rx - w / 2, iy = ry - w / 2;
    return Ellipse(cx, cy, rx + w / 2, ry + w / 2, px, py) -
           (ix > 0 && iy > 0 ? Ellipse(cx, cy, ix, iy, px, py) : 0);
}

// The line's frame: u along it, n across it, both of unit length.
struct LLine {
    Real x0, y0, x1, y1, h, ux, uy, length;
    LLine(Real ax, Real ay, Real bx, Real by, Real w) : x0(ax), y0(ay), x1(bx), y1(by), h(w / 2)
    {
        length = std::hypot(bx - ax, by - ay);
        ux = length > 0 ? (bx - ax) / length : 1;
        uy = length > 0 ? (by - ay) / length : 0;
    }
    Real Along(LPoint p) const { return (p.x - x0) * ux + (p.y - y0) * uy; }
};

// The rectangle along the line within the pixel.
inline LPolygon Rectangle(const LLine& l, int px, int py)
{
    const Real along0 = l.x0 * l.ux + l.y0 * l.uy, across0 = -l.x0 * l.uy + l.y0 * l.ux;
    LPolygon poly = Square(px, py);
    poly = Clip(poly, l.ux, l.uy, along0 + l.length);
    poly = Clip(poly, -l.ux, -l.uy, -along0);
    poly = Clip(poly, -l.uy, l.ux, across0 + l.h);
    return Clip(poly, l.uy, -l.ux, -across0 + l.h);
}

inline Real FlatLine(Real x0, Real y0, Real x1, Real y1, Real w, int px, int py)
{
    const LLine l(x0, y0, x1, y1, w);
    return l.length > 0 ? PolygonArea(Rectangle(l, px, py)) : 0;
}

inline Real RoundLine(Real x0, Real y0, Real x1, Real y1, Real w, int px, int py)
{
    const LLine l(x0, y0, x1, y1, w);
    const Real along0 = l.x0 * l.ux + l.y0 * l.uy;
    const LPolygon before = Clip(Square(px, py), l.ux, l.uy, along0);
    const LPolygon beyond = Clip(Square(px, py), -l.ux, -l.uy, -(along0 + l.length));
    Real area = l.length > 0 ? PolygonArea(Rectangle(l, px, py)) : 0;
    if (before.size() >= 3)
        area += DiscInPolygon(x0, y0, l.h, before);
    if (beyond.size() >= 3)
        area += DiscInPolygon(x1, y1, l.h, beyond);
    return area;
}

} // namespace curve_reference
