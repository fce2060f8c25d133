#include "CpuPaths.h"

namespace circlebench::detail {

namespace {

bool DetectAvx2()
{
#ifdef CIRCLEBENCH_X86_PATHS
    __builtin_cpu_init(); // may run before the runtime's own start-up code
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

const bool kHasAvx2 = DetectAvx2();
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

void Allow(bool allow)
{
    allowed = allow;
}

} // namespace cpupaths

} // namespace circlebench::detail
