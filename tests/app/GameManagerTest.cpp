/*
 * Checks GameManager's state switching. Run enters a state and calls its Process once per frame
 * until SetGameState(nullptr). SetGameState leaves the old state and enters the new one at once,
 * inside the caller. TRecordingState logs every call into one vector, so whole call orders can be
 * compared. Each test opens a 320 by 240 picture and closes it afterwards, while the TFrameTimer
 * tests use only the headless clock.
 */
#include "app/DefaultState.h"
#include "app/FrameTimer.h"
#include "app/GameManager.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records what happens to it, and runs a scripted action in a chosen frame.
class TRecordingState : public TGameState {
public:
    // The log is held by reference, so it must outlive the state, as the fixture's member does.
    TRecordingState(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void Enter() override { log.push_back(name + ".Enter"); }
    void Leave() override { log.push_back(name + ".Leave"); }
    void Process() override {
        log.push_back(name + ".Process");
        if (onProcess) onProcess();
    }
    std::function<void()> onProcess;

private:
    std::string name;
    std::vector<std::string>& log;
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenGraphics(320, 240, 0, 0)); }
    void TearDown() override { CloseGraphics(); }
    std::vector<std::string> log;
};

// A.Leave and B.Enter both run before SetGameState returns, so "A.after-switch" comes after them.
// B.Process waits for the next frame.
TEST_F(GameManagerTest, SwitchRunsLeaveAndEnterInsideTheCallerAndProcessNextFrame) {
    auto second = std::make_shared<TRecordingState>("B", log);
    auto first = std::make_shared<TRecordingState>("A", log);
    first->onProcess = [&] {
        GameManager.SetGameState(second);
        log.push_back("A.after-switch");
    };
    second->onProcess = [&] { GameManager.SetGameState(nullptr); };
    GameManager.Run(first);
    const std::vector<std::string> expected = {"A.Enter", "A.Process", "A.Leave", "B.Enter", "A.after-switch",
                                               "B.Process", "B.Leave"};
    EXPECT_EQ(log, expected);
    // SetGameState(nullptr) leaves B and clears current.
    EXPECT_EQ(GameManager.current, nullptr);
}

// Whatever the old screen left unread (key and mouse hits, a held key, typed characters)
// is gone when the next screen starts: it was meant for the old one.
TEST_F(GameManagerTest, ANewScreenStartsWithoutTheOldScreensInput) {
    struct TInputSeen : TGameState {
        void Enter() override {
            escape = KeyHit(KEY_ESCAPE);
            held = KeyDown(KEY_ENTER);
            click = MouseHit(MOUSE_LEFT);
            character = GetChar();
        }
        // The starting values differ from the expected ones, so a missing Enter call would fail
        // the checks.
        int escape = -1, click = -1, character = -1;
        bool held = true;
    };
    const auto next = std::make_shared<TInputSeen>();
    // A full Escape press, a held Enter, a full click and two typed characters all wait unread
    // before the switch.
    HeadlessKeyEvent(KEY_ESCAPE, true);
    HeadlessKeyEvent(KEY_ESCAPE, false);
    HeadlessKeyEvent(KEY_ENTER, true);
    HeadlessMouseButton(MOUSE_LEFT, true);
    HeadlessMouseButton(MOUSE_LEFT, false);
    HeadlessTypeText("7x");
    GameManager.SetGameState(next);
    EXPECT_EQ(next->escape, 0);
    EXPECT_FALSE(next->held);
    EXPECT_EQ(next->click, 0);
    EXPECT_EQ(next->character, 0);
    // Enter is released and the state is left, so nothing carries into the next test.
    HeadlessKeyEvent(KEY_ENTER, false);
    GameManager.SetGameState(nullptr);
}

