// The area between an ellipse's arc and one of its chords, for the quarter
// arcs' cells (AreaArc.cpp). The affine map that scales x by ry / rx makes the
// ellipse a circle of radius ry and multiplies areas by ry / rx; in the
// circle a chord whose half is s times the radius cuts off
// ry^2 (asin s - s sqrt(1 - s^2)), so the ellipse's segment is
// rx ry (asin s - s sqrt(1 - s^2)), with s^2 = ((dx / rx)^2 + (dy / ry)^2) / 4
// from the chord's sides dx and dy.
//
// Below s^2 = 1/16 the closed form would cancel: there the integral of
// 2 t^2 / sqrt(1 - t^2) from 0 to s as a power series,
// s^3 sum 2 binomial(2n, n) / (4^n (2n + 3)) s^2n, all its terms positive, to
// the first whose share at s^2 = 1/16 is below a unit in the last place, with
// a relative error below 2^-50. Above it the closed form loses the few bits
// that the difference of two numbers within a factor 1 - s^2 / 3 of each
// other loses, and its relative error is below 2^-46. A test checks both
// against a reference of its own. An s^2 that is subnormal loses digits of
// its own, but only for segments below 2^-1400 of a pixel at any radius the
// shapes draw exactly. Internal to src/raster.
#pragma once

#include <algorithm>
#include <cmath>

namespace circlebench::detail {

// The segment of the ellipse of radii rx and ry, both above 0, whose chord's
// half is s times the radius once mapped to the circle, from s2 = s^2 >= 0;
// an s2 above 1, or an infinite one, counts as 1. Finite or, when rx ry
// itself overflows, +infinity; never NaN.
inline double ArcSegment(double rx, double ry, double s2)
{
    s2 = std::min(s2, 1.0);
    const double s = std::sqrt(s2);
    // The coefficients, exact as fractions, rounded once each. Short chords
    // of large radii, the usual case, need only the first five; the rest go
    // in pairs, so that the terms' chain of roundings stays short.
    double series = 0;
    if (s2 < 0x1p-10) {
        series = 2.0 / 3 + s2 * (1.0 / 5 + s2 * (3.0 / 28 + s2 * (5.0 / 72 + s2 * (35.0 / 704))));
    } else if (s2 < 1.0 / 16) {
        const double x2 = s2 * s2, x4 = x2 * x2;
        const double low = (2.0 / 3 + s2 * (1.0 / 5)) + x2 * (3.0 / 28 + s2 * (5.0 / 72));
        const double middle =
            (35.0 / 704 + s2 * (63.0 / 1664)) + x2 * (77.0 / 2560 + s2 * (429.0 / 17408));
        const double high = (6435.0 / 311296 + s2 * (12155.0 / 688128)) +
                            x2 * (46189.0 / 3014656 + s2 * (88179.0 / 6553600));
        series = low + x4 * (middle + x4 * high);
    } else {
        return rx * (ry * (std::asin(s) - s * std::sqrt(1 - s2)));
    }
    // Each product stays below the segment's own bound for any radii, whose
    // product alone could overflow.
    return (rx * s) * (ry * s) * (s * series);
}

} // namespace circlebench::detail
