// Thick lines: the pixels whose centres lie in the rectangle of the given
// width around the segment, with flush square ends. Pixel centres are the
// integer points, so with d = P1 - P0, u = (x, y) - P0 and L^2 = |d|^2 the
// test is in integers:
//   0 <= u.d <= L^2                 (the ends)
//   -w L <= 2 (u x d) <= w L        (the sides)
// w L is irrational unless w^2 L^2 is a square. With S = floor(w L), found
// once by an exact integer square root, 2 (u x d) <= w L is 2 (u x d) <= S,
// and the two meet only when S^2 = w^2 L^2; then the top-left rule decides,
// as it does on the ends: a side whose outward normal points left, or
// straight up, keeps its centres, the other gives them up (its bound drops
// by one). Lines meeting end to end share an end line whose centres go to
// one of them.
//
// For each row the four conditions bound the column from below or above
// (a vertical line's ends, and a horizontal line's sides, bound only the
// rows), and each bound is floor((c + row * g) / den): set up in 128 bits,
// then stepped a row at a time by a quotient and a remainder. A bound far off
// the canvas can need more than 64 bits, so each is clamped to one column
// beyond either side: a bound that leaves the canvas's columns never comes
// back (it is linear in the row), and one that starts outside is set up again
// in the row it first reaches them. Only the rows that the rectangle can
// reach are walked.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include <circlebench/Raster.h>
#include "Ink.h"
#include "Target.h"
#include "WideSigned.h"

namespace circlebench {

using namespace detail;

namespace {

// floor(sqrt(n)) for n below 2^127: a floating estimate, a Newton step where
// that estimate may be far off, and exact corrections.
uint64_t FloorSqrt(U128 n)
{
    const double v =
        std::sqrt(static_cast<double>(n.hi) * 18446744073709551616.0 + static_cast<double>(n.lo));
    uint64_t s = v >= 18446744073709551616.0 ? UINT64_MAX : static_cast<uint64_t>(v);
    if (s > 0 && (n.hi != 0 || n.lo > (uint64_t{1} << 52))) {
        const uint64_t q = n.hi >= s ? UINT64_MAX : Div(n, s);
        s = s / 2 + q / 2 + (s & q & 1);
    }
    while (s > 0 && n < Mul(s, s))
        --s;
    while (!(n < Mul(s + 1, s + 1)))
        ++s;
    return s;
}

S128 Neg(S128 a)
{
    return {!a.neg && !(a.mag == U128{0, 0}), a.mag};
}

// One column bound, floor((c + k g) / den) in row k of the walk, clamped to
// [lo, hi].
struct Bound {
    int64_t v = 0;
    int64_t rem = 0;
    int64_t den = 1;
    int64_t step = 0;
    int64_t more = 0;
    int64_t lo = 0, hi = 0;
    int64_t enter = -1; // the row in which it is set up again
    S128 c{false, {0, 0}};
    int64_t g = 0;

    // A bound that no column reaches: the clamp at one side, for good.
    void Fixed(int64_t at)
    {
        v = lo = hi = at;
        rem = step = more = 0;
        enter = -1;
    }

    void Start(int64_t k)
    {
        uint64_t r = 0;
        const S128 n = c + Product(k, g);
        const bool inside = FloorDivClamped(n, static_cast<uint64_t>(den), lo, hi, v, r);
        enter = -1;
        if (inside) {
            rem = static_cast<int64_t>(r);
            step = g / den - (g % den < 0 ? 1 : 0);
            more = g - step * den;
            return;
        }
        rem = step = more = 0;
        // Outside, it stays there unless it moves toward the columns: then
        // it is set up again in the first row where it passes hi on the way
        // down, k > (c - (hi + 1) den) / -g, or reaches lo on the way up,
        // k >= (lo den - c) / g.
        int64_t first = 0;
        const uint64_t ag = Magnitude(g);
        if (v == hi && g < 0) {
            FloorDivClamped(c + Neg(Product(hi + 1, den)), ag, -1, INT64_MAX / 2, first, r);
            ++first;
        } else if (v == lo && g > 0) {
            FloorDivClamped(Product(lo, den) + Neg(c) + Signed(g - 1), ag, 0, INT64_MAX / 2, first,
                            r);
        } else {
            return;
        }
        enter = first > k ? first : k + 1;
    }

