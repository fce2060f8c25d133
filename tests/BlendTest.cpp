// The blend: the kernel against the rounding rule for every source, alpha and
// destination byte, on both twins; then every routine's blend, which must put
// each pixel of its shape in exactly once.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "raster/Blend.h"
#include <circlebench/Raster.h>

using namespace circlebench::detail;

namespace {

// round(x / 255) as the rule reads, from the numerator x.
uint32_t Nearest(uint32_t x)
{
    return (2 * x + 255) / 510;
}

uint8_t RuleChannel(uint32_t s, uint32_t d, uint32_t a)
{
    return static_cast<uint8_t>(Nearest(s * a + d * (255 - a)));
}

CColor RuleOver(CColor d, CColor s)
{
    return CColor(RuleChannel(s.r, d.r, s.a), RuleChannel(s.g, d.g, s.a),
                  RuleChannel(s.b, d.b, s.a), RuleChannel(255, d.a, s.a));
}

using Kernel = void (*)(CColor*, size_t, CColor);

struct Twin {
    const char* name;
    Kernel blend;
};
// The smooth shapes' edges blend a pixel at a time, each with its alpha.
void BlendEachSpread(CColor* p, size_t n, CColor c)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = BlendPixelSpread(p[i], SpreadSource(c), c.a);
}

const Twin kTwins[] = {{"BlendPixels", BlendPixels},
                       {"BlendPixelsPortable", BlendPixelsPortable},
                       {"BlendPixelSpread", BlendEachSpread}};

// Every (source, destination, alpha) of a channel: for each source colour and
// alpha, a span whose pixels run through every destination byte, in each
// channel in another order.
TEST(Blend, EveryTripleIsRoundedToTheNearest)
{
    std::vector<CColor> dst(256), span(256);
    for (uint32_t d = 0; d < 256; ++d)
        dst[d] = CColor(static_cast<uint8_t>(255 - d), static_cast<uint8_t>(d ^ 0x5A),
                        static_cast<uint8_t>(d), static_cast<uint8_t>(d * 7));
    for (const Twin& twin : kTwins)
        for (uint32_t a = 0; a < 256; ++a)
            for (uint32_t s = 0; s < 256; ++s) {
                const CColor src(static_cast<uint8_t>(s), static_cast<uint8_t>(s ^ 0xFF),
                                 static_cast<uint8_t>(s * 3), static_cast<uint8_t>(a));
                span = dst;
                twin.blend(span.data(), span.size(), src);
                for (uint32_t d = 0; d < 256; ++d)
                    ASSERT_EQ(span[d].Argb(), RuleOver(dst[d], src).Argb())
                        << twin.name << ": source " << std::hex << src.Argb() << " over "
                        << dst[d].Argb();
            }
}

// Every coverage under every alpha, in runs of every destination byte: the
// pixel of coverage k gets alpha round(k * a / 255), and that blend.
TEST(Blend, CoveredPixelsBlendAtTheirCoverageTimesAlpha)
{
    using Covered = void (*)(CColor*, const uint8_t*, size_t, CColor);
    const std::pair<const char*, Covered> kernels[] = {
        {"BlendCovered", BlendCovered}, {"BlendCoveredPortable", BlendCoveredPortable}};
    std::vector<uint8_t> coverage(256);
    std::vector<CColor> dst(256), span(256);
    for (uint32_t i = 0; i < 256; ++i) {
        dst[i] = CColor(static_cast<uint8_t>(i * 5), static_cast<uint8_t>(255 - i),
                        static_cast<uint8_t>(i ^ 0x3C), static_cast<uint8_t>(i * 11));
        coverage[i] = static_cast<uint8_t>(i);
    }
    for (const auto& [name, blend] : kernels)
        for (uint32_t a = 0; a < 256; ++a)
            for (const uint32_t turn : {0u, 1u, 97u}) {
                const CColor src(200, 31, 97, static_cast<uint8_t>(a));
                std::vector<CColor> under(256);
                for (uint32_t i = 0; i < 256; ++i)
                    under[i] = dst[(i + turn) % 256];
                span = under;
                blend(span.data(), coverage.data(), span.size(), src);
                for (uint32_t k = 0; k < 256; ++k) {
                    const CColor at(src.r, src.g, src.b, static_cast<uint8_t>(Nearest(k * a)));
                    ASSERT_EQ(span[k].Argb(), RuleOver(under[k], at).Argb())
                        << name << ": coverage " << k << " of alpha " << a << " over " << std::hex
                        << under[k].Argb();
                }
            }
}

// Spans of every length up to past the widest vector step, at each alignment:
// the span's pixels blended, and not a word either side touched.
TEST(Blend, SpansOfEveryLengthAndAlignmentBlendOnlyTheirPixels)
{
    const CColor src(200, 100, 50, 77);
    for (const Twin& twin : kTwins)
        for (size_t offset = 0; offset < 8; ++offset)
            for (size_t n = 0; n <= 67; ++n) {
                std::vector<CColor> words(96);
                for (size_t i = 0; i < words.size(); ++i)
                    words[i] = CColor(static_cast<uint32_t>(0x9E3779B9u * (i + 1)));
                const std::vector<CColor> before = words;
                twin.blend(words.data() + offset, n, src);
                for (size_t i = 0; i < words.size(); ++i) {
                    const bool in = i >= offset && i < offset + n;
                    ASSERT_EQ(words[i].Argb(),
                              in ? RuleOver(before[i], src).Argb() : before[i].Argb())
                        << twin.name << ", " << n << " pixels at " << offset << ", word " << i;
                }
            }
}

