// AI commands: parsing, the duration and fire rules, each kind's steering, the order in
// which an enemy runs its list, and the hand-over when the list is replaced.
#include "EnemyFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using KICommand = EnemyFixture;

// Copies the enemy's control flags into a vector so a whole set can be compared in one check; the
// tests compare it with six false values.
std::vector<bool> Controls(const TEnemy& enemy) {
    return std::vector<bool>(std::begin(enemy.controls), std::end(enemy.controls));
}

// The first field picks the kind and must match exactly. Letter case counts, surrounding spaces
// break the match, and words that are no kind ("Jump", "", ",") give null. Extra fields such as
// "A,3000" are allowed.
TEST_F(KICommand, KindsAreMatchedExactly) {
    struct TCase {
        const char* line;
        const std::type_info* kind; // null: no command
    };
    const TCase cases[] = {
        {"A", &typeid(TKITrackPlayer)},
        {"A,3000", &typeid(TKITrackPlayer)},
        {"B,2000", &typeid(TKIWander)},
        {"C", &typeid(TKIHold)},
        {"D,50,50", &typeid(TKIMoveTo)},
        {"E,1,2,3", &typeid(TKIJump)},
        {"F,Data\\KIScripts\\Diver.txt", &typeid(TKILoadScript)},
        {"Firemode,2", &typeid(TKIFiremode)},
        {"Delete", &typeid(TKIDelete)},
        {"Asteroid", &typeid(TKIAsteroid)},
        {"Kamikaze", &typeid(TKIKamikaze)},
        {"PassingBy,50", &typeid(TKIPassingBy)},
        {"a,1000", nullptr},
        {"firemode,2", nullptr},
        {"KAMIKAZE", nullptr},
        {" A", nullptr},
        {"A ", nullptr},
        {"", nullptr},
        {",", nullptr},
        {"Jump", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        const TKICommandPtr command = ParseKICommand(c.line);
        if (!c.kind) {
            EXPECT_EQ(command, nullptr);
            continue;
        }
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(KindOf(*command), *c.kind);
    }

    // Lines that make nothing leave the list as it was.
    TEnemy enemy;
    // AddKICommand skips lines that make no command, so 12 of the 20 lines land. Each command's
    // link is its own index in the list.
    for (const TCase& c : cases) enemy.AddKICommand(c.line);
    EXPECT_EQ(enemy.kiCommands.size(), 12u);
    for (std::size_t i = 0; i < enemy.kiCommands.size(); ++i) EXPECT_EQ(enemy.kiCommands[i]->link, i);
}

// The first game millisecond at which the command reported finished, running it every
// frame of ms from the current time for at most limit ms; -1 when it never did.
int64_t FinishTime(TKICommand& command, TEnemy& enemy, int64_t limit, int ms = 100) {
    // Runs one step per ms-long frame, so the first Execute happens at the current time plus 100
    // by default. A duration of 3000 therefore finishes no earlier than 3100.
    const int64_t end = GameTime + limit;
    while (GameTime < end) {
        HeadlessAdvanceClock(ms);
        UpdateGameClock();
        if (command.Execute(enemy)) return GameTime;
    }
    return -1;
}

// A duration counts from a command's first run. No duration, or -1, never finishes. 0 and other
// negatives finish on the second run: started at 100, done at 200. 3000 finishes at 3100 to 3200.
TEST_F(KICommand, DurationRule) {
    struct TCase {
        const char* line;
        bool finishes; // within a minute, first run at 100 ms
        int64_t earliest, latest;
    };
    const TCase cases[] = {
        {"A", false, 0, 0},
        {"B", false, 0, 0},
        {"C", false, 0, 0},
        {"C,-1", false, 0, 0},
        {"A,3000", true, 3100, 3200},
        {"B,3000", true, 3100, 3200},
        {"C,3000", true, 3100, 3200},
        {"C,0", true, 200, 200},
        {"C,-500", true, 200, 200},
        {"C,2147483647", false, 0, 0},  // as late as 32 bits allow, not wrapped into the past
        {"C,99999999999", false, 0, 0}, // wraps to about two weeks as a number
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        ResetGameClock();
        TEnemy enemy;
        const TKICommandPtr command = ParseKICommand(c.line);
        ASSERT_NE(command, nullptr);
        const int64_t first = FinishTime(*command, enemy, 60000);
        if (!c.finishes) {
            EXPECT_EQ(first, -1);
            continue;
        }
        EXPECT_GE(first, c.earliest);
        EXPECT_LE(first, c.latest);
        // Reached again, the command takes its whole time once more.
        const int64_t second = FinishTime(*command, enemy, 60000);
        // Reached again, the timer restarts, so the second span about equals the first, within one
        // 100 ms frame either way.
        EXPECT_GE(second - first, first - 100);
        EXPECT_LE(second - first, first + 100);
    }
}

// A,2000 and B,2000 repeat as a list. Each change of current command is recorded with its time.
// The order must alternate starting with A. From the third switch on, each interval is at least
// 2000 ms and at most three 16 ms frames more.
TEST_F(KICommand, TrackAndWanderAlternateEveryTwoSeconds) {
    AddPlayer(400, 700);
    const TEnemyPtr enemy = AddEnemy(400, 100, {"A,2000", "B,2000"});
    std::vector<std::string> order;
    std::vector<int64_t> switches;
    const TKICommand* last = nullptr;
    while (GameTime < 20000) {
        Frame();
        enemy->Update();
        const TKICommand* now = enemy->currentCommand.get();
        if (now == last) continue;
        order.push_back(typeid(*now) == typeid(TKITrackPlayer) ? "A" : "B");
        switches.push_back(GameTime);
        last = now;
    }
    ASSERT_GE(order.size(), 9u);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i % 2 == 0 ? "A" : "B") << i;
    for (std::size_t i = 2; i < switches.size(); ++i) {
        EXPECT_GE(switches[i] - switches[i - 1], 2000) << i;
        EXPECT_LE(switches[i] - switches[i - 1], 2000 + 3 * 16) << i;
    }
}

