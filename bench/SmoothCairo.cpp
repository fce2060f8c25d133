// cairo's smooth fill on an image surface over the caller's buffer: its
// default antialiasing, and CAIRO_ANTIALIAS_FAST for its accuracy alone (its
// speed would be of a rougher shape than the others draw). The corners are
// the same numbers as ours: cairo's pixel (x, y) is also [x, x + 1] x
// [y, y + 1]. cairo builds its path anew each call, as a user's code does.
#include "SmoothDrawers.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace circlebench;

class CCairo : public CSmoothDrawer {
public:
    CCairo(const CCanvas& canvas, const SmoothCase& k, CColor c, cairo_antialias_t aa) : k_(k)
    {
        const int stride = canvas.stride * 4;
        if (stride % cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, canvas.width) != 0) {
            std::fprintf(stderr, "cairo takes no stride of %d bytes\n", stride);
            std::exit(1);
        }
        surface_ = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(canvas.pixels), CAIRO_FORMAT_ARGB32, canvas.width,
            canvas.height, stride);
        cr_ = cairo_create(surface_);
        cairo_set_antialias(cr_, aa);
        cairo_set_fill_rule(cr_, k.rule == CFillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                              : CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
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
        cairo_move_to(cr_, k_.corners[0].x, k_.corners[0].y);
        for (size_t i = 1; i < k_.corners.size(); ++i)
            cairo_line_to(cr_, k_.corners[i].x, k_.corners[i].y);
        cairo_close_path(cr_);
        cairo_fill(cr_);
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
