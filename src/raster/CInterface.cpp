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
