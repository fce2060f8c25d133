// Test canvas: points the global screen at a framebuffer the test owns, so the
// raster routines can be checked without a window. The previous screen state
// comes back when the canvas goes away.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "display/CScreen.h"

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

constexpr Uint32 kBlack = 0xFF000000u;
constexpr Uint32 kWhite = 0xFFFFFFFFu;

class Canvas {
public:
    Canvas(int w, int h) : saved_(screen), words_(static_cast<size_t>(w) * h, CColor(kBlack))
    {
        screen.width = w;
        screen.height = h;
        screen.pixels = words_.data();
    }
    ~Canvas() { screen = saved_; }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return screen.width; }
    int Height() const { return screen.height; }
    Uint32 At(int x, int y) const { return words_[static_cast<size_t>(y) * Width() + x].Argb(); }

    // The pixels that are not black.
    PixelSet Lit() const
    {
        PixelSet lit;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (At(x, y) != kBlack)
                    lit.insert({x, y});
        return lit;
    }

private:
    CScreen saved_;
    std::vector<CColor> words_;
};

// The pixels of `shape` that fall inside a w x h framebuffer placed at (ox, oy)
// of the shape's own coordinates, in framebuffer coordinates.
inline PixelSet Crop(const PixelSet& shape, int ox, int oy, int w, int h)
{
    PixelSet out;
    for (const Pixel& p : shape) {
        const int x = p.first - ox;
        const int y = p.second - oy;
        if (x >= 0 && x < w && y >= 0 && y < h)
            out.insert({x, y});
    }
    return out;
}
