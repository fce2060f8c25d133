// The smooth curved shapes: every pixel's coverage against the exact area of
// CurveReference.h (discs, rings, ellipses and their outlines, lines with
// round and flat ends, from a quarter of a pixel to radii of 6e10), then the
// composite, the batch of discs, and what bad or huge arguments do.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "GuardedImage.h"
#include "CurveReference.h"
#include "raster/SmoothCurves.h"

using namespace circlebench;
using namespace circlebench::detail;
namespace ref = curve_reference;

namespace {

constexpr double kPi = 3.14159265358979323846;

using Grid = std::vector<int>; // row by row
using Draw = std::function<void(const CCanvas&, CColor)>;
using Exact = std::function<long double(int, int)>;

// Opaque white over opaque black leaves each pixel's red at its coverage k:
// the blend at alpha k gives round(255 k / 255) = k, a whole pixel is
// stored as white and one the shape misses stays black.
Grid Coverage(const Draw& draw, int w, int h)
{
    CImage image(w, h, w + 3, true);
    draw(image.Canvas(), CColor(255, 255, 255, 255));
    EXPECT_EQ(image.OutsideChanged(), 0);
    Grid out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] = image.At(x, y).r;
    return out;
}

struct SCase {
    std::string name;
    Draw draw;
    Exact exact;
    int w, h;
};

// Every pixel within 1 of round(exact * 255), with the first few past it
// named.
::testing::AssertionResult WithinOneOfExact(const SCase& c)
{
    const Grid got = Coverage(c.draw, c.w, c.h);
    int bad = 0;
    std::string where;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const long double exact = c.exact(x, y);
            const long double want = std::round(exact * 255);
            const int k = got[static_cast<size_t>(y) * c.w + x];
            if (std::fabs(k - want) > 1 && ++bad <= 5)
                where += " (" + std::to_string(x) + ", " + std::to_string(y) +
                         "): " + std::to_string(k) + " for " +
                         std::to_string(static_cast<double>(exact * 255));
        }
    if (bad == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << c.name << ": " << bad << " pixels off:" << where;
}

std::string Name(const char* shape, std::initializer_list<double> values)
{
    std::string s = shape;
    for (const double v : values) {
        char text[32];
        std::snprintf(text, sizeof text, " %.9g", v);
        s += text;
    }
    return s;
}

SCase DiscCase(double cx, double cy, double r, int w, int h)
{
    return {Name("disc", {cx, cy, r}),
            [=](const CCanvas& cv, CColor c) { FillDiscSmooth(cv, cx, cy, r, c); },
            [=](int px, int py) { return ref::Disc(cx, cy, r, px, py); }, w, h};
}

SCase RingCase(double cx, double cy, double r, double lw, int w, int h)
{
    return {Name("ring", {cx, cy, r, lw}),
            [=](const CCanvas& cv, CColor c) { RingSmooth(cv, cx, cy, r, lw, c); },
            [=](int px, int py) { return ref::Ring(cx, cy, r, lw, px, py); }, w, h};
}

SCase EllipseCase(double cx, double cy, double rx, double ry, int w, int h)
{
    return {Name("ellipse", {cx, cy, rx, ry}),
            [=](const CCanvas& cv, CColor c) { FillEllipseSmooth(cv, cx, cy, rx, ry, c); },
            [=](int px, int py) { return ref::Ellipse(cx, cy, rx, ry, px, py); }, w, h};
}

SCase OutlineCase(double cx, double cy, double rx, double ry, double lw, int w, int h)
{
    return {Name("ellipse outline", {cx, cy, rx, ry, lw}),
            [=](const CCanvas& cv, CColor c) { EllipseOutlineSmooth(cv, cx, cy, rx, ry, lw, c); },
            [=](int px, int py) { return ref::Outline(cx, cy, rx, ry, lw, px, py); }, w, h};
}

SCase RoundCase(double x0, double y0, double x1, double y1, double lw, int w, int h)
{
    return {Name("round line", {x0, y0, x1, y1, lw}),
            [=](const CCanvas& cv, CColor c) { LineRoundSmooth(cv, x0, y0, x1, y1, lw, c); },
            [=](int px, int py) { return ref::RoundLine(x0, y0, x1, y1, lw, px, py); }, w, h};
}

