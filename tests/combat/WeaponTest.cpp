// Weapon slots firing: reload, the fire conditions, what a shot starts with, the drawn gun.
#include "combat/Weapon.h"

#include "combat/FrameFixtures.h"

#include <cmath>
#include <set>

namespace {

// A ship that is nobody's player: steered only by the test.
class TDummyShip : public TShip {
public:
    // Empty overrides: the ship never moves, draws or dies on its own.
    void Update() override {}
    void Draw() override {}
    void Destroy() override {}
};

using WeaponTest = FrameFixture;

// The slot is run the way the game runs it: through the ship's UpdateSystems, after the
// energy refill (slowed down here so that it does not blur the energy a shot takes).
TEST_F(WeaponTest, FiresWhenLoadedHeldAndPaidFor) {
    struct TCase {
        const char* what;
        bool player;
        int32_t loadtime;
        bool rapidFire;
        float gameSpeed;
        bool paused;
        float energy;
        uint8_t needAmmu;
        int32_t ammo;
        uint8_t group;
        int heldControl; // -1: none
        int frames;      // of 125 ms each
        std::vector<int> firingFrames;
    };
    // With Loadtime 500 and 125 ms frames, a slot gains 0.25 of a load per frame, starting from 0.
    // It fires at frames 4 and 8. RapidFire or GameSpeed 2 make that 0.5 per frame, so it fires at
    // frames 2, 4 and 6. Each shot costs 5 energy, so 4.5 fires nothing and 7 fires once.
    const TCase cases[] = {
        {"reloads in 500 ms", true, 500, false, 1, false, 100, 0, 0, 1, CONTROL_PRIM_FIRE, 8, {4, 8}},
        {"RapidFire: every 250 ms", true, 500, true, 1, false, 100, 0, 0, 1, CONTROL_PRIM_FIRE, 6, {2, 4, 6}},
        {"GameSpeed 2 halves the real time",
         false,
         500,
         false,
         2,
         false,
         100,
         0,
         0,
         1,
         CONTROL_PRIM_FIRE,
         6,
         {2, 4, 6}},
        {"paused: no reload", true, 500, false, 1, true, 100, 0, 0, 1, CONTROL_PRIM_FIRE, 8, {}},
        {"paused: a loaded gun holds its fire",
         true,
         0,
         false,
         1,
         true,
         100,
         0,
         0,
         1,
         CONTROL_PRIM_FIRE,
         3,
         {}},
        {"not held", true, 500, false, 1, false, 100, 0, 0, 1, -1, 8, {}},
        {"group 2 fires on Sec Fire", false, 500, false, 1, false, 100, 0, 0, 2, CONTROL_SEC_FIRE, 4, {4}},
        {"group 2 ignores Prim Fire", false, 500, false, 1, false, 100, 0, 0, 2, CONTROL_PRIM_FIRE, 4, {}},
        {"too little energy", true, 500, false, 1, false, 4.5f, 0, 0, 1, CONTROL_PRIM_FIRE, 8, {}},
        {"energy for one shot", true, 500, false, 1, false, 7, 0, 0, 1, CONTROL_PRIM_FIRE, 8, {4}},
        {"Ammo 0 never fires", true, 500, false, 1, false, 100, 1, 0, 1, CONTROL_PRIM_FIRE, 8, {}},
        {"Ammo 1 fires once", true, 500, false, 1, false, 100, 1, 1, 1, CONTROL_PRIM_FIRE, 8, {4}},
        {"Loadtime 0 is always loaded",
         true,
         0,
         false,
         1,
         false,
         100,
         0,
         0,
         1,
         CONTROL_PRIM_FIRE,
         3,
         {1, 2, 3}},
        {"a group beyond the controls never fires",
         true,
         0,
         false,
         1,
         false,
         100,
         0,
         0,
         3,
         CONTROL_SEC_FIRE,
         3,
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // ShotList is global, so each case starts from an empty list.
        ShotList.Clear();
        GameSpeed = c.gameSpeed;
        GamePaused = c.paused;
        const std::shared_ptr<TShip> ship = c.player
                                                ? std::static_pointer_cast<TShip>(std::make_shared<TPlayer>())
                                                : std::make_shared<TDummyShip>();
        ship->energyMax = 1000;
        // This refill time makes the refill negligible, so the energy check below sees only what
        // the shots cost.
        ship->energyLoadTime = 1e9f;
        ship->energy = c.energy;
        // The timer is set long enough to last every frame of the case.
        if (c.rapidFire) ship->timers[TIMER_RAPIDFIRE] = 100000;
        if (c.heldControl >= 0) ship->controls[c.heldControl] = true;
        const TWeaponPtr slot = TWeapon::Create(0, 0, 0, c.group, *ship, "Slot");
        slot->Type = TestWeaponType();
        slot->Type->Loadtime = c.loadtime;
        slot->Type->NeedAmmu = c.needAmmu;
        slot->Ammo = c.ammo;

        std::vector<int> fired;
        for (int frame = 1; frame <= c.frames; ++frame) {
            const std::size_t before = ShotList.Count();
            Frame(125);
            ship->UpdateSystems();
            // A frame counts as firing when the shot list grew during it.
            if (ShotList.Count() > before) fired.push_back(frame);
        }
        EXPECT_EQ(fired, c.firingFrames);
        const float shots = static_cast<float>(fired.size());
        // Five energy per shot: the "energy for one shot" case ends at 7 - 5 = 2.
        EXPECT_NEAR(ship->energy, c.energy - 5 * shots, 0.01f);
        if (c.needAmmu) {
            EXPECT_EQ(slot->Ammo, c.ammo - static_cast<int32_t>(fired.size()));
        }
        if (c.player) {
            // The player's counter at index 0 goes up once per shot.
            EXPECT_EQ(std::static_pointer_cast<TPlayer>(ship)->shots[0], static_cast<int32_t>(fired.size()));
        }
        // A slot that cannot fire keeps its full load and fires as soon as it may.
        if (fired.empty() && !c.paused) {
            EXPECT_EQ(slot->Loaded, 1.0f);
        }
    }
}

TEST_F(WeaponTest, AShotStartsAtTheRolledGunInTheSlotsDirection) {
    struct TCase {
        const char* what;
        bool player;
        float angle;
        bool left, right;
        int timers[3]; // Fire, Freezer, DoubleDamage
        int32_t angleAfter;
        float xOffset;
        uint8_t effects;
    };
    // The angle is cut toward zero and taken within a turn. For example, 370.5 gives 10, and -3e9
    // gives -120 because 3e9 / 360 = 8333333 turns with a third of a turn, 120 degrees, left over.
    // Banking left wins when both directions are held.
    const TCase cases[] = {
        {"level ship", true, 0, false, false, {0, 0, 0}, 0, 20, 0},
        {"banking left", true, 0, true, false, {0, 0, 0}, 0, 19.25f, 0},
        {"banking right", true, 0, false, true, {0, 0, 0}, 0, 13.52f, 0},
        {"both held: left", true, 0, true, true, {0, 0, 0}, 0, 19.25f, 0},
        {"an enemy rolls its shots too", false, 0, true, false, {0, 0, 0}, 0, 19.25f, 0},
        {"angle truncated toward zero", true, 10.7f, false, false, {0, 0, 0}, 10, 20, 0},
        {"negative angle truncated toward zero", true, -10.7f, false, false, {0, 0, 0}, -10, 20, 0},
        {"an angle beyond a turn taken within one", true, 370.5f, false, false, {0, 0, 0}, 10, 20, 0},
        {"a huge angle taken within a turn", true, -3e9f, false, false, {0, 0, 0}, -120, 20, 0},
        {"an infinite angle flies straight", true, INFINITY, false, false, {0, 0, 0}, 0, 20, 0},
        {"player bonuses ride along", true, 0, false, false, {1, 1, 1}, 0, 20, 7},
        {"only DoubleDamage", true, 0, false, false, {0, 0, 5}, 0, 20, SHOT_EFFECT_DOUBLEDAMAGE},
        {"enemy shots carry no bonus", false, 0, false, false, {1, 1, 1}, 0, 20, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShotList.Clear();
        const std::shared_ptr<TShip> ship = c.player
                                                ? std::static_pointer_cast<TShip>(std::make_shared<TPlayer>())
                                                : std::make_shared<TDummyShip>();
        ship->x = 300;
        ship->y = 400;
        ship->energy = ship->energyMax = 100;
        ship->controls[CONTROL_LEFT] = c.left;
        ship->controls[CONTROL_RIGHT] = c.right;
        ship->controls[CONTROL_PRIM_FIRE] = true;
        ship->timers[TIMER_FIRE] = c.timers[0];
        ship->timers[TIMER_FREEZER] = c.timers[1];
        ship->timers[TIMER_DOUBLEDAMAGE] = c.timers[2];
        const TWeaponPtr slot = TWeapon::Create(20, -7, c.angle, 1, *ship, "Slot");
        slot->Type = TestWeaponType();
        slot->Type->YshotPlace = -3;
        slot->Loaded = 1;
        Frame();
        // The slot is updated directly here, bypassing UpdateSystems and its energy refill.
        slot->Update(*ship);

        ASSERT_EQ(ShotList.Count(), 1u);
        const TShotPtr shot = ShotList.First();
        EXPECT_EQ(shot->Angle, c.angleAfter);
        EXPECT_NEAR(shot->X, 300 + c.xOffset, 0.01f);
        // The Y offsets add up: 400 - 7 for the slot, then -3 for YshotPlace, gives 390.
        EXPECT_FLOAT_EQ(shot->Y, 390);
        // With all three bonus timers running, the player's shot carries all three effect flags,
        // shown as 7; an enemy's shot carries none.
        EXPECT_EQ(shot->Effects, c.effects);
        EXPECT_EQ(shot->Weapon, slot);
        EXPECT_EQ(shot->Type, slot->Type);
        EXPECT_EQ(shot->Shooter, ship);
        // Firing empties the load.
        EXPECT_EQ(slot->Loaded, 0.0f);
    }
}

// Uniform in [-Spread, Spread), then cut toward zero: around 0 a spread of 2 gives only
// -1, 0 and 1.
TEST_F(WeaponTest, SpreadScattersWholeDegreesAroundTheSlotsAngle) {
    auto ship = std::make_shared<TDummyShip>();
    // The energy is huge so that none of the 300 shots is refused.
    ship->energy = ship->energyMax = 1000000;
    ship->controls[CONTROL_PRIM_FIRE] = true;
    const TWeaponPtr slot = TWeapon::Create(0, 0, 0, 1, *ship, "Slot");
    slot->Type = TestWeaponType();
    slot->Type->Spread = 2;
    std::set<int32_t> angles;
    for (int i = 0; i < 300; ++i) {
        // The load is refilled by hand so that every update fires.
        slot->Loaded = 1;
        slot->Update(*ship);
    }
    for (const TShotPtr& shot : ShotList) angles.insert(shot->Angle);
    EXPECT_EQ(angles, (std::set<int32_t>{-1, 0, 1}));
}

// A player's guns bank with the ship; an enemy's stay where its picture puts them.
TEST_F(WeaponTest, ThePlayersGunIsDrawnRolledAnEnemysIsNot) {
    struct TCase {
        const char* what;
        bool player;
        int gunColumn;   // drawn here
        int emptyColumn; // and not here
    };
    // Offset 100 banking left: 100 * cos 325 - 5 * sin 325 = 84.78, so the player's gun
    // covers x 381.8 .. 387.8 and the enemy's 397 .. 403.
    const TCase cases[] = {
        {"player", true, 384, 400},
        {"enemy", false, 400, 384},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearScreen();
        const std::shared_ptr<TShip> ship = c.player
                                                ? std::static_pointer_cast<TShip>(std::make_shared<TPlayer>())
                                                : std::make_shared<TDummyShip>();
        ship->x = 300;
        ship->y = 300;
        ship->controls[CONTROL_LEFT] = true;
        const TWeaponPtr slot = TWeapon::Create(100, 0, 0, 1, *ship, "Slot");
        slot->Type = TestWeaponType();
        slot->Update(*ship);
        // The gun's pixels are expected at the rolled position for the player and at the plain
        // offset for the enemy.
        EXPECT_EQ(PixelAt(c.gunColumn, 300), 0x5A5A5Au);
        EXPECT_EQ(PixelAt(c.emptyColumn, 300), 0u);
        // After the rolled gun is drawn, the rotation is back to 0, so later drawing is not
        // rotated.
        EXPECT_EQ(GetRotation(), 0.0f);
    }
}

// Shots that never leave the screen cannot pile up without end: at the ceiling a gun holds
// its fire, loaded, and fires again as soon as a shot is gone.
TEST_F(WeaponTest, AtTheShotCeilingAGunHoldsItsFire) {
    // The list is filled to one below the ceiling, so the slot's first shot reaches it.
    for (std::size_t i = 0; i + 1 < MAX_LIVE_SHOTS; ++i) {
        auto shot = std::make_shared<TShot>();
        shot->link = ShotList.AddLast(shot);
    }
    auto ship = std::make_shared<TDummyShip>();
    ship->energyMax = ship->energy = 1000;
    ship->controls[CONTROL_PRIM_FIRE] = true;
    const TWeaponPtr slot = TWeapon::Create(0, 0, 0, 1, *ship, "Slot");
    slot->Type = TestWeaponType();
    slot->Type->Loadtime = 0;

    std::vector<std::size_t> counts;
    // Frame 0 fires and reaches the ceiling. Frame 1 holds its fire while loaded. Frame 2 removes
    // one shot first, and the slot fires again to refill the gap.
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 2) ShotList.First()->Remove();
        Frame(20);
        ship->UpdateSystems();
        counts.push_back(ShotList.Count());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{MAX_LIVE_SHOTS, MAX_LIVE_SHOTS, MAX_LIVE_SHOTS}));
    EXPECT_EQ(slot->Loaded, 0.0f); // the third frame fired again
    // The shot that filled the gap is this slot's.
    EXPECT_EQ(ShotList.Last()->Weapon, slot);
}

TEST_F(WeaponTest, AnEmptySlotDoesNothing) {
    auto ship = std::make_shared<TPlayer>();
    ship->energy = 50;
    ship->controls[CONTROL_PRIM_FIRE] = true;
    const TWeaponPtr slot = TWeapon::Create(0, 0, 0, 1, *ship, "Slot");
    Frame();
    // A slot with no type fires nothing, keeps an empty load and leaves the shot counter alone.
    slot->Update(*ship);
    EXPECT_TRUE(ShotList.Empty());
    EXPECT_EQ(slot->Loaded, 0.0f);
    EXPECT_EQ(ship->shots[0], 0);
}

} // namespace