    void Next(int64_t k)
    {
        if (k == enter) {
            Start(k);
            return;
        }
        v += step;
        rem += more;
        const bool carry = rem >= den;
        v += carry;
        rem -= carry ? den : 0;
        if (v > hi || v < lo)
            Fixed(v > hi ? hi : lo);
    }
};

// Sets b up as floor((c + k g) / den) from row k = 0, clamped to [lo, hi].
void SetUp(Bound& b, const S128& c, int64_t g, int64_t den, int64_t lo, int64_t hi)
{
    b.c = c;
    b.g = g;
    b.den = den;
    b.lo = lo;
    b.hi = hi;
    b.Start(0);
}

void ThickLineOn(const CCanvas& canvas, int x0, int y0, int x1, int y1, int width, CColor color,
                 CBlendMode mode)
{
    Target t;
    Ink ink;
    if (width < 1 || (x0 == x1 && y0 == y1) || !Target::From(canvas, t) ||
        !Ink::From(color, mode, ink))
        return;
    const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
    if (dx == 0 || dy == 0) {
        // Along an axis the rectangle is a box of whole pixels: width of them
        // across, the kept side's tie included, and the kept end's row or
        // column but not the other's.
        const int64_t across = int64_t{dx == 0 ? x0 : y0} - width / 2;
        const int64_t from = dx == 0 ? std::min(y0, y1) : std::min(x0, x1);
        const int64_t to = dx == 0 ? std::max(y0, y1) : std::max(x0, x1);
        const int64_t left = dx == 0 ? across : from, right = dx == 0 ? across + width : to;
        const int64_t top = dx == 0 ? from : across, bottom = dx == 0 ? to : across + width;
        // Clipped to the canvas first, so that the box's sides fit an int.
        const auto clip = [](int64_t v, int64_t size) {
            return static_cast<int>(std::min(std::max<int64_t>(v, 0), size));
        };
        FillRect(canvas, clip(left, t.w), clip(top, t.h), clip(right, t.w), clip(bottom, t.h),
                 color, mode);
        return;
    }
    // The rows the rectangle can reach: its corners are width / 2 from the ends.
    const int64_t reach = width / 2 + 1;
    int64_t first = std::max<int64_t>(std::min(y0, y1) - reach, 0);
    int64_t last = std::min<int64_t>(std::max(y0, y1) + reach, t.h - 1);
    if (first > last)
        return;

    const U128 lengthSq = Mul(Magnitude(dx), Magnitude(dx)) + Mul(Magnitude(dy), Magnitude(dy));
    const uint64_t widthSq = static_cast<uint64_t>(width) * static_cast<uint64_t>(width);
    const U128 low = Mul(lengthSq.lo, widthSq);
    const U128 sideSq{low.hi + lengthSq.hi * widthSq, low.lo};
    const uint64_t s = FloorSqrt(sideSq);
    const bool exact = Mul(s, s) == sideSq;

    // Which edges keep the centres on them: those whose outward normal points
    // left, or straight up. The start's normal is -d, the end's d, the side
    // where u x d grows (dy, -dx), the other side (-dy, dx).
    const bool startKeeps = dx > 0 || (dx == 0 && dy > 0);
    const bool endKeeps = !startKeeps;
    const bool plusKeeps = dy < 0 || (dy == 0 && dx > 0);
    const bool minusKeeps = !plusKeeps;
    // u.d in [dotLo, dotHi], 2 (u x d) in [-minus, plus].
    const S128 dotLo = Signed(startKeeps ? 0 : 1);
    const S128 dotHi{false, lengthSq + (endKeeps ? U128{0, 0} : U128{UINT64_MAX, UINT64_MAX})};
    const S128 plus = Signed(false, s - (exact && !plusKeeps ? 1 : 0));
    const S128 minus = Signed(false, s - (exact && !minusKeeps ? 1 : 0));

    auto rows = [&](const S128& bottom, const S128& top, int64_t den) {
        // Only the rows whose u.y has bottom <= u.y den <= top, den > 0.
        int64_t a = 0, b = 0;
        uint64_t unused = 0;
        FloorDivClamped(bottom + Signed(den - 1), static_cast<uint64_t>(den), INT64_MIN / 4,
                        INT64_MAX / 4, a, unused);
        FloorDivClamped(top, static_cast<uint64_t>(den), INT64_MIN / 4, INT64_MAX / 4, b, unused);
        first = std::max(first, a + y0);
        last = std::min(last, b + y0);
    };
    if (dx == 0)
        rows(dy > 0 ? dotLo : Neg(dotHi), dy > 0 ? dotHi : Neg(dotLo), dy > 0 ? dy : -dy);
    if (dy == 0) // -2 u.y dx in [-minus, plus]
        rows(dx > 0 ? Neg(plus) : Neg(minus), dx > 0 ? minus : plus, dx > 0 ? 2 * dx : -2 * dx);
    if (first > last)
        return;

    // Columns as u.x = x - x0, clamped one beyond the canvas's sides.
    const int64_t lo = -1 - int64_t{x0}, hi = t.w - x0;
    const int64_t uy = first - y0; // u.y in the first row
    Bound left[2], right[2];
    // The ends: u.x dx in [dotLo - u.y dy, dotHi - u.y dy].
    if (dx > 0) {
        SetUp(left[0], dotLo + Signed(dx - 1) + Product(-uy, dy), -dy, dx, lo, hi);
        SetUp(right[0], dotHi + Product(-uy, dy), -dy, dx, lo, hi);
    } else if (dx < 0) {
        SetUp(left[0], Neg(dotHi) + Signed(-dx - 1) + Product(uy, dy), dy, -dx, lo, hi);
        SetUp(right[0], Neg(dotLo) + Product(uy, dy), dy, -dx, lo, hi);
    } else {
        left[0].Fixed(lo);
        right[0].Fixed(hi);
    }
    // The sides: 2 u.x dy in [2 u.y dx - minus, 2 u.y dx + plus].
    if (dy > 0) {
        SetUp(left[1], Neg(minus) + Signed(2 * dy - 1) + Product(2 * uy, dx), 2 * dx, 2 * dy, lo,
              hi);
        SetUp(right[1], plus + Product(2 * uy, dx), 2 * dx, 2 * dy, lo, hi);
    } else if (dy < 0) {
        SetUp(left[1], Neg(plus) + Signed(-2 * dy - 1) + Product(-2 * uy, dx), -2 * dx, -2 * dy, lo,
              hi);
        SetUp(right[1], minus + Product(-2 * uy, dx), -2 * dx, -2 * dy, lo, hi);
    } else {
        left[1].Fixed(lo);
        right[1].Fixed(hi);
    }
    for (int64_t k = 0, y = first; y <= last; ++k, ++y) {
        const int64_t a = std::max(left[0].v, left[1].v);
        const int64_t b = std::min(right[0].v, right[1].v);
        t.Span(y, x0 + a, x0 + b, ink);
        left[0].Next(k + 1);
        left[1].Next(k + 1);
        right[0].Next(k + 1);
        right[1].Next(k + 1);
    }
}

} // namespace

void DrawThickLine(const CCanvas& canvas, int x0, int y0, int x1, int y1, int width, CColor c,
                   CBlendMode mode)
{
    ThickLineOn(canvas, x0, y0, x1, y1, width, c, mode);
}

} // namespace circlebench
