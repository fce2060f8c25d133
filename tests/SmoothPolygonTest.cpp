// The smooth polygon: every pixel's coverage against the exact area of
// AreaReference.h under both rules, then the composite of that coverage into
// the canvas against a blend written from the rounding rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "GuardedImage.h"
#include "AreaReference.h"
#include "raster/AreaCoverage.h"
#include "raster/SmoothFill.h"
#include <circlebench/Raster.h>

using namespace circlebench;
using namespace circlebench::detail;

namespace {

using Shape = std::vector<CPointD>;
using Grid = std::vector<int>; // row by row

constexpr double kPi = 3.14159265358979323846;
constexpr CFillRule kRules[] = {CFillRule::NonZero, CFillRule::EvenOdd};

const char* Name(CFillRule rule)
{
    return rule == CFillRule::EvenOdd ? "even-odd" : "nonzero";
}

// Every pixel's coverage, from the rows the rasteriser reaches, whose runs
// must lie in order in the canvas, those of one coverage for all their
// columns with a coverage above 0.
Grid Coverage(const Shape& shape, CFillRule rule, int w, int h)
{
    Grid out(static_cast<size_t>(w) * h, 0);
    CAreaCoverage area;
    if (!area.SetUp(shape.data(), shape.size(), rule, w, h))
        return out;
    EXPECT_GE(area.FirstRow(), 0);
    EXPECT_LE(area.EndRow(), h);
    for (int y = area.FirstRow(); y < area.EndRow(); ++y) {
        int next = 0;
        for (const SRun& run : area.Row(y)) {
            EXPECT_TRUE(next <= run.first && run.first < run.end && run.end <= w)
                << "row " << y << ": " << run.first << ".." << run.end << " after " << next;
            EXPECT_TRUE(run.coverage == -1 || (run.coverage > 0 && run.coverage <= 255));
            next = run.end;
            for (int x = std::max(run.first, 0); x < std::min(run.end, w); ++x)
                out[static_cast<size_t>(y) * w + x] =
                    run.coverage < 0 ? area.Bytes()[x] : run.coverage;
        }
    }
    return out;
}

// How far each pixel's coverage is from round(exact * 255), with the first
// few pixels past 1 named.
::testing::AssertionResult WithinOneOfExact(const Shape& shape, CFillRule rule, int w, int h)
{
    const std::vector<long double> exact =
        CAreaReference(shape, rule == CFillRule::EvenOdd).Areas(w, h);
    const Grid got = Coverage(shape, rule, w, h);
    int bad = 0;
    std::string where;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const long double want = std::round(exact[i] * 255);
            if (std::fabs(got[i] - want) > 1 && ++bad <= 5)
                where += " (" + std::to_string(x) + ", " + std::to_string(y) +
                         "): " + std::to_string(got[i]) + " for " +
                         std::to_string(static_cast<double>(exact[i] * 255));
        }
    if (bad == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << bad << " pixels off by more than 1 under " << Name(rule) << ":" << where;
}

Shape Regular(double cx, double cy, double r, int n, double phase, int step = 1)
{
    Shape s;
    for (int i = 0; i < n; ++i) {
        const double a = phase + 2 * kPi * ((i * step) % n) / n;
        s.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return s;
}

// Two squares that overlap, one after the other in the same turn, joined at
// a corner by a bridge that runs there and back: the overlap winds twice.
Shape TwoLoops()
{
    return {{2.3, 2.1},  {14.6, 2.1},  {14.6, 14.2}, {2.3, 14.2}, {2.3, 2.1},
            {8.2, 8.45}, {21.5, 8.45}, {21.5, 21.1}, {8.2, 21.1}, {8.2, 8.45}};
}

// Diagonals that cross at x = (a + b) / 2, which lies left of the canvas
// here: the crossing's order matters only inside it, its carry everywhere.
Shape BowTie(double a, double b, double top, double bottom)
{
    return {{a, top}, {b, bottom}, {b, top}, {a, bottom}};
}

Shape Random(unsigned seed, int n, double lo, double hi)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> at(lo, hi);
    Shape s;
    for (int i = 0; i < n; ++i) {
        const double x = at(rng);
        s.push_back({x, at(rng)});
    }
    return s;
}

struct ShapeCase {
    std::string name;
    Shape shape;
    int w, h;
};

std::vector<ShapeCase> Cases()
{
    std::vector<ShapeCase> cases = {
        {"triangle", {{1.3, 2.7}, {17.9, 5.2}, {6.4, 19.85}}, 24, 24},
        {"triangle turned the other way", {{6.4, 19.85}, {17.9, 5.2}, {1.3, 2.7}}, 24, 24},
        {"triangle on a quarter grid", {{0.25, 0.75}, {11.5, 3.25}, {4.75, 9.5}}, 12, 12},
        {"hexagon", Regular(12.3, 11.7, 9.4, 6, 0.3), 24, 24},
        {"pentagram", Regular(16.2, 15.8, 14.3, 5, 0.2, 2), 32, 32},
        {"heptagram, winding to 3", Regular(16.2, 15.8, 14.3, 7, 0.1, 3), 32, 32},
        {"two loops, the overlap wound twice", TwoLoops(), 24, 24},
        {"bow tie crossing left of the canvas", BowTie(-30.2, 14.7, 1.4, 17.3), 20, 20},
        {"bow tie crossing right of the canvas", BowTie(40.6, 3.3, 1.4, 17.3), 20, 20},
        {"partly off the top and left", {{-7.5, -3.2}, {15.1, 4.4}, {3.3, 30.6}}, 20, 20},
        {"partly off the bottom and right", {{5.2, 6.1}, {31.7, 13.4}, {9.9, 26.8}}, 20, 20},
        {"wholly left of the canvas", {{-20.5, -3.2}, {-2.1, 5.4}, {-9.3, 30.6}}, 16, 16},
        {"wholly right of the canvas", {{16.01, -3.2}, {40.1, 5.4}, {19.3, 30.6}}, 16, 16},
        {"wholly above the canvas", {{-3.5, -9.2}, {30.1, -5.4}, {9.3, -0.01}}, 16, 16},
        {"around the canvas", {{-50.5, -40.2}, {70.1, -45.4}, {60.3, 80.6}, {-45.2, 66.6}}, 16, 16},
        {"a corner 2^30 away", {{-1073741824.0, 7.3}, {18.2, 2.1}, {14.6, 19.4}}, 24, 24},
        {"2000 corners round a circle", Regular(32.37, 31.81, 29.6, 2000, 0.1), 64, 64},
        {"sliver along a diagonal", {{0.5, 0.5}, {23.3, 20.1}, {23.31, 20.125}}, 24, 24},
        {"sliver across the rows", {{0.2, 5.5}, {23.9, 5.52}, {23.9, 5.53}}, 24, 12},
        {"sliver down the columns", {{5.5, 0.2}, {5.52, 23.9}, {5.53, 23.9}}, 12, 24},
        {"triangle inside one pixel", {{3.2, 3.3}, {3.4, 3.35}, {3.25, 3.6}}, 8, 8},
        {"rectangle with repeated corners",
         {{2.25, 3.5}, {2.25, 3.5}, {17.75, 3.5}, {17.75, 12.125}, {17.75, 12.125}, {2.25, 12.125}},
         20,
         16},
        {"no area: there and back along a line", {{1, 1}, {9, 5}, {5, 3}}, 12, 8},
        {"one square twice round, its edges on each other",
         {{2.2, 2.3},
          {9.6, 2.3},
          {9.6, 8.7},
          {2.2, 8.7},
          {2.2, 2.3},
          {9.6, 2.3},
          {9.6, 8.7},
          {2.2, 8.7}},
         12,
         12},
        {"edges crossing at a shallow angle", BowTie(0.3, 23.7, 5.1, 5.6), 24, 8},
        {"edges crossing at a grazing angle", BowTie(0.3, 23.7, 5.1, 5.1000001), 24, 8},
        {"bow tie crossing far from its corners", BowTie(0.3, 23.7, 1.1, 22.6), 24, 24},
        {"long edges a hair apart",
         {{5, 0.5}, {5.3, 23.5}, {5.3000001, 23.5}, {5.0000001, 0.5}},
         12,
         24},
        {"long edges crossing a hair apart",
         {{5, 0.5}, {5.3, 23.5}, {5.2999999, 23.5}, {5.0000001, 0.5}},
         12,
         24},
    };
    // Random corners, some off the canvas: up to a dozen, then enough for
    // hundreds of crossings and winding numbers up to several either way.
    for (unsigned seed = 1; seed <= 16; ++seed) {
        const int n =
            seed <= 12 ? 3 + static_cast<int>(seed % 10) : 20 + 5 * static_cast<int>(seed);
        cases.push_back({"random, seed " + std::to_string(seed), Random(seed, n, -6, 30), 24, 24});
    }
    return cases;
}

// Twice the signed area by the shoelace formula: the sum of each region's
// area times its winding number.
long double Shoelace(const Shape& s)
{
    long double twice = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const CPointD& p = s[i];
        const CPointD& q = s[(i + 1) % s.size()];
        twice += static_cast<long double>(p.x) * q.y - static_cast<long double>(q.x) * p.y;
    }
    return std::fabs(twice) / 2;
}

