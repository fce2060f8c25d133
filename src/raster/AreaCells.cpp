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
    touched_.clear();
    return area_ && cover_;
}

void CAreaCells::Add(double xa, double ya, double xb, double yb, double sign)
{
    const double h = sign * (yb - ya);
    double xl = xa, xr = xb;
    if (xr < xl)
        std::swap(xl, xr);
    const auto w = static_cast<double>(width_);
    // Finite corners give no NaN here; were one to come, it must not reach
    // the conversions to int below.
    if (std::isnan(xl) || std::isnan(xr))
        return;
    if (xr <= 0) {
        Carry(h);
        return;
    }
    if (xl >= w)
        return;
    // Columns as ints only once the xs are known to lie in (0, w]: what lies
    // left of 0 goes to the carry below, what lies right of w is dropped.
    const int kl = xl <= 0 ? -1 : static_cast<int>(xl);
    const int kr = xr >= w ? width_ : static_cast<int>(xr);
    if (kl == kr) {
        // Within one column the piece is a trapezoid: its height times the
        // column's width right of its middle.
        area_[kl] += h * (kl + 1 - 0.5 * (xl + xr));
        cover_[kl + 1] += h;
        Touch(kl, kl + 1);
        return;
    }
    // The piece crosses a column's side: the height in each column is its
    // share of the width. As a share, which never exceeds 1: the width can be
    // as small as a subnormal across x = 0, and h over it would overflow.
    const double span = xr - xl;
    if (kl < 0)
        Carry(h * (-xl / span));
    const int first = std::max(kl, 0), last = std::min(kr, width_ - 1);
    for (int k = first; k <= last; ++k) {
        const double x0 = std::max(xl, static_cast<double>(k));
        const double x1 = std::min(xr, static_cast<double>(k + 1));
        const double hk = h * ((x1 - x0) / span);
        area_[k] += hk * (k + 1 - 0.5 * (x0 + x1));
        cover_[k + 1] += hk;
    }
    Touch(first, last + 1);
}

void CAreaCells::Resolve(uint8_t* coverage, std::vector<SRun>& runs)
{
    runs.clear();
    std::sort(touched_.begin(), touched_.end());
    double sum = 0;
    int next = 0; // the first column not yet in a run
    for (size_t i = 0; i < touched_.size();) {
        const int first = touched_[i].first;
        int last = touched_[i].second;
        for (++i; i < touched_.size() && touched_[i].first <= last + 1; ++i)
            last = std::max(last, touched_[i].second);
        if (first > next) {
            const uint8_t k = ToCoverage(sum);
            if (k != 0)
                runs.push_back({next, first, k});
        }
        // The cell past the last column only ever holds a carry off the canvas.
        const int end = std::min(last + 1, width_);
        for (int c = first; c < end; ++c) {
            sum += cover_[c];
            coverage[c] = ToCoverage(sum + area_[c]);
            area_[c] = 0;
            cover_[c] = 0;
        }
        if (first < end)
            runs.push_back({first, end, -1});
        next = std::max(next, end);
    }
    cover_[width_] = 0;
    touched_.clear();
    const uint8_t rest = ToCoverage(sum);
    if (rest != 0 && next < width_)
        runs.push_back({next, width_, rest});
}

} // namespace circlebench::detail
