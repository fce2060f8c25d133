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
// so an insertion sort keeps it in a pass; where only two edges cross the
// rows, as in most rows of most polygons, it walks them as a triangle's.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>

#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>
#include "Edges.h"
#include "ForC.h"
#include "Ink.h"
#include "Target.h"

namespace circlebench {

using namespace detail;

namespace {

// Polygons with up to this many edges keep them on the stack.
constexpr size_t kStackEdges = 32;

void TriangleOn(const CCanvas& canvas, CPoint a, CPoint b, CPoint c, CColor color, CBlendMode mode)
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

// The runs of each row from the edges, given in the order of their first
// rows; active has room for all of them.
template <bool kEvenOdd>
void Scan(const Target& t, Edge* const* order, size_t n, Edge** active, const Ink& ink)
{
    size_t next = 0, live = 0;
    int64_t y = order[0]->y;
    while (live > 0 || next < n) {
        if (live == 0)
            y = order[next]->y;
        while (next < n && order[next]->y == y)
            active[live++] = order[next++];
        if (live == 2) {
            // Two edges of a closed path cross a row in opposite directions,
            // so the run between them is inside under either rule: until one
            // of them ends or another starts, the rows go as a triangle's.
            Edge& a = *active[0];
            Edge& b = *active[1];
            int64_t stop = std::min(a.end, b.end);
            if (next < n)
                stop = std::min(stop, order[next]->y);
            for (; y < stop; ++y) {
                t.Span(y, std::min(a.x, b.x), std::max(a.x, b.x) - 1, ink);
                a.Next();
                b.Next();
            }
            live = 0;
            for (Edge* e : {&a, &b})
                if (e->end > y)
                    active[live++] = e;
            continue;
        }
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
    // Only the edges that cross a row of the canvas take room; telling which
    // needs no division.
    const auto crosses = [&](const Point& p, const Point& q) {
        const int top = std::min(p.y, q.y), bottom = std::max(p.y, q.y);
        return top < bottom && bottom > 0 && top < t.h;
    };
    size_t n = 0;
    for (size_t i = 0; i < count; ++i)
        n += crosses(points[i], points[i + 1 < count ? i + 1 : 0]);
    if (n == 0)
        return;
    // The edges, and two lists of them: in the order of their first rows,
    // and those that cross the row at hand.
    Edge stackEdges[kStackEdges];
    Edge* stackLists[2 * kStackEdges];
    std::unique_ptr<Edge[]> heapEdges;
    std::unique_ptr<Edge*[]> heapLists;
    Edge* edges = stackEdges;
    Edge** lists = stackLists;
    if (n > kStackEdges) {
        if (n > SIZE_MAX / 2 / sizeof(Edge))
            return;
        heapEdges.reset(new (std::nothrow) Edge[n]);
        heapLists.reset(new (std::nothrow) Edge*[2 * n]);
        if (!heapEdges || !heapLists)
            return;
        edges = heapEdges.get();
        lists = heapLists.get();
    }
    Edge** const order = lists;
    Edge** const active = lists + n;
    size_t k = 0;
    for (size_t i = 0; i < count && k < n; ++i) {
        const Point& p = points[i];
        const Point& q = points[i + 1 < count ? i + 1 : 0];
        if (crosses(p, q) && edges[k].SetUp(p.x, p.y, q.x, q.y, 0, t.h)) {
            order[k] = &edges[k];
            ++k;
        }
    }
    std::sort(order, order + k, [](const Edge* a, const Edge* b) { return a->y < b->y; });
    if (k == 0)
        return;
    if (rule == CFillRule::EvenOdd)
        Scan<true>(t, order, k, active, ink);
    else
        Scan<false>(t, order, k, active, ink);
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

void detail::FillPolygonC(const CCanvas& canvas, const cb_point* points, size_t count, CColor c,
                          CFillRule rule, CBlendMode mode)
{
    PolygonOn(canvas, points, count, c, rule, mode);
}

} // namespace circlebench
