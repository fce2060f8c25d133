// How close each drawer's smooth shapes (SmoothCases.h) come to their exact
// area: every case drawn opaque white over opaque black, so that a pixel's red
// channel is its coverage, and compared pixel by pixel with 255 times the
// exact area that the tests' reference (tests/AreaReference.h) gives, over
// the shape's box grown by two pixels (where any drawer's fringe ends) and
// clipped to the canvas. A program of its own rather than a mode of the
// benchmarks: it times nothing, and its answer does not depend on the
// machine's load. Prints a Markdown table: over the pixels that either the
// exact area or the drawer touches, the largest and the mean |error| in
// steps of 1/255, and over the box the drawn area less the exact area, in
// square pixels. Ours rounds the exact area, so it is never off by more than
// half a step: when it is, the tool itself or the fill has gone wrong, and the
// exit status says so, for the tests to catch.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "AreaReference.h"
#include "SmoothDrawers.h"

namespace {

using namespace circlebench;

struct Box {
    int x0, y0, x1, y1; // [x0, x1) x [y0, y1)
};

Box Around(const SmoothCase& k)
{
    double x0 = k.corners[0].x, y0 = k.corners[0].y, x1 = x0, y1 = y0;
    for (const auto& p : k.corners) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const int grow = 2;
    return {std::max(0, static_cast<int>(std::floor(x0)) - grow),
            std::max(0, static_cast<int>(std::floor(y0)) - grow),
            std::min(kSmoothWidth, static_cast<int>(std::ceil(x1)) + grow),
            std::min(kSmoothHeight, static_cast<int>(std::ceil(y1)) + grow)};
}

// The exact area of each pixel of the box, row by row: the corners moved by
// the box's whole-pixel corner, which leaves them exact.
std::vector<long double> ExactAreas(const SmoothCase& k, const Box& b)
{
    std::vector<detail::CPointD> moved;
    for (const auto& p : k.corners)
        moved.push_back({p.x - b.x0, p.y - b.y0});
    return CAreaReference(moved, k.rule == CFillRule::EvenOdd).Areas(b.x1 - b.x0, b.y1 - b.y0);
}

struct Errors {
    long touched = 0;
    double largest = 0, sum = 0;
    long double area = 0; // drawn less exact
    long outside = 0;     // pixels drawn beyond the box
};

Errors Compare(const std::vector<CColor>& drawn, const std::vector<long double>& exact,
               const Box& b)
{
    Errors e;
    const int w = b.x1 - b.x0;
    for (int y = 0; y < kSmoothHeight; ++y)
        for (int x = 0; x < kSmoothWidth; ++x) {
            const int red = drawn[static_cast<size_t>(y) * kSmoothWidth + x].r;
            if (x < b.x0 || x >= b.x1 || y < b.y0 || y >= b.y1) {
                e.outside += red != 0;
                continue;
            }
            const long double a = exact[static_cast<size_t>(y - b.y0) * w + (x - b.x0)];
            e.area += red / 255.0L - a;
            if (a <= 0 && red == 0)
                continue;
            const double err = std::fabs(static_cast<double>(red - a * 255));
            ++e.touched;
            e.largest = std::max(e.largest, err);
            e.sum += err;
        }
    return e;
}

} // namespace

int main()
{
    const std::vector<SmoothDrawer> drawers = SmoothDrawers();
    std::vector<CColor> pixels(static_cast<size_t>(kSmoothWidth) * kSmoothHeight);
    const CCanvas canvas{pixels.data(), kSmoothWidth, kSmoothHeight, kSmoothWidth};
    const CColor white(255, 255, 255, 255), black(0, 0, 0, 255);

    bool oursExact = true;
    std::printf("| shape | size | who | pixels touched | largest error | mean error | "
                "area error px² |\n| --- | --- | --- | ---: | ---: | ---: | ---: |\n");
    for (const SmoothCase& k : SmoothCases()) {
        const Box b = Around(k);
        const std::vector<long double> exact = ExactAreas(k, b);
        for (const SmoothDrawer& d : drawers) {
            if (!d.draws(k))
                continue;
            std::fill(pixels.begin(), pixels.end(), black);
            d.over(canvas, k, white)->Draw();
            const Errors e = Compare(pixels, exact, b);
            std::printf("| %s | %s | %s | %ld | %.1f | %.2f | %+.3f |\n", k.shape.c_str(),
                        k.size.c_str(), d.name.c_str(), e.touched, e.largest,
                        e.touched ? e.sum / e.touched : 0.0, static_cast<double>(e.area));
            if (d.name == "ours" && (e.largest > 0.5 + 1e-9 || e.outside))
                oursExact = false;
            if (e.outside)
                std::printf("|  |  | %s: %ld pixels drawn outside the box |  |  |  |  |\n",
                            d.name.c_str(), e.outside);
        }
    }
    if (!oursExact)
        std::fprintf(stderr, "ours is off its exact area by more than its rounding\n");
    return oursExact ? 0 : 1;
}
