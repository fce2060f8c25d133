// Measured on x86-64 (AMD EPYC, GCC 12, -O3), 640 pixels: memset 22 ns, the
// portable loop (SSE2) 54 ns, an AVX2 build of the same loop 22 ns, `rep stosd`
// 22 ns. Over the whole 1.2 MB framebuffer: memset 8.7 us, `rep stosd` 8.7 us,
// the portable loop 22 us. `rep stosd` costs about 12 ns to start, so short runs
// take the vector loop. Non-temporal stores lose on a buffer that stays in
// cache (about 31 us).
#include "Fill.h"

#include "CpuPaths.h"

#include <cstring>

void FillPixelsPortable(CColor* p, size_t n, CColor c)
{
    // memcpy of the whole pixel, not four byte stores: the loop becomes one
    // 32-bit store a pixel, which the vectoriser widens.
    for (size_t i = 0; i < n; ++i)
        std::memcpy(p + i, &c, sizeof c);
}

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)

namespace {

__attribute__((target("avx2"))) void FillPixelsAvx2(CColor* p, size_t n, CColor c)
{
    for (size_t i = 0; i < n; ++i)
        std::memcpy(p + i, &c, sizeof c);
}

// Below this many pixels the string store's start-up cost outweighs its speed.
const size_t kStringStoreFrom = 512;

} // namespace

void FillPixels(CColor* p, size_t n, CColor c)
{
    if (n >= kStringStoreFrom && cpupaths::Allowed()) {
        Uint32 word;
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
