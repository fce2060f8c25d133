// The exact area of a polygon in each pixel, band by band (AreaCoverage.h).
#include "AreaCoverage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace circlebench::detail {

namespace {

// A row's ends of an edge are kept within this of the canvas: then no
// difference of two of them overflows, and the stretch of the edge that it
// moves lies above or below the canvas's columns but for a height of
// (width + 2) / 2^60 of the row.
constexpr double kFar = 0x1p60;

double Far(double x)
{
    return std::min(std::max(x, -kFar), kFar);
}

// The edge's x at y, top <= y <= bottom, exact at its corners. Only
// corners more than 2^1023 apart make the differences overflow; halved,
// they fit.
double XAt(const CAreaCoverage::SEdge& e, double y)
{
    if (y >= e.yBottom)
        return e.xBottom;
    double t = (y - e.yTop) / (e.yBottom - e.yTop);
    if (!std::isfinite(e.yBottom - e.yTop))
        t = (0.5 * y - 0.5 * e.yTop) / (0.5 * e.yBottom - 0.5 * e.yTop);
    const double dx = e.xBottom - e.xTop;
    if (std::isfinite(dx))
        return e.xTop + t * dx;
    return e.xTop * (1 - t) + e.xBottom * t;
}

// The piece's x at y, ya <= y <= yb.
double XAt(const CAreaCoverage::SPiece& p, double y)
{
    if (y >= p.yb)
        return p.xb;
    return p.xa + (p.xb - p.xa) * ((y - p.ya) / (p.yb - p.ya));
}

} // namespace

bool CAreaCoverage::SetUp(const CPointD* points, size_t count, CFillRule rule, int width,
                          int height)
{
    firstRow_ = endRow_ = 0;
    nextEdge_ = 0;
    edges_.clear();
    active_.clear();
    if (points == nullptr || count < 3 || width <= 0 || height <= 0 ||
        (rule != CFillRule::NonZero && rule != CFillRule::EvenOdd))
        return false;
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return false;
    evenOdd_ = rule == CFillRule::EvenOdd;
    width_ = width;
    const auto h = static_cast<double>(height);
    // A horizontal edge bounds no band's area and steps no band's winding
    // number: it is left out, and so are the edges above or below the rows.
    double top = h, bottom = 0;
    for (size_t i = 0; i < count; ++i) {
        const CPointD& p = points[i];
        const CPointD& q = points[i + 1 < count ? i + 1 : 0];
        if (p.y == q.y)
            continue;
        SEdge e = p.y < q.y ? SEdge{p.x, p.y, q.x, q.y, 1} : SEdge{q.x, q.y, p.x, p.y, -1};
        if (e.yBottom <= 0 || e.yTop >= h)
            continue;
        edges_.push_back(e);
        top = std::min(top, e.yTop);
        bottom = std::max(bottom, e.yBottom);
    }
    if (edges_.empty())
        return false;
    std::sort(edges_.begin(), edges_.end(),
              [](const SEdge& a, const SEdge& b) { return a.yTop < b.yTop; });
    firstRow_ = static_cast<int>(std::floor(std::max(top, 0.0)));
    endRow_ = static_cast<int>(std::ceil(std::min(bottom, h)));
    coverage_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(width)]);
    if (!coverage_ || !cells_.Reserve(width)) {
        firstRow_ = endRow_ = 0;
        return false;
    }
    return true;
}

const std::vector<SRun>& CAreaCoverage::Row(int y)
{
    const auto top = static_cast<double>(y), bottom = top + 1;
    while (nextEdge_ < edges_.size() && edges_[nextEdge_].yTop < bottom)
        active_.push_back(nextEdge_++);
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [&](size_t i) { return edges_[i].yBottom <= top; }),
                  active_.end());
    pieces_.clear();
    steps_.clear();
    cuts_.assign({top, bottom});
    for (const size_t i : active_)
        PiecesOf(edges_[i], top, bottom);
    Crossings();
    Bands();
    cells_.Resolve(coverage_.get(), runs_);
    return runs_;
}

// The edge's stretch in the row, cut where it crosses x = -1 and x = width + 1:
// left of -1 it is a piece on x = -1, which steps the winding number of all
// the row right of it; right of width + 1 it covers nothing on the canvas
// and steps nothing there.
void CAreaCoverage::PiecesOf(const SEdge& e, double top, double bottom)
{
    const double ya = std::max(e.yTop, top), yb = std::min(e.yBottom, bottom);
    const double xa = Far(XAt(e, ya)), xb = Far(XAt(e, yb));
    const double sides[2] = {-1.0, width_ + 1.0};
    double ys[4] = {ya, 0, 0, yb}, xs[4] = {xa, 0, 0, xb};
    int n = 1;
    for (const double side : sides)
        if ((xa < side && side < xb) || (xb < side && side < xa)) {
            const double y = ya + (yb - ya) * ((side - xa) / (xb - xa));
            ys[n] = std::min(std::max(y, ya), yb);
            xs[n] = side;
            ++n;
        }
    if (n == 3 && ys[2] < ys[1]) {
        std::swap(ys[1], ys[2]);
        std::swap(xs[1], xs[2]);
    }
    ys[n] = yb;
    xs[n] = xb;
    for (int k = 0; k < n; ++k) {
        if (!(ys[k] < ys[k + 1]))
            continue;
        const double x0 = std::min(std::max(xs[k], sides[0]), sides[1]);
        const double x1 = std::min(std::max(xs[k + 1], sides[0]), sides[1]);
        if (x0 >= sides[1] && x1 >= sides[1])
            continue;
        cuts_.push_back(ys[k]);
        cuts_.push_back(ys[k + 1]);
        if (x0 <= sides[0] && x1 <= sides[0]) {
            steps_.push_back({ys[k], e.dir});
            steps_.push_back({ys[k + 1], -e.dir});
        } else {
            pieces_.push_back({x0, ys[k], x1, ys[k + 1], e.dir, 0, ys[k], 0});
        }
    }
}

