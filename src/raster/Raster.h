// The rasteriser: integer drawing routines that write colour words straight
// into the global screen's framebuffer (element y * width + x) and never call
// SDL. Every routine takes any int coordinates safely: the pixels written are
// exactly those pixels of the unclipped shape that fall inside the framebuffer,
// and the work done follows the pixels drawn, not the size of the shape.
#pragma once

#include "display/CColor.h"

// One-pixel midpoint circle outline; a negative radius draws nothing.
void DrawCircle(int cx, int cy, int radius, CColor c);
