// The batch call for circles, C++ and C: each circle takes DrawCircle's path
// (Circle.cpp), except that a small one inside the canvas, the common case of
// a batch, has its pixels written out here.
#include <cstddef>
#include <cstdint>

#include "Circle.h"
#include "DiscInside.h"
#include "CircleInside.h"
#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>
#include "ForC.h"
#include "Ink.h"
#include "SmallCircles.h"
#include "Target.h"

namespace circlebench {

using namespace detail;

namespace {

// A small circle inside the canvas, in a batch: its stores written out
// (SmallCircles.h) where a single call takes the table's loop behind a call.
// In a batch that call and the loop's set-up would cost more than the stores,
// and a run of circles of one radius takes the same branch each time.
RASTER_INLINE void SmallCircleOn(CColor* centre, ptrdiff_t stride, int64_t r, CColor c)
{
    switch (r) {
    case 0: SmallCircleAt<0>(centre, stride, c); return;
    case 1: SmallCircleAt<1>(centre, stride, c); return;
    case 2: SmallCircleAt<2>(centre, stride, c); return;
    case 3: SmallCircleAt<3>(centre, stride, c); return;
    case 4: SmallCircleAt<4>(centre, stride, c); return;
    case 5: SmallCircleAt<5>(centre, stride, c); return;
    case 6: SmallCircleAt<6>(centre, stride, c); return;
    case 7: SmallCircleAt<7>(centre, stride, c); return;
    default: SmallCircleAt<8>(centre, stride, c); return;
    }
}
static_assert(kSmallCircle == 8, "a case for every small radius");

// Circle is CCircle or C's cb_circle: the same fields.
template <typename Circle>
RASTER_INLINE void CirclesOn(const CCanvas& canvas, const Circle* circles, size_t count, CColor c)
{
    Target t;
    if (circles == nullptr || !Target::From(canvas, t))
        return;
    for (size_t i = 0; i < count; ++i) {
        const int64_t x = circles[i].cx, y = circles[i].cy, r = circles[i].radius;
        if (static_cast<uint64_t>(r) <= kSmallCircle && x - r >= 0 && x + r < t.w && y - r >= 0 &&
            y + r < t.h)
            SmallCircleOn(t.pixels + y * t.stride + x, t.stride, r, c);
        else
            DrawCircleOn(t, circles[i].cx, circles[i].cy, circles[i].radius, c);
    }
}

// Circles in a mode: stored, the batch above; blended, each circle's
// outline rows.
template <typename Circle>
void CirclesInMode(const CCanvas& canvas, const Circle* circles, size_t count, CColor c,
                   CBlendMode mode)
{
    Target t;
    Ink ink;
    if (circles == nullptr || !Target::From(canvas, t) || !Ink::From(c, mode, ink))
        return;
    if (!ink.blend) {
        CirclesOn(canvas, circles, count, ink.c);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        DrawCircle(canvas, circles[i].cx, circles[i].cy, circles[i].radius, c, mode);
}

template <typename Circle>
void DiscsInMode(const CCanvas& canvas, const Circle* circles, size_t count, CColor c,
                 CBlendMode mode)
{
    Target t;
    Ink ink;
    if (circles == nullptr || !Target::From(canvas, t) || !Ink::From(c, mode, ink))
        return;
    const auto stride = static_cast<ptrdiff_t>(t.stride);
    const CColor colour = ink.c;
    const BlendSource source = ink.source;
    const auto store = [colour](CColor* p, uint64_t x) { StoreShortRun(p, x, colour); };
    const auto blend = [source](CColor* p, uint64_t x) { BlendRun(p, 2 * x + 1, source); };
    for (size_t i = 0; i < count; ++i) {
        const int64_t x = circles[i].cx, y = circles[i].cy, r = circles[i].radius;
        if (static_cast<uint64_t>(r - 1) < kSmallDisc && x - r >= 0 && x + r < t.w && y - r >= 0 &&
            y + r < t.h) {
            CColor* const centre = t.pixels + y * t.stride + x;
            if (ink.blend)
                SmallDisc(centre, stride, r, blend);
            else
                SmallDisc(centre, stride, r, store);
        } else {
            FillCircleOn(t, circles[i].cx, circles[i].cy, circles[i].radius, ink);
        }
    }
}

} // namespace

void DrawCircles(const CCanvas& canvas, const CCircle* circles, size_t count, CColor c)
{
    CirclesOn(canvas, circles, count, c);
}

void DrawCircles(const CCanvas& canvas, const CCircle* circles, size_t count, CColor c,
                 CBlendMode mode)
{
    CirclesInMode(canvas, circles, count, c, mode);
}

void FillCircles(const CCanvas& canvas, const CCircle* circles, size_t count, CColor c,
                 CBlendMode mode)
{
    DiscsInMode(canvas, circles, count, c, mode);
}

void detail::DrawCirclesC(const CCanvas& canvas, const cb_circle* circles, size_t count, CColor c)
{
    CirclesOn(canvas, circles, count, c);
}

void detail::DrawCirclesC(const CCanvas& canvas, const cb_circle* circles, size_t count, CColor c,
                          CBlendMode mode)
{
    CirclesInMode(canvas, circles, count, c, mode);
}

void detail::FillCirclesC(const CCanvas& canvas, const cb_circle* circles, size_t count, CColor c,
                          CBlendMode mode)
{
    DiscsInMode(canvas, circles, count, c, mode);
}

} // namespace circlebench
