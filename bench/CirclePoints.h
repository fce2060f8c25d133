// The benchmark circle's stores, worked out by the compiler: the 856 points
// that the midpoint walk of radius 150 about (320, 240) plots, in its order
// (8 mirror images a step, 107 steps).
#pragma once

#include <array>

namespace circlepoints {

constexpr int kCx = 320, kCy = 240, kRadius = 150;
constexpr int kSteps = 107;
constexpr int kCount = 8 * kSteps;

struct Point {
    int x, y;
};

// The midpoint walk of radius r about (kCx, kCy): plot(p) for each of its
// points, the eight mirror images of a step in turn, in the order it takes them.
template <typename Plot> constexpr void ForEachPoint(int r, Plot plot)
{
    for (int x = 0, y = r, d = 5 - 4 * r; x <= y;) {
        const Point step[8] = {{kCx + x, kCy + y}, {kCx + x, kCy - y}, {kCx - x, kCy + y},
                               {kCx - x, kCy - y}, {kCx + y, kCy + x}, {kCx + y, kCy - x},
                               {kCx - y, kCy + x}, {kCx - y, kCy - x}};
        for (const Point& p : step)
            plot(p);
        if (d > 0) {
            --y;
            d -= 8 * y;
        }
        ++x;
        d += 8 * x + 4;
    }
}

// How many steps the walk of radius r takes: it plots eight points a step.
constexpr int StepsOf(int r)
{
    int n = 0;
    ForEachPoint(r, [&n](Point) { ++n; });
    return n / 8;
}

constexpr std::array<Point, kCount> Walk()
{
    std::array<Point, kCount> out{};
    int n = 0;
    ForEachPoint(kRadius, [&](Point p) { out[n++] = p; });
    return out;
}

constexpr std::array<Point, kCount> kPoints = Walk();
static_assert(StepsOf(kRadius) == kSteps, "the walk takes exactly kSteps steps");

} // namespace circlepoints