SCase FlatCase(double x0, double y0, double x1, double y1, double lw, int w, int h)
{
    return {Name("flat line", {x0, y0, x1, y1, lw}),
            [=](const CCanvas& cv, CColor c) { LineFlatSmooth(cv, x0, y0, x1, y1, lw, c); },
            [=](int px, int py) { return ref::FlatLine(x0, y0, x1, y1, lw, px, py); }, w, h};
}

// A centre r away from the point (x, y) at the angle a (degrees, from +x
// towards +y): the circle's edge then runs through that point, at right
// angles to the direction a.
double CentreX(double x, double r, double a)
{
    return x - r * std::cos(a * kPi / 180);
}
double CentreY(double y, double r, double a)
{
    return y - r * std::sin(a * kPi / 180);
}

// The reference itself: each shape's areas over a canvas that holds it sum
// to its closed-form area, a small disc in one pixel is all there, and
// against a radius of 1e9 whose edge is near a vertical line the areas are
// those of the parabola x = c - u^2 / 2R that the circle is there to within
// 1e-10 of a pixel, in rows where the parabola has moved by up to half a
// pixel. The tolerance there leaves room for a long double no wider than a
// double, as on some targets, whose terms of size R / 2 keep 1e-7.
TEST(SmoothCurve, TheReferenceHasTheAreasItMust)
{
    const auto total = [](const Exact& exact, int w, int h) {
        long double sum = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sum += exact(x, y);
        return sum;
    };
    const long double pi = 3.141592653589793238462643383279L;
    struct Sum {
        const char* name;
        SCase shape;
        long double area;
    };
    const Sum sums[] = {
        {"disc", DiscCase(12.3, 11.6, 7.7, 0, 0), pi * 7.7L * 7.7L},
        {"ring", RingCase(12.3, 11.6, 7.7, 2.5, 0, 0), pi * (8.95L * 8.95L - 6.45L * 6.45L)},
        {"ellipse", EllipseCase(12.3, 11.6, 9.5, 3.25, 0, 0), pi * 9.5L * 3.25L},
        {"outline", OutlineCase(12.3, 11.6, 9.5, 3.25, 1.5, 0, 0),
         pi * (10.25L * 4.0L - 8.75L * 2.5L)},
        {"round line", RoundCase(4.1, 5.2, 17.9, 15.3, 3.5, 0, 0),
         3.5L * std::hypot(13.8L, 10.1L) + pi * 1.75L * 1.75L},
        {"flat line", FlatCase(4.1, 5.2, 17.9, 15.3, 3.5, 0, 0), 3.5L * std::hypot(13.8L, 10.1L)},
    };
    for (const Sum& s : sums)
        EXPECT_NEAR(total(s.shape.exact, 24, 24), s.area, 1e-9L) << s.name;
    EXPECT_NEAR(ref::Disc(5.5, 5.5, 0.4, 5, 5), pi * 0.16L, 1e-15L);
    const long double r = 1e9, c = 10.5;
    for (const int py : {8, 1008, 30008})
        for (const int px : {9, 10, 11}) {
            // The area left of x = c - u^2 / 2R, u = y - 8, within the pixel.
            const long double u0 = py - 8, u1 = py - 7;
            const long double under = (u1 * u1 * u1 - u0 * u0 * u0) / (6 * r);
            const long double want = std::min(std::max(c - px - under, 0.0L), 1.0L);
            EXPECT_NEAR(ref::Disc(c - r, 8, r, px, py), want, 1e-6L) << px << ", " << py;
        }
}

TEST(SmoothCurve, EveryDiscPixelIsWithinOneOfTheExactArea)
{
    std::vector<SCase> cases = {
        DiscCase(5.37, 4.81, 0.25, 10, 10),
        DiscCase(5.5, 5.5, 0.25, 10, 10),
        DiscCase(5.0, 5.0, 0.5, 10, 10),
        DiscCase(4.62, 5.13, 1, 10, 10),
        DiscCase(6.0, 6.0, 1, 12, 12),
        DiscCase(12, 12, 12, 24, 24),
        DiscCase(5.21, 6.77, 1.5, 12, 12),
        DiscCase(9.63, 8.37, 3.7, 20, 18),
        DiscCase(23.7, 19.45, 50, 48, 40),
        DiscCase(250.3, 20.2, 200, 64, 40),
        DiscCase(CentreX(9.5, 1e4, 0), 30.2, 1e4, 24, 40),
    };
    // Edges that cross the canvas from centres far off: at the side of the
    // circle, at its top, and at angles between.
    struct Far {
        double r, angle;
    };
    const Far fars[] = {{1e4, 63}, {1e6, 0},   {1e6, 150}, {1e9, -90}, {1e9, 45},
                        {1e9, 0},  {1e9, 200}, {6e10, 30}, {6e10, 97}};
    for (const Far& f : fars)
        cases.push_back(
            DiscCase(CentreX(20.3, f.r, f.angle), CentreY(14.6, f.r, f.angle), f.r, 40, 30));
    for (const SCase& c : cases)
        EXPECT_TRUE(WithinOneOfExact(c));
}

