#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "Canvas.h"
#include "ShapeReference.h"
#include <circlebench/Raster.h>

namespace {

PixelSet ReferenceCircle(int w, int h, int64_t cx, int64_t cy, int64_t r)
{
    PixelSet lit;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            if (OnMidpointCircle(cx, cy, r, px, py))
                lit.insert({px, py});
    return lit;
}

PixelSet Offsets(const PixelSet& lit, int cx, int cy)
{
    PixelSet out;
    for (const Pixel& p : lit)
        out.insert({p.first - cx, p.second - cy});
    return out;
}

TEST(DrawCircle, SmallRadiiDrawTheKnownShapes)
{
    struct Case {
        int radius;
        PixelSet offsets; // from the centre
    };
    const Case cases[] = {
        {-1, {}},
        {INT_MIN, {}},
        {0, {{0, 0}}},
        {1, {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}},
        {2,
         {{2, 0},
          {-2, 0},
          {0, 2},
          {0, -2},
          {1, 2},
          {-1, 2},
          {1, -2},
          {-1, -2},
          {2, 1},
          {-2, 1},
          {2, -1},
          {-2, -1}}},
    };
    for (const Case& k : cases) {
        Canvas canvas(32, 32);
        DrawCircle(canvas, 10, 10, k.radius, kInk);
        EXPECT_EQ(Offsets(canvas.Lit(), 10, 10), k.offsets) << "radius " << k.radius;
    }
}

TEST(DrawCircle, BenchmarkCircleSetsExactly848WhitePixels)
{
    Canvas canvas(640, 480);
    DrawCircle(canvas, 320, 240, 150, kInk);
    const PixelSet lit = canvas.Lit();
    EXPECT_EQ(lit.size(), 848u);
    EXPECT_EQ(lit, ReferenceCircle(640, 480, 320, 240, 150));
    for (const Pixel& p : lit)
        EXPECT_EQ(canvas.At(p.first, p.second), kInkWord);
}

TEST(DrawCircle, RandomCirclesInsideMatchTheReference)
{
    std::mt19937 rng(1234);
    for (int i = 0; i < 300; ++i) {
        const int r = std::uniform_int_distribution<int>(0, 90)(rng);
        const int cx = std::uniform_int_distribution<int>(r, 199 - r)(rng);
        const int cy = std::uniform_int_distribution<int>(r, 189 - r)(rng);
        Canvas canvas(200, 190);
        DrawCircle(canvas, cx, cy, r, kInk);
        ASSERT_EQ(canvas.Lit(), ReferenceCircle(200, 190, cx, cy, r))
            << "circle (" << cx << ", " << cy << ") r " << r;
    }
}

// Every radius up to 130, each on a canvas it fills exactly, so that its
// outermost rows and columns are the canvas's edges: the inside path's steps in
// pairs and its last steps one at a time, for every length the last run takes,
// with nothing written past the framebuffer (the sanitizer build checks that).
TEST(DrawCircle, EveryRadiusFillingItsCanvasMatchesTheReference)
{
    for (int r = 0; r <= 130; ++r) {
        const int side = 2 * r + 1;
        Canvas canvas(side, side);
        DrawCircle(canvas, r, r, r, kInk);
        ASSERT_EQ(canvas.Lit(), ReferenceCircle(side, side, r, r, r)) << "radius " << r;
    }
}

// A circle crossing the edge must draw exactly what the same circle, drawn whole
// on a larger canvas, leaves inside the framebuffer's window onto it.
TEST(DrawCircle, ClippedCirclesMatchTheUnclippedCircleCropped)
{
    const int w = 160, h = 120, margin = 400;
    std::mt19937 rng(99);
    for (int i = 0; i < 300; ++i) {
        const int r = std::uniform_int_distribution<int>(0, 360)(rng);
        const int cx = std::uniform_int_distribution<int>(-r - 5, w + r + 5)(rng);
        const int cy = std::uniform_int_distribution<int>(-r - 5, h + r + 5)(rng);

        PixelSet whole;
        {
            Canvas big(w + 2 * margin, h + 2 * margin);
            DrawCircle(big, cx + margin, cy + margin, r, kInk);
            whole = big.Lit();
        }
        Canvas canvas(w, h);
        DrawCircle(canvas, cx, cy, r, kInk);
        ASSERT_EQ(canvas.Lit(), Crop(whole, margin, margin, w, h))
            << "circle (" << cx << ", " << cy << ") r " << r;
    }
}

// The reference's shortcuts (64-bit sums, and doubles far from the circle)
// must answer as its digits do: on the circle, just off it and far off it, for
// radii of every size up to the largest an int can give.
TEST(MidpointReference, ShortcutsAgreeWithTheDigits)
{
    std::mt19937_64 rng(17);
    for (int i = 0; i < 30000; ++i) {
        // Every magnitude up to INT_MAX, and INT_MAX itself often.
        const uint64_t r =
            i % 3 == 0 ? INT_MAX - rng() % 4 : (rng() & ((uint64_t{2} << (rng() % 31)) - 1)) + 1;
        // An x in the first octant, then a y on the circle for it (from the
        // doubles, so exact or off by one) moved by a little or a lot.
        const uint64_t x = rng() % (r * 3 / 4 + 1);
        const double onCircle = std::sqrt(static_cast<double>(r) * static_cast<double>(r) -
                                          static_cast<double>(x) * static_cast<double>(x));
        const int64_t shifts[] = {-2,
                                  -1,
                                  0,
                                  1,
                                  2,
                                  static_cast<int64_t>(rng() % 1000) - 500,
                                  static_cast<int64_t>(rng() % (uint64_t{1} << 32))};
        const int64_t y0 = static_cast<int64_t>(onCircle) + shifts[i % 7];
        if (y0 < static_cast<int64_t>(x))
            continue;
        const auto y = static_cast<uint64_t>(y0);
        ASSERT_EQ(OnMidpointOctant(x, y, r), OnMidpointOctantByDigits(x, y, r))
            << "x " << x << " y " << y << " r " << r;
    }
}

TEST(DrawCircle, HugeCirclesDrawExactlyTheirVisibleArc)
{
    EXPECT_TRUE(OnMidpointCircle(INT_MAX, 240, INT_MAX - 1, 1, 0));
    {
        Canvas canvas(640, 480);
        DrawCircle(canvas, INT_MAX, 240, INT_MAX - 1, kInk);
        PixelSet column;
        for (int y = 0; y < 480; ++y)
            column.insert({1, y});
        EXPECT_EQ(canvas.Lit(), column);
    }

    struct Case {
        int cx, cy, r;
    };
    const Case cases[] = {
        {-1000000000, -1000000000, 1414213562}, // arc through the corner near the diagonal
        {320, INT_MAX, INT_MAX - 240},          // the top of the circle is row 240
        {INT_MIN, INT_MIN, INT_MAX},            // too far away to reach
        {320, 240, INT_MAX},                    // the framebuffer sits inside the ring
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 0, INT_MAX},
        {-5, -5, 1000},
        {700, -300, 550},
        // sqrt in double precision rounds up here; the integer root must not.
        {-899999680, -30000, 900000000},
    };
    for (const Case& k : cases) {
        Canvas canvas(640, 480);
        DrawCircle(canvas, k.cx, k.cy, k.r, kInk);
        EXPECT_EQ(canvas.Lit(), ReferenceCircle(640, 480, k.cx, k.cy, k.r))
            << "circle (" << k.cx << ", " << k.cy << ") r " << k.r;
    }

