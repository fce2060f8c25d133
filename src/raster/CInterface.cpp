// The C interface: each call is the C++ routine's, with the canvas and the
// colour taken in C's form. A cb_canvas holds what a CCanvas holds, and a
// pixel word's bytes are the CColor's, so the buffer is drawn into as it is.
#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>

namespace {

using circlebench::CCanvas;
using circlebench::CColor;

static_assert(sizeof(CColor) == sizeof(uint32_t), "a CColor is one pixel word");
static_assert(alignof(CColor) <= alignof(uint32_t), "a pixel word can hold a CColor");

CCanvas FromC(const cb_canvas* canvas)
{
    if (canvas == nullptr)
        return CCanvas{nullptr, 0, 0, 0};
    // The words are written through CColor, whose bytes the header promises.
    return CCanvas{reinterpret_cast<CColor*>(canvas->pixels), canvas->width, canvas->height,
                   canvas->stride};
}

} // namespace

extern "C" {

void cb_draw_circle(const cb_canvas* canvas, int cx, int cy, int radius, uint32_t argb)
{
    circlebench::DrawCircle(FromC(canvas), cx, cy, radius, CColor(argb));
}

void cb_draw_line(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb)
{
    circlebench::DrawLine(FromC(canvas), x0, y0, x1, y1, CColor(argb));
}

void cb_draw_rect(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb)
{
    circlebench::DrawRect(FromC(canvas), x0, y0, x1, y1, CColor(argb));
}

void cb_fill_rect(const cb_canvas* canvas, int x0, int y0, int x1, int y1, uint32_t argb)
{
    circlebench::FillRect(FromC(canvas), x0, y0, x1, y1, CColor(argb));
}

uint32_t cb_version(void)
{
    return circlebench::Version();
}

const char* cb_version_string(void)
{
    return circlebench::VersionString();
}

} // extern "C"