// Parameters are percents of the 864 by 768 area. 50,50 gives 432,384. A missing y gives 0. -10
// gives -86, the -86.4 cut towards zero. Non-numbers read as 0, and a third field is ignored.
TEST_F(KICommand, MoveToParsesPercentOfThePlayArea) {
    struct TCase {
        const char* line;
        int32_t x, y;
    };
    const TCase cases[] = {
        {"D,50,50", 432, 384}, {"D,50", 432, 0}, {"D,0,100", 0, 768},       {"D,-10,50", -86, 384},
        {"D,x,y", 0, 0},       {"D,,", 0, 0},    {"D,100,100,7", 864, 768},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto command = std::dynamic_pointer_cast<TKIMoveTo>(ParseKICommand(c.line));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->targetX, c.x);
        EXPECT_EQ(command->targetY, c.y);
    }

    // Without parameters: a random point of the upper screen, a new one per command.
    bool differ = false;
    int32_t firstX = -1;
    // 50 bare "D" commands are expected to hold at least one differing x, which shows each parse
    // draws its own point.
    for (int i = 0; i < 50; ++i) {
        const auto command = std::dynamic_pointer_cast<TKIMoveTo>(ParseKICommand("D"));
        ASSERT_NE(command, nullptr);
        EXPECT_GE(command->targetX, 0);
        EXPECT_LE(command->targetX, 864);
        EXPECT_GE(command->targetY, 0);
        EXPECT_LE(command->targetY, 300);
        if (i == 0) firstX = command->targetX;
        differ = differ || command->targetX != firstX;
    }
    EXPECT_TRUE(differ);
}

TEST_F(KICommand, MoveToFinishesWithinTwentyPixels) {
    // The starts lie left, right, above and level with the target, so each steering direction is
    // exercised.
    const float starts[][2] = {{100, 100}, {800, 700}, {432, -100}, {0, 384}};
    for (const auto& start : starts) {
        SCOPED_TRACE(std::to_string(start[0]) + ", " + std::to_string(start[1]));
        EnemyList.Clear();
        const TEnemyPtr enemy = AddEnemy(start[0], start[1], {"D,50,50", "C"});
        const TKICommand* hold = enemy->kiCommands[1].get();
        float lastX = 0, lastY = 0; // where it stood when it ran D for the last time
        int frames = 0;
        // Each frame may run D; the loop stops once control passes to the C that follows it, or
        // after 1000 frames.
        while (frames < 1000 && enemy->currentCommand.get() != hold) {
            lastX = enemy->x;
            lastY = enemy->y;
            Frame();
            enemy->Update();
            ++frames;
            // D heads for the point, sideways with a dead zone of 20 pixels.
            EXPECT_EQ(enemy->controls[CONTROL_LEFT], lastX > 452) << frames;
            EXPECT_EQ(enemy->controls[CONTROL_RIGHT], lastX < 412) << frames;
            EXPECT_EQ(enemy->controls[CONTROL_DOWN], lastY < 384) << frames;
        }
        ASSERT_LT(frames, 1000);
        // The last position at which D ran lies within 20 pixels of 432,384, which is where D
        // finished.
        EXPECT_LE(std::hypot(lastX - 432, lastY - 384), 20);
    }
}

