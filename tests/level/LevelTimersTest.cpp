// The level timers on their own, and the order in which the level asks them.
#include "LevelFixtures.h"

#include "level/LevelTimers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LevelTimers = LevelFixture;

// Frames of fractional game milliseconds come from whole real milliseconds and the game
// speed: 33 ms at speed 0.5 are 16.5 game ms.
TEST_F(LevelTimers, CountdownsTruncateAfterEveryFrame) {
    struct TCase {
        const char* what;
        int32_t start;
        int realMs;
        float speed;
        bool paused;
        std::vector<int32_t> remaining; // after each frame; the last one is the first done
    };
    const TCase cases[] = {
        {"0 is done in the first frame of at least 1 ms", 0, 1, 1.0f, false, {-1}},
        {"0 still waits after frames under 1 ms", 0, 1, 0.5f, false, {0, 0, 0}},
        {"16 at 16.5 ms frames", 16, 33, 0.5f, false, {0, -16}},
        {"100 at 16.7 ms frames: done in the sixth", 100, 167, 0.1f, false, {83, 66, 49, 32, 15, -1}},
        {"paused, it never runs out", 0, 16, 1.0f, true, {0, 0, 0, 0}},
        {"negative: done at once", -5, 16, 1.0f, false, {-21}},
    };
    for (const TCase& c : cases) {
        GameSpeed = c.speed;
        GamePaused = c.paused;
        const auto timer = TCountdownTimer::Create(c.start);
        for (size_t frame = 0; frame < c.remaining.size(); ++frame) {
            Frame(c.realMs);
            timer->Update();
            EXPECT_EQ(timer->remaining, c.remaining[frame]) << c.what << ", frame " << frame + 1;
            const bool waiting = timer->remaining >= 0;
            EXPECT_EQ(timer->IsWaiting(), waiting) << c.what << ", frame " << frame + 1;
            EXPECT_EQ(timer->done, !waiting) << c.what;
        }
    }
}

TEST_F(LevelTimers, CountsHoldWhileMoreThanTheThresholdAreLeft) {
    struct TCase {
        int32_t threshold;
        int count;
        bool waiting;
    };
    const TCase cases[] = {
        {0, 0, false}, {0, 1, true}, {3, 2, false}, {3, 3, false}, {3, 4, true}, {-1, 0, true},
    };
    for (const TCase& c : cases) {
        ClearWorld();
        for (int i = 0; i < c.count; ++i) {
            EnemyList.AddLast(StandIn<TEnemy>());
            BoniList.AddLast(StandIn<TBoni>());
        }
        const auto enemies = TEnemyCountTimer::Create(c.threshold);
        const auto pickups = TBoniCountTimer::Create(c.threshold);
        enemies->Update();
        pickups->Update();
        EXPECT_EQ(enemies->IsWaiting(), c.waiting) << c.threshold << " of " << c.count;
        EXPECT_EQ(pickups->IsWaiting(), c.waiting) << c.threshold << " of " << c.count;
        EXPECT_EQ(enemies->done, !c.waiting);
        EXPECT_EQ(pickups->done, !c.waiting);
    }

    // done follows the last answer, also back to false.
    ClearWorld();
    const auto timer = TEnemyCountTimer::Create(0);
    EXPECT_FALSE(timer->IsWaiting());
    EXPECT_TRUE(timer->done);
    EnemyList.AddLast(StandIn<TEnemy>());
    EXPECT_TRUE(timer->IsWaiting());
    EXPECT_FALSE(timer->done);
}

TEST_F(LevelTimers, KeyHitWaitsForTheHeldControlOfAnyPlayer) {
    struct TIndexCase {
        int32_t index;
        uint8_t control;
    };
    const TIndexCase indices[] = {{0, 0}, {3, 3}, {5, 5}, {6, 4}, {9, 4}, {256, 4}, {-1, 4}, {-252, 4}};
    for (const TIndexCase& c : indices)
        EXPECT_EQ(TKeyHitTimer::Create(c.index)->control, c.control) << c.index;

    const auto timer = TKeyHitTimer::Create(9);
    EXPECT_TRUE(timer->IsWaiting()) << "no players";
    const auto first = AddPlayer("One");
    const auto second = AddPlayer("Two");
    first->controls[CONTROL_SEC_FIRE] = true;
    EXPECT_TRUE(timer->IsWaiting());
    second->dead = true;
    second->controls[CONTROL_PRIM_FIRE] = true;
    EXPECT_FALSE(timer->IsWaiting()) << "a dead pilot's key counts too";
    EXPECT_TRUE(timer->done);
    // Held, not pressed: it answers the same in every frame.
    EXPECT_FALSE(timer->IsWaiting());
    second->controls[CONTROL_PRIM_FIRE] = false;
    EXPECT_TRUE(timer->IsWaiting());
}

TEST_F(LevelTimers, MouseHitConsumesTheClicksWhenAsked) {
    const auto timer = TMouseHitTimer::Create();
    EXPECT_TRUE(timer->IsWaiting());
    HeadlessMouseButton(MOUSE_RIGHT, true);
    HeadlessMouseButton(MOUSE_RIGHT, false);
    EXPECT_TRUE(timer->IsWaiting()) << "only the left button";
    HeadlessMouseButton(MOUSE_LEFT, true);
    HeadlessMouseButton(MOUSE_LEFT, false);
    EXPECT_FALSE(timer->IsWaiting());
    EXPECT_TRUE(timer->done);
    EXPECT_TRUE(timer->IsWaiting()) << "the click was used up";
}

// The level asks its timers in order and stops at the first that waits: a click made while
// the countdown in front still runs is kept until the mouse timer is asked.
TEST_F(LevelTimers, TimersBehindAWaitingOneAreNotAsked) {
    const TLevelPtr level = Script("timer_countdown(40)\ntimer_mousehit()\nwaittimer()\nmessage(go)\n");
    ASSERT_TRUE(Step(*level));
    HeadlessMouseButton(MOUSE_LEFT, true);
    HeadlessMouseButton(MOUSE_LEFT, false);
    int frames = 0;
    while (level->messages.empty() && frames < 50) {
        ASSERT_TRUE(Step(*level));
        ++frames;
    }
    EXPECT_EQ(frames, 3); // 40 - 3 * 16 < 0
}

// Both must hold in the same frame: a key held only while the countdown still ran does not
// count later.
TEST_F(LevelTimers, KeyHitAndCountdownTogether) {
    const auto player = AddPlayer("Zed");
    const TLevelPtr level = Script("timer_keyhit(0)\ntimer_countdown(100)\nwaittimer()\nmessage(go)\n");
    ASSERT_TRUE(Step(*level));
    ASSERT_EQ(level->activeTimers.size(), 2u);
    int resumed = 0;
    for (int frame = 2; frame <= 30 && !resumed; ++frame) {
        player->controls[CONTROL_LEFT] = frame <= 4 || frame == 12;
        ASSERT_TRUE(Step(*level));
        // Once both are through, the key wait's own countdown replaces them.
        if (level->activeTimers.size() != 2) resumed = frame;
    }
    // The countdown of 100 runs out in frame 8 (7 updates of 16 ms); the key is held
    // again only in frame 12.
    EXPECT_EQ(resumed, 12);
    EXPECT_TRUE(level->messages.empty());
}

} // namespace
