/*
 * Tests the player ship: steering, friction, edge bounces and pause from headless key events,
 * drawing, score counters that stop at the int32 limit, pilot creation, ship loading with
 * weapon-slot parsing, and selling equipment. The fixture drives time and input by hand. Frame
 * advances the headless clock and then the game clock, Hold sets which keys are down, and then
 * Update is called, so each expectation follows from exactly one known time step. TearDown empties
 * the global player, weapon, shield and particle lists, because these outlive a single test.
 */
#include "play/Player.h"

#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Shield.h"
#include "combat/ShieldItem.h"
#include "combat/Weapon.h"
#include "combat/WeaponItem.h"
#include "particles/ParticleEngine.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"

#include "combat/EquipmentFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ship file shared by several tests. It uses CRLF line ends, and its second Weaponslot line has
// spaces after the commas, which LoadShipReadsTheShipFile checks.
const char* const FLY_INI =
    "Name=Fly\r\nDescription=Der Anfang\r\nCost=1000\r\nTrunkMax=120\r\nEnergyMax=80\r\n"
    "EnergyLoadTime=2000\r\nXSpeedMax=300\r\nYSpeedMax=250\r\nXSpeedAcc=900\r\n"
    "YSpeedAcc=800\r\nEngineEmitter=Jet\r\nEngine_Xpos=-1\r\nEngine_Ypos=22\r\n"
    "Weaponslot(-20,5,10.5,1,Links)\r\nWeaponslot(20, 5, -10.5, 2, Rechts)\r\n";

class PlayerTest : public testing::Test {
protected:
    // Starts every test at normal speed, unpaused, with a zeroed clock and no keys down, so
    // elapsed times and key states come only from the test itself.
    void SetUp() override {
        GameSpeed = 1.0f;
        GamePaused = false;
        ResetGameClock();
        FlushKeys();
    }
    void TearDown() override {
        GamePaused = false;
        FlushKeys();
        PlayerList.Clear();
        ClearWeapons();
        ClearShields();
        FreeParticleData();
        if (GraphicsOpen()) CloseGraphics();
    }
    // Advances the headless clock by ms and then updates the game clock, so the next Update sees
    // exactly ms milliseconds elapsed.
    static void Frame(int ms) {
        HeadlessAdvanceClock(ms);
        UpdateGameClock();
    }
    // Flushes first, so only the listed keys are down and nothing carries over from an earlier
    // case.
    static void Hold(std::initializer_list<int> codes) {
        FlushKeys();
        for (const int code : codes) HeadlessKeyEvent(code, true);
    }
    // A player in the middle of the play area, with the default keys.
    static void Fly(TPlayer& player) {
        player.SetKeys(KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_LCONTROL);
        player.x = 400;
        player.y = 400;
        player.halfWidth = 20;
        player.halfHeight = 15;
        player.accelX = 1000;
        player.accelY = 500;
        player.speedMaxX = 300;
        player.speedMaxY = 200;
    }
    // The weapon types "MG" (100) and "Laser" (250), the shield "Gorsan" (400) and the
    // exhaust "Jet".
    void WriteEquipment() {
        WriteWeaponFolder(folder, "MG", "Cost=100\n");
        WriteWeaponFolder(folder, "Laser", "Cost=250\n");
        WriteShieldFolder(folder, "Gorsan", "D=x\n100\n1000\n1\n400\n1\n\n");
        const std::string particle = "Data\\NexoParticle\\ParticleProfile.Smoke\\";
        folder.Write(particle + "Ini.txt", "a=0:0\nb=0:0\nc=0:0\nd=100:100\ne=1:1\nf=1:1\ng=3\n");
        WritePicture(folder, particle + "Main.png", 4, 4, 255, 255, 255);
        WritePicture(folder, particle + "Gradient.png", 256, 1, 255, 255, 255);
        folder.Write("Data\\NexoParticle\\EmitterProfile.Jet\\Ini.txt",
                     "a=0\nb=0:0\nc=0\nd=0:0\ne=0\nf=0:0\ng=0:0\nh=10:10\nEmissionPP=Smoke\n");
        LoadParticleData();
        LoadWeapons();
        LoadShields();
    }
    TTempFolder folder;
};

