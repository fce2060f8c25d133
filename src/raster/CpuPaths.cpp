#include "CpuPaths.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace circlebench {

namespace detail {

namespace {

const char kVariable[] = "CIRCLEBENCH_CPU_PATHS";

// The cap and what the processor has, in one word: the cap in the low bits,
// then a bit for each extension the processor has, and a bit that says the
// word has been worked out. Zero until then, which a constant initialiser
// gives before any code runs: a program's own static initialisers may draw,
// or cap the paths, before this file's would have run, and must neither see
// a level nobody chose nor have their cap overwritten afterwards.
const unsigned kCapBits = 3;
const unsigned kHasAvx2 = 1u << 2;
const unsigned kHasAvx512 = 1u << 3;
const unsigned kKnown = 1u << 4;
std::atomic<unsigned> state{0};

// May run before the runtime's own start-up code: hence the init.
unsigned Processor()
{
#ifdef CIRCLEBENCH_X86_PATHS
    __builtin_cpu_init();
    return (__builtin_cpu_supports("avx2") != 0 ? kHasAvx2 : 0u) |
           (__builtin_cpu_supports("avx512f") != 0 ? kHasAvx512 : 0u);
#else
    return 0;
#endif
}

CCpuPaths Highest(unsigned processor)
{
    return (processor & kHasAvx512) != 0 ? CCpuPaths::Avx512
           : (processor & kHasAvx2) != 0 ? CCpuPaths::Avx2
                                         : CCpuPaths::Portable;
}

unsigned With(CCpuPaths cap)
{
    return kKnown | Processor() | static_cast<unsigned>(cap);
}

// The first use reads the environment; LimitCpuPaths from another thread at
// the same moment wins.
__attribute__((noinline, cold)) unsigned FirstUse()
{
    unsigned read = With(cpupaths::FromEnvironment(std::getenv(kVariable)));
    unsigned none = 0;
    return state.compare_exchange_strong(none, read, std::memory_order_relaxed) ? read : none;
}

// A relaxed load is a plain load: the drawing side pays nothing for a cap
// that another thread may set.
unsigned State()
{
    const unsigned s = state.load(std::memory_order_relaxed);
    return s != 0 ? s : FirstUse();
}

CCpuPaths Cap(unsigned s)
{
    return static_cast<CCpuPaths>(s & kCapBits);
}

// Read once, when the library is loaded, as other numeric libraries read
// theirs, so that an unknown value is told at the start: a program that wants
// another level after that calls LimitCpuPaths.
const unsigned kAtLoad = State();

} // namespace

namespace cpupaths {

bool Allowed()
{
    return Cap(State()) != CCpuPaths::Portable;
}

bool Avx2()
{
    const unsigned s = State();
    return Cap(s) >= CCpuPaths::Avx2 && (s & kHasAvx2) != 0;
}

bool Avx512()
{
    const unsigned s = State();
    return Cap(s) >= CCpuPaths::Avx512 && (s & kHasAvx512) != 0;
}

CCpuPaths FromEnvironment(const char* value)
{
    if (value == nullptr || *value == '\0')
        return Highest(Processor());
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
    return Highest(Processor());
}

} // namespace cpupaths

} // namespace detail

CCpuPaths CpuPathsInUse()
{
    const unsigned s = detail::State();
    const CCpuPaths cap = detail::Cap(s), highest = detail::Highest(s);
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
    detail::state.store(detail::With(level), std::memory_order_relaxed);
}

} // namespace circlebench