TEST(SmoothCurve, EveryRingPixelIsWithinOneOfTheExactArea)
{
    const SCase cases[] = {
        RingCase(12.4, 11.7, 8.3, 1, 26, 24),
        RingCase(12.4, 11.7, 8.3, 0.3, 26, 24),
        RingCase(12.4, 11.7, 8.3, 3.7, 26, 24),
        RingCase(12.4, 11.7, 8.3, 16.6, 28, 26), // the hole's radius just 0
        RingCase(8.2, 7.9, 2, 5.5, 16, 16),      // width past 2r: no hole
        RingCase(5.6, 5.3, 0.5, 0.2, 10, 10),
        RingCase(-3.3, 9.1, 11.5, 2.25, 20, 20), // reaching off the canvas
        RingCase(CentreX(20.3, 1e4, 20), CentreY(14.6, 1e4, 20), 1e4, 2, 40, 30),
        RingCase(CentreX(20.3, 1e9, 110), CentreY(14.6, 1e9, 110), 1e9, 1.5, 40, 30),
    };
    for (const SCase& c : cases)
        EXPECT_TRUE(WithinOneOfExact(c));
}

TEST(SmoothCurve, EveryEllipsePixelIsWithinOneOfTheExactArea)
{
    const SCase cases[] = {
        EllipseCase(12.3, 10.6, 7.5, 3.2, 26, 22),
        EllipseCase(11.2, 13.7, 0.3, 9.4, 24, 28),
        EllipseCase(32.5, 4.4, 300, 0.3, 64, 9), // its ends far off either side
        EllipseCase(5.5, 5.37, 0.25, 0.4, 10, 10),
        EllipseCase(-3.3, 8.8, 12.2, 6.1, 20, 20),
        EllipseCase(30.1, 700.4, 500, 690, 48, 24), // the top of a large one
        EllipseCase(12, 12, 1e-6, 7, 24, 24),
        OutlineCase(12.3, 10.6, 7.5, 3.2, 1, 26, 22),
        OutlineCase(12.3, 10.6, 7.5, 3.2, 2.5, 26, 22),
        OutlineCase(12.3, 10.6, 7.5, 3.2, 7, 30, 26), // inner ry below 0: no hole
        OutlineCase(32.5, 4.4, 300, 2, 0.5, 64, 9),
        OutlineCase(10.7, 9.2, 0.6, 7.4, 0.4, 22, 20),
    };
    for (const SCase& c : cases)
        EXPECT_TRUE(WithinOneOfExact(c));
}

// The round-ended line at each angle and width, from a third of a pixel to
// wider than it is long, then short, crossing and far-reaching ones.
TEST(SmoothCurve, EveryRoundLinePixelIsWithinOneOfTheExactArea)
{
    std::vector<SCase> cases;
    for (const double angle : {0.0, 27.0, 45.0, 90.0, 133.0})
        for (const double lw : {0.3, 1.0, 3.3, 12.5, 40.0}) {
            const double c = std::cos(angle * kPi / 180), s = std::sin(angle * kPi / 180);
            cases.push_back(RoundCase(23.7 - 8.65 * c, 19.4 - 8.65 * s, 23.7 + 8.65 * c,
                                      19.4 + 8.65 * s, lw, 48, 40));
        }
    cases.push_back(RoundCase(6.3, 7.1, 6.5, 7.25, 3, 14, 14));
    cases.push_back(RoundCase(4.3, 4.4, 4.5, 4.6, 0.3, 8, 8)); // within one pixel
    cases.push_back(RoundCase(-5.2, 3.3, 30.1, 17.9, 2.2, 24, 20));
    cases.push_back(RoundCase(-1e6, -3.3e5, 1e6, 3.4e5, 4.5, 24, 20));
    cases.push_back(RoundCase(7.25, 7.75, 7.25, 7.75, 5, 16, 16)); // no length: a disc
    cases.push_back(RoundCase(10.3, 10.3, 10.3 + 1e-12, 10.3 + 1e-12, 5, 20, 20));
    cases.push_back(RoundCase(10, 3, 10, 20, 4, 20, 24)); // sides on columns' sides
    for (const SCase& c : cases)
        EXPECT_TRUE(WithinOneOfExact(c));
}

