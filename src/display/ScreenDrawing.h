// The drawing routines in the form the program uses: each draws into the
// global screen's framebuffer, whose rows follow one another with nothing
// between them. Inline, so that a call costs what the canvas form costs.
#pragma once

#include "CScreen.h"
#include "raster/Raster.h"

inline CCanvas ScreenCanvas()
{
    return CCanvas{screen.pixels, screen.width, screen.height, screen.width};
}

inline void DrawCircle(int cx, int cy, int radius, CColor c)
{
    DrawCircle(ScreenCanvas(), cx, cy, radius, c);
}

inline void DrawLine(int x0, int y0, int x1, int y1, CColor c)
{
    DrawLine(ScreenCanvas(), x0, y0, x1, y1, c);
}

inline void DrawRect(int x0, int y0, int x1, int y1, CColor c)
{
    DrawRect(ScreenCanvas(), x0, y0, x1, y1, c);
}

inline void FillRect(int x0, int y0, int x1, int y1, CColor c)
{
    FillRect(ScreenCanvas(), x0, y0, x1, y1, c);
}
