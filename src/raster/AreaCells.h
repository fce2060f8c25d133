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
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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
    // Room for a row of width columns; false when there is no memory for it.
    bool Reserve(int width);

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

private:
    // Cells first..last were added to.
    void Touch(int first, int last) { touched_.emplace_back(first, last); }

    int width_ = 0;
    std::unique_ptr<double[]> area_;  // the partial areas of a column, width_
    std::unique_ptr<double[]> cover_; // heights carried from column i on, width_ + 1
    std::vector<std::pair<int, int>> touched_;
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

} // namespace circlebench::detail
