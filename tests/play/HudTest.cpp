// The HUD: panel, status bars and their colours, the text column of each player ship, the
// message box, and a pickup's effect showing up in the column. Pixel tests draw on the
// headless backend at 1024 x 768.
#include "play/Hud.h"

#include "app/GameClock.h"
#include "app/GameManager.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Bonus.h"
#include "combat/Shield.h"
#include "combat/Weapon.h"
#include "level/Enemy.h"
#include "level/Level.h"
#include "platform/Backend.h"
#include "platform/ImageFiles.h"
#include "platform/Text.h"
#include "play/InGameState.h"
#include "play/Player.h"

#include "combat/EquipmentFixtures.h"
#include "combat/FrameFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using TRgb = std::array<int, 3>;
using TLines = std::vector<THudLine>;

// An opaque white picture with its handle at the top-left corner, as the HUD's are.
TImagePtr WhiteImage(int width, int height) {
    // SolidImage's white only takes the current tint, so the colour on screen is the colour that
    // was set.
    const TImagePtr image = SolidImage(width, height);
    SetImageHandle(image, 0, 0);
    return image;
}

// Charge is the current shield value and Hitpoints its maximum; the shield bar shows Charge /
// Hitpoints.
TShieldPtr Shield(int32_t hitpoints, float charge) {
    auto type = std::make_shared<TShieldItem>();
    type->Name = "Gorsan";
    type->Hitpoints = hitpoints;
    auto shield = std::make_shared<TShield>(type);
    shield->Charge = charge;
    return shield;
}

// Opens the headless 1024 x 768 screen, fixes the screen size and scale to 1, and swaps the bar
// pictures for white ones with no gloss, so bar pixels show the tint exactly. TearDown restores
// each global it changed.
class HudTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenGraphics(1024, 768, 0, 0));
        // Saved before being overwritten, so TearDown can restore the values other tests expect.
        saved = {ScreenWidth, ScreenHeight, ScaleX, ScaleY, ScaleAvg};
        ScreenWidth = 1024;
        ScreenHeight = 768;
        ScaleX = ScaleY = ScaleAvg = 1;
        savedBars[0] = HudBarBack;
        savedBars[1] = HudBarFill;
        savedBars[2] = HudBarGloss;
        // White bars: the back shows its grey, the fill exactly the bar colour.
        HudBarBack = WhiteImage(160, 21);
        HudBarFill = WhiteImage(160, 21);
        HudBarGloss = nullptr;
        PlayerList.Clear();
        // Colour, alpha and blend are reset because the drawing functions under test are checked
        // against what earlier calls left behind.
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetBlend(BLEND_ALPHA);
    }
    void TearDown() override {
        PlayerList.Clear();
        // The pickup tests fill the bonus and enemy lists and build bonus types; clearing them
        // keeps later tests independent.
        BoniList.Clear();
        EnemyList.Clear();
        ClearBonusTypes();
        HudBarBack = savedBars[0];
        HudBarFill = savedBars[1];
        HudBarGloss = savedBars[2];
        ScreenWidth = saved.width;
        ScreenHeight = saved.height;
        ScaleX = saved.x;
        ScaleY = saved.y;
        ScaleAvg = saved.avg;
        CloseGraphics();
    }
    std::shared_ptr<TPlayer> AddPlayer() {
        auto player = std::make_shared<TPlayer>();
        PlayerList.AddLast(player);
        return player;
    }
    static TPixels Screen() {
        TPixels screen;
        EXPECT_TRUE(ReadBackBuffer(screen));
        return screen;
    }
    // RGBA rows of width pixels, 4 bytes each. There is no bounds check, so x and y must lie on
    // the screen.
    static TRgb Pixel(const TPixels& screen, int x, int y) {
        const uint8_t* p = &screen.rgba[(std::size_t(y) * std::size_t(screen.width) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(const TRgb& a, const TRgb& b, int tolerance = 1) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        return true;
    }
    // Pixels of the rectangle brighter than the dim panel behind the texts.
    static int Lit(const TPixels& screen, int x, int y, int w, int h) {
        int lit = 0;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) {
                const TRgb p = Pixel(screen, xx, yy);
                if (p[0] > 60 || p[1] > 60 || p[2] > 60) ++lit;
            }
        return lit;
    }

    struct {
        int32_t width, height;
        float x, y, avg;
    } saved{};
    TImagePtr savedBars[3];
    // The last test writes the HUD background picture into this folder.
    TTempFolder folder;
};

