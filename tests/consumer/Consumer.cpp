// A program that uses circlebench beside names of its own that any program
// might have: a global CColor, a Run and a FillPixels, and a Win32-style
// FillRect. It includes every installed header, so that none of them may put a
// name in the global namespace that clashes, and the library may export none
// of its internals for these definitions to collide with.
#include <circlebench/CCanvas.h>
#include <circlebench/CColor.h>
#include <circlebench/Export.h>
#include <circlebench/Raster.h>
#include <circlebench/Version.h>
#include <circlebench/circlebench.h>

#include <cstdio>
#include <cstring>
#include <vector>

struct CColor {
    float red, green, blue;
};

// Its own Run and FillPixels, over its own CColor and Axis, whose names (and
// so whose symbols) are what the library's internals would have if they were
// global: an exported internal would collide with them at link time.
struct Axis {
    long start, sign;
};
int runs = 0;
void Run(CColor* /*p*/, long /*n*/, long /*err*/, const Axis& /*a*/, const Axis& /*b*/,
         CColor /*c*/)
{
    ++runs;
}
void FillPixels(CColor* /*p*/, unsigned long /*n*/, CColor /*c*/)
{
    ++runs;
}
int FillRect(void* /*hdc*/, const void* /*rect*/, void* /*brush*/)
{
    return ++runs;
}

int main()
{
    const CColor own{1.0f, 0.5f, 0.25f};
    std::vector<circlebench::CColor> image(640 * 480);
    const circlebench::CCanvas canvas{image.data(), 640, 480, 640};
    circlebench::FillRect(canvas, 0, 0, 640, 480, circlebench::CColor(0, 0, 0, 255));
    circlebench::DrawCircle(canvas, 320, 240, 150, circlebench::CColor(255, 255, 255, 255));
    int lit = 0;
    for (const circlebench::CColor& c : image)
        lit += c.Argb() == 0xFFFFFFFFu;

    const Axis axis{0, 1};
    Run(nullptr, 0, 0, axis, axis, own);
    FillPixels(nullptr, 0, own);
    FillRect(nullptr, nullptr, nullptr);

    if (lit != 848 || runs != 3 || own.green != 0.5f) {
        std::printf("FAIL: %d pixels lit, %d of our own calls made\n", lit, runs);
        return 1;
    }
    if (circlebench::Version() != CIRCLEBENCH_VERSION || cb_version() != CIRCLEBENCH_VERSION ||
        std::strcmp(cb_version_string(), CIRCLEBENCH_VERSION_STRING) != 0) {
        std::printf("FAIL: headers %s, library %s\n", CIRCLEBENCH_VERSION_STRING,
                    cb_version_string());
        return 1;
    }
    std::printf("848 pixels lit beside our own CColor, Run, FillPixels and FillRect; version %s\n",
                cb_version_string());
    return 0;
}
