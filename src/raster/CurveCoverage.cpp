// The exact area of a curved shape, piece by piece (CurveCoverage.h).
#include "CurveCoverage.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace circlebench::detail {

namespace {

// A straight piece's ends are kept within this of the canvas within a row,
// as the polygon's are: no difference of two of them overflows, and the
// stretch that it moves lies left or right of the canvas's columns but for
// a height of (width + 2) / 2^60 of the row.
constexpr double kFar = 0x1p60;

// The straight piece's x at y, ya <= y <= yb, exact at its ends and with no
// overflow for any finite ends.
double LineX(double xa, double ya, double xb, double yb, double y)
{
    if (y >= yb)
        return xb;
    double t = (y - ya) / (yb - ya);
    if (!std::isfinite(yb - ya))
        t = (0.5 * y - 0.5 * ya) / (0.5 * yb - 0.5 * ya);
    const double dx = xb - xa;
    const double x = std::isfinite(dx) ? xa + t * dx : xa * (1 - t) + xb * t;
    return std::min(std::max(x, -kFar), kFar);
}

} // namespace

bool CCurveCoverage::SetUp(int width, int height)
{
    Clear();
    width_ = width;
    height_ = height;
    if (width <= 0 || height <= 0)
        return false;
    coverage_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(width)]);
    return coverage_ != nullptr;
}

void CCurveCoverage::Clear()
{
    arcCount_ = lineCount_ = 0;
    firstRow_ = endRow_ = 0;
    uprightRow_ = false;
}

void CCurveCoverage::AddEllipse(double cx, double cy, double rx, double ry, int fill)
{
    // A left quarter bounds the inside on its right; a hole turns it round.
    for (const int sx : {-1, 1}) {
        AddArc({cx, cy, rx, ry, sx, -1}, cy - ry, cy, -sx * fill);
        AddArc({cx, cy, rx, ry, sx, 1}, cy, cy + ry, -sx * fill);
    }
}

CCurveCoverage::SRows CCurveCoverage::RowsOf(double ya, double yb) const
{
    // Row y holds some of [ya, yb] when ya < y + 1 and yb > y, that is when
    // floor(ya) <= y < ceil(yb); clamped to the canvas's rows, which is all
    // Row() is asked for, they convert.
    const auto h = static_cast<double>(height_);
    return {static_cast<int>(std::floor(std::min(std::max(ya, 0.0), h))),
            static_cast<int>(std::ceil(std::min(std::max(yb, 0.0), h)))};
}

void CCurveCoverage::AddArc(const SArc& arc, double ya, double yb, int sign)
{
    if (ya < yb && arcCount_ < kMaxArcs)
        arcs_[arcCount_++] = {arc, ya, yb, sign, RowsOf(ya, yb)};
}

void CCurveCoverage::AddLine(double xa, double ya, double xb, double yb, int sign)
{
    if (ya < yb && lineCount_ < kMaxLines)
        lines_[lineCount_++] = {xa, ya, xb, yb, sign, RowsOf(ya, yb), NAN, 0};
}

bool CCurveCoverage::Rows()
{
    double top = height_, bottom = 0;
    for (size_t i = 0; i < arcCount_; ++i) {
        top = std::min(top, arcs_[i].ya);
        bottom = std::max(bottom, arcs_[i].yb);
    }
    for (size_t i = 0; i < lineCount_; ++i) {
        top = std::min(top, lines_[i].ya);
        bottom = std::max(bottom, lines_[i].yb);
    }
    // Both lie in [0, height] once clamped, whatever the pieces' ys.
    firstRow_ = static_cast<int>(std::floor(std::max(top, 0.0)));
    endRow_ = static_cast<int>(std::ceil(std::min(bottom, static_cast<double>(height_))));
    // The cells span the shape's columns: a quarter arc lies between its
    // centre's x and its end's, a line between its ends.
    double left = width_, right = 0;
    for (size_t i = 0; i < arcCount_; ++i) {
        const SArc& a = arcs_[i].arc;
        const double x = a.cx + a.sx * a.rx;
        left = std::min(left, std::min(a.cx, x));
        right = std::max(right, std::max(a.cx, x));
    }
    for (size_t i = 0; i < lineCount_; ++i) {
        left = std::min(left, std::min(lines_[i].xa, lines_[i].xb));
        right = std::max(right, std::max(lines_[i].xa, lines_[i].xb));
    }
    const auto w = static_cast<double>(width_);
    const int first = static_cast<int>(std::floor(std::min(std::max(left, 0.0), w)));
    const int end = static_cast<int>(std::ceil(std::min(std::max(right, 0.0), w)));
    if (!coverage_ || firstRow_ >= endRow_ || first >= end || !cells_.Reserve(first, end)) {
        firstRow_ = endRow_ = 0;
        return false;
    }
    return true;
}

const std::vector<SRun>& CCurveCoverage::Row(int y)
{
    return Cover(y) == CCovered::Before ? runs_ : Resolved();
}

const std::vector<SRun>& CCurveCoverage::Resolved()
{
    cells_.Resolve(coverage_.get(), runs_);
    return runs_;
}

CCurveCoverage::CCovered CCurveCoverage::Cover(int y)
{
    const auto top = static_cast<double>(y), bottom = top + 1;
    // When every piece in the row is an upright line through all of it, and
    // the row before had the same ones so, its cells were these: its runs and
    // bytes stand.
    bool upright = true;
    unsigned lines = 0;
    for (size_t i = 0; i < arcCount_; ++i)
        upright = upright && !arcs_[i].rows.Holds(y);
    for (size_t i = 0; i < lineCount_; ++i) {
        const SLinePiece& p = lines_[i];
        if (p.rows.Holds(y)) {
            lines |= 1u << i;
            upright = upright && p.xa == p.xb && p.ya <= top && p.yb >= bottom;
        }
    }
    const bool same = upright && uprightRow_ && y == lastRow_ + 1 && lines == uprightLines_;
    uprightRow_ = upright;
    uprightLines_ = lines;
    lastRow_ = y;
    if (same)
        return CCovered::Before;
    for (size_t i = 0; i < arcCount_; ++i) {
        const SArcPiece& p = arcs_[i];
        if (p.rows.Holds(y))
            cells_.AddArc(p.arc, std::max(p.ya, top), std::min(p.yb, bottom), p.sign);
    }
    for (size_t i = 0; i < lineCount_; ++i) {
        SLinePiece& p = lines_[i];
        if (!p.rows.Holds(y))
            continue;
        const double ya = std::max(p.ya, top), yb = std::min(p.yb, bottom);
        // A row's stretch starts where the row before's ended.
        const double xa = ya == p.lastY ? p.lastX : LineX(p.xa, p.ya, p.xb, p.yb, ya);
        const double xb = LineX(p.xa, p.ya, p.xb, p.yb, yb);
        p.lastY = yb;
        p.lastX = xb;
        cells_.Add(xa, ya, xb, yb, p.sign);
    }
    return upright ? CCovered::Upright : CCovered::Cells;
}

} // namespace circlebench::detail
