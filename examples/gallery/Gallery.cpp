// Every shape of the library, drawn by the library: opaque on the left, at
// alpha 128 on the right, both over the same checkerboard, so that a pixel
// blended twice (a darker seam) or a shape's edge out of place shows. Writes
// a binary PPM: make gallery turns it into docs/shapes.png for the README.
//
//   circlebench_gallery FILE.ppm
#include <circlebench/Raster.h>

#include <cstdint>
#include <cstdio>
#include <vector>

using namespace circlebench;

namespace {

constexpr int kPanel = 320, kHeight = 240;

void Shapes(const CCanvas& c, uint8_t alpha)
{
    const CBlendMode m = alpha == 255 ? CBlendMode::None : CBlendMode::Blend;
    const auto ink = [&](uint32_t rgb) { return CColor(uint32_t{alpha} << 24 | rgb); };
    // Top row: the circle family.
    DrawCircle(c, 40, 40, 30, ink(0xFFFFFF), m);
    FillCircle(c, 110, 40, 30, ink(0xE04040), m);
    FillCircle(c, 130, 55, 20, ink(0x40A0E0), m);
    DrawEllipse(c, 200, 40, 40, 20, ink(0xFFD040), m);
    FillEllipse(c, 280, 40, 30, 34, ink(0x60D060), m);
    // Middle row: polygons, a fan of triangles sharing its edges, and a star
    // under each fill rule.
    const CPoint hub{40, 120};
    const CPoint rim[] = {{10, 95}, {40, 85}, {70, 95}, {75, 125}, {55, 150}, {20, 150}, {5, 125}};
    for (int i = 0; i < 7; ++i)
        FillTriangle(c, hub, rim[i], rim[(i + 1) % 7], ink(i % 2 ? 0xC060E0 : 0x60C0E0), m);
    const CPoint star[] = {{130, 85}, {150, 150}, {95, 110}, {165, 110}, {110, 150}};
    FillPolygon(c, star, 5, ink(0xF0A030), CFillRule::NonZero, m);
    const CPoint star2[] = {{210, 85}, {230, 150}, {175, 110}, {245, 110}, {190, 150}};
    FillPolygon(c, star2, 5, ink(0xF0A030), CFillRule::EvenOdd, m);
    const CPoint quad[] = {{260, 90}, {310, 100}, {300, 150}, {255, 140}};
    FillPolygon(c, quad, 4, ink(0x3060F0), CFillRule::NonZero, m);
    FillTriangle(c, {270, 85}, {315, 130}, {250, 150}, ink(0xF03080), m);
    // Bottom row: lines thin and thick, rectangles, points and a batch of
    // small discs.
    for (int k = 0; k < 5; ++k)
        DrawThickLine(c, 10 + 12 * k, 230, 40 + 12 * k, 170, 1 + 2 * k, ink(0xFFFFFF), m);
    DrawLine(c, 105, 170, 150, 230, ink(0xFFFF00), m);
    DrawLine(c, 105, 230, 150, 170, ink(0x00FFFF), m);
    DrawRect(c, 160, 170, 200, 230, ink(0xFF8080), m);
    FillRect(c, 170, 180, 215, 215, ink(0x8080FF), m);
    std::vector<CCircle> discs;
    std::vector<CPoint> points;
    for (int i = 0; i < 40; ++i) {
        discs.push_back({230 + (i * 37) % 80, 175 + (i * 23) % 55, 1 + i % 6});
        points.push_back({225 + (i * 53) % 90, 172 + (i * 31) % 60});
    }
    FillCircles(c, discs.data(), discs.size(), ink(0x40FF80), m);
    DrawPoints(c, points.data(), points.size(), ink(0xFF40FF), m);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: circlebench_gallery FILE.ppm\n");
        return 2;
    }
    const int width = 2 * kPanel;
    std::vector<CColor> image(static_cast<size_t>(width) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x)
            image[static_cast<size_t>(y) * width + x] = ((x / 8 + y / 8) % 2)
                                                            ? CColor(0x30, 0x30, 0x38, 255)
                                                            : CColor(0x50, 0x50, 0x58, 255);
    Shapes(CCanvas{image.data(), kPanel, kHeight, width}, 255);
    Shapes(CCanvas{image.data() + kPanel, kPanel, kHeight, width}, 128);

    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", width, kHeight);
    for (const CColor& p : image) {
        const unsigned char rgb[3] = {p.r, p.g, p.b};
        std::fwrite(rgb, 1, 3, out);
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
