// Bonus types, the weighted drop, pickups in flight and what a pickup gives.
#include "combat/Bonus.h"

#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "level/Enemy.h"
#include "platform/Backend.h"
#include "platform/ImageFiles.h"
#include "platform/Random.h"
#include "play/Player.h"

#include "combat/EquipmentFixtures.h"
#include "combat/FrameFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

class BonusTest : public testing::Test {
protected:
    // Scale is forced to 1 so that positions and picture sizes are window pixels; the scale saved
    // here is restored in TearDown.
    void SetUp() override {
        ASSERT_TRUE(OpenGraphics(1024, 768, 0, 0));
        savedScale[0] = ScaleX;
        savedScale[1] = ScaleY;
        savedScale[2] = ScaleAvg;
        ScaleX = ScaleY = ScaleAvg = 1;
        GameSpeed = 1;
        GamePaused = false;
        ResetGameClock();
        // The pickup and player lists are global and would carry over from an earlier test.
        BoniList.Clear();
        PlayerList.Clear();
    }
    void TearDown() override {
        BoniList.Clear();
        PlayerList.Clear();
        ClearBonusTypes();
        GameSpeed = 1;
        ScaleX = savedScale[0];
        ScaleY = savedScale[1];
        ScaleAvg = savedScale[2];
        CloseGraphics();
    }
    static void Frame(int ms) {
        // The headless clock moves first and UpdateGameClock then turns that step into this
        // frame's game time.
        HeadlessAdvanceClock(ms);
        UpdateGameClock();
    }
    // The game's table, built in an empty folder: every picture is missing.
    void BuildWithoutPictures() {
        TLogCapture quiet;
        BuildBonusTypes();
    }
    static std::shared_ptr<TPlayer> AddPlayer(float x, float y) {
        auto player = std::make_shared<TPlayer>();
        player->x = x;
        player->y = y;
        PlayerList.AddLast(player);
        return player;
    }
    // A pickup standing still at (x, y) with a fixed spin.
    static TBoniPtr Still(const std::string& name, float x, float y) {
        TBoniPtr boni = TBoniInfo::Spawn(x, y, 0, 0, name);
        if (boni) boni->Spin = 50;
        return boni;
    }
    static int Red(const TPixels& screen, int x, int y) {
        // Reads the red channel of a pixel, with rows 1024 pixels wide as the buffer of the
        // 1024×768 mode.
        return screen.rgba[(std::size_t(y) * 1024 + x) * 4];
    }

    TTempFolder folder;
    float savedScale[3] = {1, 1, 1};
};

TEST_F(BonusTest, TableIsBuiltInOrderAndRebuiltFromScratch) {
    WritePicture(folder, "Gfx\\Boni\\Feuerrate.png", 6, 4, 200, 10, 10);
    TLogCapture log;
    BuildBonusTypes();
    // Building twice still yields 20 types, so a build clears the table before filling it.
    BuildBonusTypes();

    ASSERT_EQ(BonusTypeList.size(), 20u);
    EXPECT_EQ(BonusWeightTotal, 811);
    const std::vector<std::string> firstNames = {"RapidFire", "Fire", "Freezer", "DoubleDamage", "Panzer"};
    for (std::size_t i = 0; i < firstNames.size(); ++i) EXPECT_EQ(BonusTypeList[i]->Name, firstNames[i]);
    EXPECT_EQ(BonusTypeList.back()->Name, "Fasttime");

    // Descriptions keep their 8-bit letters.
    EXPECT_EQ(TBoniInfo::Find("Panzer")->Description, "Sch\xFCtzt das Schiff");
    EXPECT_EQ(TBoniInfo::Find("Xp5x")->Description, "F\xFCnffach so viel XP");
    EXPECT_EQ(TBoniInfo::Find("Fasttime")->Description, "H\xF6here Spielegeschwindigkeit");

    // Timer ids 0, 5, 9, 17 and 18 belong to no type; the others to exactly one.
    std::map<int, int> ids;
    for (const TBoniInfoPtr& info : BonusTypeList) ++ids[info->Id];
    for (int id = 0; id < 25; ++id) {
        const bool free = id == 0 || id == 5 || id == 9 || id == 17 || id == 18;
        EXPECT_EQ(ids[id], free ? 0 : 1) << "id " << id;
    }

    const TImagePtr& picture = BonusTypeList[0]->Image;
    ASSERT_NE(picture, nullptr);
    float hx = 0, hy = 0;
    // The 6×4 picture gets its handle at its centre, (3, 2).
    GetImageHandle(picture, hx, hy);
    EXPECT_EQ(hx, 3);
    EXPECT_EQ(hy, 2);
    EXPECT_EQ(BonusTypeList[1]->Image, nullptr);
    // Fire has no file in the folder, so its image is null and its path appears in the log.
    EXPECT_TRUE(log.Contains("Gfx\\Boni\\Fire.png"));
}

