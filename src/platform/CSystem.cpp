#include "CSystem.h"

#include "CSDL.h"

CSystem sys;

CSystem::CSystem()
    : buttonsDown(0), buttonsPressed(0), buttonsReleased(0), mouseX(0), mouseY(0), quit(false),
      timerStart(0)
{
}

void CSystem::Delay(Uint32 ms)
{
    sdl.Delay(ms);
}

bool CSystem::QuitRequested()
{
    return quit;
}

// Only the left and right buttons are tracked; everything else has no bit.
static Uint8 ButtonBit(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return CSystem::kLeftButton;
    case SDL_BUTTON_RIGHT: return CSystem::kRightButton;
    default: return 0;
    }
}

void CSystem::Poll()
{
    buttonsPressed = 0;
    buttonsReleased = 0;

    SDL_Event event;
    while (sdl.PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_MOUSEBUTTONDOWN: {
            const Uint8 bit = ButtonBit(event.button.button);
            buttonsPressed |= bit;
            buttonsDown |= bit;
            mouseX = event.button.x;
            mouseY = event.button.y;
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            const Uint8 bit = ButtonBit(event.button.button);
            buttonsReleased |= bit;
            buttonsDown &= static_cast<Uint8>(~bit);
            break;
        }
        case SDL_MOUSEMOTION:
            // A press in this poll pins the position where the button went down,
            // so a drag that starts and moves within one frame reports its start.
            if (buttonsPressed == 0) {
                mouseX = event.motion.x;
                mouseY = event.motion.y;
            }
            break;
        default: break;
        }
    }
}

void CSystem::StartTimer()
{
    timerStart = sdl.GetPerformanceCounter();
}

float CSystem::ElapsedMs()
{
    const Uint64 ticks = sdl.GetPerformanceCounter() - timerStart;
    const float fticks = static_cast<float>(ticks);
    return static_cast<float>(static_cast<double>(fticks) * 1000.0 /
                              static_cast<double>(sdl.GetPerformanceFrequency()));
}
