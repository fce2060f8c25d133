// Circles of varied radius, as a program that draws more than one circle makes
// them: each call takes the next radius of kVariedRadii, every radius from 140
// to 160 once, in an order that does not step by one, about the benchmark
// circle's centre.
#pragma once

#include <vector>

#include "CirclePoints.h"

namespace circlepoints {

inline constexpr int kVariedRadii[] = {147, 159, 156, 154, 151, 153, 160, 146, 157, 158, 155,
                                       148, 140, 149, 145, 143, 142, 141, 152, 144, 150};
inline constexpr int kVariedCount = sizeof kVariedRadii / sizeof kVariedRadii[0];

// The points that the walk of radius r plots, eight a step, in its order.
inline std::vector<Point> WalkOf(int r)
{
    std::vector<Point> out;
    ForEachPoint(r, [&out](Point p) { out.push_back(p); });
    return out;
}

// The stores all kVariedCount circles make together.
constexpr long VariedStores()
{
    long n = 0;
    for (const int r : kVariedRadii)
        n += 8 * StepsOf(r);
    return n;
}

} // namespace circlepoints
