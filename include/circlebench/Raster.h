// circlebench: an exact software rasteriser. Integer drawing routines that
// write colour words straight into a canvas (CCanvas.h), and smooth ones that
// draw by each pixel's exact area (below), using nothing but the standard
// library. Every integer routine takes any int coordinates safely: the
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

// How a routine puts its colour into the canvas. None stores the colour as it
// is, alpha and all: what every routine does unless it is asked otherwise.
// Blend lays it over what is there, source-over with straight alpha as
// SDL_BLENDMODE_BLEND defines it,
//
//   colour = src * a + dst * (1 - a),   alpha = a + dst_alpha * (1 - a)
//
// with every channel of the result rounded to the nearest step of 1/255,
// exactly (a halfway value cannot occur). Whatever the mode, one call puts
// each pixel of its shape into the canvas once: where a shape's own parts
// meet (a circle's octants, a polygon's edges, a rectangle's corners) nothing
// is blended twice. A call with any other mode leaves the canvas alone.
enum class CBlendMode : int {
    None = 0,
    Blend = 1,
};

// Which points a self-intersecting polygon covers: NonZero, those that its
// edges wind around at least once either way; EvenOdd, those that a ray from
// them crosses an odd number of edges of. A call with any other rule leaves
// the canvas alone.
enum class CFillRule : int {
    NonZero = 0,
    EvenOdd = 1,
};

struct CPoint {
    int x;
    int y;
};

// One-pixel midpoint circle outline; a negative radius draws nothing. Its
// pixels are exactly those (x, y) around the centre with
// x^2 + y^2 - m < r^2 <= x^2 + y^2 + m, m = max(|x|, |y|): the pixels of
// FillCircle's disc that have a 4-neighbour outside it.
CIRCLEBENCH_API void DrawCircle(const CCanvas& canvas, int cx, int cy, int radius, CColor c);
CIRCLEBENCH_API void DrawCircle(const CCanvas& canvas, int cx, int cy, int radius, CColor c,
                                CBlendMode mode);

// The disc that DrawCircle outlines: the pixels (x, y) around the centre with
// x^2 + y^2 - max(|x|, |y|) < r^2, which are DrawCircle's pixels and all that
// they enclose. Radius 0 is the centre pixel, as DrawCircle draws it; a
// negative radius draws nothing.
CIRCLEBENCH_API void FillCircle(const CCanvas& canvas, int cx, int cy, int radius, CColor c,
                                CBlendMode mode = CBlendMode::None);

// The axis-aligned ellipse with radii rx and ry, filled: the pixels (x, y)
// around the centre with
//   ry^2 x^2 + rx^2 y^2 - max(ry^2 |x|, rx^2 |y|) < rx^2 ry^2,
// which with rx = ry is FillCircle's disc. DrawEllipse draws the pixels of
// that set that have a 4-neighbour outside it, which with rx = ry are
// DrawCircle's. Both are mirror-symmetric about the centre's row and column.
// A zero radius makes the ellipse a segment: the 2 ry + 1 pixels of the
// centre's column (rx = 0), the 2 rx + 1 of its row (ry = 0), the centre pixel
// when both are 0. A negative radius draws nothing.
CIRCLEBENCH_API void DrawEllipse(const CCanvas& canvas, int cx, int cy, int rx, int ry, CColor c,
                                 CBlendMode mode = CBlendMode::None);
CIRCLEBENCH_API void FillEllipse(const CCanvas& canvas, int cx, int cy, int rx, int ry, CColor c,
                                 CBlendMode mode = CBlendMode::None);

