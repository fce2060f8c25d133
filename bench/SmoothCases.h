// The smooth shapes that the accuracy tool and the smooth benchmark group
// share: each drawn opaque white over black on a 640 x 480 canvas, at
// fractional places, so that every edge cuts pixels at odd fractions and the
// red channel of what is drawn reads back as the coverage.
//
// A case is one shape of one kind. Polygons are their corners, in the
// coordinates of pixel corners (pixel (x, y) is [x, x + 1] x [y, y + 1]):
// triangles, n-gons, a star under both rules, and lines with flat ends as
// their four corners. A kind that is not a polygon needs a member here for
// its parameters, a branch in each drawer that has it, and an exact area in
// the accuracy tool.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <circlebench/Raster.h>
#include "raster/AreaCoverage.h"

enum class SmoothKind {
    Polygon,
};

// A line's centre, for the drawers whose smooth line is one pixel wide.
struct SmoothSegment {
    circlebench::detail::CPointD from, to;
    double width;
};

struct SmoothCase {
    SmoothKind kind;
    std::string shape;
    std::string size;
    circlebench::CFillRule rule;
    std::vector<circlebench::detail::CPointD> corners;
    SmoothSegment segment{}; // width 0 unless the polygon is a line
    bool selfCrossing = false;
};

inline constexpr int kSmoothWidth = 640;
inline constexpr int kSmoothHeight = 480;

// Off the pixel grid by fractions that are no simple ratio.
inline constexpr double kSmoothCx = 320.37;
inline constexpr double kSmoothCy = 240.58;

namespace smoothcases {

using circlebench::CFillRule;
using circlebench::detail::CPointD;

// The shapes group's long, thin-cornered triangle, its box s x s.
inline std::vector<CPointD> Triangle(double s)
{
    const double x = kSmoothCx - s / 2, y = kSmoothCy - s / 2;
    return {{x, y}, {x + s, y + s * 0.3}, {x + s * 0.4, y + s}};
}

// n corners on the circle of radius r, taking every step-th in turn, turned
// off the axes so that no edge lies along a row or a column.
inline std::vector<CPointD> Polygon(double r, int n, int step)
{
    std::vector<CPointD> out;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * (i * step % n) / n - M_PI / 2 + 0.1;
        out.push_back({kSmoothCx + r * std::cos(t), kSmoothCy + r * std::sin(t)});
    }
    return out;
}

// A line of length l at the angle, centred on the canvas, its ends flat.
inline SmoothCase Line(double l, double degrees, double width)
{
    const double t = degrees * M_PI / 180;
    const double dx = std::cos(t) * l / 2, dy = std::sin(t) * l / 2;
    const double nx = -std::sin(t) * width / 2, ny = std::cos(t) * width / 2;
    const CPointD from{kSmoothCx - dx, kSmoothCy - dy}, to{kSmoothCx + dx, kSmoothCy + dy};
    SmoothCase out{SmoothKind::Polygon,
                   "line, " + std::to_string(static_cast<int>(degrees)) + " deg",
                   std::to_string(static_cast<int>(l)) + ", width " +
                       std::to_string(static_cast<int>(width)),
                   CFillRule::NonZero,
                   {{from.x + nx, from.y + ny},
                    {to.x + nx, to.y + ny},
                    {to.x - nx, to.y - ny},
                    {from.x - nx, from.y - ny}}};
    out.segment = {from, to, width};
    return out;
}

inline std::vector<SmoothCase> Build()
{
    const auto polygon = [](const char* shape, const char* size, std::vector<CPointD> corners,
                            CFillRule rule = CFillRule::NonZero) {
        return SmoothCase{SmoothKind::Polygon, shape, size, rule, std::move(corners)};
    };
    std::vector<SmoothCase> out = {
        polygon("triangle", "50", Triangle(50)),
        polygon("triangle", "440", Triangle(440)),
        polygon("20-gon", "r 50", Polygon(50, 20, 1)),
        polygon("20-gon", "r 200", Polygon(200, 20, 1)),
        polygon("1000-gon", "r 200", Polygon(200, 1000, 1)),
        polygon("star, nonzero", "r 220", Polygon(220, 5, 2)),
        polygon("star, even-odd", "r 220", Polygon(220, 5, 2), CFillRule::EvenOdd),
    };
    out[5].selfCrossing = out[6].selfCrossing = true;
    for (const double width : {1.0, 8.0})
        for (const double degrees : {0.0, 27.0, 45.0, 90.0})
            out.push_back(Line(400, degrees, width));
    return out;
}

} // namespace smoothcases

inline const std::vector<SmoothCase>& SmoothCases()
{
    static const std::vector<SmoothCase> cases = smoothcases::Build();
    return cases;
}
