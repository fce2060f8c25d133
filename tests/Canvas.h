// Test canvas: points the global screen at a framebuffer the test owns, so the
// raster routines can be checked without a window. The previous screen state
// comes back when the canvas goes away.
#pragma once

#include <algorithm>
#include <cstddef>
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
    // Guard words before and after the framebuffer, two rows and more, catch a
    // store that misses it by up to a row, which no pixel inside would show.
    Canvas(int w, int h)
        : saved_(screen), guard_(2 * static_cast<size_t>(w) + 16),
          words_(static_cast<size_t>(w) * h + 2 * guard_, CColor(kGuard))
    {
        std::fill(words_.begin() + static_cast<ptrdiff_t>(guard_),
                  words_.end() - static_cast<ptrdiff_t>(guard_), CColor(kBlack));
        screen.width = w;
        screen.height = h;
        screen.pixels = words_.data() + guard_;
    }
    ~Canvas() { screen = saved_; }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return screen.width; }
    int Height() const { return screen.height; }
    Uint32 At(int x, int y) const
    {
        return words_[guard_ + static_cast<size_t>(y) * Width() + x].Argb();
    }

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

    // How many guard words a store outside the framebuffer has changed.
    size_t GuardsHit() const
    {
        size_t hit = 0;
        for (size_t i = 0; i < guard_; ++i) {
            hit += words_[i].Argb() != kGuard;
            hit += words_[words_.size() - 1 - i].Argb() != kGuard;
        }
        return hit;
    }

private:
    static constexpr Uint32 kGuard = 0x5A5A5A5Au;
    CScreen saved_;
    size_t guard_;
    std::vector<CColor> words_;
};

// The ways a screen can have nothing to draw into: no framebuffer, or no
// columns or no rows while the pointer is still set. Runs draw() on an 8 x 8
// canvas in each, and returns, for each, how many words it wrote anywhere:
// inside the canvas or in its guards.
template <typename Draw> std::vector<size_t> WritesOnEmptyScreens(Draw draw)
{
    std::vector<size_t> written;
    for (int which = 0; which < 3; ++which) {
        Canvas canvas(8, 8);
        CColor* const pixels = screen.pixels;
        if (which == 0)
            screen.pixels = nullptr;
        else
            (which == 1 ? screen.width : screen.height) = 0;
        draw();
        screen.pixels = pixels;
        screen.width = screen.height = 8;
        written.push_back(canvas.Lit().size() + canvas.GuardsHit());
    }
    return written;
}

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