TEST_F(PlayerTest, KeyboardSteering) {
    struct TCase {
        const char* what;
        std::initializer_list<int> keys;
        // The frame's thrust and friction are applied to these values before position is checked.
        float speedX, speedY; // at the start of the frame
        float speedXAfter, speedYAfter;
        bool left, right, up, down;
    };
    // Frames of 100 ms: thrust adds 100 horizontally and 50 vertically.
    const TCase cases[] = {
        {"Left", {KEY_LEFT}, 0, 0, -100, 0, true, false, false, false},
        {"Left and Right go right", {KEY_LEFT, KEY_RIGHT}, 0, 0, 100, 0, false, true, false, false},
        {"Up", {KEY_UP}, 0, 0, 0, -50, false, false, true, false},
        {"Up and Down go down", {KEY_UP, KEY_DOWN}, 0, 0, 0, 50, false, false, true, true},
        {"top speed", {KEY_RIGHT, KEY_DOWN}, 250, 180, 300, 200, false, true, false, true},
        {"friction", {}, 110, -220, 100, -200, false, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TPlayer player;
        Fly(player);
        player.speedX = c.speedX;
        player.speedY = c.speedY;
        Hold(c.keys);
        Frame(100);
        player.Update();
        EXPECT_FLOAT_EQ(player.speedX, c.speedXAfter);
        EXPECT_FLOAT_EQ(player.speedY, c.speedYAfter);
        // Position advances by the speed after thrust and friction, times 0.1 s, so it is checked
        // against speedXAfter and not the starting speed.
        EXPECT_FLOAT_EQ(player.x, 400 + c.speedXAfter * 0.1f);
        EXPECT_FLOAT_EQ(player.y, 400 + c.speedYAfter * 0.1f);
        EXPECT_EQ(player.controls[CONTROL_LEFT], c.left);
        EXPECT_EQ(player.controls[CONTROL_RIGHT], c.right);
        EXPECT_EQ(player.controls[CONTROL_UP], c.up);
        EXPECT_EQ(player.controls[CONTROL_DOWN], c.down);
    }
    // The fire flags follow their keys too.
    TPlayer player;
    Fly(player);
    Hold({KEY_SPACE, KEY_LCONTROL});
    Frame(16);
    player.Update();
    EXPECT_TRUE(player.controls[CONTROL_PRIM_FIRE]);
    EXPECT_TRUE(player.controls[CONTROL_SEC_FIRE]);
}

// A paused frame of 16 ms: speed still drops from 121 to 100 over the two Update calls, but the
// position stays at 400 because nothing moves while paused.
TEST_F(PlayerTest, FrictionActsOncePerFrameEvenWhilePaused) {
    TPlayer player;
    Fly(player);
    player.speedX = 121;
    GamePaused = true;
    Frame(16);
    player.Update();
    player.Update();
    EXPECT_FLOAT_EQ(player.speedX, 100);
    EXPECT_FLOAT_EQ(player.x, 400);
}

TEST_F(PlayerTest, ThePlayAreaEdgesBounceInOrder) {
    struct TCase {
        const char* what;
        int key;
        int halfWidth;
        float x, y, speedX, speedY;
        float xAfter, yAfter, speedXAfter, speedYAfter;
    };
    // One frame of 100 ms at top speed against each edge; half size 20 x 15.
    const TCase cases[] = {
        {"left", KEY_LEFT, 20, 25, 400, -300, 0, 20, 400, 150, 0},
        {"right", KEY_RIGHT, 20, 840, 400, 300, 0, 844, 400, -150, 0},
        {"top", KEY_UP, 20, 400, 30, 0, -200, 400, 15, 0, 100},
        {"bottom", KEY_DOWN, 20, 400, 740, 0, 200, 400, 753, 0, -100},
        // Wider than the play area: the left test pushes it right, the right test back.
        {"too wide", KEY_LEFT, 500, 100, 400, -300, 0, 364, 400, -75, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TPlayer player;
        Fly(player);
        player.halfWidth = c.halfWidth;
        player.x = c.x;
        player.y = c.y;
        player.speedX = c.speedX;
        player.speedY = c.speedY;
        Hold({c.key});
        Frame(100);
        player.Update();
        EXPECT_FLOAT_EQ(player.x, c.xAfter);
        EXPECT_FLOAT_EQ(player.y, c.yAfter);
        EXPECT_FLOAT_EQ(player.speedX, c.speedXAfter);
        EXPECT_FLOAT_EQ(player.speedY, c.speedYAfter);
    }
}

TEST_F(PlayerTest, PTogglesThePauseAlsoForADeadShip) {
    TPlayer player;
    Fly(player);
    TLogCapture log;
    // A press and release before the frame still counts as one hit of P.
    HeadlessKeyEvent(KEY_PAUSE, true);
    HeadlessKeyEvent(KEY_PAUSE, false);
    Frame(16);
    player.Update();
    EXPECT_TRUE(GamePaused);
    // A second Update in the same frame does not toggle again.
    player.Update(); // the hit was used up
    EXPECT_TRUE(GamePaused);

    // While dead, P still toggles the pause, but steering is ignored and neither position nor
    // speed changes, not even by friction.
    player.dead = true;
    player.speedX = 100;
    Hold({KEY_PAUSE, KEY_LEFT});
    Frame(16);
    player.Update();
    EXPECT_FALSE(GamePaused);
    EXPECT_FALSE(player.controls[CONTROL_LEFT]);
    EXPECT_FLOAT_EQ(player.x, 400);
    EXPECT_FLOAT_EQ(player.speedX, 100);
    // Each toggle writes one log line with the new pause state.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Pause: 1", "Pause: 0"}));
}

TEST_F(PlayerTest, DrawShowsTheBankingPicture) {
    ScreenWidth = 1024;
    ScreenHeight = 768;
    ScreenDepth = 0;
    ScreenHz = 0;
    ASSERT_TRUE(SetGraphicsMode());
    SetBlend(BLEND_ALPHA);
    WriteShipFolder(folder, "Fly", FLY_INI, 40, 30);
    struct TCase {
        std::initializer_list<int> keys;
        uint8_t frame;
        uint8_t r, g, b;
    };
    // Each case expects the picture chosen by the keys: red for left, green for level, blue for
    // right. Left with right shows the right picture, as in steering.
    const TCase cases[] = {
        {{KEY_LEFT}, SHIP_FRAME_LEFT, 255, 0, 0},
        {{}, SHIP_FRAME_LEVEL, 0, 255, 0},
        {{KEY_RIGHT}, SHIP_FRAME_RIGHT, 0, 0, 255},
        {{KEY_LEFT, KEY_RIGHT}, SHIP_FRAME_RIGHT, 0, 0, 255},
    };
    TPlayer player;
    Fly(player);
    player.LoadShip("Fly");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.frame);
        player.x = 400;
        player.y = 400;
        Hold(c.keys);
        // A 1 ms frame, so the ship barely moves from 400,400 before it is drawn.
        Frame(1);
        player.Update();
        SetClearColor(0, 0, 0);
        ClearScreen();
        player.Draw();
        EXPECT_EQ(player.frame, c.frame);
        TPixels pixels;
        ASSERT_TRUE(ReadBackBuffer(pixels));
        const int px = static_cast<int>(player.x);
        const int py = static_cast<int>(player.y);
        const uint8_t* centre = &pixels.rgba[(static_cast<size_t>(py) * pixels.width + px) * 4];
        EXPECT_EQ(centre[0], c.r);
        EXPECT_EQ(centre[1], c.g);
        EXPECT_EQ(centre[2], c.b);
        // Centred: 20 to each side.
        EXPECT_NE(pixels.rgba[(static_cast<size_t>(py) * pixels.width + px - 19) * 4 + 3], 0);
        const uint8_t* outside = &pixels.rgba[(static_cast<size_t>(py) * pixels.width + px - 22) * 4];
        EXPECT_EQ(outside[0] + outside[1] + outside[2], 0);
    }
}

