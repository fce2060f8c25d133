// SDL2_gfx on SDL's software renderer: its circle into a surface of its own,
// and the shapes group's rows (ShapeCases.h) into a surface over the group's
// framebuffer, so that it draws into the very memory ours does. SDL2_gfx takes
// 16-bit coordinates and blends as SDL does, whenever alpha is below 255.
#include <benchmark/benchmark.h>

#include <SDL2_gfxPrimitives.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CirclePoints.h"
#include "ShapeCases.h"
#include "SoftwareTarget.h"

namespace {

void GfxCircle(benchmark::State& state)
{
    SoftwareTarget t;
    for (auto _ : state) {
        circleRGBA(t.renderer, circlepoints::kCx, circlepoints::kCy, circlepoints::kRadius, 255,
                   255, 255, 255);
        SDL_RenderFlush(t.renderer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(GfxCircle)->Name("circle/SDL2_gfx circleRGBA");

// A software renderer over the shapes group's framebuffer.
struct OverShapes {
    SDL_Surface* surface;
    SDL_Renderer* renderer;

    OverShapes()
        : surface(SDL_CreateRGBSurfaceWithFormatFrom(
              ShapeFramebuffer().Pixels(), Framebuffer::kWidth, Framebuffer::kHeight, 32,
              Framebuffer::kWidth * 4, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr)
    {
        if (!renderer) {
            std::fprintf(stderr, "SDL software renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
    }
    ~OverShapes()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    OverShapes(const OverShapes&) = delete;
    OverShapes& operator=(const OverShapes&) = delete;
};

using S16 = Sint16;

// The polygons' corners as SDL2_gfx takes them: one array of x, one of y.
struct Corners {
    std::vector<S16> x, y;
};

void Draw(SDL_Renderer* r, ShapeKind kind, const ShapeItem& s, const Corners& v, CColor c)
{
    switch (kind) {
    case ShapeKind::FillCircle:
    case ShapeKind::FillCircles:
        filledCircleRGBA(r, S16(s.a), S16(s.b), S16(s.c), c.r, c.g, c.b, c.a);
        break;
    case ShapeKind::DrawEllipse:
        ellipseRGBA(r, S16(s.a), S16(s.b), S16(s.c), S16(s.d), c.r, c.g, c.b, c.a);
        break;
    case ShapeKind::FillEllipse:
        filledEllipseRGBA(r, S16(s.a), S16(s.b), S16(s.c), S16(s.d), c.r, c.g, c.b, c.a);
        break;
    case ShapeKind::FillTriangle:
        filledTrigonRGBA(r, v.x[0], v.y[0], v.x[1], v.y[1], v.x[2], v.y[2], c.r, c.g, c.b, c.a);
        break;
    case ShapeKind::FillPolygon:
        filledPolygonRGBA(r, v.x.data(), v.y.data(), static_cast<int>(v.x.size()), c.r, c.g, c.b,
                          c.a);
        break;
    case ShapeKind::DrawThickLine:
        thickLineRGBA(r, S16(s.a), S16(s.b), S16(s.c), S16(s.d), static_cast<Uint8>(s.width), c.r,
                      c.g, c.b, c.a);
        break;
    case ShapeKind::DrawCircle:
        circleRGBA(r, S16(s.a), S16(s.b), S16(s.c), c.r, c.g, c.b, c.a);
        break;
    case ShapeKind::FillRect:
        // Its corners are both inside; FillRect's far column and row are not.
        boxRGBA(r, S16(s.a), S16(s.b), S16(s.c - 1), S16(s.d - 1), c.r, c.g, c.b, c.a);
        break;
    case ShapeKind::DrawLine:
        lineRGBA(r, S16(s.a), S16(s.b), S16(s.c), S16(s.d), c.r, c.g, c.b, c.a);
        break;
    }
}

void GfxShape(benchmark::State& state, const ShapeCase& k, bool blended)
{
    const OverShapes t;
    std::vector<Corners> corners;
    for (const ShapeItem& s : k.items) {
        corners.emplace_back();
        for (const CPoint& p : s.corners) {
            corners.back().x.push_back(S16(p.x));
            corners.back().y.push_back(S16(p.y));
        }
    }
    const CColor c = ShapeColour(blended);
    for (auto _ : state) {
        for (size_t i = 0; i < k.items.size(); ++i)
            Draw(t.renderer, k.kind, k.items[i], corners[i], c);
        SDL_RenderFlush(t.renderer);
        benchmark::ClobberMemory();
    }
}

const bool kRegistered = [] {
    ForEachShapeRow([](const ShapeCase& k, bool blended) {
        // It fills a polygon between pairs of crossings along each row: the
        // even-odd rule, whatever is asked.
        if (k.selfCrossing && k.rule != CFillRule::EvenOdd)
            return;
        RegisterShapeRow(ShapeRowName(k, blended, "SDL2_gfx"),
                         [&k, blended](benchmark::State& state) { GfxShape(state, k, blended); });
    });
    return true;
}();

} // namespace
