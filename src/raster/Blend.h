// The blend kernels, beside the store kernels (Stores.h, Fill.h): source-over
// with straight alpha, as SDL_BLENDMODE_BLEND defines it, with every channel of
// the result rounded to the nearest. For source s with alpha a over destination
// d, channel by channel:
//
//   colour = round((s * a + d * (255 - a)) / 255)
//   alpha  = round((255 * a + d_alpha * (255 - a)) / 255)
//
// The alpha is the colour formula with a source channel of 255, so all four
// channels take one formula. Its numerator x stays within 255 * 255, and for
// every such x, round(x / 255) is (t + (t >> 8)) >> 8 with t = x + 128, which
// never leaves 16 bits. Internal to src/raster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <circlebench/CColor.h>

namespace circlebench::detail {

// What one blend needs of its source, worked out once for a whole span: the
// source's share of each channel with the rounding's half added, in the bytes'
// order b, g, r, a, and the destination's weight.
struct BlendSource {
    uint16_t add[4];
    uint16_t keep;

    explicit constexpr BlendSource(CColor c)
        : add{static_cast<uint16_t>(c.b * c.a + 128), static_cast<uint16_t>(c.g * c.a + 128),
              static_cast<uint16_t>(c.r * c.a + 128), static_cast<uint16_t>(255 * c.a + 128)},
          keep(static_cast<uint16_t>(255 - c.a))
    {
    }
};

// round(x / 255) for one channel, from t = x + 128.
constexpr uint8_t RoundDiv255(uint32_t t)
{
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// One pixel: c over d.
constexpr CColor BlendPixel(CColor d, const BlendSource& s)
{
    CColor out;
    out.b = RoundDiv255(d.b * s.keep + s.add[0]);
    out.g = RoundDiv255(d.g * s.keep + s.add[1]);
    out.r = RoundDiv255(d.r * s.keep + s.add[2]);
    out.a = RoundDiv255(d.a * s.keep + s.add[3]);
    return out;
}

// One pixel with an alpha of its own, a, over d, all four channels at once:
// where each pixel of a row has another alpha, as at a smooth shape's edge.
// Alpha 0 leaves d as it is. The source is the colour with an alpha channel
// of 255, each channel in a 16-bit lane (SpreadSource).
#ifdef __SSE2__

using CSpread = __m128i;

inline CSpread SpreadSource(CColor c)
{
    const CColor opaque(c.r, c.g, c.b, 255);
    int32_t word = 0;
    std::memcpy(&word, &opaque, sizeof word);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), _mm_setzero_si128());
}

inline CColor BlendPixelSpread(CColor d, CSpread source, uint32_t a)
{
    int32_t word = 0;
    std::memcpy(&word, &d, sizeof word);
    const __m128i x = _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), _mm_setzero_si128());
    const __m128i alpha = _mm_set1_epi16(static_cast<int16_t>(a));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i t =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, keep), _mm_mullo_epi16(source, alpha)),
                      _mm_set1_epi16(128));
    const __m128i r = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    word = _mm_cvtsi128_si32(_mm_packus_epi16(r, r));
    CColor out;
    std::memcpy(static_cast<void*>(&out), &word, sizeof word);
    return out;
}

#else

// Without vector registers, the four channels in the 16-bit fields of a
// 64-bit word, in the pixel's byte order, so that one multiply and one add
// blend all four. No field overflows into the next: every numerator plus the
// half fits 16 bits.
using CSpread = uint64_t;

constexpr uint64_t Spread(uint32_t word)
{
    uint64_t x = word;
    x = (x | x << 16) & 0x0000FFFF0000FFFFu;
    return (x | x << 8) & 0x00FF00FF00FF00FFu;
}

constexpr uint32_t Gather(uint64_t x)
{
    x = (x | x >> 8) & 0x0000FFFF0000FFFFu;
    return static_cast<uint32_t>(x | x >> 16);
}

inline CSpread SpreadSource(CColor c)
{
    const CColor opaque(c.r, c.g, c.b, 255);
    uint32_t word = 0;
    std::memcpy(&word, &opaque, sizeof word);
    return Spread(word);
}

inline CColor BlendPixelSpread(CColor d, CSpread source, uint32_t a)
{
    constexpr uint64_t kLow = 0x00FF00FF00FF00FFu;
    uint32_t word = 0;
    std::memcpy(&word, &d, sizeof word);
    const uint64_t t = Spread(word) * (255 - a) + source * a + 0x0080008000800080u;
    word = Gather(((t + ((t >> 8) & kLow)) >> 8) & kLow);
    CColor out;
    std::memcpy(static_cast<void*>(&out), &word, sizeof word);
    return out;
}

#endif

// Blends s over the n pixels from p on, inline: the pixels as bytes and the
// arithmetic in 16 bits, where every value of it fits, so that the loop
// vectorises to sixteen-bit lanes, a multiply, two adds and two shifts for
// each channel. The source comes by value: the stores are bytes, which may
// alias anything, and its fields would be read again after each one.
#ifdef __GNUC__
__attribute__((always_inline))
#endif
inline void
BlendRun(CColor* p, size_t n, BlendSource s)
{
    auto* bytes = reinterpret_cast<uint8_t*>(p);
    for (size_t i = 0; i < 4 * n; i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            const auto t = static_cast<uint16_t>(bytes[i + k] * s.keep + s.add[k]);
            bytes[i + k] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
        }
    }
}

// Blends c over the n pixels from p on.
void BlendPixels(CColor* p, size_t n, CColor c);

// Blends c over the n pixels from p on, pixel i at alpha
// round(coverage[i] * c.a / 255): the pixels that a smooth shape's edge
// crosses, each with its coverage. Coverage 0 leaves a pixel as it is.
void BlendCovered(CColor* p, const uint8_t* coverage, size_t n, CColor c);
void BlendCoveredPortable(CColor* p, const uint8_t* coverage, size_t n, CColor c);

// The loop of both, as BlendRun is: bytes and 16-bit arithmetic, which
// vectorises, each pixel's alpha spread over its four channels. The alpha
// itself rounds as the blend does, coverage * c.a + 128 being at most 65153.
#ifdef __GNUC__
__attribute__((always_inline))
#endif
inline void
BlendCoveredRun(CColor* p, const uint8_t* coverage, size_t n, CColor c)
{
    auto* bytes = reinterpret_cast<uint8_t*>(p);
    const uint16_t b = c.b, g = c.g, r = c.r, ca = c.a;
    for (size_t i = 0; i < n; ++i) {
        const auto t = static_cast<uint16_t>(coverage[i] * ca + 128);
        const auto a = static_cast<uint16_t>((t + (t >> 8)) >> 8);
        const auto keep = static_cast<uint16_t>(255 - a);
        const uint16_t source[4] = {b, g, r, 255};
        for (size_t k = 0; k < 4; ++k) {
            const auto x = static_cast<uint16_t>(bytes[4 * i + k] * keep + source[k] * a + 128);
            bytes[4 * i + k] = static_cast<uint8_t>((x + (x >> 8)) >> 8);
        }
    }
}

// The blend that builds and runs anywhere, and that BlendPixels takes where it
// has no faster path for the processor; the tests run it on every machine.
void BlendPixelsPortable(CColor* p, size_t n, CColor c);

} // namespace circlebench::detail