TEST_F(PlayerTest, ExperienceAndCreditMultipliers) {
    struct TCase {
        bool doubled, fivefold;
        int gain;
    };
    // Gains of 10 are doubled, multiplied by five, or both for 100, and the same timers apply to
    // experience and to credits.
    const TCase cases[] = {{false, false, 10}, {true, false, 20}, {false, true, 50}, {true, true, 100}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.gain);
        TPlayer player;
        player.xp[0] = 1;
        player.credits[0] = 2;
        player.timers[TIMER_XP2X] = c.doubled ? 1 : 0;
        player.timers[TIMER_XP5X] = c.fivefold ? 1 : 0;
        player.timers[TIMER_CREDITS2X] = c.doubled ? 1 : 0;
        player.timers[TIMER_CREDITS5X] = c.fivefold ? 1 : 0;
        player.AddXP(10);
        player.AddCredits(10);
        EXPECT_EQ(player.xp[0], 1 + c.gain);
        EXPECT_EQ(player.credits[0], 2 + c.gain);
        // Only the counters at index 0 grow. The banked values at index 1 stay at 0.
        EXPECT_EQ(player.xp[1], 0);
        EXPECT_EQ(player.credits[1], 0);
    }
}

TEST_F(PlayerTest, PointsAddEverything) {
    TPlayer player;
    player.credits[1] = 100;
    player.credits[0] = 50;
    player.xp[1] = 20;
    player.medals[2] = 1;
    EXPECT_EQ(player.Points(), 750);
    player.xp[0] = 2;
    player.medals[0] = 1;
    player.medals[1] = 1;
    player.medals[3] = 1;
    // The added terms show that each point of xp[0] is worth 5 (2 gives 10), and that single
    // medals at indices 0, 1 and 3 are worth 100, 200 and 1000.
    EXPECT_EQ(player.Points(), 750 + 10 + 100 + 200 + 1000);
}

