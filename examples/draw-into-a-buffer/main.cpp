// Draws with circlebench's rasteriser into a buffer of its own, through a
// canvas that is only part of it (so its rows are further apart than its
// width), and writes the whole buffer as a PPM image.
//   draw-into-a-buffer OUT.ppm
// Prints how many pixels the circle lit: 848 for this one.
#include <cstdio>
#include <vector>

#include <circlebench/Raster.h>

using circlebench::CCanvas;
using circlebench::CColor;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.ppm\n", argv[0]);
        return 2;
    }
    const int imageW = 700, imageH = 520;
    std::vector<CColor> image(static_cast<size_t>(imageW) * imageH, CColor(40, 40, 60, 255));

    // A 640 x 480 canvas at (30, 20) of the image, cleared to black.
    const CCanvas canvas{image.data() + 20 * imageW + 30, 640, 480, imageW};
    circlebench::FillRect(canvas, 0, 0, 640, 480, CColor(0, 0, 0, 255));
    circlebench::DrawCircle(canvas, 320, 240, 150, CColor(255, 255, 255, 255));
    int lit = 0;
    for (const CColor& c : image)
        lit += c.Argb() == 0xFFFFFFFFu;

    circlebench::DrawRect(canvas, 0, 0, 639, 479, CColor(255, 200, 0, 255));
    circlebench::DrawLine(canvas, -100, -100, 740, 580, CColor(0, 160, 255, 255));

    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", imageW, imageH);
    for (const CColor& c : image) {
        const unsigned char rgb[3] = {c.r, c.g, c.b};
        std::fwrite(rgb, 1, 3, out);
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%d\n", lit);
    return 0;
}
