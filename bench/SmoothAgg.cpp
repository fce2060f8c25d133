// AGG's scanline rasteriser over the caller's buffer: pixfmt_bgra32 is the
// memory order of a little-endian ARGB word, and AGG's pixel (x, y) is
// [x, x + 1] x [y, y + 1] as ours is, so the corners are the same numbers.
// The path is stored once, as a program keeps a shape it draws each frame;
// each call sweeps it anew.
#include "SmoothDrawers.h"

#include <agg_basics.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <memory>

namespace {

using namespace circlebench;

class CAgg : public CSmoothDrawer {
public:
    CAgg(const CCanvas& canvas, const SmoothCase& k, CColor c)
        : buffer_(reinterpret_cast<agg::int8u*>(canvas.pixels), canvas.width, canvas.height,
                  canvas.stride * 4),
          format_(buffer_), base_(format_), colour_(c.r, c.g, c.b, c.a)
    {
        rasteriser_.filling_rule(k.rule == CFillRule::EvenOdd ? agg::fill_even_odd
                                                              : agg::fill_non_zero);
        path_.move_to(k.corners[0].x, k.corners[0].y);
        for (size_t i = 1; i < k.corners.size(); ++i)
            path_.line_to(k.corners[i].x, k.corners[i].y);
        path_.close_polygon();
    }

    void Draw() override
    {
        rasteriser_.reset();
        rasteriser_.add_path(path_);
        agg::render_scanlines_aa_solid(rasteriser_, scanline_, base_, colour_);
    }

private:
    agg::rendering_buffer buffer_;
    agg::pixfmt_bgra32 format_;
    agg::renderer_base<agg::pixfmt_bgra32> base_;
    agg::rasterizer_scanline_aa<> rasteriser_;
    agg::scanline_u8 scanline_;
    agg::path_storage path_;
    agg::rgba8 colour_;
};

const AddSmoothDrawer kAgg({"AGG", 3, true, [](const SmoothCase&) { return true; },
                            [](const CCanvas& canvas, const SmoothCase& k, CColor c) {
                                return std::unique_ptr<CSmoothDrawer>(
                                    std::make_unique<CAgg>(canvas, k, c));
                            }});

} // namespace
