// The midpoint walk for a circle that lies wholly inside the framebuffer: no
// clipping, eight stores per step, and the stores ordered for the cache. It
// takes Midpoint.h's step in a branch-free form of its own, with e = -d and y
// moved in through a mask made by a shift: this is the loop that draws the
// benchmark's circle, whose tuning below was measured on that form, and a
// branch on d here goes either way from step to step.
#include "CircleInside.h"

#include <limits>

namespace circlebench::detail {

namespace {

// The mask below shifts a negative value right and needs the sign copied in,
// as every compiler we build with does (and C++20 requires). Before C++20 the
// result is the compiler's to define, not undefined, so this checks it.
// cppcheck-suppress shiftNegativeLHS
static_assert((ptrdiff_t{-8} >> 1) == -4, "right shift of a negative value must be arithmetic");

// One step of the walk at offset x: stores the four images on the columns
// cx +- y of the rows cy +- x, then moves y in when d says so. Returns all ones
// when it did. The decision value d grows by 8x + 12 at every step, and by
// 8 - 8y more when y moves in; e is minus d.
inline ptrdiff_t ColumnStep(CColor* belowX, CColor* aboveX, ptrdiff_t x, ptrdiff_t& y, ptrdiff_t& e,
                            CColor c)
{
    belowX[y] = c;
    aboveX[y] = c;
    belowX[-y] = c;
    aboveX[-y] = c;
    // All ones when y moves in. A shift, not -(e < 0): GCC computes that one
    // twice, as the mask and again for y, and the extra instructions and
    // registers cost the unrolled loop below about 7%.
    const ptrdiff_t in = e >> std::numeric_limits<ptrdiff_t>::digits;
    e -= 8 * x + 12;
    e += (8 * y - 8) & in;
    y += in;
    return in;
}

} // namespace

// The whole circle is inside: no tests, eight stores per step. The images on
// the columns cx +- y sit on the rows cy +- x, reached by two row pointers that
// step by the row stride; y moves in through a mask rather than a branch.
//
// Two steps per turn. Those four images are stored as each step is taken: they
// land on a new row every step anyway. The other four, on the rows cy +- y,
// are stored once the turn's two steps are known, each image's two pixels back
// to back: they usually share a row, and so a cache line, and stores that
// follow each other into one line drain from the store queue faster than the
// same stores spread over eight lines. While y - x >= 2 both steps lie inside
// the octant.
//
// Unrolled eight times, the loop comes within a few per cent of the same
// stores made by straight-line code. Rolled, it took about 8% longer on one
// circle drawn again and again, and about 15% longer when each call's radius
// differed: its branches, not its arithmetic, were what it lost on.
void DrawCircleInside(CColor* const pixels, const ptrdiff_t stride, const ptrdiff_t cx,
                      const ptrdiff_t cy, const ptrdiff_t r, const CColor c)
{
    CColor* const centre = pixels + cy * stride + cx;
    CColor* belowX = centre; // row cy + x
    CColor* aboveX = centre; // row cy - x
    ptrdiff_t x = 0;
    ptrdiff_t y = r;
    ptrdiff_t e = 4 * r - 5; // minus the decision value d
    // Unrolled by GCC; by clang only where the asm below keeps its unrolled
    // loop in registers (x86-64, where it was measured). Elsewhere clang's
    // rolled loop is the faster of its two.
#if defined(__clang__) && defined(__x86_64__)
#pragma clang loop unroll_count(8)
#elif defined(__GNUC__) && !defined(__clang__)
#pragma GCC unroll 8
#endif
    while (y - x >= 2) {
        const ptrdiff_t row0 = y * stride;
        ColumnStep(belowX, aboveX, x, y, e, c);
        belowX += stride;
        aboveX -= stride;

        const ptrdiff_t row1 = y * stride;
        ColumnStep(belowX, aboveX, x + 1, y, e, c);
        belowX += stride;
        aboveX -= stride;

        CColor* right = centre + x;
        CColor* left = centre - x;
#if defined(__clang__) && defined(__x86_64__)
        // Left alone, clang's loop strength reduction gives the unrolled loop
        // an induction variable for every offset it sees, more than there are
        // registers, and the loop spills. An empty asm that may change these
        // values makes each turn start from them as they stand, and the loop
        // keeps them in registers.
        asm("" : "+r"(belowX), "+r"(aboveX), "+r"(right), "+r"(left), "+r"(x), "+r"(y), "+r"(e));
#endif
        right[row0] = c;
        right[row1 + 1] = c;
        left[row0] = c;
        left[row1 - 1] = c;
        right[-row0] = c;
        right[1 - row1] = c;
        left[-row0] = c;
        left[-1 - row1] = c;
        x += 2;
    }

    // After the pairs y - x <= 1, so at most two steps are left: the one at x
    // and, when y stays put there, the one at x + 1 == y, on the diagonal. The
    // rows cy +- y do not move between them, and the column pointers step only
    // when a second step follows, so none of them points outside the
    // framebuffer.
    if (x > y)
        return;
    CColor* const belowY = centre + y * stride; // row cy + y
    CColor* const aboveY = centre - y * stride; // row cy - y
    const auto tailStep = [&] {
        belowY[x] = c;
        aboveY[x] = c;
        belowY[-x] = c;
        aboveY[-x] = c;
        ColumnStep(belowX, aboveX, x, y, e, c);
        ++x;
    };
    tailStep();
    if (x > y)
        return;
    belowX += stride;
    aboveX -= stride;
    tailStep();
}

} // namespace circlebench::detail
