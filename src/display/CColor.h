// CColor: one framebuffer pixel. The bytes are laid out b, g, r, a so that the
// little-endian word reads 0xAARRGGBB, SDL_PIXELFORMAT_ARGB8888, and the
// framebuffer can be uploaded to a texture as it stands.
#pragma once

#include <SDL_pixels.h>
#include <SDL_stdinc.h>

struct CColor {
    Uint8 b;
    Uint8 g;
    Uint8 r;
    Uint8 a;

    constexpr CColor() : b(0), g(0), r(0), a(255) {}
    constexpr CColor(Uint8 r_, Uint8 g_, Uint8 b_, Uint8 a_) : b(b_), g(g_), r(r_), a(a_) {}
    constexpr explicit CColor(Uint32 argb)
        : b(Uint8(argb)), g(Uint8(argb >> 8)), r(Uint8(argb >> 16)), a(Uint8(argb >> 24))
    {
    }

    constexpr Uint32 Argb() const
    {
        return Uint32(a) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | Uint32(b);
    }
};

static_assert(sizeof(CColor) == 4, "a pixel is one 32-bit word");

// SDL's name for those bytes in that order on any machine: ARGB8888 on a
// little-endian one, BGRA8888 on a big-endian one, where ARGB8888 would read
// opaque black as transparent blue.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_BGRA32;