TEST_F(HudTest, StatusBarsFillTheirFractionInTheirColour) {
    struct TBar {
        int filled; // pixels; -1: no bar at all
        TRgb colour;
    };
    struct TCase {
        const char* what;
        float hull;
        int32_t hullMax;
        float energy;
        int32_t energyMax;
        TShieldPtr shield;
        TBar shieldBar, hullBar, energyBar;
    };
    const TRgb grey{128, 128, 128};
    // The shield's own alpha of 0.7 lets the grey back show through.
    const TRgb faintBlue{20 * 179 / 255 + 128 * 76 / 255, 128 * 76 / 255, 255 * 179 / 255 + 128 * 76 / 255};
    // Bars are 160 pixels; the fill is truncated to whole pixels. Hull 37.9% gives 60.64, so 60;
    // shield 75% gives 120; energy 60% gives 96. A maximum of 0 gives an empty grey bar rather
    // than a division by zero.
    const TCase cases[] = {
        {"hull 37.9 of 100, no shield",
         37.9f,
         100,
         80,
         80,
         nullptr,
         {-1, {}},
         {60, {255, 193, 50}},
         {160, {255, 255, 50}}},
        {"maximum 0 draws an empty bar", 10, 0, 5, 0, nullptr, {-1, {}}, {0, {}}, {0, {}}},
        {"three quarters of a shield",
         100,
         100,
         60,
         100,
         Shield(100, 75),
         {120, {50, 63, 255}},
         {160, {0, 255, 50}},
         {96, {255, 153, 50}}},
        {"a weak shield is faint",
         75,
         100,
         0,
         100,
         Shield(100, 20),
         {32, faintBlue},
         {120, {127, 255, 50}},
         {0, {}}},
    };
    for (const TCase& c : cases) {
        SetViewport(0, 0, 1024, 768);
        ClearScreen();
        const auto player = AddPlayer();
        player->hull = c.hull;
        player->hullMax = c.hullMax;
        player->energy = c.energy;
        player->energyMax = c.energyMax;
        player->shield = c.shield;
        DrawStatusBars(*player);
        const TPixels screen = Screen();
        // The panel starts at x = 864 (1024 - 160). The shield, hull and energy bars have their
        // tops at 250, 275 and 300, and each is sampled on its middle row, top + 10.
        const std::pair<int, TBar> bars[] = {{250, c.shieldBar}, {275, c.hullBar}, {300, c.energyBar}};
        for (const auto& [top, bar] : bars) {
            const int y = top + 10;
            if (bar.filled < 0) {
                EXPECT_EQ(Lit(screen, 864, top, 160, 21), 0) << c.what << ", bar at " << top;
                continue;
            }
            if (bar.filled > 0) {
                EXPECT_TRUE(Near(Pixel(screen, 864, y), bar.colour, 2)) << c.what << ", bar at " << top;
                EXPECT_TRUE(Near(Pixel(screen, 864 + bar.filled - 1, y), bar.colour, 2))
                    << c.what << " " << top;
            }
            // The first pixel past the fill must show the grey back, so the fill length is exact,
            // not just roughly right.
            if (bar.filled < 160) {
                EXPECT_EQ(Pixel(screen, 864 + bar.filled, y), grey) << c.what << " " << top;
            }
            EXPECT_EQ(Pixel(screen, 863, y), (TRgb{0, 0, 0})) << c.what << " " << top;
        }
        // DrawStatusBars has to restore the blend mode and the full viewport it may change.
        EXPECT_EQ(GetBlend(), BLEND_ALPHA);
        int vx, vy, vw, vh;
        GetViewport(vx, vy, vw, vh);
        const std::array<int, 4> viewport{vx, vy, vw, vh};
        EXPECT_EQ(viewport, (std::array<int, 4>{0, 0, 1024, 768})) << c.what;
        PlayerList.Clear();
    }
}

