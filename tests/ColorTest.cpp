/*
 * Pins the colour type's byte layout to fixed values, reading its memory through one helper whose
 * result does not depend on the machine's byte order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <circlebench/CColor.h>

using circlebench::CColor;

namespace {

// The four bytes in memory read as a little-endian word, on any machine.
uint32_t StoredWord(CColor c)
{
    unsigned char bytes[4];
    std::memcpy(bytes, &c, sizeof bytes);
    // Each byte is widened before its shift: left as a promoted int, a top byte of 0x80 or more
    // would not fit once moved up by 24.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

TEST(CColor, ComponentsAreStoredBlueGreenRedAlpha)
{
    const CColor c(0x12, 0x34, 0x56, 0x78);
    unsigned char bytes[4];
    std::memcpy(bytes, &c, sizeof bytes);
    EXPECT_EQ(bytes[0], 0x56);
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(bytes[2], 0x12);
    EXPECT_EQ(bytes[3], 0x78);
    EXPECT_EQ(StoredWord(c), 0x78123456u);
    EXPECT_EQ(c.Argb(), 0x78123456u);
}

TEST(CColor, DefaultIsOpaqueBlackAndAPackedWordIsTakenUnchanged)
{
    EXPECT_EQ(StoredWord(CColor()), 0xFF000000u);
    for (uint32_t word : {0x00000000u, 0xFFFFFFFFu, 0x78123456u, 0x80FF0001u}) {
        const CColor c(word);
        EXPECT_EQ(StoredWord(c), word);
        EXPECT_EQ(CColor(c.r, c.g, c.b, c.a).Argb(), word);
    }
}

} // namespace
