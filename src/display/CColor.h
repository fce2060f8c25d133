// The program's colour is the rasteriser's: one pixel of the framebuffer, laid
// out b, g, r, a (see circlebench/CColor.h).
#pragma once

#include <circlebench/CColor.h>

using circlebench::CColor;
