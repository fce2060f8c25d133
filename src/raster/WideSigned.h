// Signed values past 64 bits, as a sign and a U128 magnitude (Wide.h), for
// the set-up of the filled shapes: a sum of products of coordinate differences
// needs 67 bits with its sign, and the shapes need its floor quotient by a
// positive divisor, clamped to the range of columns or rows that can matter.
// Internal to src/raster.
#pragma once

#include <cstdint>

#include "Wide.h"

namespace circlebench::detail {

struct S128 {
    bool neg;
    U128 mag;
};

constexpr uint64_t Magnitude(int64_t v)
{
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

constexpr S128 Signed(int64_t v)
{
    return {v < 0, U128{0, Magnitude(v)}};
}

constexpr S128 Signed(bool neg, uint64_t mag)
{
    return {neg && mag != 0, U128{0, mag}};
}

// a - b for a >= b.
constexpr U128 Minus(U128 a, U128 b)
{
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

inline S128 Product(int64_t a, int64_t b)
{
    const U128 m = Mul(Magnitude(a), Magnitude(b));
    return {(a < 0) != (b < 0) && !(m == U128{0, 0}), m};
}

constexpr S128 operator+(S128 a, S128 b)
{
    if (a.neg == b.neg)
        return {a.neg, a.mag + b.mag};
    if (b.mag <= a.mag) {
        const U128 m = Minus(a.mag, b.mag);
        return {a.neg && !(m == U128{0, 0}), m};
    }
    return {b.neg, Minus(b.mag, a.mag)};
}

// floor(n / d) for d > 0, clamped to [lo, hi] (lo <= 0 <= hi is not needed,
// only lo <= hi). Returns whether it lay inside, and then also the remainder
// n - q d, which lies in [0, d).
inline bool FloorDivClamped(S128 n, uint64_t d, int64_t lo, int64_t hi, int64_t& q, uint64_t& rem)
{
    if (!n.neg) {
        // A quotient of 2^64 or more is past any int64_t.
        const uint64_t u = n.mag.hi >= d ? UINT64_MAX : Div(n.mag, d);
        if (hi < 0 || u > static_cast<uint64_t>(hi)) {
            q = hi;
            return false;
        }
        q = static_cast<int64_t>(u);
        if (q < lo) {
            q = lo;
            return false;
        }
        rem = n.mag.lo - u * d;
        return true;
    }
    // floor(-m / d) = -ceil(m / d).
    const U128 up = n.mag + (d - 1);
    const uint64_t u = up.hi >= d ? UINT64_MAX : Div(up, d);
    if (lo > 0 || u > Magnitude(lo)) {
        q = lo;
        return false;
    }
    q = ToSigned(0 - u);
    if (q > hi) {
        q = hi;
        return false;
    }
    rem = u * d - n.mag.lo;
    return true;
}

} // namespace circlebench::detail
