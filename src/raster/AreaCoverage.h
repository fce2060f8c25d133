// The exact area that a polygon covers in each pixel, for the smooth shapes.
// Pixel (x, y) is the unit square [x, x + 1] x [y, y + 1]; a row's coverage
// of a pixel is round(area * 255), the area being what the fill rule makes of
// the polygon inside the square, so that a pixel where pieces of the shape
// overlap counts their union once, under either rule.
//
// How: the polygon's edges are taken as chains, each a run of edges one
// after the other round the polygon that all go down the rows, or all up.
// A row that no chain starts or ends inside, and where no two chains cross,
// has its chains in one order by x from its top to its bottom: between two
// neighbours the winding number is the same all the way down the row, so the
// rule tells which of them bound the filled spans, and each chain's area
// right of it goes into the row's cells (AreaCells.h) once, with the sign of
// the side that is filled. Whether two neighbours can cross in the row comes
// from their ends of the row when both are single straight pieces there (the
// difference of two straight pieces is linear in y), from their spans of x
// otherwise, and a row that cannot be shown free of crossings takes the
// general way, as do the few rows where chains start or end.
//
// The general way cuts the row into bands at every corner's y and every y
// where two edges cross, so that within a band no two edges cross: they keep
// one order by x, the winding number between two neighbours is constant, and
// the rule tells which spans between them are filled. A span's area in each
// column is then the area right of its left edge less the area right of its
// right edge, each a closed form of a straight piece; an edge whose side
// stays the same from band to band goes in as one piece. Either way nothing
// is sampled, and no cover is clamped after the fact, which would count
// twice where the shape overlaps itself. Rows whose chains all run straight
// down the columns, with no corner between them, share one coverage, worked
// out once.
//
// Arithmetic: double. Each x that the rows need is worked out from the
// corners with an error of a few units in the last place of the largest
// coordinate M (in pixels, the canvas's size included), and a pixel's area
// is off by at most the sum of those errors over the K edges and crossings
// in it. So the coverage is within 1 of round(exact area * 255) while
// K * M < 2^40: the error then stays below 1/2000 of a pixel, inside the
// 1/510 that the rounding leaves. That is, for example, coordinates within
// +-2^30 with up to a thousand edges and crossings in one pixel. Beyond, the
// shape is still drawn, safely and with every loop bounded as below, but not
// exactly.
//
// Input: NaN or infinite coordinates make the polygon draw nothing; so do
// fewer than 3 points and an unknown rule. Any finite coordinates are taken:
// edges are clipped to the canvas's rows, and within a row to x in
// [-1, width + 1], which leaves each pixel's area as it was (a clipped edge
// left of the canvas still carries its height to every column) and keeps
// the work to the canvas's: a row costs a pass over the chains that reach
// it, their sort by x (from the row before's order, which they seldom
// leave), a closed form for each of their pieces that bounds a filled span,
// and its width; a row where chains start or end, or that may hold a
// crossing, costs a test for each pair of its pieces whose spans of x meet,
// a pass over the pieces for each of its bands (one more for each corner
// and each crossing in the row) and its width. Nothing there grows with the
// coordinates' // magnitudes. Zero area, horizontal edges and repeated points are taken and
// add nothing of their own.
//
// Memory: each call's own. The edges (one for each corner), their chains,
// a byte a row for the rows where chains start or end, the row's pieces,
// cuts and runs in vectors that keep their room from row to row,
// and the row's cells (2 width + 3 doubles) and coverage bytes (width),
// allocated once at set-up: a few allocations a call and none a row, which
// the rows' work far outweighs. Nothing is shared between calls or threads,
// and a wide canvas asks nothing of the stack.
// Internal to src/raster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>
#include "AreaCells.h"

namespace circlebench::detail {

using CPointD = circlebench::CPointD;

class CAreaCoverage {
public:
    // The polygon through count points, closed from the last back to the
    // first, on a canvas of width x height; false when it covers nothing there
    // or cannot be drawn (see above), or there is no memory for it.
    bool SetUp(const CPointD* points, size_t count, CFillRule rule, int width, int height);
    bool SetUp(const cb_pointd* points, size_t count, CFillRule rule, int width, int height);

