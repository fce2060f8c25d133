// Draws one case of the speed guard N times, for an instruction counter
// (callgrind) to count: the guard runs it for two values of N and takes the
// difference, so that start-up and the first touches of the buffer drop out.
// The processor's own paths are capped at the portable level: their counts
// would depend on the machine (AVX2 or not), and the guard must not.
//   circlebench_counts CASE N      (no CASE: lists the cases)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <circlebench/Raster.h>

using namespace circlebench;

namespace {

const CColor kInk(0x12, 0x34, 0x56, 0x78);

struct Case {
    const char* name;
    void (*draw)(const CCanvas&);
};

// Batches of small shapes as a particle system draws them: every radius 1 to
// 8, and lines of 2 to 9 pixels in each octant, scattered over the canvas.
struct Batches {
    std::vector<CCircle> circles;
    std::vector<CLine> lines;
    Batches()
    {
        for (int i = 0; i < 64; ++i) {
            const int x = 20 + (i * 97) % 600, y = 20 + (i * 53) % 440, n = 2 + i % 8;
            const int sx = (i & 8) ? -1 : 1, sy = (i & 16) ? -1 : 1, da = n - 1, db = da / 3;
            circles.push_back({x, y, 1 + i % 8});
            lines.push_back((i & 32) ? CLine{x, y, x + sx * db, y + sy * da}
                                     : CLine{x, y, x + sx * da, y + sy * db});
        }
    }
};
const Batches kBatches;

const Case kCases[] = {
    {"circle r150", [](const CCanvas& c) { DrawCircle(c, 320, 240, 150, kInk); }},
    {"circle r4", [](const CCanvas& c) { DrawCircle(c, 320, 240, 4, kInk); }},
    {"circle clipped", [](const CCanvas& c) { DrawCircle(c, 0, 240, 300, kInk); }},
    {"line short 17x6", [](const CCanvas& c) { DrawLine(c, 300, 200, 316, 205, kInk); }},
    {"line shallow 640x101", [](const CCanvas& c) { DrawLine(c, 0, 100, 639, 200, kInk); }},
    {"line clipped", [](const CCanvas& c) { DrawLine(c, 900, 400, -200, 300, kInk); }},
    {"line column 480", [](const CCanvas& c) { DrawLine(c, 320, 0, 320, 479, kInk); }},
    {"outline 640x480", [](const CCanvas& c) { DrawRect(c, 0, 0, 639, 479, kInk); }},
    {"fill narrow 3x480", [](const CCanvas& c) { FillRect(c, 123, 0, 126, 480, kInk); }},
    {"fill full 640x480", [](const CCanvas& c) { FillRect(c, 0, 0, 640, 480, kInk); }},
    {"batch 64 circles r1-8",
     [](const CCanvas& c) {
         DrawCircles(c, kBatches.circles.data(), kBatches.circles.size(), kInk);
     }},
    {"batch 64 lines 2-9 px",
     [](const CCanvas& c) { DrawLines(c, kBatches.lines.data(), kBatches.lines.size(), kInk); }},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        for (const Case& k : kCases)
            std::printf("%s\n", k.name);
        return argc == 1 ? 0 : 2;
    }
    const long n = std::strtol(argv[2], nullptr, 10);
    LimitCpuPaths(CCpuPaths::Portable);
    std::vector<CColor> pixels(640 * 480);
    const CCanvas canvas{pixels.data(), 640, 480, 640};
    for (const Case& k : kCases)
        if (std::strcmp(k.name, argv[1]) == 0) {
            for (long i = 0; i < n; ++i)
                k.draw(canvas);
            // Read back, so that no store can be dropped as unused.
            return pixels[240 * 640 + 470].Argb() == 1 ? 3 : 0;
        }
    std::fprintf(stderr, "no case '%s'\n", argv[1]);
    return 2;
}
