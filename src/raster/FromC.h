// A C caller's canvas as the C++ routines take it. A cb_canvas holds what a
// CCanvas holds, and a pixel word's bytes are the CColor's (CColor.h), so the
// buffer is drawn into as it is. Internal to src/raster.
#pragma once

#include <cstdint>

#include <circlebench/CCanvas.h>
#include <circlebench/CColor.h>
#include <circlebench/circlebench.h>

namespace circlebench::detail {

static_assert(sizeof(CColor) == sizeof(uint32_t), "a CColor is one pixel word");
static_assert(alignof(CColor) <= alignof(uint32_t), "a pixel word can hold a CColor");

// A null canvas is one with nothing to draw into.
inline CCanvas FromC(const cb_canvas* canvas)
{
    if (canvas == nullptr)
        return CCanvas{nullptr, 0, 0, 0};
    return CCanvas{reinterpret_cast<CColor*>(canvas->pixels), canvas->width, canvas->height,
                   canvas->stride};
}

} // namespace circlebench::detail
