// cairo stroking a one-pixel circle, antialiasing off, on a 640 x 480 ARGB32
// image surface: the same memory layout as our framebuffer.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>

#include "CirclePoints.h"

namespace {

void CairoCircle(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 480);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (auto _ : state) {
        // Pixel centres sit at half coordinates in cairo.
        cairo_arc(cr, circlepoints::kCx + 0.5, circlepoints::kCy + 0.5, circlepoints::kRadius, 0,
                  2 * M_PI);
        cairo_stroke(cr);
        cairo_surface_flush(surface);
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(CairoCircle)->Name("circle/cairo stroke");

} // namespace
