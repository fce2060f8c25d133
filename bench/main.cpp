// The benchmark runner. SDL runs on its dummy video driver so that the peers'
// renderers and CScreen::Present need no display. The smooth group's rows are
// registered here, once every drawer of the smooth shapes has added itself.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "SmoothBench.h"

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    RegisterSmoothRows();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
