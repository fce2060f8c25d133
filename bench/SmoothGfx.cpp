// SDL2_gfx on SDL's software renderer over the caller's buffer. It has no
// smooth fill: a polygon is filledPolygonRGBA with aapolygonRGBA's smooth
// outline over its edge, as its users draw one, and a line one pixel wide is
// aalineRGBA along its centre. Its coordinates are 16-bit integers at pixel
// centres, so every point is ours less half a pixel, rounded. Its fill takes
// pairs of crossings along each row, the even-odd rule whatever is asked, so
// it leaves out a shape that crosses itself under the nonzero rule.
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
        if (s.width == 1) {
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
