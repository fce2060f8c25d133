// The midpoint circle's walk when the whole circle is on the framebuffer:
// cx - r >= 0, cx + r < width, cy - r >= 0 and cy + r < height, with stride the
// distance from one row to the next in pixels. Internal to src/raster.
#pragma once

#include <cstddef>

#include <circlebench/CColor.h>

namespace circlebench::detail {

void DrawCircleInside(CColor* pixels, ptrdiff_t stride, ptrdiff_t cx, ptrdiff_t cy, ptrdiff_t r,
                      CColor c);

// The same for radii up to kSmallCircle, from a table.
constexpr int kSmallCircle = 8;
void DrawSmallCircleInside(CColor* pixels, ptrdiff_t stride, ptrdiff_t cx, ptrdiff_t cy,
                           ptrdiff_t r, CColor c);

} // namespace circlebench::detail
