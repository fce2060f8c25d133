// A 640 x 480 framebuffer owned by a benchmark and lent to the global screen,
// so the raster routines run exactly as in the program, without a window.
#pragma once

#include <vector>

#include "display/CScreen.h"

class Framebuffer {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    Framebuffer() : words_(kWidth * kHeight)
    {
        screen.width = kWidth;
        screen.height = kHeight;
        screen.pixels = words_.data();
    }
    ~Framebuffer() { screen.pixels = nullptr; }
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    CColor* Pixels() { return words_.data(); }

private:
    std::vector<CColor> words_;
};
