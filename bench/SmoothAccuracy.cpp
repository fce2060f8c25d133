// How close each drawer's smooth shapes (SmoothCases.h) come to their exact
// area: every case drawn opaque white over opaque black, so that a pixel's red
// channel is its coverage, and compared pixel by pixel with 255 times the
// exact area that the tests' references give (tests/AreaReference.h for
// polygons, tests/CurveReference.h for the curves), over each shape's box
// grown by two pixels (where any drawer's fringe ends) and clipped to the
// canvas. A program of its own rather than a mode of the
// benchmarks: it times nothing, and its answer does not depend on the
// machine's load. Prints a Markdown table: over the pixels that either the
// exact area or the drawer touches, the largest and the mean |error| in
// steps of 1/255, and over the box the drawn area less the exact area, in
// square pixels. Ours rounds the exact area, or comes within a step of that
// for the curves, so it is never further off than OursBound says: when it
// is, the tool itself or the fill has gone wrong, and the exit status says
// so, for the tests to catch.
//
// With --picture FILE.ppm it draws instead a picture of a few of the cases,
// for the README: for each, a crop around the pixel that the worst of the
// drawers gets furthest wrong, as ours, cairo and AGG draw it, each beside
// its map of errors, enlarged so that the pixels show.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AreaReference.h"
#include "CurveReference.h"
#include "SmoothDrawers.h"

namespace {

using namespace circlebench;

struct Box {
    int x0, y0, x1, y1; // [x0, x1) x [y0, y1)
};

Box Grown(double x0, double y0, double x1, double y1)
{
    const int grow = 2;
    return {std::max(0, static_cast<int>(std::floor(x0)) - grow),
            std::max(0, static_cast<int>(std::floor(y0)) - grow),
            std::min(kSmoothWidth, static_cast<int>(std::ceil(x1)) + grow),
            std::min(kSmoothHeight, static_cast<int>(std::ceil(y1)) + grow)};
}

Box AroundCorners(const SmoothCase& k)
{
    double x0 = k.corners[0].x, y0 = k.corners[0].y, x1 = x0, y1 = y0;
    for (const auto& p : k.corners) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Grown(x0, y0, x1, y1);
}

// Every pixel's exact area, over the whole canvas, and how many of the
// case's shapes reach it: where the batch's discs overlap, the exact value is
// each disc's exact area laid over the others in turn, as opaque white over
// what is there. A pixel outside every shape's box is outside the case.
struct Exact {
    std::vector<long double> area;
    std::vector<int> layers;
    std::vector<bool> inBox;
};

// The curves' reference sums sectors that cancel for a pixel clear of the
// shape, leaving a residue far below a step of coverage: below this, no
// area, or every pixel of a shape's box would count as touched.
constexpr long double kNoArea = 1e-9L;

Exact ExactAreas(const SmoothCase& k)
{
    const size_t n = static_cast<size_t>(kSmoothWidth) * kSmoothHeight;
    Exact e{std::vector<long double>(n), std::vector<int>(n), std::vector<bool>(n)};
    const auto over = [&e](const Box& b, const auto& areaAt) {
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                const size_t i = static_cast<size_t>(y) * kSmoothWidth + x;
                const long double a = areaAt(x, y);
                e.inBox[i] = true;
                if (a <= kNoArea)
                    continue;
                e.area[i] += a - e.area[i] * a;
                ++e.layers[i];
            }
    };
    namespace ref = curve_reference;
    if (k.kind == SmoothKind::Polygon) {
        // The corners moved by the box's whole-pixel corner, which leaves them
        // exact.
        const Box b = AroundCorners(k);
        std::vector<detail::CPointD> moved;
        for (const auto& p : k.corners)
            moved.push_back({p.x - b.x0, p.y - b.y0});
        const std::vector<long double> a =
            CAreaReference(moved, k.rule == CFillRule::EvenOdd).Areas(b.x1 - b.x0, b.y1 - b.y0);
        over(b, [&](int x, int y) {
            return a[static_cast<size_t>(y - b.y0) * (b.x1 - b.x0) + (x - b.x0)];
        });
        return e;
    }
    if (k.kind == SmoothKind::LineRound) {
        const SmoothSegment& s = k.segment;
        const double h = s.width / 2;
        over(Grown(std::min(s.from.x, s.to.x) - h, std::min(s.from.y, s.to.y) - h,
                   std::max(s.from.x, s.to.x) + h, std::max(s.from.y, s.to.y) + h),
             [&](int x, int y) {
                 return ref::RoundLine(s.from.x, s.from.y, s.to.x, s.to.y, s.width, x, y);
             });
        return e;
    }
    for (const SmoothCurve& d : k.curves) {
        const double h = d.w / 2;
        const Box b = Grown(d.cx - d.rx - h, d.cy - d.ry - h, d.cx + d.rx + h, d.cy + d.ry + h);
        switch (k.kind) {
        case SmoothKind::Disc:
            over(b, [&](int x, int y) { return ref::Disc(d.cx, d.cy, d.rx, x, y); });
            break;
        case SmoothKind::Ring:
            over(b, [&](int x, int y) { return ref::Ring(d.cx, d.cy, d.rx, d.w, x, y); });
            break;
        case SmoothKind::Ellipse:
            over(b, [&](int x, int y) { return ref::Ellipse(d.cx, d.cy, d.rx, d.ry, x, y); });
            break;
        default:
            over(b, [&](int x, int y) { return ref::Outline(d.cx, d.cy, d.rx, d.ry, d.w, x, y); });
            break;
        }
    }
    return e;
}

