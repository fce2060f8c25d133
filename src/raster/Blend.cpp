// The blend kernel and its processor paths: one loop (BlendRun, Blend.h),
// built for each.
#include "Blend.h"

#include "CpuPaths.h"

namespace circlebench::detail {

// Carries no target attribute, so the loop is compiled for the build's baseline instruction set.
// BlendSource(c) is worked out once per span, before the loop starts.
void BlendPixelsPortable(CColor* p, size_t n, CColor c)
{
    BlendRun(p, n, BlendSource(c));
}

void BlendCoveredPortable(CColor* p, const uint8_t* coverage, size_t n, CColor c)
{
    BlendCoveredRun(p, coverage, n, c);
}

#ifdef CIRCLEBENCH_X86_PATHS

namespace {

// BlendRun is always_inline under __GNUC__, so its loop is compiled in here with AVX2 allowed; as
// an ordinary call it would keep baseline code. Call this only after cpupaths::Avx2() holds, as
// other processors fault on the instructions.
__attribute__((target("avx2"))) void BlendPixelsAvx2(CColor* p, size_t n, CColor c)
{
    BlendRun(p, n, BlendSource(c));
}

__attribute__((target("avx2"))) void BlendCoveredAvx2(CColor* p, const uint8_t* coverage, size_t n,
                                                      CColor c)
{
    BlendCoveredRun(p, coverage, n, c);
}

} // namespace

void BlendPixels(CColor* p, size_t n, CColor c)
{
    // Tested once per span, which keeps the choice out of the pixel loop.
    if (cpupaths::Avx2())
        BlendPixelsAvx2(p, n, c);
    else
        BlendPixelsPortable(p, n, c);
}

void BlendCovered(CColor* p, const uint8_t* coverage, size_t n, CColor c)
{
    if (cpupaths::Avx2())
        BlendCoveredAvx2(p, coverage, n, c);
    else
        BlendCoveredPortable(p, coverage, n, c);
}

#else

void BlendPixels(CColor* p, size_t n, CColor c)
{
    BlendPixelsPortable(p, n, c);
}

void BlendCovered(CColor* p, const uint8_t* coverage, size_t n, CColor c)
{
    BlendCoveredPortable(p, coverage, n, c);
}

#endif

} // namespace circlebench::detail
