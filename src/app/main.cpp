// circlebench: draws the same midpoint circle 10000 times into a software
// framebuffer, prints how long that took in milliseconds, then shows the
// picture until the window is closed.
#include <SDL.h> // SDL's entry glue renames main where a platform needs it

#include <cstdio>

#include "Output.h"
#include "display/CScreen.h"
#include "platform/CSystem.h"
#include "display/ScreenDrawing.h"

static const char* const kTitle = "Bresenham circle 6";
static const int kWidth = 640;
static const int kHeight = 480;
static const int kRepeats = 10000;
static const int kCentreX = 320;
static const int kCentreY = 240;
static const int kRadius = 150;
static const Uint32 kFrameDelayMs = 20;
// A run whose result line was lost still shows its picture, then ends with
// this status rather than 0, so that no script takes it for a measurement.
static const int kResultLost = 2;

static bool RunCircleBenchmark(bool outputClosed)
{
    sys.StartTimer();
    for (int i = 0; i < kRepeats; ++i) {
        // Built inside the timed loop on purpose: the figure includes it.
        const CColor white(255, 255, 255, 255);
        DrawCircle(kCentreX, kCentreY, kRadius, white);
    }
    return WriteResultLine(sys.ElapsedMs(), outputClosed);
}

int main(int argc, char* argv[])
{
    (void)argc;
    (void)argv;
    const bool outputClosed = OpenClosedStandardStreams();

    screen.Init(kTitle, kWidth, kHeight);
    screen.CreateFramebuffer();
    screen.Clear(CColor(0, 0, 0, 255));

    const bool written = RunCircleBenchmark(outputClosed);

    while (!sys.QuitRequested()) {
        screen.Present();
        sys.Delay(kFrameDelayMs);
        sys.Poll();
    }

    screen.Close();
    return written ? 0 : kResultLost;
}
