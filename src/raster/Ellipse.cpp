// Axis-aligned ellipses, filled and outlined, row by row from EllipseRows.h.
// The set is the disc's with each axis weighted by the other radius, so that
// equal radii give FillCircle's disc and DrawCircle's outline exactly, and an
// outline drawn over its fill covers only the fill's own edge.
#include <cstdint>

#include <circlebench/Raster.h>
#include "EllipseRows.h"
#include "Ink.h"
#include "Target.h"
#include "Wide.h"

namespace circlebench {

using namespace detail;

namespace {

void EllipseOn(const CCanvas& canvas, int64_t cx, int64_t cy, int64_t rx, int64_t ry, CColor c,
               CBlendMode mode, bool outline)
{
    Target t;
    Ink ink;
    if (rx < 0 || ry < 0 || !Target::From(canvas, t) || !Ink::From(c, mode, ink))
        return;
    if (rx == 0 || ry == 0) {
        // The ellipse has shrunk to a segment of the centre's row or column,
        // which is its own outline.
        const int64_t top = std::max<int64_t>(cy - ry, 0), bottom = std::min(cy + ry, t.h - 1);
        for (int64_t y = top; y <= bottom; ++y)
            t.Span(y, cx - rx, cx + rx, ink);
        return;
    }
    if (rx == ry && !outline) {
        FillCircle(canvas, static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(rx), c,
                   mode);
        return;
    }
    if (rx == ry) {
        DrawCircle(canvas, static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(rx), c,
                   mode);
        return;
    }
    const auto urx = static_cast<uint64_t>(rx), ury = static_cast<uint64_t>(ry);
    // Every term of the test stays below 2 (rx + 1)^2 (ry + 1)^2.
    if ((urx + 1) * (ury + 1) < (uint64_t{1} << 31)) {
        const EllipseRows<Narrow> rows(urx, ury, ury * ury, urx * urx, urx * urx * ury * ury);
        DrawEllipseRows(t, cx, cy, rx, ry, rows, outline, ink);
    } else {
        const EllipseRows<Widened> rows(urx, ury, ury * ury, urx * urx, Mul(urx * urx, ury * ury));
        DrawEllipseRows(t, cx, cy, rx, ry, rows, outline, ink);
    }
}

} // namespace

void DrawEllipse(const CCanvas& canvas, int cx, int cy, int rx, int ry, CColor c, CBlendMode mode)
{
    EllipseOn(canvas, cx, cy, rx, ry, c, mode, true);
}

void FillEllipse(const CCanvas& canvas, int cx, int cy, int rx, int ry, CColor c, CBlendMode mode)
{
    EllipseOn(canvas, cx, cy, rx, ry, c, mode, false);
}

} // namespace circlebench
