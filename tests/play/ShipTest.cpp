/*
 * Tests how TShip takes damage, refills energy, counts down effect timers, repairs, places its
 * exhaust, orders a tick and lets go of weapon slots. TTestShip records each Update and Draw, with
 * the energy and shield charge it saw, and counts Destroy calls. ShipTest resets the global speed,
 * pause and difficulty and the game clock around each test. Frame must run before UpdateSystems or
 * Tick so that they read the new frame's time. Most tests loop over a case table, and SCOPED_TRACE
 * names the failing row.
 */
#include "play/Ship.h"

#include "app/GameClock.h"
#include "app/Options.h"
#include "combat/Shield.h"
#include "combat/Weapon.h"
#include "particles/EmitterProfile.h"
#include "platform/Backend.h"
#include "play/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A ship without a driver; it records what the frame did to it.
class TTestShip : public TShip {
public:
    std::vector<std::string> calls;
    int destroyed = 0;
    void Update() override { calls.push_back("Update energy=" + std::to_string(static_cast<int>(energy))); }
    void Draw() override {
        // A charge of -1 in the record means the ship had no shield.
        calls.push_back("Draw energy=" + std::to_string(static_cast<int>(energy)) +
                        " charge=" + std::to_string(static_cast<int>(shield ? shield->Charge : -1)));
    }
    void Destroy() override { ++destroyed; }
};

TShieldPtr MakeShield(int hitpoints, float charge) {
    auto item = std::make_shared<TShieldItem>();
    item->Hitpoints = hitpoints;
    item->Ladezeit = 1000;
    auto shield = std::make_shared<TShield>(item);
    shield->Charge = charge;
    return shield;
}

class ShipTest : public testing::Test {
protected:
    // Each test starts from a fresh clock and neutral globals, so that earlier tests' frames and
    // settings do not change the elapsed times.
    void SetUp() override {
        GameSpeed = 1.0f;
        GamePaused = false;
        Difficulty = 1.0f;
        ResetGameClock();
    }
    void TearDown() override {
        GameSpeed = 1.0f;
        GamePaused = false;
        Difficulty = 1.0f;
    }
    // The headless clock moves first, then the game clock reads it; game time follows speed and
    // pause, while real time does not.
    static void Frame(int ms) {
        HeadlessAdvanceClock(ms);
        UpdateGameClock();
    }
};

