// SDL2_gfx on SDL's software renderer over the caller's buffer. It has no
// smooth fill: a polygon is filledPolygonRGBA with aapolygonRGBA's smooth
// outline over its edge, as its users draw one, and a line one pixel wide is
// aalineRGBA along its centre. Its coordinates are 16-bit integers at pixel
// centres, so every point is ours less half a pixel, rounded. Its fill takes
// pairs of crossings along each row, the even-odd rule whatever is asked, so
// it leaves out a shape that crosses itself under the nonzero rule.
// Discs and ellipses are its filled shape with its smooth outline over the
// edge, at whole radii; it has no smooth ring or band, so one of width w is
// its smooth outline at each of w radii a pixel apart across the band. A line
// with round ends is aalineRGBA when one pixel wide, otherwise
// thickLineRGBA with filledCircleRGBA at each end, none of them smooth.
#include "SmoothDrawers.h"

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace circlebench;

Sint16 Centre(double v)
{
    return static_cast<Sint16>(std::lround(v - 0.5));
}

class CGfx : public CSmoothDrawer {
public:
    CGfx(const CCanvas& canvas, const SmoothCase& k, CColor c)
        : surface_(SDL_CreateRGBSurfaceWithFormatFrom(canvas.pixels, canvas.width, canvas.height,
                                                      32, canvas.stride * 4,
                                                      SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr), k_(k), c_(c)
    {
        if (!renderer_) {
            std::fprintf(stderr, "SDL software renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
        for (const auto& p : k.corners) {
            x_.push_back(Centre(p.x));
            y_.push_back(Centre(p.y));
        }
    }
    ~CGfx() override
    {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    CGfx(const CGfx&) = delete;
    CGfx& operator=(const CGfx&) = delete;

    void Draw() override
    {
        const SmoothSegment& s = k_.segment;
        if (k_.kind != SmoothKind::Polygon && k_.kind != SmoothKind::LineRound) {
            Curves();
        } else if (k_.kind == SmoothKind::LineRound && s.width != 1) {
            const Sint16 x0 = Centre(s.from.x), y0 = Centre(s.from.y);
            const Sint16 x1 = Centre(s.to.x), y1 = Centre(s.to.y);
            const auto r = static_cast<Sint16>(std::lround(s.width / 2));
            thickLineRGBA(renderer_, x0, y0, x1, y1, static_cast<Uint8>(std::lround(s.width)), c_.r,
                          c_.g, c_.b, c_.a);
            filledCircleRGBA(renderer_, x0, y0, r, c_.r, c_.g, c_.b, c_.a);
            filledCircleRGBA(renderer_, x1, y1, r, c_.r, c_.g, c_.b, c_.a);
        } else if (s.width == 1) {
            aalineRGBA(renderer_, Centre(s.from.x), Centre(s.from.y), Centre(s.to.x),
                       Centre(s.to.y), c_.r, c_.g, c_.b, c_.a);
        } else {
            const int n = static_cast<int>(x_.size());
            filledPolygonRGBA(renderer_, x_.data(), y_.data(), n, c_.r, c_.g, c_.b, c_.a);
            aapolygonRGBA(renderer_, x_.data(), y_.data(), n, c_.r, c_.g, c_.b, c_.a);
        }
        SDL_RenderFlush(renderer_);
    }

private:
    void Curves()
    {
        const auto whole = [](double v) { return static_cast<Sint16>(std::lround(v)); };
        for (const SmoothCurve& d : k_.curves) {
            const Sint16 x = Centre(d.cx), y = Centre(d.cy);
            switch (k_.kind) {
            case SmoothKind::Disc:
                filledCircleRGBA(renderer_, x, y, whole(d.rx), c_.r, c_.g, c_.b, c_.a);
                aacircleRGBA(renderer_, x, y, whole(d.rx), c_.r, c_.g, c_.b, c_.a);
                break;
            case SmoothKind::Ellipse:
                filledEllipseRGBA(renderer_, x, y, whole(d.rx), whole(d.ry), c_.r, c_.g, c_.b,
                                  c_.a);
                aaellipseRGBA(renderer_, x, y, whole(d.rx), whole(d.ry), c_.r, c_.g, c_.b, c_.a);
                break;
            default:
                for (int i = 0; i < std::lround(d.w); ++i) {
                    const double out = i - (d.w - 1) / 2;
                    if (k_.kind == SmoothKind::Ring)
                        aacircleRGBA(renderer_, x, y, whole(d.rx + out), c_.r, c_.g, c_.b, c_.a);
                    else
                        aaellipseRGBA(renderer_, x, y, whole(d.rx + out), whole(d.ry + out), c_.r,
                                      c_.g, c_.b, c_.a);
                }
                break;
            }
        }
    }

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    const SmoothCase& k_;
    CColor c_;
    std::vector<Sint16> x_, y_;
};

bool Draws(const SmoothCase& k)
{
    return k.segment.width == 1 || !(k.selfCrossing && k.rule == CFillRule::NonZero);
}

const AddSmoothDrawer
    kGfx({"SDL2_gfx", 4, true, Draws, [](const CCanvas& canvas, const SmoothCase& k, CColor c) {
              return std::unique_ptr<CSmoothDrawer>(std::make_unique<CGfx>(canvas, k, c));
          }});

} // namespace