// Every counter follows one rule: a sum beyond the int32 range stops at the limit, so a
// rich pilot never turns into a debtor and a long score never into a negative one.
TEST_F(PlayerTest, EveryCounterStopsAtItsLimit) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    struct TCase {
        const char* what;
        std::function<int32_t(TPlayer&)> change; // returns the counter afterwards
    };
    const TCase cases[] = {
        {"credits, five times",
         [](TPlayer& p) {
             // MAX-10 plus 1000000000 times five overflows int32, so the result must stop at MAX.
             p.credits[0] = MAX - 10;
             p.timers[TIMER_CREDITS5X] = 1;
             p.AddCredits(1000000000);
             return p.credits[0];
         }},
        {"experience, ten times",
         [](TPlayer& p) {
             // Both timers together multiply by ten, so even a gain of MAX must stop at MAX.
             p.timers[TIMER_XP2X] = p.timers[TIMER_XP5X] = 1;
             p.AddXP(MAX);
             return p.xp[0];
         }},
        {"experience of a kill by fire",
         [](TPlayer& p) {
             p.xp[0] = MAX - 1;
             // The list holds shared pointers, but p lives on the caller's stack. The empty
             // deleter keeps the list from deleting it, and the list is cleared before returning
             // so it does not keep the pointer.
             PlayerList.AddLast(std::shared_ptr<TPlayer>(&p, [](TPlayer*) {}));
             TPlayer::CreditKillToAll(5);
             PlayerList.Clear();
             return p.xp[0];
         }},
        {"kills",
         [](TPlayer& p) {
             p.kills[0] = MAX;
             p.AddKill();
             return p.kills[0];
         }},
        {"shots",
         [](TPlayer& p) {
             p.shots[0] = MAX;
             p.AddShotFired();
             return p.shots[0];
         }},
        {"hits",
         [](TPlayer& p) {
             p.hits[0] = MAX;
             p.AddHit();
             return p.hits[0];
         }},
        {"a refund",
         [](TPlayer& p) {
             // Slot 0 sells the shield: its cost of 2000000000 plus 2000000000 banked goes past
             // MAX.
             auto item = std::make_shared<TShieldItem>();
             item->Cost = 2000000000;
             p.shield = std::make_shared<TShield>(item);
             p.credits[1] = 2000000000;
             p.SellItem(item, 0);
             return p.credits[1];
         }},
        {"the score",
         [](TPlayer& p) {
             p.credits[1] = MAX;
             p.xp[1] = MAX;
             // Each of these terms alone already reaches the limit, so the weighted sum must stop
             // at MAX.
             p.medals[3] = MAX;
             return p.Points();
         }},
    };
    for (const TCase& c : cases) {
        TPlayer player;
        EXPECT_EQ(c.change(player), MAX) << c.what;
    }
}

