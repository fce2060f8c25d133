#include "Blend.h"

#include "CpuPaths.h"

namespace circlebench::detail {

namespace {

#ifdef __GNUC__
#define BLEND_LOOP_INLINE __attribute__((always_inline)) inline
#else
#define BLEND_LOOP_INLINE inline
#endif

// The pixels as bytes and the arithmetic in 16 bits, where every value of it
// fits: the loop vectorises to sixteen-bit lanes, a multiply, two adds and two
// shifts for each channel.
BLEND_LOOP_INLINE void BlendLoop(CColor* p, size_t n, CColor c)
{
    const BlendSource s(c);
    auto* bytes = reinterpret_cast<uint8_t*>(p);
    for (size_t i = 0; i < 4 * n; i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            const auto t = static_cast<uint16_t>(bytes[i + k] * s.keep + s.add[k]);
            bytes[i + k] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
        }
    }
}

} // namespace

void BlendPixelsPortable(CColor* p, size_t n, CColor c)
{
    BlendLoop(p, n, c);
}

#ifdef CIRCLEBENCH_X86_PATHS

namespace {

__attribute__((target("avx2"))) void BlendPixelsAvx2(CColor* p, size_t n, CColor c)
{
    BlendLoop(p, n, c);
}

} // namespace

void BlendPixels(CColor* p, size_t n, CColor c)
{
    if (cpupaths::Avx2())
        BlendPixelsAvx2(p, n, c);
    else
        BlendPixelsPortable(p, n, c);
}

#else

void BlendPixels(CColor* p, size_t n, CColor c)
{
    BlendPixelsPortable(p, n, c);
}

#endif

} // namespace circlebench::detail
