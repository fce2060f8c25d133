// FillTriangle, FillPolygon and DrawThickLine against the per-pixel references
// of PolygonReference.h, and the promise that shapes sharing an edge, or
// lines sharing an end, put each pixel into the canvas once.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "Canvas.h"
#include "PolygonReference.h"
#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>

namespace {

using Points = std::vector<CPoint>;

// Builds the expected set by asking PolygonCovers about each pixel on its own, so no edge order or
// span logic enters it. The cost is w * h * corners, which is why the canvases in these tests stay
// small.
PixelSet ReferencePolygon(const Points& pts, bool evenOdd, int w, int h)
{
    // WindingAt takes the coordinates as two separate int arrays, so the points are split into
    // columns, index for index.
    std::vector<int> xs, ys;
    for (const CPoint& p : pts) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    PixelSet out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (PolygonCovers(xs.data(), ys.data(), pts.size(), evenOdd, x, y))
                out.insert({x, y});
    return out;
}

// Draws on a fresh canvas per call, so the returned set belongs to this one shape and can be
// compared with ReferencePolygon for the same w and h.
PixelSet DrawnPolygon(const Points& pts, CFillRule rule, int w, int h)
{
    Canvas canvas(w, h);
    FillPolygon(canvas, pts.data(), pts.size(), kInk, rule);
    return canvas.Lit();
}

// Reads p[0] to p[2] without checking the size, so a caller must pass at least three points; the
// callers here test for size() == 3 first.
PixelSet DrawnTriangle(const Points& p, int w, int h)
{
    Canvas canvas(w, h);
    FillTriangle(canvas, p[0], p[1], p[2], kInk);
    return canvas.Lit();
}

// Takes its argument by value and reverses the copy. Walking the corners backwards turns each +1
// crossing into -1 and the other way round, so the winding number changes sign while "nonzero" and
// "odd" stay as they were: both rules must fill the same pixels.
Points Reversed(Points p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// Here a whole coordinate is a pixel's centre: ThickLineCovers tests (x, y) itself, where the
// polygon reference tests (x + 1/2, y + 1/2). Mixing the two conventions would shift the expected
// pixels by half a pixel. A width below 1 or two equal ends give an empty set.
PixelSet ReferenceThickLine(int x0, int y0, int x1, int y1, int width, int w, int h)
{
    PixelSet out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ThickLineCovers(x0, y0, x1, y1, width, x, y))
                out.insert({x, y});
    return out;
}

// The drawn counterpart of ReferenceThickLine, with the arguments in the same order so that a test
// can pass one list to both.
PixelSet DrawnThickLine(int x0, int y0, int x1, int y1, int width, int w, int h)
{
    Canvas canvas(w, h);
    DrawThickLine(canvas, x0, y0, x1, y1, width, kInk);
    return canvas.Lit();
}

// A w x h buffer of one background colour, for blended drawing.
struct Blended {
    // The background and the result of one blend must stay different colours, or Count would put
    // one pixel under two headings.
    static constexpr uint32_t kBackground = 0xFF3080C0u;
    // Alpha 128 lets the background show through, so a second blend moves the colour again. An
    // opaque source would leave the same value after one draw or two and hide an overlap.
    static constexpr CColor kSource{0xF0, 0x20, 0x60, 128};
    int w, h;
    std::vector<CColor> pixels;
    Blended(int width, int height)
        : w(width), h(height), pixels(static_cast<size_t>(width) * height, CColor(kBackground))
    {
    }
    // Hands out a view onto this object's own pixels, with the width also as the row stride, so
    // drawing through it changes what Count reads. The view holds a pointer into the vector and
    // must not outlive it.
    operator CCanvas() { return CCanvas{pixels.data(), w, h, w}; }

