// Ink: how one call's pixels go into the canvas, stored as they are or blended
// over what is there (Blend.h). A shape hands its clipped runs of pixels to
// Span and its lone pixels to Pixel, each pixel once; the ink decides the rest,
// so every shape is written once for both. Internal to src/raster.
#pragma once

#include <cstddef>

#include <circlebench/CColor.h>
#include <circlebench/Raster.h>
#include "Blend.h"
#include "Fill.h"

namespace circlebench::detail {

struct Ink {
    CColor c;
    bool blend;
    BlendSource source{CColor()};

    // The ink for a call, or false when the call leaves every pixel as it is:
    // an unknown mode, or a blend of alpha 0. A blend of alpha 255 gives the
    // colour itself, so it is stored.
    static bool From(CColor c, CBlendMode mode, Ink& ink)
    {
        if (mode == CBlendMode::None) {
            ink = Ink{c, false, BlendSource(c)};
            return true;
        }
        if (mode != CBlendMode::Blend || c.a == 0)
            return false;
        ink = Ink{c, c.a != 255, BlendSource(c)};
        return true;
    }

    void Span(CColor* p, size_t n) const
    {
        if (blend)
            BlendPixels(p, n, c);
        else
            FillPixels(p, n, c);
    }

    void Pixel(CColor* p) const { *p = blend ? BlendPixel(*p, source) : c; }
};

} // namespace circlebench::detail