TEST_F(BonusTest, WeightedDrawOverEveryR) {
    BuildWithoutPictures();
    const auto name = [](const TBoniInfoPtr& info) { return info ? info->Name : std::string("(none)"); };
    EXPECT_EQ(name(TBoniInfo::Pick(0)), "RapidFire");
    EXPECT_EQ(name(TBoniInfo::Pick(BonusWeightTotal)), "Fasttime");
    // Pick maps r from 0 to BonusWeightTotal inclusive onto types; one above the total draws
    // nothing.
    EXPECT_EQ(TBoniInfo::Pick(BonusWeightTotal + 1), nullptr);

    std::map<std::string, int> drawn;
    // Every r in the range is drawn once, so each type's count equals its weight, except that the
    // first also takes r = 0.
    for (int32_t r = 0; r <= BonusWeightTotal; ++r) {
        const TBoniInfoPtr info = TBoniInfo::Pick(r);
        ASSERT_NE(info, nullptr) << r;
        ++drawn[info->Name];
    }
    EXPECT_EQ(drawn["RapidFire"], 51); // r = 0 counts for the first type too
    EXPECT_EQ(drawn["Credits 100"], 1);
    for (std::size_t i = 1; i < BonusTypeList.size(); ++i)
        EXPECT_EQ(drawn[BonusTypeList[i]->Name], BonusTypeList[i]->Weight) << BonusTypeList[i]->Name;
}

TEST_F(BonusTest, SpawnUsesWhatItIsGivenAndDrawsTheRest) {
    BuildWithoutPictures();
    CreateBonusType("Twin", "first", "", 1, 0);
    // Two types share a name; the case below expects the later one, "last".
    CreateBonusType("Twin", "last", "", 2, 0);
    struct TCase {
        const char* name;
        float angle, speed;
        const char* expected; // type name; null: no pickup
        const char* description = nullptr;
    };
    const TCase cases[] = {
        {"Credits 100", 30, 70, "Credits 100"}, {"Fire", -1, -1, "Fire"}, {"", -1, 60, ""},
        {"Twin", 0, 0, "Twin", "last"},         {"fire", 0, 0, nullptr}, // names are compared exactly
        {"Nothing", -1, -1, nullptr},
    };
    for (const TCase& c : cases) {
        BoniList.Clear();
        const TBoniPtr boni = TBoniInfo::Spawn(120, 340, c.angle, c.speed, c.name);
        if (!c.expected) {
            EXPECT_EQ(boni, nullptr) << c.name;
            EXPECT_TRUE(BoniList.Empty()) << c.name;
            continue;
        }
        ASSERT_NE(boni, nullptr) << c.name;
        EXPECT_EQ(BoniList.First(), boni);
        ASSERT_NE(boni->Info, nullptr);
        if (*c.expected) {
            EXPECT_EQ(boni->Info->Name, c.expected);
        }
        if (c.description) {
            EXPECT_EQ(boni->Info->Description, c.description);
        }
        EXPECT_EQ(boni->X, 120);
        EXPECT_EQ(boni->Y, 340);
        if (c.angle == -1) {
            EXPECT_GE(boni->Angle, 0) << c.name;
            EXPECT_LT(boni->Angle, 360) << c.name;
        } else {
            EXPECT_EQ(boni->Angle, c.angle);
        }
        if (c.speed == -1) {
            EXPECT_GE(boni->Speed, 50) << c.name;
            EXPECT_LT(boni->Speed, 100) << c.name;
        } else {
            EXPECT_EQ(boni->Speed, c.speed);
        }
        // The starting rotation is a whole number from 1 to 360 and the spin lies in [40, 100).
        EXPECT_EQ(boni->Rotation, std::floor(boni->Rotation));
        EXPECT_GE(boni->Rotation, 1);
        EXPECT_LE(boni->Rotation, 360);
        EXPECT_GE(boni->Spin, 40);
        EXPECT_LT(boni->Spin, 100);
        EXPECT_EQ(boni->Life, 10000);
    }
}

