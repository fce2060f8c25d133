// AGG's scanline rasteriser over the caller's buffer: pixfmt_bgra32 is the
// memory order of a little-endian ARGB word, and AGG's pixel (x, y) is
// [x, x + 1] x [y, y + 1] as ours is, so the corners are the same numbers.
// The path is stored once, as a program keeps a shape it draws each frame;
// each call sweeps it anew. Discs and ellipses are agg::ellipse with the
// steps it picks for its radii, so that its chords stay within its own
// tolerance of the curve at any size; rings and outlines are that ellipse
// through conv_stroke at the width, whose two contours wind opposite ways;
// lines with round ends are the segment through conv_stroke with round_cap.
// Each disc of a set is a sweep of its own, as a call each would be.
#include "SmoothDrawers.h"

#include <agg_basics.h>
#include <agg_conv_stroke.h>
#include <agg_ellipse.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <memory>
#include <vector>

namespace {

using namespace circlebench;

class CAgg : public CSmoothDrawer {
public:
    CAgg(const CCanvas& canvas, const SmoothCase& k, CColor c)
        : buffer_(reinterpret_cast<agg::int8u*>(canvas.pixels), canvas.width, canvas.height,
                  canvas.stride * 4),
          format_(buffer_), base_(format_), colour_(c.r, c.g, c.b, c.a), k_(k)
    {
        rasteriser_.filling_rule(k.rule == CFillRule::EvenOdd ? agg::fill_even_odd
                                                              : agg::fill_non_zero);
        if (k.kind == SmoothKind::Polygon) {
            path_.move_to(k.corners[0].x, k.corners[0].y);
            for (size_t i = 1; i < k.corners.size(); ++i)
                path_.line_to(k.corners[i].x, k.corners[i].y);
            path_.close_polygon();
        } else if (k.kind == SmoothKind::LineRound) {
            path_.move_to(k.segment.from.x, k.segment.from.y);
            path_.line_to(k.segment.to.x, k.segment.to.y);
            line_.width(k.segment.width);
            line_.line_cap(agg::round_cap);
        }
        for (const SmoothCurve& d : k.curves)
            ellipses_.emplace_back(d.cx, d.cy, d.rx, d.ry, 0);
        if (k.kind == SmoothKind::Ring || k.kind == SmoothKind::EllipseOutline)
            for (size_t i = 0; i < ellipses_.size(); ++i) {
                strokes_.push_back(std::make_unique<Stroke>(ellipses_[i]));
                strokes_.back()->width(k.curves[i].w);
            }
    }

    void Draw() override
    {
        switch (k_.kind) {
        case SmoothKind::Polygon: Sweep(path_); break;
        case SmoothKind::LineRound: Sweep(line_); break;
        case SmoothKind::Disc:
        case SmoothKind::Ellipse:
            for (agg::ellipse& e : ellipses_)
                Sweep(e);
            break;
        case SmoothKind::Ring:
        case SmoothKind::EllipseOutline:
            for (const std::unique_ptr<Stroke>& outline : strokes_)
                Sweep(*outline);
            break;
        }
    }

private:
    agg::rendering_buffer buffer_;
    agg::pixfmt_bgra32 format_;
    agg::renderer_base<agg::pixfmt_bgra32> base_;
    agg::rasterizer_scanline_aa<> rasteriser_;
    agg::scanline_u8 scanline_;
    agg::path_storage path_;
    agg::conv_stroke<agg::path_storage> line_{path_};
    std::vector<agg::ellipse> ellipses_;
    using Stroke = agg::conv_stroke<agg::ellipse>;
    std::vector<std::unique_ptr<Stroke>> strokes_; // the stroker keeps its vertices' room
    agg::rgba8 colour_;
    const SmoothCase& k_;

    // An ellipse's closing command leaves its point unset, which AGG's
    // rasteriser passes on and never reads: GCC cannot see the second half.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    template <typename Path> void Sweep(Path& path)
    {
        rasteriser_.reset();
        rasteriser_.add_path(path);
        agg::render_scanlines_aa_solid(rasteriser_, scanline_, base_, colour_);
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
};

const AddSmoothDrawer kAgg({"AGG", 3, true, [](const SmoothCase&) { return true; },
                            [](const CCanvas& canvas, const SmoothCase& k, CColor c) {
                                return std::unique_ptr<CSmoothDrawer>(
                                    std::make_unique<CAgg>(canvas, k, c));
                            }});

} // namespace
