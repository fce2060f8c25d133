/* circlebench's C interface: the same rasteriser for C99 and for any language
 * with a foreign-function interface (Python's ctypes, Rust, Go, C#).
 *
 * A canvas is any buffer of 32-bit pixels: the pixel (x, y) is
 * pixels[y * stride + x] for 0 <= x < width and 0 <= y < height, and the words
 * between rows (stride > width) are never touched. Each pixel's four bytes are
 * blue, green, red and alpha in memory order, so on a little-endian machine a
 * pixel word reads 0xAARRGGBB (SDL's ARGB8888). Colours are given as that
 * number, 0xAARRGGBB.
 *
 * Every routine takes any int coordinates safely: what it writes is exactly
 * the part of the shape that falls inside the canvas. A null canvas, a canvas
 * with no pixels, no width or height, or a stride below its width is left
 * alone. */
#ifndef CIRCLEBENCH_C_H
#define CIRCLEBENCH_C_H

#include <stddef.h>
#include <stdint.h>

#include <circlebench/Export.h>
#include <circlebench/Version.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct cb_canvas {
    uint32_t* pixels;
    int width;
    int height;
    int stride; /* pixels from one row to the next; at least width */
} cb_canvas;

/* How a routine puts its colour into the canvas, as the C++ CBlendMode:
 * CB_BLENDMODE_NONE stores it as it is; CB_BLENDMODE_BLEND lays it over what
 * is there, source-over with straight alpha as SDL_BLENDMODE_BLEND defines it
 * (colour = src * a + dst * (1 - a), alpha = a + dst_alpha * (1 - a)), every
 * channel rounded to the nearest, exactly. One call puts each pixel of its
 * shape in once. Any other value leaves the canvas alone. The routines that
 * came before the modes store; each has a twin ending in _blend that takes a
 * mode. An int, so that any value a caller passes is well defined. */
typedef int cb_blend_mode;
enum { CB_BLENDMODE_NONE = 0, CB_BLENDMODE_BLEND = 1 };

/* Which points a self-intersecting polygon covers, as the C++ CFillRule: those
 * its edges wind around at least once, or those a ray from them crosses an odd
 * number of edges of. Any other value leaves the canvas alone. */
typedef int cb_fill_rule;
enum { CB_FILL_NONZERO = 0, CB_FILL_EVENODD = 1 };

typedef struct cb_point {
    int x;
    int y;
} cb_point;

/* One-pixel midpoint circle outline; a negative radius draws nothing. Its
 * pixels are those (x, y) around the centre with
 * x^2 + y^2 - m < r^2 <= x^2 + y^2 + m, m = max(|x|, |y|). */
CIRCLEBENCH_API void cb_draw_circle(const cb_canvas* canvas, int cx, int cy, int radius,
                                    uint32_t argb);
CIRCLEBENCH_API void cb_draw_circle_blend(const cb_canvas* canvas, int cx, int cy, int radius,
                                          uint32_t argb, cb_blend_mode mode);

/* The disc that cb_draw_circle outlines: (x, y) around the centre with
 * x^2 + y^2 - max(|x|, |y|) < r^2. Radius 0 is the centre pixel; a negative
 * radius draws nothing. */
CIRCLEBENCH_API void cb_fill_circle(const cb_canvas* canvas, int cx, int cy, int radius,
                                    uint32_t argb, cb_blend_mode mode);

/* The axis-aligned ellipse: filled, the pixels (x, y) around the centre with
 * ry^2 x^2 + rx^2 y^2 - max(ry^2 |x|, rx^2 |y|) < rx^2 ry^2; drawn, those of
 * them with a 4-neighbour outside. With rx = ry they are the circle's. A zero
 * radius makes it the segment of the centre's row or column (the centre
 * pixel when both are 0); a negative radius draws nothing. */
CIRCLEBENCH_API void cb_draw_ellipse(const cb_canvas* canvas, int cx, int cy, int rx, int ry,
                                     uint32_t argb, cb_blend_mode mode);
CIRCLEBENCH_API void cb_fill_ellipse(const cb_canvas* canvas, int cx, int cy, int rx, int ry,
                                     uint32_t argb, cb_blend_mode mode);

