// Which of the drawing code's paths for this processor's vector units (AVX2
// and AVX-512 on x86-64) it may take: those up to a level, the highest this
// processor has unless a user caps it (CIRCLEBENCH_CPU_PATHS in the
// environment, or LimitCpuPaths). Each such path has a portable twin that
// gives the same pixels; the tests run at each level to check every twin.
#pragma once

#include <circlebench/Raster.h>

// Where the processor paths are built at all: x86-64 with GCC or clang, which
// have the target attribute, the vector extensions and __builtin_cpu_supports.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define CIRCLEBENCH_X86_PATHS 1
#endif

namespace circlebench::detail {

namespace cpupaths {

// True unless the cap is the portable level: the processor's string stores,
// which every x86-64 has, are taken at any level above it.
bool Allowed();

// True when the processor has AVX2 and the cap allows it.
bool Avx2();

// True when the processor has AVX-512F (with the operating system keeping its
// registers) and the cap allows it.
bool Avx512();

// The level that the environment asks for, or the processor's highest when it
// asks for none. An unknown value is told on standard error and ignored.
CCpuPaths FromEnvironment(const char* value);

} // namespace cpupaths

} // namespace circlebench::detail
