#include "CScreen.h"

#include <cstddef>
#include <cstring>

#include "raster/Fill.h"
#include "platform/CSDL.h"

CScreen screen;

// SDL's name for CColor's bytes in their order on any machine: ARGB8888 on a
// little-endian one, BGRA8888 on a big-endian one, where ARGB8888 would read
// opaque black as transparent blue.
static const Uint32 kPixelFormat = SDL_PIXELFORMAT_BGRA32;

// Everything starts empty; for the global this is what static initialisation
// already gives, and a screen made anywhere else is as safe to close.
CScreen::CScreen()
    : width(0), height(0), window(nullptr), renderer(nullptr), texture(nullptr), pixels(nullptr)
{
}

// Pixel count in size_t: width * height in int could overflow for a large window.
static size_t PixelCount(const CScreen& s)
{
    return static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
}

void CScreen::Init(const char* title, int w, int h)
{
    sdl.Init(SDL_INIT_TIMER | SDL_INIT_VIDEO);
    width = w;
    height = h;
    window = sdl.CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                              SDL_WINDOW_SHOWN);
    renderer = sdl.CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
}

void CScreen::CreateFramebuffer()
{
    // The texture comes first: it validates the size before we allocate for it.
    // BGRA32 names the bytes b, g, r, a as CColor lays them out, on either byte
    // order; ARGB8888 is a native-endian word, which only matches on
    // little-endian machines (where the two are the same format).
    texture = sdl.CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    const size_t count = PixelCount(*this);
    pixels = new CColor[count];
    // Start transparent black (all zero), not the default opaque black.
    std::memset(static_cast<void*>(pixels), 0, count * sizeof(CColor));
}

// Everything released is forgotten, so that a second Close frees nothing twice.
void CScreen::Close()
{
    if (pixels) {
        delete[] pixels;
        pixels = nullptr;
        sdl.DestroyTexture(texture);
        texture = nullptr;
    }
    if (renderer)
        sdl.DestroyRenderer(renderer);
    renderer = nullptr;
    if (window)
        sdl.DestroyWindow(window);
    window = nullptr;
    sdl.Quit();
}

void CScreen::Clear(CColor c)
{
    if (pixels) {
        circlebench::detail::FillPixels(pixels, PixelCount(*this), c);
        return;
    }
    sdl.SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    sdl.RenderClear(renderer);
}

void CScreen::Present()
{
    if (pixels) {
        sdl.UpdateTexture(texture, nullptr, pixels, width * static_cast<int>(sizeof(CColor)));
        sdl.RenderCopy(renderer, texture, nullptr, nullptr);
    }
    sdl.RenderPresent(renderer);
}
