// The floor for any shape: the pixels that a drawing call lights, stored from a
// table of their offsets in address order, with no arithmetic at all.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "Framebuffer.h"

template <typename Draw> void TableFloor(benchmark::State& state, Draw draw)
{
    Framebuffer fb;
    draw(fb.Canvas());
    const std::vector<ptrdiff_t> offsets = fb.LitOffsets();
    const CColor white(255, 255, 255, 255);
    for (auto _ : state) {
        CColor* const p = fb.Pixels();
        for (const ptrdiff_t o : offsets)
            p[o] = white;
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(offsets.size());
}
