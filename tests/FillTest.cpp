#include <gtest/gtest.h>

#include <vector>

#include "raster/Fill.h"

using namespace circlebench;
using namespace circlebench::detail;

namespace {

using Fill = void (*)(CColor*, size_t, CColor);

// Both the fill the program uses and the portable one, at every length around
// their internal thresholds and at every alignment of a 32-byte vector: each
// must set exactly its n pixels, whole, and leave both neighbours alone.
TEST(FillPixels, SetsExactlyTheRunForAnyColourLengthAndAlignment)
{
    const CColor colour(0x12, 0x34, 0x56, 0x78); // four different bytes
    const CColor guard(0xFFA5A5A5u);
    for (Fill fill : {FillPixels, FillPixelsPortable})
        for (size_t n : {0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 63, 511, 512, 513, 640, 4099})
            for (size_t offset = 0; offset < 8; ++offset) {
                std::vector<CColor> words(n + 16, guard);
                fill(words.data() + offset + 1, n, colour);
                for (size_t i = 0; i < words.size(); ++i) {
                    const bool inside = i >= offset + 1 && i < offset + 1 + n;
                    ASSERT_EQ(words[i].Argb(), inside ? 0x78123456u : 0xFFA5A5A5u)
                        << (fill == FillPixels ? "FillPixels" : "FillPixelsPortable") << " n " << n
                        << " offset " << offset << " word " << i;
                }
            }
}

} // namespace