    // The background with kSource laid over it once, rounded to the nearest:
    // floor(x / 255 + 1/2) = floor((2 x + 255) / 510).
    static uint32_t Once()
    {
        // mix works in whole numbers: the sum s * a + dst * (255 - a) is at most 255 * 255 =
        // 65025, far inside 32 bits. For example mix(240, 48, 128) is (2 * 36816 + 255) / 510 =
        // 144, and blending 240 over that 144 again gives 192, so a doubled pixel is told apart
        // from a single one.
        const CColor d(kBackground);
        auto mix = [](uint32_t s, uint32_t dst, uint32_t a) {
            return (2 * (s * a + dst * (255 - a)) + 255) / 510;
        };
        const uint32_t a = kSource.a;
        return CColor(static_cast<uint8_t>(mix(kSource.r, d.r, a)),
                      static_cast<uint8_t>(mix(kSource.g, d.g, a)),
                      static_cast<uint8_t>(mix(kSource.b, d.b, a)),
                      static_cast<uint8_t>(mix(255, d.a, a)))
            .Argb();
    }
    // How many pixels hold each value: background, blended once, other.
    void Count(size_t& untouched, size_t& once, size_t& other) const
    {
        // The three counts add up to the number of pixels, since a pixel that is neither the
        // background nor Once() falls into other. The match is exact, so a rounding that differs
        // from Once() by one also lands there.
        untouched = once = other = 0;
        for (const CColor& c : pixels) {
            untouched += c.Argb() == kBackground;
            once += c.Argb() == Once();
            other += c.Argb() != kBackground && c.Argb() != Once();
        }
    }
};

// The name goes into the failure message, since the point lists alone would be hard to tell apart.
struct Case {
    const char* name;
    Points points;
};

// Triangles and polygons on a 40 x 40 canvas: edges on pixel lines and off
// them, steep and shallow, corners outside the canvas, concave and crossing.
const std::vector<Case>& Shapes()
{
    // Built on the first call and shared afterwards. Tests pick entries by position, 7 for the
    // square and 10 for the star, so a new shape belongs at the end. The collinear case expects
    // nothing: a row crosses one short edge going down and the long edge going up at the same X,
    // and +1 - 1 is 0.
    static const std::vector<Case> shapes = {
        {"right triangle on grid lines", {{2, 2}, {30, 2}, {2, 30}}},
        {"thin steep sliver", {{5, 0}, {6, 39}, {7, 1}}},
        {"thin shallow sliver", {{0, 5}, {39, 6}, {1, 7}}},
        {"obtuse", {{1, 20}, {38, 17}, {20, 21}}},
        {"slopes through centres", {{0, 0}, {20, 40}, {40, 0}}},
        {"corners off the canvas", {{-15, 10}, {50, -7}, {25, 60}}},
        {"flat: collinear corners", {{1, 1}, {11, 6}, {21, 11}}},
        {"square on grid lines", {{3, 4}, {30, 4}, {30, 33}, {3, 33}}},
        {"concave arrow", {{2, 2}, {37, 20}, {2, 37}, {15, 20}}},
        {"bow tie", {{2, 2}, {37, 37}, {37, 2}, {2, 37}}},
        {"five-point star", {{20, 1}, {31, 37}, {1, 14}, {39, 14}, {8, 37}}},
        {"doubly wound square",
         {{5, 5}, {30, 5}, {30, 30}, {5, 30}, {6, 6}, {29, 6}, {29, 29}, {6, 29}}},
    };
    return shapes;
}

TEST(FillPolygon, ShapesMatchTheWindingAtEachCentreUnderBothRulesAndWindings)
{
    for (const Case& c : Shapes())
        for (const Points& pts : {c.points, Reversed(c.points)})
            for (CFillRule rule : {CFillRule::NonZero, CFillRule::EvenOdd}) {
                const bool evenOdd = rule == CFillRule::EvenOdd;
                EXPECT_EQ(DrawnPolygon(pts, rule, 40, 40), ReferencePolygon(pts, evenOdd, 40, 40))
                    << c.name << (evenOdd ? ", even-odd" : ", nonzero");
                // FillTriangle takes no fill rule and needs none: a triangle's winding is -1, 0 or
                // 1, where nonzero and odd mean the same. The nonzero reference therefore serves
                // for both passes of the rule loop.
                if (pts.size() == 3)
                    EXPECT_EQ(DrawnTriangle(pts, 40, 40), ReferencePolygon(pts, false, 40, 40))
                        << c.name;
            }
    // The rule's own words: the square is FillRect's; the star's middle is
    // wound twice, so even-odd leaves it out and nonzero fills it.
    EXPECT_EQ(DrawnPolygon(Shapes()[7].points, CFillRule::NonZero, 40, 40).size(), 27u * 29u);
    // At pixel (20, 20) the doubled centre is (41, 41). Two of the star's edges cross that row to
    // its left, near X = 19 and at X = 27, both running up, so the winding is -2: nonzero, yet
    // even.
    const PixelSet nonzero = DrawnPolygon(Shapes()[10].points, CFillRule::NonZero, 40, 40);
    const PixelSet evenOdd = DrawnPolygon(Shapes()[10].points, CFillRule::EvenOdd, 40, 40);
    EXPECT_TRUE(nonzero.count({20, 20}) == 1 && evenOdd.count({20, 20}) == 0);
}

// Corners range from -8 to 40 around a 32 x 32 canvas, so shapes hang over its sides, and on so
// small a grid repeated corners and horizontal edges turn up too. The seed is fixed and the
// message carries the index, so a failing polygon can be found again.
TEST(FillPolygon, RandomPolygonsMatchTheReference)
{
    std::mt19937 rng(40);
    std::uniform_int_distribution<int> coord(-8, 40), corners(3, 9);
    for (int i = 0; i < 300; ++i) {
        Points pts(static_cast<size_t>(corners(rng)));
        for (CPoint& p : pts)
            p = {coord(rng), coord(rng)};
        const CFillRule rule = i % 2 ? CFillRule::EvenOdd : CFillRule::NonZero;
        // ASSERT ends the test at the first mismatch, which keeps one fault from printing hundreds
        // of pixel sets.
        ASSERT_EQ(DrawnPolygon(pts, rule, 32, 32), ReferencePolygon(pts, i % 2 != 0, 32, 32))
            << "polygon " << i;
        if (pts.size() == 3)
            ASSERT_EQ(DrawnTriangle(pts, 32, 32), ReferencePolygon(pts, false, 32, 32))
                << "triangle " << i;
    }
}

// Pieces that tile a rectangle: each pixel of the rectangle in exactly one,
// and, blended at alpha 128, each pixel blended once and nothing outside it.
void ExpectTiling(const std::vector<Points>& pieces, int x0, int y0, int x1, int y1,
                  const char* what)
{
    // The canvas reaches past the tiled rectangle on all sides, so a pixel drawn outside it is
    // seen and not clipped away.
    const int w = 48, h = 48;
    PixelSet all;
    // total counts a pixel once per piece that lights it, while the set all counts it once however
    // many do. An overlap and a gap could cancel out in total, but the gap would still leave
    // all.size() short of the area; hence both are checked.
    size_t total = 0;
    // Unlike the canvases inside DrawnTriangle and DrawnPolygon, this buffer is shared by the
    // pieces, so overlaps between them build up in its colours.
    Blended blended(w, h);
    for (const Points& piece : pieces) {
        const PixelSet lit = piece.size() == 3 ? DrawnTriangle(piece, w, h)
                                               : DrawnPolygon(piece, CFillRule::NonZero, w, h);
        total += lit.size();
        all.insert(lit.begin(), lit.end());
        if (piece.size() == 3)
            FillTriangle(blended, piece[0], piece[1], piece[2], Blended::kSource,
                         CBlendMode::Blend);
        else
            FillPolygon(blended, piece.data(), piece.size(), Blended::kSource, CFillRule::NonZero,
                        CBlendMode::Blend);
    }
    // The right and bottom edges are outside, so the area is the plain product: from (3, 5) to
    // (41, 44) it is 38 * 39 = 1482 pixels, with columns 3 to 40. The set is ordered by x first,
    // so its first and last entries give the outermost columns.
    const size_t area = static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0);
    EXPECT_EQ(total, area) << what << ": a pixel in two pieces, or in none";
    EXPECT_EQ(all.size(), area) << what;
    EXPECT_TRUE(all.empty() || (all.begin()->first == x0 && all.rbegin()->first == x1 - 1)) << what;
    size_t untouched, once, other;
    blended.Count(untouched, once, other);
    EXPECT_EQ(once, area) << what;
    EXPECT_EQ(other, 0u) << what << ": blended twice";
}

