/*
 * Makes the SDL wrapper's checked calls fail and expects each to print one error line and exit
 * with code 1. As such a call ends the process, it runs in a death-test child, which redirects its
 * streams first so that the parent can match the line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/CSDL.h"

namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::ExitedWithCode;
using ::testing::StartsWith;
using ::testing::Truly;

// One line, "head" followed by some text: written without a regular
// expression, since GoogleTest's own on Windows has no brackets.
auto OneLineWithText(const std::string& head)
{
    return [head](const std::string& out) {
        // The first line break must lie beyond the head, so at least one character follows it, and
        // the first \n must be the last character. An ending of \r\n passes too.
        const size_t end = out.find_first_of("\r\n");
        return end != std::string::npos && end > head.size() && out.find('\n') == out.size() - 1;
    };
}

// The error line belongs on standard output; death tests read standard error.
// The child sends its standard output where the test reads and its own standard
// error nowhere, so a line written to the wrong stream is not seen.
void StdoutToStderr()
{
    // Text still buffered would otherwise come out after the switch, on the wrong descriptor.
    fflush(stdout);
    fflush(stderr);
    // This copy comes first: once standard error points at the null device, the stream the test
    // reads could no longer be reached.
    dup2(STDERR_FILENO, STDOUT_FILENO);
#ifdef _WIN32
    const int devNull = open("NUL", O_WRONLY);
#else
    const int devNull = open("/dev/null", O_WRONLY);
#endif
    dup2(devNull, STDERR_FILENO);
}

class FatalTest : public ::testing::Test {
protected:
    // In this style the child runs the test program afresh up to its death statement, instead of
    // carrying on from a bare fork.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FatalTest, PrintsWhereAndSdlsErrorThenExitsOne)
{
    EXPECT_EXIT(
        {
            StdoutToStderr();
            SDL_SetError("something broke %d", 7);
            sdl.Fatal("CSDL::Somewhere");
        },
        ExitedWithCode(1), "^Error in CSDL::Somewhere : something broke 7\n$");
}

void VideoUp()
{
    // Aborting does not exit with code 1, so a failed setup cannot pass for the expected failure.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        std::abort();
}

SDL_Renderer* NewRenderer()
{
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, 32, 32, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (r == nullptr)
        std::abort();
    return r;
}

// Every checked method, made to fail for real inside SDL.
TEST_F(FatalTest, EachCheckedMethodReportsItsOwnNameAndExitsOne)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
    };
    const Case cases[] = {
        {"CSDL::Init",
         [] {
             // The final 1 replaces a driver already set in the environment.
             SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
             sdl.Init(SDL_INIT_VIDEO);
         }},
        {"CSDL::CreateWindow",
         [] {
             VideoUp();
             sdl.CreateWindow("t", 0, 0, 1 << 20, 1 << 20, 0);
         }},
        {"CSDL::CreateRenderer",
         [] {
             VideoUp();
             sdl.CreateRenderer(nullptr, -1, 0);
         }},
        {"CSDL::SetRenderDrawColor",
         [] {
             VideoUp();
             sdl.SetRenderDrawColor(nullptr, 1, 2, 3, 4);
         }},
        {"CSDL::RenderClear",
         [] {
             VideoUp();
             sdl.RenderClear(nullptr);
         }},
        {"CSDL::CreateTexture",
         [] {
             VideoUp();
             sdl.CreateTexture(NewRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 0,
                               0);
         }},
        {"CSDL::UpdateTexture",
         [] {
             VideoUp();
             SDL_Texture* t = SDL_CreateTexture(NewRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STATIC, 4, 4);
             // A pitch of 16 is right for 4 pixels of 4 bytes, which leaves the null pixel pointer
             // as the cause of the failure.
             sdl.UpdateTexture(t, nullptr, nullptr, 16);
         }},
        {"CSDL::RenderCopy",
         [] {
             VideoUp();
             SDL_Texture* t = SDL_CreateTexture(NewRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STATIC, 4, 4);
             // The second renderer did not create this texture, so SDL refuses the copy.
             sdl.RenderCopy(NewRenderer(), t, nullptr, nullptr);
         }},
    };
    for (const Case& k : cases) {
        const std::string head = std::string("Error in ") + k.name + " : ";
        EXPECT_EXIT(
            {
                StdoutToStderr();
                k.fail();
            },
            ExitedWithCode(1),
            AllOf(StartsWith(head), EndsWith("\n"), Truly(OneLineWithText(head))))
            << k.name;
    }
}

} // namespace