// Firemode sets the mode and finishes in its frame with no control held; C then applies the fire
// rule. Mode 1 gives primary fire and 2 gives secondary, 0 and 3 give neither, and 258 acts as 2
// (258 - 256). The enemy is at x 400. A player at 301 (99 pixels off) is in reach; one at 500 (100
// off) is not.
TEST_F(KICommand, FireModeChoosesTheFireControl) {
    struct TCase {
        const char* line;
        float playerX;
        bool prim, sec;
    };
    const TCase cases[] = {
        {"Firemode,0", 420, false, false},  {"Firemode,1", 420, true, false},
        {"Firemode,2", 420, false, true},   {"Firemode,3", 420, false, false},
        {"Firemode,258", 420, false, true}, {"Firemode,1", 500, false, false},
        {"Firemode,1", 301, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " player at " + std::to_string(c.playerX));
        PlayerList.Clear();
        EnemyList.Clear();
        AddPlayer(c.playerX, 700);
        const TEnemyPtr enemy = AddEnemy(400, 100, {c.line, "C"});
        Frame();
        enemy->Update(); // Firemode: sets the mode, finishes
        EXPECT_EQ(Controls(*enemy), std::vector<bool>(6, false));
        Frame();
        enemy->Update(); // C: the fire rule
        EXPECT_EQ(enemy->controls[CONTROL_PRIM_FIRE], c.prim);
        EXPECT_EQ(enemy->controls[CONTROL_SEC_FIRE], c.sec);
    }
}

// A fires at its own target (the last player when it was made); the others at every
// player in reach, dead or alive.
TEST_F(KICommand, FireRuleTargets) {
    struct TCase {
        const char* line;
        bool nearDead;
        bool fires;
    };
    const TCase cases[] = {
        {"A", false, false}, {"B", false, true},      {"C", false, true},
        {"C", true, true},   {"D,50,10", true, true},
    };
    // A bare TEnemy, not in the world list, runs a single Execute. The near player at x 400 is the
    // one in reach; the other at 800 is not. A targets the last player added, the one at 800, so
    // it holds fire.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        PlayerList.Clear();
        AddPlayer(400, 700, c.nearDead);
        AddPlayer(800, 700);
        TEnemy enemy;
        enemy.x = 400;
        enemy.y = 100;
        const TKICommandPtr command = ParseKICommand(c.line);
        Frame();
        command->Execute(enemy);
        EXPECT_EQ(enemy.controls[CONTROL_PRIM_FIRE], c.fires);
    }
}

// Of one dead and two living players, the command picks the living one at 500, directly below. It
// sets collides, and on this first frame no steering control is held.
TEST_F(KICommand, KamikazeDivesAtALivingPlayerSwinging) {
    AddPlayer(100, 700, true);
    const TPlayerPtr living = AddPlayer(500, 700);
    AddPlayer(900, 700);
    const TEnemyPtr enemy = AddEnemy(500, 0, {"Kamikaze"});
    const auto command = std::dynamic_pointer_cast<TKIKamikaze>(enemy->kiCommands[0]);
    ASSERT_NE(command, nullptr);

    Frame();
    enemy->Update();
    EXPECT_EQ(command->target, living);
    EXPECT_TRUE(enemy->collides);
    EXPECT_FALSE(enemy->controls[CONTROL_LEFT] || enemy->controls[CONTROL_RIGHT] ||
                 enemy->controls[CONTROL_DOWN]);

    // Held above the target, it swings right for the first half second, left for the second.
    bool right = false, left = false;
    // The enemy is put back above the target every frame, so only the swing decides left and
    // right. Down is always held.
    for (int frame = 0; frame < 50; ++frame) {
        enemy->x = 500;
        enemy->y = 0;
        Frame(20);
        enemy->Update();
        // Swing time: the first Frame() took 16 ms and each later one 20 ms. At frame 11, t is
        // 0.256 and wobble is about 200, so right is held. Near t of 0.75 it is about -200, so
        // left is held. Wobble between the limits of 40 and 60 is not checked.
        const float t = static_cast<float>(frame + 1) * 0.02f + 0.016f; // seconds of swing
        const double wobble = 200 * std::sin(t * 2 * 3.14159265358979);
        SCOPED_TRACE(t);
        EXPECT_TRUE(enemy->controls[CONTROL_DOWN]);
        if (wobble > 60) {
            EXPECT_TRUE(enemy->controls[CONTROL_RIGHT]);
        }
        if (wobble < -60) {
            EXPECT_TRUE(enemy->controls[CONTROL_LEFT]);
        }
        if (std::fabs(wobble) < 40) {
            EXPECT_FALSE(enemy->controls[CONTROL_LEFT] || enemy->controls[CONTROL_RIGHT]);
        }
        right = right || (enemy->controls[CONTROL_RIGHT] && t < 0.5f);
        left = left || (enemy->controls[CONTROL_LEFT] && t > 0.5f);
    }
    EXPECT_TRUE(right);
    EXPECT_TRUE(left);

    // Below the bottom edge (868, see the asteroid cases) the kamikaze is removed on its next
    // update.
    enemy->y = 869;
    Frame();
    enemy->Update();
    EXPECT_FALSE(EnemyList.Contains(enemy));
}

