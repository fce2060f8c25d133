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

// The same from the edge's slope, where it has one: a subtraction, a
// multiplication and an addition, as exact at the corners and within a few
// units in the last place of the larger of the corner's x and the edge's
// width elsewhere.
double XAtSlope(const CAreaCoverage::SEdge& e, double y)
{
    if (y >= e.yBottom)
        return e.xBottom;
    if (std::isnan(e.slope))
        return XAt(e, y);
    return e.xTop + (y - e.yTop) * e.slope;
}

// The piece's x at y, ya <= y <= yb.
double XAt(const CAreaCoverage::SPiece& p, double y)
{
    if (y >= p.yb)
        return p.xb;
    return p.xa + (p.xb - p.xa) * ((y - p.ya) / (p.yb - p.ya));
}

double Clamp(double x, double lo, double hi)
{
    return std::min(std::max(x, lo), hi);
}

} // namespace

bool CAreaCoverage::SetUp(const CPointD* points, size_t count, CFillRule rule, int width,
                          int height)
{
    return Build(points, count, rule, width, height);
}

bool CAreaCoverage::SetUp(const cb_pointd* points, size_t count, CFillRule rule, int width,
                          int height)
{
    return Build(points, count, rule, width, height);
}

template <typename Point>
bool CAreaCoverage::Build(const Point* points, size_t count, CFillRule rule, int width, int height)
{
    firstRow_ = endRow_ = 0;
    repeats_ = 0;
    nextChain_ = 0;
    nextEnd_ = 0;
    lastRow_ = -2;
    steady_ = false;
    edges_.clear();
    chains_.clear();
    reach_.clear();
    if (points == nullptr || count < 3 || width <= 0 || height <= 0 ||
        (rule != CFillRule::NonZero && rule != CFillRule::EvenOdd))
        return false;
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return false;
    evenOdd_ = rule == CFillRule::EvenOdd;
    width_ = width;
    height_ = height;
    const auto h = static_cast<double>(height);
    // A horizontal edge bounds no band's area and steps no band's winding
    // number: it is left out, and so are the edges above or below the rows.
    // Either ends a chain.
    const auto edge = [&](size_t i, SEdge& e) {
        const Point& p = points[i];
        const Point& q = points[i + 1 < count ? i + 1 : 0];
        if (p.y == q.y)
            return false;
        e = p.y < q.y ? SEdge{p.x, p.y, q.x, q.y, 1, 0} : SEdge{q.x, q.y, p.x, p.y, -1, 0};
        const double dx = e.xBottom - e.xTop, dy = e.yBottom - e.yTop, slope = dx / dy;
        const bool finite = std::isfinite(dx) && std::isfinite(dy) && std::isfinite(slope);
        e.slope = finite ? slope : std::numeric_limits<double>::quiet_NaN();
        return e.yBottom > 0 && e.yTop < h;
    };
    // Chains run round from an edge that starts one, so that none is cut
    // where the corners' list wraps round; a polygon has one wherever its
    // edges turn from going down to going up.
    size_t start = 0;
    SEdge e{}, before{};
    for (size_t i = 0; i < count; ++i)
        if (edge(i, e) && (!edge(i == 0 ? count - 1 : i - 1, before) || before.dir != e.dir)) {
            start = i;
            break;
        }
    size_t first = 0;
    int dir = 0;
    for (size_t k = 0; k < count; ++k) {
        if (!edge((start + k) % count, e)) {
            AddChain(first, dir);
            dir = 0;
            continue;
        }
        if (e.dir != dir) {
            AddChain(first, dir);
            first = edges_.size();
            dir = e.dir;
        }
        edges_.push_back(e);
    }
    AddChain(first, dir);
    if (chains_.empty())
        return false;
    std::sort(chains_.begin(), chains_.end(),
              [](const SChain& a, const SChain& b) { return a.yTop < b.yTop; });
    double top = h, bottom = 0;
    for (const SChain& c : chains_) {
        top = std::min(top, c.yTop);
        bottom = std::max(bottom, c.yBottom);
    }
    firstRow_ = static_cast<int>(std::floor(std::max(top, 0.0)));
    endRow_ = static_cast<int>(std::ceil(std::min(bottom, h)));
    ends_.assign(static_cast<size_t>(endRow_ - firstRow_), 0);
    for (const SChain& c : chains_) {
        MarkEnd(c.yTop);
        MarkEnd(c.yBottom);
    }
    // The cells span only the columns of the polygon's corners: what lies
    // right of them has winding number 0, and left of them too.
    double left = points[0].x, right = points[0].x;
    for (size_t i = 1; i < count; ++i) {
        left = std::min(left, static_cast<double>(points[i].x));
        right = std::max(right, static_cast<double>(points[i].x));
    }
    const auto w = static_cast<double>(width);
    const int from = static_cast<int>(std::floor(Clamp(left, 0, w)));
    const int to = static_cast<int>(std::ceil(Clamp(right, 0, w)));
    coverage_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(width)]);
    if (from >= to || !coverage_ || !cells_.Reserve(from, to)) {
        firstRow_ = endRow_ = 0;
        return false;
    }
    return true;
}