// Upright round lines, whose rows between the ends repeat one another: at
// fractions of a pixel, thin and wide, over the canvas's left and right
// edges, running past its top and bottom, drawn upward, and beside a line
// leaning by a hair, whose rows differ.
TEST(SmoothCurve, EveryUprightRoundLinePixelIsWithinOneOfTheExactArea)
{
    const SCase cases[] = {
        RoundCase(10.37, 3.6, 10.37, 30.2, 0.3, 24, 36),
        RoundCase(10.37, 3.6, 10.37, 30.2, 1, 24, 36),
        RoundCase(11.81, 5.25, 11.81, 29.5, 7.9, 24, 36),
        RoundCase(0.4, 4.2, 0.4, 31.7, 3, 24, 36),
        RoundCase(-1.2, 4.2, -1.2, 31.7, 3, 24, 36),
        RoundCase(23.1, 4.2, 23.1, 31.7, 3.4, 24, 36),
        RoundCase(9.63, -20, 9.63, 60, 2.5, 24, 36),
        RoundCase(9.63, 33.3, 9.63, 2.2, 2.5, 24, 36),
        RoundCase(9.63, 2.2, 9.63 + 1e-9, 33.3, 2.5, 24, 36),
    };
    for (const SCase& c : cases)
        EXPECT_TRUE(WithinOneOfExact(c));
}

TEST(SmoothCurve, EveryFlatLinePixelIsWithinOneOfTheExactArea)
{
    std::vector<SCase> cases;
    for (const double angle : {0.0, 27.0, 45.0, 90.0, 133.0})
        for (const double lw : {0.3, 3.3, 40.0}) {
            const double c = std::cos(angle * kPi / 180), s = std::sin(angle * kPi / 180);
            cases.push_back(FlatCase(23.7 - 8.65 * c, 19.4 - 8.65 * s, 23.7 + 8.65 * c,
                                     19.4 + 8.65 * s, lw, 48, 40));
        }
    cases.push_back(FlatCase(6.3, 7.1, 6.5, 7.25, 3, 14, 14));
    cases.push_back(FlatCase(-5.2, 3.3, 30.1, 17.9, 2.2, 24, 20));
    for (const SCase& c : cases)
        EXPECT_TRUE(WithinOneOfExact(c));
}

