// Smooth shapes into the canvas: each pixel's coverage (AreaCoverage.h) times
// the colour's alpha, rounded to the nearest, and that laid over the pixel by
// source-over as Blend.h rounds it, once per pixel, so that where the shape
// overlaps itself nothing is blended twice. A pixel the shape misses is left
// as it is; one it covers wholly in an opaque colour is stored. Internal to
// src/raster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <circlebench/CCanvas.h>
#include <circlebench/CColor.h>
#include <circlebench/Raster.h>
#include <circlebench/circlebench.h>
#include "AreaCoverage.h"

namespace circlebench::detail {

// The polygon through count points (AreaCoverage.h has what it takes, and the
// bound on its accuracy) under the rule, in colour c. A canvas with nothing to
// draw into, or alpha 0, is left alone; so is the canvas when the memory for
// the polygon's edges runs out (rows already drawn stay).
void FillPolygonSmooth(const CCanvas& canvas, const CPointD* points, size_t count, CColor c,
                       CFillRule rule);

// The same for C's points.
void FillPolygonSmoothC(const CCanvas& canvas, const cb_pointd* points, size_t count, CColor c,
                        CFillRule rule);

// Lays c over the runs of a row with their coverage (AreaCells.h), those of
// coverage -1 with each pixel's coverage[x].
void CompositeRow(CColor* row, const std::vector<SRun>& runs, const uint8_t* coverage, CColor c);

// Lays c over a row from its cells, as they come (CAreaCells::Walk), and
// clears them.
void CompositeCells(CColor* row, CAreaCells& cells, CColor c);

// The same for count rows from row on, stride pixels apart, that all have
// that coverage: a pixel's blend is worked out once for its column.
void CompositeRows(CColor* row, ptrdiff_t stride, int count, const std::vector<SRun>& runs,
                   const uint8_t* coverage, CColor c);

} // namespace circlebench::detail
