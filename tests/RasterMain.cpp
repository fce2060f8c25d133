// The rasteriser's tests. With --portable-paths they run with the processor's
// own paths (string stores, AVX2) switched off, so that the same suites check
// the portable twins that other processors take.
#include <gtest/gtest.h>

#include <cstring>

#include "raster/CpuPaths.h"

using namespace circlebench;
using namespace circlebench::detail;

bool portablePathsRequested = false;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--portable-paths") == 0)
            portablePathsRequested = true;
    cpupaths::Allow(!portablePathsRequested);
    return RUN_ALL_TESTS();
}
