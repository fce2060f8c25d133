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

#include "Framebuffer.h"
#include "VariedCircles.h"
#include "raster/Raster.h"

namespace {

using namespace circlepoints;

constexpr int kFirstRadius = 140;
constexpr int kLastRadius = 160;

// Heapsort: sorting 21 circles' stores by insertion kept the compiler busy for
// over a minute.
template <size_t N> constexpr void SiftDown(std::array<int, N>& a, size_t root, size_t end)
{
    for (size_t child = 2 * root + 1; child < end; root = child, child = 2 * root + 1) {
        if (child + 1 < end && a[child] < a[child + 1])
            ++child;
        if (!(a[root] < a[child]))
            return;
        const int t = a[root];
        a[root] = a[child];
        a[child] = t;
    }
}

template <size_t N> constexpr void Sort(std::array<int, N>& a)
{
    for (size_t i = N / 2; i-- > 0;)
        SiftDown(a, i, N);
    for (size_t end = N; end-- > 1;) {
        const int t = a[0];
        a[0] = a[end];
        a[end] = t;
        SiftDown(a, 0, end);
    }
}

// The offsets of the walk of radius R, eight a step, sorted into address order.
template <int R> constexpr std::array<int, 8 * StepsOf(R)> AddressOrderOf()
{
    std::array<int, 8 * StepsOf(R)> out{};
    int n = 0;
    ForEachPoint(R, [&](Point p) { out[n++] = p.y * Framebuffer::kWidth + p.x; });
    Sort(out);
    return out;
}

template <int R> constexpr std::array<int, 8 * StepsOf(R)> kOrderOf = AddressOrderOf<R>();

// Volatile, as the fixed circle's floor: every store kept, one word each.
template <int R, size_t... I>
void StoreAll(volatile uint32_t* p, uint32_t word, std::index_sequence<I...>)
{
    ((p[kOrderOf<R>[I]] = word), ...);
}

template <int R> void StoreCircle(volatile uint32_t* p, uint32_t word)
{
    StoreAll<R>(p, word, std::make_index_sequence<8 * StepsOf(R)>());
}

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
