#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "ShapeReference.h"
#include <circlebench/Raster.h>
#include "raster/ShortLine.h"
#include "raster/Stores.h"

using namespace circlebench::detail;

namespace {

PixelSet ReferenceLine(int w, int h, int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    PixelSet lit;
    ForEachLinePixel(w, h, x0, y0, x1, y1, [&](int x, int y) { lit.insert({x, y}); });
    return lit;
}

using Draw = void (*)(const CCanvas&, int, int, int, int, CColor);

PixelSet Drawn(Draw draw, int w, int h, int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    Canvas canvas(w, h);
    draw(canvas, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
         static_cast<int>(y1), kInk);
    return canvas.Lit();
}

PixelSet Range(int x0, int y0, int x1, int y1) // every pixel of the inclusive box
{
    PixelSet out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.insert({x, y});
    return out;
}

TEST(DrawLine, KnownLines)
{
    struct Case {
        int x0, y0, x1, y1;
        PixelSet pixels;
    };
    const Case cases[] = {
        {3, 3, 3, 3, {}},
        {0, 0, 1, 0, {{0, 0}, {1, 0}}},
        {0, 0, 0, 1, {{0, 0}, {0, 1}}},
        {0, 0, 1, 1, {{0, 0}, {1, 1}}},
        {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
        {2, 1, 0, 0, {{2, 1}, {1, 0}, {0, 0}}}, // the tie goes the other way
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {1, 0, 0, 2, {{1, 0}, {0, 1}, {0, 2}}}, // y-major: the tie moves x on at once
        {0, 2, 1, 0, {{0, 2}, {1, 1}, {1, 0}}},
        {5, 5, 8, 8, {{5, 5}, {6, 6}, {7, 7}, {8, 8}}},
        {5, 5, 2, 8, {{5, 5}, {4, 6}, {3, 7}, {2, 8}}},
        {5, 5, 8, 2, {{5, 5}, {6, 4}, {7, 3}, {8, 2}}},
        {5, 5, 2, 2, {{5, 5}, {4, 4}, {3, 3}, {2, 2}}},
        {7, 4, 2, 4, Range(2, 4, 7, 4)},
        {6, 9, 6, 1, Range(6, 1, 6, 9)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Drawn(DrawLine, 16, 16, k.x0, k.y0, k.x1, k.y1), k.pixels)
            << "line (" << k.x0 << ", " << k.y0 << ") -> (" << k.x1 << ", " << k.y1 << ")";
}

// Lines whose ends sit on, or one past, the framebuffer's last column and row:
// the in-frame fast path must take only the first kind.
TEST(DrawLine, EndsOnAndJustPastTheEdges)
{
    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {0, 0, 16, 3},  {0, 0, 15, 3},  {16, 3, 0, 0},  {0, 0, 3, 16},  {0, 0, 3, 15},
        {15, 15, 0, 0}, {0, 15, 16, 9}, {-1, 0, 15, 4}, {0, -1, 4, 15}, {15, 0, 0, 16},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Drawn(DrawLine, 16, 16, k.x0, k.y0, k.x1, k.y1),
                  ReferenceLine(16, 16, k.x0, k.y0, k.x1, k.y1))
            << "line (" << k.x0 << ", " << k.y0 << ") -> (" << k.x1 << ", " << k.y1 << ")";
}

TEST(DrawLine, RandomLinesInsideMatchTheClosedForm)
{
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> xs(0, 119), ys(0, 89);
    for (int i = 0; i < 2000; ++i) {
        const int x0 = xs(rng), y0 = ys(rng), x1 = xs(rng), y1 = ys(rng);
        const PixelSet lit = Drawn(DrawLine, 120, 90, x0, y0, x1, y1);
        ASSERT_EQ(lit, ReferenceLine(120, 90, x0, y0, x1, y1))
            << "line (" << x0 << ", " << y0 << ") -> (" << x1 << ", " << y1 << ")";
    }
}

// Every line from one point to each point within 33 pixels of it, in every
// direction: the short lines' walk, the longest of them and the first lines
// past it, against the same closed form.
TEST(DrawLine, EveryShortLineMatchesTheClosedForm)
{
    const int x0 = 34, y0 = 34;
    for (int y1 = y0 - 33; y1 <= y0 + 33; ++y1)
        for (int x1 = x0 - 33; x1 <= x0 + 33; ++x1)
            ASSERT_EQ(Drawn(DrawLine, 69, 69, x0, y0, x1, y1),
                      ReferenceLine(69, 69, x0, y0, x1, y1))
                << "line (" << x0 << ", " << y0 << ") -> (" << x1 << ", " << y1 << ")";
}

// Every short line on a 4 x 6 canvas, walked at compile time, where forming a
// pointer outside the buffer is an error even if nothing is stored through it:
// the walk must not step on past a line's last pixel.
constexpr bool ShortLinesStayInTheirBuffer()
{
    constexpr int w = 4, h = 6;
    for (int from = 0; from < w * h; ++from)
        for (int to = 0; to < w * h; ++to) {
            const int x0 = from % w, y0 = from / w, x1 = to % w, y1 = to / w;
            const int64_t adx = x1 > x0 ? x1 - x0 : x0 - x1, ady = y1 > y0 ? y1 - y0 : y0 - y1;
            const ptrdiff_t xStep = x1 < x0 ? -1 : 1, yStep = y1 < y0 ? -w : w;
            CColor px[w * h]{};
            CColor* start = px + y0 * w + x0;
            if (adx >= ady && adx > 0)
                ShortLine(start, adx, ady, xStep, yStep, CColor(0xffffffffu));
            else if (ady > adx)
                ShortLine(start, ady, adx, yStep, xStep, CColor(0xffffffffu));
        }
    return true;
}
static_assert(ShortLinesStayInTheirBuffer(), "a short line's walk leaves its buffer");

// Each routine on a framebuffer that the shape crosses must draw exactly what the
// shape, drawn whole on a larger canvas, leaves inside the framebuffer's window.
TEST(Clipping, ShapesCrossingTheEdgeMatchTheWholeShapeCropped)
{
    const int margin = 120;
    std::mt19937 rng(5);
    struct Size {
        int w, h, shapes;
    };
    for (const Size size : {Size{60, 40, 1500}, Size{1, 40, 300}, Size{60, 1, 300}})
        for (Draw draw : {Draw(DrawLine), Draw(DrawRect), Draw(FillRect)}) {
            const int w = size.w, h = size.h;
            std::uniform_int_distribution<int> xs(-margin, w + margin - 1),
                ys(-margin, h + margin - 1);
            for (int i = 0; i < size.shapes; ++i) {
                const int x0 = xs(rng), y0 = ys(rng), x1 = xs(rng), y1 = ys(rng);
                const PixelSet whole = Drawn(draw, w + 2 * margin, h + 2 * margin, x0 + margin,
                                             y0 + margin, x1 + margin, y1 + margin);
                ASSERT_EQ(Drawn(draw, w, h, x0, y0, x1, y1), Crop(whole, margin, margin, w, h))
                    << (draw == Draw(DrawLine)   ? "line"
                        : draw == Draw(DrawRect) ? "rect"
                                                 : "fill")
                    << " on " << w << " x " << h << " (" << x0 << ", " << y0 << ") -> (" << x1
                    << ", " << y1 << ")";
            }
        }
}

// Clipped lines whose set-up meets its own edges, on canvases of a few pixels,
// where one pixel more or less is the whole answer: the first visible minor
// offset equal to the minor extent, set-up products whose low halves carry
// into the high ones, and a walk entering or leaving at a tie.
TEST(DrawLine, ClippingSetUpAtItsEdges)
{
    struct Case {
        int w, h, x0, y0, x1, y1;
        Pixel lit; // one pixel the line must light
    };
    const Case cases[] = {
        {1, 1, -2, -1, 0, 0, {0, 0}},
        {1, 1, 0, 0, -2, -1, {0, 0}},
        {1, 1, -1, -2, 0, 0, {0, 0}},
        {1, 2, INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX, {0, 0}},
        {2, 1, INT_MIN + 1, INT_MIN, INT_MAX, INT_MAX, {0, 0}},
        // da = 4 >= 2 db + 1 with db = 1: step 2 is a tie (2 * 2 * 1 + 4 = 8 =
        // 2 da), and the minor axis moves there. Entering at the tie, either
        // way round, and leaving just before it; the far end visible.
        {5, 1, 0, -1, 4, 0, {2, 0}},
        {1, 5, -1, 0, 0, 4, {0, 2}},
        {5, 1, 4, 0, 0, -1, {3, 0}},
    };
    for (const Case& k : cases) {
        const PixelSet drawn = Drawn(DrawLine, k.w, k.h, k.x0, k.y0, k.x1, k.y1);
        EXPECT_EQ(drawn.count(k.lit), 1u) << "(" << k.x0 << ", " << k.y0 << ") to (" << k.x1 << ", "
                                          << k.y1 << ") on " << k.w << " x " << k.h;
        EXPECT_EQ(drawn, ReferenceLine(k.w, k.h, k.x0, k.y0, k.x1, k.y1))
            << "(" << k.x0 << ", " << k.y0 << ") to (" << k.x1 << ", " << k.y1 << ")";
    }
}

TEST(DrawLine, ExtremeCoordinatesDrawExactlyTheVisiblePart)
{
    struct Case {
        int x0, y0, x1, y1;
    };
    std::vector<Case> cases = {
        {INT_MIN, 0, INT_MAX, 479},           {INT_MAX, 479, INT_MIN, 0},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
        {INT_MIN, 240, INT_MAX, 240},         {320, INT_MIN, 320, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MAX}, {0, 0, INT_MAX, 1},
        {-1, -1, INT_MAX, INT_MAX - 1},       {639, 479, INT_MIN, INT_MIN + 7},
    };
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX), near(-2000, 2500);
    for (int i = 0; i < 300; ++i) {
        // Far ends on either side, so that many of them cross the framebuffer.
        const bool steep = i % 2 == 0;
        const int a = any(rng) / 2 - (1 << 29), b = any(rng) / 2 + (1 << 29);
        cases.push_back(steep ? Case{near(rng), a, near(rng), b}
                              : Case{a, near(rng), b, near(rng)});
        cases.push_back({any(rng), any(rng), any(rng), any(rng)});
    }
    for (const Case& k : cases)
        ASSERT_EQ(Drawn(DrawLine, 640, 480, k.x0, k.y0, k.x1, k.y1),
                  ReferenceLine(640, 480, k.x0, k.y0, k.x1, k.y1))
            << "line (" << k.x0 << ", " << k.y0 << ") -> (" << k.x1 << ", " << k.y1 << ")";
}

TEST(DrawRect, KnownOutlines)
{
    struct Case {
        int x0, y0, x1, y1;
        PixelSet pixels;
    };
    PixelSet square = Range(0, 0, 10, 0);
    for (const Pixel& p : Range(0, 10, 10, 10))
        square.insert(p);
    for (const Pixel& p : Range(0, 1, 0, 9))
        square.insert(p);
    for (const Pixel& p : Range(10, 1, 10, 9))
        square.insert(p);
    PixelSet sides = Range(10, 6, 10, 9);
    for (const Pixel& p : Range(5, 6, 5, 9))
        sides.insert(p);
    PixelSet rows = Range(5, 5, 10, 5);
    for (const Pixel& p : Range(5, 10, 10, 10))
        rows.insert(p);
    const Case cases[] = {
        {0, 0, 10, 10, square},
        {5, 5, 5, 5, {{5, 5}}},
        {5, 5, 10, 5, Range(5, 5, 10, 5)},
        {10, 5, 5, 10, sides},
        {5, 10, 10, 5, rows},
        {10, 10, 5, 5, {}},
        {5, 5, 5, 10, Range(5, 5, 5, 10)},
    };
    EXPECT_EQ(square.size(), 40u);
    for (const Case& k : cases)
        EXPECT_EQ(Drawn(DrawRect, 16, 16, k.x0, k.y0, k.x1, k.y1), k.pixels)
            << "rect (" << k.x0 << ", " << k.y0 << ", " << k.x1 << ", " << k.y1 << ")";
}

// Columns are drawn a block of rows at a time, and an outline's two sides
// together: heights on either side of each block's end, vertical lines both
// ways, and sides in one column, in one cache line, in neighbouring lines and
// far apart, either way round.
TEST(Columns, EveryHeightAroundTheBlocksAndEveryGap)
{
    const int w = 200, h = 140;
    // Around one and two of each block of rows, for a column and for an
    // outline's two sides (two rows shorter than the outline), wherever the
    // blocks are short enough to end inside the canvas.
    std::set<int> heights = {1, 2, 3, 97, h};
    for (const int64_t block : {kColumnRows, kPairRows})
        for (const int64_t blocks : {1, 2})
            for (const int64_t extra : {-1, 0, 1, 2, 3})
                if (block <= h && blocks * block + extra >= 1 && blocks * block + extra <= h)
                    heights.insert(static_cast<int>(blocks * block + extra));
    for (const int height : heights) {
        const int y0 = 0, y1 = height - 1;
        ASSERT_EQ(Drawn(DrawLine, w, h, 7, y0, 7, y1), ReferenceLine(w, h, 7, y0, 7, y1))
            << "line down, height " << height;
        ASSERT_EQ(Drawn(DrawLine, w, h, 7, y1, 7, y0), ReferenceLine(w, h, 7, y1, 7, y0))
            << "line up, height " << height;
        for (const int gap : {0, 1, 2, 15, 16, 17, 100, 199})
            for (const bool swapped : {false, true}) {
                const int left = w - 1 - gap, right = w - 1;
                const int x0 = swapped ? right : left, x1 = swapped ? left : right;
                PixelSet expected;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        if (OnOutline(x0, y0, x1, y1, x, y))
                            expected.insert({x, y});
                ASSERT_EQ(Drawn(DrawRect, w, h, x0, y0, x1, y1), expected)
                    << "rect (" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << ")";
            }
    }
}

TEST(FillRect, FillsTheHalfOpenBox)
{
    struct Case {
        int x0, y0, x1, y1;
        PixelSet pixels;
    };
    const Case cases[] = {
        {0, 0, 10, 10, Range(0, 0, 9, 9)},
        {5, 5, 5, 10, {}},
        {5, 5, 10, 5, {}},
        {5, 5, 6, 6, {{5, 5}}},
        {10, 10, 5, 5, {}},
        {3, 4, 7, 6, Range(3, 4, 6, 5)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Drawn(FillRect, 16, 16, k.x0, k.y0, k.x1, k.y1), k.pixels)
            << "fill (" << k.x0 << ", " << k.y0 << ", " << k.x1 << ", " << k.y1 << ")";
}

// Narrow rectangles take a path of their own, of stores that overlap: every
// width up to past that path's limit, at both edges and inside, on a canvas
// whose guards show a store beside the box.
TEST(FillRect, EveryNarrowWidthFillsExactlyItsBox)
{
    const int w = 24, h = 5;
    for (int width = 1; width <= 18; ++width) {
        for (int x0 : {0, 3, w - width}) {
            for (const auto& rows : {std::make_pair(0, h), std::make_pair(2, 3)}) {
                Canvas canvas(w, h);
                FillRect(canvas, x0, rows.first, x0 + width, rows.second, kInk);
                EXPECT_EQ(canvas.Lit(), Range(x0, rows.first, x0 + width - 1, rows.second - 1))
                    << "width " << width << " at x " << x0 << ", rows " << rows.first << ".."
                    << rows.second - 1;
            }
        }
    }
}

TEST(Clipping, RectanglesWithExtremeCorners)
{
    const PixelSet all = Range(0, 0, 639, 479);
    EXPECT_EQ(Drawn(FillRect, 640, 480, INT_MIN, INT_MIN, INT_MAX, INT_MAX), all);
    EXPECT_EQ(Drawn(FillRect, 640, 480, INT_MAX, INT_MAX, INT_MIN, INT_MIN), PixelSet{});
    EXPECT_EQ(Drawn(DrawRect, 640, 480, INT_MIN, INT_MIN, INT_MAX, INT_MAX), PixelSet{});
    EXPECT_EQ(Drawn(DrawRect, 640, 480, INT_MAX, INT_MAX, INT_MIN, INT_MIN), PixelSet{});

    PixelSet corner = Range(0, 5, 5, 5); // the visible part of (-5, -5) .. (5, 5)
    for (const Pixel& p : Range(5, 0, 5, 4))
        corner.insert(p);
    EXPECT_EQ(Drawn(DrawRect, 640, 480, -5, -5, 5, 5), corner);

    PixelSet sides = Range(0, 0, 0, 479); // x0 = 0 and x1 = 639 run the full height
    for (const Pixel& p : Range(639, 0, 639, 479))
        sides.insert(p);
    EXPECT_EQ(Drawn(DrawRect, 640, 480, 0, INT_MIN, 639, INT_MAX), sides);
}

TEST(Clipping, AnEmptyCanvasIsLeftAlone)
{
    const std::vector<size_t> written = WritesOnEmptyCanvases([](const CCanvas& canvas) {
        DrawLine(canvas, 0, 0, 3, 3, kInk);
        DrawLine(canvas, 0, 2, 7, 2, kInk);
        DrawLine(canvas, 2, 0, 2, 7, kInk);
        DrawLine(canvas, 0, 0, 7, 3, kInk);
        DrawRect(canvas, 0, 0, 3, 3, kInk);
        FillRect(canvas, 0, 0, 3, 3, kInk);
    });
    EXPECT_EQ(written, std::vector<size_t>(4, 0))
        << "no pixels, no columns, no rows, a stride below the width";
}

} // namespace