TEST_F(GameManagerTest, SwitchingToTheCurrentStateReentersIt) {
    auto state = std::make_shared<TRecordingState>("A", log);
    int frames = 0;
    state->onProcess = [&] {
        // The first Process switches to the same state, which leaves and re-enters it. The second
        // Process ends the game.
        GameManager.SetGameState(++frames == 1 ? TGameStatePtr(state) : nullptr);
    };
    GameManager.Run(state);
    const std::vector<std::string> expected = {"A.Enter", "A.Process", "A.Leave", "A.Enter", "A.Process",
                                               "A.Leave"};
    EXPECT_EQ(log, expected);
}

TEST_F(GameManagerTest, EndingTheGamePresentsExactlyOneMoreEmptyFrame) {
    auto state = std::make_shared<TRecordingState>("A", log);
    state->onProcess = [&] {
        SetColor(255, 255, 255);
        DrawRect(0, 0, 320, 240);
        GameManager.SetGameState(nullptr);
    };
    // At 16 ms per presented frame, two frames make 2 * 16 = 32 ms.
    const int32_t before = Millisecs();
    GameManager.Run(state);
    // The headless clock moves one step per presented frame: the state's frame and the empty one.
    EXPECT_EQ(Millisecs() - before, 2 * 16);
    TPixels frame;
    ASSERT_TRUE(ReadBackBuffer(frame));
    // The first byte is the red of the first pixel. The white rectangle the state drew must be
    // gone.
    EXPECT_EQ(frame.rgba[0], 0) << "the last frame is cleared and holds nothing";
    // The log holds Enter, Process and Leave, once each.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(GameManagerTest, RunWithoutStateShowsTheHelpTextUntilEscape) {
    // Escape is released and its hit read, so no earlier press is left over before the probe.
    HeadlessKeyEvent(KEY_ESCAPE, false);
    KeyHit(KEY_ESCAPE);
    TDefaultState probe;
    probe.Enter();
    // Enter builds the 30 help lines and Leave frees them, leaving lines null.
    ASSERT_EQ(probe.lines->size(), 30u);
    EXPECT_EQ(probe.lines->front(), "Noch keine States erstellt / No states created");
    EXPECT_EQ(probe.lines->back(), "GameManager.Run(MyState)");
    EXPECT_EQ((*probe.lines)[13], "    If KeyHit(KEY_ESCAPE) then GameManager.SetGameState(Null)");
    probe.Leave();
    EXPECT_EQ(probe.lines, nullptr);

    // Escape is pressed before the loop starts: the first frame ends the game.
    HeadlessKeyEvent(KEY_ESCAPE, true);
    HeadlessKeyEvent(KEY_ESCAPE, false);
    const int32_t before = Millisecs();
    GameManager.Run(nullptr);
    EXPECT_EQ(Millisecs() - before, 2 * 16);
}

TEST(FrameTimerTest, FpsClimbsAndSettlesAt94WithTenMillisecondFrames) {
    TFrameTimer timer;
    std::vector<int> seen;
    // The first update closes a window at once; each later window holds 19 counted frames.
    timer.Update();
    EXPECT_EQ(timer.GetFPS(), 0);
    for (int frame = 1; frame <= 20 * 9; ++frame) {
        HeadlessAdvanceClock(10);
        timer.Update();
        if (frame % 20 == 0) seen.push_back(timer.GetFPS());
    }
    // Each reading halves the gap to 94, rounding up: 94 / 2 = 47, then (47 + 94) / 2 = 70.5 gives
    // 71, then 83, 89, 92, 93 and 94.
    const std::vector<int> expected = {47, 71, 83, 89, 92, 93, 94, 94, 94};
    EXPECT_EQ(seen, expected);
    EXPECT_FLOAT_EQ(timer.frameSeconds, 0.01f);
}

// Scale multiplies a per-second amount by the frame's seconds: 60 * 0.02 = 1.2.
TEST(FrameTimerTest, FrameScaleTurnsPerSecondIntoPerFrame) {
    TFrameTimer timer;
    HeadlessAdvanceClock(20);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.Scale(60.0f), 1.2f);
}

} // namespace
