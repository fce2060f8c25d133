// SDL's software renderer drawing into a 640 x 480 ARGB8888 surface in main
// memory: the peers' counterpart of our framebuffer. White draw colour.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

struct SoftwareTarget {
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    SDL_Surface* surface;
    SDL_Renderer* renderer;

    SoftwareTarget()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr)
    {
        if (!renderer) {
            std::fprintf(stderr, "SDL software renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    }
    ~SoftwareTarget()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};
