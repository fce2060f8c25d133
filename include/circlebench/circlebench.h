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

/* One-pixel midpoint circle outline; a negative radius draws nothing. */
CIRCLEBENCH_API void cb_draw_circle(const cb_canvas* canvas, int cx, int cy, int radius,
                                    uint32_t argb);

/* Bresenham line from (x0, y0) to (x1, y1), both ends included; a line from a
 * point to itself draws nothing. */
CIRCLEBENCH_API void cb_draw_line(const cb_canvas* canvas, int x0, int y0, int x1, int y1,
                                  uint32_t argb);

/* Outline of the rectangle with corners (x0, y0) and (x1, y1), both included;
 * the corners are taken as given, not sorted. */
CIRCLEBENCH_API void cb_draw_rect(const cb_canvas* canvas, int x0, int y0, int x1, int y1,
                                  uint32_t argb);

/* Fills x0 <= x < x1, y0 <= y < y1. */
CIRCLEBENCH_API void cb_fill_rect(const cb_canvas* canvas, int x0, int y0, int x1, int y1,
                                  uint32_t argb);

/* Many small shapes in one call each: each call draws exactly what the single
 * calls would, shape by shape in the order given, and checks the canvas once
 * instead of once a shape. A null array draws nothing, whatever the count. */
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
typedef struct cb_point {
    int x;
    int y;
} cb_point;
CIRCLEBENCH_API void cb_draw_circles(const cb_canvas* canvas, const cb_circle* circles,
                                     size_t count, uint32_t argb);
CIRCLEBENCH_API void cb_draw_lines(const cb_canvas* canvas, const cb_line* lines, size_t count,
                                   uint32_t argb);
/* A point is its pixel, where that pixel is on the canvas. */
CIRCLEBENCH_API void cb_draw_points(const cb_canvas* canvas, const cb_point* points, size_t count,
                                    uint32_t argb);
/* The paths for this processor's vector units that the routines may take, up
 * to a level: each draws the same pixels, only faster. By default every path
 * the processor has; CIRCLEBENCH_CPU_PATHS=portable|avx2|avx512 in the
 * environment, read once when the library is loaded, or cb_limit_cpu_paths
 * caps them. A level above what the processor has gives what it has. Not to
 * be called while another thread draws. */
typedef enum cb_cpu_paths {
    CB_CPU_PATHS_PORTABLE = 0,
    CB_CPU_PATHS_AVX2 = 1,
    CB_CPU_PATHS_AVX512 = 2
} cb_cpu_paths;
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
