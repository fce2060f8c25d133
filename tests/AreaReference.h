// The exact area of a polygon's filled region inside each pixel square
// [x, x + 1] x [y, y + 1], under the nonzero or the even-odd rule, for the
// smooth shapes' tests. It shares nothing with the rasteriser, which sweeps
// down the rows: this integrates across the columns instead. On a vertical
// line x = t through the pixel, the length of the pixel's stretch of the line
// that the rule fills is linear in t between breakpoints (the corners' x,
// where edges cross each other or the pixel's top and bottom, the pixel's
// sides), so the exact integral is the sum over the breakpoints' intervals of
// each one's width times the length at its middle. The length comes from
// where the polygon's edges cross the line, and the winding number of each
// stretch between them from the edges above it. Long double throughout; the
// result is within 1e-12 or so of the exact area for the coordinates the
// tests use, where one step of coverage is 1/255.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

class CAreaReference {
public:
    // The polygon through the points (anything with members x and y), closed.
    template <typename Point>
    CAreaReference(const std::vector<Point>& points, bool evenOdd) : evenOdd_(evenOdd)
    {
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& p = points[i];
            const Point& q = points[(i + 1) % points.size()];
            edges_.push_back({p.x, p.y, q.x, q.y});
        }
    }

    // The filled area in every pixel of a w x h canvas, row by row.
    std::vector<long double> Areas(int w, int h) const
    {
        std::vector<long double> out(static_cast<size_t>(w) * h, 0);
        for (int px = 0; px < w; ++px) {
            std::vector<LEdge> column;
            for (const LEdge& e : edges_)
                if (std::min(e.x0, e.x1) < px + 1 && std::max(e.x0, e.x1) > px)
                    column.push_back(e);
            for (int py = 0; py < h; ++py)
                out[static_cast<size_t>(py) * w + px] = Area(column, px, py);
        }
        return out;
    }

private:
    struct LEdge {
        long double x0, y0, x1, y1;
    };

    bool Inside(int w) const { return evenOdd_ ? (w % 2) != 0 : w != 0; }

    // The area in pixel (px, py), from the edges that reach its column.
    long double Area(const std::vector<LEdge>& column, int px, int py) const
    {
        const long double left = px, right = px + 1, top = py, bottom = py + 1;
        std::vector<long double> cuts = {left, right};
        const auto cut = [&](long double x) {
            if (x > left && x < right)
                cuts.push_back(x);
        };
        std::vector<const LEdge*> near;
        for (const LEdge& e : column) {
            cut(e.x0);
            cut(e.x1);
            if (std::max(e.y0, e.y1) < top || std::min(e.y0, e.y1) > bottom)
                continue;
            near.push_back(&e);
            for (const long double y : {top, bottom})
                if ((e.y0 - y) * (e.y1 - y) < 0)
                    cut(e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0));
        }
        for (size_t i = 0; i < near.size(); ++i)
            for (size_t j = i + 1; j < near.size(); ++j)
                Meet(*near[i], *near[j], top, bottom, cut);
        std::sort(cuts.begin(), cuts.end());
        long double area = 0;
        for (size_t k = 0; k + 1 < cuts.size(); ++k)
            if (cuts[k + 1] > cuts[k])
                area += (cuts[k + 1] - cuts[k]) *
                        Filled(column, (cuts[k] + cuts[k + 1]) / 2, top, bottom);
        return area;
    }

    // Where two edges cross inside the rows top..bottom, if they do at one
    // point; edges that overlap along a line meet at corners, cut already.
    template <typename Cut>
    static void Meet(const LEdge& a, const LEdge& b, long double top, long double bottom, Cut& cut)
    {
        const long double ax = a.x1 - a.x0, ay = a.y1 - a.y0;
        const long double bx = b.x1 - b.x0, by = b.y1 - b.y0;
        const long double den = ax * by - ay * bx;
        if (den == 0)
            return;
        const long double cx = b.x0 - a.x0, cy = b.y0 - a.y0;
        const long double s = (cx * by - cy * bx) / den;
        const long double u = (cx * ay - cy * ax) / den;
        if (s < 0 || s > 1 || u < 0 || u > 1)
            return;
        const long double y = a.y0 + s * ay;
        if (y >= top && y <= bottom)
            cut(a.x0 + s * ax);
    }

    // The length of the filled stretch of x = t between top and bottom. The
    // winding number of a point counts the edges that cross the line below
    // it, +1 for those running left, -1 for those running right: the edges
    // that cross a vertical line of a closed polygon sum to 0 either way.
    long double Filled(const std::vector<LEdge>& column, long double t, long double top,
                       long double bottom) const
    {
        std::vector<std::pair<long double, int>> hits;
        for (const LEdge& e : column)
            if (std::min(e.x0, e.x1) < t && t < std::max(e.x0, e.x1))
                hits.emplace_back(e.y0 + (t - e.x0) * (e.y1 - e.y0) / (e.x1 - e.x0),
                                  e.x1 < e.x0 ? 1 : -1);
        std::sort(hits.begin(), hits.end());
        long double length = 0, from = -INFINITY;
        int w = 0;
        for (const auto& hit : hits) {
            if (Inside(w))
                length += std::max(0.0L, std::min(hit.first, bottom) - std::max(from, top));
            w += hit.second;
            from = hit.first;
        }
        return length;
    }

    bool evenOdd_;
    std::vector<LEdge> edges_;
};
