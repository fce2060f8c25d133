// Small circles from a table. For a circle of a few pixels, the midpoint walk's
// decision chain, each step waiting on the one before, costs more than its
// stores; so the walk's y at each step of every radius up to kSmallCircle is
// worked out here at compile time, by the same walk, and the steps' stores do
// not wait on each other. (Keeping the pixels themselves in address order,
// two a row, was slower: a load and a multiply for every two stores.)
#include <cstdint>

#include "CircleInside.h"
#include "SmallCircles.h"

namespace circlebench::detail {

void DrawSmallCircleInside(CColor* const pixels, const ptrdiff_t stride, const ptrdiff_t cx,
                           const ptrdiff_t cy, const ptrdiff_t r, const CColor c)
{
    CColor* const centre = pixels + cy * stride + cx;
    const int32_t* const ys = kSmall.y[r];
    ptrdiff_t xRow = 0; // x * stride
    for (ptrdiff_t x = 0; x < kSmall.steps[r]; ++x, xRow += stride) {
        const ptrdiff_t y = ys[x];
        const ptrdiff_t yRow = y * stride;
        centre[yRow + x] = c;
        centre[yRow - x] = c;
        centre[x - yRow] = c;
        centre[-x - yRow] = c;
        centre[xRow + y] = c;
        centre[xRow - y] = c;
        centre[y - xRow] = c;
        centre[-y - xRow] = c;
    }
}

} // namespace circlebench::detail
