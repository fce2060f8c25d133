// The segment between an arc and its chord (raster/ArcSegment.h), on which
// every curved shape's edge pixels rest, against a reference of its own: the
// angle 2 asin s in long double and theta - sin theta from the sine's series,
// which shares neither the routine's series nor its closed form.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "raster/ArcSegment.h"

using namespace circlebench::detail;

namespace {

// asin s - s sqrt(1 - s^2) = (theta - sin theta) / 2, theta = 2 asin s.
long double UnitSegment(long double s)
{
    const long double theta = 2 * std::asin(s), t2 = theta * theta;
    long double term = theta * t2 / 6, sum = 0;
    for (int n = 3, sign = 1; term > 1e-30L * theta * t2; n += 2, sign = -sign) {
        sum += sign * term;
        term *= t2 / ((n + 1) * (n + 2));
    }
    return sum / 2;
}

// The same over s^3, near 1/3 however small s is: where long double is only
// a double, as on armhf, s^3 itself underflows for the chords of the largest
// radii, whose segments are still doubles.
long double UnitSegmentOverCube(long double s)
{
    const long double theta = 2 * std::asin(s), q = theta / s, t2 = theta * theta;
    long double term = q * q * q / 6, sum = 0;
    for (int n = 3, sign = 1; term > 1e-30L * q * q * q; n += 2, sign = -sign) {
        sum += sign * term;
        term *= t2 / ((n + 1) * (n + 2));
    }
    return sum / 2;
}

double RelativeError(double got, long double want)
{
    return static_cast<double>(std::fabs((got - want) / want));
}

// Over the whole range a quarter arc's chord takes, s up to sqrt(2) / 2, on a
// grid dense in log s and around the two places where the method changes:
// the series within a few roundings, the closed form within the bits its
// difference loses.
TEST(SmoothArcSegment, TheRelativeErrorIsWithinItsBound)
{
    double worst[2] = {0, 0}, at[2] = {0, 0};
    const auto check = [&](double s2) {
        const long double s = std::sqrt(static_cast<long double>(s2));
        const double e = RelativeError(ArcSegment(1, 1, s2), UnitSegment(s));
        const int closed = s2 >= 1.0 / 16;
        if (e > worst[closed]) {
            worst[closed] = e;
            at[closed] = s2;
        }
    };
    for (int i = 0; i <= 200000; ++i)
        check(0.5 * std::exp2(-60.0 * i / 200000));
    for (const double edge : {0x1p-10, 1.0 / 16})
        for (int i = -2000; i <= 2000; ++i)
            check(edge * (1 + i * 1e-6));
    EXPECT_LT(worst[0], 0x1p-50) << "series, at s^2 = " << at[0];
    EXPECT_LT(worst[1], 0x1p-46) << "closed form, at s^2 = " << at[1];
}

// The radii scale the unit segment by their product for any magnitudes whose
// product is a double, the chord's extremes included; none gives NaN.
TEST(SmoothArcSegment, RadiiOfAnyMagnitudeScaleTheSegment)
{
    struct Case {
        double rx, ry, s2;
    };
    const Case cases[] = {
        {1e-150, 1e-150, 0.3}, {1e300, 1e-300, 1e-5},
        {1e-300, 1e300, 0.49}, {0x1p36, 0x1p36, 0x1p-74},
        {1e154, 1e154, 0.01},  {DBL_MAX, 1, 0x1p-900},
        {3.5, 2.25, 0},        {3.5, 2.25, 1},
        {DBL_MIN, 1, 0.2},
    };
    for (const Case& c : cases) {
        const double got = ArcSegment(c.rx, c.ry, c.s2);
        // Each factor of s with a radius, so that no product leaves the
        // range of a double where the segment itself is one.
        const long double rs = std::sqrt(static_cast<long double>(c.s2));
        const long double want =
            rs == 0 ? 0 : (c.rx * rs) * (c.ry * rs) * (rs * UnitSegmentOverCube(rs));
        if (want == 0)
            EXPECT_EQ(got, 0) << c.rx << " " << c.ry << " " << c.s2;
        else
            EXPECT_LT(RelativeError(got, want), 0x1p-46) << c.rx << " " << c.ry << " " << c.s2;
    }
    // Past the chord of a half circle, as rounding or an overflowing square
    // could give, it is the half circle's.
    const long double half = 3.14159265358979323846L / 2 * 3.5L * 2.25L;
    for (const double s2 : {1.0, 1.0000001, 1e300, HUGE_VAL})
        EXPECT_LT(RelativeError(ArcSegment(3.5, 2.25, s2), half), 0x1p-50) << s2;
    EXPECT_TRUE(std::isinf(ArcSegment(DBL_MAX, DBL_MAX, 0.25)));
}

} // namespace
