// SDL2_gfx's circle on SDL's software renderer, into the same kind of surface.
#include <benchmark/benchmark.h>

#include <SDL2_gfxPrimitives.h>

#include "CirclePoints.h"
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

} // namespace
