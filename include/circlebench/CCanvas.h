// CCanvas: what the drawing routines draw into. Any buffer of CColor words:
// the pixel (x, y) is pixels[y * stride + x], for 0 <= x < width and
// 0 <= y < height. A stride above the width leaves words between the rows that
// no routine touches, as in a sub-rectangle of a larger image or an
// SDL_Surface (whose pitch in bytes is 4 * stride).
#pragma once

#include <circlebench/CColor.h>

namespace circlebench {

struct CCanvas {
    CColor* pixels;
    int width;
    int height;
    int stride; // pixels from one row to the next; at least width
};

} // namespace circlebench