long double Total(const Shape& s, bool evenOdd, int w, int h)
{
    long double sum = 0;
    for (const long double a : CAreaReference(s, evenOdd).Areas(w, h))
        sum += a;
    return sum;
}

// The reference itself, on shapes that lie wholly on the canvas: a simple
// polygon's areas sum to its shoelace area under either rule; the two loops
// to their union (nonzero) and to the union less the overlap (even-odd); the
// pentagram, which winds once round its points and twice round its centre,
// to a shoelace area of twice the nonzero area less the even-odd one.
TEST(SmoothPolygon, TheReferenceSumsToTheAreasItMustHave)
{
    for (const Shape& s :
         {Shape{{1.3, 2.7}, {17.9, 5.2}, {6.4, 19.85}}, Regular(12.3, 11.7, 9.4, 6, 0.3),
          Regular(12.37, 11.81, 10.6, 2000, 0.1)})
        for (const bool evenOdd : {false, true})
            EXPECT_NEAR(Total(s, evenOdd, 24, 24), Shoelace(s), 1e-9L);
    const long double a = 12.3L * 12.1L, b = 13.3L * 12.65L, both = 6.4L * 5.75L;
    EXPECT_NEAR(Total(TwoLoops(), false, 24, 24), a + b - both, 1e-9L);
    EXPECT_NEAR(Total(TwoLoops(), true, 24, 24), a + b - 2 * both, 1e-9L);
    const Shape star = Regular(16.2, 15.8, 14.3, 5, 0.2, 2);
    EXPECT_NEAR(2 * Total(star, false, 32, 32) - Total(star, true, 32, 32), Shoelace(star), 1e-9L);
    EXPECT_GT(Total(star, false, 32, 32), Total(star, true, 32, 32) + 50);
}