// Filled polygons with corners on the pixel grid: the corner (x, y) is the
// top-left corner of pixel (x, y), and a pixel is drawn when its centre,
// (x + 1/2, y + 1/2), is inside. A centre that lies on an edge (only edges
// that are not horizontal can pass through one) belongs to the shape on the
// edge's right, as the top-left rule of Direct3D, Vulkan and OpenGL has it:
// polygons that share an edge, as the triangles of a fan or a mesh do, draw
// each of its pixels once between them. The polygon (0, 0), (10, 0),
// (10, 10), (0, 10) is FillRect(0, 0, 10, 10)'s square. Either winding order
// draws the same pixels.
CIRCLEBENCH_API void FillTriangle(const CCanvas& canvas, CPoint a, CPoint b, CPoint c, CColor color,
                                  CBlendMode mode = CBlendMode::None);
// The polygon through count points, closed from the last back to the first;
// self-intersecting ones cover what the rule says. Fewer than three points, or
// a null array, draw nothing.
CIRCLEBENCH_API void FillPolygon(const CCanvas& canvas, const CPoint* points, size_t count,
                                 CColor c, CFillRule rule = CFillRule::NonZero,
                                 CBlendMode mode = CBlendMode::None);

// A line of the given width: the pixels whose centres lie inside the rectangle
// that runs from (x0, y0) to (x1, y1) and reaches width / 2 to either side of
// that segment, where the point (x, y) is the centre of pixel (x, y), as for
// DrawLine. The ends are square and flush with the end points. A centre on the
// rectangle's edge is drawn by the top-left rule (above), so lines that meet
// end to end draw their shared end once. A width below 1, or a line from a
// point to itself, draws nothing.
CIRCLEBENCH_API void DrawThickLine(const CCanvas& canvas, int x0, int y0, int x1, int y1, int width,
                                   CColor c, CBlendMode mode = CBlendMode::None);

// Bresenham line from (x0, y0) to (x1, y1), both ends included; a tie moves the
// minor coordinate on, so the pixels depend on the direction of travel. A line
// from a point to itself draws nothing.
CIRCLEBENCH_API void DrawLine(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c);
CIRCLEBENCH_API void DrawLine(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c,
                              CBlendMode mode);

// Outline of the rectangle with corners (x0, y0) and (x1, y1), both included.
// The corners are not sorted: x0 > x1 leaves out the top and bottom edges, and
// y1 <= y0 + 1 the side edges.
CIRCLEBENCH_API void DrawRect(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c);
CIRCLEBENCH_API void DrawRect(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c,
                              CBlendMode mode);

// Fills x0 <= x < x1, y0 <= y < y1: the far column and row are left out.
CIRCLEBENCH_API void FillRect(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c);
CIRCLEBENCH_API void FillRect(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c,
                              CBlendMode mode);

// Many small shapes in one call each, for programs that draw thousands of them
// (particles, scatter plots, markers): each call draws exactly what the single
// calls would, shape by shape in the order given, and checks the canvas once
// instead of once a shape. Shapes that overlap each other are each drawn: a
// blend goes over the pixels they share once for each. A null array draws
// nothing, whatever the count. The array may lie in the canvas itself: each
// shape is read as the shapes before it left it, on every processor.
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
CIRCLEBENCH_API void DrawCircles(const CCanvas& canvas, const CCircle* circles, size_t count,
                                 CColor c);
CIRCLEBENCH_API void DrawCircles(const CCanvas& canvas, const CCircle* circles, size_t count,
                                 CColor c, CBlendMode mode);
CIRCLEBENCH_API void FillCircles(const CCanvas& canvas, const CCircle* circles, size_t count,
                                 CColor c, CBlendMode mode = CBlendMode::None);
CIRCLEBENCH_API void DrawLines(const CCanvas& canvas, const CLine* lines, size_t count, CColor c);
CIRCLEBENCH_API void DrawLines(const CCanvas& canvas, const CLine* lines, size_t count, CColor c,
                               CBlendMode mode);
// A point is its pixel, where that pixel is on the canvas.
CIRCLEBENCH_API void DrawPoints(const CCanvas& canvas, const CPoint* points, size_t count,
                                CColor c);
CIRCLEBENCH_API void DrawPoints(const CCanvas& canvas, const CPoint* points, size_t count, CColor c,
                                CBlendMode mode);

