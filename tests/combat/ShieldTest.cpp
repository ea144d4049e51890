/*
 * Tests shield types and mounted shields. LoadShields reads each Shield.Ini by line position into
 * ShieldTypeList, ordered by cost. FindShield mounts a new, fully charged TShield by exact name.
 * Absorb takes damage off the charge and sets Flash, and Update recharges from the ship's energy
 * and draws a fading bubble. The fixture resets game speed, pause and the game clock before each
 * test. Afterwards it clears the shields and closes graphics if a test opened them. Time moves
 * only through Frame, which advances the headless clock and then the game clock.
 */
#include "combat/Shield.h"

#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "platform/Backend.h"
#include "platform/ImageFiles.h"
#include "play/Ship.h"

#include "EquipmentFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Update, Draw and Destroy are empty, so only the shield changes the ship's energy and only the
// bubble is drawn.
class TTestShip : public TShip {
public:
    void Update() override {}
    void Draw() override {}
    void Destroy() override {}
};

// Builds a shield type in memory with just the fields Absorb and Update read, without any files.
TShieldItemPtr MakeShieldType(int hitpoints, int ladezeit, float energy) {
    auto item = std::make_shared<TShieldItem>();
    item->Name = "Test";
    item->Hitpoints = hitpoints;
    item->Ladezeit = ladezeit;
    item->Energy = energy;
    return item;
}

class ShieldTest : public testing::Test {
protected:
    void SetUp() override {
        GameSpeed = 1.0f;
        GamePaused = false;
        ResetGameClock();
    }
    void TearDown() override {
        GamePaused = false;
        ClearShields();
        if (GraphicsOpen()) CloseGraphics();
    }
    static void Frame(int ms) {
        HeadlessAdvanceClock(ms);
        UpdateGameClock();
    }
};

TEST_F(ShieldTest, LoaderReadsTheFirstSevenLinesByPosition) {
    TTempFolder folder;
    // Keys are not looked at, only the position; further lines are ignored.
    WriteShieldFolder(folder, "Gorsan",
                      "Beschreibung=Ein Schild = stark\r\nHP=100\r\nZeit=2000\r\nVerbrauch=2.5\r\n"
                      "Preis=500\r\nStufe=2\r\nBedingung=medal0=1\r\nCost=1\r\n");
    WriteShieldFolder(folder, "Short", "Desc=Kurz\nHitpoints=40\n");
    // Read by position, Cheap has description "b", 5 hitpoints, Ladezeit 0, energy 0 and cost -10.
    WriteShieldFolder(folder, "Cheap", "a=b\n5\n0\n0\n-10\n");
    folder.Write("Data\\Shield\\Shield.NoFile\\Notes.txt", "");
    // Two more folders are written that do not count. NoFile has no Shield.Ini and is logged by
    // its path. Other does not match the Shield.<name> folder name.
    folder.Write("Data\\Shield\\Other\\Shield.Ini", "x=1\n");
    TLogCapture log;
    LoadShields();
    ASSERT_EQ(ShieldTypeList.size(), 3u);
    EXPECT_TRUE(log.Contains("Data\\Shield\\Shield.NoFile"));

    // Cheapest first.
    const TShieldItem& cheap = *ShieldTypeList[0];
    const TShieldItem& shortFile = *ShieldTypeList[1];
    const TShieldItem& gorsan = *ShieldTypeList[2];
    EXPECT_EQ(cheap.Name, "Cheap");
    EXPECT_EQ(cheap.Hitpoints, 5); // a line without "=" counts as a whole
    EXPECT_EQ(cheap.Cost, -10);
    EXPECT_EQ(gorsan.Name, "Gorsan");
    // The value is everything after the first "=", so a later " = " stays in the description.
    EXPECT_EQ(gorsan.Description, "Ein Schild = stark");
    EXPECT_EQ(gorsan.Hitpoints, 100);
    EXPECT_EQ(gorsan.Ladezeit, 2000);
    EXPECT_FLOAT_EQ(gorsan.Energy, 2.5f);
    EXPECT_EQ(gorsan.Cost, 500);
    EXPECT_EQ(gorsan.Level, 2);
    EXPECT_EQ(gorsan.Condition, "medal0=1");
    // Art is set by the loader, not read from the file. The eighth line, Cost=1, is ignored.
    EXPECT_EQ(gorsan.Art, ITEM_ART_SHIELD);
    EXPECT_NE(gorsan.Icon, nullptr);
    float hx = 0, hy = 0;
    GetImageHandle(gorsan.MainImage, hx, hy);
    // Main.png is 100 × 100, so a handle at 50, 50 means the picture is centred.
    EXPECT_EQ(hx, 50.0f);
    EXPECT_EQ(hy, 50.0f);
    // A short file leaves the rest at 0 or empty.
    EXPECT_EQ(shortFile.Description, "Kurz");
    EXPECT_EQ(shortFile.Hitpoints, 40);
    EXPECT_EQ(shortFile.Ladezeit, 0);
    EXPECT_EQ(shortFile.Cost, 0);
    // A missing condition line gives an empty string here, not the "0" that TItem::Load gives.
    EXPECT_EQ(shortFile.Condition, "");
}