TEST(FillTriangle, PiecesOfARectangleDrawEachPixelOnce)
{
    // Split along either diagonal, in either winding.
    const CPoint a{3, 5}, b{41, 5}, c{41, 44}, d{3, 44};
    ExpectTiling({{a, b, c}, {a, c, d}}, 3, 5, 41, 44, "main diagonal");
    ExpectTiling({{c, b, a}, {d, c, a}}, 3, 5, 41, 44, "main diagonal, other winding");
    ExpectTiling({{a, b, d}, {b, c, d}}, 3, 5, 41, 44, "other diagonal");
    ExpectTiling({{d, b, a}, {b, d, c}}, 3, 5, 41, 44, "other diagonal, mixed windings");
    ExpectTiling({{a, b, c, d}}, 3, 5, 41, 44, "the rectangle as a polygon");
    // Fans round random inner points through random points on the border,
    // and a quad and a triangle sharing an edge.
    std::mt19937 rng(7);
    // The ranges stop one short of the rectangle's sides, which keeps the hub strictly inside. A
    // triangle from the hub to two different neighbours on the border then has a real area.
    std::uniform_int_distribution<int> xs(4, 40), ys(6, 43), side(0, 3);
    for (int fan = 0; fan < 40; ++fan) {
        const CPoint hub{xs(rng), ys(rng)};
        // The four corners are always in the ring. Without one, the fan's triangle there would cut
        // straight across and leave the corner uncovered.
        std::vector<CPoint> ring = {a, b, c, d};
        for (int i = 0; i < 6; ++i) {
            const int s = side(rng);
            ring.push_back(s == 0   ? CPoint{xs(rng), 5}
                           : s == 1 ? CPoint{41, ys(rng)}
                           : s == 2 ? CPoint{xs(rng), 44}
                                    : CPoint{3, ys(rng)});
        }
        // In order round the border: by the angle of the walk a, b, c, d.
        auto along = [](const CPoint& p) {
            // Distance walked clockwise on screen from a: the top runs from 0 to 38, the right
            // side to 77, the bottom to 115 and the left back up towards a. The order of the tests
            // settles the corners, giving a = 0, b = 38, c = 77 and d = 115. A point (3, 20) gets
            // 115 + 44 - 20 = 139.
            return p.y == 5    ? p.x - 3
                   : p.x == 41 ? 38 + p.y - 5
                   : p.y == 44 ? 77 + 41 - p.x
                               : 115 + 44 - p.y;
        };
        // Two points share a distance only when they are the same point, so the order std::sort
        // gives to ties does not matter. Such a pair makes a flat triangle, which must light
        // nothing.
        std::sort(ring.begin(), ring.end(),
                  [&](const CPoint& p, const CPoint& q) { return along(p) < along(q); });
        std::vector<Points> pieces;
        for (size_t i = 0; i < ring.size(); ++i) {
            const CPoint& p = ring[i];
            // The index wraps so that the last point joins the first and closes the fan.
            const CPoint& q = ring[(i + 1) % ring.size()];
            // The two orders run round the triangle in opposite directions, so odd and even fans
            // test both windings.
            if (fan % 2)
                pieces.push_back({hub, p, q});
            else
                pieces.push_back({q, p, hub});
        }
        ExpectTiling(pieces, 3, 5, 41, 44, "fan");
    }
    // The bent path through (30, 5), (20, 30) and d belongs to both pieces, walked down by the
    // first and up by the second. A centre on it must go to exactly one of them.
    ExpectTiling({{a, {30, 5}, {20, 30}, d}, {{30, 5}, b, c, d, {20, 30}}}, 3, 5, 41, 44,
                 "two polygons sharing a bent edge");
}

