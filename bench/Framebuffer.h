// A 640 x 480 framebuffer owned by a benchmark, drawn into through a canvas
// shaped as the program's screen (its stride its width), without a window.
#pragma once

#include <cstddef>
#include <vector>

#include <circlebench/CCanvas.h>

using namespace circlebench;

class Framebuffer {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    Framebuffer() : words_(kWidth * kHeight, CColor(0u)) {}
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    CColor* Pixels() { return words_.data(); }
    CCanvas Canvas() { return CCanvas{words_.data(), kWidth, kHeight, kWidth}; }

    // How many pixels are not the zero word the framebuffer starts as.
    long Lit() const
    {
        long n = 0;
        for (const CColor& c : words_)
            n += c.Argb() != 0;
        return n;
    }

    // The offsets of those pixels, in address order.
    std::vector<ptrdiff_t> LitOffsets() const
    {
        std::vector<ptrdiff_t> out;
        for (size_t i = 0; i < words_.size(); ++i)
            if (words_[i].Argb() != 0)
                out.push_back(static_cast<ptrdiff_t>(i));
        return out;
    }

private:
    std::vector<CColor> words_;
};