// The chain of edges first..edges_.size() - 1, in the order round the
// polygon: one that goes up is listed from its bottom, and turned round.
void CAreaCoverage::AddChain(size_t first, int dir)
{
    const size_t end = edges_.size();
    if (dir == 0 || first >= end)
        return;
    if (dir < 0)
        std::reverse(edges_.begin() + static_cast<std::ptrdiff_t>(first), edges_.end());
    chains_.push_back({first, end, first, edges_[first].yTop, edges_[end - 1].yBottom, dir, 0, 0, 0,
                       0, 0, -1, false, 0});
}

// A chain that starts or ends on a row's top or bottom spans the rows on
// either side whole; one that does so inside a row leaves that row to the
// general way.
void CAreaCoverage::MarkEnd(double y)
{
    if (!(y > firstRow_ && y < endRow_))
        return;
    const double row = std::floor(y);
    if (y > row)
        ends_[static_cast<size_t>(row) - static_cast<size_t>(firstRow_)] = 1;
}

const std::vector<SRun>& CAreaCoverage::Row(int y)
{
    Cover(y);
    return Resolved();
}

const std::vector<SRun>& CAreaCoverage::Resolved()
{
    cells_.Resolve(coverage_.get(), runs_);
    return runs_;
}

void CAreaCoverage::Cover(int y)
{
    const auto top = static_cast<double>(y), bottom = top + 1;
    if (top >= nextEnd_ || (nextChain_ < chains_.size() && chains_[nextChain_].yTop < bottom)) {
        while (nextChain_ < chains_.size() && chains_[nextChain_].yTop < bottom)
            reach_.push_back(nextChain_++);
        reach_.erase(std::remove_if(reach_.begin(), reach_.end(),
                                    [&](size_t i) { return chains_[i].yBottom <= top; }),
                     reach_.end());
        nextEnd_ = std::numeric_limits<double>::infinity();
        for (const size_t i : reach_)
            nextEnd_ = std::min(nextEnd_, chains_[i].yBottom);
        steady_ = false;
    }
    for (const size_t i : reach_) {
        SChain& c = chains_[i];
        while (c.at + 1 < c.end && edges_[c.at].yBottom <= top) {
            ++c.at;
            c.next = -1;
        }
    }
    steady_ = steady_ && y == lastRow_ + 1;
    lastRow_ = y;
    repeats_ = 0;
    if (y >= firstRow_ && y < endRow_ && ends_[static_cast<size_t>(y - firstRow_)] == 0 &&
        Ordered(top, bottom)) {
        for (const size_t i : reach_) {
            const SChain& c = chains_[i];
            if (c.sign == 0 || c.lo >= width_)
                continue;
            if (c.straight) {
                cells_.Add(c.xTop, top, c.xBottom, bottom, c.sign);
                continue;
            }
            for (size_t k = c.at; k < c.end && edges_[k].yTop < bottom; ++k) {
                const SEdge& e = edges_[k];
                const double ya = std::max(e.yTop, top), yb = std::min(e.yBottom, bottom);
                const double xa = k == c.at ? c.xTop : Far(e.xTop);
                const double xb = yb >= bottom ? c.xBottom : Far(e.xBottom);
                if (ya < yb)
                    cells_.Add(xa, ya, xb, yb, c.sign);
            }
        }
        Upright(y);
        steady_ = true;
    } else {
        General(top, bottom);
        steady_ = false;
    }
}

