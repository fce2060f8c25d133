// The C interface, in circlebench.h's order: each call is the C++ routine's,
// with the canvas (FromC.h), the colour and the modes taken in C's form. The
// calls that take C's arrays go to their twins' code instantiated for C's
// types (ForC.h).
#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>
#include "ForC.h"
#include "FromC.h"
#include "SmoothCurves.h"
#include "SmoothFill.h"

namespace {

// cb_limit_cpu_paths and cb_cpu_paths_in_use cast between the two enums by number, with no table
// between them. A level renumbered on one side alone would select or report the wrong path, so it
// stops the build here instead.
static_assert(static_cast<int>(circlebench::CCpuPaths::Portable) == CB_CPU_PATHS_PORTABLE &&
                  static_cast<int>(circlebench::CCpuPaths::Avx2) == CB_CPU_PATHS_AVX2 &&
                  static_cast<int>(circlebench::CCpuPaths::Avx512) == CB_CPU_PATHS_AVX512,
              "the C and C++ levels are numbered alike");

using circlebench::CColor;
using circlebench::CPoint;
using circlebench::detail::FromC;

// C's mode as the C++ one; a value that is neither stays what it is, and the
// routine leaves the canvas alone.
circlebench::CBlendMode Mode(cb_blend_mode mode)
{
    return static_cast<circlebench::CBlendMode>(mode);
}

// Converts by number, so cb_fill_rule and CFillRule have to give the same meaning the same value.
circlebench::CFillRule Rule(cb_fill_rule rule)
{
    return static_cast<circlebench::CFillRule>(rule);
}

// Copies field by field, for points that arrive one at a time by value. Arrays of cb_point are not
// converted: they go to the *C routines as they are, which saves a copy of the array.
CPoint Point(cb_point p)
{
    return CPoint{p.x, p.y};
}

} // namespace