// A canvas with a background that differs from pixel to pixel, so that a
// pixel blended twice, or one blended that should not be, shows.
class Patterned {
public:
    Patterned(int w, int h) : words_(static_cast<size_t>(w) * h), canvas_{nullptr, w, h, w}
    {
        for (size_t i = 0; i < words_.size(); ++i)
            words_[i] = Background(i);
        canvas_.pixels = words_.data();
    }
    static CColor Background(size_t i)
    {
        const auto v = static_cast<uint32_t>(i * 2654435761u);
        return CColor(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                      static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v | 0x40));
    }
    operator const CCanvas&() const { return canvas_; }
    CColor At(size_t i) const { return words_[i]; }
    size_t Size() const { return words_.size(); }

private:
    std::vector<CColor> words_;
    CCanvas canvas_;
};

// Each routine, drawn once opaque (which pixels) and once blended: every pixel
// of the shape holds the colour over its background once, and every other
// pixel its background. Shapes cross the canvas's edges and meet themselves
// at the axes, diagonals, corners and ends where a careless walk repeats a
// pixel.
TEST(Blend, EveryRoutinePutsEachPixelInOnce)
{
    using Draw = std::function<void(const CCanvas&, CColor, CBlendMode)>;
    struct Case {
        std::string name;
        Draw draw;
    };
    const CCircle circles[] = {{10, 10, 4}, {12, 11, 4}, {30, 20, 0}, {-2, 5, 6}, {20, 20, 15}};
    const CLine lines[] = {{0, 0, 20, 7},    {3, 3, 3, 3},     {5, 30, 40, 30},
                           {38, 0, 38, 29},  {20, 2, 2, 20},   {-5, 10, 50, 10},
                           {10, -5, 10, 40}, {-9, -3, 45, 33}, {39, 40, 39, -40}};
    const CPoint points[] = {{1, 1}, {1, 1}, {39, 29}, {40, 3}, {-1, 0}, {17, 12}};
    std::vector<Case> cases;
    for (int r : {0, 1, 2, 3, 5, 8, 13, 21, 40})
        for (int cx : {20, 0}) {
            const std::string at = std::to_string(r) + " at x " + std::to_string(cx);
            cases.push_back({"DrawCircle " + at, [=](const CCanvas& c, CColor k, CBlendMode m) {
                                 DrawCircle(c, cx, 15, r, k, m);
                             }});
            cases.push_back({"FillCircle " + at, [=](const CCanvas& c, CColor k, CBlendMode m) {
                                 FillCircle(c, cx, 15, r, k, m);
                             }});
        }
    const int radii[][2] = {{0, 0}, {0, 5}, {7, 0}, {1, 2}, {9, 4}, {4, 13}, {30, 6}, {17, 17}};
    for (const auto& rr : radii) {
        const int rx = rr[0], ry = rr[1];
        const std::string at = std::to_string(rx) + " x " + std::to_string(ry);
        cases.push_back({"DrawEllipse " + at, [=](const CCanvas& c, CColor k, CBlendMode m) {
                             DrawEllipse(c, 18, 14, rx, ry, k, m);
                         }});
        cases.push_back({"FillEllipse " + at, [=](const CCanvas& c, CColor k, CBlendMode m) {
                             FillEllipse(c, 18, 14, rx, ry, k, m);
                         }});
    }
    for (const CLine& l : lines) {
        const std::string at = std::to_string(l.x0) + "," + std::to_string(l.y0) + " " +
                               std::to_string(l.x1) + "," + std::to_string(l.y1);
        cases.push_back({"DrawLine " + at, [=](const CCanvas& c, CColor k, CBlendMode m) {
                             DrawLine(c, l.x0, l.y0, l.x1, l.y1, k, m);
                         }});
        cases.push_back({"DrawRect " + at, [=](const CCanvas& c, CColor k, CBlendMode m) {
                             DrawRect(c, l.x0, l.y0, l.x1, l.y1, k, m);
                         }});
        cases.push_back({"FillRect " + at, [=](const CCanvas& c, CColor k, CBlendMode m) {
                             FillRect(c, l.x0, l.y0, l.x1, l.y1, k, m);
                         }});
    }
    const int rects[][4] = {{5, 5, 5, 5},   {5, 5, 12, 5},  {5, 5, 5, 12},
                            {12, 5, 5, 12}, {5, 12, 12, 5}, {5, 5, 6, 6}};
    for (const auto& q : rects)
        cases.push_back({"DrawRect " + std::to_string(q[0]) + "," + std::to_string(q[1]) + " " +
                             std::to_string(q[2]) + "," + std::to_string(q[3]),
                         [=](const CCanvas& c, CColor k, CBlendMode m) {
                             DrawRect(c, q[0], q[1], q[2], q[3], k, m);
                         }});
    // In a batch, shapes that overlap are each drawn: the test's circles and
    // points overlap only where this one is drawn alone.
    cases.push_back({"DrawCircles", [&](const CCanvas& c, CColor k, CBlendMode m) {
                         DrawCircles(c, circles + 2, 3, k, m);
                     }});
    cases.push_back({"FillCircles", [&](const CCanvas& c, CColor k, CBlendMode m) {
                         FillCircles(c, circles + 2, 2, k, m);
                     }});
    cases.push_back({"DrawLines", [&](const CCanvas& c, CColor k, CBlendMode m) {
                         DrawLines(c, lines + 2, 2, k, m);
                     }});
    cases.push_back({"DrawPoints", [&](const CCanvas& c, CColor k, CBlendMode m) {
                         DrawPoints(c, points + 1, 5, k, m);
                     }});

    const CColor ink(250, 140, 30, 128);
    for (const Case& c : cases) {
        Canvas opaque(40, 30);
        c.draw(opaque, kInk, CBlendMode::None);
        const PixelSet shape = opaque.Lit();
        Patterned blended(40, 30);
        c.draw(blended, ink, CBlendMode::Blend);
        size_t wrong = 0;
        for (size_t i = 0; i < blended.Size(); ++i) {
            const Pixel p{static_cast<int>(i % 40), static_cast<int>(i / 40)};
            const CColor bg = Patterned::Background(i);
            const CColor want = shape.count(p) ? RuleOver(bg, ink) : bg;
            wrong += blended.At(i).Argb() != want.Argb();
        }
        EXPECT_EQ(wrong, 0u) << c.name << " (" << shape.size() << " pixels)";
    }
}