TEST_F(PlayerTest, CreateTrimsTheNameAndOnlyZudodirStartsRich) {
    WriteShipFolder(folder, "Fly", FLY_INI, 40, 30);
    struct TCase {
        const char* name;
        const char* pilot;
        int banked;
    };
    // Leading and trailing spaces, tabs, CR and LF are trimmed. Only the exact lowercase "zudodir"
    // starts with 1000000 banked. Inner spaces, and non-ASCII bytes at either end, are kept.
    const TCase cases[] = {
        {" zudodir ", "zudodir", 1000000},
        {"\tzudodir\r\n", "zudodir", 1000000},
        {"Zudodir", "Zudodir", 0},
        {"zudo dir", "zudo dir", 0},
        {"  Bob", "Bob", 0},
        {"\xC4rger\xA0", "\xC4rger\xA0", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TPlayerPtr player = TPlayer::Create(c.name, "Fly");
        EXPECT_EQ(player->pilotName, c.pilot);
        EXPECT_EQ(player->credits[1], c.banked);
        // Each Create appends the new player to PlayerList.
        EXPECT_EQ(PlayerList.Last(), player);
    }
    EXPECT_EQ(PlayerList.Count(), std::size(cases));

    const TPlayerPtr pilot = PlayerList.First();
    EXPECT_EQ(pilot->color, "000000");
    EXPECT_EQ(pilot->lives, 3);
    EXPECT_EQ(pilot->xp[1], 0);
    EXPECT_EQ(pilot->typeId, "Fly");
    // Hull and energy start full, at TrunkMax 120 and EnergyMax 80 from FLY_INI.
    EXPECT_FLOAT_EQ(pilot->hull, 120);
    EXPECT_FLOAT_EQ(pilot->energy, 80);
    // Keys are stored in the order left, right, up, down, primary fire, secondary fire.
    const uint8_t keys[CONTROL_COUNT] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_SPACE, KEY_LCONTROL};
    for (int i = 0; i < CONTROL_COUNT; ++i) EXPECT_EQ(pilot->keys[i], keys[i]);
    EXPECT_EQ(pilot->controlNames[4], "Prim Fire");

    // A ship type that does not exist leaves an empty ship, not a crash.
    const TPlayerPtr lost = TPlayer::Create("Lost", "Nowhere");
    EXPECT_EQ(lost->typeId, "");
    EXPECT_TRUE(lost->weapons.empty());
    EXPECT_EQ(lost->hull, 0.0f);
}

TEST_F(PlayerTest, SetPilotAndSetKeys) {
    TPlayer player;
    // Experience is given as a float and stored truncated toward zero: 12.9 becomes 12 and -3.7
    // becomes -3.
    player.SetPilot("Ann", "FF0000", 250, 12.9f, 2);
    EXPECT_EQ(player.pilotName, "Ann");
    EXPECT_EQ(player.color, "FF0000");
    EXPECT_EQ(player.credits[1], 250);
    EXPECT_EQ(player.xp[1], 12);
    EXPECT_EQ(player.lives, 2);
    player.SetPilot("Ann", "", 0, -3.7f, 0);
    EXPECT_EQ(player.xp[1], -3);

    player.SetKeys(1, 2, 3, 4, 5, 6); // up, down, left, right, fire1, fire2
    // SetKeys takes up, down, left, right, but stores them in control order, left, right, up,
    // down, so 1..6 become 3, 4, 1, 2, 5, 6.
    const uint8_t expected[CONTROL_COUNT] = {3, 4, 1, 2, 5, 6};
    for (int i = 0; i < CONTROL_COUNT; ++i) EXPECT_EQ(player.keys[i], expected[i]) << i;
}

