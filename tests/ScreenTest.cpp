#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "display/CScreen.h"

namespace {

// A real CScreen on SDL's dummy video driver with the software renderer.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { s.Init("screen test", 64, 48); }
    void TearDown() override { s.Close(); }

    // What the renderer's target holds now, as ARGB words.
    std::vector<Uint32> ReadTarget()
    {
        std::vector<Uint32> out(static_cast<size_t>(s.width) * s.height);
        EXPECT_EQ(SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                                       s.width * 4),
                  0)
            << SDL_GetError();
        return out;
    }

    CScreen s;
};

TEST_F(ScreenTest, NewFramebufferIsAllZeroAndClearFillsIt)
{
    EXPECT_EQ(s.pixels, nullptr);
    s.CreateFramebuffer();
    ASSERT_NE(s.pixels, nullptr);
    ASSERT_NE(s.texture, nullptr);
    const size_t n = static_cast<size_t>(s.width) * s.height;
    for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(s.pixels[i].Argb(), 0x00000000u) << "word " << i;

    s.Clear(CColor(0, 0, 0, 255));
    for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(s.pixels[i].Argb(), 0xFF000000u) << "word " << i;
    s.Clear(CColor(255, 255, 255, 255));
    for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(s.pixels[i].Argb(), 0xFFFFFFFFu) << "word " << i;
}

// The fixture closes again after the test: nothing may be freed twice (the
// sanitizer build sees it), and a closed screen holds no stale handle.
TEST_F(ScreenTest, CloseForgetsWhatItReleased)
{
    s.CreateFramebuffer();
    s.Close();
    EXPECT_EQ(s.pixels, nullptr);
    EXPECT_EQ(s.texture, nullptr);
    EXPECT_EQ(s.renderer, nullptr);
    EXPECT_EQ(s.window, nullptr);
}

TEST_F(ScreenTest, ClearWithoutFramebufferClearsTheRenderTarget)
{
    s.Clear(CColor(0x12, 0x34, 0x56, 0xFF));
    EXPECT_EQ(s.pixels, nullptr);
    for (Uint32 word : ReadTarget())
        ASSERT_EQ(word, 0xFF123456u);
}

TEST_F(ScreenTest, PresentUploadsTheWholeFramebuffer)
{
    s.CreateFramebuffer();
    s.Clear(CColor(0xFF204060u));
    s.pixels[5 * s.width + 7] = CColor(0xFFFFFFFFu);
    s.Present();
    const std::vector<Uint32> target = ReadTarget();
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            ASSERT_EQ(target[static_cast<size_t>(y) * s.width + x],
                      (x == 7 && y == 5) ? 0xFFFFFFFFu : 0xFF204060u)
                << "(" << x << ", " << y << ")";
}

TEST_F(ScreenTest, ClearWithFramebufferLeavesTheRenderTargetAlone)
{
    s.Clear(CColor(0x12, 0x34, 0x56, 0xFF));
    s.CreateFramebuffer();
    s.Clear(CColor(0xFFABCDEFu));
    for (Uint32 word : ReadTarget())
        ASSERT_EQ(word, 0xFF123456u);
}

// The dummy driver writes each presented frame to a BMP in the working
// directory when asked to, which lets a test count what reached the window.
class PresentCount : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        saved_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("circlebench-present-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(dir_);
        fs::current_path(dir_);
        SDL_setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
        s.Init("present test", 16, 8);
    }
    void TearDown() override
    {
        s.Close();
        // SDL saves frames while the variable exists at all, even empty.
#ifdef _WIN32
        _putenv("SDL_VIDEO_DUMMY_SAVE_FRAMES=");
#else
        unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
#endif
        std::filesystem::current_path(saved_);
        std::filesystem::remove_all(dir_);
    }

    size_t Frames() const
    {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            n += e.path().filename().string().rfind("SDL_window", 0) == 0;
        return n;
    }

    CScreen s;
    std::filesystem::path saved_;
    std::filesystem::path dir_;
};

TEST_F(PresentCount, PresentWithoutFramebufferOnlyPresents)
{
    // A texture call here would fail its check and end the test process.
    s.texture = nullptr;
    s.Present();
    s.Present();
    EXPECT_EQ(Frames(), 2u);
}

} // namespace
