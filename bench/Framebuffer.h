// A 640 x 480 framebuffer owned by a benchmark, drawn into through a canvas
// shaped as the program's screen (its stride its width), without a window.
#pragma once

#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include <circlebench/CCanvas.h>

using namespace circlebench;

class Framebuffer {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // The buffer's address escapes here, so that every ClobberMemory after
    // stores into it keeps those stores: clang drops stores into memory that
    // nothing outside the function can see, and a memset floor then measured
    // nothing at all.
    Framebuffer() : words_(kWidth * kHeight, CColor(0u))
    {
        CColor* escaped = words_.data();
        benchmark::DoNotOptimize(escaped);
    }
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