TEST_F(ShieldTest, FindShieldGivesAFullShieldByExactName) {
    TTempFolder folder;
    // The seventh line is empty, so the condition is empty. The second line makes the hitpoints
    // 120.
    WriteShieldFolder(folder, "Gorsan", "D=x\n120\n1000\n1\n10\n1\n\n");
    LoadShields();
    const TShieldPtr shield = FindShield("Gorsan");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->Item, ShieldTypeList[0]);
    // A new mount starts with Charge equal to Hitpoints and no flash.
    EXPECT_EQ(shield->Charge, 120.0f);
    EXPECT_EQ(shield->Flash, 0.0f);
    EXPECT_NE(FindShield("Gorsan"), shield); // every call mounts a new one

    TLogCapture log;
    // Names match case-sensitively. Each failed lookup logs one line ending in the requested name.
    EXPECT_EQ(FindShield("gorsan"), nullptr);
    EXPECT_EQ(FindShield(""), nullptr);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Can\xB4t find Shield: gorsan", "Can\xB4t find Shield: "}));
}

TEST_F(ShieldTest, AbsorbTakesTheChargeFirstAndFlashesAsTheChargeWas) {
    struct TCase {
        const char* what;
        int hitpoints;
        float charge, amount;
        float passed, chargeAfter, flash;
    };
    // Absorb returns the damage the charge could not hold. Flash is the charge before the hit
    // divided by Hitpoints: 40 / 100 = 0.4, even when 70 hits and 30 passes through. With no
    // hitpoints, Flash stays 0.
    const TCase cases[] = {
        {"exactly the charge", 100, 40, 40, 0, 0, 0.4f}, {"more than the charge", 100, 40, 70, 30, 0, 0.4f},
        {"full shield", 100, 100, 10, 0, 90, 1.0f},      {"half charged", 100, 50, 10, 0, 40, 0.5f},
        {"empty shield", 100, 0, 10, 10, 0, 0.0f},       {"no hitpoints", 0, 0, 10, 10, 0, 0.0f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Energy is 0 because Absorb does not read it.
        TShield shield(MakeShieldType(c.hitpoints, 1000, 0));
        shield.Charge = c.charge;
        EXPECT_FLOAT_EQ(shield.Absorb(c.amount), c.passed);
        EXPECT_FLOAT_EQ(shield.Charge, c.chargeAfter);
        EXPECT_FLOAT_EQ(shield.Flash, c.flash);
    }
}

TEST_F(ShieldTest, RechargeDrawsOnTheShipsEnergy) {
    struct TCase {
        const char* what;
        int hitpoints, ladezeit;
        float energyPerSecond, charge, shipEnergy;
        bool paused;
        float chargeAfter, shipEnergyAfter;
    };
    // Frames of 100 ms: a shield of 10 energy per second costs 1 a frame.
    const TCase cases[] = {
        {"recharging", 100, 1000, 10, 50, 100, false, 60, 99},
        {"capped at the hitpoints", 100, 1000, 10, 95, 100, false, 100, 99},
        {"energy exactly enough", 100, 1000, 10, 50, 1, false, 60, 0},
        {"energy just too low", 100, 1000, 10, 50, 0.99f, false, 50, 0.99f},
        {"full shield costs nothing", 100, 1000, 10, 100, 5, false, 100, 5},
        {"paused", 100, 1000, 10, 50, 100, true, 50, 100},
        {"Ladezeit 0", 100, 0, 10, 3, 100, false, 100, 99},
        {"Ladezeit 0 while paused", 100, 0, 10, 3, 100, true, 3, 100},
        {"no hitpoints", 0, 1000, 10, 0, 100, false, 0, 100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTestShip ship;
        ship.energy = c.shipEnergy;
        TShield shield(MakeShieldType(c.hitpoints, c.ladezeit, c.energyPerSecond));
        shield.Charge = c.charge;
        GamePaused = c.paused;
        Frame(100);
        shield.Update(ship);
        EXPECT_FLOAT_EQ(shield.Charge, c.chargeAfter);
        EXPECT_FLOAT_EQ(ship.energy, c.shipEnergyAfter);
        // Flash must stay a number even with 0 hitpoints, where a ratio of charge to hitpoints
        // would divide by zero.
        EXPECT_FALSE(std::isnan(shield.Flash));
    }
}

TEST_F(ShieldTest, TheFlashBubbleFadesOverOneSecondOfGameTime) {
    ScreenWidth = 1024;
    ScreenHeight = 768;
    ScreenDepth = 0;
    ScreenHz = 0;
    // Update draws the bubble, so this test needs an open screen. TearDown closes it.
    ASSERT_TRUE(SetGraphicsMode());
    TTempFolder folder;
    // The bubble picture is WriteShieldFolder's 100 × 100 Main.png with blue 200. The second line
    // gives 100 hitpoints.
    WriteShieldFolder(folder, "Blue", "D=x\n100\n1000\n0\n1\n1\n\n");
    LoadShields();

    TTestShip ship;
    ship.x = 300;
    ship.y = 200;
    ship.halfWidth = 30; // radius factor 50 / 50: the bubble at its picture size
    ship.halfHeight = 40;
    const TShieldPtr shield = FindShield("Blue");
    ASSERT_NE(shield, nullptr);
    shield->Absorb(50); // from a full shield: flash 1

    const auto blueAt = [](int x, int y) {
        TPixels pixels;
        EXPECT_TRUE(ReadBackBuffer(pixels));
        // Returns the blue channel of one pixel in the frame drawn so far.
        return static_cast<int>(pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4 + 2]);
    };
    struct TStep {
        int ms;
        bool paused;
        float flashBefore;
        int blue; // drawn additively at alpha = flash
    };
    // Update draws at the current Flash, giving blue 200 × flash, and then lowers Flash by the
    // frame's game seconds. A paused frame draws without fading, so Flash goes 1.0, 0.75, 0.75,
    // 0.25, 0 over one second of unpaused time.
    const TStep steps[] = {{250, false, 1.0f, 200},
                           {250, true, 0.75f, 150},
                           {500, false, 0.75f, 150},
                           {250, false, 0.25f, 50},
                           {250, false, 0.0f, 0}};
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.ms);
        GamePaused = s.paused;
        Frame(s.ms);
        SetClearColor(0, 0, 0);
        ClearScreen();
        EXPECT_NEAR(shield->Flash, s.flashBefore, 1e-6);
        shield->Update(ship);
        EXPECT_NEAR(blueAt(300, 200), s.blue, 1);
        EXPECT_EQ(blueAt(300 + 49, 200), blueAt(300, 200)); // inside the 100 px bubble
        // 51 px from the centre lies outside the bubble's 50 px radius, so the pixel stays at the
        // cleared black.
        EXPECT_EQ(blueAt(300 + 51, 200), 0);
        // The drawing state is left as the rest of the frame expects it.
        float sx = 0, sy = 0;
        GetScale(sx, sy);
        EXPECT_EQ(sx, 1.0f);
        EXPECT_EQ(GetAlpha(), 1.0f);
        EXPECT_EQ(GetBlend(), BLEND_ALPHA);
    }
}

} // namespace