TEST_F(PlayerTest, LoadShipReadsTheShipFile) {
    WriteEquipment();
    WriteShipFolder(folder, "Fly", FLY_INI, 41, 31);
    TPlayer player;
    player.LoadShip("Fly");
    EXPECT_EQ(player.typeId, "Fly");
    EXPECT_EQ(player.hullMax, 120);
    EXPECT_EQ(player.energyMax, 80);
    EXPECT_FLOAT_EQ(player.energyLoadTime, 2000);
    EXPECT_FLOAT_EQ(player.speedMaxX, 300);
    EXPECT_FLOAT_EQ(player.speedMaxY, 250);
    EXPECT_FLOAT_EQ(player.accelX, 900);
    EXPECT_FLOAT_EQ(player.accelY, 800);
    EXPECT_EQ(player.engineX, -1);
    EXPECT_EQ(player.engineY, 22);
    // The pictures are 41 by 31, so the integer halves are 20 and 15, while the image handles
    // below are set at the exact centre, 20.5 and 15.5.
    EXPECT_EQ(player.halfWidth, 20); // integer halves of the L picture
    EXPECT_EQ(player.halfHeight, 15);
    EXPECT_NE(player.preview, nullptr);
    for (const TImagePtr& image : player.shipImages) {
        float hx = 0, hy = 0;
        GetImageHandle(image, hx, hy);
        EXPECT_EQ(hx, 20.5f);
        EXPECT_EQ(hy, 15.5f);
    }

    // The exhaust is the ship's own: started at the origin pointing down, not registered.
    ASSERT_NE(player.engineEmitter, nullptr);
    EXPECT_EQ(player.engineEmitter->profile, FindEmitterProfile("Jet"));
    EXPECT_EQ(player.engineEmitter->direction, 180.0f);
    EXPECT_EQ(player.engineEmitter->x, 0.0f);
    EXPECT_FALSE(EmitterList.Contains(player.engineEmitter));

    // The example slot: (-20, 5), 10.5 degrees, Prim Fire, labelled.
    ASSERT_EQ(player.weapons.size(), 2u);
    const TWeapon& slot = *player.weapons[0];
    EXPECT_EQ(slot.OffsetX, -20);
    EXPECT_EQ(slot.OffsetY, 5);
    EXPECT_FLOAT_EQ(slot.Angle, 10.5f);
    EXPECT_EQ(slot.Group, 1);
    EXPECT_EQ(slot.Label, "Links");
    EXPECT_EQ(slot.Type, nullptr);
    EXPECT_EQ(slot.Owner, &player);
    // The numbers tolerate the space after a comma, but the label keeps it.
    EXPECT_EQ(player.weapons[1]->Label, " Rechts");
    EXPECT_EQ(player.weapons[1]->Group, 2);
    // Both slots exist, but no weapon type is set yet, so both count as empty.
    EXPECT_EQ(player.EmptySlotCount(), 2);
}

TEST_F(PlayerTest, WeaponslotLines) {
    struct TCase {
        const char* line;
        bool slot;
        int offsetX, offsetY;
        float angle;
        int group;
        const char* label;
    };
    // Fewer than five values leave the rest at 0 or empty. Unreadable numbers become 0, and a
    // missing closing bracket is accepted. Everything after the fourth comma is the label, commas
    // included. Group 257 comes out as 1, and a line starting with a semicolon still yields a
    // slot. Fewer than two values, or the keyword in lowercase, give no slot.
    const TCase cases[] = {
        {"Weaponslot(-20,5,10.5,1,Links)", true, -20, 5, 10.5f, 1, "Links"},
        {"Weaponslot(3,4)", true, 3, 4, 0, 0, ""},
        {"Weaponslot(3,4,5,1,Ohne Klammer", true, 3, 4, 5, 1, "Ohne Klammer"},
        {"Weaponslot(3,4,5,2", true, 3, 4, 5, 2, ""},
        {"Weaponslot(x,y,z,w,)", true, 0, 0, 0, 0, ""},
        {"Weaponslot(1,2,3,257,L)", true, 1, 2, 3, 1, "L"},
        {"Weaponslot(1,2,3,4,A,B)", true, 1, 2, 3, 4, "A,B"},
        {"Weaponslot(1,2,3,1,\xE4\xF6)", true, 1, 2, 3, 1, "\xE4\xF6"},
        {"; Weaponslot(7,8,0,1,Alt)", true, 7, 8, 0, 1, "Alt"},
        {"Weaponslot -20,5", false, 0, 0, 0, 0, ""},
        {"Weaponslot(12)", false, 0, 0, 0, 0, ""},
        {"Weaponslot(", false, 0, 0, 0, 0, ""},
        {"Weaponslot", false, 0, 0, 0, 0, ""},
        {"weaponslot(1,2,3,1,L)", false, 0, 0, 0, 0, ""},
    };
    WriteShipFolder(folder, "Test", "", 10, 10);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        folder.Write("Data\\Ships\\Playership.Test\\Ini.txt",
                     std::string("TrunkMax=10\n") + c.line + "\nEnergyMax=5\n");
        TPlayer player;
        player.LoadShip("Test");
        // EnergyMax comes after the Weaponslot line, so reading it shows the parser carries on
        // past any line.
        EXPECT_EQ(player.energyMax, 5);
        ASSERT_EQ(player.weapons.size(), c.slot ? 1u : 0u);
        if (!c.slot) continue;
        const TWeapon& slot = *player.weapons[0];
        EXPECT_EQ(slot.OffsetX, c.offsetX);
        EXPECT_EQ(slot.OffsetY, c.offsetY);
        EXPECT_FLOAT_EQ(slot.Angle, c.angle);
        EXPECT_EQ(slot.Group, c.group);
        EXPECT_EQ(slot.Label, c.label);
    }
}