// Drawn on a larger canvas with the window at an offset, the shape's pixels
// inside the window are those drawn on the window alone.
TEST(FillPolygon, ClippedShapesAreTheWholeShapeCropped)
{
    // Coordinates from -30 to 60 become 10 to 100 after the shift, and a line of width 9 reaches
    // less than 5 further, so the 140 x 140 canvas clips nothing and holds the whole shape. A
    // shift by whole pixels leaves each centre where it was relative to the edges.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> coord(-30, 60);
    for (int i = 0; i < 60; ++i) {
        Points pts(static_cast<size_t>(3 + i % 5));
        for (CPoint& p : pts)
            p = {coord(rng), coord(rng)};
        Points shifted = pts;
        for (CPoint& p : shifted)
            p = {p.x + 40, p.y + 40};
        const CFillRule rule = i % 3 ? CFillRule::NonZero : CFillRule::EvenOdd;
        EXPECT_EQ(DrawnPolygon(pts, rule, 30, 30),
                  Crop(DrawnPolygon(shifted, rule, 140, 140), 40, 40, 30, 30));
        const int width = 1 + i % 9;
        EXPECT_EQ(DrawnThickLine(pts[0].x, pts[0].y, pts[1].x, pts[1].y, width, 30, 30),
                  Crop(DrawnThickLine(shifted[0].x, shifted[0].y, shifted[1].x, shifted[1].y, width,
                                      140, 140),
                       40, 40, 30, 30));
    }
}

