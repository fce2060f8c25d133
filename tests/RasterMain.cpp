// The rasteriser's tests. With --paths=portable or --paths=avx2 they run with
// the processor's paths capped at that level, so that the same suites check
// the twins that processors without the higher paths take (--portable-paths
// is --paths=portable).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "raster/CpuPaths.h"

using namespace circlebench;
using namespace circlebench::detail;

namespace {

// A run capped at a level this processor does not have would run the lower
// level's paths again: each of its tests is skipped, and says why.
class CLevelMissing : public ::testing::Environment {
public:
    void SetUp() override { GTEST_SKIP() << "this processor has no paths at the level asked for"; }
};

} // namespace

// Without a flag, whatever the environment chose.
CCpuPaths requestedPaths = CCpuPaths::Avx512;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    requestedPaths = CpuPathsInUse();
    const char* const prefix = "--paths=";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--portable-paths") == 0) {
            requestedPaths = CCpuPaths::Portable;
        } else if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) {
            const char* level = argv[i] + std::strlen(prefix);
            if (std::strcmp(level, "portable") != 0 && std::strcmp(level, "avx2") != 0 &&
                std::strcmp(level, "avx512") != 0) {
                std::fprintf(stderr, "%s: want --paths=portable, avx2 or avx512\n", argv[i]);
                return 2;
            }
            requestedPaths = cpupaths::FromEnvironment(level);
        }
    }
    LimitCpuPaths(requestedPaths);
    if (CpuPathsInUse() < requestedPaths && requestedPaths != CCpuPaths::Avx512)
        ::testing::AddGlobalTestEnvironment(new CLevelMissing);
    return RUN_ALL_TESTS();
}