TEST_F(PlayerTest, ChangingShipsSellsTheWeaponsBackAndKeepsTheShield) {
    WriteEquipment();
    WriteShipFolder(folder, "Fly", FLY_INI, 40, 30);
    WriteShipFolder(folder, "Big", "TrunkMax=500\nWeaponslot(0,0,0,1,Mitte)\n", 80, 60);
    TPlayer player;
    player.LoadShip("Fly");
    player.credits[1] = 5;
    ASSERT_TRUE(player.weapons[0]->SetType("MG"));
    ASSERT_TRUE(player.weapons[1]->SetType("Laser"));
    player.shield = FindShield("Gorsan");
    const TWeaponPtr oldSlot = player.weapons[0];
    const TEmitterPtr oldExhaust = player.engineEmitter;
    // The exhaust is registered here by hand, so the test can check that changing ships removes it
    // again.
    EmitterList.AddLast(oldExhaust); // as the level does

    player.LoadShip("Big");
    // Both weapons are sold at cost into the banked credits: 5 + 100 + 250. The shield is not
    // sold.
    EXPECT_EQ(player.credits[1], 5 + 100 + 250);
    EXPECT_EQ(player.typeId, "Big");
    EXPECT_EQ(player.hullMax, 500);
    EXPECT_EQ(player.halfWidth, 40);
    ASSERT_EQ(player.weapons.size(), 1u);
    EXPECT_EQ(player.weapons[0]->Label, "Mitte");
    // The old slot is cut loose from the player and its type is cleared, so it no longer points
    // back at the player.
    EXPECT_EQ(oldSlot->Owner, nullptr);
    EXPECT_EQ(oldSlot->Type, nullptr);
    EXPECT_NE(player.shield, nullptr);
    EXPECT_EQ(player.engineEmitter, nullptr); // "Big" has no exhaust
    EXPECT_FALSE(EmitterList.Contains(oldExhaust));

    // A missing ship folder: the slots are sold and gone, the type data stays.
    ASSERT_TRUE(player.weapons[0]->SetType("MG"));
    player.LoadShip("Nowhere");
    EXPECT_EQ(player.credits[1], 5 + 100 + 250 + 100);
    EXPECT_TRUE(player.weapons.empty());
    // When the folder is missing, only the slots are cleared and refunded. Type name, hull and the
    // other ship values keep the old ship's data.
    EXPECT_EQ(player.typeId, "Big");
    EXPECT_EQ(player.hullMax, 500);
}

TEST_F(PlayerTest, SellItem) {
    WriteEquipment();
    WriteShipFolder(folder, "Fly", FLY_INI, 40, 30);
    TPlayer player;
    player.LoadShip("Fly");
    ASSERT_TRUE(player.weapons[1]->SetType("Laser"));
    player.shield = FindShield("Gorsan");
    const TItemPtr gorsan = player.shield->Item;
    const TItemPtr laser = FindWeaponType("Laser");

    struct TStep {
        const char* what;
        TItemPtr item;
        int slot;
        int banked;
        bool shield;
    };
    // Slot 0 means the shield and slots 1..n the weapons, so the Laser placed in weapons[1] is
    // sold as slot 2 and slot 1 is empty. A weapon item at slot 0, a slot out of range, or a
    // second sale of the same item changes nothing. The Laser gives 250, and the Gorsan shield
    // adds 400, making 650.
    const TStep steps[] = {
        {"empty slot", laser, 1, 0, true},           {"no slot", nullptr, 0, 0, true},
        {"beyond the slots", laser, 3, 0, true},     {"negative slot", laser, -1, 0, true},
        {"another shield type", laser, 0, 0, true},  {"the weapon", laser, 2, 250, true},
        {"the weapon again", laser, 2, 250, true},   {"the shield", gorsan, 0, 650, false},
        {"the shield again", gorsan, 0, 650, false},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.what);
        player.SellItem(s.item, s.slot);
        EXPECT_EQ(player.credits[1], s.banked);
        EXPECT_EQ(player.shield != nullptr, s.shield);
    }
    EXPECT_EQ(player.weapons[1]->Type, nullptr);
    EXPECT_EQ(player.EmptySlotCount(), 2);
}