// Shapes that are the same region drawn the same: an ellipse of equal radii
// is the disc, a ring too wide for a hole is the disc of its outer radius,
// an outline of equal radii is the ring, and a round line of no length the
// disc of half its width.
TEST(SmoothCurve, TheSameRegionComesOutTheSame)
{
    struct Pair {
        const char* name;
        Draw a, b;
    };
    const auto disc = [](double cx, double cy, double r) {
        return [=](const CCanvas& cv, CColor c) { FillDiscSmooth(cv, cx, cy, r, c); };
    };
    const Pair pairs[] = {
        {"ellipse and disc",
         [](const CCanvas& cv, CColor c) { FillEllipseSmooth(cv, 9.3, 8.6, 6.1, 6.1, c); },
         disc(9.3, 8.6, 6.1)},
        {"ring without a hole and disc",
         [](const CCanvas& cv, CColor c) { RingSmooth(cv, 9.3, 8.6, 2.5, 6, c); },
         disc(9.3, 8.6, 5.5)},
        {"outline and ring",
         [](const CCanvas& cv, CColor c) { EllipseOutlineSmooth(cv, 9.3, 8.6, 6.1, 6.1, 1.5, c); },
         [](const CCanvas& cv, CColor c) { RingSmooth(cv, 9.3, 8.6, 6.1, 1.5, c); }},
        {"round line of no length and disc",
         [](const CCanvas& cv, CColor c) { LineRoundSmooth(cv, 9.3, 8.6, 9.3, 8.6, 7.5, c); },
         disc(9.3, 8.6, 3.75)},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(Coverage(p.a, 20, 18), Coverage(p.b, 20, 18)) << p.name;
}

// The shape drawn on a small canvas is that window of the whole shape drawn
// on a large one. Centres and ends on a 1/64 grid, so that moving them by
// whole pixels moves them exactly; the arcs' points then differ from the
// whole's only by the rounding of where they are added to their centre, so
// a pixel may differ by the step that rounding can tip.
TEST(SmoothCurve, AClippedShapeIsTheWholeShapeCropped)
{
    using Moved = std::function<void(const CCanvas&, double, double, CColor)>;
    const Moved shapes[] = {
        [](const CCanvas& cv, double dx, double dy, CColor c) {
            FillDiscSmooth(cv, 23.25 - dx, 24.5 - dy, 17.3, c);
        },
        [](const CCanvas& cv, double dx, double dy, CColor c) {
            RingSmooth(cv, 23.25 - dx, 24.5 - dy, 17.3, 4.5, c);
        },
        [](const CCanvas& cv, double dx, double dy, CColor c) {
            EllipseOutlineSmooth(cv, 25.125 - dx, 22.75 - dy, 21.3, 9.6, 2.5, c);
        },
        [](const CCanvas& cv, double dx, double dy, CColor c) {
            LineRoundSmooth(cv, 5.375 - dx, 40.5 - dy, 41.25 - dx, 9.625 - dy, 6.5, c);
        },
    };
    for (size_t i = 0; i < std::size(shapes); ++i) {
        const Moved& shape = shapes[i];
        const Grid whole =
            Coverage([&](const CCanvas& cv, CColor c) { shape(cv, 0, 0, c); }, 48, 48);
        for (const int ox : {0, 3, 17, 33, 40})
            for (const int oy : {0, 5, 21, 38}) {
                const int w = 15, h = 10;
                const Grid window =
                    Coverage([&](const CCanvas& cv, CColor c) { shape(cv, ox, oy, c); }, w, h);
                int bad = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const bool in = x + ox < 48 && y + oy < 48;
                        const int want = in ? whole[(y + oy) * 48 + x + ox] : 0;
                        bad += std::abs(window[y * w + x] - want) > 1;
                    }
                EXPECT_EQ(bad, 0) << "shape " << i << " at " << ox << ", " << oy;
            }
    }
}