// With only dead players, no target is picked and no control is held for 60 frames, though
// collides is already set.
TEST_F(KICommand, KamikazeWithOnlyDeadPlayersWaits) {
    AddPlayer(300, 700, true);
    const TEnemyPtr enemy = AddEnemy(500, 100, {"Kamikaze"});
    const auto command = std::dynamic_pointer_cast<TKIKamikaze>(enemy->kiCommands[0]);
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        enemy->Update();
        EXPECT_EQ(command->target, nullptr);
        EXPECT_EQ(Controls(*enemy), std::vector<bool>(6, false));
    }
    EXPECT_TRUE(enemy->collides);
}

// An asteroid is removed once x < -100, x > 1124 or y > 868; the half-pixel cases pin each limit.
// Far above the screen it stays, since there is no upper limit.
TEST_F(KICommand, AsteroidLeavesBeyondTheEdges) {
    struct TCase {
        float x, y;
        bool removed;
    };
    const TCase cases[] = {
        {-100, 300, false}, {-100.5f, 300, true}, {1124, 300, false},  {1124.5f, 300, true},
        {500, 868, false},  {500, 868.5f, true},  {500, -5000, false},
    };
    GamePaused = true; // no drift: the test is where it stands
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const TEnemyPtr enemy = AddEnemy(c.x, c.y, {"Asteroid"});
        Frame();
        enemy->Update();
        EXPECT_TRUE(enemy->isAsteroid);
        EXPECT_EQ(EnemyList.Contains(enemy), !c.removed);
        EnemyList.Clear();
    }
    GamePaused = false;

    // It drifts downwards, at most 20 degrees off, at the type's top speeds, whatever its
    // own speed does.
    const TEnemyPtr enemy = AddEnemy(500, 0, {"Asteroid"});
    enemy->speedMaxX = 100;
    enemy->speedMaxY = 150;
    Frame(500);
    enemy->Update();
    // After 500 ms at speedMaxY 150 it falls at most 75 and at least 75·cos 20°, about 70.5. It
    // moves sideways at most 50·sin 20°, about 17.1, using speedMaxX 100.
    EXPECT_GE(enemy->y, 150 * 0.5 * std::cos(20 * 3.14159265 / 180) - 0.01);
    EXPECT_LE(enemy->y, 75.01);
    EXPECT_LE(std::fabs(enemy->x - 500), 100 * 0.5 * std::sin(20 * 3.14159265 / 180) + 0.01);
    Run(*enemy, 20000);
    EXPECT_FALSE(EnemyList.Contains(enemy));
}

