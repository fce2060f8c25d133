// Bresenham's line with built-in clipping. The line is walked along its major
// axis a, one pixel per step, while the error term decides when the minor axis
// b moves on, by the closed form in LinePlan.h: so the steps whose pixel is
// visible form one range that is computed up front, and the walk enters at the
// first of them with the error term it would have had, and stops after the
// last. Rows are fills, columns and diagonals strided runs, and short lines
// inside the canvas take the table walk in ShortLine.h.
//
// The batch calls, C++ and C, share the single call's path for each line, and
// are here with it for the reason Circle.cpp gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "CpuPaths.h"
#include "LinePlan.h"
#include "LineWalk.h"
#include "ShortLine.h"
#include "ShortLinesAvx2.h"
#include "ShortLinesAvx2x8.h"
#include "ShortLinesAvx512.h"
#include "ShortLinesPortable.h"
#include "Stores.h"
#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>
#include "ForC.h"
#include "Target.h"

namespace circlebench {

using namespace detail;

namespace {

// A diagonal moves both coordinates at every step: no error term, and the
// visible steps are where both coordinates are on the framebuffer.
void Diagonal(const Target& t, const Axis& x, const Axis& y, CColor c)
{
    int64_t xFirst, xLast, yFirst, yLast;
    if (!x.Visible(xFirst, xLast) || !y.Visible(yFirst, yLast))
        return;
    const int64_t first = std::max(xFirst, yFirst);
    const int64_t last = std::min({xLast, yLast, x.extent});
    if (first > last)
        return;
    Strided(t.At(x.start + x.sign * first, y.start + y.sign * first), last - first,
            x.sign * x.stride + y.sign * y.stride, c);
}

// Every line but the rows and the short ones inside the canvas. Straight
// lines are runs: a strided walk down a column or along a diagonal. The rest
// walk from their plan: the whole line when both ends are inside, else the
// steps whose pixels are visible.
//
// The canvas comes as DrawLine was given it, which has checked that it is
// usable: a Target passed by value goes through the stack, and DrawLine's
// short lines then paid for storing it on every call.
RASTER_OUT_OF_LINE void AnyLine(const CCanvas& canvas, int64_t x0, int64_t y0, int64_t x1,
                                int64_t y1, CColor c)
{
    const Target t(canvas);
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0) {
        t.Column(x0, std::min(y0, y1), std::max(y0, y1), c);
        return;
    }
    const Axis x{x0, dx < 0 ? -1 : 1, adx, 1, t.w};
    const Axis y{y0, dy < 0 ? -1 : 1, ady, static_cast<ptrdiff_t>(t.stride), t.h};
    if (adx == ady) {
        Diagonal(t, x, y, c);
        return;
    }
    const Axis& a = adx >= ady ? x : y;
    const Axis& b = adx >= ady ? y : x;

    LinePlan plan;
    if (t.Inside(x0, y0) && t.Inside(x1, y1)) {
        plan = LinePlan::Whole(a.extent);
    } else {
        int64_t lo, hi, mLo, mHi;
        if (!a.Visible(lo, hi) || !b.Visible(mLo, mHi) ||
            !PlanLine(a.extent, b.extent, lo, std::min(hi, a.extent), mLo, mHi, plan))
            return;
    }
    const int64_t aAt = a.start + a.sign * plan.first;
    const int64_t bAt = b.start + b.sign * plan.minor;
    Run(t.pixels + static_cast<ptrdiff_t>(aAt * a.stride + bAt * b.stride), plan.last - plan.first,
        plan.err, a, b, c);
}

// A line in ink that blends: every pixel once, by the plan's walk, whatever
// the line's direction (a row or a column is a walk whose minor axis stays).
void LineInInk(const Target& t, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Ink& ink)
{
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0)
        return;
    const Axis x{x0, dx < 0 ? -1 : 1, adx, 1, t.w};
    const Axis y{y0, dy < 0 ? -1 : 1, ady, static_cast<ptrdiff_t>(t.stride), t.h};
    const Axis& a = adx >= ady ? x : y;
    const Axis& b = adx >= ady ? y : x;
    LinePlan plan = LinePlan::Whole(a.extent);
    int64_t lo, hi, mLo, mHi;
    if (!t.Inside(x0, y0) || !t.Inside(x1, y1)) {
        if (!a.Visible(lo, hi) || !b.Visible(mLo, mHi))
            return;
        hi = std::min(hi, a.extent);
        // A straight line's b never moves, and its one offset must be on the
        // canvas; the plan's closed form needs b to move.
        const bool visible = b.extent == 0 ? mLo == 0 && lo <= hi
                                           : PlanLine(a.extent, b.extent, lo, hi, mLo, mHi, plan);
        if (!visible)
            return;
        if (b.extent == 0)
            plan = LinePlan{lo, hi, -a.extent, 0};
    }
    const int64_t aAt = a.start + a.sign * plan.first;
    const int64_t bAt = b.start + b.sign * plan.minor;
    RunInk(t.pixels + static_cast<ptrdiff_t>(aAt * a.stride + bAt * b.stride),
           plan.last - plan.first, plan.err, a, b, ink);
}

