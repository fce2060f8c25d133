// Midpoint circle. One octant is walked from the top of the circle (x = 0,
// y = r) to the diagonal and mirrored eight ways, with the step in Midpoint.h.
// The decision value's closed form lets the clipped path jump straight to the
// first offset that can be visible instead of walking there.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Circle.h"
#include "CircleInside.h"
#include "DiscInside.h"
#include "EllipseRows.h"
#include "Ink.h"
#include "Inlining.h"
#include "Midpoint.h"
#include <circlebench/Raster.h>
#include "Target.h"
#include "Wide.h"

namespace circlebench {

using namespace detail;

namespace {

// floor(sqrt(n)) exactly, for every 64-bit n.
uint64_t ISqrt(uint64_t n)
{
    const uint64_t kMax = 0xFFFFFFFFu;
    uint64_t s = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
    if (s > kMax)
        s = kMax;
    while (s * s > n)
        --s;
    while (s < kMax && (s + 1) * (s + 1) <= n)
        ++s;
    return s;
}

struct Step {
    int64_t y;
    int64_t d;
};

// Where the walk stands at offset x (0 <= x <= r <= INT_MAX). The products can
// pass 2^63, so they are formed modulo 2^64; d itself lies within +-8r + 4,
// so the wrapped result is the true value.
Step StepAt(int64_t r, int64_t x)
{
    const uint64_t ur = static_cast<uint64_t>(r);
    const uint64_t ux = static_cast<uint64_t>(x);
    const uint64_t y = (ISqrt(4 * (ur * ur - ux * ux)) + 1) / 2;
    const uint64_t twoYLess1 = 2 * y - 1;
    const uint64_t d = 4 * (ux + 1) * (ux + 1) + twoYLess1 * twoYLess1 - 4 * ur * ur;
    return {static_cast<int64_t>(y), ToSigned(d)};
}

// Distance from v to the nearest of 0 .. size-1, and to the farthest.
int64_t NearestGap(int64_t v, int64_t size)
{
    return v < 0 ? -v : v >= size ? v - (size - 1) : 0;
}

int64_t FarthestGap(int64_t v, int64_t size)
{
    return v > size - 1 - v ? v : size - 1 - v;
}

// Walks the octant over the offsets lo..hi only (and never past the diagonal),
// calling plot(x, y) at each step.
template <typename PlotFour> void WalkOctant(int64_t r, int64_t lo, int64_t hi, PlotFour plot)
{
    if (lo > hi || lo > r)
        return;
    const Step s = StepAt(r, lo);
    int64_t y = s.y;
    int64_t d = s.d;
    for (int64_t x = lo; x <= y && x <= hi; ++x) {
        plot(x, y);
        MidpointStep(x, y, d);
    }
}

// A circle that crosses the framebuffer's edge. The eight mirror images fall in
// two families: four sit on the rows cy +- x, four on the columns cx +- x. A
// family can be visible only while x keeps its rows (or columns) on the
// framebuffer, a range no longer than the framebuffer is tall (or wide), so
// each family walks just that range.
//
// The canvas comes by value, a copy the compiler can keep in registers: through
// a reference, clang read its sizes again after every store (a tenth more
// instructions).
// cppcheck-suppress passedByValue
RASTER_OUT_OF_LINE void DrawCircleClipped(const Target t, int64_t cx, int64_t cy, int64_t r,
                                          CColor c)
{
    if (cx + r < 0 || cx - r >= t.w || cy + r < 0 || cy - r >= t.h)
        return;

    // Every plotted point lies at least sqrt(r^2 - r) from the centre: when all
    // four corners are nearer than that, the framebuffer sits inside the ring.
    const uint64_t fx = static_cast<uint64_t>(FarthestGap(cx, t.w));
    const uint64_t fy = static_cast<uint64_t>(FarthestGap(cy, t.h));
    const uint64_t ur = static_cast<uint64_t>(r);
    if (fx * fx + fy * fy < ur * ur - ur)
        return;

    WalkOctant(r, NearestGap(cy, t.h), FarthestGap(cy, t.h), [&](int64_t x, int64_t y) {
        t.Plot(cx + y, cy + x, c);
        t.Plot(cx + y, cy - x, c);
        t.Plot(cx - y, cy + x, c);
        t.Plot(cx - y, cy - x, c);
    });
    WalkOctant(r, NearestGap(cx, t.w), FarthestGap(cx, t.w), [&](int64_t x, int64_t y) {
        t.Plot(cx + x, cy + y, c);
        t.Plot(cx + x, cy - y, c);
        t.Plot(cx - x, cy + y, c);
        t.Plot(cx - x, cy - y, c);
    });
}

// A circle on a canvas that has been checked, for DrawCircle and (out of line,
// below) for the batch call's circles that are not small or not inside.
RASTER_INLINE void CircleOn(const Target& t, int64_t x, int64_t y, int64_t r, CColor c)
{
    if (x - r >= 0 && x + r < t.w && y - r >= 0 && y + r < t.h) {
        // Through a pointer, so that each walk stays a function of its own in
        // every build. A WebAssembly engine moves a function to its optimising
        // tier between calls, never during one: inlined into a caller that
        // loops over many circles, the walk ran in the baseline tier for the
        // whole loop.
        const auto walk = r <= kSmallCircle ? DrawSmallCircleInside : DrawCircleInside;
        walk(t.pixels, t.stride, x, y, r, c);
    } else
        DrawCircleClipped(t, x, y, r, c);
}

} // namespace

void detail::DrawCircleOn(const Target& t, int x, int y, int r, CColor c)
{
    if (r >= 0)
        CircleOn(t, x, y, r, c);
}

void DrawCircle(const CCanvas& canvas, int cx, int cy, int radius, CColor c)
{
    Target t;
    if (radius < 0 || !Target::From(canvas, t))
        return;
    CircleOn(t, cx, cy, radius, c);
}

void DrawCircle(const CCanvas& canvas, int cx, int cy, int radius, CColor c, CBlendMode mode)
{
    Target t;
    Ink ink;
    if (radius < 0 || !Target::From(canvas, t) || !Ink::From(c, mode, ink))
        return;
    if (!ink.blend) {
        CircleOn(t, cx, cy, radius, ink.c);
        return;
    }
    // The octant walk puts the pixels on the axes and the diagonals in more
    // than once; the outline's rows put each in once.
    if (radius == 0) {
        if (t.Inside(cx, cy))
            ink.Pixel(t.At(cx, cy));
        return;
    }
    const auto r = static_cast<uint64_t>(radius);
    DrawEllipseRows(t, cx, cy, radius, radius, EllipseRows<Narrow>(r, r, 1, 1, r * r), true, ink);
}

void detail::FillCircleOn(const Target& t, int cx, int cy, int radius, const Ink& ink)
{
    if (radius < 0)
        return;
    if (radius == 0) {
        if (t.Inside(cx, cy))
            ink.Pixel(t.At(cx, cy));
        return;
    }
    const int64_t x = cx, y = cy, r = radius;
    if (x - r >= 0 && x + r < t.w && y - r >= 0 && y + r < t.h) {
        CColor* const centre = t.At(x, y);
        const auto stride = static_cast<ptrdiff_t>(t.stride);
        if (ink.blend)
            DiscInside(centre, stride, r, [&](CColor* p, uint64_t n) { BlendPixels(p, n, ink.c); });
        else
            DiscInside(centre, stride, r, [&](CColor* p, uint64_t n) { FillPixels(p, n, ink.c); });
        return;
    }
    const auto ur = static_cast<uint64_t>(radius);
    DrawEllipseRows(t, cx, cy, radius, radius, EllipseRows<Narrow>(ur, ur, 1, 1, ur * ur), false,
                    ink);
}

void FillCircle(const CCanvas& canvas, int cx, int cy, int radius, CColor c, CBlendMode mode)
{
    Target t;
    Ink ink;
    if (Target::From(canvas, t) && Ink::From(c, mode, ink))
        FillCircleOn(t, cx, cy, radius, ink);
}

} // namespace circlebench
