// Discs and ellipses against their rule, written out in the tests' own exact
// arithmetic (ShapeReference.h): filled, outlined, clipped, and at radii whose
// terms pass 64 bits; and the facts that tie them to DrawCircle.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Canvas.h"
#include "ShapeReference.h"
#include <circlebench/Raster.h>

namespace {

using Shape = void (*)(const CCanvas&, int, int, int, int, CColor, CBlendMode);

void Filled(const CCanvas& c, int cx, int cy, int rx, int ry, CColor k, CBlendMode m)
{
    FillEllipse(c, cx, cy, rx, ry, k, m);
}
void Outlined(const CCanvas& c, int cx, int cy, int rx, int ry, CColor k, CBlendMode m)
{
    DrawEllipse(c, cx, cy, rx, ry, k, m);
}
void Disc(const CCanvas& c, int cx, int cy, int r, int, CColor k, CBlendMode m)
{
    FillCircle(c, cx, cy, r, k, m);
}

// The rule's pixels on a w x h canvas, for the shape around (cx, cy).
PixelSet Reference(bool outline, int w, int h, int64_t cx, int64_t cy, int64_t rx, int64_t ry)
{
    PixelSet lit;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (outline ? OnEllipse(rx, ry, x - cx, y - cy) : InEllipse(rx, ry, x - cx, y - cy))
                lit.insert({x, y});
    return lit;
}

PixelSet Drawn(Shape shape, int w, int h, int cx, int cy, int rx, int ry)
{
    Canvas canvas(w, h);
    shape(canvas, cx, cy, rx, ry, kInk, CBlendMode::None);
    return canvas.Lit();
}

std::string Named(int cx, int cy, int rx, int ry)
{
    return "centre (" + std::to_string(cx) + ", " + std::to_string(cy) + "), radii " +
           std::to_string(rx) + " x " + std::to_string(ry);
}

// Every pair of radii up to 24 (zero and negative ones too), whole on the
// canvas: the pixels are the rule's, filled and outlined.
TEST(Ellipse, EveryPairOfSmallRadiiIsItsRule)
{
    for (int rx = -1; rx <= 24; ++rx)
        for (int ry = -1; ry <= 24; ++ry) {
            ASSERT_EQ(Drawn(Filled, 52, 52, 25, 26, rx, ry),
                      Reference(false, 52, 52, 25, 26, rx, ry))
                << "filled, " << Named(25, 26, rx, ry);
            ASSERT_EQ(Drawn(Outlined, 52, 52, 25, 26, rx, ry),
                      Reference(true, 52, 52, 25, 26, rx, ry))
                << "outlined, " << Named(25, 26, rx, ry);
        }
}

// Equal radii are the circle: DrawCircle's outline, and the disc it encloses,
// from the midpoint walk's own reference.
TEST(Ellipse, EqualRadiiAreDrawCirclesOutlineAndTheDiscItEncloses)
{
    for (int r = 0; r <= 160; ++r) {
        const int size = 2 * r + 3, c = r + 1;
        Canvas circle(size, size);
        DrawCircle(circle, c, c, r, kInk);
        PixelSet walk;
        WalkMidpointCircle(size, size, c, c, r, [&](int x, int y) { walk.insert({x, y}); });
        ASSERT_EQ(circle.Lit(), walk) << "radius " << r;
        ASSERT_EQ(Drawn(Outlined, size, size, c, c, r, r), walk) << "radius " << r;
        // The disc's outline is DrawCircle's: the rule's disc, and its edge.
        const PixelSet disc = Drawn(Disc, size, size, c, c, r, r);
        ASSERT_EQ(disc, Reference(false, size, size, c, c, r, r)) << "radius " << r;
        ASSERT_EQ(Drawn(Filled, size, size, c, c, r, r), disc) << "radius " << r;
        if (r > 0)
            ASSERT_EQ(Reference(true, size, size, c, c, r, r), walk) << "radius " << r;
    }
}

// Shapes that cross the canvas's edges are the whole shape cropped, for
// random centres and radii, on canvases down to one pixel wide or high.
TEST(Ellipse, ClippedShapesAreTheWholeShapeCropped)
{
    std::mt19937 rng(40);
    struct Size {
        int w, h, shapes;
    };
    for (const Size size : {Size{50, 40, 400}, Size{1, 30, 150}, Size{30, 1, 150}})
        for (Shape shape : {Filled, Outlined, Disc}) {
            std::uniform_int_distribution<int> xs(-40, size.w + 40), ys(-40, size.h + 40),
                radii(0, 60);
            for (int i = 0; i < size.shapes; ++i) {
                const int cx = xs(rng), cy = ys(rng), rx = radii(rng);
                const int ry = shape == Disc ? rx : radii(rng);
                const int m = 110; // the whole shape fits a canvas this far past each edge
                const PixelSet whole =
                    Drawn(shape, size.w + 2 * m, size.h + 2 * m, cx + m, cy + m, rx, ry);
                ASSERT_EQ(Drawn(shape, size.w, size.h, cx, cy, rx, ry),
                          Crop(whole, m, m, size.w, size.h))
                    << (shape == Filled     ? "filled, "
                        : shape == Outlined ? "outlined, "
                                            : "disc, ")
                    << Named(cx, cy, rx, ry) << " on " << size.w << " x " << size.h;
            }
        }
}

// Radii up to INT_MAX and centres anywhere: the terms pass 64 bits, and the
// canvas sees a sliver of the edge, the inside, or nothing. Each case is the
// rule, pixel by pixel, on a small canvas.
TEST(Ellipse, HugeShapesDrawExactlyTheirRuleWhereTheCanvasIs)
{
    struct Case {
        int cx, cy, rx, ry;
    };
    const Case cases[] = {
        {INT_MIN, 20, INT_MAX, 7},                    // the right end of a flat ellipse
        {20, INT_MAX, 9, INT_MAX},                    // the top of a tall one
        {-2000000000, -2000000000, INT_MAX, INT_MAX}, // a disc's edge, far away
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},         // its edge, just missing the canvas
        {30, 20, INT_MAX, INT_MAX},                   // the canvas deep inside
        {30, 20 + 1000000, 3000000, 1000000},         // the top of a large ellipse
        {30 - 1000000, 20, 1000000, 2999999},         // its right end
        {30, 20 + 46341, 46341, 46341},               // where r^2 passes 2^31
        {5, 5 + 1518500250, 1518500250, 1518500250},  // where 2 r^2 passes 2^62
        {10, -65535, 2, 65537},
    };
    for (const Case& k : cases)
        for (Shape shape : {Filled, Outlined}) {
            const bool outline = shape == Outlined;
            EXPECT_EQ(Drawn(shape, 60, 40, k.cx, k.cy, k.rx, k.ry),
                      Reference(outline, 60, 40, k.cx, k.cy, k.rx, k.ry))
                << (outline ? "outlined, " : "filled, ") << Named(k.cx, k.cy, k.rx, k.ry);
            if (k.rx == k.ry)
                EXPECT_EQ(Drawn(Disc, 60, 40, k.cx, k.cy, k.rx, k.ry),
                          Reference(false, 60, 40, k.cx, k.cy, k.rx, k.ry))
                    << "disc, " << Named(k.cx, k.cy, k.rx, k.ry);
        }
}

