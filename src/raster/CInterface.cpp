// The C interface: each call is the C++ routine's, with the canvas (FromC.h)
// and the colour taken in C's form. The batch calls are with their shapes'
// C++ routines, in Circle.cpp, Line.cpp and Points.cpp.
#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>
#include "FromC.h"

namespace {

static_assert(static_cast<int>(circlebench::CCpuPaths::Portable) == CB_CPU_PATHS_PORTABLE &&
                  static_cast<int>(circlebench::CCpuPaths::Avx2) == CB_CPU_PATHS_AVX2 &&
                  static_cast<int>(circlebench::CCpuPaths::Avx512) == CB_CPU_PATHS_AVX512,
              "the C and C++ levels are numbered alike");

using circlebench::CColor;
using circlebench::detail::FromC;

// C's mode as the C++ one; a value that is neither stays what it is, and the
// routine leaves the canvas alone.
circlebench::CBlendMode Mode(cb_blend_mode mode)
{
    return static_cast<circlebench::CBlendMode>(mode);
}

} // namespace

extern "C" {

void cb_draw_circle(const cb_canvas* canvas, int cx, int cy, int radius, uint32_t argb)
{
    circlebench::DrawCircle(FromC(canvas), cx, cy, radius, CColor(argb));
}

void cb_draw_line(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb)
{
    circlebench::DrawLine(FromC(canvas), x0, y0, x1, y1, CColor(argb));
}

void cb_draw_rect(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb)
{
    circlebench::DrawRect(FromC(canvas), x0, y0, x1, y1, CColor(argb));
}

void cb_fill_rect(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb)
{
    circlebench::FillRect(FromC(canvas), x0, y0, x1, y1, CColor(argb));
}

void cb_draw_circle_blend(const cb_canvas* canvas, int cx, int cy, int radius, uint32_t argb,
                          cb_blend_mode mode)
{
    circlebench::DrawCircle(FromC(canvas), cx, cy, radius, CColor(argb), Mode(mode));
}

void cb_fill_circle(const cb_canvas* canvas, int cx, int cy, int radius, uint32_t argb,
                    cb_blend_mode mode)
{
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

void cb_draw_line_blend(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb,
                        cb_blend_mode mode)
{
    circlebench::DrawLine(FromC(canvas), x0, y0, x1, y1, CColor(argb), Mode(mode));
}

void cb_draw_rect_blend(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb,
                        cb_blend_mode mode)
{
    circlebench::DrawRect(FromC(canvas), x0, y0, x1, y1, CColor(argb), Mode(mode));
}

void cb_fill_rect_blend(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb,
                        cb_blend_mode mode)
{
    circlebench::FillRect(FromC(canvas), x0, y0, x1, y1, CColor(argb), Mode(mode));
}

uint32_t cb_version(void)
{
    return circlebench::Version();
}

const char* cb_version_string(void)
{
    return circlebench::VersionString();
}

// The two enumerations number their levels alike.
void cb_limit_cpu_paths(cb_cpu_paths level)
{
    circlebench::LimitCpuPaths(static_cast<circlebench::CCpuPaths>(level));
}

cb_cpu_paths cb_cpu_paths_in_use(void)
{
    return static_cast<cb_cpu_paths>(circlebench::CpuPathsInUse());
}

} // extern "C"
