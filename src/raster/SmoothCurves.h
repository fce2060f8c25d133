// Smooth curved shapes into the canvas: each pixel's exact area
// (CurveCoverage.h, which has the bound on its accuracy: within 1 of
// round(area * 255) while the centres', radii's and widths' magnitudes and
// the canvas's size stay below 2^36) times the colour's alpha, laid over the
// pixel once, as FillPolygonSmooth does (SmoothFill.h). A shape is one region:
// where a capsule's ends would overlap its sides nothing counts or is
// blended twice.
//
// The arguments, for every shape: NaN or an infinity anywhere draws nothing;
// so does a radius or a width of 0 or less, and any size whose half-width
// sums or corners overflow a double. Any other finite values are drawn, with
// the work bounded by the canvas's rows times its pieces and width, however
// large or far the shape. A canvas with nothing to draw into, or alpha 0, is
// left alone. Internal to src/raster.
#pragma once

#include <cstddef>

#include <circlebench/CCanvas.h>
#include <circlebench/CColor.h>
#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>

namespace circlebench::detail {

using SDiscD = circlebench::CCircleD;

// The disc of radius r round (cx, cy).
void FillDiscSmooth(const CCanvas& canvas, double cx, double cy, double r, CColor c);

// The circle's outline of width w: the region between radii r - w / 2 and
// r + w / 2, with no hole when r - w / 2 <= 0.
void RingSmooth(const CCanvas& canvas, double cx, double cy, double r, double w, CColor c);

// The axis-aligned ellipse of radii rx and ry round (cx, cy).
void FillEllipseSmooth(const CCanvas& canvas, double cx, double cy, double rx, double ry, CColor c);

// The ellipse's outline of width w: the region between the ellipses of radii
// (rx - w / 2, ry - w / 2) and (rx + w / 2, ry + w / 2), round the same
// centre, with no hole when either inner radius is 0 or less. (Not the points
// within w / 2 of the ellipse, whose inner edge is no ellipse.)
void EllipseOutlineSmooth(const CCanvas& canvas, double cx, double cy, double rx, double ry,
                          double w, CColor c);

// The line from (x0, y0) to (x1, y1) of width w with round ends: the points
// within w / 2 of the segment. Ends that coincide give the disc of radius
// w / 2.
void LineRoundSmooth(const CCanvas& canvas, double x0, double y0, double x1, double y1, double w,
                     CColor c);

// The same line with flat ends: the rectangle of the segment's length and
// width w along it. Ends that coincide give nothing (a rectangle of no area).
void LineFlatSmooth(const CCanvas& canvas, double x0, double y0, double x1, double y1, double w,
                    CColor c);

// Each of the count discs in turn, as FillDiscSmooth draws it: each is a
// shape of its own, so where two overlap both are blended. One set-up for
// them all; the work of each disc follows its own rows.
void FillDiscsSmooth(const CCanvas& canvas, const SDiscD* discs, size_t count, CColor c);
// The same for C's discs.
void FillDiscsSmoothC(const CCanvas& canvas, const cb_circled* discs, size_t count, CColor c);

} // namespace circlebench::detail
