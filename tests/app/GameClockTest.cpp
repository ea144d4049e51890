/*
 * Drives the game clock with the headless millisecond clock. Each Frame advances that clock and
 * calls UpdateGameClock, which sets FrameMs, GameFrameMs, GameDelta and CurrentFps and grows the
 * integer GameTime. GameSpeed and GamePaused are globals, so the fixture resets them before and
 * after each test and resets the clock first.
 */
#include "app/GameClock.h"
#include "platform/Backend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GameClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSpeed = 1.0f;
        GamePaused = false;
        ResetGameClock();
    }
    void TearDown() override {
        GameSpeed = 1.0f;
        GamePaused = false;
    }
    void Frame(int ms) {
        HeadlessAdvanceClock(ms);
        UpdateGameClock();
    }
};

TEST_F(GameClockTest, FrameValuesFollowRealTimeAndGameSpeed) {
    struct TCase {
        float speed;
        bool paused;
        int ms;
        float frameMs, gameFrameMs, gameDelta, fps;
        int64_t gameTimeGrowth;
    };
    // Take 15 ms at speed 0.5: that gives 7.5 game ms, a 0.0075 s delta and 1000 / 15 fps, but
    // GameTime grows by only 7 because the fraction is dropped. A pause keeps real time and fps
    // but zeroes the game values.
    const TCase cases[] = {
        {1.5f, false, 20, 20.0f, 30.0f, 0.03f, 50.0f, 30},
        {1.0f, true, 20, 20.0f, 0.0f, 0.0f, 50.0f, 0},
        {0.5f, false, 15, 15.0f, 7.5f, 0.0075f, 1000.0f / 15.0f, 7},
        {2.0f, false, 16, 16.0f, 32.0f, 0.032f, 62.5f, 32},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ms);
        GameSpeed = c.speed;
        GamePaused = c.paused;
        const int64_t before = GameTime;
        Frame(c.ms);
        EXPECT_FLOAT_EQ(FrameMs, c.frameMs);
        EXPECT_FLOAT_EQ(GameFrameMs, c.gameFrameMs);
        EXPECT_FLOAT_EQ(GameDelta, c.gameDelta);
        EXPECT_FLOAT_EQ(CurrentFps, c.fps);
        EXPECT_EQ(GameTime - before, c.gameTimeGrowth);
    }
}

TEST_F(GameClockTest, HalfSpeedTruncatesEachFrameSeparately) {
    GameSpeed = 0.5f;
    for (int i = 0; i < 4; ++i) Frame(15);
    EXPECT_EQ(GameTime, 28); // 4 x 7, not 30
}

// No time has passed, so the frame time is zero and the fps, 1000 / 0, is infinite.
TEST_F(GameClockTest, TwoUpdatesInTheSameMillisecond) {
    Frame(20);
    const int64_t before = GameTime;
    UpdateGameClock();
    EXPECT_EQ(FrameMs, 0.0f);
    EXPECT_TRUE(std::isinf(CurrentFps));
    EXPECT_EQ(GameFrameMs, 0.0f);
    EXPECT_EQ(GameTime, before);
}

// Reset zeroes GameTime and FrameMs, so the 5000 ms load never shows up as a frame.
TEST_F(GameClockTest, ResetDropsTheLoadingTime) {
    Frame(20);
    HeadlessAdvanceClock(5000); // a long level load
    ResetGameClock();
    EXPECT_EQ(GameTime, 0);
    EXPECT_EQ(FrameMs, 0.0f);
    Frame(16);
    EXPECT_FLOAT_EQ(FrameMs, 16.0f);
    EXPECT_EQ(GameTime, 16);
}

} // namespace