// Overlapping shapes in one batch are each blended, as the calls one by one
// would blend them.
TEST(Blend, ABatchBlendsWhatTheSingleCallsBlend)
{
    const CCircle circles[] = {{10, 10, 4}, {12, 11, 4}, {10, 10, 4}, {-3, 2, 7}};
    const CLine lines[] = {{0, 0, 20, 7}, {20, 7, 0, 0}, {5, 0, 5, 29}, {0, 5, 39, 5}};
    const CPoint points[] = {{1, 1}, {1, 1}, {39, 29}, {1, 1}};
    const CColor ink(10, 240, 90, 100);
    Patterned batch(40, 30), single(40, 30);
    DrawCircles(batch, circles, 4, ink, CBlendMode::Blend);
    FillCircles(batch, circles, 4, ink, CBlendMode::Blend);
    DrawLines(batch, lines, 4, ink, CBlendMode::Blend);
    DrawPoints(batch, points, 4, ink, CBlendMode::Blend);
    for (const CCircle& k : circles)
        DrawCircle(single, k.cx, k.cy, k.radius, ink, CBlendMode::Blend);
    for (const CCircle& k : circles)
        FillCircle(single, k.cx, k.cy, k.radius, ink, CBlendMode::Blend);
    for (const CLine& k : lines)
        DrawLine(single, k.x0, k.y0, k.x1, k.y1, ink, CBlendMode::Blend);
    for (const CPoint& k : points)
        FillRect(single, k.x, k.y, k.x + 1, k.y + 1, ink, CBlendMode::Blend);
    for (size_t i = 0; i < batch.Size(); ++i)
        ASSERT_EQ(batch.At(i).Argb(), single.At(i).Argb()) << "word " << i;
}

// What each mode does with the colour's alpha: None stores it as it is,
// alpha 0 included; Blend at alpha 255 is the colour itself and at alpha 0
// nothing; a mode that is neither leaves the canvas alone.
TEST(Blend, ModesAndTheEndsOfAlpha)
{
    struct Case {
        CColor c;
        CBlendMode mode;
        bool stores;  // the colour itself
        bool changes; // anything at all
    };
    const Case cases[] = {
        {CColor(1, 2, 3, 0), CBlendMode::None, true, true},
        {CColor(1, 2, 3, 255), CBlendMode::Blend, true, true},
        {CColor(1, 2, 3, 0), CBlendMode::Blend, false, false},
        {CColor(1, 2, 3, 99), static_cast<CBlendMode>(2), false, false},
        {CColor(1, 2, 3, 99), static_cast<CBlendMode>(-1), false, false},
    };
    for (const Case& k : cases) {
        Patterned canvas(8, 8);
        FillCircle(canvas, 4, 4, 2, k.c, k.mode);
        FillRect(canvas, 0, 0, 8, 1, k.c, k.mode);
        const CColor corner = canvas.At(0), bg = Patterned::Background(0);
        EXPECT_EQ(corner.Argb() == k.c.Argb(), k.stores) << std::hex << k.c.Argb();
        EXPECT_EQ(corner.Argb() != bg.Argb(), k.changes) << std::hex << k.c.Argb();
    }
}

} // namespace
