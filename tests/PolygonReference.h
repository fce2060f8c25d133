// Per-pixel references for the filled polygons and the thick line, from their
// definitions: a polygon's winding number at the pixel's centre, counted from
// exact cross products in doubled coordinates; the thick line's rectangle
// test on the pixel's centre with its ties by the top-left rule. Exact for any
// int arguments through the tests' own schoolbook arithmetic
// (ExactArithmetic.h), with plain 64-bit arithmetic where the terms fit.
// Shared by the unit tests and the fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "ExactArithmetic.h"

// A signed value below 2^127 in magnitude, as a sign and digits.
struct ExactSigned {
    bool neg;
    Digits mag;
};

// a - b for a >= b, digit by digit.
inline Digits SubtractDigits(const Digits& a, const Digits& b)
{
    Digits out{};
    int32_t borrow = 0;
    for (int i = 0; i < 8; ++i) {
        int32_t v = static_cast<int32_t>(a[i]) - static_cast<int32_t>(b[i]) - borrow;
        borrow = v < 0;
        out[i] = static_cast<uint32_t>(v + (borrow ? 0x10000 : 0));
    }
    return out;
}

// a * b, both below 2^128 and their product too.
inline Digits MultiplyDigits(const Digits& a, const Digits& b)
{
    std::array<uint64_t, 16> acc{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; i + j < 8; ++j)
            acc[i + j] += static_cast<uint64_t>(a[i]) * b[j];
    Digits out{};
    uint64_t carry = 0;
    for (int i = 0; i < 8; ++i) {
        const uint64_t v = acc[i] + carry;
        out[i] = static_cast<uint32_t>(v & 0xFFFF);
        carry = v >> 16;
    }
    return out;
}

inline uint64_t AbsOf(int64_t v)
{
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

inline ExactSigned ExactProduct(int64_t a, int64_t b)
{
    return {(a < 0) != (b < 0) && a != 0 && b != 0, SchoolbookMul(AbsOf(a), AbsOf(b))};
}

inline ExactSigned ExactSum(const ExactSigned& a, const ExactSigned& b)
{
    if (a.neg == b.neg)
        return {a.neg, Add(a.mag, b.mag)};
    if (Compare(a.mag, b.mag) >= 0)
        return {a.neg, SubtractDigits(a.mag, b.mag)};
    return {b.neg, SubtractDigits(b.mag, a.mag)};
}

// -1, 0 or 1 as a - b is negative, zero or positive.
inline int CompareSigned(ExactSigned a, ExactSigned b)
{
    const Digits zero{};
    if (Compare(a.mag, zero) == 0)
        a.neg = false;
    if (Compare(b.mag, zero) == 0)
        b.neg = false;
    if (a.neg != b.neg)
        return a.neg ? -1 : 1;
    const int c = Compare(a.mag, b.mag);
    return a.neg ? -c : c;
}

inline bool Small(int64_t v)
{
    return v > -(int64_t{1} << 31) && v < (int64_t{1} << 31);
}

// The sign of a b - c d.
inline int SignOfDifference(int64_t a, int64_t b, int64_t c, int64_t d)
{
    if (Small(a) && Small(b) && Small(c) && Small(d)) {
        const int64_t l = a * b, r = c * d;
        return (l > r) - (l < r);
    }
    return CompareSigned(ExactProduct(a, b), ExactProduct(c, d));
}

// The winding number of the closed polygon through xs, ys at the centre of
// pixel (px, py): the edges whose crossing of the centre's row lies on or left
// of the centre, +1 for each running down, -1 for each running up.
inline int64_t WindingAt(const int* xs, const int* ys, size_t n, int64_t px, int64_t py)
{
    const int64_t cx = 2 * px + 1, cy = 2 * py + 1;
    int64_t wind = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = i + 1 < n ? i + 1 : 0;
        int64_t tx = 2 * int64_t{xs[i]}, ty = 2 * int64_t{ys[i]};
        int64_t bx = 2 * int64_t{xs[j]}, by = 2 * int64_t{ys[j]};
        int dir = 1;
        if (by < ty) {
            std::swap(tx, bx);
            std::swap(ty, by);
            dir = -1;
        }
        if (!(ty < cy && cy < by))
            continue;
        // Crossing X <= cx: (cy - ty)(bx - tx) <= (cx - tx)(by - ty).
        if (SignOfDifference(cy - ty, bx - tx, cx - tx, by - ty) <= 0)
            wind += dir;
    }
    return wind;
}

inline bool PolygonCovers(const int* xs, const int* ys, size_t n, bool evenOdd, int64_t px,
                          int64_t py)
{
    const int64_t w = WindingAt(xs, ys, n, px, py);
    return evenOdd ? (w % 2) != 0 : w != 0;
}

// Whether the centre (px, py) is in the thick line's rectangle: with
// d = P1 - P0 and u = (px, py) - P0, 0 <= u.d <= |d|^2 and 4 (u x d)^2 <=
// width^2 |d|^2, where a centre on an edge is in when that edge's outward
// normal points left or straight up (y grows downward).
inline bool ThickLineCovers(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t width,
                            int64_t px, int64_t py)
{
    const int64_t dx = x1 - x0, dy = y1 - y0, ux = px - x0, uy = py - y0;
    if (width < 1 || (dx == 0 && dy == 0))
        return false;
    auto keeps = [](int64_t nx, int64_t ny) { return nx < 0 || (nx == 0 && ny < 0); };
    const ExactSigned dot = ExactSum(ExactProduct(ux, dx), ExactProduct(uy, dy));
    const ExactSigned lengthSq = ExactSum(ExactProduct(dx, dx), ExactProduct(dy, dy));
    const ExactSigned zero{false, Digits{}};
    const int atStart = CompareSigned(dot, zero), atEnd = CompareSigned(dot, lengthSq);
    if (atStart < 0 || (atStart == 0 && !keeps(-dx, -dy)))
        return false;
    if (atEnd > 0 || (atEnd == 0 && !keeps(dx, dy)))
        return false;
    // cross = u x d; the side it grows toward has outward normal (dy, -dx).
    const ExactSigned cross = ExactSum(ExactProduct(ux, dy), ExactProduct(-uy, dx));
    const Digits two = ToDigits(2);
    const Digits twiceCross = MultiplyDigits(cross.mag, two);
    // width |d| < 2^64, so 2 |u x d| of 2^64 or more is outside.
    for (int i = 4; i < 8; ++i)
        if (twiceCross[i] != 0)
            return false;
    const Digits lhs = MultiplyDigits(twiceCross, twiceCross);
    const Digits rhs = MultiplyDigits(SchoolbookMul(AbsOf(width), AbsOf(width)), lengthSq.mag);
    const int side = Compare(lhs, rhs);
    if (side != 0)
        return side < 0;
    return cross.neg ? keeps(-dy, dx) : keeps(dy, -dx);
}
