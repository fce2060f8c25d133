// Exact unsigned arithmetic for the tests' references, in base 2^16 digits
// held in 32-bit words, by schoolbook steps only: slow, and sharing nothing
// with the rasteriser's own 128-bit arithmetic (raster/Wide.h) that the tests
// check, so that a fault there cannot hide in the reference too. Where the
// operands fit, plain 64-bit arithmetic gives the same results, much sooner.
#pragma once

#include <array>
#include <cstdint>

using Digits = std::array<uint32_t, 8>; // least significant first: 128 bits

inline Digits ToDigits(uint64_t hi, uint64_t lo)
{
    Digits d{};
    for (int i = 0; i < 4; ++i) {
        d[i] = static_cast<uint32_t>((lo >> (16 * i)) & 0xFFFF);
        d[i + 4] = static_cast<uint32_t>((hi >> (16 * i)) & 0xFFFF);
    }
    return d;
}

inline Digits ToDigits(uint64_t v)
{
    return ToDigits(0, v);
}

inline Digits SchoolbookMul(uint64_t a, uint64_t b)
{
    const Digits da = ToDigits(a), db = ToDigits(b);
    std::array<uint64_t, 9> acc{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            acc[i + j] += static_cast<uint64_t>(da[i]) * db[j];
    Digits out{};
    uint64_t carry = 0;
    for (int i = 0; i < 8; ++i) {
        const uint64_t v = acc[i] + carry;
        out[i] = static_cast<uint32_t>(v & 0xFFFF);
        carry = v >> 16;
    }
    return out;
}

inline Digits Add(Digits a, const Digits& b)
{
    uint32_t carry = 0;
    for (int i = 0; i < 8; ++i) {
        const uint32_t v = a[i] + b[i] + carry;
        a[i] = v & 0xFFFF;
        carry = v >> 16;
    }
    return a;
}

inline Digits Add(const Digits& a, uint64_t b)
{
    return Add(a, ToDigits(b));
}

// -1, 0 or 1 as a is less than, equal to or greater than b.
inline int Compare(const Digits& a, const Digits& b)
{
    for (int i = 7; i >= 0; --i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// floor(n / d) for a quotient below 2^64, found bit by bit from the top as
// the largest q with q * d <= n.
inline uint64_t FloorDiv(const Digits& n, uint64_t d)
{
    uint64_t q = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const uint64_t t = q | uint64_t{1} << bit;
        if (Compare(SchoolbookMul(t, d), n) <= 0)
            q = t;
    }
    return q;
}

// floor((a * b + c) / d). Where a * b + c fits in 64 bits, plain 64-bit
// arithmetic is exact as it stands; the digits are for the rest.
inline uint64_t ExactMulAddDiv(uint64_t a, uint64_t b, uint64_t c, uint64_t d)
{
    if (a == 0 || b <= (UINT64_MAX - c) / a)
        return (a * b + c) / d;
    return FloorDiv(Add(SchoolbookMul(a, b), c), d);
}