// Where two of the row's pieces cross: their difference in x is linear in y,
// so they cross where it changes sign. A crossing worked out a little off
// leaves their order wrong only where they are as close as the error in x.
// Only pieces whose spans of x meet are tried.
void CAreaCoverage::Crossings()
{
    const auto least = [&](size_t i) { return std::min(pieces_[i].xa, pieces_[i].xb); };
    order_.resize(pieces_.size());
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    std::sort(order_.begin(), order_.end(),
              [&](size_t a, size_t b) { return least(a) < least(b); });
    for (size_t i = 0; i < order_.size(); ++i) {
        const SPiece& p = pieces_[order_[i]];
        const double most = std::max(p.xa, p.xb);
        for (size_t j = i + 1; j < order_.size() && least(order_[j]) <= most; ++j) {
            const SPiece& q = pieces_[order_[j]];
            const double lo = std::max(p.ya, q.ya), hi = std::min(p.yb, q.yb);
            if (!(lo < hi))
                continue;
            const double dLo = XAt(p, lo) - XAt(q, lo), dHi = XAt(p, hi) - XAt(q, hi);
            if ((dLo < 0 && dHi > 0) || (dLo > 0 && dHi < 0)) {
                const double y = lo + (hi - lo) * (dLo / (dLo - dHi));
                if (lo < y && y < hi)
                    cuts_.push_back(y);
            }
        }
    }
}

// The bands between the cuts, top to bottom. In each, the pieces that span it
// in their order by x and the rule give each piece the side that is filled;
// a piece whose side changes goes into the cells for the bands it had the
// old one, so a piece costs one closed form for each change, not one a band.
void CAreaCoverage::Bands()
{
    std::sort(cuts_.begin(), cuts_.end());
    cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
    std::sort(order_.begin(), order_.end(),
              [&](size_t a, size_t b) { return pieces_[a].ya < pieces_[b].ya; });
    std::sort(steps_.begin(), steps_.end(),
              [](const SStep& a, const SStep& b) { return a.y < b.y; });
    live_.clear();
    size_t next = 0, step = 0;
    int left = 0;     // the winding number just right of x = -1
    double carry = 0; // the height of the bands filled there
    for (size_t b = 0; b + 1 < cuts_.size(); ++b) {
        const double ya = cuts_[b], yb = cuts_[b + 1];
        size_t kept = 0;
        for (const size_t i : live_) {
            const SPiece& p = pieces_[i];
            if (p.yb > ya)
                live_[kept++] = i;
            else if (p.sign != 0)
                Emit(p, p.from, p.yb);
        }
        live_.resize(kept);
        for (; next < order_.size() && pieces_[order_[next]].ya <= ya; ++next)
            live_.push_back(order_[next]);
        for (; step < steps_.size() && steps_[step].y <= ya; ++step)
            left += steps_[step].step;
        const double mid = 0.5 * (ya + yb);
        for (const size_t i : live_)
            pieces_[i].xMid = XAt(pieces_[i], mid);
        // Insertion sort: from band to band the order changes only where
        // pieces cross, and ties keep their order, so a piece's side changes
        // no more often than the shape does.
        for (size_t i = 1; i < live_.size(); ++i) {
            const size_t moved = live_[i];
            size_t j = i;
            for (; j > 0 && pieces_[live_[j - 1]].xMid > pieces_[moved].xMid; --j)
                live_[j] = live_[j - 1];
            live_[j] = moved;
        }
        int winding = left;
        bool inside = Inside(winding);
        if (inside)
            carry += yb - ya;
        for (const size_t i : live_) {
            SPiece& p = pieces_[i];
            winding += p.dir;
            const bool now = Inside(winding);
            const int sign = static_cast<int>(now) - static_cast<int>(inside);
            inside = now;
            if (sign == p.sign)
                continue;
            if (p.sign != 0 && p.from < ya)
                Emit(p, p.from, ya);
            p.sign = sign;
            p.from = ya;
        }
    }
    for (const size_t i : live_)
        if (pieces_[i].sign != 0)
            Emit(pieces_[i], pieces_[i].from, pieces_[i].yb);
    if (carry > 0)
        cells_.Carry(carry);
}

void CAreaCoverage::Emit(const SPiece& p, double from, double to)
{
    if (from < to)
        cells_.Add(XAt(p, from), from, XAt(p, to), to, p.sign);
}

} // namespace circlebench::detail
