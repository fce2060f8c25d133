// A line's closed form, and the plan that every walker of a line starts from.
// Internal to src/raster.
//
// A line is walked along its major axis a, extent da >= 1, while its minor
// axis b, extent db <= da, moves on. At step i, b has moved
//     m(i) = floor((2 i db + da) / 2da)
// times: the nearest whole number to i db / da, a tie moving it on. Bresenham's
// error term at step i is
//     err(i) = 2 i db - da - 2 da m(i),   in [-2da, 0),
// and step i + 1 moves b exactly when err(i) + 2db >= 0, after which 2da comes
// off. Everything below is derived from these two lines: where a clipped walk
// enters and leaves, the error it enters with, and the step itself.
#pragma once

#include <cstdint>

#include "Wide.h"

namespace circlebench::detail {

// Where a walk starts and how far it goes: steps first..last of the line, the
// error term at step first, and how far b has moved by then.
struct LinePlan {
    int64_t first;
    int64_t last;
    int64_t err;
    int64_t minor;

    // The whole line: step 0, where m(0) = 0 and err(0) = -da.
    static LinePlan Whole(int64_t da) { return {0, da, -da, 0}; }
};

// The steps of a line (extents da >= db >= 1) that lie in the major range
// lo..hi and whose minor offset lies in mLo..mHi (0 <= mLo, all >= 0);
// false when there are none. m(i) grows with i, so
//     m(i) >= m  <=>  i >= ceil(da (2m - 1) / 2db)          (m >= 1),
// and the last step with m(i) <= mHi is one before the first with mHi + 1.
// Extents reach 2^32, so the products are formed in Wide.h's 128 bits.
inline bool PlanLine(int64_t da, int64_t db, int64_t lo, int64_t hi, int64_t mLo, int64_t mHi,
                     LinePlan& plan)
{
    const uint64_t uda = static_cast<uint64_t>(da), twoDb = 2 * static_cast<uint64_t>(db);
    // A minor offset past db is never reached, so with mLo <= mHi <= db every
    // quotient below is at most da + 1.
    if (mLo > db)
        return false;
    if (mHi > db)
        mHi = db;
    const auto firstReaching = [&](int64_t m) {
        return static_cast<int64_t>(
            MulAddDiv(uda, 2 * static_cast<uint64_t>(m) - 1, twoDb - 1, twoDb));
    };
    plan.first = lo;
    if (mLo > 0) {
        const int64_t enter = firstReaching(mLo);
        plan.first = enter > lo ? enter : lo;
    }
    plan.last = firstReaching(mHi + 1) - 1;
    if (plan.last > hi)
        plan.last = hi;
    if (plan.first > plan.last)
        return false;
    // err(first) lies in [-2da, 0), so it can be formed modulo 2^64.
    const uint64_t first = static_cast<uint64_t>(plan.first);
    const uint64_t m = MulAddDiv(twoDb, first, uda, 2 * uda);
    plan.err = ToSigned(twoDb * first - uda - 2 * uda * m);
    plan.minor = static_cast<int64_t>(m);
    return true;
}

// One step of the error term, for every walker: err grows by errStep (2db, or
// a lane's share of several steps), and where it is still negative b stays put;
// elsewhere b moves and errBack (2da) comes off. Returns all ones where b
// stays: the sign bit spread over the word, so that the mask selects and
// nothing branches.
static_assert((int64_t{-8} >> 1) == -4, "right shift of a negative value must be arithmetic");

//
// Written so that the error's own chain is four operations a step (add, shift,
// and, add), with errBack coming off beside the shift: a walk of one lane
// waits on that chain at every step.
inline int64_t ErrorStep(int64_t& err, int64_t errStep, int64_t errBack)
{
    err += errStep;
    const int64_t stay = -static_cast<int64_t>(err < 0);
    err -= errBack & ~stay;
    return stay;
}

} // namespace circlebench::detail
