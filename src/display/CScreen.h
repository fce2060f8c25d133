// CScreen: the window, its renderer, one static texture and the
// software framebuffer that the raster routines write into. Present uploads the
// whole framebuffer every frame; nothing else moves pixels to the screen.
#pragma once

#include <SDL.h>

#include "CColor.h"

class CScreen {
public:
    int width; // also the row stride of pixels, in elements
    int height;
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture; // valid only while pixels is set
    CColor* pixels;       // width * height, row-major; null until CreateFramebuffer

    CScreen();

    void Init(const char* title, int w, int h);
    void CreateFramebuffer();
    void Close();
    void Clear(CColor c);
    void Present();
};

extern CScreen screen;
