// circlebench: draws the same midpoint circle 10000 times into a software
// framebuffer, prints how long that took in milliseconds, then shows the
// picture until the window is closed. In a browser it draws them untimed for a
// while first, so that the figure is the engine's optimised code.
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

// A function of its own, never inlined into main: a browser's WebAssembly
// engine compiles a function at a time, and a loop left inside main waits for
// the whole of main to be compiled before it runs at speed.
__attribute__((noinline)) static void DrawTheCircles()
{
    for (int i = 0; i < kRepeats; ++i) {
        // Built inside the timed loop on purpose: the figure includes it.
        const CColor white(255, 255, 255, 255);
        DrawCircle(kCentreX, kCentreY, kRadius, white);
    }
}

#ifdef __EMSCRIPTEN__
// A browser first runs the walk in a quick baseline tier and swaps in its
// optimising tier only once that is compiled, in the background; in WebKit that
// takes longer than the whole timed run. So the page draws the same circles,
// into the same framebuffer, for two seconds before the stopwatch starts, and
// reports the first of those runs, cold, on standard error, where the page shows
// it beside the timed figure.
static const float kSettleMs = 2000;

static void SettleTheEngine()
{
    sys.StartTimer();
    DrawTheCircles();
    const float coldMs = sys.ElapsedMs();
    while (sys.ElapsedMs() < kSettleMs)
        DrawTheCircles();
    std::fprintf(stderr, "cold %f\n", static_cast<double>(coldMs));
}
#endif

static bool RunCircleBenchmark(bool outputClosed)
{
#ifdef __EMSCRIPTEN__
    SettleTheEngine();
#endif
    sys.StartTimer();
    DrawTheCircles();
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