// Whether the chains that reach the row span it and keep one order by x
// down it: then each gets the side that is filled from the winding numbers
// either side of it. Chains that touch keep an order too; the span between
// them has no area.
bool CAreaCoverage::Ordered(double top, double bottom)
{
    // Through plain pointers: the chains' fields are stored as the loop goes,
    // and the vectors would be read again after each.
    const double left = -1, right = width_ + 1.0;
    SChain* const chains = chains_.data();
    const SEdge* const edges = edges_.data();
    size_t* const reach = reach_.data();
    const size_t n = reach_.size();
    for (size_t r = 0; r < n; ++r) {
        SChain& c = chains[reach[r]];
        if (c.yTop > top || c.yBottom < bottom)
            return false;
        const SEdge* e = edges + c.at;
        const bool straight = e->yBottom >= bottom;
        // A straight chain's x at the row's top is its x at the bottom of
        // the row before, when that was on the same edge.
        const double xTop = straight && c.next == top ? c.xBottom : Far(XAtSlope(*e, top));
        double lo = xTop, hi = xTop;
        for (size_t k = c.at; e->yBottom < bottom && k + 1 < c.end;) {
            lo = std::min(lo, e->xBottom);
            hi = std::max(hi, e->xBottom);
            e = edges + ++k;
        }
        const double xBottom = Far(XAtSlope(*e, bottom));
        c.xTop = xTop;
        c.xBottom = xBottom;
        c.next = straight ? bottom : -1;
        c.lo = Clamp(std::min(lo, xBottom), left, right);
        c.hi = Clamp(std::max(hi, xBottom), left, right);
        // Chains in order down the whole row are in order of their least and
        // most x too.
        c.key = c.lo + c.hi;
        c.straight = straight;
    }
    // Insertion sort: from row to row the order changes only where chains
    // cross, which is seldom. The row before's order stands when the same
    // chains were in it: it holds here too if every neighbour keeps it, and
    // so do the sides that the rule fills.
    const bool steady = steady_;
    for (size_t i = 1; i < n && !steady; ++i) {
        const size_t moved = reach[i];
        const double key = chains[moved].key;
        size_t j = i;
        for (; j > 0 && chains[reach[j - 1]].key > key; --j)
            reach[j] = reach[j - 1];
        reach[j] = moved;
    }
    // Neighbours that keep their order keep it with every chain further on.
    for (size_t i = 0; i + 1 < n; ++i) {
        const SChain& a = chains[reach[i]];
        const SChain& b = chains[reach[i + 1]];
        const bool apart = a.hi <= b.lo;
        const bool straight =
            a.straight && b.straight && a.xTop <= b.xTop && a.xBottom <= b.xBottom;
        if (!apart && !straight)
            return false;
    }
    if (steady)
        return true;
    int winding = 0;
    bool inside = false;
    for (size_t r = 0; r < n; ++r) {
        SChain& c = chains[reach[r]];
        winding += c.dir;
        const bool now = Inside(winding);
        c.sign = static_cast<int>(now) - static_cast<int>(inside);
        inside = now;
    }
    return true;
}

// Rows whose chains are all upright edges, and where no chain starts, ends
// or turns, have the same coverage.
void CAreaCoverage::Upright(int y)
{
    double until = endRow_;
    if (nextChain_ < chains_.size())
        until = std::min(until, chains_[nextChain_].yTop);
    for (const size_t i : reach_) {
        const SEdge& e = edges_[chains_[i].at];
        if (e.xTop != e.xBottom)
            return;
        until = std::min(until, e.yBottom);
    }
    repeats_ = std::max(static_cast<int>(std::floor(until)) - 1 - y, 0);
}

void CAreaCoverage::General(double top, double bottom)
{
    pieces_.clear();
    steps_.clear();
    cuts_.assign({top, bottom});
    for (const size_t i : reach_) {
        const SChain& c = chains_[i];
        for (size_t k = c.at; k < c.end && edges_[k].yTop < bottom; ++k)
            PiecesOf(edges_[k], top, bottom);
    }
    Crossings();
    Bands();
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