TEST_F(PlayerTest, KillsAreCreditedToEveryPlayerWithoutMultipliers) {
    const TPlayerPtr a = std::make_shared<TPlayer>();
    const TPlayerPtr b = std::make_shared<TPlayer>();
    // The fivefold timer on a is ignored: a kill credit adds the plain 10 to every listed player
    // and counts one kill each.
    a->timers[TIMER_XP5X] = 1000;
    b->xp[0] = 7;
    PlayerList.AddLast(a);
    PlayerList.AddLast(b);
    TPlayer::CreditKillToAll(10);
    EXPECT_EQ(a->xp[0], 10);
    EXPECT_EQ(b->xp[0], 17);
    EXPECT_EQ(a->kills[0], 1);
    EXPECT_EQ(b->kills[0], 1);
    EXPECT_EQ(a->xp[1], 0);
    a->AddKill();
    EXPECT_EQ(a->kills[0], 2);
}

TEST_F(PlayerTest, DestroyStopsTheExhaust) {
    WriteEquipment();
    WriteShipFolder(folder, "Fly", FLY_INI, 40, 30);
    TPlayer player;
    player.LoadShip("Fly");
    EmitterList.AddLast(player.engineEmitter);
    // Destroy marks the ship dead and takes its exhaust out of the global emitter list.
    player.Destroy();
    EXPECT_TRUE(player.dead);
    EXPECT_FALSE(EmitterList.Contains(player.engineEmitter));
}

// The starter data set of the built game folder, when it has been built.
TEST_F(PlayerTest, StarterDataSetLoadsWithoutComplaint) {
    // ORVANTA_GAME_DIR comes from the build. The test is skipped when that folder holds no starter
    // ship.
    const std::filesystem::path game = ORVANTA_GAME_DIR;
    if (!std::filesystem::exists(game / "Data" / "Ships" / "Playership.Fly" / "Ini.txt"))
        GTEST_SKIP() << "no starter data in " << game;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The loaders and ListFolder use relative "Data\\..." paths, so the working directory moves
    // into the game folder, and it is restored after the block.
    std::filesystem::current_path(game);
    {
        TLogCapture log;
        LoadParticleData();
        LoadWeapons();
        LoadShields();
        // Beyond these minimum counts, the type lists must be sorted by ascending cost.
        EXPECT_GE(WeaponTypeList.size(), 4u);
        EXPECT_GE(ShieldTypeList.size(), 3u);
        for (std::size_t i = 1; i < WeaponTypeList.size(); ++i)
            EXPECT_LE(WeaponTypeList[i - 1]->Cost, WeaponTypeList[i]->Cost);
        for (std::size_t i = 1; i < ShieldTypeList.size(); ++i)
            EXPECT_LE(ShieldTypeList[i - 1]->Cost, ShieldTypeList[i]->Cost);

        std::vector<TItemPtr> ships;
        for (const std::string& entry : ListFolder("Data\\Ships")) {
            if (entry.find("Playership.") == std::string::npos) continue;
            ships.push_back(TItem::Load("Data\\Ships\\" + entry + "\\Ini.txt"));
            ASSERT_NE(ships.back(), nullptr) << entry;
            TPlayer player;
            // Removing the 11 characters of "Playership." leaves the ship name that LoadShip
            // expects.
            player.LoadShip(entry.substr(11));
            SCOPED_TRACE(entry);
            EXPECT_GT(player.hullMax, 0);
            EXPECT_GT(player.halfWidth, 0);
            EXPECT_NE(player.engineEmitter, nullptr);
            EXPECT_FALSE(player.weapons.empty());
        }
        EXPECT_GE(ships.size(), 3u);

        const TPlayerPtr pilot = TPlayer::Create("Pilot", "Fly");
        ASSERT_FALSE(pilot->weapons.empty());
        EXPECT_TRUE(pilot->weapons[0]->SetType("MG"));
        EXPECT_NE(FindShield("Gorsan"), nullptr);
        // No loader may have logged anything while reading the real data set.
        EXPECT_EQ(log.lines, std::vector<std::string>{});
    }
    std::filesystem::current_path(previous);
}

} // namespace
