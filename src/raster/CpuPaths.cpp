#include "CpuPaths.h"

namespace circlebench::detail {

namespace {

// Each may run before the runtime's own start-up code: hence the init.
bool DetectAvx2()
{
#ifdef CIRCLEBENCH_X86_PATHS
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

bool DetectAvx512()
{
#ifdef CIRCLEBENCH_X86_PATHS
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0;
#else
    return false;
#endif
}

const bool kHasAvx2 = DetectAvx2();
const bool kHasAvx512 = DetectAvx512();
bool allowed = true;

} // namespace

namespace cpupaths {

bool Allowed()
{
    return allowed;
}

bool Avx2()
{
    return allowed && kHasAvx2;
}

bool Avx512()
{
    return allowed && kHasAvx512;
}

void Allow(bool allow)
{
    allowed = allow;
}

} // namespace cpupaths

} // namespace circlebench::detail