// One line on a canvas that has been checked: t is the canvas, and the long
// path takes the canvas as it came.
RASTER_INLINE void LineOn(const CCanvas& canvas, const Target& t, int64_t x0, int64_t y0,
                          int64_t x1, int64_t y1, CColor c)
{
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0)
        return;
    // A row is a fill, whatever its length.
    if (ady == 0) {
        t.Row(y0, x0, x1, c);
        return;
    }
    if (adx <= kShortLine && ady <= kShortLine && t.Inside(x0, y0) && t.Inside(x1, y1)) {
        const ptrdiff_t xStep = dx < 0 ? -1 : 1;
        const auto yStep = static_cast<ptrdiff_t>(dy < 0 ? -t.stride : t.stride);
        if (adx >= ady)
            ShortLine(t.At(x0, y0), adx, ady, xStep, yStep, c);
        else
            ShortLine(t.At(x0, y0), ady, adx, yStep, xStep, c);
        return;
    }
    AnyLine(canvas, x0, y0, x1, y1, c);
}

// Line is CLine or C's cb_line: the same fields.
template <typename Line>
void LinesOn(const CCanvas& canvas, const Line* lines, size_t count, CColor c)
{
    Target t;
    if (lines == nullptr || !Target::From(canvas, t))
        return;
    const auto single = [&](const Line& k) { LineOn(canvas, t, k.x0, k.y0, k.x1, k.y1, c); };
    // Every grouped path reads a group's lines before it stores their
    // pixels: an array in the canvas goes one line at a time, in order.
    [[maybe_unused]] const bool grouped = !t.Shares(lines, count);
#ifdef CIRCLEBENCH_X86_PATHS
    if (grouped && cpupaths::Avx512() && t.OffsetsFit32()) {
        ShortLinesAvx512(t, lines, count, c, single);
        return;
    }
    if (grouped && cpupaths::Avx2()) {
        if (t.OffsetsFit32())
            ShortLinesAvx2x8(t, lines, count, c, single);
        else
            ShortLinesAvx2(t, lines, count, c, single);
        return;
    }
#endif
#ifdef CIRCLEBENCH_PORTABLE_LANES
    if (grouped && t.OffsetsFit32()) {
        ShortLinesPortable(t, lines, count, c, single);
        return;
    }
#endif
    for (size_t i = 0; i < count; ++i)
        single(lines[i]);
}

} // namespace

void DrawLine(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c)
{
    Target t;
    if (Target::From(canvas, t))
        LineOn(canvas, t, x0, y0, x1, y1, c);
}

void DrawLines(const CCanvas& canvas, const CLine* lines, size_t count, CColor c)
{
    LinesOn(canvas, lines, count, c);
}

void DrawLine(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c, CBlendMode mode)
{
    Target t;
    Ink ink;
    if (!Target::From(canvas, t) || !Ink::From(c, mode, ink))
        return;
    if (ink.blend)
        LineInInk(t, x0, y0, x1, y1, ink);
    else
        LineOn(canvas, t, x0, y0, x1, y1, ink.c);
}

namespace {

template <typename Line>
void LinesInMode(const CCanvas& canvas, const Line* lines, size_t count, CColor c, CBlendMode mode)
{
    Target t;
    Ink ink;
    if (lines == nullptr || !Target::From(canvas, t) || !Ink::From(c, mode, ink))
        return;
    if (!ink.blend) {
        LinesOn(canvas, lines, count, ink.c);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        LineInInk(t, lines[i].x0, lines[i].y0, lines[i].x1, lines[i].y1, ink);
}

} // namespace

void DrawLines(const CCanvas& canvas, const CLine* lines, size_t count, CColor c, CBlendMode mode)
{
    LinesInMode(canvas, lines, count, c, mode);
}

void detail::DrawLinesC(const CCanvas& canvas, const cb_line* lines, size_t count, CColor c)
{
    LinesOn(canvas, lines, count, c);
}

void detail::DrawLinesC(const CCanvas& canvas, const cb_line* lines, size_t count, CColor c,
                        CBlendMode mode)
{
    LinesInMode(canvas, lines, count, c, mode);
}

} // namespace circlebench