TEST(SmoothPolygon, EveryPixelIsWithinOneOfTheExactArea)
{
    for (const ShapeCase& c : Cases())
        for (const CFillRule rule : kRules)
            EXPECT_TRUE(WithinOneOfExact(c.shape, rule, c.w, c.h)) << c.name;
}

// An edge that leaves x = 0 by less than a double's smallest normal step over
// the row's height: its share of the row left of the canvas must not come
// out of a height divided by that step, which overflows. It lost column 0.
TEST(SmoothPolygon, AnEdgeASubnormalStepFromTheLeftSideKeepsItsColumn)
{
    for (const double d : {4.9e-324, 1e-312, 1e-309, 2e-308, 1e-307, 1e-300})
        for (const CFillRule rule : kRules) {
            EXPECT_TRUE(WithinOneOfExact({{0, 0}, {47, 0}, {d, 52}}, rule, 8, 8)) << d;
            EXPECT_TRUE(WithinOneOfExact({{0.5, 0}, {d, 42.5}, {0, 0}, {12, 1}}, rule, 3, 3)) << d;
        }
}

// The rule settles what lies where the shape winds more than once: the
// pentagram's centre winds twice, the two loops' overlap twice.
TEST(SmoothPolygon, TheRuleDecidesWhereTheShapeWindsTwice)
{
    struct Where {
        const char* name;
        Shape shape;
        int x, y;
    };
    const Where wheres[] = {{"pentagram", Regular(16.2, 15.8, 14.3, 5, 0.2, 2), 16, 15},
                            {"two loops", TwoLoops(), 11, 11}};
    for (const Where& c : wheres) {
        const Grid nonzero = Coverage(c.shape, CFillRule::NonZero, 32, 32);
        const Grid evenOdd = Coverage(c.shape, CFillRule::EvenOdd, 32, 32);
        EXPECT_EQ(nonzero[c.y * 32 + c.x], 255) << c.name;
        EXPECT_EQ(evenOdd[c.y * 32 + c.x], 0) << c.name;
    }
}

