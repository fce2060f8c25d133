// Filled triangles and polygons with corners on the pixel grid, sampled at
// pixel centres. In each row, a pixel's winding number counts the edges whose
// crossing lies on or left of its centre: an edge owns the centres on it for
// the shape on its right, so two shapes that share an edge, either way round,
// draw each of its pixels once between them, and a row's pixels come out as
// runs between consecutive crossings, each pixel in one run.
//
// The crossings are exact for any int corners (Edges.h): a 128-bit set-up
// once per edge, at the first row on the canvas, then a quotient and
// remainder step a row. Only the canvas's rows are walked and each run is
// clipped, so a shape far bigger than the canvas costs what it draws.
//
// A triangle has two crossings a row, and between them lies its run whichever
// way it winds; a flat one has both at the same place and draws nothing. A
// polygon keeps its edges in the order of their first rows and an active list
// sorted by crossing, which from row to row changes only where edges cross,
// so an insertion sort keeps it in a pass.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>

#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>
#include "Edges.h"
#include "FromC.h"
#include "Ink.h"
#include "Target.h"

namespace circlebench {

using namespace detail;

namespace {

// Polygons with up to this many edges keep them on the stack.
constexpr size_t kStackEdges = 32;

// Point is CPoint or C's cb_point: the same fields.
template <typename Point>
void TriangleOn(const CCanvas& canvas, Point a, Point b, Point c, CColor color, CBlendMode mode)
{
    Target t;
    Ink ink;
    if (!Target::From(canvas, t) || !Ink::From(color, mode, ink))
        return;
    if (b.y < a.y)
        std::swap(a, b);
    if (c.y < b.y)
        std::swap(b, c);
    if (b.y < a.y)
        std::swap(a, b);
    // The long edge from top to bottom runs beside each of the short ones in turn.
    Edge side, upper, lower;
    if (!side.SetUp(a.x, a.y, c.x, c.y, 0, t.h))
        return;
    const bool hasUpper = upper.SetUp(a.x, a.y, b.x, b.y, 0, t.h);
    const bool hasLower = lower.SetUp(b.x, b.y, c.x, c.y, 0, t.h);
    int64_t y = side.y;
    for (const Edge* e : {hasUpper ? &upper : nullptr, hasLower ? &lower : nullptr}) {
        if (e == nullptr)
            continue;
        Edge other = *e;
        for (; y < other.end; ++y) {
            t.Span(y, std::min(side.x, other.x), std::max(side.x, other.x) - 1, ink);
            side.Next();
            other.Next();
        }
    }
}

// Whether the winding number w is inside under the rule.
template <bool kEvenOdd> bool Inside(int64_t w)
{
    return kEvenOdd ? (w & 1) != 0 : w != 0;
}

// The runs of each row from the edges, sorted by their first rows; active
// has room for all of them.
template <bool kEvenOdd>
void Scan(const Target& t, Edge* edges, size_t n, Edge** active, const Ink& ink)
{
    size_t next = 0, live = 0;
    int64_t y = edges[0].y;
    while (live > 0 || next < n) {
        if (live == 0)
            y = edges[next].y;
        while (next < n && edges[next].y == y)
            active[live++] = &edges[next++];
        for (size_t i = 1; i < live; ++i) {
            Edge* e = active[i];
            size_t j = i;
            for (; j > 0 && active[j - 1]->x > e->x; --j)
                active[j] = active[j - 1];
            active[j] = e;
        }
        int64_t wind = 0, start = 0;
        for (size_t i = 0; i < live; ++i) {
            const bool was = Inside<kEvenOdd>(wind);
            wind += active[i]->dir;
            const bool is = Inside<kEvenOdd>(wind);
            if (!was && is)
                start = active[i]->x;
            else if (was && !is)
                t.Span(y, start, active[i]->x - 1, ink);
        }
        size_t kept = 0;
        for (size_t i = 0; i < live; ++i) {
            Edge* e = active[i];
            if (e->end > y + 1) {
                e->Next();
                active[kept++] = e;
            }
        }
        live = kept;
        ++y;
    }
}

template <typename Point>
void PolygonOn(const CCanvas& canvas, const Point* points, size_t count, CColor c, CFillRule rule,
               CBlendMode mode)
{
    Target t;
    Ink ink;
    if (points == nullptr || count < 3 ||
        (rule != CFillRule::NonZero && rule != CFillRule::EvenOdd) || !Target::From(canvas, t) ||
        !Ink::From(c, mode, ink))
        return;
    // Only the edges that cross a row of the canvas take room.
    size_t n = 0;
    Edge probe;
    for (size_t i = 0; i < count; ++i) {
        const Point& p = points[i];
        const Point& q = points[i + 1 < count ? i + 1 : 0];
        n += probe.SetUp(p.x, p.y, q.x, q.y, 0, t.h);
    }
    if (n == 0)
        return;
    Edge stackEdges[kStackEdges];
    Edge* stackActive[kStackEdges];
    std::unique_ptr<Edge[]> heapEdges;
    std::unique_ptr<Edge*[]> heapActive;
    Edge* edges = stackEdges;
    Edge** active = stackActive;
    if (n > kStackEdges) {
        if (n > SIZE_MAX / sizeof(Edge))
            return;
        heapEdges.reset(new (std::nothrow) Edge[n]);
        heapActive.reset(new (std::nothrow) Edge*[n]);
        if (!heapEdges || !heapActive)
            return;
        edges = heapEdges.get();
        active = heapActive.get();
    }
    size_t k = 0;
    for (size_t i = 0; i < count; ++i) {
        const Point& p = points[i];
        const Point& q = points[i + 1 < count ? i + 1 : 0];
        if (probe.SetUp(p.x, p.y, q.x, q.y, 0, t.h))
            edges[k++] = probe;
    }
    std::sort(edges, edges + n, [](const Edge& a, const Edge& b) { return a.y < b.y; });
    if (rule == CFillRule::EvenOdd)
        Scan<true>(t, edges, n, active, ink);
    else
        Scan<false>(t, edges, n, active, ink);
}

} // namespace

void FillTriangle(const CCanvas& canvas, CPoint a, CPoint b, CPoint c, CColor color,
                  CBlendMode mode)
{
    TriangleOn(canvas, a, b, c, color, mode);
}

void FillPolygon(const CCanvas& canvas, const CPoint* points, size_t count, CColor c,
                 CFillRule rule, CBlendMode mode)
{
    PolygonOn(canvas, points, count, c, rule, mode);
}

} // namespace circlebench

extern "C" void cb_fill_triangle(const cb_canvas* canvas, cb_point a, cb_point b, cb_point c,
                                 uint32_t argb, cb_blend_mode mode)
{
    circlebench::TriangleOn(circlebench::detail::FromC(canvas), a, b, c, circlebench::CColor(argb),
                            static_cast<circlebench::CBlendMode>(mode));
}

extern "C" void cb_fill_polygon(const cb_canvas* canvas, const cb_point* points, size_t count,
                                uint32_t argb, cb_fill_rule rule, cb_blend_mode mode)
{
    circlebench::PolygonOn(circlebench::detail::FromC(canvas), points, count,
                           circlebench::CColor(argb), static_cast<circlebench::CFillRule>(rule),
                           static_cast<circlebench::CBlendMode>(mode));
}