TEST_F(BonusTest, EnemyDropDriftsAlongTheEnemysCourse) {
    BuildWithoutPictures();
    const auto enemy = std::make_shared<TEnemy>();
    enemy->x = 200;
    enemy->y = 100;
    // Positions move by x += sin(angle) and y += cos(angle), so the course (1, -1) has atan2(1,
    // -1) = 135 degrees.
    enemy->speedX = 1; // flying up and to the right: 135 degrees
    enemy->speedY = -1;
    // A chance of 1 makes the drop certain, so the test never depends on the random draw.
    enemy->boniChance = 1;
    enemy->Destroy();
    ASSERT_EQ(BoniList.Count(), 1u);
    const TBoniPtr boni = BoniList.First();
    EXPECT_EQ(boni->X, 200);
    EXPECT_EQ(boni->Y, 100);
    EXPECT_FLOAT_EQ(boni->Angle, 135);
    EXPECT_GE(boni->Speed, 50);
    EXPECT_LT(boni->Speed, 100);
}

TEST_F(BonusTest, ApplyBonusRunsTimersAndPaysCredits) {
    struct TCase {
        const char* what;
        std::vector<int> running; // timers already running (1000 ms)
        std::vector<int> ids;     // picked up in this order
        int32_t credits;
        int timer; // -1: no timer checked
        int32_t timerMs;
    };
    // Credit amounts are multiplied by every running multiplier: 30 pays 20, times 5 gives 100;
    // 100 × 2 × 5 = 1000. A running Panzer at 1000 ms gains 20000 ms, giving 21000.
    const TCase cases[] = {
        {"Credits 30 pays 20, five times under Credits5x", {TIMER_CREDITS5X}, {BONUS_CREDITS30}, 100, -1, 0},
        {"Credits 100 under both multipliers",
         {TIMER_CREDITS2X, TIMER_CREDITS5X},
         {BONUS_CREDITS100},
         1000,
         -1,
         0},
        {"Credits 10 and 50", {}, {BONUS_CREDITS10, BONUS_CREDITS50}, 60, -1, 0},
        {"Xp2x twice", {}, {TIMER_XP2X, TIMER_XP2X}, 0, TIMER_XP2X, 200000},
        {"a running Panzer is extended", {TIMER_PANZER}, {TIMER_PANZER}, 0, TIMER_PANZER, 21000},
        {"Schrottie", {}, {TIMER_SCHROTTIE}, 0, TIMER_SCHROTTIE, 60000},
        {"Fasttime", {}, {TIMER_FASTTIME}, 0, TIMER_FASTTIME, 5000},
        {"an id of no type", {}, {5}, 0, 5, 0},
    };
    for (const TCase& c : cases) {
        TPlayer player;
        for (const int timer : c.running) player.timers[timer] = 1000;
        for (const int id : c.ids) EXPECT_TRUE(ApplyBonus(player, id)) << c.what;
        EXPECT_EQ(player.credits[0], c.credits) << c.what;
        EXPECT_EQ(player.credits[1], 0) << c.what;
        if (c.timer >= 0) {
            EXPECT_EQ(player.timers[c.timer], c.timerMs) << c.what;
        }
    }

    TEnemy enemy;
    // ApplyBonus gives nothing to an enemy and returns false.
    EXPECT_FALSE(ApplyBonus(enemy, TIMER_RAPIDFIRE));
    EXPECT_EQ(enemy.timers[TIMER_RAPIDFIRE], 0);
}