// Corners far out, up to the largest double: a triangle round the canvas
// covers every pixel, whichever way it turns.
TEST(SmoothPolygon, AHugeTriangleCoversEveryPixel)
{
    for (const double s : {1e3, 1e6, 1e15, 1e300, DBL_MAX})
        for (const bool reversed : {false, true})
            for (const CFillRule rule : kRules) {
                Shape shape = {{-s, -s}, {s, -s}, {0, s}};
                if (reversed)
                    std::swap(shape[0], shape[2]);
                const Grid got = Coverage(shape, rule, 17, 13);
                EXPECT_EQ(std::count(got.begin(), got.end(), 255), 17 * 13)
                    << "corners at " << s << (reversed ? ", reversed, " : ", ") << Name(rule);
            }
}

// An edge from far above the canvas to far below it, with its corners' ys
// up to the largest doubles apart, crosses the canvas's rows at its corners'
// mean x; the polygon's other corner lies far left. What lies left of that x
// is covered, and the rest not.
TEST(SmoothPolygon, AnEdgeAcrossAllDoublesCrossesTheCanvasWhereItMust)
{
    struct Across {
        double xTop, xBottom, reach;
    };
    const Across edges[] = {{-8, 24, 1e300}, {-7.5, 28, 1.5e308}, {5.6, 3.3, DBL_MAX}};
    for (const Across& e : edges)
        for (const CFillRule rule : kRules) {
            const Shape shape = {{e.xTop, -e.reach}, {e.xBottom, e.reach}, {-DBL_MAX, 0}};
            const double mean = (e.xTop + e.xBottom) / 2;
            const Grid got = Coverage(shape, rule, 16, 9);
            for (int x = 0; x < 16; ++x) {
                const double want = 255 * std::min(std::max(mean - x, 0.0), 1.0);
                for (int y = 0; y < 9; ++y)
                    EXPECT_NEAR(got[y * 16 + x], std::round(want), 1)
                        << "mean " << mean << ", column " << x << ", row " << y;
            }
        }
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

// Each pixel is the colour at alpha round(coverage * a / 255) laid once over
// what was there, a pixel of coverage 0 as it was; the coverage is the one
// the first test holds to the exact area.
TEST(SmoothPolygon, CompositeBlendsCoverageTimesAlphaOncePerPixel)
{
    const Shape shapes[] = {Regular(16.2, 15.8, 14.3, 5, 0.2, 2), TwoLoops(),
                            Regular(12.3, 11.7, 9.4, 6, 0.3)};
    for (const Shape& shape : shapes)
        for (const CFillRule rule : kRules)
            for (const uint8_t a : {255, 254, 128, 77, 1}) {
                const CColor c(200, 30, 140, a);
                CImage image(28, 26, 28);
                FillPolygonSmooth(image.Canvas(), shape.data(), shape.size(), c, rule);
                const Grid cov = Coverage(shape, rule, 28, 26);
                int bad = 0;
                for (int y = 0; y < 26; ++y)
                    for (int x = 0; x < 28; ++x) {
                        const auto k = static_cast<uint32_t>(cov[y * 28 + x]);
                        const CColor src(c.r, c.g, c.b, static_cast<uint8_t>(Nearest(k * a)));
                        const CColor want =
                            k == 0 ? image.Before(x, y) : RuleOver(image.Before(x, y), src);
                        bad += image.At(x, y).Argb() != want.Argb();
                    }
                EXPECT_EQ(bad, 0) << "alpha " << int(a) << ", " << Name(rule);
                EXPECT_EQ(image.OutsideChanged(), 0);
            }
}

// Where the pentagram winds twice, a half-transparent colour is blended in
// once: the same as over the pixels it winds once, not the double blend.
TEST(SmoothPolygon, APixelCoveredTwiceIsBlendedOnce)
{
    const Shape star = Regular(16.2, 15.8, 14.3, 5, 0.2, 2);
    const CColor c(10, 220, 90, 128);
    CImage image(32, 32, 32);
    FillPolygonSmooth(image.Canvas(), star.data(), star.size(), c, CFillRule::NonZero);
    const CColor once = RuleOver(image.Before(16, 15), c);
    EXPECT_EQ(image.At(16, 15).Argb(), once.Argb());
    EXPECT_NE(image.At(16, 15).Argb(), RuleOver(once, c).Argb());
}

// Rectangles on a quarter grid: each pixel's area is the product of its
// overlaps in x and y, which rounds to no halfway step, so the coverage and
// with it the composite come out exactly.
TEST(SmoothPolygon, ARectangleOnAQuarterGridComposesExactly)
{
    struct Rect {
        double x0, y0, x1, y1;
    };
    const Rect rects[] = {{1.25, 2.25, 5.75, 6.75}, {-3.5, 0.75, 2.25, 9.5}, {0.5, 0.25, 11.0, 1}};
    for (const Rect& r : rects) {
        const Shape shape = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
        const CColor c(255, 255, 255, 255);
        CImage image(12, 10, 12);
        FillPolygonSmooth(image.Canvas(), shape.data(), shape.size(), c, CFillRule::NonZero);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                const double ox = std::max(0.0, std::min(r.x1, x + 1.0) - std::max(r.x0, 1.0 * x));
                const double oy = std::max(0.0, std::min(r.y1, y + 1.0) - std::max(r.y0, 1.0 * y));
                const auto k = static_cast<uint32_t>(std::lround(ox * oy * 255));
                const CColor want =
                    k == 0 ? image.Before(x, y)
                           : RuleOver(image.Before(x, y), CColor(255, 255, 255, uint8_t(k)));
                EXPECT_EQ(image.At(x, y).Argb(), want.Argb()) << x << ", " << y;
            }
    }
}