// Every entry point with each argument in turn NaN, an infinity, or for
// sizes 0 and below, and shapes wholly off the canvas: nothing changes.
TEST(SmoothCurve, BadArgumentsAndShapesOffTheCanvasDrawNothing)
{
    using Call = std::function<void(const CCanvas&, const double*, CColor)>;
    struct Entry {
        const char* name;
        std::vector<double> good;
        std::vector<size_t> sizes; // the arguments that must be above 0
        std::vector<size_t> xs;    // the arguments that are x, each before its y
        Call call;
    };
    const Entry entries[] = {
        {"disc",
         {8.3, 7.7, 4.2},
         {2},
         {0},
         [](const CCanvas& cv, const double* a, CColor c) {
             FillDiscSmooth(cv, a[0], a[1], a[2], c);
         }},
        {"ring",
         {8.3, 7.7, 4.2, 1.5},
         {2, 3},
         {0},
         [](const CCanvas& cv, const double* a, CColor c) {
             RingSmooth(cv, a[0], a[1], a[2], a[3], c);
         }},
        {"ellipse",
         {8.3, 7.7, 4.2, 2.9},
         {2, 3},
         {0},
         [](const CCanvas& cv, const double* a, CColor c) {
             FillEllipseSmooth(cv, a[0], a[1], a[2], a[3], c);
         }},
        {"outline",
         {8.3, 7.7, 4.2, 2.9, 1.1},
         {2, 3, 4},
         {0},
         [](const CCanvas& cv, const double* a, CColor c) {
             EllipseOutlineSmooth(cv, a[0], a[1], a[2], a[3], a[4], c);
         }},
        {"round line",
         {2.3, 3.7, 12.1, 11.6, 2.5},
         {4},
         {0, 2},
         [](const CCanvas& cv, const double* a, CColor c) {
             LineRoundSmooth(cv, a[0], a[1], a[2], a[3], a[4], c);
         }},
        {"flat line",
         {2.3, 3.7, 12.1, 11.6, 2.5},
         {4},
         {0, 2},
         [](const CCanvas& cv, const double* a, CColor c) {
             LineFlatSmooth(cv, a[0], a[1], a[2], a[3], a[4], c);
         }},
        {"batch",
         {8.3, 7.7, 4.2},
         {2},
         {0},
         [](const CCanvas& cv, const double* a, CColor c) {
             const SDiscD disc = {a[0], a[1], a[2]};
             FillDiscsSmooth(cv, &disc, 1, c);
         }},
    };
    const CColor ink(20, 40, 60, 255);
    for (const Entry& e : entries) {
        {
            CImage image(16, 16, 16);
            e.call(image.Canvas(), e.good.data(), ink);
            EXPECT_FALSE(image.Unchanged()) << e.name << " draws at all";
        }
        std::vector<std::pair<size_t, double>> bad;
        for (size_t i = 0; i < e.good.size(); ++i)
            for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL})
                bad.emplace_back(i, v);
        for (const size_t i : e.sizes)
            for (const double v : {0.0, -0.0, -1.5, -DBL_MAX})
                bad.emplace_back(i, v);
        for (const auto& [i, v] : bad) {
            std::vector<double> args = e.good;
            args[i] = v;
            CImage image(16, 16, 16);
            e.call(image.Canvas(), args.data(), ink);
            EXPECT_TRUE(image.Unchanged()) << e.name << ": " << v << " as argument " << i;
        }
        // Wholly left, right, above and below the canvas.
        for (const auto& [dx, dy] : std::vector<std::pair<double, double>>{
                 {-40.0, 0.0}, {40.0, 0.0}, {0.0, -40.0}, {0.0, 40.0}}) {
            std::vector<double> args = e.good;
            for (const size_t i : e.xs) {
                args[i] += dx;
                args[i + 1] += dy;
            }
            CImage image(16, 16, 16);
            e.call(image.Canvas(), args.data(), ink);
            EXPECT_TRUE(image.Unchanged()) << e.name << " moved by " << dx << ", " << dy;
        }
        {
            CImage image(16, 16, 16);
            e.call(image.Canvas(), e.good.data(), CColor(20, 40, 60, 0));
            EXPECT_TRUE(image.Unchanged()) << e.name << " at alpha 0";
        }
    }
    CImage image(16, 16, 16);
    LineFlatSmooth(image.Canvas(), 5.5, 5.5, 5.5, 5.5, 4, ink);
    FillDiscsSmooth(image.Canvas(), nullptr, 3, ink);
    EXPECT_TRUE(image.Unchanged()) << "a flat line of no length, no discs";
}

// round(x / 255), and source-over as its rule reads.
uint32_t Nearest(uint32_t x)
{
    return (2 * x + 255) / 510;
}

CColor RuleOver(CColor d, CColor s)
{
    const auto ch = [&](uint32_t sc, uint32_t dc) {
        return static_cast<uint8_t>(Nearest(sc * s.a + dc * (255 - s.a)));
    };
    return CColor(ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), ch(255, d.a));
}

// Each pixel is the colour at alpha round(k * a / 255) laid once over what
// was there, k the coverage the tests above hold to the exact area: where
// the round line's ends would overlap its sides nothing is blended twice.
TEST(SmoothCurve, CompositeBlendsCoverageTimesAlphaOncePerPixel)
{
    const Draw shapes[] = {
        [](const CCanvas& cv, CColor c) { LineRoundSmooth(cv, 4.3, 20.1, 23.6, 5.2, 7.5, c); },
        [](const CCanvas& cv, CColor c) { RingSmooth(cv, 13.4, 12.7, 8.1, 5.3, c); },
        [](const CCanvas& cv, CColor c) {
            EllipseOutlineSmooth(cv, 13.4, 12.7, 11.1, 6.3, 2.1, c);
        },
        [](const CCanvas& cv, CColor c) { FillDiscSmooth(cv, 13.4, 12.7, 9.9, c); },
    };
    for (size_t i = 0; i < std::size(shapes); ++i)
        for (const uint8_t a : {128, 255, 77}) {
            const CColor c(200, 30, 140, a);
            CImage image(28, 26, 31);
            shapes[i](image.Canvas(), c);
            const Grid cov = Coverage(shapes[i], 28, 26);
            int bad = 0, whole = 0;
            for (int y = 0; y < 26; ++y)
                for (int x = 0; x < 28; ++x) {
                    const auto k = static_cast<uint32_t>(cov[y * 28 + x]);
                    const CColor src(c.r, c.g, c.b, static_cast<uint8_t>(Nearest(k * a)));
                    const CColor want =
                        k == 0 ? image.Before(x, y) : RuleOver(image.Before(x, y), src);
                    bad += image.At(x, y).Argb() != want.Argb();
                    whole += k == 255;
                }
            EXPECT_EQ(bad, 0) << "shape " << i << ", alpha " << int(a);
            EXPECT_GT(whole, 20) << "shape " << i;
            EXPECT_EQ(image.OutsideChanged(), 0);
        }
}