TEST_F(ShipTest, TakeDamage) {
    struct TCase {
        const char* what;
        bool player;
        float difficulty;
        int armour;
        int shieldCharge; // -1: no shield
        bool unbesiegbar;
        float hull, amount;
        float hullAfter, chargeAfter;
        bool destroyed;
    };
    // The expected hulls trace as follows. For a player at Difficulty 2, 30 damage costs 60 (100
    // to 40). For an enemy at Difficulty 2 it costs 15 (100 to 85). Armour 3 divides 30 down to
    // 10. A shield of 20 absorbs 20 of 30 and the hull loses 10. Armour 2 turns 30 into 15, which
    // a shield of 20 absorbs whole, leaving it at 5.
    const TCase cases[] = {
        {"player, Difficulty 2", true, 2, 1, -1, false, 100, 30, 40, 0, false},
        {"player, Unbesiegbar", true, 2, 1, -1, true, 100, 30, 100, 0, false},
        {"enemy, Difficulty 2", false, 2, 1, -1, false, 100, 30, 85, 0, false},
        {"armour 3", true, 1, 3, -1, false, 100, 30, 90, 0, false},
        {"shield first", true, 1, 1, 20, false, 100, 30, 90, 0, false},
        {"shield takes all", false, 1, 2, 20, false, 100, 30, 100, 5, false},
        {"hull exactly 0 survives", true, 1, 1, -1, false, 30, 30, 0, 0, false},
        {"hull below 0", false, 1, 1, -1, false, 30, 31, -1, 0, true},
        // A missing setting or armour must not produce invalid numbers.
        {"enemy, Difficulty 0", false, 0, 1, -1, false, 100, 30, 70, 0, false},
        {"player, Difficulty 0", true, 0, 1, -1, false, 100, 30, 100, 0, false},
        {"armour 0", false, 1, 0, -1, false, 100, 0, 100, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Difficulty = c.difficulty;
        TTestShip enemy;
        TPlayer player;
        // Both branches of the conditional must have the same type, so the player is cast to
        // TShip&.
        TShip& ship = c.player ? static_cast<TShip&>(player) : enemy;
        ship.armour = c.armour;
        ship.hull = c.hull;
        ship.hullMax = 100;
        if (c.shieldCharge >= 0) ship.shield = MakeShield(100, static_cast<float>(c.shieldCharge));
        if (c.unbesiegbar) ship.timers[TIMER_UNBESIEGBAR] = 1;
        ship.TakeDamage(c.amount);
        EXPECT_FLOAT_EQ(ship.hull, c.hullAfter);
        if (ship.shield) {
            EXPECT_FLOAT_EQ(ship.shield->Charge, c.chargeAfter);
        }
        // The player's death shows in its dead flag, while an enemy must have had Destroy called
        // exactly once.
        EXPECT_EQ(c.player ? player.dead : enemy.destroyed == 1, c.destroyed);
    }
}

TEST_F(ShipTest, EnergyRefillsInGameTime) {
    struct TCase {
        const char* what;
        float loadTime, energy;
        bool paused;
        float energyAfter;
    };
    // energyMax 200, frames of 100 ms.
    const TCase cases[] = {
        {"a tenth of the load time", 1000, 50, false, 70},
        {"capped", 1000, 190, false, 200},
        {"paused", 1000, 50, true, 50},
        {"load time 0 refills at once", 0, 50, false, 200},
        {"load time 0 while paused", 0, 50, true, 50},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTestShip ship;
        ship.energyMax = 200;
        ship.energyLoadTime = c.loadTime;
        ship.energy = c.energy;
        GamePaused = c.paused;
        Frame(100);
        ship.UpdateSystems();
        EXPECT_FLOAT_EQ(ship.energy, c.energyAfter);
    }
}

TEST_F(ShipTest, EffectTimersRunInRealTimeEvenWhilePausedOrSlowed) {
    struct TCase {
        const char* what;
        float speed;
        bool paused;
    };
    const TCase cases[] = {{"normal", 1.0f, false}, {"paused", 1.0f, true}, {"Bullettime", 0.5f, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameSpeed = c.speed;
        GamePaused = c.paused;
        TTestShip ship;
        // Indices 3, 24 and 5 are raw timer slots. Each 20 ms frame takes 20 off them however fast
        // the game runs, and they stop at 0.
        ship.timers[3] = 5000;
        ship.timers[24] = 30;
        ship.timers[5] = -7; // garbage from a savegame ends at 0
        for (int frame = 0; frame < 249; ++frame) {
            Frame(20);
            ship.UpdateSystems();
        }
        // After 249 frames of 20 ms, 4980 ms have passed, so 5000 becomes 20. The 250th frame
        // reaches 0.
        EXPECT_EQ(ship.timers[3], 20);
        EXPECT_EQ(ship.timers[24], 0);
        EXPECT_EQ(ship.timers[5], 0);
        Frame(20);
        ship.UpdateSystems();
        EXPECT_EQ(ship.timers[3], 0);
    }
}

TEST_F(ShipTest, NanobotsAndShieldBatteryRepairTenPercentPerGameSecond) {
    struct TCase {
        const char* what;
        bool paused;
        float hull, charge;
        float hullAfter, chargeAfter;
    };
    // hullMax 200, shield of 50 hitpoints, one frame of 1000 ms.
    const TCase cases[] = {
        {"repairing", false, 100, 20, 120, 25},
        {"capped", false, 190, 48, 200, 50},
        {"paused", true, 100, 20, 100, 20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTestShip ship;
        ship.hullMax = 200;
        ship.hull = c.hull;
        ship.shield = MakeShield(50, c.charge);
        ship.timers[TIMER_NANOBOTS] = 5000;
        ship.timers[TIMER_SHIELD_BATTERY] = 5000;
        GamePaused = c.paused;
        Frame(1000);
        ship.UpdateSystems();
        EXPECT_FLOAT_EQ(ship.hull, c.hullAfter);
        EXPECT_FLOAT_EQ(ship.shield->Charge, c.chargeAfter);
    }

    // Without the timers nothing is repaired.
    TTestShip ship;
    ship.hullMax = 200;
    ship.hull = 100;
    ship.shield = MakeShield(50, 20);
    Frame(1000);
    ship.UpdateSystems();
    EXPECT_FLOAT_EQ(ship.hull, 100);
    EXPECT_FLOAT_EQ(ship.shield->Charge, 20);
}

TEST_F(ShipTest, TheExhaustFollowsTheShip) {
    TTestShip ship;
    ship.engineEmitter = std::make_shared<TEmitter>();
    ship.x = 100;
    ship.y = 300;
    ship.engineX = -4;
    ship.engineY = 25;
    Frame(16);
    ship.UpdateSystems();
    // The emitter sits at the ship position plus the engine offset: 100 - 4 = 96 and 300 + 25 =
    // 325.
    EXPECT_EQ(ship.engineEmitter->x, 96.0f);
    EXPECT_EQ(ship.engineEmitter->y, 325.0f);
}

TEST_F(ShipTest, TickRunsDriverSystemsDrawingAndThenTheShield) {
    TTestShip ship;
    ship.energyMax = 100;
    ship.energyLoadTime = 1000;
    ship.shield = MakeShield(100, 10);
    Frame(100);
    ship.Tick();
    // The drawing sees the refilled energy and the shield before its recharge.
    EXPECT_EQ(ship.calls, (std::vector<std::string>{"Update energy=0", "Draw energy=10 charge=10"}));
    // The shield's 100 hitpoints over a 1000 ms Ladezeit give 10 in 100 ms, which raises the
    // charge from 10 to 20 after drawing.
    EXPECT_FLOAT_EQ(ship.shield->Charge, 20);
}

TEST_F(ShipTest, SlotsForgetTheirShipWhenItLetsThemGo) {
    TWeaponPtr kept;
    {
        TTestShip ship;
        kept = TWeapon::Create(1, 2, 0, 1, ship, "A");
        TWeapon::Create(3, 4, 0, 2, ship, "B");
        EXPECT_EQ(kept->Owner, &ship);
    }
    // Once the ship is gone, the weapon no longer points at it. A use count of 1 shows that only
    // kept still holds the weapon.
    EXPECT_EQ(kept->Owner, nullptr);
    EXPECT_EQ(kept.use_count(), 1);

    TTestShip ship;
    kept = TWeapon::Create(1, 2, 0, 1, ship, "A");
    // Dropping the slots empties the list and clears each weapon's owner without destroying the
    // ship.
    ship.DropWeaponSlots();
    EXPECT_TRUE(ship.weapons.empty());
    EXPECT_EQ(kept->Owner, nullptr);
}

} // namespace
