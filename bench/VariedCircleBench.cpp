// Circles of 21 radii in turn, one a call, against their floor: each circle's
// stores in address order, to offsets fixed at compile time, the radius chosen
// by the same turn. A table of offsets read at run time would be no floor: the
// 21 tables together outgrow the first-level cache, and their loads would cost
// more than the drawing does.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "CircleStoreFloor.h"
#include "Framebuffer.h"
#include "VariedCircles.h"
#include <circlebench/Raster.h>

namespace {

using namespace circlepoints;

constexpr int kFirstRadius = 140;
constexpr int kLastRadius = 160;

using Floor = void (*)(volatile uint32_t*, uint32_t);

template <int... I>
constexpr std::array<Floor, sizeof...(I)> Floors(std::integer_sequence<int, I...>)
{
    return {StoreCircle<kFirstRadius + I>...};
}

constexpr std::array<Floor, kLastRadius - kFirstRadius + 1> kFloors =
    Floors(std::make_integer_sequence<int, kLastRadius - kFirstRadius + 1>());

void OurVariedCircles(benchmark::State& state)
{
    Framebuffer fb;
    const CCanvas canvas = fb.Canvas();
    int i = 0;
    for (auto _ : state) {
        DrawCircle(canvas, kCx, kCy, kVariedRadii[i], CColor(255, 255, 255, 255));
        i = i == kVariedCount - 1 ? 0 : i + 1;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * VariedStores() / kVariedCount);
}
BENCHMARK(OurVariedCircles)->Name("varied circle/DrawCircle");

void VariedStoreFloor(benchmark::State& state)
{
    Framebuffer fb;
    volatile uint32_t* const p = reinterpret_cast<volatile uint32_t*>(fb.Pixels());
    const uint32_t white = CColor(255, 255, 255, 255).Argb();
    int i = 0;
    for (auto _ : state) {
        kFloors[static_cast<size_t>(kVariedRadii[i] - kFirstRadius)](p, white);
        i = i == kVariedCount - 1 ? 0 : i + 1;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * VariedStores() / kVariedCount);
}
BENCHMARK(VariedStoreFloor)->Name("varied circle/store floor, address order");

} // namespace
