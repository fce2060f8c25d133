// CColor: one pixel. The bytes are laid out b, g, r, a so that the
// little-endian word reads 0xAARRGGBB (SDL's ARGB8888), and a framebuffer of
// them can be uploaded to a texture as it stands. Plain bytes, with no SDL
// type: the rasteriser that stores them builds without SDL.
#pragma once

#include <cstdint>

namespace circlebench {

struct CColor {
    uint8_t b;
    uint8_t g;
    uint8_t r;
    uint8_t a;

    constexpr CColor() : b(0), g(0), r(0), a(255) {}
    constexpr CColor(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : b(b_), g(g_), r(r_), a(a_) {}
    constexpr explicit CColor(uint32_t argb)
        : b(uint8_t(argb)), g(uint8_t(argb >> 8)), r(uint8_t(argb >> 16)), a(uint8_t(argb >> 24))
    {
    }

    constexpr uint32_t Argb() const
    {
        return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
};

static_assert(sizeof(CColor) == 4, "a pixel is one 32-bit word");

} // namespace circlebench