// Smooth shapes: each pixel gets the exact area of the shape inside it. Here
// coordinates are doubles, and pixel (x, y) is the unit square from (x, y) to
// (x + 1, y + 1): a centre at (10.5, 10.5) is the middle of pixel (10, 10),
// and the point (10, 10) is its top-left corner (unlike DrawLine's and
// FillCircle's int points, which are pixels). A pixel whose square the shape
// covers by an area A gets the coverage k = round(255 A), within 1 of it for
// every pixel, and the colour goes over it by source-over as CBlendMode::Blend
// lays it, at alpha round(k a / 255): once per pixel, so that where a shape
// overlaps itself (a self-intersecting polygon under NonZero, a line's round
// ends over its sides) nothing counts or is blended twice. A pixel the shape
// misses is left as it is. Two shapes that share an edge each take their own
// share of its pixels, as in every renderer that draws by area: the two
// blends leave such a pixel short of opaque, so draw one polygon where a seam
// must not show.
//
// NaN or an infinity in any argument draws nothing; so do a radius or width
// of 0 or less, fewer than three points, a null array, and an unknown rule or
// end. The coverage is within 1 while a polygon's coordinates stay within
// 2^30 of the canvas (with up to a thousand edges and crossings in one pixel)
// and the curves' centres, radii and widths within 2^36; beyond, any finite
// shape is still drawn safely, its work bounded by the canvas's rows.
struct CPointD {
    double x;
    double y;
};
struct CCircleD {
    double cx;
    double cy;
    double radius;
};
// A line's ends: Flat, flush with the end points; Round, half discs of the
// line's width round them.
enum class CLineEnd : int {
    Flat = 0,
    Round = 1,
};

// The polygon through count points, closed from the last back to the first,
// covering what the rule says.
CIRCLEBENCH_API void FillSmoothPolygon(const CCanvas& canvas, const CPointD* points, size_t count,
                                       CColor c, CFillRule rule = CFillRule::NonZero);
// The disc of the radius round (cx, cy).
CIRCLEBENCH_API void FillSmoothCircle(const CCanvas& canvas, double cx, double cy, double radius,
                                      CColor c);
// The circle's outline of the width: the ring between the radii
// radius - width / 2 and radius + width / 2, with no hole where the first is
// 0 or less.
CIRCLEBENCH_API void DrawSmoothCircle(const CCanvas& canvas, double cx, double cy, double radius,
                                      double width, CColor c);
// The axis-aligned ellipse of radii rx and ry round (cx, cy).
CIRCLEBENCH_API void FillSmoothEllipse(const CCanvas& canvas, double cx, double cy, double rx,
                                       double ry, CColor c);
// The ellipse's outline of the width: the region between the ellipses of
// radii (rx - width / 2, ry - width / 2) and (rx + width / 2, ry + width / 2),
// with no hole where either inner radius is 0 or less. (Not the points within
// width / 2 of the ellipse, whose inner edge is no ellipse.)
CIRCLEBENCH_API void DrawSmoothEllipse(const CCanvas& canvas, double cx, double cy, double rx,
                                       double ry, double width, CColor c);
// The line from (x0, y0) to (x1, y1) of the width. Flat ends: the rectangle of
// the segment's length and that width along it (a line from a point to
// itself has no area). Round ends: the points within width / 2 of the
// segment, one region (a point gives the disc of radius width / 2).
CIRCLEBENCH_API void DrawSmoothLine(const CCanvas& canvas, double x0, double y0, double x1,
                                    double y1, double width, CColor c,
                                    CLineEnd ends = CLineEnd::Flat);
// Many small discs, as for particles and scatter plots: each as
// FillSmoothCircle draws it, in the order given, so that where two overlap
// both are blended. A null array draws nothing.
CIRCLEBENCH_API void FillSmoothCircles(const CCanvas& canvas, const CCircleD* circles, size_t count,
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
