// Where the batch benchmarks put their 1000 shapes: scattered over the
// framebuffer, the same places in every run (a linear congruential sequence),
// each at least kMargin from the edges, so that no shape of the group is
// clipped.
#pragma once

#include <cstdint>
#include <vector>

#include "Framebuffer.h"
#include <circlebench/Raster.h>

constexpr int kShapes = 1000;
constexpr int kMargin = 16;

inline std::vector<circlebench::CPoint> Places()
{
    std::vector<circlebench::CPoint> at;
    uint32_t s = 12345;
    const auto next = [&s](int span) {
        s = s * 1664525u + 1013904223u;
        return static_cast<int>((s >> 8) % static_cast<uint32_t>(span));
    };
    for (int i = 0; i < kShapes; ++i) {
        const int x = kMargin + next(Framebuffer::kWidth - 2 * kMargin);
        at.push_back({x, kMargin + next(Framebuffer::kHeight - 2 * kMargin)});
    }
    return at;
}