TEST_F(HudTest, BarColoursRunFromRedToGreenAndFromFaintToLightBlue) {
    struct TCase {
        void (*operation)(float);
        const char* name;
        float fraction;
        TRgb colour;
        float alpha; // 0.25: left as it was
    };
    // Hull green climbs 0→255 up to half and red falls 255→0 after it, e.g. 0.379/0.5*255 gives
    // 193. Shield green is (f-0.5)*255 above half. Energy green is f*255. Shield and energy set
    // alpha only at 0 and 0.5 in these cases; hull never does.
    const TCase cases[] = {
        {ShieldBarColor, "shield", 0, {0, 0, 255}, 0.5f},
        {ShieldBarColor, "shield", 0.5f, {50, 0, 255}, 1},
        {ShieldBarColor, "shield", 0.75f, {50, 63, 255}, 0.25f},
        {ShieldBarColor, "shield", 1, {50, 127, 255}, 0.25f},
        {HullBarColor, "hull", 0, {255, 0, 50}, 0.25f},
        {HullBarColor, "hull", 0.379f, {255, 193, 50}, 0.25f},
        {HullBarColor, "hull", 0.5f, {255, 255, 50}, 0.25f},
        {HullBarColor, "hull", 0.75f, {127, 255, 50}, 0.25f},
        {HullBarColor, "hull", 1, {0, 255, 50}, 0.25f},
        {EnergyBarColor, "energy", 0, {255, 0, 50}, 0.5f},
        {EnergyBarColor, "energy", 0.5f, {255, 127, 50}, 1},
        {EnergyBarColor, "energy", 0.8f, {255, 204, 50}, 0.25f},
    };
    for (const TCase& c : cases) {
        // Alpha 0.25 beforehand reveals which colour functions leave the alpha untouched.
        SetAlpha(0.25f);
        c.operation(c.fraction);
        TRgb colour;
        GetColor(colour[0], colour[1], colour[2]);
        EXPECT_EQ(colour, c.colour) << c.name << " " << c.fraction;
        EXPECT_FLOAT_EQ(GetAlpha(), c.alpha) << c.name << " " << c.fraction;
    }
}

TEST_F(HudTest, TextColumnOfAShip) {
    auto mg = std::make_shared<TWeaponItem>();
    mg->Name = "MG";
    auto laser = std::make_shared<TWeaponItem>();
    laser->Name = "Laser";

    const auto player = AddPlayer();
    player->hull = 37.9f;
    player->hullMax = 100;
    player->energy = 50.5f;
    player->energyMax = 80;
    player->shield = Shield(400, 123.7f);
    TWeapon::Create(0, 0, 0, 1, *player, "Links")->Type = mg;
    // A slot without a weapon type gets no line; the empty middle slot is left out of the column.
    TWeapon::Create(0, 0, 0, 1, *player, "Mitte"); // empty: no line
    const TWeaponPtr right = TWeapon::Create(0, 0, 0, 2, *player, "Rechts");
    right->Type = laser;
    right->Loaded = 0.5f;
    player->weapons[0]->Loaded = 1;
    player->shots[0] = 8;
    player->hits[0] = 3;
    player->kills[0] = 4;
    player->credits[0] = 120;
    player->xp[0] = 30;
    player->credits[1] = 1000; // banked: only in the points
    player->timers[TIMER_RAPIDFIRE] = 999;
    player->timers[5] = 1500;
    player->timers[9] = 5000;
    player->timers[BONUS_CREDITS10] = 5000;
    player->timers[TIMER_BULLETTIME] = 10000;

    // Values are truncated: hull 37.9 shows 37, shield 123.7 shows 123, hit ratio 3/8 = 37.5%
    // shows 37%, and the rapid fire timer of 999 ms shows 0 seconds. The banked 1000 credits
    // appear only in the points. Timers 9 and BONUS_CREDITS10 run but get no line.
    const TLines expected = {
        {"Rumpf: 37 / 100", 900, 20},
        {"Energie: 50 / 80", 900, 30},
        {"Schild: 123 / 400", 900, 40},
        {"MG  1.00000000", 880, 400},
        {"Laser  0.500000000", 880, 420},
        {"", 880, 440},
        {"", 880, 460},
        {"Trefferquote: 37%", 880, 480},
        {"Kills: 4", 880, 500},
        {"Credits: 120", 880, 520},
        {"XP: 30", 880, 540},
        {"Points: 1270", 880, 560},
        {"Firerate: 0", 880, 580},
        {"Xtra Shield: 1", 880, 600},
        {"Bullettime: 10", 880, 620},
    };
    EXPECT_EQ(HudTextLines(*player, 0), expected);

    // The second ship's numbers sit 100 pixels lower; x follows the screen scale, y not.
    ScaleX = 2;
    // Only the first three lines, the status numbers, move down for the second ship; every x
    // doubles with ScaleX.
    TLines second = expected;
    for (std::size_t i = 0; i < second.size(); ++i) {
        second[i].x *= 2;
        if (i < 3) second[i].y += 100;
    }
    EXPECT_EQ(HudTextLines(*player, 1), second);

    // No shield, no shot fired: neither the shield line nor the hit ratio.
    ScaleX = 1;
    player->shield = nullptr;
    player->shots[0] = 0;
    player->DropWeaponSlots();
    for (int32_t& timer : player->timers) timer = 0;
    // With no weapon slots the column keeps two empty lines from y = 400. Without shots no hit
    // ratio is shown, so no division by zero happens.
    const TLines bare = {
        {"Rumpf: 37 / 100", 900, 20},
        {"Energie: 50 / 80", 900, 30},
        {"", 880, 400},
        {"", 880, 420},
        {"Kills: 4", 880, 440},
        {"Credits: 120", 880, 460},
        {"XP: 30", 880, 480},
        {"Points: 1270", 880, 500},
    };
    EXPECT_EQ(HudTextLines(*player, 0), bare);
}

