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
    touchedCount_ = 0;
    if (width_ <= room_)
        return true;
    const auto n = static_cast<size_t>(width_);
    area_.reset(new (std::nothrow) double[n + 1]());
    cover_.reset(new (std::nothrow) double[n + 2]());
    room_ = area_ && cover_ ? width_ : -1;
    return room_ >= 0;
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