extern "C" {

// C linkage allows one function per name, so the overload with a mode needs the separate _blend
// name below. This one takes the overload without a mode: no Ink is made and the colour goes to
// the octant walk as given. A negative radius draws nothing.
void cb_draw_circle(const cb_canvas* canvas, int cx, int cy, int radius, uint32_t argb)
{
    circlebench::DrawCircle(FromC(canvas), cx, cy, radius, CColor(argb));
}

void cb_draw_circle_blend(const cb_canvas* canvas, int cx, int cy, int radius, uint32_t argb,
                          cb_blend_mode mode)
{
    // A blended outline is drawn by rows, not by the octant walk, which visits the pixels on the
    // axes and diagonals more than once. White at alpha 128 over a black channel gives 128 when
    // blended once, but 192 when blended twice, so those pixels would stand out. If the ink turns
    // out not to blend, the walk is used as in cb_draw_circle.
    circlebench::DrawCircle(FromC(canvas), cx, cy, radius, CColor(argb), Mode(mode));
}

void cb_fill_circle(const cb_canvas* canvas, int cx, int cy, int radius, uint32_t argb,
                    cb_blend_mode mode)
{
    // Radius 0 fills the single centre pixel if it is on the canvas, and a negative radius fills
    // nothing. A disc wholly inside takes the unclipped path: radius 5 at cx = 5 needs a canvas at
    // least 11 wide, since it covers columns 0 to 10.
    circlebench::FillCircle(FromC(canvas), cx, cy, radius, CColor(argb), Mode(mode));
}

void cb_draw_ellipse(const cb_canvas* canvas, int cx, int cy, int rx, int ry, uint32_t argb,
                     cb_blend_mode mode)
{
    circlebench::DrawEllipse(FromC(canvas), cx, cy, rx, ry, CColor(argb), Mode(mode));
}

void cb_fill_ellipse(const cb_canvas* canvas, int cx, int cy, int rx, int ry, uint32_t argb,
                     cb_blend_mode mode)
{
    circlebench::FillEllipse(FromC(canvas), cx, cy, rx, ry, CColor(argb), Mode(mode));
}

void cb_fill_triangle(const cb_canvas* canvas, cb_point a, cb_point b, cb_point c, uint32_t argb,
                      cb_blend_mode mode)
{
    circlebench::FillTriangle(FromC(canvas), Point(a), Point(b), Point(c), CColor(argb),
                              Mode(mode));
}

void cb_fill_polygon(const cb_canvas* canvas, const cb_point* points, size_t count, uint32_t argb,
                     cb_fill_rule rule, cb_blend_mode mode)
{
    // The array goes through with its count and in C's own type; nothing is copied or allocated
    // here.
    circlebench::detail::FillPolygonC(FromC(canvas), points, count, CColor(argb), Rule(rule),
                                      Mode(mode));
}

void cb_draw_thick_line(const cb_canvas* canvas, int x0, int y0, int x1, int y1, int width,
                        uint32_t argb, cb_blend_mode mode)
{
    circlebench::DrawThickLine(FromC(canvas), x0, y0, x1, y1, width, CColor(argb), Mode(mode));
}

void cb_draw_line(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb)
{
    circlebench::DrawLine(FromC(canvas), x0, y0, x1, y1, CColor(argb));
}

void cb_draw_line_blend(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb,
                        cb_blend_mode mode)
{
    circlebench::DrawLine(FromC(canvas), x0, y0, x1, y1, CColor(argb), Mode(mode));
}

void cb_draw_rect(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb)
{
    // x1 and y1 are handed on as a second coordinate pair; no width or height is worked out from
    // them here.
    circlebench::DrawRect(FromC(canvas), x0, y0, x1, y1, CColor(argb));
}

void cb_draw_rect_blend(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb,
                        cb_blend_mode mode)
{
    circlebench::DrawRect(FromC(canvas), x0, y0, x1, y1, CColor(argb), Mode(mode));
}

void cb_fill_rect(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb)
{
    circlebench::FillRect(FromC(canvas), x0, y0, x1, y1, CColor(argb));
}

void cb_fill_rect_blend(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb,
                        cb_blend_mode mode)
{
    circlebench::FillRect(FromC(canvas), x0, y0, x1, y1, CColor(argb), Mode(mode));
}

void cb_draw_circles(const cb_canvas* canvas, const cb_circle* circles, size_t count, uint32_t argb)
{
    // A null array draws nothing, and neither does a count of 0. A negative radius skips only its
    // own circle: cast to unsigned it is far above the small-circle limit, so it goes to
    // DrawCircleOn, which ignores it, and the batch carries on.
    circlebench::detail::DrawCirclesC(FromC(canvas), circles, count, CColor(argb));
}

void cb_draw_circles_blend(const cb_canvas* canvas, const cb_circle* circles, size_t count,
                           uint32_t argb, cb_blend_mode mode)
{
    // The mode and colour hold for the whole batch. When blending, each circle is drawn in array
    // order by the single call's path, so a pixel shared by two outlines is blended once for each
    // of them.
    circlebench::detail::DrawCirclesC(FromC(canvas), circles, count, CColor(argb), Mode(mode));
}

void cb_fill_circles(const cb_canvas* canvas, const cb_circle* circles, size_t count, uint32_t argb,
                     cb_blend_mode mode)
{
    // Radius 0 still fills one pixel in a batch: the small-disc test looks at r - 1 as unsigned,
    // which wraps to the largest value, so the circle goes to FillCircleOn and its single-pixel
    // case.
    circlebench::detail::FillCirclesC(FromC(canvas), circles, count, CColor(argb), Mode(mode));
}

void cb_draw_lines(const cb_canvas* canvas, const cb_line* lines, size_t count, uint32_t argb)
{
    circlebench::detail::DrawLinesC(FromC(canvas), lines, count, CColor(argb));
}

void cb_draw_lines_blend(const cb_canvas* canvas, const cb_line* lines, size_t count, uint32_t argb,
                         cb_blend_mode mode)
{
    // The trailing mode argument alone picks the overload; dropping it would still compile and
    // would call the version without a mode.
    circlebench::detail::DrawLinesC(FromC(canvas), lines, count, CColor(argb), Mode(mode));
}

void cb_draw_points(const cb_canvas* canvas, const cb_point* points, size_t count, uint32_t argb)
{
    circlebench::detail::DrawPointsC(FromC(canvas), points, count, CColor(argb));
}

void cb_draw_points_blend(const cb_canvas* canvas, const cb_point* points, size_t count,
                          uint32_t argb, cb_blend_mode mode)
{
    circlebench::detail::DrawPointsC(FromC(canvas), points, count, CColor(argb), Mode(mode));
}

void cb_fill_smooth_polygon(const cb_canvas* canvas, const cb_pointd* points, size_t count,
                            uint32_t argb, cb_fill_rule rule)
{
    // The points are cb_pointd, with fractional coordinates, and pass unconverted like the integer
    // polygon's. There is no mode to hand on, only the fill rule.
    circlebench::detail::FillPolygonSmoothC(FromC(canvas), points, count, CColor(argb), Rule(rule));
}

void cb_fill_smooth_circle(const cb_canvas* canvas, double cx, double cy, double radius,
                           uint32_t argb)
{
    circlebench::FillSmoothCircle(FromC(canvas), cx, cy, radius, CColor(argb));
}

void cb_draw_smooth_circle(const cb_canvas* canvas, double cx, double cy, double radius,
                           double width, uint32_t argb)
{
    // Radius and width are neighbouring doubles, so swapping them would compile without a
    // complaint; the order here has to follow DrawSmoothCircle's.
    circlebench::DrawSmoothCircle(FromC(canvas), cx, cy, radius, width, CColor(argb));
}

void cb_fill_smooth_ellipse(const cb_canvas* canvas, double cx, double cy, double rx, double ry,
                            uint32_t argb)
{
    circlebench::FillSmoothEllipse(FromC(canvas), cx, cy, rx, ry, CColor(argb));
}

void cb_draw_smooth_ellipse(const cb_canvas* canvas, double cx, double cy, double rx, double ry,
                            double width, uint32_t argb)
{
    // Five doubles in a row, which the compiler cannot tell apart: centre, the two radii, then
    // width.
    circlebench::DrawSmoothEllipse(FromC(canvas), cx, cy, rx, ry, width, CColor(argb));
}

void cb_draw_smooth_line(const cb_canvas* canvas, double x0, double y0, double x1, double y1,
                         double width, uint32_t argb, cb_line_end ends)
{
    // The line end is cast by number, so cb_line_end and CLineEnd have to agree value for value.
    circlebench::DrawSmoothLine(FromC(canvas), x0, y0, x1, y1, width, CColor(argb),
                                static_cast<circlebench::CLineEnd>(ends));
}

void cb_fill_smooth_circles(const cb_canvas* canvas, const cb_circled* circles, size_t count,
                            uint32_t argb)
{
    circlebench::detail::FillDiscsSmoothC(FromC(canvas), circles, count, CColor(argb));
}

void cb_limit_cpu_paths(cb_cpu_paths level)
{
    // The cast keeps the number, and the assertion at the top ties each named level to its C++
    // counterpart.
    circlebench::LimitCpuPaths(static_cast<circlebench::CCpuPaths>(level));
}

cb_cpu_paths cb_cpu_paths_in_use(void)
{
    // The same cast the other way, resting on the same assertion.
    return static_cast<cb_cpu_paths>(circlebench::CpuPathsInUse());
}

uint32_t cb_version(void)
{
    return circlebench::Version();
}

const char* cb_version_string(void)
{
    // Hands on the C++ routine's pointer as it is, with no copy made for the caller.
    return circlebench::VersionString();
}

} // extern "C"