// How far ours may be from the exact value: a polygon's coverage is the exact
// area rounded, a curve's within one step of that (CurveCoverage.h), and
// each shape laid over another adds its own coverage's error and the blend's
// rounding.
double OursBound(const SmoothCase& k, int layers)
{
    const double one = k.kind == SmoothKind::Polygon ? 0.5 : 1.5;
    return one + (one + 0.5) * std::max(0, layers - 1) + 1e-9;
}

struct Errors {
    long touched = 0;
    double largest = 0, sum = 0;
    long double area = 0; // drawn less exact
    long outside = 0;     // pixels drawn beyond every box
    long beyondOurs = 0;  // pixels further off than ours may be
};

Errors Compare(const std::vector<CColor>& drawn, const Exact& exact, const SmoothCase& k)
{
    Errors e;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const int red = drawn[i].r;
        if (!exact.inBox[i]) {
            e.outside += red != 0;
            continue;
        }
        const long double a = exact.area[i];
        e.area += red / 255.0L - a;
        if (a <= 0 && red == 0)
            continue;
        const double err = std::fabs(static_cast<double>(red - a * 255));
        ++e.touched;
        e.largest = std::max(e.largest, err);
        e.sum += err;
        e.beyondOurs += err > OursBound(k, exact.layers[i]);
    }
    return e;
}

// The picture's cases, by shape and size, and how it is laid out: a crop of
// kCrop x kCrop pixels, each drawn kZoom times as large.
const char* const kPictured[][2] = {
    {"star, nonzero", "r 220"}, {"disc", "r 50"}, {"round line, 27 deg", "400, width 1"}};
constexpr int kCrop = 16, kZoom = 8, kGap = 6;
const char* const kPicturedDrawers[] = {"ours", "cairo", "AGG"};

struct Rgb {
    uint8_t r, g, b;
};

// An error of e steps of 1/255 as a colour: grey for none, toward red for too
// much coverage, toward blue for too little, full at 16 steps.
Rgb ErrorColour(double e)
{
    const double v = std::min(1.0, std::fabs(e) / 16);
    const auto mix = [v](int from, int to) {
        return static_cast<uint8_t>(std::lround(from + (to - from) * v));
    };
    return e > 0 ? Rgb{mix(128, 230), mix(128, 20), mix(128, 20)}
                 : Rgb{mix(128, 20), mix(128, 60), mix(128, 230)};
}

