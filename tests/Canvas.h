// Test canvas: a framebuffer the test owns, between guard words, handed to the
// raster routines as a CCanvas, so they can be checked without a window. The
// tests draw in kInk, whose four bytes all differ; when a canvas goes away it
// checks that every word is black or exactly kInk, and that no guard word was
// touched, so that a test of which pixels are lit also catches a wrong colour,
// a wrong byte order and a store that misses the framebuffer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include <circlebench/CCanvas.h>

// The tests name the library's routines and types as its own code does.
using namespace circlebench;

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kInkWord = 0x78123456u;
constexpr CColor kInk(0x12, 0x34, 0x56, 0x78);
static_assert(kInk.Argb() == kInkWord, "r, g, b, a as the word's bytes 2, 1, 0, 3");

class Canvas {
public:
    // Guard words before and after the framebuffer, two rows and more, catch a
    // store that misses it by up to a row, which no pixel inside would show.
    Canvas(int w, int h)
        : guard_(2 * static_cast<size_t>(w) + 16),
          words_(static_cast<size_t>(w) * h + 2 * guard_, CColor(kGuard))
    {
        std::fill(words_.begin() + static_cast<ptrdiff_t>(guard_),
                  words_.end() - static_cast<ptrdiff_t>(guard_), CColor(kBlack));
        canvas_ = CCanvas{words_.data() + guard_, w, h, w};
    }
    ~Canvas()
    {
        EXPECT_EQ(GuardsHit(), 0u)
            << "stores outside the " << Width() << " x " << Height() << " framebuffer";
        EXPECT_EQ(NotInk(), 0u) << "words of another colour than black and kInk";
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Drawn into as it stands: DrawCircle(canvas, ...).
    operator const CCanvas&() const { return canvas_; }

    int Width() const { return canvas_.width; }
    int Height() const { return canvas_.height; }
    uint32_t At(int x, int y) const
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

    // How many words are neither black nor kInk.
    size_t NotInk() const
    {
        size_t n = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                n += At(x, y) != kBlack && At(x, y) != kInkWord;
        return n;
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
    static constexpr uint32_t kGuard = 0x5A5A5A5Au;
    size_t guard_;
    std::vector<CColor> words_;
    CCanvas canvas_{};
};

// The ways a canvas can have nothing to draw into: no pixels, no columns or no
// rows while the pointer is still set, or a stride below the width. Runs
// draw(canvas) on an 8 x 8 framebuffer described each way, and returns, for
// each, how many words it wrote anywhere: inside the framebuffer or in its
// guards.
template <typename Draw> std::vector<size_t> WritesOnEmptyCanvases(Draw draw)
{
    std::vector<size_t> written;
    for (int which = 0; which < 4; ++which) {
        Canvas canvas(8, 8);
        CCanvas empty = canvas;
        if (which == 0)
            empty.pixels = nullptr;
        else if (which == 1)
            empty.width = 0;
        else if (which == 2)
            empty.height = 0;
        else
            empty.stride = 7;
        draw(empty);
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
