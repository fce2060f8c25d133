// The shapes group: every filled and blended shape, opaque and at alpha 128,
// small (sizes 1 to 8, one call each in turn), medium (about 50) and large
// (the canvas's scale), as ours, its floor and each peer draw it. The table is
// shared by ShapeBench.cpp and the peers' files, and so is the framebuffer:
// every row of the group draws into the same pages.
//
// A row is named shapes/<shape>/<size>/<opaque | alpha 128>/<who>, who being
// ours, floor, a peer's name, or another way of ours (FillCircle each).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BatchPlaces.h"
#include "Framebuffer.h"
#include "RowRange.h"
#include <circlebench/Raster.h>

enum class ShapeKind {
    FillCircle,
    DrawEllipse,
    FillEllipse,
    FillTriangle,
    FillPolygon,
    DrawThickLine,
    FillCircles,
    DrawCircle,
    FillRect,
    DrawLine,
};

// One call's shape. Circles: a, b the centre, c the radius; ellipses: a, b the
// centre, c, d the radii; lines and rectangles: (a, b) to (c, d).
struct ShapeItem {
    int a, b, c, d;
    int width;
    std::vector<CPoint> corners;
};

struct ShapeCase {
    ShapeKind kind;
    std::string shape;
    std::string size;
    CFillRule rule;
    bool opaque; // the earlier routines have their opaque rows in groups of their own
    std::vector<ShapeItem> items;
    bool selfCrossing = false; // a polygon whose fill rule decides what it covers
};

inline constexpr int kShapeCx = Framebuffer::kWidth / 2;
inline constexpr int kShapeCy = Framebuffer::kHeight / 2;

// A colour whose bytes differ, so that no store can take a shortcut.
inline CColor ShapeColour(bool blended)
{
    return CColor(0x30, 0x90, 0xE0, blended ? 128 : 255);
}

inline const char* ModeName(bool blended)
{
    return blended ? "alpha 128" : "opaque";
}

inline std::string ShapeRowName(const ShapeCase& k, bool blended, const std::string& who)
{
    return "shapes/" + k.shape + "/" + k.size + "/" + ModeName(blended) + "/" + who;
}

template <typename Fn> void RegisterShapeRow(const std::string& name, Fn fn)
{
    RegisterRowWithRange(name, fn);
}

inline Framebuffer& ShapeFramebuffer()
{
    static Framebuffer fb;
    return fb;
}

namespace shapecases {

using Items = std::vector<ShapeItem>;

// Sizes 1 to 8, one shape each, drawn in turn by one row.
template <typename Make> Items Small(Make make)
{
    Items out;
    for (int s = 1; s <= 8; ++s)
        out.push_back(make(s));
    return out;
}

inline ShapeItem Circle(int r)
{
    return {kShapeCx, kShapeCy, r, 0, 0, {}};
}

inline ShapeItem Ellipse(int rx, int ry)
{
    return {kShapeCx, kShapeCy, rx, ry, 0, {}};
}

// The same long, thin-cornered triangle at every size s, its box s x s.
inline ShapeItem Triangle(int s)
{
    const int x = kShapeCx - s / 2, y = kShapeCy - s / 2;
    return {0, 0, 0, 0, 0, {{x, y}, {x + s, y + s * 3 / 10}, {x + s * 4 / 10, y + s}}};
}

// n corners on the circle of radius r, taking every step-th in turn: a convex
// n-gon with step 1, a star with a greater step.
inline ShapeItem Polygon(int r, int n, int step)
{
    ShapeItem out{0, 0, 0, 0, 0, {}};
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * (i * step % n) / n - M_PI / 2;
        out.corners.push_back({kShapeCx + static_cast<int>(std::lround(r * std::cos(t))),
                               kShapeCy + static_cast<int>(std::lround(r * std::sin(t)))});
    }
    return out;
}

// A segment of about length l along (dx, dy), centred on the canvas.
inline ShapeItem Segment(int l, int dx, int dy, int width)
{
    const double norm = std::hypot(dx, dy);
    const int ex = static_cast<int>(std::lround(l * dx / norm));
    const int ey = static_cast<int>(std::lround(l * dy / norm));
    const int x0 = kShapeCx - ex / 2, y0 = kShapeCy - ey / 2;
    return {x0, y0, x0 + ex, y0 + ey, width, {}};
}

