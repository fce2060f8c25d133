// The blend kernel and its processor paths: one loop (BlendRun, Blend.h),
// built for each.
#include "Blend.h"

#include "CpuPaths.h"

namespace circlebench::detail {

void BlendPixelsPortable(CColor* p, size_t n, CColor c)
{
    BlendRun(p, n, BlendSource(c));
}

#ifdef CIRCLEBENCH_X86_PATHS

namespace {

__attribute__((target("avx2"))) void BlendPixelsAvx2(CColor* p, size_t n, CColor c)
{
    BlendRun(p, n, BlendSource(c));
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