TEST_F(HudTest, TextsAreDrawnWhiteWhereTheirLinesSay) {
    const auto player = AddPlayer();
    player->hull = 50;
    player->hullMax = 100;
    // The longest label is used for the check that no line runs past the right edge of the panel.
    player->timers[TIMER_UNBESIEGBAR] = 100000; // the longest label
    player->timers[TIMER_SCHROTTIE] = 60000;
    ClearScreen();
    // A red tint and alpha 0.3 are left on purpose; the texts must still come out white.
    SetColor(255, 0, 0); // as the particles might leave it
    SetAlpha(0.3f);
    DrawHudTexts(*player, 1);
    const TPixels screen = Screen();
    const int width = TextWidth("Rumpf: 50 / 100");
    EXPECT_GT(Lit(screen, 900, 120, width, 16), 0);
    EXPECT_EQ(Lit(screen, 900, 20, width, 16), 0) << "the second ship's lines are lower";
    bool white = false;
    for (int y = 120; y < 136; ++y)
        for (int x = 900; x < 900 + width; ++x) white = white || Pixel(screen, x, y) == TRgb{255, 255, 255};
    EXPECT_TRUE(white);
    EXPECT_GT(Lit(screen, 880, 400, 144, 368), 0);
    // The rightmost 8 pixels of the screen stay dark, so every line fits inside the panel.
    EXPECT_EQ(Lit(screen, 1016, 0, 8, 768), 0) << "every line fits the panel";
    float sx = 0, sy = 0;
    GetScale(sx, sy);
    // DrawHudTexts must leave the scale at 1 after drawing.
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);
}

