// The smooth shapes that the accuracy tool and the smooth benchmark group
// share: each drawn opaque white over black on a 640 x 480 canvas, at
// fractional places, so that every edge cuts pixels at odd fractions and the
// red channel of what is drawn reads back as the coverage.
//
// A case is one shape of one kind, or a set of them drawn in turn. Every
// coordinate is of pixel corners (pixel (x, y) is [x, x + 1] x [y, y + 1]).
// Polygons are their corners: triangles, n-gons, a star under both rules,
// and lines with flat ends as their four corners. Discs, rings, ellipses and
// ellipses' outlines are their curves; lines with round ends their segment.
// Small discs are several radii, apart, so that one row weighs what a call
// costs at each of them, as the shapes group does its small sizes; the batch
// is scattered as the shapes group's is, and may overlap. A kind needs a
// branch in each drawer that has it and an exact area in the accuracy tool.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <circlebench/Raster.h>
#include "raster/AreaCoverage.h"

enum class SmoothKind {
    Polygon,
    Disc,
    Ring,
    Ellipse,
    EllipseOutline,
    LineRound,
};

// A disc's radius is rx (ry the same); w is a ring's or an outline's width.
struct SmoothCurve {
    double cx, cy, rx, ry, w;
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
    SmoothSegment segment{}; // width 0 unless the shape is a line
    bool selfCrossing = false;
    std::vector<SmoothCurve> curves{};
    bool batch = false; // ours draws the discs in one call, the peers one call each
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

inline SmoothCase Curves(SmoothKind kind, const std::string& shape, const std::string& size,
                         std::vector<SmoothCurve> curves)
{
    SmoothCase out{kind, shape, size, CFillRule::NonZero, {}};
    out.curves = std::move(curves);
    return out;
}

inline SmoothCase RoundLine(double l, double degrees, double width)
{
    SmoothCase out = Line(l, degrees, width);
    out.kind = SmoothKind::LineRound;
    out.shape = "round " + out.shape;
    out.corners.clear();
    return out;
}

// Radii 1 to 8 along a row, far enough apart that none touches another,
// each centre off the grid by its own fraction.
inline std::vector<SmoothCurve> SmallDiscs()
{
    std::vector<SmoothCurve> out;
    for (int r = 1; r <= 8; ++r)
        out.push_back({kSmoothCx + 24 * (r - 4.5) + 0.137 * r, kSmoothCy - 0.211 * r, double(r),
                       double(r), 0});
    return out;
}

// The same sequence every run, a linear congruential one, each centre at
// least the margin from the canvas's sides so that no disc is clipped.
inline std::vector<SmoothCurve> ScatteredDiscs(int count)
{
    uint32_t s = 12345;
    const auto next = [&s](double span) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) * 0x1p-24 * span;
    };
    const double margin = 16;
    std::vector<SmoothCurve> out;
    for (int i = 0; i < count; ++i) {
        const double x = margin + next(kSmoothWidth - 2 * margin);
        const double y = margin + next(kSmoothHeight - 2 * margin);
        const double r = i % 8 + 1;
        out.push_back({x, y, r, r, 0});
    }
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

    const auto disc = [](double r) { return SmoothCurve{kSmoothCx, kSmoothCy, r, r, 0}; };
    out.push_back(Curves(SmoothKind::Disc, "disc", "small r 1-8", SmallDiscs()));
    out.push_back(Curves(SmoothKind::Disc, "disc", "r 50", {disc(50)}));
    out.push_back(Curves(SmoothKind::Disc, "disc", "r 200", {disc(200)}));
    out.push_back(Curves(SmoothKind::Disc, "discs, batch", "1000 r 1-8", ScatteredDiscs(1000)));
    out.back().batch = true;
    out.push_back(
        Curves(SmoothKind::Ring, "ring", "r 100, width 3", {{kSmoothCx, kSmoothCy, 100, 100, 3}}));
    out.push_back(
        Curves(SmoothKind::Ellipse, "ellipse", "300 x 200", {{kSmoothCx, kSmoothCy, 300, 200, 0}}));
    out.push_back(Curves(SmoothKind::EllipseOutline, "ellipse outline", "300 x 200, width 2",
                         {{kSmoothCx, kSmoothCy, 300, 200, 2}}));
    for (const double width : {1.0, 8.0})
        for (const double degrees : {0.0, 27.0, 45.0, 90.0})
            out.push_back(RoundLine(400, degrees, width));
    return out;
}

} // namespace smoothcases

inline const std::vector<SmoothCase>& SmoothCases()
{
    static const std::vector<SmoothCase> cases = smoothcases::Build();
    return cases;
}
