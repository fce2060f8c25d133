// The walk for a short line that lies wholly on the framebuffer: no chain from
// one pixel to the next. Internal to src/raster.
//
// Step i moves the minor axis m(i) = floor((2 i db + da) / 2da) times (the
// closed form in LinePlan.h), and with
// R = ceil(2^32 / 2da) that is ((2 i db + da) R) >> 32 exactly while the
// numerator stays below 2^32 / 2da, which holds with room to spare for
// da <= kShortLine. The numerator times R then grows by the same 2 db R at
// every step, so each pixel's offset comes from i alone: the stores do not wait
// on one another's arithmetic as Bresenham's error term makes them do, which is
// most of what a short line costs.
//
// constexpr, so that a test can walk it at compile time, where any pointer that
// leaves the buffer is an error.
#pragma once

#include <cstddef>
#include <cstdint>

#include <circlebench/CColor.h>

namespace circlebench::detail {

constexpr int64_t kShortLine = 32;

struct Reciprocals {
    uint64_t of[kShortLine + 1];
};

constexpr Reciprocals MakeReciprocals()
{
    Reciprocals r{};
    for (int64_t da = 1; da <= kShortLine; ++da)
        r.of[da] = ((uint64_t{1} << 32) + 2 * da - 1) / (2 * da);
    return r;
}

constexpr Reciprocals kReciprocal = MakeReciprocals();

// The table gives m(i), LinePlan.h's closed form, at every step of every short
// line: checked here once, at compile time.
constexpr bool ReciprocalsGiveTheClosedForm()
{
    for (int64_t da = 1; da <= kShortLine; ++da)
        for (int64_t db = 0; db <= da; ++db) {
            const uint64_t r = kReciprocal.of[da];
            for (int64_t i = 0; i <= da; ++i)
                if (((2 * i * db + da) * r) >> 32 !=
                    static_cast<uint64_t>((2 * i * db + da) / (2 * da)))
                    return false;
        }
    return true;
}
static_assert(ReciprocalsGiveTheClosedForm(), "the short lines' table must give m(i) exactly");

// Plots the pixel at p and the da pixels after it along the major axis, the
// minor axis moving db <= da times; 1 <= da <= kShortLine. The loop ends
// after its last store, before the pointer would step past the line's end.
constexpr void ShortLine(CColor* p, int64_t da, int64_t db, ptrdiff_t major, ptrdiff_t minor,
                         CColor c)
{
    const uint64_t r = kReciprocal.of[da];
    const uint64_t step = 2 * static_cast<uint64_t>(db) * r;
    uint64_t at = static_cast<uint64_t>(da) * r;
    for (int64_t n = da;; --n) {
        p[static_cast<ptrdiff_t>(at >> 32) * minor] = c;
        if (n == 0)
            return;
        p += major;
        at += step;
    }
}

} // namespace circlebench::detail
