// The exact area of a curved shape in each pixel, for the smooth shapes: the
// region that a few oriented boundary pieces enclose, each a straight piece
// or a quarter of an ellipse's arc (AreaCells.h). Pixel (x, y) is the unit
// square [x, x + 1] x [y, y + 1], and a row's coverage of a pixel is
// round(area * 255).
//
// How: a piece has the shape on its right (sign +1) or on its left (-1), so
// that along any row the shape's indicator is the sum of the signs of the
// pieces left of a point. The shapes here are simple regions, or a region
// less one inside it, whose pieces meet only at their ends, so this sum is 0
// or 1 everywhere and no band, crossing or fill rule is needed: each piece's
// area right of it goes into the row's cells as it stands, once, and a
// shape that could be built from overlapping simpler ones (a capsule from a
// rectangle and two discs) is still one region, counted once. No piece
// crosses another: rings and outlines are concentric, and a capsule's arcs
// meet its sides at their ends, tangent to them.
//
// Arithmetic: double, in the canvas's coordinates. Each point of a piece that
// the cells need is within a few units in the last place of the largest
// magnitude M among the shape's centres, radii and the canvas's size of where
// it lies, along the direction in which the area depends on it, and each
// column's segment between chord and arc comes with a relative error below
// 2^-46 (ArcSegment.h). A pixel holds at most a dozen pieces, so its area is
// within 1/2000 of exact, and its coverage within 1 of round(exact area * 255),
// while M < 2^36 (about 6.9e10). Beyond, the shape is still drawn safely, every
// loop bounded as below, but not exactly.
//
// Work: a row costs a pass over the pieces and, for each one that reaches
// it, the columns it crosses on the canvas (left of the canvas it is one
// addition to the carry, right of it nothing), and its width; nothing grows
// with the shape's size or distance. A row whose pieces are all upright
// lines through it, as the row before's were, has that row's coverage and
// costs the pass alone.
//
// Memory: the row's cells and coverage bytes, allocated once at set-up; the
// pieces in fixed room.
// Internal to src/raster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "AreaCells.h"

namespace circlebench::detail {

class CCurveCoverage {
public:
    // The most pieces a shape may have: two ellipses' quarters, or a
    // capsule's two ends in up to three quarters each and its two sides.
    static constexpr size_t kMaxArcs = 8;
    static constexpr size_t kMaxLines = 2;

    // A canvas of width x height; false when it is empty or there is no
    // memory for its row. The shape starts empty.
    bool SetUp(int width, int height);

    // Starts a new shape on the same canvas.
    void Clear();

    // The inside of the ellipse, fill +1, or less it, fill -1 (a hole in a
    // shape around it), rx and ry above 0.
    void AddEllipse(double cx, double cy, double rx, double ry, int fill);

    // The quarter arc's stretch from ya to yb within its rows, or the
    // straight piece from (xa, ya) to (xb, yb), ya < yb, with the shape on
    // its right (sign +1) or left (-1). Pieces of zero height are left out,
    // as is any beyond the room above.
    void AddArc(const SArc& arc, double ya, double yb, int sign);
    void AddLine(double xa, double ya, double xb, double yb, int sign);

    // The rows the shape reaches, [FirstRow(), EndRow()); false when none.
    bool Rows();
    int FirstRow() const { return firstRow_; }
    int EndRow() const { return endRow_; }

    // Row y's coverage as runs, as CAreaCoverage::Row gives it: a column in
    // none has coverage 0, those of a run of coverage -1 have theirs in
    // Bytes(). Rows go in increasing order, each once.
    const std::vector<SRun>& Row(int y);
    const uint8_t* Bytes() const { return coverage_.get(); }

    // What Cover left for row y: the runs of the row before, which stand
    // (Before); an upright row's cells, to go into runs that the rows after
    // may keep (Upright); or cells to walk as they are (Cells).
    enum class CCovered { Before, Upright, Cells };

    // Row y's areas in Cells(), or the word that the row before's runs and
    // Bytes() stand. Rows go in increasing order, each once.
    CCovered Cover(int y);
    CAreaCells& Cells() { return cells_; }
    const std::vector<SRun>& Runs() const { return runs_; }
    const std::vector<SRun>& Resolved();

private:
    // The rows [first, end) a piece reaches.
    struct SRows {
        int first, end;
        bool Holds(int y) const { return first <= y && y < end; }
    };
    struct SArcPiece {
        SArc arc;
        double ya, yb;
        int sign;
        SRows rows;
    };
    struct SLinePiece {
        double xa, ya, xb, yb;
        int sign;
        SRows rows;
        double lastY, lastX; // where the last row's stretch ended
    };

    SRows RowsOf(double ya, double yb) const;

    int width_ = 0;
    int height_ = 0;
    int firstRow_ = 0;
    int endRow_ = 0;
    // The last row drawn, whether all its pieces were upright lines through
    // it, and which lines those were.
    int lastRow_ = 0;
    bool uprightRow_ = false;
    unsigned uprightLines_ = 0;
    size_t arcCount_ = 0;
    size_t lineCount_ = 0;
    SArcPiece arcs_[kMaxArcs] = {};
    SLinePiece lines_[kMaxLines] = {};
    std::vector<SRun> runs_;
    std::unique_ptr<uint8_t[]> coverage_;
    CAreaCells cells_;
};

} // namespace circlebench::detail
