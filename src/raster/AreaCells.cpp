// The cells of one pixel row: partial areas and carried heights (AreaCells.h).
#include "AreaCells.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace circlebench::detail {

namespace {

// round(area * 255) of an area that the sum of its pieces gives only up to
// rounding, so that it may stray just outside [0, 1]. A NaN, which finite
// input never gives, is 0. Rounded from floor(area * 510), which is twice
// area * 255 as that is rounded, so no second rounding comes in as adding
// 1/2 in double would bring.
uint8_t ToCoverage(double area)
{
    area = area > 0 ? std::min(area, 1.0) : 0.0;
    const auto twice = static_cast<uint32_t>(area * 510);
    return static_cast<uint8_t>((twice + 1) >> 1);
}

} // namespace

bool CAreaCells::Reserve(int width)
{
    width_ = std::max(width, 0);
    const auto n = static_cast<size_t>(width_);
    area_.reset(new (std::nothrow) double[n + 1]());
    cover_.reset(new (std::nothrow) double[n + 2]());
    touchedCount_ = 0;
    return area_ && cover_;
}

void CAreaCells::Add(double xa, double ya, double xb, double yb, double sign)
{
    const double h = sign * (yb - ya);
    const bool rising = xa < xb;
    const double xl = rising ? xa : xb, xr = rising ? xb : xa;
    const auto w = static_cast<double>(width_);
    // Finite corners give no NaN here; were one to come, it fails every test
    // below and must not reach the conversions to int.
    if (!(xr > 0)) {
        if (xr <= 0)
            Carry(h);
        return;
    }
    if (!(xl < w))
        return;
    // Columns as ints only once the xs are known to lie in (0, w]: what lies
    // left of 0 goes to the carry below, what lies right of w is dropped.
    const int kl = xl <= 0 ? -1 : static_cast<int>(xl);
    const int kr = xr >= w ? width_ : static_cast<int>(xr);
    double* const area = area_.get();
    double* const cover = cover_.get();
    if (kl == kr) {
        // Within one column the piece is a trapezoid: its height times the
        // column's width right of its middle.
        area[kl] += h * (kl + 1 - 0.5 * (xl + xr));
        cover[kl + 1] += h;
        Touch(kl, kl + 1);
        return;
    }
    // The piece crosses a column's side: the height in each column is its
    // share of the width, by the height a unit of width, which a width of at
    // least the smallest normal double keeps finite. Below, as a share, which
    // never exceeds 1: the width can be as small as a subnormal across
    // x = 0, and h over it would overflow.
    const double span = xr - xl;
    const bool normal = span >= 0x1p-1022;
    const double perX = normal ? h / span : 0;
    const auto heightOf = [&](double x0, double x1) {
        return normal ? (x1 - x0) * perX : h * ((x1 - x0) / span);
    };
    if (kl < 0)
        Carry(heightOf(xl, 0));
    const int first = std::max(kl, 0), last = std::min(kr, width_ - 1);
    for (int k = first; k <= last; ++k) {
        const double x0 = std::max(xl, static_cast<double>(k));
        const double x1 = std::min(xr, static_cast<double>(k + 1));
        const double hk = heightOf(x0, x1);
        area[k] += hk * (k + 1 - 0.5 * (x0 + x1));
        cover[k + 1] += hk;
    }
    Touch(first, last + 1);
}

void CAreaCells::Resolve(uint8_t* coverage, std::vector<SRun>& runs)
{
    runs.clear();
    // Pieces mostly come in their order by x, which an insertion sort keeps
    // at a pass.
    std::pair<int, int>* const touched = touched_.data();
    const size_t n = touchedCount_;
    for (size_t i = 1; i < n; ++i) {
        const std::pair<int, int> moved = touched[i];
        size_t j = i;
        for (; j > 0 && moved < touched[j - 1]; --j)
            touched[j] = touched[j - 1];
        touched[j] = moved;
    }
    double sum = 0;
    int next = 0; // the first column not yet in a run
    for (size_t i = 0; i < n;) {
        const int first = touched[i].first;
        int last = touched[i].second;
        for (++i; i < n && touched[i].first <= last + 1; ++i)
            last = std::max(last, touched[i].second);
        if (first > next) {
            const uint8_t k = ToCoverage(sum);
            if (k != 0)
                runs.push_back({next, first, k});
        }
        // The cell past the last column only ever holds a carry off the canvas.
        const int end = std::min(last + 1, width_);
        double* const area = area_.get();
        double* const cover = cover_.get();
        for (int c = first; c < end; ++c) {
            sum += cover[c];
            coverage[c] = ToCoverage(sum + area[c]);
            area[c] = 0;
            cover[c] = 0;
        }
        if (first < end)
            runs.push_back({first, end, -1});
        next = std::max(next, end);
    }
    cover_[width_] = 0;
    touchedCount_ = 0;
    const uint8_t rest = ToCoverage(sum);
    if (rest != 0 && next < width_)
        runs.push_back({next, width_, rest});
}

} // namespace circlebench::detail
