// Circles of radii up to INT_MAX against the literal midpoint walk, which costs
// r / sqrt(2) steps: seconds natively, minutes under emulation. Built apart and
// labelled "slow", so that the emulated runs (qemu, wine, node) can leave it
// out while the native and sanitizer runs keep it.
#include <gtest/gtest.h>

#include <climits>

#include "Canvas.h"
#include "ShapeReference.h"
#include <circlebench/Raster.h>

namespace {

TEST(DrawCircle, LargeCirclesMatchTheLiteralWalk)
{
    struct Case {
        int cx, cy, r;
    };
    const Case cases[] = {
        {320, 240 + 2000000, 2000000},          // grazes the middle row from below
        {-46341, -46341, 65537},                // through a corner, near the diagonal
        {-899999680, -30000, 900000000},        // the integer root matters here
        {INT_MAX, 240, INT_MAX - 1},            // a column, one pixel in from the left
        {320 - (INT_MAX - 7), 17, INT_MAX - 7}, // the far right of the largest circles
    };
    for (const Case& k : cases) {
        PixelSet walked;
        WalkMidpointCircle(640, 480, k.cx, k.cy, k.r, [&](int x, int y) { walked.insert({x, y}); });
        Canvas canvas(640, 480);
        DrawCircle(canvas, k.cx, k.cy, k.r, kInk);
        EXPECT_FALSE(walked.empty()) << "the case shows nothing";
        EXPECT_EQ(canvas.Lit(), walked) << "circle (" << k.cx << ", " << k.cy << ") r " << k.r;
    }
}

} // namespace
