#include "CpuPaths.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace circlebench {

namespace detail {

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

const char kVariable[] = "CIRCLEBENCH_CPU_PATHS";

const bool kHasAvx2 = DetectAvx2();
const bool kHasAvx512 = DetectAvx512();

CCpuPaths Highest()
{
    return kHasAvx512 ? CCpuPaths::Avx512 : kHasAvx2 ? CCpuPaths::Avx2 : CCpuPaths::Portable;
}

// Read once, when the library is loaded, as other numeric libraries read
// theirs: a program that wants another level after that calls LimitCpuPaths.
// Atomic so that a stray call while another thread draws is no data race; a
// relaxed load is a plain load on the drawing side.
std::atomic<CCpuPaths> cap{cpupaths::FromEnvironment(std::getenv(kVariable))};

CCpuPaths Cap()
{
    return cap.load(std::memory_order_relaxed);
}

} // namespace

namespace cpupaths {

bool Allowed()
{
    return Cap() != CCpuPaths::Portable;
}

bool Avx2()
{
    return Cap() >= CCpuPaths::Avx2 && kHasAvx2;
}

bool Avx512()
{
    return Cap() >= CCpuPaths::Avx512 && kHasAvx512;
}

CCpuPaths FromEnvironment(const char* value)
{
    if (value == nullptr || *value == '\0')
        return Highest();
    if (std::strcmp(value, "portable") == 0)
        return CCpuPaths::Portable;
    if (std::strcmp(value, "avx2") == 0)
        return CCpuPaths::Avx2;
    if (std::strcmp(value, "avx512") == 0)
        return CCpuPaths::Avx512;
    std::fprintf(stderr,
                 "circlebench: %s=%s is not a level; the accepted values are portable, avx2 and "
                 "avx512. Taking every path this processor has.\n",
                 kVariable, value);
    return Highest();
}

} // namespace cpupaths

} // namespace detail

CCpuPaths CpuPathsInUse()
{
    const CCpuPaths cap = detail::Cap(), highest = detail::Highest();
    return cap < highest ? cap : highest;
}

void LimitCpuPaths(CCpuPaths level)
{
    // From C any int may come: below the lowest level is the lowest, above
    // the highest the highest.
    if (level < CCpuPaths::Portable)
        level = CCpuPaths::Portable;
    if (level > CCpuPaths::Avx512)
        level = CCpuPaths::Avx512;
    detail::cap.store(level, std::memory_order_relaxed);
}

} // namespace circlebench
