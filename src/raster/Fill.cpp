// Measured on x86-64 (AMD EPYC, GCC 12, -O3), 640 pixels: memset 22 ns, the
// portable loop (SSE2) 54 ns, an AVX2 build of the same loop 22 ns, `rep stosd`
// 22 ns. Over the whole 1.2 MB framebuffer: memset 8.7 us, `rep stosd` 8.7 us,
// the portable loop 22 us. `rep stosd` costs about 12 ns to start, so short runs
// take the vector loop. Non-temporal stores lose on a buffer that stays in
// cache (about 31 us).
#include "Fill.h"

#include "CpuPaths.h"

#include <cstdint>
#include <cstring>

namespace circlebench::detail {

namespace {

// Always inlined, so that the AVX2 build gets a copy of the loop of its own.
#ifdef __GNUC__
#define FILL_LOOP_INLINE __attribute__((always_inline)) inline
#else
#define FILL_LOOP_INLINE inline
#endif

// memcpy of the whole pixel, not four byte stores: the loop becomes one 32-bit
// store a pixel, which the vectoriser widens to whatever the caller's target has.
FILL_LOOP_INLINE void FillLoop(CColor* p, size_t n, CColor c)
{
    for (size_t i = 0; i < n; ++i)
        std::memcpy(p + i, &c, sizeof c);
}

} // namespace

void FillPixelsPortable(CColor* p, size_t n, CColor c)
{
    FillLoop(p, n, c);
}

#ifdef CIRCLEBENCH_X86_PATHS

namespace {

__attribute__((target("avx2"))) void FillPixelsAvx2(CColor* p, size_t n, CColor c)
{
    FillLoop(p, n, c);
}

// Below this many pixels the string store's start-up cost outweighs its speed.
const size_t kStringStoreFrom = 512;

} // namespace

void FillPixels(CColor* p, size_t n, CColor c)
{
    if (n >= kStringStoreFrom && cpupaths::Allowed()) {
        uint32_t word;
        std::memcpy(&word, &c, sizeof word);
        asm volatile("rep stosl" : "+D"(p), "+c"(n) : "a"(word) : "memory");
    } else if (cpupaths::Avx2()) {
        FillPixelsAvx2(p, n, c);
    } else {
        FillPixelsPortable(p, n, c);
    }
}

#else

void FillPixels(CColor* p, size_t n, CColor c)
{
    FillPixelsPortable(p, n, c);
}

#endif

} // namespace circlebench::detail
