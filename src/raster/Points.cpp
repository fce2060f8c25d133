// Points: a pixel each, where it is on the canvas. A point has no single call
// of its own; one pixel alone is FillRect's.
#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>
#include "CpuPaths.h"
#include "ForC.h"
#include "Ink.h"
#include "PointsAvx2.h"
#include "PointsAvx512.h"
#include "Target.h"

namespace circlebench {

using namespace detail;

namespace {

// Point is CPoint or C's cb_point: the same fields.
template <typename Point>
void PointsOn(const CCanvas& canvas, const Point* points, size_t count, CColor c)
{
    Target t;
    if (points == nullptr || !Target::From(canvas, t))
        return;
#ifdef CIRCLEBENCH_X86_PATHS
    // The vector paths load a group's points before the group ahead of it stores, so an array that
    // shares memory with the pixels must take the loop below, which reads each point after all
    // earlier plots.
    if (cpupaths::Avx512() && t.OffsetsFit32() && !t.Shares(points, count)) {
        PointsAvx512(t, points, count, c);
        return;
    }
    if (cpupaths::Avx2() && t.OffsetsFit32() && !t.Shares(points, count)) {
        PointsAvx2(t, points, count, c);
        return;
    }
#endif
    for (size_t i = 0; i < count; ++i)
        t.Plot(points[i].x, points[i].y, c);
}

template <typename Point>
void PointsInMode(const CCanvas& canvas, const Point* points, size_t count, CColor c,
                  CBlendMode mode)
{
    Target t;
    Ink ink;
    if (points == nullptr || !Target::From(canvas, t) || !Ink::From(c, mode, ink))
        return;
    // Without blending a pixel's final value doesn't depend on how often it is stored, so the
    // batch paths may serve. They get ink.c, the colour Ink::From settled on, not c.
    if (!ink.blend) {
        PointsOn(canvas, points, count, ink.c);
        return;
    }
    // A point listed twice blends twice. The vector paths can't serve here: with 3 of 16 points
    // off the canvas, they would put the first visible pixel in three extra times.
    for (size_t i = 0; i < count; ++i)
        if (t.Inside(points[i].x, points[i].y))
            ink.Pixel(t.At(points[i].x, points[i].y));
}

} // namespace

void DrawPoints(const CCanvas& canvas, const CPoint* points, size_t count, CColor c)
{
    PointsOn(canvas, points, count, c);
}

void DrawPoints(const CCanvas& canvas, const CPoint* points, size_t count, CColor c,
                CBlendMode mode)
{
    PointsInMode(canvas, points, count, c, mode);
}

// The template reads cb_point directly, so C's array needs no copy or conversion to CPoint.
void detail::DrawPointsC(const CCanvas& canvas, const cb_point* points, size_t count, CColor c)
{
    PointsOn(canvas, points, count, c);
}

void detail::DrawPointsC(const CCanvas& canvas, const cb_point* points, size_t count, CColor c,
                         CBlendMode mode)
{
    PointsInMode(canvas, points, count, c, mode);
}

} // namespace circlebench
