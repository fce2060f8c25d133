// cairo with antialiasing off: a one-pixel circle stroked on a 640 x 480
// ARGB32 image surface of its own (the same memory layout as our
// framebuffer), and the shapes group's rows (ShapeCases.h) on an image surface
// over the group's framebuffer itself. Pixel centres sit at half coordinates
// in cairo, so the point (x, y) of a circle's centre or a line's end is
// (x + 1/2, y + 1/2) there, while the polygons' corners, which are the
// corners of pixels, are the same numbers in both.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>

#include "CairoPaths.h"
#include "CirclePoints.h"
#include "ShapeCases.h"

namespace {

void CairoCircle(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 480);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (auto _ : state) {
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

// The ellipse with radii rx, ry about the pixel (x, y).
void EllipsePath(cairo_t* cr, int x, int y, double rx, double ry)
{
    CairoEllipsePath(cr, x + 0.5, y + 0.5, rx, ry);
}

// The filled discs and ellipses reach half a pixel past the radius: D(r) holds
// the pixel r from the centre along each axis.
void Draw(cairo_t* cr, ShapeKind kind, const ShapeItem& s)
{
    switch (kind) {
    case ShapeKind::FillCircle:
    case ShapeKind::FillCircles:
        cairo_arc(cr, s.a + 0.5, s.b + 0.5, s.c + 0.5, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case ShapeKind::DrawEllipse:
        EllipsePath(cr, s.a, s.b, s.c, s.d);
        cairo_stroke(cr);
        break;
    case ShapeKind::FillEllipse:
        EllipsePath(cr, s.a, s.b, s.c + 0.5, s.d + 0.5);
        cairo_fill(cr);
        break;
    case ShapeKind::FillTriangle:
    case ShapeKind::FillPolygon:
        CairoPolygonPath(cr, s.corners);
        cairo_fill(cr);
        break;
    case ShapeKind::DrawThickLine:
    case ShapeKind::DrawLine:
        cairo_move_to(cr, s.a + 0.5, s.b + 0.5);
        cairo_line_to(cr, s.c + 0.5, s.d + 0.5);
        cairo_stroke(cr);
        break;
    case ShapeKind::DrawCircle:
        cairo_arc(cr, s.a + 0.5, s.b + 0.5, s.c, 0, 2 * M_PI);
        cairo_stroke(cr);
        break;
    case ShapeKind::FillRect:
        cairo_rectangle(cr, s.a, s.b, s.c - s.a, s.d - s.b);
        cairo_fill(cr);
        break;
    }
}

void CairoShape(benchmark::State& state, const ShapeCase& k, bool blended)
{
    Framebuffer& fb = ShapeFramebuffer();
    cairo_surface_t* surface = CairoSurfaceOver(fb.Pixels(), Framebuffer::kWidth,
                                                Framebuffer::kHeight, Framebuffer::kWidth * 4);
    if (surface == nullptr) {
        state.SkipWithError("cairo's stride is not the framebuffer's");
        return;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, k.rule == CFillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                         : CAIRO_FILL_RULE_WINDING);
    // A thick line's ends are flush with its end points; a one-pixel line
    // takes both end pixels whole.
    cairo_set_line_cap(cr, k.kind == ShapeKind::DrawThickLine ? CAIRO_LINE_CAP_BUTT
                                                              : CAIRO_LINE_CAP_SQUARE);
    CairoSource(cr, ShapeColour(blended));
    // Every line of a case has the same width.
    cairo_set_line_width(cr, k.kind == ShapeKind::DrawThickLine ? k.items[0].width : 1.0);
    for (auto _ : state) {
        for (const ShapeItem& s : k.items)
            Draw(cr, k.kind, s);
        cairo_surface_flush(surface);
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

const bool kRegistered = [] {
    ForEachShapeRow([](const ShapeCase& k, bool blended) {
        RegisterShapeRow(ShapeRowName(k, blended, "cairo"),
                         [&k, blended](benchmark::State& state) { CairoShape(state, k, blended); });
    });
    return true;
}();

} // namespace
