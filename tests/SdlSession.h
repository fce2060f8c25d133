// Brings SDL up on the dummy video driver (set by the test environment) for a
// test and shuts it down afterwards.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

class SdlSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};