TEST(FillPolygon, ExtremeCoordinatesDrawExactlyTheVisiblePart)
{
    // Between these corners a difference reaches 2^32 - 1, too large for an int, and the products
    // of doubled differences can pass 64 bits. That is where the reference leaves its plain
    // arithmetic for the digits.
    const int lo = INT_MIN, hi = INT_MAX;
    const std::vector<Points> shapes = {
        {{lo, lo}, {hi, lo}, {0, hi}},                 // covers the canvas
        {{lo, lo}, {hi, hi}, {lo, hi}},                // its diagonal crosses the canvas
        {{lo, 3}, {hi, 9}, {hi, 10}},                  // a thin sliver across it
        {{7, lo}, {9, hi}, {8, hi}},                   // a sliver down it, between centres
        {{7, lo}, {10, hi}, {5, hi}},                  // and one over them
        {{lo, lo + 1}, {hi, 20}, {hi - 1, hi}},        // shallow and steep
        {{hi, lo}, {lo + 5, 17}, {hi, hi}, {0, 0}},    // concave
        {{lo, 0}, {hi, 31}, {hi, 0}, {lo, 31}},        // a bow tie
        {{-1000000007, 11}, {2000000011, 12}, {5, hi}} // slopes with large remainders
    };
    for (size_t i = 0; i < shapes.size(); ++i)
        for (CFillRule rule : {CFillRule::NonZero, CFillRule::EvenOdd}) {
            const bool evenOdd = rule == CFillRule::EvenOdd;
            EXPECT_EQ(DrawnPolygon(shapes[i], rule, 32, 32),
                      ReferencePolygon(shapes[i], evenOdd, 32, 32))
                << "shape " << i;
            if (shapes[i].size() == 3) {
                EXPECT_EQ(DrawnTriangle(shapes[i], 32, 32),
                          ReferencePolygon(shapes[i], false, 32, 32))
                    << "triangle " << i;
            }
        }
}