// The parameter is a percent of speedMaxY, and its sign picks the side. A positive value enters at
// the top (-100) flying down; a negative one enters at the bottom (868) flying up. With no
// parameter or NaN, the side is random and the speed is 0.8 to 1 of 200, that is 160 to 200. Each
// case runs under five seeds.
TEST_F(KICommand, PassingByCrossesTheScreen) {
    struct TCase {
        const char* line;
        float startY;     // where it enters; 0: either edge
        float speedShare; // of speedMaxY; 0: random 0.8 .. 1
    };
    const TCase cases[] = {
        {"PassingBy,50", -100, 0.5f}, {"PassingBy,-50", 868, 0.5f}, {"PassingBy,100", -100, 1.0f},
        {"PassingBy", 0, 0},          {"PassingBy,nan", 0, 0},
    };
    for (const TCase& c : cases) {
        for (int32_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::string(c.line) + " seed " + std::to_string(seed));
            SeedRnd(seed);
            EnemyList.Clear();
            const TEnemyPtr enemy = AddEnemy(400, 300, {c.line});
            const auto command = std::dynamic_pointer_cast<TKIPassingBy>(enemy->kiCommands[0]);
            enemy->speedMaxY = 200;
            // Paused for the first frame so the enemy stays at its entry point and the check sees
            // exactly -100 or 868.
            GamePaused = true;
            Frame();
            enemy->Update();
            GamePaused = false;
            if (c.startY != 0) {
                EXPECT_EQ(enemy->y, c.startY);
                EXPECT_FLOAT_EQ(command->speed, c.speedShare * 200);
            } else {
                EXPECT_TRUE(enemy->y == -100 || enemy->y == 868);
                EXPECT_GE(command->speed, 160);
                EXPECT_LE(command->speed, 200);
                // Entering at the top it flies down, at the bottom up, a little slanted.
                const bool down = enemy->y < 0;
                EXPECT_EQ(down, command->heading > 90);
                EXPECT_LE(std::fabs(command->heading - (down ? 180.0f : 0.0f)), 10);
            }
            const float startY = enemy->y;
            Frame();
            enemy->Update();
            // One frame later it has moved away from the edge it entered by: down from the top, up
            // from the bottom.
            EXPECT_EQ(enemy->y > startY, startY < 0);
            Run(*enemy, 20000);
            EXPECT_FALSE(EnemyList.Contains(enemy));
        }
    }
}

// Each frame runs one command and the list wraps after its last. Frame 1 sets 0, E leaves 0, then
// come 2 and 1, and frame 5 starts over with 0.
TEST_F(KICommand, TheListRepeatsOneCommandAFrame) {
    const TEnemyPtr enemy = AddEnemy(400, 100, {"Firemode,0", "E,1,2", "Firemode,2", "Firemode,1"});
    std::vector<int> modes;
    for (int frame = 0; frame < 8; ++frame) {
        Frame();
        enemy->Update();
        modes.push_back(enemy->fireMode);
    }
    // E finishes at once and hands over to the command after it.
    EXPECT_EQ(modes, (std::vector<int>{0, 0, 2, 1, 0, 0, 2, 1}));
}

// With an empty list no command is chosen and no control is held. The speed still decays by a
// factor of 1.1 per update: 50 becomes 50/1.1.
TEST_F(KICommand, EmptyListSkipsTheAI) {
    const TEnemyPtr enemy = AddEnemy(400, 100);
    enemy->speedX = 50;
    Frame();
    enemy->Update();
    EXPECT_EQ(enemy->currentCommand, nullptr);
    EXPECT_EQ(Controls(*enemy), std::vector<bool>(6, false));
    EXPECT_FLOAT_EQ(enemy->speedX, 50 / 1.1f);
}

TEST_F(KICommand, ReplacedListTakesOverWhenTheRunningCommandFinishes) {
    // A command given before the first frame is the one the enemy starts with.
    const TEnemyPtr fresh = AddEnemy(400, 100, {"Firemode,0"});
    fresh->SetSingleKICommand("Firemode,2");
    Frame();
    fresh->Update();
    EXPECT_EQ(fresh->fireMode, 2);

    // A running command goes on to its end; then the first of the new list follows.
    const TEnemyPtr timed = AddEnemy(400, 100, {"C,1000", "Firemode,0"});
    Frame();
    timed->Update();
    const TKICommandPtr hold = timed->currentCommand;
    timed->SetSingleKICommand("Firemode,2");
    // The fire mode starts at 1, so seeing 1 every frame shows the old hold still runs after the
    // list was replaced.
    while (timed->currentCommand == hold && GameTime < 5000) {
        Frame();
        timed->Update();
        EXPECT_EQ(timed->fireMode, 1);
    }
    // C,1000 started on the first frame, so it ends after 1000 ms, within one frame of that.
    EXPECT_GE(GameTime, 1000);
    EXPECT_LT(GameTime, 1100);
    Frame();
    timed->Update();
    EXPECT_EQ(timed->fireMode, 2);

    // One that never finishes is never replaced.
    const TEnemyPtr endless = AddEnemy(400, 100, {"C"});
    Frame();
    endless->Update();
    endless->SetSingleKICommand("Firemode,2");
    // For 5000 ms the endless C keeps running, so the Firemode,2 never starts and the mode stays
    // 1.
    Run(*endless, 5000);
    EXPECT_EQ(endless->fireMode, 1);
}

