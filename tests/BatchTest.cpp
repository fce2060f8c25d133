// The batch calls: each draws exactly what the same single calls draw, shape by
// shape, on a table of shapes that covers every path a single call can take
// (small and large circles, rows, columns, diagonals, short and long lines,
// shapes crossing every edge, ends at the ints' limits), and nothing at all
// for an empty batch, a null array or a canvas with nothing to draw into.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#define CIRCLEBENCH_TEST_SPARSE 1
#endif

#include "Canvas.h"
#include <circlebench/Raster.h>

namespace {

constexpr int kW = 48, kH = 32;

const std::vector<CCircle> kCircles = {
    {20, 15, 0},     {20, 15, 1},          {5, 5, 4},
    {24, 16, 8},     {24, 16, 9},          {24, 16, 15},
    {0, 0, 5},       {47, 31, 3},          {-3, 10, 6},
    {50, 10, 4},     {24, 16, 40},         {24, -20, 30},
    {24, 16, -1},    {INT_MIN, 0, 7},      {INT_MAX, INT_MAX, INT_MAX},
    {0, 0, INT_MAX}, {24, 16, 2000000000}, {10, 30, 2},
};

const std::vector<CLine> kLines = {
    {3, 3, 3, 3},
    {1, 2, 9, 5},
    {9, 5, 1, 2},
    {2, 1, 0, 0},
    {4, 4, 7, 20},
    {0, 7, 47, 7},
    {47, 9, 0, 9},
    {5, 0, 5, 31},
    {6, 31, 6, 0},
    {0, 0, 31, 31},
    {40, 1, 10, 31},
    {0, 0, 47, 13},
    {-10, -5, 60, 40},
    {50, 3, -4, 20},
    {20, -100, 22, 100},
    {INT_MIN, 0, INT_MAX, 31},
    {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    {10, 10, 42, 11},
    {10, 10, 43, 11},
    {12, 16, 12, 17},
};

const std::vector<CPoint> kPoints = {
    {0, 0},  {47, 31}, {20, 10},           {20, 10},     {-1, 5}, {48, 5},
    {5, -1}, {5, 32},  {INT_MIN, INT_MIN}, {INT_MAX, 0}, {47, 0}, {0, 31},
    {1, 1},  {42, 27}, {30, 20},           {7, 3},       {8, 3},
};

// Runs batch(canvas) and single(canvas) on fresh w x h canvases and expects
// the same picture; Canvas's own checks catch a store outside the framebuffer.
template <typename Batch, typename Single>
void ExpectSame(Batch batch, Single single, int w = kW, int h = kH)
{
    Canvas byBatch(w, h), bySingle(w, h);
    batch(byBatch);
    single(bySingle);
    EXPECT_EQ(byBatch.Lit(), bySingle.Lit());
}

TEST(Batch, DrawsWhatTheSingleCallsDraw)
{
    // The whole table at once, and each shape as a batch of one.
    ExpectSame([](const CCanvas& c) { DrawCircles(c, kCircles.data(), kCircles.size(), kInk); },
               [](const CCanvas& c) {
                   for (const CCircle& k : kCircles)
                       DrawCircle(c, k.cx, k.cy, k.radius, kInk);
               });
    for (const CCircle& k : kCircles) {
        SCOPED_TRACE(testing::Message() << "circle " << k.cx << ", " << k.cy << ", r " << k.radius);
        ExpectSame([&](const CCanvas& c) { DrawCircles(c, &k, 1, kInk); },
                   [&](const CCanvas& c) { DrawCircle(c, k.cx, k.cy, k.radius, kInk); });
    }
    ExpectSame([](const CCanvas& c) { DrawLines(c, kLines.data(), kLines.size(), kInk); },
               [](const CCanvas& c) {
                   for (const CLine& k : kLines)
                       DrawLine(c, k.x0, k.y0, k.x1, k.y1, kInk);
               });
    for (const CLine& k : kLines) {
        SCOPED_TRACE(testing::Message()
                     << "line " << k.x0 << ", " << k.y0 << " to " << k.x1 << ", " << k.y1);
        ExpectSame([&](const CCanvas& c) { DrawLines(c, &k, 1, kInk); },
                   [&](const CCanvas& c) { DrawLine(c, k.x0, k.y0, k.x1, k.y1, kInk); });
    }
}

// Short lines inside the canvas, in every direction and length up to just past
// the short ones' limit, many to a batch: where the processor allows, they are
// drawn sixteen or four at a time, a group falling back to smaller groups or
// single lines when one of its lines is long, a row or crosses the edge (the
// lengths 33 and rows do that here, in a different place of each group), or
// when its lengths are far apart. Each line of a batch has a square of the
// canvas to itself, so that no line's pixels hide a wrong pixel of another;
// 21 to a batch makes a group of sixteen, one of four and a single line.
TEST(Batch, ShortLinesInsideDrawWhatTheSingleCallsDraw)
{
    constexpr int kCell = 72, kAcross = 5, kBatch = 21;
    std::vector<CLine> lines;
    for (int dy = -33; dy <= 33; ++dy)
        for (int dx = -33; dx <= 33; ++dx)
            if (dx % 3 == 0 || dy % 3 == 0 || (dx > -10 && dx < 10 && dy > -10 && dy < 10)) {
                const int cell = static_cast<int>(lines.size() % kBatch);
                const int x = 34 + (dx * 7 + dy * 3) % 5 + cell % kAcross * kCell;
                const int y = 34 + (dx * 2 + dy * 5) % 5 + cell / kAcross * kCell;
                lines.push_back({x, y, x + dx, y + dy});
            }
    for (size_t first = 0; first < lines.size(); first += kBatch) {
        const size_t n = std::min<size_t>(kBatch, lines.size() - first);
        SCOPED_TRACE(testing::Message() << "lines " << first << " to " << first + n - 1);
        Canvas byBatch(kCell * kAcross, kCell * kAcross),
            bySingle(kCell * kAcross, kCell * kAcross);
        DrawLines(byBatch, lines.data() + first, n, kInk);
        for (size_t i = first; i < first + n; ++i)
            DrawLine(bySingle, lines[i].x0, lines[i].y0, lines[i].x1, lines[i].y1, kInk);
        EXPECT_EQ(byBatch.Lit(), bySingle.Lit());
    }
}

// Short lines in a full group, one of them with an end on an edge's last row
// or column, or one past it, wherever it is in the group: a line with an end
// off the canvas is the single path's, which clips it, while the others, and
// the edge line when it is inside, may be drawn sixteen or four at a time.
// On a part of a larger image, whose rows are further apart than it is wide:
// a wrong row step, or a pixel one past the part's edge, shows in the image.
TEST(Batch, ALineOnOrJustPastAnEdgeIsDrawnAsAloneWhereverItIsInItsGroup)
{
    constexpr int kMargin = 4;
    const std::vector<CLine> edge = {
        {10, kH - 3, 13, kH},     {10, kH - 3, 13, kH - 1}, {10, kH, 13, kH - 2},
        {10, -1, 13, 1},          {10, 0, 13, 2},           {kW - 3, 10, kW, 12},
        {kW - 4, 10, kW - 1, 12}, {kW, 10, kW - 3, 12},     {-1, 10, 2, 12},
        {0, 10, 3, 12},           {2, 12, -1, 10},          {13, 1, 10, -1},
    };
    for (const size_t lanes : {size_t{16}, size_t{4}})
        for (size_t k = 0; k < lanes; ++k)
            for (const CLine& e : edge) {
                std::vector<CLine> lines;
                for (size_t i = 0; i < lanes; ++i) {
                    const int x = 4 + static_cast<int>(i % 8) * 5,
                              y = 4 + static_cast<int>(i / 8) * 8;
                    lines.push_back({x, y, x + 3, y + 2});
                }
                lines[k] = e;
                SCOPED_TRACE(testing::Message() << "line " << k << " of " << lanes << ": " << e.x0
                                                << ", " << e.y0 << " to " << e.x1 << ", " << e.y1);
                Canvas byBatch(kW + 2 * kMargin, kH + 2 * kMargin),
                    bySingle(kW + 2 * kMargin, kH + 2 * kMargin);
                const auto part = [](const CCanvas& whole) {
                    return CCanvas{whole.pixels + kMargin * whole.stride + kMargin, kW, kH,
                                   whole.stride};
                };
                DrawLines(part(byBatch), lines.data(), lines.size(), kInk);
                for (const CLine& l : lines)
                    DrawLine(part(bySingle), l.x0, l.y0, l.x1, l.y1, kInk);
                EXPECT_EQ(byBatch.Lit(), bySingle.Lit());
            }
}

// Canvases whose last pixel is past 2^32 words from the first, which the
// grouped paths must leave to the paths that work in 64 bits: a few rows far
// apart in a sparse mapping, of which only the rows' pages are ever touched.
// Where a stride of 2^30 and of INT_MAX both pass 2^32, dividing by the width
// instead of the stride would not.
TEST(Batch, CanvasesPastFourGigapixelsAreDrawnWhereTheirRowsAre)
{
#if !defined(CIRCLEBENCH_TEST_SPARSE)
    GTEST_SKIP() << "no mmap here to build a sparse canvas";
#else
    if (sizeof(void*) < 8)
        GTEST_SKIP() << "a 32-bit address space cannot map a canvas past 2^32 pixels";
    struct Sparse {
        int w, h, stride;
    };
    for (const Sparse k : {Sparse{64, 6, 1 << 30}, Sparse{1000, 3, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << k.w << " x " << k.h << " at stride " << k.stride);
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const size_t words = static_cast<size_t>(k.h - 1) * k.stride + k.w;
        const size_t bytes = (words * sizeof(CColor) + page - 1) / page * page;
        void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        ASSERT_NE(map, MAP_FAILED) << "cannot map " << bytes << " bytes without reserving them";
        const CCanvas sparse{static_cast<CColor*>(map), k.w, k.h, k.stride};

        // Sixteen points and sixteen lines to a group, reaching every row.
        std::vector<CPoint> points;
        std::vector<CLine> lines;
        for (int i = 0; i < 48; ++i) {
            points.push_back({(i * 37) % k.w, i % k.h});
            const int x = 2 + (i * 13) % (k.w - 4);
            lines.push_back({x, 0, x + 1 + i % 2, k.h - 1});
        }
        DrawPoints(sparse, points.data(), points.size(), kInk);
        DrawLines(sparse, lines.data(), lines.size(), kInk);

        Canvas want(k.w, k.h);
        for (const CPoint& p : points)
            FillRect(want, p.x, p.y, p.x + 1, p.y + 1, kInk);
        for (const CLine& l : lines)
            DrawLine(want, l.x0, l.y0, l.x1, l.y1, kInk);
        PixelSet lit;
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x)
                if (sparse.pixels[static_cast<size_t>(y) * k.stride + x].Argb() != 0)
                    lit.insert({x, y});
        EXPECT_EQ(lit, want.Lit());

        // The pages in memory are the rows' pages, and no others.
        std::vector<unsigned char> resident(bytes / page);
        ASSERT_EQ(mincore(map, bytes, resident.data()), 0);
        size_t strays = 0;
        for (size_t i = 0; i < resident.size(); ++i) {
            const size_t word = i * page / sizeof(CColor);
            const size_t row = word / k.stride, end = (i + 1) * page / sizeof(CColor);
            const bool rowHere = row * k.stride + k.w > word ||
                                 (row + 1 < static_cast<size_t>(k.h) && (row + 1) * k.stride < end);
            strays += (resident[i] & 1) != 0 && !rowHere;
        }
        EXPECT_EQ(strays, 0u) << "pages touched away from the canvas's rows";
        munmap(map, bytes);
    }
#endif
}

// Canvases narrower or shorter than a small circle: wherever its centre is,
// none of it is wholly inside. Each circle on canvases of its own, so that
// one circle's pixels cannot hide another's.
TEST(Batch, SmallCirclesOnCanvasesSmallerThanThem)
{
    for (const int side : {1, 2, 3, 5, 8, 16})
        for (int r = 0; r <= 9; ++r)
            for (int at = 0; at < (side + 3) * (side + 4); ++at) {
                const CCircle k{at % (side + 3) - 1, at / (side + 3) - 1, r};
                SCOPED_TRACE(testing::Message() << "radius " << r << " at " << k.cx << ", " << k.cy
                                                << " on " << side << " x " << side + 1);
                ExpectSame([&](const CCanvas& c) { DrawCircles(c, &k, 1, kInk); },
                           [&](const CCanvas& c) { DrawCircle(c, k.cx, k.cy, k.radius, kInk); },
                           side, side + 1);
            }
}

TEST(Batch, APointIsItsPixelWhereThatIsOnTheCanvas)
{
    // From each of the first four points, so that the points fall into
    // different groups of four and a different few are left at the end; on the
    // whole framebuffer and on a part of it, whose rows are further apart than
    // it is wide.
    struct Part {
        int x, y, w, h;
    };
    for (const Part part : {Part{0, 0, kW, kH}, Part{3, 2, kW - 5, kH - 4}})
        for (size_t from = 0; from < 4; ++from) {
            SCOPED_TRACE(testing::Message() << "from point " << from << " on " << part.w << " x "
                                            << part.h << " at " << part.x << ", " << part.y);
            Canvas canvas(kW, kH);
            const CCanvas& whole = canvas;
            const CCanvas sub{whole.pixels + part.y * whole.stride + part.x, part.w, part.h,
                              whole.stride};
            DrawPoints(sub, kPoints.data() + from, kPoints.size() - from, kInk);
            PixelSet want;
            for (size_t i = from; i < kPoints.size(); ++i) {
                const CPoint& p = kPoints[i];
                if (p.x >= 0 && p.x < part.w && p.y >= 0 && p.y < part.h)
                    want.insert({p.x + part.x, p.y + part.y});
            }
            EXPECT_EQ(canvas.Lit(), want);
        }
}

// Sixteen points on the canvas, then each of them in turn moved one past each
// edge, and then all of them off it: where the processor allows, sixteen
// points are one group, and a point off the canvas must not be drawn
// wherever it is in its group.
TEST(Batch, APointJustOffTheCanvasIsLeftOutWhereverItIsAmongItsNeighbours)
{
    std::vector<CPoint> on = {{0, 0}, {kW - 1, kH - 1}, {kW - 1, 0}, {0, kH - 1}};
    for (int k = 0; k < 12; ++k)
        on.push_back({3 + 3 * k, 1 + 2 * k});
    const CPoint off[4] = {{-1, 5}, {kW, 5}, {5, -1}, {5, kH}};
    for (size_t k = 0; k < on.size(); ++k)
        for (const CPoint& o : off) {
            std::vector<CPoint> points = on;
            points[k] = o;
            Canvas canvas(kW, kH);
            DrawPoints(canvas, points.data(), points.size(), kInk);
            PixelSet want;
            for (size_t j = 0; j < on.size(); ++j)
                if (j != k)
                    want.insert({on[j].x, on[j].y});
            EXPECT_EQ(canvas.Lit(), want) << "point " << k << " at " << o.x << ", " << o.y;
        }
    std::vector<CPoint> allOff;
    for (size_t k = 0; k < on.size(); ++k)
        allOff.push_back(off[k % 4]);
    Canvas canvas(kW, kH);
    DrawPoints(canvas, allOff.data(), allOff.size(), kInk);
    EXPECT_TRUE(canvas.Lit().empty());
}

// A batch whose array lies in the canvas: each shape is read as the shapes
// before it left it, as by the single calls in order, on whichever path the
// processor takes. The shapes are small and around the array's rows, so that
// many of them draw over shapes further on, in their own group and the next.
// Every word of the canvas is compared, not only the lit ones.
template <typename Shape, typename Batch, typename Single>
void ExpectInOrder(const std::vector<Shape>& shapes, Batch batch, Single single)
{
    constexpr int w = 64, h = 40, stride = 67;
    constexpr size_t at = 19 * stride + 5;
    constexpr size_t perShape = sizeof(Shape) / sizeof(CColor);
    static_assert(sizeof(Shape) % sizeof(CColor) == 0, "a shape is whole words");
    std::vector<CColor> byBatch(size_t{stride} * h, CColor(kBlack)), bySingle = byBatch;
    std::memcpy(&byBatch[at], shapes.data(), shapes.size() * sizeof(Shape));
    std::memcpy(&bySingle[at], shapes.data(), shapes.size() * sizeof(Shape));
    batch(CCanvas{byBatch.data(), w, h, stride}, reinterpret_cast<const Shape*>(&byBatch[at]),
          shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        Shape k;
        std::memcpy(&k, &bySingle[at + i * perShape], sizeof k);
        single(CCanvas{bySingle.data(), w, h, stride}, k);
    }
    size_t differ = 0, overdrawn = 0;
    for (size_t i = 0; i < byBatch.size(); ++i)
        differ += byBatch[i].Argb() != bySingle[i].Argb();
    const auto* original = reinterpret_cast<const unsigned char*>(shapes.data());
    for (size_t i = 0; i < shapes.size() * perShape; ++i)
        overdrawn +=
            std::memcmp(&bySingle[at + i], original + i * sizeof(CColor), sizeof(CColor)) != 0;
    EXPECT_EQ(differ, 0u) << "words unlike the single calls' in order";
    EXPECT_GT(overdrawn, shapes.size() / 4)
        << "too few shapes drawn over to show the order they are read in";
}

TEST(Batch, AnArrayInTheCanvasIsReadAsTheShapesBeforeItLeftIt)
{
    // Small numbers from a fixed sequence: the same shapes on every run.
    uint32_t seed = 12345;
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>(seed >> 16) % below;
    };
    std::vector<CPoint> points;
    std::vector<CLine> lines;
    std::vector<CCircle> circles;
    for (int i = 0; i < 53; ++i) {
        points.push_back({next(64), 18 + next(6)});
        const int x = 4 + next(56), y = 19 + next(4);
        lines.push_back({x, y, x + next(7) - 3, y + next(5) - 2});
        circles.push_back({next(64), 18 + next(6), next(4)});
    }
    ExpectInOrder(
        points, [](const CCanvas& c, const CPoint* p, size_t n) { DrawPoints(c, p, n, kInk); },
        [](const CCanvas& c, const CPoint& p) {
            if (p.x >= 0 && p.x < c.width && p.y >= 0 && p.y < c.height)
                c.pixels[p.y * c.stride + p.x] = kInk;
        });
    ExpectInOrder(
        lines, [](const CCanvas& c, const CLine* l, size_t n) { DrawLines(c, l, n, kInk); },
        [](const CCanvas& c, const CLine& l) { DrawLine(c, l.x0, l.y0, l.x1, l.y1, kInk); });
    ExpectInOrder(
        circles, [](const CCanvas& c, const CCircle* k, size_t n) { DrawCircles(c, k, n, kInk); },
        [](const CCanvas& c, const CCircle& k) { DrawCircle(c, k.cx, k.cy, k.radius, kInk); });
}

TEST(Batch, NothingToDrawDrawsNothing)
{
    Canvas canvas(kW, kH);
    DrawCircles(canvas, kCircles.data(), 0, kInk);
    DrawLines(canvas, kLines.data(), 0, kInk);
    DrawPoints(canvas, kPoints.data(), 0, kInk);
    // A null array with a count: nothing is read.
    DrawCircles(canvas, nullptr, 5, kInk);
    DrawLines(canvas, nullptr, 5, kInk);
    DrawPoints(canvas, nullptr, 5, kInk);
    EXPECT_TRUE(canvas.Lit().empty());

    const std::vector<size_t> none(4, 0);
    EXPECT_EQ(WritesOnEmptyCanvases(
                  [](const CCanvas& c) { DrawCircles(c, kCircles.data(), kCircles.size(), kInk); }),
              none);
    EXPECT_EQ(WritesOnEmptyCanvases(
                  [](const CCanvas& c) { DrawLines(c, kLines.data(), kLines.size(), kInk); }),
              none);
    EXPECT_EQ(WritesOnEmptyCanvases(
                  [](const CCanvas& c) { DrawPoints(c, kPoints.data(), kPoints.size(), kInk); }),
              none);
}

} // namespace