int Picture(const char* path, const std::vector<SmoothDrawer>& drawers, std::vector<CColor>& pixels,
            const CCanvas& canvas)
{
    const CColor white(255, 255, 255, 255), black(0, 0, 0, 255);
    const int rows = static_cast<int>(sizeof kPictured / sizeof kPictured[0]);
    const int columns = 2 * static_cast<int>(sizeof kPicturedDrawers / sizeof kPicturedDrawers[0]);
    const int panel = kCrop * kZoom;
    const int w = columns * (panel + kGap) + kGap, h = rows * (panel + kGap) + kGap;
    std::vector<Rgb> image(static_cast<size_t>(w) * h, Rgb{40, 44, 52});
    for (int row = 0; row < rows; ++row) {
        const SmoothCase* k = nullptr;
        for (const SmoothCase& c : SmoothCases())
            if (c.shape == kPictured[row][0] && c.size == kPictured[row][1])
                k = &c;
        if (k == nullptr) {
            std::fprintf(stderr, "no case %s, %s\n", kPictured[row][0], kPictured[row][1]);
            return 1;
        }
        const Exact exact = ExactAreas(*k);
        // Each drawer's coverage, and where the worst of them is furthest off.
        std::vector<std::vector<uint8_t>> drawn;
        size_t worst = 0;
        double worstError = -1;
        for (const char* name : kPicturedDrawers) {
            const SmoothDrawer* d = nullptr;
            for (const SmoothDrawer& e : drawers)
                if (e.name == name && e.draws(*k))
                    d = &e;
            std::vector<uint8_t> coverage(pixels.size(), 0);
            if (d != nullptr) {
                std::fill(pixels.begin(), pixels.end(), black);
                d->over(canvas, *k, white)->Draw();
                for (size_t i = 0; i < pixels.size(); ++i) {
                    coverage[i] = pixels[i].r;
                    const double err =
                        std::fabs(pixels[i].r - static_cast<double>(exact.area[i] * 255));
                    if (exact.inBox[i] && err > worstError) {
                        worstError = err;
                        worst = i;
                    }
                }
            }
            drawn.push_back(std::move(coverage));
        }
        const int x0 =
            std::clamp(static_cast<int>(worst % kSmoothWidth) - kCrop / 2, 0, kSmoothWidth - kCrop);
        const int y0 = std::clamp(static_cast<int>(worst / kSmoothWidth) - kCrop / 2, 0,
                                  kSmoothHeight - kCrop);
        for (size_t d = 0; d < drawn.size(); ++d)
            for (int cy = 0; cy < kCrop; ++cy)
                for (int cx = 0; cx < kCrop; ++cx) {
                    const size_t i = static_cast<size_t>(y0 + cy) * kSmoothWidth + (x0 + cx);
                    const uint8_t v = drawn[d][i];
                    const Rgb grey{v, v, v};
                    const Rgb err = ErrorColour(v - static_cast<double>(exact.area[i] * 255));
                    for (int panelIndex = 0; panelIndex < 2; ++panelIndex) {
                        const int px = kGap +
                                       (2 * static_cast<int>(d) + panelIndex) * (panel + kGap) +
                                       cx * kZoom;
                        const int py = kGap + row * (panel + kGap) + cy * kZoom;
                        for (int zy = 0; zy < kZoom; ++zy)
                            for (int zx = 0; zx < kZoom; ++zx)
                                image[static_cast<size_t>(py + zy) * w + px + zx] =
                                    panelIndex == 0 ? grey : err;
                    }
                }
    }
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) {
        std::perror(path);
        return 1;
    }
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    const bool written = std::fwrite(image.data(), sizeof(Rgb), image.size(), f) == image.size();
    return std::fclose(f) == 0 && written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<SmoothDrawer> drawers = SmoothDrawers();
    std::vector<CColor> pixels(static_cast<size_t>(kSmoothWidth) * kSmoothHeight);
    const CCanvas canvas{pixels.data(), kSmoothWidth, kSmoothHeight, kSmoothWidth};
    const CColor white(255, 255, 255, 255), black(0, 0, 0, 255);
    if (argc == 3 && std::strcmp(argv[1], "--picture") == 0)
        return Picture(argv[2], drawers, pixels, canvas);
    if (argc != 1) {
        std::fprintf(stderr, "usage: circlebench_smooth_accuracy [--picture FILE.ppm]\n");
        return 2;
    }

    bool oursExact = true;
    std::printf("| shape | size | who | pixels touched | largest error | mean error | "
                "area error px² |\n| --- | --- | --- | ---: | ---: | ---: | ---: |\n");
    for (const SmoothCase& k : SmoothCases()) {
        const Exact exact = ExactAreas(k);
        for (const SmoothDrawer& d : drawers) {
            if (!d.draws(k))
                continue;
            std::fill(pixels.begin(), pixels.end(), black);
            d.over(canvas, k, white)->Draw();
            const Errors e = Compare(pixels, exact, k);
            std::printf("| %s | %s | %s | %ld | %.1f | %.2f | %+.3f |\n", k.shape.c_str(),
                        k.size.c_str(), d.name.c_str(), e.touched, e.largest,
                        e.touched ? e.sum / e.touched : 0.0, static_cast<double>(e.area));
            if (d.name == "ours" && (e.beyondOurs || e.outside))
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