TEST_F(KICommand, LoadScriptReplacesTheList) {
    TTempFolder folder;
    folder.Write("Data/KIScripts/Self.txt", "Firemode,2\r\nF,Data\\KIScripts\\Self.txt\r\n");
    // Next.txt's empty and unknown lines make no command, leaving Firemode,0 and C.
    folder.Write("Data/KIScripts/Next.txt", "\r\nFiremode,0\r\nunknown\r\nC\r\n");

    // A script that loads itself reads itself once a round, never more within a frame.
    const TEnemyPtr looping = AddEnemy(400, 100, {"F,Data\\KIScripts\\Self.txt"});
    std::vector<int> modes;
    for (int frame = 0; frame < 6; ++frame) {
        // Reset each frame, so 1 marks a frame spent loading the script and 2 marks one that ran
        // its Firemode,2.
        looping->fireMode = 1;
        Frame();
        looping->Update();
        modes.push_back(looping->fireMode);
        EXPECT_EQ(looping->kiCommands.size(), 2u);
    }
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 1, 2, 1, 2}));

    // Loading replaces the whole list, so the Firemode,2 written after F never runs. After three
    // frames the enemy has set mode 0 and is holding in C.
    const TEnemyPtr loading = AddEnemy(400, 100, {"F,Data\\KIScripts\\Next.txt", "Firemode,2"});
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        loading->Update();
    }
    EXPECT_EQ(loading->kiCommands.size(), 2u);
    EXPECT_EQ(loading->fireMode, 0);
    EXPECT_EQ(KindOf(*loading->currentCommand), typeid(TKIHold));

    // A missing script is logged, leaves the enemy with no commands and no current command, and
    // keeps its fire mode.
    const TEnemyPtr missing = AddEnemy(400, 100, {"F,Data\\KIScripts\\Gone.txt", "Firemode,2"});
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        missing->Update();
    }
    EXPECT_TRUE(Logged("Pfad Data\\KIScripts\\Gone.txt does not exist"));
    EXPECT_TRUE(missing->kiCommands.empty());
    EXPECT_EQ(missing->currentCommand, nullptr);
    EXPECT_EQ(missing->fireMode, 1);
}

// Delete removes the enemy within one Tick. There is no bonus even at a bonus chance of 1, and no
// log, so the explosion is never looked up.
TEST_F(KICommand, DeleteRemovesWithoutExplosionOrBonus) {
    const TEnemyPtr enemy = AddEnemy(400, 100, {"Delete"});
    enemy->boniChance = 1;
    enemy->explosion = "Explosion1";
    Frame();
    enemy->Tick();
    EXPECT_FALSE(EnemyList.Contains(enemy));
    EXPECT_TRUE(BoniList.Empty());
    EXPECT_TRUE(log.empty()); // not even an attempt to find the explosion
}

// Lines players may write: whatever they say, the enemy goes on flying (or leaves) with
// a position that is a number.
TEST_F(KICommand, BadLinesKeepTheEnemySane) {
    AddPlayer(400, 700);
    const char* lines[] = {"",
                           ",",
                           "D,",
                           "D,,",
                           "A,abc",
                           "B,-7",
                           "PassingBy,inf",
                           "PassingBy,1e39",
                           "PassingBy,-0",
                           "Firemode,-1",
                           "F,",
                           "F,Data",
                           "E,x,y",
                           "D,99999999999,-99999999999",
                           "C,$7FFFFFFF",
                           "A,%101"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EnemyList.Clear();
        // Each bad line is followed by D,50,10, so the enemy keeps something to do after it. Up to
        // 300 ticks follow, and the checks stop once the enemy has left the list.
        const TEnemyPtr enemy = AddEnemy(400, 100, {line, "D,50,10"});
        for (int frame = 0; frame < 300 && EnemyList.Contains(enemy); ++frame) {
            Frame();
            enemy->Tick();
            if (!EnemyList.Contains(enemy)) break;
            EXPECT_TRUE(std::isfinite(enemy->x) && std::isfinite(enemy->y));
        }
    }
}

} // namespace
