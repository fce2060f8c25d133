// CSystem: the program's view of SDL's event queue and clock. Poll drains the
// queue once per frame into a small input state; the stopwatch runs on SDL's
// high-resolution performance counter.
#pragma once

#include <SDL.h>

class CSystem {
public:
    // Bits of buttonsDown / buttonsPressed / buttonsReleased.
    static constexpr Uint8 kLeftButton = 1;
    static constexpr Uint8 kRightButton = 2;

    Uint8 buttonsDown;     // held now
    Uint8 buttonsPressed;  // went down during the latest Poll
    Uint8 buttonsReleased; // went up during the latest Poll
    Sint32 mouseX;
    Sint32 mouseY;
    bool quit;         // set by the first quit event, never cleared
    Uint64 timerStart; // zero until StartTimer: ElapsedMs then counts from the counter's zero

    CSystem();

    void Delay(Uint32 ms);
    bool QuitRequested();
    void Poll();
    void StartTimer();
    float ElapsedMs();
};

extern CSystem sys;
