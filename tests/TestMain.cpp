// The unit tests use real SDL without a display: the dummy video driver, and
// the software renderer, which it does support. Set here, over whatever the
// caller has exported, so that the test binary behaves the same under ctest,
// by hand and on a desktop.
#include <gtest/gtest.h>

#include <SDL_stdinc.h>

int main(int argc, char** argv)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
