// FillPixels: sets n consecutive pixels to one colour at the speed of memset,
// for any colour. std::fill_n over the four-byte struct is not vectorised by
// GCC (one 4-byte store a pixel, 4 to 10 times slower than memset), so every
// run of pixels in the program goes through here instead.
#pragma once

#include <cstddef>

#include <circlebench/CColor.h>

namespace circlebench::detail {

void FillPixels(CColor* p, size_t n, CColor c);

// The fill that builds and runs anywhere: one pixel copied at a time, which
// compilers turn into vector stores. FillPixels uses it wherever it has no
// faster path for the processor, and the tests run it on every machine.
void FillPixelsPortable(CColor* p, size_t n, CColor c);

} // namespace circlebench::detail
