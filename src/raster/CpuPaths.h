// Whether the drawing code may take its paths for this processor's vector
// units (AVX2 and AVX-512 on x86-64). Each such path has a portable twin that
// gives the same pixels; the tests switch the fast paths off to check the
// twins too.
#pragma once

// Where the processor paths are built at all: x86-64 with GCC or clang, which
// have the target attribute, the vector extensions and __builtin_cpu_supports.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define CIRCLEBENCH_X86_PATHS 1
#endif

namespace circlebench::detail {

namespace cpupaths {

// True unless the processor-specific paths are forbidden.
bool Allowed();

// True when the processor has AVX2 and the processor-specific paths are allowed.
bool Avx2();

// True when the processor has AVX-512F (with the operating system keeping its
// registers) and the processor-specific paths are allowed.
bool Avx512();

// Allows (the default) or forbids the processor-specific paths.
void Allow(bool allowed);

} // namespace cpupaths

} // namespace circlebench::detail