/* Filled polygons with corners on the pixel grid (the corner (x, y) is the
 * top-left corner of pixel (x, y)): a pixel is drawn when its centre is
 * inside, and a centre on an edge belongs to the shape on the edge's right
 * (the top-left rule), so polygons that share an edge draw its pixels once.
 * Either winding order draws the same. cb_fill_polygon closes the path from
 * the last point to the first; fewer than three points draw nothing. */
CIRCLEBENCH_API void cb_fill_triangle(const cb_canvas* canvas, cb_point a, cb_point b, cb_point c,
                                      uint32_t argb, cb_blend_mode mode);
CIRCLEBENCH_API void cb_fill_polygon(const cb_canvas* canvas, const cb_point* points, size_t count,
                                     uint32_t argb, cb_fill_rule rule, cb_blend_mode mode);

/* A line of the given width: the pixels whose centres lie inside the rectangle
 * from (x0, y0) to (x1, y1) reaching width / 2 to either side, where (x, y) is
 * the centre of pixel (x, y); square ends flush with the end points, edges by
 * the top-left rule. A width below 1 or a line from a point to itself draws
 * nothing. */
CIRCLEBENCH_API void cb_draw_thick_line(const cb_canvas* canvas, int x0, int y0, int x1, int y1,
                                        int width, uint32_t argb, cb_blend_mode mode);

/* Bresenham line from (x0, y0) to (x1, y1), both ends included; a line from a
 * point to itself draws nothing. */
CIRCLEBENCH_API void cb_draw_line(const cb_canvas* canvas, int x0, int y0, int x1, int y1,
                                  uint32_t argb);
CIRCLEBENCH_API void cb_draw_line_blend(const cb_canvas* canvas, int x0, int y0, int x1, int y1,
                                        uint32_t argb, cb_blend_mode mode);

/* Outline of the rectangle with corners (x0, y0) and (x1, y1), both included;
 * the corners are taken as given, not sorted. */
CIRCLEBENCH_API void cb_draw_rect(const cb_canvas* canvas, int x0, int y0, int x1, int y1,
                                  uint32_t argb);
CIRCLEBENCH_API void cb_draw_rect_blend(const cb_canvas* canvas, int x0, int y0, int x1, int y1,
                                        uint32_t argb, cb_blend_mode mode);

/* Fills x0 <= x < x1, y0 <= y < y1. */
CIRCLEBENCH_API void cb_fill_rect(const cb_canvas* canvas, int x0, int y0, int x1, int y1,
                                  uint32_t argb);
CIRCLEBENCH_API void cb_fill_rect_blend(const cb_canvas* canvas, int x0, int y0, int x1, int y1,
                                        uint32_t argb, cb_blend_mode mode);

/* Many small shapes in one call each: each call draws exactly what the single
 * calls would, shape by shape in the order given, and checks the canvas once
 * instead of once a shape; shapes that overlap are each drawn. A null array
 * draws nothing, whatever the count. The array may lie in the canvas itself:
 * each shape is read as the shapes before it left it, on every processor. */
typedef struct cb_circle {
    int cx;
    int cy;
    int radius;
} cb_circle;
typedef struct cb_line {
    int x0;
    int y0;
    int x1;
    int y1;
} cb_line;
CIRCLEBENCH_API void cb_draw_circles(const cb_canvas* canvas, const cb_circle* circles,
                                     size_t count, uint32_t argb);
CIRCLEBENCH_API void cb_draw_circles_blend(const cb_canvas* canvas, const cb_circle* circles,
                                           size_t count, uint32_t argb, cb_blend_mode mode);
CIRCLEBENCH_API void cb_fill_circles(const cb_canvas* canvas, const cb_circle* circles,
                                     size_t count, uint32_t argb, cb_blend_mode mode);
CIRCLEBENCH_API void cb_draw_lines(const cb_canvas* canvas, const cb_line* lines, size_t count,
                                   uint32_t argb);
CIRCLEBENCH_API void cb_draw_lines_blend(const cb_canvas* canvas, const cb_line* lines,
                                         size_t count, uint32_t argb, cb_blend_mode mode);
