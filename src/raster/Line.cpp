// Bresenham's line with built-in clipping. The line is walked along its major
// axis a, one pixel per step, while the error term decides when the minor axis
// b moves on. Step i of a line with major extent da and minor extent db moves
// the minor axis floor(i * db / da + 1/2) times (a tie moves it: the test is
// err >= 0), so the steps whose pixel is visible form one range that can be
// computed up front: the walk enters at the first of them with the error term it
// would have had, and stops after the last. The set-up runs in 128-bit
// arithmetic, since coordinates differ by up to 2^32 and products by 2^64.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Raster.h"
#include "display/CpuPaths.h"
#include "Target.h"

namespace {

using Wide = __int128;

Wide CeilDiv(Wide n, Wide d) // d > 0
{
    return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

// One axis of the line as the walk sees it: start, direction, extent, how far
// apart neighbouring framebuffer cells lie on it, and how many cells it has.
struct Axis {
    int64_t start;
    int64_t sign;
    int64_t extent;
    ptrdiff_t stride;
    int64_t size;

    // The offsets k >= 0 for which start + sign * k lies on the framebuffer.
    bool Visible(int64_t& lo, int64_t& hi) const
    {
        if (sign >= 0) {
            lo = -start;
            hi = size - 1 - start;
        } else {
            lo = start - (size - 1);
            hi = start;
        }
        lo = lo < 0 ? 0 : lo;
        return lo <= hi;
    }
};

// Plots the pixel at p and the n pixels after it. Branch-free: the sign of err,
// spread over a whole word, says whether b stays put this step; it masks b's
// move and the error's correction back out of the diagonal step. Invariant:
// -2 da <= err < 0 before each step.
void RunOne(CColor* p, int64_t n, int64_t err, const Axis& a, const Axis& b, CColor c)
{
    const ptrdiff_t sideways = b.sign * b.stride;
    const ptrdiff_t diagonal = a.sign * a.stride + sideways;
    const int64_t errStep = 2 * b.extent, errBack = 2 * a.extent;
    *p = c;
    for (; n > 0; --n) {
        err += errStep;
        const int64_t stay = -static_cast<int64_t>(err < 0); // all ones while err < 0
        err = (err - errBack) + (errBack & stay);
        p += diagonal - (sideways & stay);
        *p = c;
    }
}

// The same pixels in kLanes interleaved walks: lane j plots steps j, j +
// kLanes, ... Over kLanes steps b moves q or q + 1 times (q = kLanes db / da,
// rounded down) with the same error test, so each lane is a Bresenham walk of
// its own and the lanes' decision chains run side by side instead of one
// pixel waiting on the last. Offsets, not pointers, run past the line's end.
constexpr int kLanes = 8;

// The lanes' state: where each lane's next pixel is, and its error term.
struct Lanes {
    ptrdiff_t at[kLanes];
    int64_t e[kLanes];
};

// Steps the lanes round after round while every lane has a pixel left, and
// returns how many pixels remain (fewer than kLanes), each lane's next.
int64_t StepLanes(CColor* base, int64_t left, Lanes& l, int64_t laneErrStep, int64_t errBack,
                  ptrdiff_t jumpMove, ptrdiff_t sideways, CColor c)
{
    for (; left >= kLanes; left -= kLanes)
        for (int j = 0; j < kLanes; ++j) {
            base[l.at[j]] = c;
            l.e[j] += laneErrStep;
            const int64_t stay = -static_cast<int64_t>(l.e[j] < 0); // all ones while b stays
            l.e[j] -= errBack & ~stay;
            l.at[j] += jumpMove - (sideways & stay);
        }
    return left;
}

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
// The same rounds with the lanes' arithmetic in two AVX2 registers of four
// lanes each: fourteen vector operations a round instead of about ninety scalar
// ones, and two independent chains to hide each other's latency.
using Lane4 = int64_t __attribute__((vector_size(4 * sizeof(int64_t))));
static_assert(kLanes == 8, "two AVX2 registers hold the eight lanes");

__attribute__((target("avx2"))) int64_t StepLanesAvx2(CColor* base, int64_t left, Lanes& l,
                                                      int64_t laneErrStep, int64_t errBack,
                                                      ptrdiff_t jumpMove, ptrdiff_t sideways,
                                                      CColor c)
{
    Lane4 at[2], e[2];
    std::memcpy(at, l.at, sizeof at);
    std::memcpy(e, l.e, sizeof e);
    for (; left >= kLanes; left -= kLanes)
        for (int v = 0; v < 2; ++v) {
            base[at[v][0]] = c;
            base[at[v][1]] = c;
            base[at[v][2]] = c;
            base[at[v][3]] = c;
            e[v] += laneErrStep;
            const Lane4 stay = e[v] < 0; // all ones while b stays
            e[v] -= errBack & ~stay;
            at[v] += jumpMove - (sideways & stay);
        }
    std::memcpy(l.at, at, sizeof at);
    std::memcpy(l.e, e, sizeof e);
    return left;
}

#endif

void RunLanes(CColor* base, int64_t n, int64_t err, const Axis& a, const Axis& b, CColor c)
{
    const ptrdiff_t sideways = b.sign * b.stride;
    const int64_t errStep = 2 * b.extent, errBack = 2 * a.extent;
    const int64_t q = kLanes * errStep / errBack;
    const int64_t laneErrStep = kLanes * errStep - q * errBack; // 0 <= it < errBack
    const ptrdiff_t jumpMove = kLanes * a.sign * a.stride + (q + 1) * sideways;

    Lanes l;
    l.at[0] = 0;
    l.e[0] = err;
    for (int j = 1; j < kLanes; ++j) { // lane j starts j single steps on
        l.e[j] = l.e[j - 1] + errStep;
        const bool moves = l.e[j] >= 0;
        l.e[j] -= moves ? errBack : 0;
        l.at[j] = l.at[j - 1] + a.sign * a.stride + (moves ? sideways : 0);
    }
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
    const int64_t left =
        cpupaths::Avx2()
            ? StepLanesAvx2(base, n + 1, l, laneErrStep, errBack, jumpMove, sideways, c)
            : StepLanes(base, n + 1, l, laneErrStep, errBack, jumpMove, sideways, c);
#else
    const int64_t left = StepLanes(base, n + 1, l, laneErrStep, errBack, jumpMove, sideways, c);
#endif
    for (int j = 0; j < left; ++j)
        base[l.at[j]] = c;
}

// Short runs take the single walk: the lanes' set-up would cost more than they save.
void Run(CColor* p, int64_t n, int64_t err, const Axis& a, const Axis& b, CColor c)
{
    if (n >= int64_t{4} * kLanes)
        RunLanes(p, n, err, a, b, c);
    else
        RunOne(p, n, err, a, b, c);
}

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
    Target::Strided(t.At(x.start + x.sign * first, y.start + y.sign * first), last - first,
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
    // i, and m(i) >= m  <=>  2 i db + da >= 2 da m (db > 0 here).
    int64_t mLo, mHi;
    if (!b.Visible(mLo, mHi))
        return;
    const Wide twoDa = 2 * static_cast<Wide>(da), twoDb = 2 * static_cast<Wide>(db);
    const Wide enter = CeilDiv(twoDa * mLo - da, twoDb);
    const Wide leave = CeilDiv(twoDa * (static_cast<Wide>(mHi) + 1) - da, twoDb) - 1;
    if (enter > first)
        first = enter > last ? last + 1 : static_cast<int64_t>(enter);
    if (leave < last)
        last = leave < first ? first - 1 : static_cast<int64_t>(leave);
    if (first > last)
        return;

    // Where the unclipped walk stands at step `first`.
    const Wide m = (twoDb * first + da) / twoDa;
    const int64_t err = static_cast<int64_t>(twoDb * first - da - twoDa * m);
    const int64_t aAt = a.start + a.sign * first;
    const int64_t bAt = b.start + b.sign * static_cast<int64_t>(m);
    Run(t.pixels + static_cast<ptrdiff_t>(aAt * a.stride + bAt * b.stride), last - first, err, a, b,
        c);
}

} // namespace

void DrawLine(int x0, int y0, int x1, int y1, CColor c)
{
    Target t;
    if (!Target::FromScreen(t))
        return;

    const int64_t dx = static_cast<int64_t>(x1) - x0, dy = static_cast<int64_t>(y1) - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0)
        return;
    // Straight lines are runs: one fill along a row, one strided walk down a
    // column or along a diagonal.
    if (ady == 0) {
        t.Row(y0, x0, x1, c);
        return;
    }
    if (adx == 0) {
        t.Column(x0, std::min(y0, y1), std::max(y0, y1), c);
        return;
    }

    const Axis x{x0, dx < 0 ? -1 : 1, adx, 1, t.w};
    const Axis y{y0, dy < 0 ? -1 : 1, ady, static_cast<ptrdiff_t>(t.w), t.h};
    if (adx == ady) {
        Diagonal(t, x, y, c);
        return;
    }
    const Axis& major = adx >= ady ? x : y;
    const Axis& minor = adx >= ady ? y : x;
    const bool inside =
        x0 >= 0 && x0 < t.w && x1 >= 0 && x1 < t.w && y0 >= 0 && y0 < t.h && y1 >= 0 && y1 < t.h;
    if (inside)
        Run(t.At(x0, y0), major.extent, -major.extent, major, minor, c);
    else
        Clipped(t, major, minor, c);
}
