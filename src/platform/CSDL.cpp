/*
 * Forwards calls to SDL and ends the program at the first checked failure. Checked results pass
 * through CheckStatus or CheckHandle, which call Fatal on the global sdl; Fatal never returns, so
 * code after a checked call can rely on its success. Init must run before a window, renderer or
 * texture is made.
 */
#include "CSDL.h"

#include <cstdio>
#include <cstdlib>

CSDL sdl;

// SDL signals failure with a non-zero status or a null handle; both funnel here.
static int CheckStatus(int status, const char* where)
{
    // Any non-zero status is fatal, so a caller only ever gets 0 back: -1 from SDL_Init ends in
    // Fatal.
    if (status != 0)
        sdl.Fatal(where);
    return status;
}

// A template, so that windows, renderers and textures share one null test and keep their pointer
// type.
template <typename T> static T* CheckHandle(T* handle, const char* where)
{
    if (handle == nullptr)
        sdl.Fatal(where);
    return handle;
}

int CSDL::Init(Uint32 flags)
{
    return CheckStatus(SDL_Init(flags), "CSDL::Init");
}

SDL_Window* CSDL::CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags)
{
    return CheckHandle(SDL_CreateWindow(title, x, y, w, h, flags), "CSDL::CreateWindow");
}

void CSDL::DestroyWindow(SDL_Window* window)
{
    SDL_DestroyWindow(window);
}

SDL_Renderer* CSDL::CreateRenderer(SDL_Window* window, int index, Uint32 flags)
{
    return CheckHandle(SDL_CreateRenderer(window, index, flags), "CSDL::CreateRenderer");
}

void CSDL::DestroyRenderer(SDL_Renderer* renderer)
{
    SDL_DestroyRenderer(renderer);
}

void CSDL::Quit()
{
    SDL_Quit();
}

void CSDL::Delay(Uint32 ms)
{
    SDL_Delay(ms);
}

int CSDL::PollEvent(SDL_Event* event)
{
    // Not checked, because 0 means an empty queue, not a failure; it ends the loop in
    // CSystem::Poll.
    return SDL_PollEvent(event);
}

int CSDL::SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    return CheckStatus(SDL_SetRenderDrawColor(renderer, r, g, b, a), "CSDL::SetRenderDrawColor");
}

int CSDL::RenderClear(SDL_Renderer* renderer)
{
    return CheckStatus(SDL_RenderClear(renderer), "CSDL::RenderClear");
}

void CSDL::RenderPresent(SDL_Renderer* renderer)
{
    SDL_RenderPresent(renderer);
}

SDL_Texture* CSDL::CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h)
{
    return CheckHandle(SDL_CreateTexture(renderer, format, access, w, h), "CSDL::CreateTexture");
}

int CSDL::UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    // The pitch is in bytes, not pixels: a 640-pixel row of 4-byte pixels gives 2560.
    return CheckStatus(SDL_UpdateTexture(texture, rect, pixels, pitch), "CSDL::UpdateTexture");
}

void CSDL::DestroyTexture(SDL_Texture* texture)
{
    SDL_DestroyTexture(texture);
}

int CSDL::RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                     const SDL_Rect* dst)
{
    return CheckStatus(SDL_RenderCopy(renderer, texture, src, dst), "CSDL::RenderCopy");
}

Uint64 CSDL::GetPerformanceCounter()
{
    return SDL_GetPerformanceCounter();
}

Uint64 CSDL::GetPerformanceFrequency()
{
    return SDL_GetPerformanceFrequency();
}

void CSDL::Fatal(const char* where)
{
    // No clean-up on purpose: the process is ending and the OS reclaims everything.
    printf("Error in %s : %s\n", where, SDL_GetError());
    // exit flushes stdout, so the line above is written out even when it is buffered for a pipe.
    exit(1);
}
