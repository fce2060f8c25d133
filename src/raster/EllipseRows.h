// The rows of a disc or an axis-aligned ellipse, which FillCircle,
// DrawCircle's blend, FillEllipse and DrawEllipse draw from. Row Y from the
// centre (either side, 0 <= Y <= ry) holds the pixels |x| <= X(Y), where X(Y)
// is the largest x with
//
//   p x^2 + q Y^2 < k + max(p x, q Y)
//
// (the ellipse: p = ry^2, q = rx^2, k = rx^2 ry^2; the disc: p = q = 1,
// k = r^2). For x >= 0 the left side less the max never falls as x grows, so
// each row is one run, and X never grows with Y. An outline is the pixels of
// that set with a 4-neighbour outside it: in row Y, those with |x| = X(Y) or
// |x| past the narrower of the rows Y - 1 and Y + 1.
//
// The terms reach 2^125 for radii near INT_MAX; below about 2^60 they are done
// in 64 bits. X is found from the previous row's in a few steps where the
// shape is round, and from a floating-point estimate where it moves faster
// (near the top of a large shape, or across rows clipping skipped); either
// way the exact test has the last word. Internal to src/raster.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Ink.h"
#include "Target.h"
#include "Wide.h"

namespace circlebench::detail {

// Unsigned arithmetic of the width a shape's terms need: 64 bits, or U128.
struct Narrow {
    using T = uint64_t;
    static T Mul(uint64_t a, uint64_t b) { return a * b; }
    static T Sub(T a, T b) { return a - b; }
    static double ToDouble(T v) { return static_cast<double>(v); }
};
struct Widened {
    using T = U128;
    static T Mul(uint64_t a, uint64_t b) { return detail::Mul(a, b); }
    static T Sub(T a, T b) { return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo}; }
    static double ToDouble(T v)
    {
        return std::ldexp(static_cast<double>(v.hi), 64) + static_cast<double>(v.lo);
    }
};

template <typename A> class EllipseRows {
public:
    using T = typename A::T;

    // rx, ry >= 1.
    EllipseRows(uint64_t rx, uint64_t ry, uint64_t p, uint64_t q, T k)
        : rx_(rx), ry_(ry), p_(p), q_(q), k_(k)
    {
    }

    // X(Y) for 0 <= Y, -1 past the last row.
    int64_t HalfWidth(uint64_t y) const
    {
        if (y > ry_)
            return -1;
        return static_cast<int64_t>(Correct(Estimate(y), y));
    }

    // X(Y) given X(Y - 1): a few steps in, or the estimate where it moves
    // further.
    int64_t HalfWidthAfter(int64_t previous, uint64_t y) const
    {
        if (y > ry_)
            return -1;
        uint64_t x = static_cast<uint64_t>(previous);
        for (int step = 0; step < 4; ++step) {
            if (Inside(x, y))
                return static_cast<int64_t>(x);
            --x;
        }
        return static_cast<int64_t>(Correct(Estimate(y), y));
    }

    // x and y below 2^32, so that their squares fit 64 bits.
    bool Inside(uint64_t x, uint64_t y) const
    {
        const T px = A::Mul(p_, x), qy = A::Mul(q_, y);
        return A::Mul(p_, x * x) + A::Mul(q_, y * y) < k_ + (qy < px ? px : qy);
    }

private:
    // Where the boundary crosses row y, in floating point: within a step or
    // two of X(y) for every size, as the relative error of a double is far
    // below one part in 2^31.
    uint64_t Estimate(uint64_t y) const
    {
        const double room = A::ToDouble(A::Sub(k_, A::Mul(q_, y * y))); // k - q y^2 >= 0
        const double p = static_cast<double>(p_);
        const double outer = 0.5 + std::sqrt(0.25 + room / p); // where p x >= q y
        double x = outer;
        if (p * outer < static_cast<double>(q_) * static_cast<double>(y))
            x = std::sqrt((room + static_cast<double>(q_) * static_cast<double>(y)) / p);
        if (!(x >= 0))
            return 0;
        return x >= static_cast<double>(rx_) ? rx_ : static_cast<uint64_t>(x);
    }

    // X(y) from a guess near it; X(y) lies in 0..rx for y <= ry.
    uint64_t Correct(uint64_t x, uint64_t y) const
    {
        while (x < rx_ && Inside(x + 1, y))
            ++x;
        while (x > 0 && !Inside(x, y))
            --x;
        return x;
    }

    uint64_t rx_, ry_, p_, q_;
    T k_;
};

// Draws the shape's rows that fall on the canvas, filled or outlined, each
// pixel once. Only the rows on the canvas are visited: they are the rows Y
// from the centre between `nearest` and `farthest`, each drawn above and
// below the centre.
template <typename A>
void DrawEllipseRows(const Target& t, int64_t cx, int64_t cy, int64_t rx, int64_t ry,
                     const EllipseRows<A>& rows, bool outline, const Ink& ink)
{
    if (cx + rx < 0 || cx - rx >= t.w || cy + ry < 0 || cy - ry >= t.h)
        return;
    const int64_t top = std::max<int64_t>(cy - ry, 0), bottom = std::min(cy + ry, t.h - 1);
    const int64_t nearest = cy < top ? top - cy : cy > bottom ? cy - bottom : 0;
    const int64_t farthest = std::max(cy - top, bottom - cy);
    const auto row = [&](int64_t y, int64_t x, int64_t inner) {
        const int64_t lo = std::min(inner + 1, x);
        if (lo <= 0) {
            t.Span(y, cx - x, cx + x, ink);
        } else {
            t.Span(y, cx - x, cx - lo, ink);
            t.Span(y, cx + lo, cx + x, ink);
        }
    };
    int64_t x = rows.HalfWidth(static_cast<uint64_t>(nearest));
    // An outline needs the rows on either side: Y - 1 (row 1 for Y = 0,
    // which has row 1 on both sides) and Y + 1.
    int64_t before =
        outline ? rows.HalfWidth(static_cast<uint64_t>(nearest == 0 ? 1 : nearest - 1)) : 0;
    for (int64_t y = nearest; y <= farthest; ++y) {
        const int64_t after = rows.HalfWidthAfter(x, static_cast<uint64_t>(y + 1));
        const int64_t inner = outline ? std::min(before, after) : -1;
        row(cy - y, x, inner);
        if (y != 0)
            row(cy + y, x, inner);
        before = x;
        x = after;
    }
}

} // namespace circlebench::detail