TEST(FillPolygon, ThousandsOfEdges)
{
    // A circle of 4000 corners, and a star of 3001 spikes that crosses itself
    // all round its middle.
    Points circle, star;
    // The circle is only about 172 pixels round, so rounding 4000 corners to whole coordinates
    // makes many neighbours coincide. The resulting zero-length edges must add nothing to the
    // winding.
    for (int i = 0; i < 4000; ++i) {
        const double t = 2 * 3.14159265358979 * i / 4000;
        circle.push_back({static_cast<int>(std::lround(30 + 27.3 * std::cos(t))),
                          static_cast<int>(std::lround(30 + 27.3 * std::sin(t)))});
    }
    for (int i = 0; i < 3001; ++i) {
        // Each step turns by 1500/3001 of a circle, just under half, so edges pass close to the
        // middle. 1500 and 3001 share no factor, so each of the 3001 directions is used once. The
        // largest product, 3000 * 1500, fits an int with room to spare.
        const double t = 2 * 3.14159265358979 * (i * 1500 % 3001) / 3001;
        // Corners alternate between a long and a short radius; with the centre at 30, the long one
        // keeps them from 1 to 59, inside the 60 x 60 canvas.
        const double r = i % 2 ? 29.0 : 9.0;
        star.push_back({static_cast<int>(std::lround(30 + r * std::cos(t))),
                        static_cast<int>(std::lround(30 + r * std::sin(t)))});
    }
    for (const Points* p : {&circle, &star})
        for (CFillRule rule : {CFillRule::NonZero, CFillRule::EvenOdd})
            EXPECT_EQ(DrawnPolygon(*p, rule, 60, 60),
                      ReferencePolygon(*p, rule == CFillRule::EvenOdd, 60, 60));
}

TEST(FillPolygon, NothingFromBadArguments)
{
    const Points tri = {{0, 0}, {20, 0}, {0, 20}};
    // The calls below share one canvas and each has one bad argument: no points, too few points,
    // an unknown rule or blend mode, a width below 1, or two equal ends. A single lit pixel from
    // any of them fails the check after them.
    Canvas canvas(16, 16);
    FillPolygon(canvas, nullptr, 3, kInk);
    FillPolygon(canvas, tri.data(), 2, kInk);
    FillPolygon(canvas, tri.data(), 3, kInk, static_cast<CFillRule>(2));
    FillPolygon(canvas, tri.data(), 3, kInk, CFillRule::NonZero, static_cast<CBlendMode>(5));
    FillTriangle(canvas, tri[0], tri[1], tri[2], kInk, static_cast<CBlendMode>(-1));
    DrawThickLine(canvas, 0, 0, 10, 10, 0, kInk);
    DrawThickLine(canvas, 0, 0, 10, 10, INT_MIN, kInk);
    DrawThickLine(canvas, 5, 5, 5, 5, 9, kInk);
    EXPECT_TRUE(canvas.Lit().empty());
    // These arguments are good ones, so where nothing is written the canvas must be the reason.
    const auto draws = [&](const CCanvas& c) {
        FillTriangle(c, tri[0], tri[1], tri[2], kInk);
        FillPolygon(c, tri.data(), 3, kInk);
        DrawThickLine(c, 0, 0, 7, 7, 3, kInk);
    };
    for (size_t written : WritesOnEmptyCanvases(draws))
        EXPECT_EQ(written, 0u);
}

TEST(FillPolygon, CInterfaceDrawsTheSame)
{
    const Points star = Shapes()[10].points;
    // One number is cast to both enums, so the test also relies on the C and C++ fill rules having
    // the same values for 0 and 1.
    for (int rule = 0; rule < 2; ++rule) {
        Canvas c(40, 40), cpp(40, 40);
        const CCanvas& cc = c;
        // A C view of the same pixels that c owns: the cb_ calls draw straight into c, and c.Lit()
        // sees the result. The casts here and on the star's points need CColor to be laid out like
        // one uint32_t and CPoint like cb_point.
        const cb_canvas canvas{reinterpret_cast<uint32_t*>(cc.pixels), 40, 40, 40};
        const cb_point tri[3] = {{1, 2}, {35, 9}, {12, 30}};
        cb_fill_polygon(&canvas, reinterpret_cast<const cb_point*>(star.data()), star.size(),
                        kInkWord, static_cast<cb_fill_rule>(rule), CB_BLENDMODE_NONE);
        cb_fill_triangle(&canvas, tri[0], tri[1], tri[2], kInkWord, CB_BLENDMODE_NONE);
        cb_draw_thick_line(&canvas, 3, 30, 33, 20, 4, kInkWord, CB_BLENDMODE_NONE);
        FillPolygon(cpp, star.data(), star.size(), kInk, static_cast<CFillRule>(rule));
        FillTriangle(cpp, {1, 2}, {35, 9}, {12, 30}, kInk);
        DrawThickLine(cpp, 3, 30, 33, 20, 4, kInk);
        EXPECT_EQ(c.Lit(), cpp.Lit());
    }
}

