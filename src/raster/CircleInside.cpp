// The midpoint walk for a circle that lies wholly inside the framebuffer: no
// clipping, eight stores per step, and the stores ordered for the cache.
#include "CircleInside.h"

#include <cstring>

namespace {

// Offsets and the row stride are kept in bytes, so that every store is a
// single addressing mode with nothing left to scale.
void Put(char* row, ptrdiff_t offset, CColor c)
{
    std::memcpy(row + offset, &c, sizeof c);
}

} // namespace

// The whole circle is inside: no tests, eight stores per step. Four row
// pointers (rows cy + y, cy - y, cy + x, cy - x) step by the row width, and y
// moves in through a mask rather than a branch.
//
// Two steps per turn. The four images on the columns cx +- y are stored as each
// step is taken: they sit on a new row every step anyway. The four on the rows
// cy +- y are stored afterwards, each image's two pixels back to back: they
// usually share a row, and so a cache line, and stores that follow each other
// into one line drain from the store queue faster than the same stores spread
// over eight lines. While y - x >= 2 both steps lie inside the octant and every
// pointer stays within rows cy - r .. cy + r.
void DrawCircleInside(CColor* const pixels, const ptrdiff_t w, const ptrdiff_t cx,
                      const ptrdiff_t cy, const ptrdiff_t r, const CColor c)
{
    const ptrdiff_t stride = w * ptrdiff_t{sizeof(CColor)};
    char* const centre = reinterpret_cast<char*>(pixels + cy * w + cx);
    char* belowY = centre + r * stride;
    char* aboveY = centre - r * stride;
    char* belowX = centre;
    char* aboveX = centre;
    ptrdiff_t x = 0;         // the step's x, in bytes
    ptrdiff_t y = 4 * r;     // y, in bytes
    ptrdiff_t e = 4 * r - 5; // minus the decision value d
    // d grows by 8x + 12 at every step and by 8 - 8y more when y moves in.
    while (y - x >= 8) {
        Put(belowX, y, c);
        Put(aboveX, y, c);
        Put(belowX, -y, c);
        Put(aboveX, -y, c);
        const ptrdiff_t in0 = -static_cast<ptrdiff_t>(e < 0); // all ones when y moves in
        e -= 2 * x + 12 + ((8 - 2 * y) & in0);
        y -= in0 & 4;
        belowX += stride;
        aboveX -= stride;

        Put(belowX, y, c);
        Put(aboveX, y, c);
        Put(belowX, -y, c);
        Put(aboveX, -y, c);
        const ptrdiff_t in1 = -static_cast<ptrdiff_t>(e < 0);
        e -= 2 * x + 20 + ((8 - 2 * y) & in1);
        y -= in1 & 4;
        belowX += stride;
        aboveX -= stride;

        const ptrdiff_t move0 = stride & in0;
        const ptrdiff_t move1 = stride & in1;
        char* const belowY1 = belowY - move0;
        char* const aboveY1 = aboveY + move0;
        Put(belowY, x, c);
        Put(belowY1, x + 4, c);
        Put(belowY, -x, c);
        Put(belowY1, -x - 4, c);
        Put(aboveY, x, c);
        Put(aboveY1, x + 4, c);
        Put(aboveY, -x, c);
        Put(aboveY1, -x - 4, c);
        belowY = belowY1 - move1;
        aboveY = aboveY1 + move1;
        x += 8;
    }
    // The last few steps one at a time, if any are left. The exit test comes
    // before the pointers step, so none of them ever points outside the
    // framebuffer.
    while (x <= y) {
        Put(belowY, x, c);
        Put(aboveY, x, c);
        Put(belowY, -x, c);
        Put(aboveY, -x, c);
        Put(belowX, y, c);
        Put(aboveX, y, c);
        Put(belowX, -y, c);
        Put(aboveX, -y, c);
        const ptrdiff_t in = -static_cast<ptrdiff_t>(e < 0);
        e -= 2 * x + 12 + ((8 - 2 * y) & in);
        y -= in & 4;
        x += 4;
        if (x > y)
            break;
        belowY -= stride & in;
        aboveY += stride & in;
        belowX += stride;
        aboveX -= stride;
    }
}
