// CSDL: the one door to SDL. Every SDL call the program makes goes through the
// global `sdl`. Eight methods are checked: when SDL reports failure they print
// "Error in <method> : <SDL_GetError()>" on standard output and exit(1), so
// callers never see a failed result. The rest hand SDL's result back untouched.
#pragma once

#include <SDL.h>

class CSDL {
public:
    int Init(Uint32 flags);
    SDL_Window* CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags);
    void DestroyWindow(SDL_Window* window);
    SDL_Renderer* CreateRenderer(SDL_Window* window, int index, Uint32 flags);
    void DestroyRenderer(SDL_Renderer* renderer);
    void Quit();
    void Delay(Uint32 ms);
    int PollEvent(SDL_Event* event);
    int SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    int RenderClear(SDL_Renderer* renderer);
    void RenderPresent(SDL_Renderer* renderer);
    SDL_Texture* CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h);
    int UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch);
    void DestroyTexture(SDL_Texture* texture);
    int RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                   const SDL_Rect* dst);
    Uint64 GetPerformanceCounter();
    Uint64 GetPerformanceFrequency();

    // Prints the error line for `where` with SDL's current error text, then exits 1.
    [[noreturn]] void Fatal(const char* where);
};

extern CSDL sdl;