TEST(DrawThickLine, KnownLines)
{
    // Both ends are included, so a line from x = 0 to x = 10 is expected as row(5, 0, 9): the
    // centre at 0 lies on the end facing left and is in, the one at 10 lies on the end facing
    // right and is out.
    auto row = [](int y, int x0, int x1) {
        PixelSet out;
        for (int x = x0; x <= x1; ++x)
            out.insert({x, y});
        return out;
    };
    // A centre on the end line or a side goes to the edge facing left or up,
    // whichever way the line runs.
    EXPECT_EQ(DrawnThickLine(0, 5, 10, 5, 1, 16, 16), row(5, 0, 9));
    EXPECT_EQ(DrawnThickLine(10, 5, 0, 5, 1, 16, 16), row(5, 0, 9));
    // At width 2 the sides run through the centres of rows 4 and 6. Row 4 is on the side facing up
    // and is in, row 6 on the side facing down and is out, which leaves rows 4 and 5.
    PixelSet two = row(4, 0, 9);
    const PixelSet five = row(5, 0, 9);
    two.insert(five.begin(), five.end());
    EXPECT_EQ(DrawnThickLine(0, 5, 10, 5, 2, 16, 16), two);
}

TEST(DrawThickLine, AnglesAndWidthsMatchTheRectangle)
{
    // Ends round a circle, so every direction's edges and ties come up, and
    // 3-4-5 directions, where width * length is whole and centres lie on the
    // sides.
    std::vector<std::pair<int, int>> ends;
    // The radius of 17 round (24, 24) keeps even the widest line inside the 48 x 48 canvas, so
    // this part tests the shape without clipping.
    for (int i = 0; i < 48; ++i) {
        const double t = 2 * 3.14159265358979 * i / 48;
        ends.push_back({static_cast<int>(std::lround(24 + 17 * std::cos(t))),
                        static_cast<int>(std::lround(24 + 17 * std::sin(t)))});
    }
    // For (6, 8) the length is 10, and at width 2 a centre is on a side when its cross product is
    // 10 or -10. Pixel (26, 25) has u = (2, 1) and 2 * 8 - 1 * 6 = 10, on the side facing right,
    // so it is out; (25, 27) has u = (1, 3) and 8 - 18 = -10, on the side facing left, so it is
    // in.
    for (auto d : {std::pair<int, int>{6, 8}, {8, -6}, {-6, -8}, {-8, 6}, {12, 5}, {-5, 12}})
        ends.push_back({24 + d.first, 24 + d.second});
    for (int width = 1; width <= 9; ++width)
        for (const auto& e : ends) {
            ASSERT_EQ(DrawnThickLine(24, 24, e.first, e.second, width, 48, 48),
                      ReferenceThickLine(24, 24, e.first, e.second, width, 48, 48))
                << "to (" << e.first << ", " << e.second << ") width " << width;
        }
    // Here the ends may lie off the 40 x 40 canvas, which adds clipping to arbitrary slopes and
    // widths. Should both ends coincide, drawing and reference must both be empty.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(-20, 60), widths(1, 25);
    for (int i = 0; i < 300; ++i) {
        const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
        const int width = widths(rng);
        ASSERT_EQ(DrawnThickLine(x0, y0, x1, y1, width, 40, 40),
                  ReferenceThickLine(x0, y0, x1, y1, width, 40, 40))
            << x0 << ", " << y0 << " to " << x1 << ", " << y1 << " width " << width;
    }
}

