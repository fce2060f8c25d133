// circlebench: an exact software rasteriser. Integer drawing routines that
// write colour words straight into a canvas (CCanvas.h) and use nothing but
// the standard library. Every routine takes any int coordinates safely: the
// pixels written are exactly those pixels of the unclipped shape that fall
// inside the canvas, and the work done follows the pixels drawn, not the size
// of the shape. A canvas with no pixels, no width or height, or a stride below
// its width is left alone.
//
// Everything is in namespace circlebench; circlebench/circlebench.h is the
// same library for C and for other languages' foreign-function interfaces.
#pragma once

#include <cstddef>
#include <cstdint>

#include <circlebench/CCanvas.h>
#include <circlebench/CColor.h>
#include <circlebench/Export.h>
#include <circlebench/Version.h>

namespace circlebench {

// One-pixel midpoint circle outline; a negative radius draws nothing.
CIRCLEBENCH_API void DrawCircle(const CCanvas& canvas, int cx, int cy, int radius, CColor c);

// Bresenham line from (x0, y0) to (x1, y1), both ends included; a tie moves the
// minor coordinate on, so the pixels depend on the direction of travel. A line
// from a point to itself draws nothing.
CIRCLEBENCH_API void DrawLine(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c);

// Outline of the rectangle with corners (x0, y0) and (x1, y1), both included.
// The corners are not sorted: x0 > x1 leaves out the top and bottom edges, and
// y1 <= y0 + 1 the side edges.
CIRCLEBENCH_API void DrawRect(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c);

// Fills x0 <= x < x1, y0 <= y < y1: the far column and row are left out.
CIRCLEBENCH_API void FillRect(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c);

// Many small shapes in one call each, for programs that draw thousands of them
// (particles, scatter plots, markers): each call draws exactly what the single
// calls would, shape by shape in the order given, and checks the canvas once
// instead of once a shape. A null array draws nothing, whatever the count.
struct CCircle {
    int cx;
    int cy;
    int radius;
};
struct CLine {
    int x0;
    int y0;
    int x1;
    int y1;
};
struct CPoint {
    int x;
    int y;
};
CIRCLEBENCH_API void DrawCircles(const CCanvas& canvas, const CCircle* circles, size_t count,
                                 CColor c);
CIRCLEBENCH_API void DrawLines(const CCanvas& canvas, const CLine* lines, size_t count, CColor c);
// A point is its pixel, where that pixel is on the canvas.
CIRCLEBENCH_API void DrawPoints(const CCanvas& canvas, const CPoint* points, size_t count,
                                CColor c);

// The paths for this processor's vector units that the routines may take, up
// to a level: each draws the same pixels, only faster. By default every path
// the processor has; CIRCLEBENCH_CPU_PATHS=portable|avx2|avx512 in the
// environment, read once when the library is loaded, or LimitCpuPaths caps
// them, for a program, a test or a measurement. A level above what the
// processor has gives what it has. Not to be called while another thread
// draws.
enum class CCpuPaths : int { Portable = 0, Avx2 = 1, Avx512 = 2 };
CIRCLEBENCH_API void LimitCpuPaths(CCpuPaths level);
// The highest level now taken: the cap, or the processor's highest if lower.
CIRCLEBENCH_API CCpuPaths CpuPathsInUse();

// The version of the library that is loaded, as CIRCLEBENCH_VERSION numbers it
// and as a string "major.minor.patch".
CIRCLEBENCH_API uint32_t Version();
CIRCLEBENCH_API const char* VersionString();

} // namespace circlebench
