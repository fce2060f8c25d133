// DrawCircle's path for a canvas that has been checked (Circle.cpp), which the
// batch call takes for every circle that is not small or not inside the
// canvas. Internal to src/raster.
#pragma once

#include <cstdint>

#include <circlebench/CColor.h>
#include "Ink.h"
#include "Target.h"

namespace circlebench::detail {

// A negative radius draws nothing. The arguments are ints, as DrawCircle's
// are: where every caller passes ints, the compiler knows their range inside,
// and the clipped walk took 3% more instructions without it.
void DrawCircleOn(const Target& t, int cx, int cy, int r, CColor c);

// FillCircle's path, for the batch call's discs that are not small and
// opaque inside the canvas.
void FillCircleOn(const Target& t, int cx, int cy, int r, const Ink& ink);

} // namespace circlebench::detail