inline ShapeItem Square(int s)
{
    const int x0 = kShapeCx - s / 2, y0 = kShapeCy - s / 2;
    return {x0, y0, x0 + s, y0 + s, 0, {}};
}

inline std::vector<ShapeCase> Build()
{
    const CFillRule nonzero = CFillRule::NonZero, evenodd = CFillRule::EvenOdd;
    std::vector<ShapeCase> out;
    const auto add = [&out](ShapeKind kind, const std::string& shape, CFillRule rule, bool opaque,
                            Items small, const std::string& medium, Items m,
                            const std::string& large, Items l) {
        out.push_back({kind, shape, "small 1-8", rule, opaque, std::move(small)});
        out.push_back({kind, shape, "medium " + medium, rule, opaque, std::move(m)});
        out.push_back({kind, shape, "large " + large, rule, opaque, std::move(l)});
    };

    add(ShapeKind::FillCircle, "FillCircle", nonzero, true, Small(Circle), "r 50", {Circle(50)},
        "r 200", {Circle(200)});
    const auto smallEllipse = [](int s) { return Ellipse(s, s / 2 + 1); };
    for (const ShapeKind kind : {ShapeKind::DrawEllipse, ShapeKind::FillEllipse})
        add(kind, kind == ShapeKind::DrawEllipse ? "DrawEllipse" : "FillEllipse", nonzero, true,
            Small(smallEllipse), "50 x 30", {Ellipse(50, 30)}, "300 x 200", {Ellipse(300, 200)});
    add(ShapeKind::FillTriangle, "FillTriangle", nonzero, true, Small(Triangle), "50",
        {Triangle(50)}, "440", {Triangle(440)});

    const auto gon = [](int r) { return Polygon(r, 20, 1); };
    const auto star = [](int r) { return Polygon(r, 5, 2); };
    add(ShapeKind::FillPolygon, "FillPolygon, 20-gon", nonzero, true, Small(gon), "r 50", {gon(50)},
        "r 200", {gon(200)});
    add(ShapeKind::FillPolygon, "FillPolygon, star, even-odd", evenodd, true, Small(star), "r 50",
        {star(50)}, "r 220", {star(220)});
    add(ShapeKind::FillPolygon, "FillPolygon, star, nonzero", nonzero, true, Small(star), "r 50",
        {star(50)}, "r 220", {star(220)});
    for (size_t i = out.size() - 6; i < out.size(); ++i)
        out[i].selfCrossing = true;

    struct Angle {
        const char* name;
        int dx, dy;
    };
    for (const Angle a : {Angle{"0 deg", 1, 0}, Angle{"27 deg", 2, 1}, Angle{"45 deg", 1, 1},
                          Angle{"90 deg", 0, 1}})
        add(ShapeKind::DrawThickLine, std::string("DrawThickLine, ") + a.name, nonzero, true,
            Small([a](int s) { return Segment(s, a.dx, a.dy, 2); }), "50, width 5",
            {Segment(50, a.dx, a.dy, 5)}, "400, width 16", {Segment(400, a.dx, a.dy, 16)});

    Items discs;
    int i = 0;
    for (const CPoint& p : Places())
        discs.push_back({p.x, p.y, i++ % 8 + 1, 0, 0, {}});
    out.push_back({ShapeKind::FillCircles, "FillCircles", "1000 discs r 1-8", nonzero, true,
                   std::move(discs)});

    add(ShapeKind::DrawCircle, "DrawCircle", nonzero, false, Small(Circle), "r 50", {Circle(50)},
        "r 200", {Circle(200)});
    add(ShapeKind::FillRect, "FillRect", nonzero, false, Small(Square), "50 x 50", {Square(50)},
        "600 x 440", {ShapeItem{20, 20, 620, 460, 0, {}}});
    const auto line = [](int s) { return Segment(s, 3, 1, 0); };
    add(ShapeKind::DrawLine, "DrawLine", nonzero, false, Small(line), "50", {line(50)}, "600",
        {line(600)});
    return out;
}

} // namespace shapecases

inline const std::vector<ShapeCase>& ShapeCases()
{
    static const std::vector<ShapeCase> cases = shapecases::Build();
    return cases;
}

// Calls f(case, blended) for every row of the table: both modes, or alpha 128
// alone for the earlier routines.
template <typename F> void ForEachShapeRow(F f)
{
    for (const ShapeCase& k : ShapeCases()) {
        if (k.opaque)
            f(k, false);
        f(k, true);
    }
}
