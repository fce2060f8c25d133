// The smooth curved shapes as boundary pieces for CCurveCoverage: each
// builder clears the coverage's shape and adds its own, and is false when
// the shape covers nothing or cannot be drawn. SmoothCurves.h has the rules
// for the arguments they take. Internal to src/raster.
#pragma once

#include "CurveCoverage.h"

namespace circlebench::detail {

bool DiscShape(CCurveCoverage& area, double cx, double cy, double r);
bool RingShape(CCurveCoverage& area, double cx, double cy, double r, double w);
bool EllipseShape(CCurveCoverage& area, double cx, double cy, double rx, double ry);
bool EllipseOutlineShape(CCurveCoverage& area, double cx, double cy, double rx, double ry,
                         double w);
bool CapsuleShape(CCurveCoverage& area, double x0, double y0, double x1, double y1, double w);

} // namespace circlebench::detail
