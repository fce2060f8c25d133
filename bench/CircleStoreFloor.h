// The store floor of any circle the walk draws about (kCx, kCy): its stores,
// eight a step, in address order, to offsets fixed at compile time. Volatile,
// as every floor here: each store kept, one word each, none merged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "CirclePoints.h"
#include "Framebuffer.h"

namespace circlepoints {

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

template <int R, size_t... I>
void StoreAll(volatile uint32_t* p, uint32_t word, std::index_sequence<I...>)
{
    ((p[kOrderOf<R>[I]] = word), ...);
}

template <int R> void StoreCircle(volatile uint32_t* p, uint32_t word)
{
    StoreAll<R>(p, word, std::make_index_sequence<8 * StepsOf(R)>());
}

} // namespace circlepoints