// Random ellipses at every scale, each row's end checked where the estimate
// and the exact step have to agree: the canvas is placed on the shape's edge.
TEST(Ellipse, RandomLargeEllipsesSeenAtTheirEdge)
{
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> bits(1, 30);
    for (int i = 0; i < 300; ++i) {
        const int rx = static_cast<int>(rng() >> (32 - bits(rng))) + 1;
        const int ry = static_cast<int>(rng() >> (32 - bits(rng))) + 1;
        // The canvas's centre at the shape's right end, top, or somewhere on
        // the way round.
        const int cx = -rx + 20 - static_cast<int>(rng() % 3) * (rx / 3);
        const int cy = 15 + static_cast<int>(rng() % 2) * (ry / 2);
        for (Shape shape : {Filled, Outlined})
            ASSERT_EQ(Drawn(shape, 40, 30, cx, cy, rx, ry),
                      Reference(shape == Outlined, 40, 30, cx, cy, rx, ry))
                << (shape == Outlined ? "outlined, " : "filled, ") << Named(cx, cy, rx, ry);
    }
}

// The batch of discs draws what FillCircle draws for each, small ones inside
// the canvas (whose rows it writes out) and the rest, at every radius up to
// past the small ones and at every distance from each edge; on a part of a
// larger image, so that a row step taken as the width would show.
TEST(FillCircles, DrawTheDiscsTheSingleCallsDraw)
{
    std::vector<CCircle> discs;
    for (int r = -1; r <= 11; ++r)
        for (int at = -2; at <= r + 2; ++at) {
            discs.push_back({at, 20 + at, r});
            discs.push_back({47 - at, 12, r});
            discs.push_back({24, at, r});
            discs.push_back({14, 35 - at, r});
        }
    std::mt19937 rng(42);
    for (size_t first = 0; first < discs.size(); first += 7) {
        const size_t n = std::min<size_t>(1 + rng() % 9, discs.size() - first);
        std::vector<CColor> batch(70 * 40, CColor(kBlack)), single(70 * 40, CColor(kBlack));
        const CCanvas b{batch.data() + 3 * 70 + 5, 48, 36, 70},
            s{single.data() + 3 * 70 + 5, 48, 36, 70};
        FillCircles(b, discs.data() + first, n, kInk);
        for (size_t i = first; i < first + n; ++i)
            FillCircle(s, discs[i].cx, discs[i].cy, discs[i].radius, kInk);
        ASSERT_EQ(std::memcmp(batch.data(), single.data(), batch.size() * sizeof(CColor)), 0)
            << n << " discs from (" << discs[first].cx << ", " << discs[first].cy << "), radius "
            << discs[first].radius;
    }
    Canvas canvas(8, 8);
    FillCircles(canvas, nullptr, 5, kInk);
    EXPECT_TRUE(canvas.Lit().empty());
}

TEST(Ellipse, AnEmptyCanvasIsLeftAlone)
{
    for (Shape shape : {Filled, Outlined, Disc})
        for (size_t written : WritesOnEmptyCanvases(
                 [&](const CCanvas& c) { shape(c, 4, 4, 3, 3, kInk, CBlendMode::None); }))
            EXPECT_EQ(written, 0u);
}

} // namespace
