// The routines that take C's arrays, for the C interface (CInterface.cpp):
// each is its C++ twin's own code, instantiated for cb_circle, cb_line or
// cb_point, in the family's file beside the twin. Internal to src/raster.
#pragma once

#include <cstddef>

#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>

namespace circlebench::detail {

void FillPolygonC(const CCanvas& canvas, const cb_point* points, size_t count, CColor c,
                  CFillRule rule, CBlendMode mode);
void DrawCirclesC(const CCanvas& canvas, const cb_circle* circles, size_t count, CColor c);
void DrawCirclesC(const CCanvas& canvas, const cb_circle* circles, size_t count, CColor c,
                  CBlendMode mode);
void FillCirclesC(const CCanvas& canvas, const cb_circle* circles, size_t count, CColor c,
                  CBlendMode mode);
void DrawLinesC(const CCanvas& canvas, const cb_line* lines, size_t count, CColor c);
void DrawLinesC(const CCanvas& canvas, const cb_line* lines, size_t count, CColor c,
                CBlendMode mode);
void DrawPointsC(const CCanvas& canvas, const cb_point* points, size_t count, CColor c);
void DrawPointsC(const CCanvas& canvas, const cb_point* points, size_t count, CColor c,
                 CBlendMode mode);

} // namespace circlebench::detail