    // The rows it reaches, [FirstRow(), EndRow()).
    int FirstRow() const { return firstRow_; }
    int EndRow() const { return endRow_; }

    // Row y's coverage, as runs from left to right (AreaCells.h): a column in
    // none has coverage 0, those of a run of coverage -1 have theirs in
    // Bytes(). Rows go in increasing order, each once.
    const std::vector<SRun>& Row(int y);
    const uint8_t* Bytes() const { return coverage_.get(); }

    // Row y's areas, left in Cells() for the caller to walk (AreaCells.h),
    // or to have as runs from Resolved(), as Row gives them. Rows go in
    // increasing order, each once.
    void Cover(int y);
    CAreaCells& Cells() { return cells_; }
    const std::vector<SRun>& Resolved();

    // How many rows after the last that Row or Cover gave have its coverage too: those
    // where the shape's edges all run straight down the columns.
    int Repeats() const { return repeats_; }

    // An edge from its top to its bottom, top < bottom; dir is +1 for an edge
    // that runs down the rows, -1 for one that runs up. slope is its dx / dy,
    // or NaN where that, dx or dy is no finite number.
    struct SEdge {
        double xTop, yTop, xBottom, yBottom;
        int dir;
        double slope;
    };
    // A straight stretch of an edge in the row at hand, from (xa, ya) to
    // (xb, yb), ya < yb, with x in [-1, width + 1]. Since y = from, the bands
    // have had it filled on its right (sign +1), its left (-1), or on both
    // sides or neither (0); xMid is its x in the middle of the band at hand.
    struct SPiece {
        double xa, ya, xb, yb;
        int dir;
        int sign;
        double from;
        double xMid;
    };
    // Edges first..end - 1 of edges_, top to bottom, one after the other
    // round the polygon and all of direction dir: from its top to its bottom
    // the chain meets each y once. In the row at hand: its xs at the row's
    // top and bottom, its least and most x there within [-1, width + 1],
    // whether one edge spans the row, its place in the row's order by x and
    // the side that is filled.
    struct SChain {
        size_t first, end;
        size_t at; // the first edge that reaches the row at hand
        double yTop, yBottom;
        int dir;
        double xTop, xBottom, lo, hi, key;
        double next; // the y where xBottom was, on edge at, or -1
        bool straight;
        int sign;
    };
    // A piece on x = -1, left of every column: where it starts or ends, the
    // winding number of everything right of it steps by step.
    struct SStep {
        double y;
        int step;
    };

private:
    template <typename Point>
    bool Build(const Point* points, size_t count, CFillRule rule, int width, int height);
    void AddChain(size_t first, int dir);
    void MarkEnd(double y);
    bool Ordered(double top, double bottom);
    void Upright(int y);
    void General(double top, double bottom);
    void PiecesOf(const SEdge& e, double top, double bottom);
    void Crossings();
    void Bands();
    void Emit(const SPiece& p, double from, double to);
    bool Inside(int winding) const { return evenOdd_ ? (winding & 1) != 0 : winding != 0; }

    bool evenOdd_ = false;
    int width_ = 0;
    int firstRow_ = 0;
    int endRow_ = 0;
    int height_ = 0;
    int repeats_ = 0;
    int lastRow_ = -2;
    bool steady_ = false; // the chains and their order are the row before's
    size_t nextChain_ = 0;
    double nextEnd_ = 0;         // the least bottom of the chains in reach_
    std::vector<SEdge> edges_;   // chain by chain
    std::vector<SChain> chains_; // in the order of their tops
    std::vector<size_t> reach_;  // the chains that reach the row at hand, by x
    std::vector<uint8_t> ends_;  // rows where a chain starts or ends inside
    std::vector<SPiece> pieces_; // in the row, between x = -1 and width + 1
    std::vector<SStep> steps_;   // of the row's pieces on x = -1
    std::vector<double> cuts_;   // where the row's bands end
    std::vector<size_t> order_;  // the row's pieces by least x, then by ya
    std::vector<size_t> live_;   // the band's pieces, by x
    std::vector<SRun> runs_;     // the row's coverage
    std::unique_ptr<uint8_t[]> coverage_;
    CAreaCells cells_;
};

} // namespace circlebench::detail