Shape Moved(const Shape& s, double dx, double dy)
{
    Shape out = s;
    for (CPointD& p : out)
        p = {p.x + dx, p.y + dy};
    return out;
}

// The shape drawn on a small canvas is that window of the whole
// shape drawn on a large one. The corners lie on a 1/64 grid, so moving the
// shape by whole pixels moves it exactly.
TEST(SmoothPolygon, AClippedShapeIsTheWholeShapeCropped)
{
    const Shape shapes[] = {
        Moved(Regular(24, 24, 20, 5, 0.2, 2), 0, 0),
        TwoLoops(),
        Random(5, 9, 0, 47),
    };
    for (Shape shape : shapes) {
        for (CPointD& p : shape)
            p = {std::round(p.x * 64) / 64, std::round(p.y * 64) / 64};
        for (const CFillRule rule : kRules) {
            const Grid whole = Coverage(shape, rule, 48, 48);
            for (const int ox : {0, 3, 17, 33, 40})
                for (const int oy : {0, 5, 21, 38}) {
                    const int w = 15, h = 10;
                    const Grid window = Coverage(Moved(shape, -ox, -oy), rule, w, h);
                    int bad = 0;
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) {
                            const bool in = x + ox < 48 && y + oy < 48;
                            bad += window[y * w + x] != (in ? whole[(y + oy) * 48 + x + ox] : 0);
                        }
                    EXPECT_EQ(bad, 0) << "at " << ox << ", " << oy << ", " << Name(rule);
                }
        }
    }
}

// A canvas inside a larger image: its rows are drawn as a canvas of
// their own would be, and the words between them are not touched.
TEST(SmoothPolygon, ACanvasNarrowerThanItsStrideKeepsToItsColumns)
{
    const Shape star = Regular(11.1, 9.7, 14.3, 5, 0.2, 2);
    const CColor c(30, 60, 90, 160);
    CImage alone(24, 20, 24), inside(24, 20, 41);
    FillPolygonSmooth(alone.Canvas(), star.data(), star.size(), c, CFillRule::NonZero);
    FillPolygonSmooth(inside.Canvas(), star.data(), star.size(), c, CFillRule::NonZero);
    EXPECT_EQ(inside.OutsideChanged(), 0);
    int bad = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x)
            bad += inside.At(x, y).Argb() != alone.At(x, y).Argb();
    EXPECT_EQ(bad, 0);
    EXPECT_FALSE(inside.Unchanged());
}