TEST_F(HudTest, MessageBoxCentresOnThePlayAreaAndKeepsEmptyLinesPlace) {
    TLevel level;
    level.messages = {"A", "", "B"};
    level.messageWidth = TextWidth("A");
    level.messageHeight = 3 * TextHeight("A");
    const int lineHeight = TextHeight("B");

    struct TCase {
        int32_t width, height;
        TMessageBoxLayout layout;
    };
    // The box is centred on the play area left of the 160-pixel panel: (1024-160-18)/2 = 423 and
    // (801-160-18)/2 = 311, the integer division dropping the half. Text starts 5 pixels right of
    // and 15 below the box corner.
    const TCase cases[] = {
        {1024, 768, {423, 251, 18, 68, {{"A", 428, 266}, {"B", 428, float(266 + 2 * lineHeight)}}}},
        {801, 601, {311, 195, 18, 68, {{"A", 316, 210}, {"B", 316, float(210 + 2 * lineHeight)}}}},
    };
    for (const TCase& c : cases) {
        ScreenWidth = c.width;
        ScreenHeight = c.height;
        const TMessageBoxLayout box = MessageBoxLayout(level);
        const std::array<int, 4> rect{box.left, box.top, box.width, box.height};
        EXPECT_EQ(rect, (std::array<int, 4>{c.layout.left, c.layout.top, c.layout.width, c.layout.height}))
            << c.width;
        EXPECT_EQ(box.lines, c.layout.lines) << c.width;
    }

    ScreenWidth = 1024;
    ScreenHeight = 768;
    ClearScreen();
    DrawMessageBox(level);
    const TPixels screen = Screen();
    const TRgb frame{0, 100, 255};
    // These points lie on the frame of the 1024 x 768 box.
    EXPECT_EQ(Pixel(screen, 423, 251), frame);
    EXPECT_EQ(Pixel(screen, 440, 319), frame);
    EXPECT_EQ(Pixel(screen, 423, 300), frame);
    EXPECT_EQ(Pixel(screen, 441, 260), frame);
    EXPECT_TRUE(Near(Pixel(screen, 425, 253), {0, 0, 100})) << "half-transparent blue inside";
    EXPECT_GT(Lit(screen, 428, 266, 8, 16), 0);
    EXPECT_GT(Lit(screen, 428, 266 + 2 * lineHeight, 8, 16), 0);
    // The empty line between them is only the box's blue.
    EXPECT_TRUE(Near(Pixel(screen, 432, 266 + lineHeight + 8), {0, 0, 100}));

    // With no messages DrawMessageBox draws nothing, not even an empty frame.
    level.messages.clear();
    ClearScreen();
    DrawMessageBox(level);
    EXPECT_EQ(Lit(Screen(), 400, 240, 60, 100), 0);
}

TEST_F(HudTest, PanelAndTheBarsOfLivingShipsOnly) {
    const auto living = AddPlayer();
    living->hull = 37.9f;
    living->hullMax = 100;
    const auto wreck = AddPlayer();
    wreck->hull = 100;
    wreck->hullMax = 100;
    wreck->dead = true;

    ClearScreen();
    // The tint and the BLEND_LIGHT blend are left on purpose; the panel must still come out
    // neutral grey.
    SetColor(255, 0, 0); // a tint left behind must not reach the panel
    SetBlend(BLEND_LIGHT);
    DrawHudPanel(WhiteImage(160, 4));
    const TPixels screen = Screen();
    EXPECT_TRUE(Near(Pixel(screen, 900, 100), {128, 128, 128})) << "white strip at half alpha";
    EXPECT_TRUE(Near(Pixel(screen, 1023, 767), {128, 128, 128}));
    EXPECT_EQ(Pixel(screen, 863, 100), (TRgb{0, 0, 0}));
    // The living ship's 37.9% hull bar is drawn 60 pixels long in its colour; past that only the
    // grey back shows.
    EXPECT_EQ(Pixel(screen, 864 + 30, 285), (TRgb{255, 193, 50}));
    EXPECT_EQ(Pixel(screen, 864 + 100, 285), (TRgb{128, 128, 128}))
        << "the destroyed ship's full bar is not drawn";
}

TEST_F(HudTest, EnemyDropTakenByThePlayerShowsOnTheHud) {
    {
        // Missing bonus pictures are logged while the types are built; the capture keeps that out
        // of the output, and the loop then gives every type an 8 x 8 picture.
        TLogCapture quiet; // no bonus pictures in the test folder
        BuildBonusTypes();
    }
    for (const TBoniInfoPtr& info : BonusTypeList) info->Image = SolidImage(8, 8);
    GameSpeed = 1;
    GamePaused = false;
    ResetGameClock();

    const auto player = AddPlayer();
    player->x = 400;
    player->y = 700;
    player->hull = player->hullMax = 100;
    player->shipImages[SHIP_FRAME_LEVEL] = SolidImage(32, 32);
    player->frame = SHIP_FRAME_LEVEL;
    const TLines before = HudTextLines(*player, 0);

    // An enemy flying straight down dies above the player and always drops something.
    auto enemy = std::make_shared<TEnemy>();
    enemy->x = 400;
    enemy->y = 560;
    enemy->speedY = 120;
    enemy->boniChance = 1;
    EnemyList.AddLast(enemy);
    enemy->Destroy();
    ASSERT_EQ(BoniList.Count(), 1u);
    const TBoniPtr boni = BoniList.First();
    EXPECT_EQ(boni->Angle, 0);
    const int id = boni->Info->Id;

    int frames = 0;
    float lastY = boni->Y;
    // 50 ms steps, at most 100 of them (5 seconds). The drop must keep moving down each frame
    // until it is taken.
    while (!BoniList.Empty() && frames < 100) {
        HeadlessAdvanceClock(50);
        UpdateGameClock();
        UpdateBonusPickups();
        if (!BoniList.Empty()) {
            EXPECT_GT(boni->Y, lastY) << "drifts on down";
            lastY = boni->Y;
        }
        ++frames;
    }
    ASSERT_TRUE(BoniList.Empty()) << "taken before its life ran out";

    const TLines after = HudTextLines(*player, 0);
    // A credits bonus changes the Credits line, index 5 after hull, energy, the two empty slot
    // lines and kills. Any other bonus adds one timer line at the end in whole seconds.
    if (id >= BONUS_CREDITS10 && id <= BONUS_CREDITS100) {
        EXPECT_GT(player->credits[0], 0);
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after[5].text, "Credits: " + IntToText(player->credits[0]));
    } else {
        EXPECT_GT(player->timers[id], 0);
        ASSERT_EQ(after.size(), before.size() + 1) << "one running timer more";
        const std::string& timer = after.back().text;
        EXPECT_TRUE(timer.ends_with(": " + IntToText(player->timers[id] / 1000))) << timer;
    }
}

