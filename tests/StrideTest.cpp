// Drawing into part of a larger image: a canvas whose stride exceeds its width.
// Every routine, whole and clipped, must store exactly the words it stores on a
// canvas of its own, in the same colour, and leave every word outside the
// sub-rectangle as it was.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "Canvas.h"
#include <circlebench/Raster.h>

namespace {

using Draw = void (*)(const CCanvas&, int, int, int, int, CColor);

// What a to d mean depends on draw: centre, radius and an ignored value for a circle, two end
// points or corners for the other routines.
struct Case {
    const char* what;
    Draw draw;
    int a, b, c, d;
};

// DrawCircle takes one int fewer than the line and rectangle routines, so this adapter accepts a
// fourth and drops it to fit the Draw signature.
void Circle(const CCanvas& canvas, int cx, int cy, int r, int, CColor c)
{
    DrawCircle(canvas, cx, cy, r, c);
}

// The sub-rectangle: 40 x 30 at (7, 5) of a 64 x 48 image.
constexpr int kW = 40, kH = 30, kLeft = 7, kTop = 5, kImageW = 64, kImageH = 48;
constexpr uint32_t kOutside = 0xA5C3E1F0u;

TEST(Stride, EveryRoutineDrawsIntoASubRectangleExactly)
{
    // The circle at extreme coordinates still reaches the canvas: its leftmost pixel is at x =
    // INT_MAX - (INT_MAX - 1) = 1, y = 15. The fill of whole rows covers 40 of the 64 words in an
    // image row, so storing its rows as one continuous run would overwrite words between them.
    const Case cases[] = {
        {"circle inside", Circle, 20, 15, 10, 0},
        {"circle of radius 0", Circle, 3, 3, 0, 0},
        {"circle over the top-left corner", Circle, 0, 0, 12, 0},
        {"circle larger than the canvas", Circle, 39, 29, 25, 0},
        {"circle at extreme coordinates", Circle, INT_MAX, 15, INT_MAX - 1, 0},
        {"shallow line inside", DrawLine, 2, 3, 35, 20},
        {"steep line inside", DrawLine, 30, 1, 12, 28},
        {"diagonal line", DrawLine, 0, 0, 29, 29},
        {"row", DrawLine, -5, 7, 50, 7},
        {"column", DrawLine, 3, -10, 3, 100},
        {"line across, clipped", DrawLine, -10, -5, 50, 40},
        {"line from far outside", DrawLine, INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX},
        {"outline inside", DrawRect, 2, 2, 30, 20},
        {"outline clipped", DrawRect, -5, -5, 30, 20},
        {"narrow outline", DrawRect, 10, -3, 11, 40},
        {"fill inside", FillRect, 3, 3, 20, 20},
        {"fill of whole rows", FillRect, -5, 4, 100, 9},
        {"fill of everything", FillRect, INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {"narrow fill", FillRect, 10, 0, 13, 30},
    };
    for (const Case& k : cases) {
        Canvas alone(kW, kH);
        k.draw(alone, k.a, k.b, k.c, k.d, kInk);

        std::vector<CColor> image(static_cast<size_t>(kImageW) * kImageH, CColor(kOutside));
        // Pixels the routine leaves alone are compared too, so the sub-rectangle must start out
        // equal to the untouched pixels of the standalone canvas.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                image[static_cast<size_t>(kTop + y) * kImageW + kLeft + x] = CColor(kBlack);
        // The canvas starts at image word 5 * 64 + 7 = 327, and a step of 64 words, not 40, leads
        // to the same column one row down.
        const CCanvas part{image.data() + kTop * kImageW + kLeft, kW, kH, kImageW};
        k.draw(part, k.a, k.b, k.c, k.d, kInk);

        ASSERT_GT(alone.Lit().size(), 0u) << k.what << " draws nothing: the case proves nothing";
        for (int y = 0; y < kImageH; ++y)
            for (int x = 0; x < kImageW; ++x) {
                // Back to canvas coordinates: image (7, 5) is canvas (0, 0), and (46, 34) is its
                // last pixel, (39, 29).
                const int cx = x - kLeft, cy = y - kTop;
                const bool inside = cx >= 0 && cx < kW && cy >= 0 && cy < kH;
                const uint32_t expected = inside ? alone.At(cx, cy) : kOutside;
                ASSERT_EQ(image[static_cast<size_t>(y) * kImageW + x].Argb(), expected)
                    << k.what << ": image word (" << x << ", " << y << ")";
            }
    }
}

} // namespace