// NaN or an infinity anywhere, even in a corner whose edges miss the canvas,
// draws nothing at all.
TEST(SmoothPolygon, NaNOrInfinityDrawsNothing)
{
    const Shape good = {{1.5, 1.5}, {14.2, 3.1}, {6.3, 12.8}, {-40.0, 200.0}};
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL})
        for (size_t i = 0; i < good.size(); ++i)
            for (const bool inX : {true, false}) {
                Shape shape = good;
                (inX ? shape[i].x : shape[i].y) = bad;
                CImage image(16, 16, 16);
                FillPolygonSmooth(image.Canvas(), shape.data(), shape.size(), CColor(9, 9, 9, 255),
                                  CFillRule::NonZero);
                EXPECT_TRUE(image.Unchanged()) << bad << " at corner " << i;
            }
}

// What covers nothing leaves the canvas as it was: no points, too few, an
// unknown rule, edges that are all horizontal or all one point, alpha 0, and
// canvases with nothing to draw into.
TEST(SmoothPolygon, WhatCoversNothingLeavesTheCanvasAlone)
{
    const Shape triangle = {{1.5, 1.5}, {14.2, 3.1}, {6.3, 12.8}};
    const Shape flat = {{1.5, 4.5}, {14.2, 4.5}, {6.3, 4.5}};
    const Shape point = {{3.3, 3.3}, {3.3, 3.3}, {3.3, 3.3}, {3.3, 3.3}};
    struct Call {
        const char* name;
        const CPointD* points;
        size_t count;
        int rule;
        uint8_t alpha;
    };
    const Call calls[] = {
        {"no points", nullptr, 3, 0, 255},
        {"two points", triangle.data(), 2, 0, 255},
        {"unknown rule", triangle.data(), 3, 2, 255},
        {"flat", flat.data(), 3, 0, 255},
        {"one point", point.data(), 4, 1, 255},
        {"alpha 0", triangle.data(), 3, 0, 0},
    };
    for (const Call& call : calls) {
        CImage image(16, 16, 16);
        FillPolygonSmooth(image.Canvas(), call.points, call.count, CColor(9, 9, 9, call.alpha),
                          static_cast<CFillRule>(call.rule));
        EXPECT_TRUE(image.Unchanged()) << call.name;
    }
    for (int which = 0; which < 4; ++which) {
        CImage image(16, 16, 16);
        CCanvas canvas = image.Canvas();
        if (which == 0)
            canvas.width = 0;
        else if (which == 1)
            canvas.height = 0;
        else if (which == 2)
            canvas.stride = 15;
        else
            canvas.pixels = nullptr;
        FillPolygonSmooth(canvas, triangle.data(), triangle.size(), CColor(9, 9, 9, 255),
                          CFillRule::NonZero);
        EXPECT_TRUE(image.Unchanged()) << "empty canvas " << which;
    }
}

// Coordinates far beyond the exact range, up to the largest doubles and down
// to the smallest: the coverage may be off there, but every value is a
// coverage, every row's range lies in the canvas, nothing outside it is
// written, and the sanitizer builds see no undefined behaviour.
TEST(SmoothPolygon, CoordinatesOfAnyMagnitudeAreSafe)
{
    const double values[] = {DBL_MAX, 1e300, 1e100, 1e20, 0x1p60, 1e9, 37.5, 3.25, 1e-310, 0};
    std::mt19937 rng(41);
    std::uniform_int_distribution<size_t> pick(0, std::size(values) - 1);
    std::uniform_int_distribution<int> sign(0, 1);
    for (int round = 0; round < 200; ++round) {
        Shape shape;
        const int n = 3 + round % 7;
        for (int i = 0; i < n; ++i) {
            const double x = values[pick(rng)] * (sign(rng) != 0 ? -1 : 1);
            shape.push_back({x, values[pick(rng)] * (sign(rng) != 0 ? -1 : 1)});
        }
        for (const CFillRule rule : kRules) {
            const Grid got = Coverage(shape, rule, 13, 11);
            for (const int k : got)
                ASSERT_TRUE(k >= 0 && k <= 255);
            CImage image(13, 11, 17);
            FillPolygonSmooth(image.Canvas(), shape.data(), shape.size(), CColor(1, 2, 3, 200),
                              rule);
            ASSERT_EQ(image.OutsideChanged(), 0) << "round " << round;
        }
    }
}

} // namespace