TEST_F(BonusTest, PickupReachingAnEdgeTurnsTowardsTheLastPlayerShip) {
    CreateBonusType("Probe", "", "", TIMER_RAPIDFIRE, 1); // no picture: never taken
    struct TCase {
        const char* what;
        float x, y, angle;
        bool player;
        bool turns;
        float spinSign; // after the frame, for a spin of +50 before it
    };
    // The play area is 0 to 864 wide and 0 to 768 tall. An edge is crossed after the drift, and
    // each crossed edge reverses the spin once.
    const TCase cases[] = {
        {"left edge", 2, 400, 270, true, true, -1},
        {"bottom edge", 400, 766, 0, true, true, -1},
        {"right edge", 862, 300, 90, true, true, -1},
        {"two edges at once reverse the spin twice", 2, 2, 225, true, true, 1},
        {"no player ship: the course stays", 2, 400, 270, false, false, -1},
        {"inside the play area", 400, 400, 270, true, false, 1},
    };
    for (const TCase& c : cases) {
        BoniList.Clear();
        PlayerList.Clear();
        if (c.player) {
            AddPlayer(100, 100); // not the target
            // The last ship in the list, at (432, 600), is the one a pickup turns towards, not the
            // first.
            AddPlayer(432, 600);
        }
        const TBoniPtr boni = TBoniInfo::Spawn(c.x, c.y, c.angle, 50, "Probe");
        boni->Spin = 50;
        Frame(100);
        boni->Update();

        // First the drift along the old course, five pixels.
        const float x1 = c.x + float(SinDeg(c.angle)) * 0.1f * 50;
        const float y1 = c.y + float(CosDeg(c.angle)) * 0.1f * 50;
        const float angle = c.turns ? float(ATan2Deg(432 - x1, 600 - y1)) : c.angle;
        EXPECT_NEAR(boni->Angle, angle, 1e-3) << c.what;
        const bool crossed = x1 < 0 || x1 > 864 || y1 < 0 || y1 > 768;
        // After turning, the pickup moves another 5 pixels along its new course, only on a frame
        // where it crossed an edge.
        const float x2 = crossed ? x1 + float(SinDeg(angle)) * 5 : x1;
        const float y2 = crossed ? y1 + float(CosDeg(angle)) * 5 : y1;
        EXPECT_NEAR(boni->X, x2, 1e-3) << c.what;
        EXPECT_NEAR(boni->Y, y2, 1e-3) << c.what;
        EXPECT_EQ(boni->Spin, 50 * c.spinSign) << c.what;
        if (c.turns) {
            EXPECT_LT(std::hypot(432 - x2, 600 - y2), std::hypot(432 - x1, 600 - y1)) << c.what;
        }
    }
}

TEST_F(BonusTest, PickupFadesOverTenSecondsOfGameTime) {
    CreateBonusType("White", "", "", TIMER_RAPIDFIRE, 1)->Image = SolidImage(8, 8);
    const TBoniPtr boni = Still("White", 300, 300);
    TPixels screen;
    for (int frame = 1; frame <= 50; ++frame) {
        ClearScreen();
        Frame(100);
        boni->Update();
    }
    // 50 frames of 100 ms take 5000 ms off the 10000 ms life, and the alpha of life/10000 = 0.5
    // draws red at about 128.
    EXPECT_EQ(boni->Life, 5000);
    ASSERT_TRUE(ReadBackBuffer(screen));
    EXPECT_NEAR(Red(screen, 300, 300), 128, 1) << "half faded after 5 s";
    // Drawing a pickup puts the alpha and rotation back as it found them.
    EXPECT_EQ(GetAlpha(), 1);
    EXPECT_EQ(GetRotation(), 0);

    for (int frame = 51; frame <= 100; ++frame) {
        ClearScreen();
        Frame(100);
        boni->Update();
    }
    EXPECT_TRUE(BoniList.Contains(boni)) << "a life of exactly 0 is not over";
    ASSERT_TRUE(ReadBackBuffer(screen));
    EXPECT_EQ(Red(screen, 300, 300), 0) << "invisible at the end";
    // Life is 0 after 100 frames, and only the next frame takes it below 0 and removes the pickup.
    Frame(16);
    boni->Update();
    EXPECT_TRUE(BoniList.Empty());
}

