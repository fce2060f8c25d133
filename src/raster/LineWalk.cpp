// Bresenham's walk, one pixel a step or in interleaved lanes, every one of
// them taking LinePlan.h's error step: branch-free, its mask selects each
// step's move.
#include "LineWalk.h"

#include <cstring>

#include "CpuPaths.h"
#include "LinePlan.h"

namespace circlebench::detail {

namespace {

// Plots the pixel at p and the n pixels after it, the error step's mask taking
// b's move back out of the diagonal step where b stays.
void RunOne(CColor* p, int64_t n, int64_t err, const Axis& a, const Axis& b, CColor c)
{
    const ptrdiff_t sideways = b.sign * b.stride;
    const ptrdiff_t diagonal = a.sign * a.stride + sideways;
    const int64_t errStep = 2 * b.extent, errBack = 2 * a.extent;
    *p = c;
    for (; n > 0; --n) {
        const int64_t stay = ErrorStep(err, errStep, errBack);
        p += diagonal - (sideways & stay);
        *p = c;
    }
}

} // namespace

void RunInk(CColor* p, int64_t n, int64_t err, const Axis& a, const Axis& b, const Ink& ink)
{
    // A copy of its own: the stores are bytes, which may alias anything, and
    // the caller's ink would be read again after each one.
    const Ink own = ink;
    const ptrdiff_t sideways = b.sign * b.stride;
    const ptrdiff_t diagonal = a.sign * a.stride + sideways;
    const int64_t errStep = 2 * b.extent, errBack = 2 * a.extent;
    own.Pixel(p);
    for (; n > 0; --n) {
        const int64_t stay = ErrorStep(err, errStep, errBack);
        p += diagonal - (sideways & stay);
        own.Pixel(p);
    }
}

namespace {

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
            const int64_t stay = ErrorStep(l.e[j], laneErrStep, errBack);
            l.at[j] += jumpMove - (sideways & stay);
        }
    return left;
}

#ifdef CIRCLEBENCH_X86_PATHS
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
    const Lane4 errStep = Lane4{} + laneErrStep, errBackAll = Lane4{} + errBack;
    Lane4 at[2], e[2];
    std::memcpy(at, l.at, sizeof at);
    std::memcpy(e, l.e, sizeof e);
    for (; left >= kLanes; left -= kLanes)
        for (int v = 0; v < 2; ++v) {
            base[at[v][0]] = c;
            base[at[v][1]] = c;
            base[at[v][2]] = c;
            base[at[v][3]] = c;
            // ErrorStep on four lanes at once, written out: a function
            // shared with the scalar walks could not take on this one's
            // instruction set.
            e[v] += errStep;
            const Lane4 stay = e[v] < 0; // AVX2 compares, it has no 64-bit arithmetic shift
            e[v] -= errBackAll & ~stay;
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
        l.e[j] = l.e[j - 1];
        const int64_t stay = ErrorStep(l.e[j], errStep, errBack);
        l.at[j] = l.at[j - 1] + a.sign * a.stride + (sideways & ~stay);
    }
    auto* step = StepLanes;
#ifdef CIRCLEBENCH_X86_PATHS
    if (cpupaths::Avx2())
        step = StepLanesAvx2;
#endif
    const int64_t left = step(base, n + 1, l, laneErrStep, errBack, jumpMove, sideways, c);
    for (int j = 0; j < left; ++j)
        base[l.at[j]] = c;
}

} // namespace

// Short runs take the single walk: the lanes' set-up would cost more than they save.
void Run(CColor* p, int64_t n, int64_t err, const Axis& a, const Axis& b, CColor c)
{
    if (n >= int64_t{4} * kLanes)
        RunLanes(p, n, err, a, b, c);
    else
        RunOne(p, n, err, a, b, c);
}

} // namespace circlebench::detail
