// The smooth shapes as programs reach them: the C++ entry points and their C
// twins draw what the routines behind them draw (whose areas the other smooth
// tests hold against references of their own), on part of a larger image,
// and arguments that name no shape leave the canvas alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "raster/SmoothCurves.h"
#include "raster/SmoothFill.h"
#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>

using namespace circlebench;

namespace {

// The stride is 5 words wider than the canvas, so in each row the words 48 to 52 belong to the
// image but not to the canvas. The tests look there for strayed writes.
constexpr int kW = 48, kH = 36, kStride = 53;
// Opaque and different from the drawing colour, so a blended pixel can be told from an untouched
// one.
constexpr uint32_t kBackground = 0xFF203040u;
constexpr uint32_t kColourWord = 0xB4E08010u; // alpha 180

// A kW x kH part of a wider image; the words right of each row must stay.
struct Image {
    // The parentheses pick the vector's count-and-value constructor, giving 53 * 36 = 1908 words;
    // braces would make a list of two.
    std::vector<uint32_t> words =
        std::vector<uint32_t>(static_cast<size_t>(kStride) * kH, kBackground);
    // Both views point into words, so they hold only while this Image lives and its vector isn't
    // resized. The cast relies on CColor having the layout of one 32-bit word.
    CCanvas Canvas() { return CCanvas{reinterpret_cast<CColor*>(words.data()), kW, kH, kStride}; }
    cb_canvas C() { return cb_canvas{words.data(), kW, kH, kStride}; }
};

using Draw = std::function<void(Image&)>;

// Both draws must start from fresh images of their own, since the colour is half-transparent and a
// second pass over the same pixels would blend again.
struct Case {
    std::string name;
    Draw ours;   // the entry point, C++ or C
    Draw behind; // the routine it stands for
};

// These constants have static storage, so the lambdas below can use them without capturing them.
const CColor kColour(kColourWord);
// Each corner joins one across the figure, so the edges cross and the middle is wound twice:
// nonzero fills it and even-odd leaves it open. That makes the two rules give different images.
const std::vector<CPointD> kStar = {
    {24.3, 1.2}, {37.1, 33.9}, {4.2, 12.6}, {44.8, 12.1}, {9.7, 34.4}};
// The first two centres are 2.0 apart (1.6 across, 1.2 down), far less than their radii together,
// 7.6, so they overlap. The third reaches x = 48.1 and y = 38.2, past the right and bottom sides.
const std::vector<CCircleD> kDiscs = {{10.5, 10.5, 3.2}, {12.1, 11.7, 4.4}, {40.2, 30.3, 7.9}};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    // Files two cases against one reference, so a failure's name tells which of the two interfaces
    // went wrong.
    auto add = [&](std::string name, Draw cpp, Draw c, Draw behind) {
        cases.push_back({name + " (C++)", cpp, behind});
        cases.push_back({name + " (C)", c, behind});
    };
    for (CFillRule rule : {CFillRule::NonZero, CFillRule::EvenOdd}) {
        const std::string name = rule == CFillRule::NonZero ? "star, nonzero" : "star, even-odd";
        // The lambdas run long after this loop has ended, so they capture rule by value; a
        // reference would dangle.
        add(
            name,
            [=](Image& i) {
                FillSmoothPolygon(i.Canvas(), kStar.data(), kStar.size(), kColour, rule);
            },
            [=](Image& i) {
                const cb_canvas c = i.C();
                // The casts need cb_pointd to match CPointD in layout, and the two fill rule enums
                // to agree in their numbers.
                cb_fill_smooth_polygon(&c, reinterpret_cast<const cb_pointd*>(kStar.data()),
                                       kStar.size(), kColourWord, static_cast<cb_fill_rule>(rule));
            },
            [=](Image& i) {
                detail::FillPolygonSmooth(i.Canvas(), kStar.data(), kStar.size(), kColour, rule);
            });
    }
    add(
        "disc", [](Image& i) { FillSmoothCircle(i.Canvas(), 20.3, 17.8, 12.6, kColour); },
        [](Image& i) {
            const cb_canvas c = i.C();
            cb_fill_smooth_circle(&c, 20.3, 17.8, 12.6, kColourWord);
        },
        [](Image& i) { detail::FillDiscSmooth(i.Canvas(), 20.3, 17.8, 12.6, kColour); });
    add(
        "ring", [](Image& i) { DrawSmoothCircle(i.Canvas(), 30.1, 16.2, 14.4, 2.5, kColour); },
        [](Image& i) {
            const cb_canvas c = i.C();
            cb_draw_smooth_circle(&c, 30.1, 16.2, 14.4, 2.5, kColourWord);
        },
        [](Image& i) { detail::RingSmooth(i.Canvas(), 30.1, 16.2, 14.4, 2.5, kColour); });
    // Spans x from -6.6 to 54.4, past both sides of the canvas and even past the stride, so
    // missing clipping would show in the words between the rows.
    add(
        "ellipse", [](Image& i) { FillSmoothEllipse(i.Canvas(), 23.9, 18.2, 30.5, 9.25, kColour); },
        [](Image& i) {
            const cb_canvas c = i.C();
            cb_fill_smooth_ellipse(&c, 23.9, 18.2, 30.5, 9.25, kColourWord);
        },
        [](Image& i) { detail::FillEllipseSmooth(i.Canvas(), 23.9, 18.2, 30.5, 9.25, kColour); });
    add(
        "ellipse's outline",
        [](Image& i) { DrawSmoothEllipse(i.Canvas(), 23.9, 18.2, 20.5, 11.0, 3.0, kColour); },
        [](Image& i) {
            const cb_canvas c = i.C();
            cb_draw_smooth_ellipse(&c, 23.9, 18.2, 20.5, 11.0, 3.0, kColourWord);
        },
        [](Image& i) {
            detail::EllipseOutlineSmooth(i.Canvas(), 23.9, 18.2, 20.5, 11.0, 3.0, kColour);
        });
    // The C++ call leaves the end style out, which also checks that its default is flat.
    add(
        "line, flat ends",
        [](Image& i) { DrawSmoothLine(i.Canvas(), 2.5, 30.2, 45.1, 4.4, 4.5, kColour); },
        [](Image& i) {
            const cb_canvas c = i.C();
            cb_draw_smooth_line(&c, 2.5, 30.2, 45.1, 4.4, 4.5, kColourWord, CB_LINE_END_FLAT);
        },
        [](Image& i) { detail::LineFlatSmooth(i.Canvas(), 2.5, 30.2, 45.1, 4.4, 4.5, kColour); });
    add(
        "line, round ends",
        [](Image& i) {
            DrawSmoothLine(i.Canvas(), 2.5, 30.2, 45.1, 4.4, 4.5, kColour, CLineEnd::Round);
        },
        [](Image& i) {
            const cb_canvas c = i.C();
            cb_draw_smooth_line(&c, 2.5, 30.2, 45.1, 4.4, 4.5, kColourWord, CB_LINE_END_ROUND);
        },
        [](Image& i) { detail::LineRoundSmooth(i.Canvas(), 2.5, 30.2, 45.1, 4.4, 4.5, kColour); });
    add(
        "discs",
        [](Image& i) { FillSmoothCircles(i.Canvas(), kDiscs.data(), kDiscs.size(), kColour); },
        [](Image& i) {
            const cb_canvas c = i.C();
            cb_fill_smooth_circles(&c, reinterpret_cast<const cb_circled*>(kDiscs.data()),
                                   kDiscs.size(), kColourWord);
        },
        [](Image& i) {
            // One disc after another in list order: where two overlap, the colour is blended
            // twice, and the entry point must give the same.
            for (const CCircleD& d : kDiscs)
                detail::FillDiscSmooth(i.Canvas(), d.cx, d.cy, d.radius, kColour);
        });
    return cases;
}

} // namespace