TEST_F(HudTest, TheLevelFrameDrawsTheHudAndAPickupsEffectAppearsInIt) {
    // The HUD background is read from this folder as a 160 x 4 picture of grey 40. At half alpha
    // it shows as 20 on the panel.
    WritePicture(folder, "Gfx\\HUD\\HUDBG.png", 160, 4, 40, 40, 40);
    CreateBonusType("RapidFire", "", "", TIMER_RAPIDFIRE, 1)->Image = SolidImage(8, 8);
    const auto player = AddPlayer();
    player->hullMax = 100;
    player->energyMax = 0;
    player->halfWidth = player->halfHeight = 16;
    player->shipImages[SHIP_FRAME_LEVEL] = SolidImage(32, 32);

    auto game = std::make_shared<TInGameState>();
    const TStreamPtr script =
        OpenMemory("ENDPREINFO\nmessage(Achtung)\ntimer_countdown(100000)\nwaittimer()\n");
    game->level = TLevel::Read(*script);
    GameManager.current = nullptr;
    // current is nulled first so the switch does not act on a state left over from another test.
    GameManager.SetGameState(game); // the ship starts at (432, 752)
    // One game frame: 50 ms of clock, a cleared screen, then the state updates and draws.
    const auto frame = [&] {
        HeadlessAdvanceClock(50);
        ClearScreen();
        GameManager.ProcessState();
    };
    frame();
    // Rows of the text column: two empty lines, kills, credits, XP, points, then the timer.
    const int timerRow = 400 + 6 * 20;
    TPixels screen = Screen();
    EXPECT_TRUE(Near(Pixel(screen, 1000, 700), {20, 20, 20})) << "the panel at half alpha";
    EXPECT_EQ(Pixel(screen, 864 + 100, 285), (TRgb{0, 255, 50})) << "a full hull bar";
    EXPECT_GT(Lit(screen, 900, 20, 100, 10), 0) << "the hull line";
    EXPECT_EQ(Lit(screen, 880, timerRow, 130, 10), 0) << "no timer runs yet";
    const TMessageBoxLayout box = MessageBoxLayout(*game->level);
    EXPECT_EQ(Pixel(screen, box.left, box.top), (TRgb{0, 100, 255})) << "the message box";

    // Spawned about 100 pixels above the ship's start, with at most 40 frames (2 seconds) to reach
    // it.
    const TBoniPtr boni = TBoniInfo::Spawn(432, 650, 0, 100, "RapidFire");
    int frames = 0;
    while (BoniList.Contains(boni) && frames < 40) {
        frame();
        ++frames;
    }
    EXPECT_FALSE(BoniList.Contains(boni)) << "taken";
    EXPECT_GE(player->timers[TIMER_RAPIDFIRE], 9000);
    EXPECT_GT(Lit(Screen(), 880, timerRow, 130, 10), 0) << "the running timer shows";

    // Both globals are cleared so the level state does not outlive this test.
    GameManager.current = nullptr;
    CurrentGame = nullptr;
}

} // namespace