// The batch draws each disc as its own call would, in order: discs that
// overlap are blended twice there, and discs it cannot draw are passed over.
TEST(SmoothCurve, TheBatchDrawsEachDiscAsASingleCallWould)
{
    const std::vector<SDiscD> discs = {
        {5.3, 6.1, 3.2},       {8.1, 7.4, 3.9},   {8.1, 7.4, 3.9},  {20.6, 3.3, 0.25},
        {-2.2, 12.5, 4},       {14.4, 14.1, 7.7}, {3.3, 3.3, 0},    {3.3, 3.3, std::nan("")},
        {1.5 - 1e4, 9.5, 1e4}, {11.7, 2.2, 1.5},  {31.9, 17.6, 2.2}};
    for (const uint8_t a : {128, 255}) {
        const CColor c(90, 180, 30, a);
        CImage batch(30, 18, 33), single(30, 18, 33);
        FillDiscsSmooth(batch.Canvas(), discs.data(), discs.size(), c);
        for (const SDiscD& d : discs)
            FillDiscSmooth(single.Canvas(), d.cx, d.cy, d.radius, c);
        int bad = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 30; ++x)
                bad += batch.At(x, y).Argb() != single.At(x, y).Argb();
        EXPECT_EQ(bad, 0) << "alpha " << int(a);
        EXPECT_EQ(batch.OutsideChanged(), 0);
        if (a == 128) {
            // Where only the two equal discs lie, wholly, the colour went on
            // twice.
            const CColor once = RuleOver(batch.Before(10, 6), c);
            EXPECT_EQ(batch.At(10, 6).Argb(), RuleOver(once, c).Argb());
        }
    }
}

// Values far beyond the exact range, up to the largest doubles and down to
// the smallest, in every argument of every shape: the coverage may be off
// there, but nothing outside the canvas is written, and the sanitizer builds
// see no undefined behaviour. A disc round the canvas still covers it.
TEST(SmoothCurve, ArgumentsOfAnyMagnitudeAreSafe)
{
    const double values[] = {DBL_MAX, 1e300, 1e100, 1e20,   0x1p60, 6e10,     1e9,
                             37.5,    3.25,  0.3,   1e-300, 1e-310, 4.9e-324, 0};
    std::mt19937 rng(17);
    std::uniform_int_distribution<size_t> pick(0, std::size(values) - 1);
    std::uniform_int_distribution<int> sign(0, 3);
    const auto value = [&] { return values[pick(rng)] * (sign(rng) == 0 ? -1 : 1); };
    for (int round = 0; round < 300; ++round) {
        double a[5];
        for (double& v : a)
            v = value();
        CImage image(13, 11, 17);
        const CCanvas cv = image.Canvas();
        const CColor c(1, 2, 3, 200);
        FillDiscSmooth(cv, a[0], a[1], a[2], c);
        RingSmooth(cv, a[0], a[1], a[2], a[3], c);
        FillEllipseSmooth(cv, a[0], a[1], a[2], a[3], c);
        EllipseOutlineSmooth(cv, a[0], a[1], a[2], a[3], a[4], c);
        LineRoundSmooth(cv, a[0], a[1], a[2], a[3], a[4], c);
        LineFlatSmooth(cv, a[0], a[1], a[2], a[3], a[4], c);
        ASSERT_EQ(image.OutsideChanged(), 0) << "round " << round;
    }
    for (const double r : {1e20, 1e300, DBL_MAX}) {
        const Grid got = Coverage(
            [&](const CCanvas& cv, CColor c) { FillDiscSmooth(cv, 6.5, 5.5, r, c); }, 13, 11);
        EXPECT_EQ(std::count(got.begin(), got.end(), 255), 13 * 11) << r;
    }
}

} // namespace