TEST(SmoothInterface, EachEntryPointDrawsWhatItsRoutineDraws)
{
    for (const Case& k : Cases()) {
        Image ours, behind;
        k.ours(ours);
        k.behind(behind);
        size_t changed = 0;
        for (size_t i = 0; i < ours.words.size(); ++i)
            changed += ours.words[i] != kBackground;
        EXPECT_EQ(ours.words, behind.words) << k.name;
        // Two routines that both draw nothing would compare equal, so the case must also change
        // more than 20 words.
        EXPECT_GT(changed, 20u) << k.name << ": drew almost nothing";
        // The comparison above would pass if both routines strayed in the same way, so the gap is
        // checked against the background itself.
        for (int y = 0; y < kH; ++y)
            for (int x = kW; x < kStride; ++x)
                ASSERT_EQ(ours.words[static_cast<size_t>(y) * kStride + x], kBackground)
                    << k.name << ": a word between the rows changed";
    }
}

TEST(SmoothInterface, ArgumentsThatNameNoShapeLeaveTheCanvasAlone)
{
    const double nan = std::nan("");
    // Each entry spoils one argument and keeps the others drawable, so an unchanged image points
    // to that argument. The null canvas entry never touches its image; it shows only that the call
    // returns.
    const std::vector<std::pair<std::string, Draw>> draws = {
        {"null points", [](Image& i) { FillSmoothPolygon(i.Canvas(), nullptr, 5, kColour); }},
        {"two points", [](Image& i) { FillSmoothPolygon(i.Canvas(), kStar.data(), 2, kColour); }},
        {"unknown rule",
         [](Image& i) {
             FillSmoothPolygon(i.Canvas(), kStar.data(), kStar.size(), kColour,
                               static_cast<CFillRule>(2));
         }},
        {"unknown end",
         [](Image& i) {
             DrawSmoothLine(i.Canvas(), 2, 3, 40, 30, 4, kColour, static_cast<CLineEnd>(7));
         }},
        {"NaN centre", [=](Image& i) { FillSmoothCircle(i.Canvas(), nan, 10, 5, kColour); }},
        {"infinite radius",
         [](Image& i) { FillSmoothCircle(i.Canvas(), 10, 10, INFINITY, kColour); }},
        {"zero radius", [](Image& i) { FillSmoothEllipse(i.Canvas(), 10, 10, 0, 5, kColour); }},
        {"negative width", [](Image& i) { DrawSmoothCircle(i.Canvas(), 10, 10, 5, -1, kColour); }},
        {"alpha 0", [](Image& i) { FillSmoothCircle(i.Canvas(), 10, 10, 5, CColor(0x00FFFFFFu)); }},
        {"null discs", [](Image& i) { FillSmoothCircles(i.Canvas(), nullptr, 3, kColour); }},
        {"C: null canvas", [](Image&) { cb_fill_smooth_circle(nullptr, 10, 10, 5, kColourWord); }},
        {"C: null points",
         [](Image& i) {
             const cb_canvas c = i.C();
             cb_fill_smooth_polygon(&c, nullptr, 4, kColourWord, CB_FILL_NONZERO);
         }},
        {"C: unknown end",
         [](Image& i) {
             const cb_canvas c = i.C();
             cb_draw_smooth_line(&c, 2, 3, 40, 30, 4, kColourWord, 9);
         }},
        {"C: null discs",
         [](Image& i) {
             const cb_canvas c = i.C();
             cb_fill_smooth_circles(&c, nullptr, 2, kColourWord);
         }},
    };
    for (const auto& [name, draw] : draws) {
        Image image;
        draw(image);
        // Compares the whole buffer with a fresh image, the words between the rows included.
        EXPECT_EQ(image.words, Image().words) << name;
    }
}