TEST(DrawThickLine, ExtremeCoordinatesAndWidths)
{
    const int lo = INT_MIN, hi = INT_MAX;
    struct Line {
        int x0, y0, x1, y1, width;
    };
    // Some answers can be worked out by hand: {0, 0, 1, 0, hi} is one pixel long and hugely wide,
    // so it fills column 0; {lo, 3, hi, 3, 6} fills rows 0 to 5; the last line lies wholly at the
    // far left and lights nothing.
    const Line lines[] = {
        {lo, lo, hi, hi, 5},        {lo, hi, hi, lo, 100},     {lo, 10, hi, 12, 7},
        {14, lo, 15, hi, 3},        {lo, lo, hi, hi, hi},      {0, 0, 1, 0, hi},
        {lo, 3, hi, 3, 6},          {5, lo, 5, hi, 4},         {hi, 20, lo, 19, 2},
        {-100000, 5, 100000, 6, 1}, {3, 3, 40, 1000000000, 9}, {lo, lo, lo + 1, lo, hi},
    };
    for (const Line& l : lines)
        EXPECT_EQ(DrawnThickLine(l.x0, l.y0, l.x1, l.y1, l.width, 32, 32),
                  ReferenceThickLine(l.x0, l.y0, l.x1, l.y1, l.width, 32, 32))
            << l.x0 << ", " << l.y0 << " to " << l.x1 << ", " << l.y1 << " width " << l.width;
}

TEST(DrawThickLine, SegmentsEndToEndBlendTheirSharedEndOnce)
{
    // Collinear pieces of one line, each way round, at odd and even widths
    // and along 3-4-5 directions: together they cover what the whole line
    // covers, each pixel blended once.
    struct Path {
        int x0, y0, dx, dy;
    };
    // Each path is a start and a step. A piece is three steps long and the whole line nine, so the
    // joints fall on whole coordinates, where centres lie exactly on the shared end.
    for (const Path& p : {Path{2, 20, 4, 0}, Path{20, 2, 0, 4}, Path{2, 2, 3, 4},
                          Path{40, 4, -4, 3}, Path{3, 30, 5, -1}})
        for (int width = 1; width <= 6; ++width)
            for (bool flip : {false, true}) {
                Blended pieces(48, 48), whole(48, 48);
                for (int i = 0; i < 3; ++i) {
                    int ax = p.x0 + i * p.dx * 3, ay = p.y0 + i * p.dy * 3;
                    int bx = ax + p.dx * 3, by = ay + p.dy * 3;
                    // Turning the middle piece round makes the pieces meet end to end and start to
                    // start. At a joint the two end edges face opposite ways, and the tie rule
                    // keeps a centre for just one of two opposite normals, whichever way a piece
                    // was drawn.
                    if (flip && i == 1)
                        std::swap(ax, bx), std::swap(ay, by);
                    DrawThickLine(pieces, ax, ay, bx, by, width, Blended::kSource,
                                  CBlendMode::Blend);
                }
                DrawThickLine(whole, p.x0, p.y0, p.x0 + 9 * p.dx, p.y0 + 9 * p.dy, width,
                              Blended::kSource, CBlendMode::Blend);
                size_t untouched, once, other;
                pieces.Count(untouched, once, other);
                EXPECT_EQ(other, 0u) << "blended twice, width " << width;
                size_t wholeUntouched, wholeOnce, wholeOther;
                whole.Count(wholeUntouched, wholeOnce, wholeOther);
                // With no pixel blended twice, equal counts mean the joints lose none. Step (4, 0)
                // from (2, 20) at width 1 gives columns 2 to 13, 14 to 25 and 26 to 37, 36 pixels
                // as in the whole line.
                EXPECT_EQ(once, wholeOnce) << "width " << width;
            }
}

} // namespace