    std::mt19937 rng(7);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    for (int i = 0; i < 40; ++i) {
        // Put a point of the framebuffer on the circle so that something shows.
        const int cx = any(rng) / 2, cy = any(rng) / 2;
        const double dx = 320.0 - cx, dy = 240.0 - cy;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r > INT_MAX)
            continue;
        Canvas canvas(640, 480);
        DrawCircle(canvas, cx, cy, static_cast<int>(r), kInk);
        ASSERT_EQ(canvas.Lit(), ReferenceCircle(640, 480, cx, cy, static_cast<int>(r)))
            << "circle (" << cx << ", " << cy << ") r " << static_cast<int>(r);
    }
}

// Framebuffers that sit just inside or just outside the ring of a circle that
// surrounds them: the early return for a framebuffer inside the ring must not
// swallow a corner that the circle touches.
TEST(DrawCircle, TinyFramebuffersAtTheRingsInnerEdge)
{
    struct Case {
        int w, h, cx, cy, r;
    };
    const Case cases[] = {
        {1, 1, -2, -2, 3}, {1, 1, -2, -2, 2}, {1, 1, 3, 3, 4}, {2, 1, -3, 0, 3},
        {1, 3, 0, -4, 5},  {3, 3, 5, 5, 7},   {1, 1, 0, 0, 1}, {1, 1, -1, -1, 1},
    };
    for (const Case& k : cases) {
        Canvas canvas(k.w, k.h);
        DrawCircle(canvas, k.cx, k.cy, k.r, kInk);
        EXPECT_EQ(canvas.Lit(), ReferenceCircle(k.w, k.h, k.cx, k.cy, k.r))
            << "circle (" << k.cx << ", " << k.cy << ") r " << k.r << " on " << k.w << " x " << k.h;
    }
}

// Whether a circle is drawn whole or clipped turns on its box meeting the
// framebuffer's edges: a box that ends exactly on the last column or row is
// whole, one pixel further is not. Each edge, both sides of the line, on
// framebuffers down to one pixel thin; a store past the end shows in the guards.
TEST(DrawCircle, BoxesEndingOnAndJustPastEachEdge)
{
    const struct {
        int w, h;
    } sizes[] = {{26, 1}, {1, 26}, {1, 1}, {7, 5}, {40, 40}};
    for (const auto& size : sizes) {
        for (int r : {0, 1, 2, 3, 9}) {
            for (int past : {0, 1}) { // 0: the box ends on the edge; 1: one pixel beyond
                const int mid = size.w / 2, midY = size.h / 2;
                const int cases[4][2] = {
                    {r - past, midY},              // left edge
                    {size.w - 1 - r + past, midY}, // right edge
                    {mid, r - past},               // top edge
                    {mid, size.h - 1 - r + past},  // bottom edge
                };
                for (const auto& c : cases) {
                    Canvas canvas(size.w, size.h);
                    DrawCircle(canvas, c[0], c[1], r, kInk);
                    EXPECT_EQ(canvas.Lit(), ReferenceCircle(size.w, size.h, c[0], c[1], r))
                        << "circle (" << c[0] << ", " << c[1] << ") r " << r << " on " << size.w
                        << " x " << size.h;
                }
            }
        }
    }
}

TEST(DrawCircle, AnEmptyCanvasIsLeftAlone)
{
    const std::vector<size_t> written = WritesOnEmptyCanvases([](const CCanvas& canvas) {
        DrawCircle(canvas, 3, 3, 2, kInk);
        DrawCircle(canvas, 100, 100, 50, kInk);
    });
    EXPECT_EQ(written, std::vector<size_t>(4, 0))
        << "no pixels, no columns, no rows, a stride below the width";
}

} // namespace
