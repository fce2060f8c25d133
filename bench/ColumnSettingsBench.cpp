// Columns in every setting of ColumnSettings.h, ours against SDL's two ways to
// draw one (SDL_RenderDrawLine on its software renderer, flushed, and
// SDL_FillRect of a one-pixel-wide rectangle), quiet and beside a neighbour
// that streams memory. Every repetition draws into a framebuffer new[] has
// just returned, as a program's would be, with SDL's surface over the same
// words; the group's repetitions run interleaved, so that the three routines
// meet the same states of the machine. Only the columns are timed, not what is
// drawn before them.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ColumnSettings.h"
#include "OtherCoreBusy.h"
#include <circlebench/Raster.h>

using namespace circlebench;

namespace {

constexpr int kWidth = 640, kHeight = 480;

enum class Routine { kOurs, kRenderDrawLine, kFillRect };

// A framebuffer from new[], its pixels `offset` words in, and SDL's surface and
// software renderer drawing into those pixels.
class FreshFramebuffer {
public:
    explicit FreshFramebuffer(int offset)
        : words_(new CColor[static_cast<size_t>(kWidth * kHeight + offset)]),
          pixels_(words_.get() + offset),
          surface_(SDL_CreateRGBSurfaceWithFormatFrom(pixels_, kWidth, kHeight, 32, kWidth * 4,
                                                      SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr)
    {
        if (!renderer_) {
            std::fprintf(stderr, "SDL software renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        white_ = SDL_MapRGBA(surface_->format, 255, 255, 255, 255);
        CColor* escaped = pixels_;
        benchmark::DoNotOptimize(escaped);
    }
    ~FreshFramebuffer()
    {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    FreshFramebuffer(const FreshFramebuffer&) = delete;
    FreshFramebuffer& operator=(const FreshFramebuffer&) = delete;

    CCanvas Canvas() const { return CCanvas{pixels_, kWidth, kHeight, kWidth}; }

    // The column at x over rows from..to (either order), as `routine` draws it.
    void Column(Routine routine, int x, int from, int to)
    {
        switch (routine) {
        case Routine::kOurs: DrawLine(Canvas(), x, from, x, to, CColor(255, 255, 255, 255)); return;
        case Routine::kRenderDrawLine:
            SDL_RenderDrawLine(renderer_, x, from, x, to);
            SDL_RenderFlush(renderer_);
            return;
        case Routine::kFillRect: {
            const SDL_Rect rect{x, from < to ? from : to, 1,
                                (from < to ? to - from : from - to) + 1};
            SDL_FillRect(surface_, &rect, white_);
            return;
        }
        }
    }

private:
    std::unique_ptr<CColor[]> words_;
    CColor* pixels_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    Uint32 white_ = 0;
};

void Measure(benchmark::State& state, const ColumnSetting& k, Routine routine)
{
    FreshFramebuffer fb(k.offset);
    const int from = k.up ? k.last : k.first, to = k.up ? k.first : k.last;
    if (k.before == Before::kNothing) {
        for (auto _ : state) {
            fb.Column(routine, k.x, from, to);
            benchmark::ClobberMemory();
        }
        return;
    }
    // The clock is read around each column alone: its cost is in every
    // routine's time alike.
    const int elsewhere = (k.x + kWidth / 2) % kWidth;
    for (auto _ : state) {
        if (k.before == Before::kClear)
            FillRect(fb.Canvas(), 0, 0, kWidth, kHeight, CColor(0, 0, 0, 255));
        else if (k.before == Before::kColumn)
            fb.Column(routine, elsewhere, 0, kHeight - 1);
        benchmark::ClobberMemory();
        const auto start = std::chrono::steady_clock::now();
        fb.Column(routine, k.x, from, to);
        benchmark::ClobberMemory();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}

void Quiet(benchmark::State& state, ColumnSetting k, Routine routine)
{
    Measure(state, k, routine);
}

void BesideStream(benchmark::State& state, ColumnSetting k, Routine routine)
{
    const OtherCoreBusy busy(Busy::kMemory);
    Measure(state, k, routine);
}

// Enough columns a repetition to span several milliseconds, whatever is
// drawn before each.
int64_t IterationsFor(Before before)
{
    return before == Before::kClear ? 150 : before == Before::kColumn ? 6000 : 10000;
}

const bool kRegistered = [] {
    const struct {
        Routine routine;
        const char* name;
    } routines[] = {{Routine::kOurs, "DrawLine"},
                    {Routine::kRenderDrawLine, "SDL_RenderDrawLine"},
                    {Routine::kFillRect, "SDL_FillRect"}};
    const struct {
        const char* group;
        void (*run)(benchmark::State&, ColumnSetting, Routine);
    } groups[] = {{"column settings", Quiet},
                  {"column settings, memory streamed beside", BesideStream}};
    for (const auto& g : groups)
        for (const ColumnSetting& k : ColumnSettings())
            for (const auto& r : routines) {
                auto* b = benchmark::RegisterBenchmark(
                    (std::string(g.group) + "/" + k.name + "/" + r.name).c_str(), g.run, k,
                    r.routine);
                b->Iterations(IterationsFor(k.before));
                if (k.before != Before::kNothing)
                    b->UseManualTime();
            }
    return true;
}();

} // namespace
