// Bresenham's line with built-in clipping. The line is walked along its major
// axis a, one pixel per step, while the error term decides when the minor axis
// b moves on. Step i of a line with major extent da and minor extent db moves
// the minor axis floor(i * db / da + 1/2) times (a tie moves it: the test is
// err >= 0), so the steps whose pixel is visible form one range that can be
// computed up front: the walk enters at the first of them with the error term it
// would have had, and stops after the last. Coordinates differ by up to 2^32,
// so the set-up's products reach 2^66: they are formed in Wide.h's 128 bits.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "LineWalk.h"
#include "ShortLine.h"
#include "Stores.h"
#include <circlebench/Raster.h>
#include "Target.h"
#include "Wide.h"

namespace circlebench {

using namespace detail;

namespace {

// A diagonal moves both coordinates at every step: no error term, and the
// visible steps are where both coordinates are on the framebuffer.
void Diagonal(const Target& t, const Axis& x, const Axis& y, CColor c)
{
    int64_t xFirst, xLast, yFirst, yLast;
    if (!x.Visible(xFirst, xLast) || !y.Visible(yFirst, yLast))
        return;
    const int64_t first = std::max(xFirst, yFirst);
    const int64_t last = std::min({xLast, yLast, x.extent});
    if (first > last)
        return;
    Strided(t.At(x.start + x.sign * first, y.start + y.sign * first), last - first,
            x.sign * x.stride + y.sign * y.stride, c);
}

// Enters the line at its first visible step and runs to its last.
void Clipped(const Target& t, const Axis& a, const Axis& b, CColor c)
{
    const int64_t da = a.extent, db = b.extent;

    // Steps whose major coordinate is visible.
    int64_t first, last;
    if (!a.Visible(first, last))
        return;
    if (last > da)
        last = da;

    // Steps whose minor coordinate is visible: the minor offset m(i) grows with
    // i, and m(i) >= m  <=>  i >= da (2m - 1) / 2db (db > 0 here). A minor
    // offset past db is never reached, so mLo <= mHi <= db bounds every
    // quotient below by da + 1.
    int64_t mLo, mHi;
    if (!b.Visible(mLo, mHi) || mLo > db)
        return;
    mHi = std::min(mHi, db);
    const uint64_t uda = static_cast<uint64_t>(da), twoDb = 2 * static_cast<uint64_t>(db);
    if (mLo > 0) {
        const auto enter = static_cast<int64_t>(
            MulAddDiv(uda, 2 * static_cast<uint64_t>(mLo) - 1, twoDb - 1, twoDb));
        first = std::max(first, enter);
    }
    const auto leave =
        static_cast<int64_t>(MulAddDiv(uda, 2 * static_cast<uint64_t>(mHi) + 1, twoDb - 1, twoDb)) -
        1;
    last = std::min(last, leave);
    if (first > last)
        return;

    // Where the unclipped walk stands at step `first`. The error term lies in
    // [-2 da, 0), so it can be formed modulo 2^64.
    const uint64_t ufirst = static_cast<uint64_t>(first);
    const uint64_t m = MulAddDiv(twoDb, ufirst, uda, 2 * uda);
    const int64_t err = ToSigned(twoDb * ufirst - uda - 2 * uda * m);
    const int64_t aAt = a.start + a.sign * first;
    const int64_t bAt = b.start + b.sign * static_cast<int64_t>(m);
    Run(t.pixels + static_cast<ptrdiff_t>(aAt * a.stride + bAt * b.stride), last - first, err, a, b,
        c);
}

// Every line but the rows and the short ones on the framebuffer.
RASTER_OUT_OF_LINE void AnyLine(const CCanvas& canvas, int64_t x0, int64_t y0, int64_t x1,
                                int64_t y1, CColor c)
{
    Target t;
    Target::From(canvas, t);
    const bool inside = t.Inside(x0, y0) && t.Inside(x1, y1);
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    // Straight lines are runs: a strided walk down a column or along a
    // diagonal (DrawLine fills rows itself).
    if (adx == 0) {
        t.Column(x0, std::min(y0, y1), std::max(y0, y1), c);
        return;
    }

    const Axis x{x0, dx < 0 ? -1 : 1, adx, 1, t.w};
    const Axis y{y0, dy < 0 ? -1 : 1, ady, static_cast<ptrdiff_t>(t.stride), t.h};
    if (adx == ady) {
        Diagonal(t, x, y, c);
        return;
    }
    const Axis& major = adx >= ady ? x : y;
    const Axis& minor = adx >= ady ? y : x;
    if (inside)
        Run(t.At(x0, y0), major.extent, -major.extent, major, minor, c);
    else
        Clipped(t, major, minor, c);
}

} // namespace

void DrawLine(const CCanvas& canvas, int x0, int y0, int x1, int y1, CColor c)
{
    Target t;
    if (!Target::From(canvas, t))
        return;

    const int64_t dx = static_cast<int64_t>(x1) - x0, dy = static_cast<int64_t>(y1) - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0)
        return;
    // A row is a fill, whatever its length.
    if (ady == 0) {
        t.Row(y0, x0, x1, c);
        return;
    }
    if (adx <= kShortLine && ady <= kShortLine && t.Inside(x0, y0) && t.Inside(x1, y1)) {
        const ptrdiff_t xStep = dx < 0 ? -1 : 1;
        const auto yStep = static_cast<ptrdiff_t>(dy < 0 ? -t.stride : t.stride);
        if (adx >= ady)
            ShortLine(t.At(x0, y0), adx, ady, xStep, yStep, c);
        else
            ShortLine(t.At(x0, y0), ady, adx, yStep, xStep, c);
        return;
    }
    AnyLine(canvas, x0, y0, x1, y1, c);
}

} // namespace circlebench
