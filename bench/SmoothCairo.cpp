// cairo's smooth fill on an image surface over the caller's buffer: its
// default antialiasing, and CAIRO_ANTIALIAS_FAST for its accuracy alone (its
// speed would be of a rougher shape than the others draw). The corners are
// the same numbers as ours: cairo's pixel (x, y) is also [x, x + 1] x
// [y, y + 1]. cairo builds its path anew each call, as a user's code does.
// Discs are cairo_arc filled, one fill each; an ellipse is the arc of radius
// 1 under a scale, which the path takes in when it is made; rings and
// outlines are that circle or ellipse stroked at the width, with the scale
// gone first so that the pen stays round; lines with round ends are a stroke
// with CAIRO_LINE_CAP_ROUND.
#include "SmoothDrawers.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CairoPaths.h"

namespace {

using namespace circlebench;

class CCairo : public CSmoothDrawer {
public:
    CCairo(const CCanvas& canvas, const SmoothCase& k, CColor c, cairo_antialias_t aa) : k_(k)
    {
        const int stride = canvas.stride * 4;
        surface_ = CairoSurfaceOver(canvas.pixels, canvas.width, canvas.height, stride);
        if (surface_ == nullptr) {
            std::fprintf(stderr, "cairo takes no stride of %d bytes\n", stride);
            std::exit(1);
        }
        cr_ = cairo_create(surface_);
        cairo_set_antialias(cr_, aa);
        cairo_set_fill_rule(cr_, k.rule == CFillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                              : CAIRO_FILL_RULE_WINDING);
        CairoSource(cr_, c);
    }
    ~CCairo() override
    {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    CCairo(const CCairo&) = delete;
    CCairo& operator=(const CCairo&) = delete;

    void Draw() override
    {
        const SmoothSegment& s = k_.segment;
        switch (k_.kind) {
        case SmoothKind::Polygon:
            CairoPolygonPath(cr_, k_.corners);
            cairo_fill(cr_);
            break;
        case SmoothKind::Disc:
            for (const SmoothCurve& d : k_.curves) {
                cairo_new_sub_path(cr_);
                cairo_arc(cr_, d.cx, d.cy, d.rx, 0, 2 * M_PI);
                cairo_fill(cr_);
            }
            break;
        case SmoothKind::Ring:
            for (const SmoothCurve& d : k_.curves) {
                cairo_new_sub_path(cr_);
                cairo_arc(cr_, d.cx, d.cy, d.rx, 0, 2 * M_PI);
                cairo_set_line_width(cr_, d.w);
                cairo_stroke(cr_);
            }
            break;
        case SmoothKind::Ellipse:
        case SmoothKind::EllipseOutline:
            for (const SmoothCurve& d : k_.curves) {
                CairoEllipsePath(cr_, d.cx, d.cy, d.rx, d.ry);
                if (k_.kind == SmoothKind::Ellipse) {
                    cairo_fill(cr_);
                } else {
                    cairo_set_line_width(cr_, d.w);
                    cairo_stroke(cr_);
                }
            }
            break;
        case SmoothKind::LineRound:
            cairo_move_to(cr_, s.from.x, s.from.y);
            cairo_line_to(cr_, s.to.x, s.to.y);
            cairo_set_line_width(cr_, s.width);
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr_);
            break;
        }
        cairo_surface_flush(surface_);
    }

private:
    const SmoothCase& k_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

bool Draws(const SmoothCase&)
{
    return true;
}

const AddSmoothDrawer
    kCairo({"cairo", 1, true, Draws, [](const CCanvas& canvas, const SmoothCase& k, CColor c) {
                return std::unique_ptr<CSmoothDrawer>(
                    std::make_unique<CCairo>(canvas, k, c, CAIRO_ANTIALIAS_DEFAULT));
            }});
const AddSmoothDrawer kCairoFast({"cairo fast", 2, false, Draws,
                                  [](const CCanvas& canvas, const SmoothCase& k, CColor c) {
                                      return std::unique_ptr<CSmoothDrawer>(
                                          std::make_unique<CCairo>(canvas, k, c,
                                                                   CAIRO_ANTIALIAS_FAST));
                                  }});

} // namespace
