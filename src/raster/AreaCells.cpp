// The cells of one pixel row: partial areas and carried heights (AreaCells.h).
#include "AreaCells.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace circlebench::detail {

bool CAreaCells::Reserve(int first, int end)
{
    origin_ = first;
    width_ = std::max(end - first, 0);
    const auto n = static_cast<size_t>(width_);
    area_.reset(new (std::nothrow) double[n + 1]());
    cover_.reset(new (std::nothrow) double[n + 2]());
    touchedCount_ = 0;
    return area_ && cover_;
}

void CAreaCells::Add(double xa, double ya, double xb, double yb, double sign)
{
    xa -= origin_;
    xb -= origin_;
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
    // least the smallest normal double keeps finite. The first and the last
    // column take the part of a column that the piece crosses, those between
    // all of one; a part left of the canvas goes to the carry, one right of
    // it nowhere.
    const double span = xr - xl;
    if (!(span >= 0x1p-1022)) {
        AddNarrow(xl, xr, kl, kr, h);
        return;
    }
    const double perX = h / span;
    if (kl < 0) {
        Carry(-xl * perX);
    } else {
        const double x1 = kl + 1.0, hk = (x1 - xl) * perX;
        area[kl] += 0.5 * hk * (x1 - xl);
        cover[kl + 1] += hk;
    }
    const int first = std::max(kl, 0), last = std::min(kr, width_ - 1);
    const double half = 0.5 * perX;
    for (int k = kl + 1; k < kr; ++k) {
        area[k] += half;
        cover[k + 1] += perX;
    }
    if (kr < width_) {
        const double x0 = kr, hk = (xr - x0) * perX;
        area[kr] += hk * (1 - 0.5 * (xr - x0));
        cover[kr + 1] += hk;
    }
    Touch(first, last + 1);
}

// A piece narrower than the smallest normal double that crosses a column's
// side, at x = kr: h over its width would overflow, so each side's height is
// its share of the width, which never exceeds 1.
void CAreaCells::AddNarrow(double xl, double xr, int kl, int kr, double h)
{
    const double span = xr - xl, side = kr;
    const double left = h * ((side - xl) / span), right = h * ((xr - side) / span);
    if (kl < 0) {
        Carry(left);
    } else {
        area_[kl] += left * (kl + 1 - 0.5 * (xl + side));
        cover_[kl + 1] += left;
    }
    if (kr < width_) {
        area_[kr] += right * (kr + 1 - 0.5 * (side + xr));
        cover_[kr + 1] += right;
    }
    Touch(std::max(kl, 0), std::min(kr, width_ - 1) + 1);
}

void CAreaCells::Resolve(uint8_t* coverage, std::vector<SRun>& runs)
{
    runs.clear();
    Walk(
        [&](int first, int end, uint8_t k) {
            runs.push_back({first, end, k});
        },
        [&](int c, uint8_t k) {
            coverage[c] = k;
            if (!runs.empty() && runs.back().coverage < 0 && runs.back().end == c)
                ++runs.back().end;
            else
                runs.push_back({c, c + 1, -1});
        });
}

} // namespace circlebench::detail