/* A point is its pixel, where that pixel is on the canvas. */
CIRCLEBENCH_API void cb_draw_points(const cb_canvas* canvas, const cb_point* points, size_t count,
                                    uint32_t argb);
CIRCLEBENCH_API void cb_draw_points_blend(const cb_canvas* canvas, const cb_point* points,
                                          size_t count, uint32_t argb, cb_blend_mode mode);
/* Smooth shapes, as the C++ FillSmoothPolygon and the rest (Raster.h says it
 * whole): coordinates are doubles, pixel (x, y) is the unit square from (x, y)
 * to (x + 1, y + 1), and each pixel gets the exact area A of the shape inside
 * it as the coverage round(255 A), within 1, the colour going over it by
 * source-over at that share of its alpha, once per pixel. NaN or an infinity
 * anywhere, a radius or width of 0 or less, fewer than three points, a null
 * array, or an unknown rule or end draws nothing. The coverage holds within 1
 * while polygons stay within 2^30 of the canvas and curves' centres, radii and
 * widths within 2^36; beyond, shapes are still drawn safely. */
typedef struct cb_pointd {
    double x;
    double y;
} cb_pointd;
typedef struct cb_circled {
    double cx;
    double cy;
    double radius;
} cb_circled;
typedef int cb_line_end;
enum { CB_LINE_END_FLAT = 0, CB_LINE_END_ROUND = 1 };
CIRCLEBENCH_API void cb_fill_smooth_polygon(const cb_canvas* canvas, const cb_pointd* points,
                                            size_t count, uint32_t argb, cb_fill_rule rule);
CIRCLEBENCH_API void cb_fill_smooth_circle(const cb_canvas* canvas, double cx, double cy,
                                           double radius, uint32_t argb);
/* The ring between radius - width / 2 and radius + width / 2. */
CIRCLEBENCH_API void cb_draw_smooth_circle(const cb_canvas* canvas, double cx, double cy,
                                           double radius, double width, uint32_t argb);
CIRCLEBENCH_API void cb_fill_smooth_ellipse(const cb_canvas* canvas, double cx, double cy,
                                            double rx, double ry, uint32_t argb);
/* The region between the ellipses of radii (rx - width / 2, ry - width / 2)
 * and (rx + width / 2, ry + width / 2). */
CIRCLEBENCH_API void cb_draw_smooth_ellipse(const cb_canvas* canvas, double cx, double cy,
                                            double rx, double ry, double width, uint32_t argb);
/* Flat ends: the rectangle along the segment; round ends: the points within
 * width / 2 of it. */
CIRCLEBENCH_API void cb_draw_smooth_line(const cb_canvas* canvas, double x0, double y0, double x1,
                                         double y1, double width, uint32_t argb, cb_line_end ends);
/* Each disc as cb_fill_smooth_circle draws it, in order. */
CIRCLEBENCH_API void cb_fill_smooth_circles(const cb_canvas* canvas, const cb_circled* circles,
                                            size_t count, uint32_t argb);
/* The paths for this processor's vector units that the routines may take, up
 * to a level: each draws the same pixels, only faster. By default every path
 * the processor has; CIRCLEBENCH_CPU_PATHS=portable|avx2|avx512 in the
 * environment, read once when the library is loaded, or cb_limit_cpu_paths
 * caps them. A level above what the processor has gives what it has. Not to
 * be called while another thread draws. An int, as the modes are: a value
 * below portable is portable, one above AVX-512 is AVX-512. */
typedef int cb_cpu_paths;
enum { CB_CPU_PATHS_PORTABLE = 0, CB_CPU_PATHS_AVX2 = 1, CB_CPU_PATHS_AVX512 = 2 };
CIRCLEBENCH_API void cb_limit_cpu_paths(cb_cpu_paths level);
/* The highest level now taken: the cap, or the processor's highest if lower. */
CIRCLEBENCH_API cb_cpu_paths cb_cpu_paths_in_use(void);
/* The loaded library's version: CIRCLEBENCH_VERSION's number, and
 * "major.minor.patch". */
CIRCLEBENCH_API uint32_t cb_version(void);
CIRCLEBENCH_API const char* cb_version_string(void);

#ifdef __cplusplus
}
#endif

#endif
