// Exact integer arithmetic past 64 bits, for set-up work on int coordinates:
// two coordinates differ by up to 2^32, so the product of two such distances,
// doubled, needs 66 bits. The compiler's 128-bit integer does the work where
// it has one (64-bit GCC and clang); elsewhere (32-bit targets, compilers
// without the extension) two 64-bit halves do, with the same results. Both
// forms are always compiled, so that the tests can hold one against the other.
#pragma once

#include <cstdint>

namespace circlebench::detail {

struct U128 {
    uint64_t hi;
    uint64_t lo;
};

constexpr bool operator==(U128 a, U128 b)
{
    return a.hi == b.hi && a.lo == b.lo;
}
constexpr bool operator<(U128 a, U128 b)
{
    return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
}
constexpr bool operator<=(U128 a, U128 b)
{
    return !(b < a);
}
constexpr bool operator>(U128 a, U128 b)
{
    return b < a;
}

// Wraps around past 2^128, as unsigned arithmetic does.
constexpr U128 operator+(U128 a, U128 b)
{
    const uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1 : 0), lo};
}
constexpr U128 operator+(U128 a, uint64_t b)
{
    return a + U128{0, b};
}

// a * b from four 32-bit products.
constexpr U128 MulPortable(uint64_t a, uint64_t b)
{
    const uint64_t kLow = 0xFFFFFFFFu;
    const uint64_t a0 = a & kLow, a1 = a >> 32, b0 = b & kLow, b1 = b >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const uint64_t mid = (p00 >> 32) + (p01 & kLow) + (p10 & kLow);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & kLow)};
}

// floor(n / d) by long division, one bit a turn; needs n.hi < d, that is, a
// quotient below 2^64. The remainder stays below d, so the bit that a shift
// pushes out of it means the value is past d.
constexpr uint64_t DivPortable(U128 n, uint64_t d)
{
    uint64_t rem = n.hi, q = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool over = (rem >> 63) != 0;
        rem = rem << 1 | ((n.lo >> bit) & 1u);
        q <<= 1;
        if (over || rem >= d) {
            rem -= d;
            q |= 1u;
        }
    }
    return q;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeU128;

inline U128 Mul(uint64_t a, uint64_t b)
{
    const NativeU128 p = static_cast<NativeU128>(a) * b;
    return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
}

inline uint64_t Div(U128 n, uint64_t d)
{
    return static_cast<uint64_t>(((static_cast<NativeU128>(n.hi) << 64) | n.lo) / d);
}
#else
inline U128 Mul(uint64_t a, uint64_t b)
{
    return MulPortable(a, b);
}
inline uint64_t Div(U128 n, uint64_t d)
{
    return DivPortable(n, d);
}
#endif

// floor((a * b + c) / d), for a quotient below 2^64.
inline uint64_t MulAddDiv(uint64_t a, uint64_t b, uint64_t c, uint64_t d)
{
    return Div(Mul(a, b) + c, d);
}

// The int64_t whose bits u holds. A plain conversion of a value past INT64_MAX
// is implementation-defined before C++20; this one is defined, and compiles to
// nothing.
constexpr int64_t ToSigned(uint64_t u)
{
    return u <= static_cast<uint64_t>(INT64_MAX) ? static_cast<int64_t>(u)
                                                 : -static_cast<int64_t>(~u) - 1;
}

} // namespace circlebench::detail