TEST_F(BonusTest, BullettimeHalvesAPickupsAgeingButNotItsOwnTimer) {
    struct TSpeed {
        bool bullettime, fasttime;
        float speed;
    };
    // Bullettime halves the speed, Fasttime multiplies it by 1.5, and the two together cancel out
    // to 1.
    for (const TSpeed& s : {TSpeed{false, false, 1}, TSpeed{true, false, 0.5f}, TSpeed{false, true, 1.5f},
                            TSpeed{true, true, 1}}) {
        TEnemy ship;
        ship.timers[TIMER_BULLETTIME] = s.bullettime ? 1 : 0;
        ship.timers[TIMER_FASTTIME] = s.fasttime ? 1 : 0;
        EXPECT_EQ(BonusGameSpeed(ship), s.speed) << s.bullettime << s.fasttime;
    }

    CreateBonusType("Probe", "", "", TIMER_RAPIDFIRE, 1);
    const auto player = AddPlayer(400, 700);
    ASSERT_TRUE(ApplyBonus(*player, TIMER_BULLETTIME));
    const TBoniPtr boni = Still("Probe", 100, 100);
    for (int frame = 0; frame < 10; ++frame) {
        GameSpeed = BonusGameSpeed(*player); // as the frame loop does
        Frame(100);
        player->UpdateSystems();
        UpdateBonusPickups();
    }
    // The player's timer runs in real time: 10000 − 10·100 = 9000. The pickup ages at game speed
    // 0.5: 10000 − 10·50 = 9500.
    EXPECT_EQ(player->timers[TIMER_BULLETTIME], 9000);
    EXPECT_EQ(boni->Life, 9500);
}

TEST_F(BonusTest, LivingPlayerShipsTakeThePickupsTheyTouch) {
    CreateBonusType("White", "", "", TIMER_RAPIDFIRE, 1)->Image = SolidImage(8, 8);
    CreateBonusType("Ghost", "", "", TIMER_RAPIDFIRE, 1); // picture missing
    struct TCase {
        const char* what;
        const char* bonus;
        float playerX;
        bool dead;
        bool taken;
    };
    const TCase cases[] = {
        {"overlapping", "White", 310, false, true},
        {"edges just touching", "White", 311, false, true},
        {"one pixel apart", "White", 312, false, false},
        {"a destroyed ship takes nothing", "White", 300, true, false},
        {"a pickup without a picture is never taken", "Ghost", 300, false, false},
    };
    for (const TCase& c : cases) {
        BoniList.Clear();
        PlayerList.Clear();
        // Only the picture of the banking the ship shows counts.
        const auto player = AddPlayer(c.playerX, 300);
        player->shipImages[SHIP_FRAME_RIGHT] = SolidImage(16, 16);
        player->frame = SHIP_FRAME_RIGHT;
        player->dead = c.dead;
        const TBoniPtr boni = Still(c.bonus, 300, 300);
        boni->Rotation = 0;
        boni->Spin = 0;
        Frame(16);
        UpdateBonusPickups();
        EXPECT_EQ(BoniList.Empty(), c.taken) << c.what;
        // A pickup that is taken starts that type's timer at 10000 ms.
        EXPECT_EQ(player->timers[TIMER_RAPIDFIRE], c.taken ? 10000 : 0) << c.what;
    }

    // The first ship in the list that touches it gets it; a ship banking left shows (and
    // touches with) its left picture only.
    PlayerList.Clear();
    BoniList.Clear();
    std::shared_ptr<TPlayer> ships[3];
    for (auto& ship : ships) {
        ship = AddPlayer(300, 300);
        ship->shipImages[SHIP_FRAME_LEVEL] = SolidImage(16, 16);
        ship->frame = SHIP_FRAME_LEVEL;
    }
    // The first ship shows its left picture, which is not set, so it touches nothing; the second
    // ship is then the first that touches the pickup and takes it.
    ships[0]->frame = SHIP_FRAME_LEFT;
    Still("White", 300, 300);
    UpdateBonusPickups();
    EXPECT_TRUE(BoniList.Empty());
    EXPECT_EQ(ships[0]->timers[TIMER_RAPIDFIRE], 0);
    EXPECT_EQ(ships[1]->timers[TIMER_RAPIDFIRE], 10000);
    EXPECT_EQ(ships[2]->timers[TIMER_RAPIDFIRE], 0);
}

} // namespace
