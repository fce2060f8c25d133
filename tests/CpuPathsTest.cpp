// The cap on the processor's paths: each run of the suite must reach exactly
// the paths of its level (else the avx2 and portable runs would check the
// default paths again), the environment's value is read strictly, and the
// public calls clamp any level they are given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "raster/CpuPaths.h"

extern circlebench::CCpuPaths requestedPaths; // by RasterMain: --paths, or the environment's

using namespace circlebench;
using namespace circlebench::detail;

namespace {

#ifdef CIRCLEBENCH_X86_PATHS
const bool kHasAvx2 = __builtin_cpu_supports("avx2") != 0;
const bool kHasAvx512 = __builtin_cpu_supports("avx512f") != 0;
#else
const bool kHasAvx2 = false;
const bool kHasAvx512 = false;
#endif

CCpuPaths Highest()
{
    return kHasAvx512 ? CCpuPaths::Avx512 : kHasAvx2 ? CCpuPaths::Avx2 : CCpuPaths::Portable;
}

// Puts back the level the run was started with, whatever a test sets.
class CpuPathsCap : public ::testing::Test {
protected:
    void TearDown() override { LimitCpuPaths(requestedPaths); }
};

TEST_F(CpuPathsCap, TheRunTakesExactlyThePathsOfItsLevel)
{
    EXPECT_EQ(cpupaths::Allowed(), requestedPaths != CCpuPaths::Portable);
    EXPECT_EQ(cpupaths::Avx2(), kHasAvx2 && requestedPaths >= CCpuPaths::Avx2);
    EXPECT_EQ(cpupaths::Avx512(), kHasAvx512 && requestedPaths >= CCpuPaths::Avx512);
    EXPECT_EQ(CpuPathsInUse(), std::min(requestedPaths, Highest()));
}

// Each level switches on its own paths and those below it, never one the
// processor lacks; a value past either end, as C may pass, is the nearest
// level.
TEST_F(CpuPathsCap, ALevelAllowsItsPathsAndThoseBelowWhereTheProcessorHasThem)
{
    struct Case {
        int given;
        CCpuPaths level;
    };
    for (const Case k : {Case{0, CCpuPaths::Portable}, Case{1, CCpuPaths::Avx2},
                         Case{2, CCpuPaths::Avx512}, Case{-1, CCpuPaths::Portable},
                         Case{3, CCpuPaths::Avx512}, Case{1 << 30, CCpuPaths::Avx512}}) {
        LimitCpuPaths(static_cast<CCpuPaths>(k.given));
        const CCpuPaths expected = k.level < Highest() ? k.level : Highest();
        EXPECT_EQ(CpuPathsInUse(), expected) << k.given;
        EXPECT_EQ(cpupaths::Allowed(), k.level != CCpuPaths::Portable) << k.given;
        EXPECT_EQ(cpupaths::Avx2(), expected >= CCpuPaths::Avx2) << k.given;
        EXPECT_EQ(cpupaths::Avx512(), expected >= CCpuPaths::Avx512) << k.given;
    }
}

// The environment's value is one of three words exactly; anything else is
// one line on standard error that names the variable, the value and the
// words, and the default level.
TEST(CpuPathsEnvironment, TakesTheThreeLevelsAndTellsOfAnythingElse)
{
    struct Case {
        const char* value;
        CCpuPaths level;
        bool told;
    };
    for (const Case k :
         {Case{nullptr, Highest(), false}, Case{"", Highest(), false},
          Case{"portable", CCpuPaths::Portable, false}, Case{"avx2", CCpuPaths::Avx2, false},
          Case{"avx512", CCpuPaths::Avx512, false}, Case{"AVX2", Highest(), true},
          Case{"avx", Highest(), true}, Case{"avx2 ", Highest(), true},
          Case{"sse4.2", Highest(), true}}) {
        const std::string value = k.value == nullptr ? "(unset)" : k.value;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(cpupaths::FromEnvironment(k.value), k.level) << value;
        const std::string told = ::testing::internal::GetCapturedStderr();
        if (!k.told) {
            EXPECT_EQ(told, "") << value;
            continue;
        }
        EXPECT_NE(told.find("CIRCLEBENCH_CPU_PATHS=" + value), std::string::npos) << told;
        EXPECT_NE(told.find("portable, avx2 and avx512"), std::string::npos) << told;
        EXPECT_EQ(told.find('\n'), told.size() - 1) << told;
    }
}

} // namespace
