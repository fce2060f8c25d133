// The portable 128-bit product and quotient against schoolbook arithmetic on
// 16-bit digits, which no compiler extension or 64-bit trick takes part in,
// and against the compiler's own 128-bit integer where it has one.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "ExactArithmetic.h"
#include "raster/Wide.h"

using namespace circlebench;
using namespace circlebench::detail;

namespace {

Digits DigitsOf(U128 v)
{
    return ToDigits(v.hi, v.lo);
}

// Values where carries and halves meet, and random ones of every length.
std::vector<uint64_t> Operands()
{
    std::vector<uint64_t> v = {0,
                               1,
                               2,
                               3,
                               0xFFFF,
                               0x10000,
                               0x7FFFFFFF,
                               0x80000000u,
                               0xFFFFFFFFu,
                               0x100000000u,
                               0x100000001u,
                               0x1FFFFFFFFu,
                               0x200000000u,
                               0x7FFFFFFFFFFFFFFFu,
                               0x8000000000000000u,
                               0xFFFFFFFF00000000u,
                               0xFFFFFFFFFFFFFFFEu,
                               0xFFFFFFFFFFFFFFFFu};
    std::mt19937_64 rng(20261217);
    for (int i = 0; i < 400; ++i)
        v.push_back(rng() >> (rng() % 64));
    return v;
}

TEST(Wide, ProductIsExact)
{
    const std::vector<uint64_t> ops = Operands();
    for (uint64_t a : ops)
        for (uint64_t b : ops) {
            const U128 p = MulPortable(a, b);
            ASSERT_EQ(Compare(DigitsOf(p), SchoolbookMul(a, b)), 0) << a << " * " << b;
            ASSERT_EQ(Mul(a, b), p) << a << " * " << b;
        }
}

TEST(Wide, QuotientIsTheFloor)
{
    // n = a * b + c with a quotient by d that fits in 64 bits: q * d <= n and
    // n - q * d < d, checked on the digits. The sum is checked on the digits
    // too: the numerator must not rest on the operator+ under test.
    const std::vector<uint64_t> ops = Operands();
    std::mt19937_64 rng(7);
    for (uint64_t a : ops)
        for (uint64_t b : ops) {
            const uint64_t c = rng() >> (rng() % 64);
            const U128 n = MulPortable(a, b) + c;
            ASSERT_EQ(Compare(DigitsOf(n), Add(SchoolbookMul(a, b), c)), 0)
                << a << " * " << b << " + " << c;
            for (uint64_t d : {a | 1, b | 1, rng() | 1, uint64_t{1}, ~uint64_t{0}}) {
                if (n.hi >= d)
                    continue; // the quotient would not fit
                const uint64_t q = DivPortable(n, d);
                const Digits qd = SchoolbookMul(q, d);
                ASSERT_LE(Compare(qd, DigitsOf(n)), 0)
                    << a << " * " << b << " + " << c << " / " << d;
                ASSERT_GT(Compare(Add(qd, d), DigitsOf(n)), 0)
                    << a << " * " << b << " + " << c << " / " << d;
                ASSERT_EQ(Div(n, d), q);
            }
        }
}

// The references' own floor((a b + c) / d) takes 64-bit arithmetic where the
// numerator fits: it must agree with its digits there and at the edge.
TEST(ExactArithmetic, ShortcutAgreesWithTheDigits)
{
    const std::vector<uint64_t> ops = Operands();
    std::mt19937_64 rng(8);
    for (uint64_t a : ops)
        for (uint64_t b : ops) {
            const uint64_t c = rng() >> (rng() % 64), d = (rng() >> (rng() % 64)) | 1;
            const Digits n = Add(SchoolbookMul(a, b), c);
            if (Compare(n, SchoolbookMul(d, ~uint64_t{0})) > 0)
                continue; // the quotient would not fit
            ASSERT_EQ(ExactMulAddDiv(a, b, c, d), FloorDiv(n, d))
                << a << " * " << b << " + " << c << " / " << d;
        }
}

TEST(Wide, MulAddDivAtTheLineSetUpsExtremes)
{
    // A line's largest extents are 2^32 - 1: the minor offset at the last
    // step, floor((2 e e + e) / 2e), and the step entering the last minor
    // offset, ceil(e (2e - 1) / 2e), are both e, from a 66-bit numerator.
    const uint64_t e = 0xFFFFFFFFu;
    EXPECT_EQ(MulAddDiv(2 * e, e, e, 2 * e), e);
    EXPECT_EQ(MulAddDiv(e, 2 * e - 1, 2 * e - 1, 2 * e), e);
    EXPECT_EQ(MulAddDiv(0, e, 5, 2), 2u);
}

TEST(Wide, ToSignedKeepsTheBits)
{
    for (int64_t v : {int64_t{0}, int64_t{1}, int64_t{-1}, INT64_MAX, INT64_MIN, int64_t{-12345}})
        EXPECT_EQ(ToSigned(static_cast<uint64_t>(v)), v);
    static_assert(ToSigned(0xFFFFFFFFFFFFFFFFu) == -1, "usable in constant expressions");
}

} // namespace
