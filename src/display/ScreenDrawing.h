// The drawing routines in the form the program uses: each draws into the
// global screen's framebuffer, whose rows follow one another with nothing
// between them. Inline, so that a call costs what the canvas form costs.
#pragma once

#include <circlebench/Raster.h>

#include "CScreen.h"

inline circlebench::CCanvas ScreenCanvas()
{
    return circlebench::CCanvas{screen.pixels, screen.width, screen.height, screen.width};
}

inline void DrawCircle(int cx, int cy, int radius, CColor c)
{
    circlebench::DrawCircle(ScreenCanvas(), cx, cy, radius, c);
}

inline void DrawLine(int x0, int y0, int x1, int y1, CColor c)
{
    circlebench::DrawLine(ScreenCanvas(), x0, y0, x1, y1, c);
}

inline void DrawRect(int x0, int y0, int x1, int y1, CColor c)
{
    circlebench::DrawRect(ScreenCanvas(), x0, y0, x1, y1, c);
}

inline void FillRect(int x0, int y0, int x1, int y1, CColor c)
{
    circlebench::FillRect(ScreenCanvas(), x0, y0, x1, y1, c);
}
