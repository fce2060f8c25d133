/*
 * Checks how CSystem turns queued SDL events into button, mouse and quit state, and how its
 * stopwatch counts. The helpers put synthetic events into SDL's own queue, a call to Poll reads
 * them, and the tests then compare the public fields. Since that queue is shared by the whole
 * process, the fixture empties it before a test starts, and events must be pushed before the Poll
 * that is meant to see them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>

#include <SDL.h>

#include "SdlSession.h"
#include "platform/CSystem.h"

namespace {

// Masks that combine as L | R in the state fields; the pushed events carry SDL's button numbers
// instead, such as SDL_BUTTON_LEFT.
constexpr Uint8 L = CSystem::kLeftButton;
constexpr Uint8 R = CSystem::kRightButton;

void Push(const SDL_Event& e)
{
    // SDL_PushEvent wants a pointer to a non-const event. It returns 1 when the event was queued,
    // 0 when it was filtered out and a negative value on error, so only 1 will do.
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

void Press(Uint8 button, int x, int y, Uint32 type = SDL_MOUSEBUTTONDOWN)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

void Release(Uint8 button, int x, int y)
{
    // SDL keeps presses and releases in the same button member of the event union, so only the
    // type differs.
    Press(button, x, y, SDL_MOUSEBUTTONUP);
}

void Move(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
}

class PollTest : public SdlSession {
protected:
    void SetUp() override
    {
        // SDL has to be up before its events can be pumped. Pumping first brings pending system
        // events into the queue, where the flush can drop them; otherwise they could surface in a
        // later Poll.
        SdlSession::SetUp();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window system's own start-up events
    }
    CSystem s;
};

TEST_F(PollTest, StartsZeroedAndAnEmptyPollClearsOnlyThisPollsEdges)
{
    EXPECT_EQ(s.buttonsDown | s.buttonsPressed | s.buttonsReleased, 0);
    EXPECT_EQ(s.mouseX, 0);
    EXPECT_EQ(s.mouseY, 0);
    EXPECT_FALSE(s.QuitRequested());

    Press(SDL_BUTTON_LEFT, 3, 4);
    Release(SDL_BUTTON_RIGHT, 9, 9);
    s.Poll();
    EXPECT_EQ(s.buttonsPressed, L);
    EXPECT_EQ(s.buttonsReleased, R); // released although never held
    // Nothing new is queued, so this poll drops the pressed and released bits but keeps the left
    // button held.
    s.Poll();
    EXPECT_EQ(s.buttonsPressed, 0);
    EXPECT_EQ(s.buttonsReleased, 0);
    EXPECT_EQ(s.buttonsDown, L);
    EXPECT_EQ(s.mouseX, 3); // a release never moves the position
    EXPECT_EQ(s.mouseY, 4);
}

// One Poll over a queued sequence: what the state holds afterwards.
TEST_F(PollTest, PressReleaseAndMotionRules)
{
    // The lambdas capture nothing, which lets them convert to the plain function pointer queue.
    struct Case {
        const char* what;
        void (*queue)();
        Uint8 down, pressed, released;
        int x, y;
    };
    // A press that sets a bit makes later motion in the same poll count for nothing, yet another
    // press still moves the position: left at (1, 1), middle at (2, 2), motion to (3, 3) ends at
    // (2, 2).
    const Case cases[] = {
        {"left press then motion keeps the press position",
         [] {
             Press(SDL_BUTTON_LEFT, 10, 20);
             Move(30, 40);
         },
         L, L, 0, 10, 20},
        {"middle press sets no bit, so motion still moves",
         [] {
             Press(SDL_BUTTON_MIDDLE, 10, 20);
             Move(30, 40);
         },
         0, 0, 0, 30, 40},
        {"a later press without a bit still moves the position",
         [] {
             Press(SDL_BUTTON_LEFT, 1, 1);
             Press(SDL_BUTTON_MIDDLE, 2, 2);
             Move(3, 3);
         },
         L, L, 0, 2, 2},
        {"right press and release pin the position for the rest of the poll",
         [] {
             Press(SDL_BUTTON_RIGHT, 5, 6);
             Release(SDL_BUTTON_RIGHT, 7, 8);
             Move(9, 9);
         },
         0, R, R, 5, 6},
        {"left press and release in one poll",
         [] {
             Press(SDL_BUTTON_LEFT, 5, 6);
             Release(SDL_BUTTON_LEFT, 5, 6);
         },
         0, L, L, 5, 6},
        {"both buttons held",
         [] {
             Press(SDL_BUTTON_RIGHT, 1, 2);
             Press(SDL_BUTTON_LEFT, 3, 4);
         },
         L | R, L | R, 0, 3, 4},
        {"motion alone moves, the last one wins",
         [] {
             Move(100, 200);
             Move(101, 201);
         },
         0, 0, 0, 101, 201},
        {"X1 and X2 buttons have no bit",
         [] {
             Press(SDL_BUTTON_X1, 4, 4);
             Release(SDL_BUTTON_X2, 5, 5);
         },
         0, 0, 0, 4, 4},
    };
    for (const Case& k : cases) {
        CSystem fresh;
        // A held button or a quit request outlives a poll, so the state is reset to keep one case
        // from leaking into the next.
        s = fresh;
        k.queue();
        s.Poll();
        EXPECT_EQ(s.buttonsDown, k.down) << k.what;
        EXPECT_EQ(s.buttonsPressed, k.pressed) << k.what;
        EXPECT_EQ(s.buttonsReleased, k.released) << k.what;
        EXPECT_EQ(s.mouseX, k.x) << k.what;
        EXPECT_EQ(s.mouseY, k.y) << k.what;
        EXPECT_FALSE(s.QuitRequested()) << k.what;
    }
}

TEST_F(PollTest, MotionInTheNextPollMovesAgainAndAHeldButtonPressesAgain)
{
    Press(SDL_BUTTON_LEFT, 1, 1);
    s.Poll();
    Move(50, 60);
    // The left button is still held from the first poll, with no release between, and must report
    // a new press all the same. The press follows the motion, so the position ends at (70, 80),
    // not (50, 60).
    Press(SDL_BUTTON_LEFT, 70, 80);
    s.Poll();
    EXPECT_EQ(s.buttonsPressed, L);
    EXPECT_EQ(s.buttonsDown, L);
    EXPECT_EQ(s.mouseX, 70);
    EXPECT_EQ(s.mouseY, 80);
}

TEST_F(PollTest, QuitStaysSet)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Move(5, 5);
    s.Poll();
    EXPECT_TRUE(s.QuitRequested());
    EXPECT_EQ(s.mouseX, 5); // events after the quit are still read
    s.Poll();
    s.Poll();
    EXPECT_TRUE(s.QuitRequested());
}

TEST_F(PollTest, StopwatchStartsNearZeroAndMeasuresADelay)
{
    // Before StartTimer, whatever the memory held: built over garbage, a new
    // CSystem's stopwatch counts from the counter's zero.
    alignas(CSystem) unsigned char raw[sizeof(CSystem)];
    // Nonzero filler makes the check meaningful: new without parentheses does not zero the object
    // first, so timerStart is 0 only if construction sets it.
    std::memset(raw, 0xa5, sizeof raw);
    const CSystem* fresh = new (raw) CSystem;
    EXPECT_EQ(fresh->timerStart, 0u);

    // Near zero: far below the counter's own value (it counts from boot), with
    // room for a busy machine to preempt the test between the two calls.
    const double sinceCounterZero =
        static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / SDL_GetPerformanceFrequency();
    s.StartTimer();
    const float first = s.ElapsedMs();
    EXPECT_GE(first, 0.0f);
    // With the counter at 10 s the limit is 1000 ms; at 1.2 s it is 600 ms. A stopwatch still
    // counting from zero would exceed either.
    EXPECT_LT(first, std::min(1000.0, sinceCounterZero / 2));
    s.Delay(30);
    // One millisecond of tolerance below the requested 30, and no upper limit, because a sleeping
    // thread may wake late.
    EXPECT_GE(s.ElapsedMs(), 29.0f);
}

} // namespace
