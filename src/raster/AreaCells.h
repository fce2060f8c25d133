// The cells of one pixel row for the smooth shapes: the area that boundary
// pieces, straight or quarter arcs, leave on their right, column by column,
// summed in double.
// A piece with the filled side on its right adds, a piece with it on its left
// subtracts, so that each column ends with the area of the filled spans in its
// unit square. A piece puts into the columns it crosses the share of each
// column's square right of it, and its whole height into a carry that a
// running sum hands on to every column further right: the work of a piece
// follows the columns it crosses, and a piece left of the canvas costs one
// addition. Between the cells that pieces reached, every column has the
// same coverage, so a row comes out as runs, most of them of one coverage
// for all their columns, and the work of a row follows its pieces too.
// Internal to src/raster.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Inlining.h"

namespace circlebench::detail {

// A quarter of the ellipse ((x - cx) / rx)^2 + ((y - cy) / ry)^2 = 1, rx and
// ry above 0: its half sx (-1 left of the centre, +1 right) of its rows sy
// (-1 above the centre, +1 below). Within a quarter the arc is monotone in
// both x and y, so that it crosses each column's side once and lies within
// the box of any two of its points.
struct SArc {
    double cx, cy, rx, ry;
    int sx, sy;
};

// Columns first..end - 1 of a row, all of one coverage, or with coverage -1
// each of its own.
struct SRun {
    int first;
    int end;
    int coverage;
};

class CAreaCells {
public:
    // Room for columns first..end - 1 of a row, for a shape that reaches no
    // column right of them and covers none left of them: what lies left of
    // first is carried to every column, what lies right of end - 1 adds
    // nothing, and the columns outside have coverage 0. The xs that Add and
    // AddArc take and the columns handed on stay the canvas's. Room already
    // there is kept, the cells being clear between rows, so that shape after
    // shape on one canvas allocates once.
    bool Reserve(int first, int end);

    // Adds sign times the area right of the straight piece from (xa, ya) to
    // (xb, yb), ya < yb, within each column of the row. Either x may lie
    // anywhere in [-1, width + 1]: what lies left of column 0 is carried to
    // every column, what lies right of the last column adds nothing.
    void Add(double xa, double ya, double xb, double yb, double sign);

    // Adds sign times the area right of the quarter arc's stretch from ya to
    // yb, ya < yb, both within the quarter's rows, within each column of the
    // row (AreaArc.cpp). The arc may lie anywhere: what lies left of column 0
    // is carried to every column, what lies right of the last adds nothing.
    void AddArc(const SArc& arc, double ya, double yb, double sign);

    // A filled band of the given height that runs left of the canvas and on
    // into every column.
    void Carry(double height)
    {
        Touch(0, 0);
        cover_[0] += height;
    }

    // Each column's coverage round(area * 255), as runs from left to right
    // (a column in none has coverage 0); the columns of the runs of coverage
    // -1 have theirs in coverage[]. The cells are cleared for the next row.
    void Resolve(uint8_t* coverage, std::vector<SRun>& runs);

    // The same, handed on as it comes, left to right: run(first, end, k) for
    // the columns first..end - 1 between the cells that pieces reached, all
    // of one coverage k above 0, and cell(column, k) for each column that a
    // piece reached, k its coverage, which may be 0.
    template <typename Run, typename Cell> void Walk(Run run, Cell cell);

    // round(area * 255) of an area that the sum of its pieces gives only up
    // to rounding, so that it may stray just outside [0, 1]. A NaN, which
    // finite input never gives, is 0. Rounded from floor(area * 510), which
    // is twice area * 255 as that is rounded, so no second rounding comes in
    // as adding 1/2 in double would bring.
    static uint8_t ToCoverage(double area)
    {
        area = area > 0 ? std::min(area, 1.0) : 0.0;
        const auto twice = static_cast<uint32_t>(area * 510);
        return static_cast<uint8_t>((twice + 1) >> 1);
    }

private:
    void AddNarrow(double xl, double xr, int kl, int kr, double h);

    // Cells first..last were added to. The list keeps its room from row to
    // row, so that a row seldom grows it.
    void Touch(int first, int last)
    {
        if (touchedCount_ == touched_.size())
            touched_.resize(2 * touched_.size() + 8);
        touched_[touchedCount_++] = {first, last};
    }

    int origin_ = 0;                  // the canvas's column of cell 0
    int width_ = 0;                   // the cells
    int room_ = -1;                   // the cells there is room for
    std::unique_ptr<double[]> area_;  // the partial areas of a column, width_
    std::unique_ptr<double[]> cover_; // heights carried from column i on, width_ + 1
    std::vector<std::pair<int, int>> touched_;
    size_t touchedCount_ = 0;
    // What AddArc (AreaArc.cpp) keeps of the last two arcs it was given, by
    // radii and centre's row: their reciprocals, and how far across the arc
    // lies at the ends of its last stretch and a row below them. A shape's
    // quarters share their radii, its left and right quarters the same rows,
    // and one row's foot is the next row's head; a ring or a capsule has two
    // such arcs.
    struct SArcMemo {
        double rx, ry, cy, invRx, invRy, ya, yb, acrossA, acrossB, yNext, acrossNext;
    };
    SArcMemo arcMemo_[2] = {};
    int arcMemoLast_ = 0;
};

RASTER_INLINE void CAreaCells::Add(double xa, double ya, double xb, double yb, double sign)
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

template <typename Run, typename Cell> void CAreaCells::Walk(Run run, Cell cell)
{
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
    double* const area = area_.get();
    double* const cover = cover_.get();
    double sum = 0;
    int next = 0; // the first column not yet handed on
    for (size_t i = 0; i < n;) {
        const int first = touched[i].first;
        int last = touched[i].second;
        for (++i; i < n && touched[i].first <= last + 1; ++i)
            last = std::max(last, touched[i].second);
        if (first > next) {
            const uint8_t k = ToCoverage(sum);
            if (k != 0)
                run(next + origin_, first + origin_, k);
        }
        // The cell past the last column only ever holds a carry off the canvas.
        const int end = std::min(last + 1, width_);
        for (int c = first; c < end; ++c) {
            sum += cover[c];
            cell(c + origin_, ToCoverage(sum + area[c]));
            area[c] = 0;
            cover[c] = 0;
        }
        next = std::max(next, end);
    }
    cover[width_] = 0;
    touchedCount_ = 0;
    const uint8_t rest = ToCoverage(sum);
    if (rest != 0 && next < width_)
        run(next + origin_, width_ + origin_, rest);
}

} // namespace circlebench::detail
