// Enemy instances: the tint and effect particles, burning, freezing, steering, ramming,
// death with its bonus drop and explosion, AI scripts, and the starter levels played
// with real enemies.
#include "EnemyFixtures.h"
#include "TestSupport.h"
#include "particles/ParticleFixtures.h"

#include "app/Databases.h"
#include "app/VirtualScreen.h"
#include "combat/Bonus.h"
#include "combat/Shield.h"
#include "combat/Shot.h"
#include "combat/Weapon.h"
#include "level/Level.h"
#include "platform/Files.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

using Enemy = EnemyFixture;
using TNames = std::vector<std::string>;

// Tests enemies on top of EnemyFixture, using only the headless game clock. Each test puts enemies
// and players straight into the global lists, advances the clock with Frame or Run, and calls
// Update, Tick, Draw or Destroy. It then reads hull, speed, position, the global lists and the
// collected debug log. THoldControls drives an enemy's controls directly, without a script. The
// starter tests load the data in ORVANTA_GAME_DIR (skipping when it is absent), check that every
// enemy type and AI script loads without a log complaint, and play each level with Play in the
// in-game frame order. ParticleNames sorts the live profile names, so cases compare them
// regardless of spawn order.
TNames ParticleNames() {
    TNames names;
    ParticleList.ForEach([&names](TParticle& particle) { names.push_back(particle.profile->name); });
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Enemy, DrawTintsByHullAndShowsItsEffects) {
    TTempFolder folder;
    for (const char* name : {"Fire", "PlasmaFire", "Frost"})
        particletest::WriteParticleProfile(folder, name, particletest::TParticleIni{});
    LoadParticleData();
    // Scales of 1 make virtual and screen pixels the same, so the enemy placed at (100, 100) is
    // read back at pixel (100, 100); the old scales are restored at the end.
    ASSERT_TRUE(OpenGraphics(256, 256, 0, 0));
    const float saved[3] = {ScaleX, ScaleY, ScaleAvg};
    ScaleX = ScaleY = ScaleAvg = 1;

    struct TCase {
        float hull;
        bool asteroid, burning, frozen;
        int grey;
        TNames particles;
    };
    // Every row fits grey = 155 + hull for a hull max of 100: 10 gives 165, 19 gives 174, 100
    // gives 255. Fire appears in these rows only for a hull below 20 and not for an asteroid;
    // burning adds PlasmaFire and frozen adds Frost.
    const TCase cases[] = {
        {100, false, false, false, 255, {}},
        {10, false, false, false, 165, {"Fire"}},
        {10, true, false, false, 165, {}},
        {0, false, false, false, 155, {"Fire"}},
        {20, false, false, false, 175, {}},
        {19, false, false, false, 174, {"Fire"}},
        {100, false, true, false, 255, {"PlasmaFire"}},
        {100, false, false, true, 255, {"Frost"}},
        {10, false, true, true, 165, {"Fire", "Frost", "PlasmaFire"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.hull) + (c.asteroid ? " asteroid" : "") +
                     (c.burning ? " burning" : "") + (c.frozen ? " frozen" : ""));
        // Emptied for each case, so the names read afterwards come from this one Draw.
        ParticleList.Clear();
        const TEnemyPtr enemy = AddEnemy(100, 100);
        enemy->hull = c.hull;
        enemy->isAsteroid = c.asteroid;
        // 5000 ms keeps both effects running through the draw.
        enemy->timers[TEnemy::BURNING_TIMER] = c.burning ? 5000 : 0;
        enemy->timers[TEnemy::FROZEN_TIMER] = c.frozen ? 5000 : 0;
        // A non-zero angle lets the rotation check below show that Draw sets the rotation back to
        // 0.
        enemy->angle = 30;
        ClearScreen();
        enemy->Draw();

        TPixels screen;
        ASSERT_TRUE(ReadBackBuffer(screen));
        // The pixel at the picture's centred handle is white, so its colour is the tint alone.
        const uint8_t* pixel = &screen.rgba[(100 * std::size_t(screen.width) + 100) * 4];
        EXPECT_EQ(pixel[0], c.grey);
        EXPECT_EQ(pixel[1], c.grey);
        EXPECT_EQ(pixel[2], c.grey);
        EXPECT_EQ(ParticleNames(), c.particles);
        int r, g, b;
        // Draw must leave white and no rotation behind, or later drawing would be tinted and
        // turned.
        GetColor(r, g, b);
        EXPECT_EQ(r + g + b, 3 * 255);
        EXPECT_EQ(GetRotation(), 0);
    }
    ScaleX = saved[0], ScaleY = saved[1], ScaleAvg = saved[2];
    CloseGraphics();
    FreeParticleData();
}

TEST_F(Enemy, BurnsATenthOfItsHullPerGameSecond) {
    struct TCase {
        bool burning, paused;
        float speed;
        float loss; // after ten frames of 100 ms
    };
    // A tenth of a hull of 100 is 10 per game second; the pause stops burning and a game speed of
    // 2 doubles it.
    const TCase cases[] = {
        {true, false, 1, 10},
        {true, true, 1, 0},
        {true, false, 2, 20},
        {false, false, 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + (c.paused ? " paused" : "") + (c.burning ? " burning" : ""));
        const TEnemyPtr enemy = AddEnemy(400, 100);
        // 100000 ms keeps the fire going through all ten frames.
        enemy->timers[TEnemy::BURNING_TIMER] = c.burning ? 100000 : 0;
        GamePaused = c.paused;
        GameSpeed = c.speed;
        for (int frame = 0; frame < 10; ++frame) {
            Frame(100);
            enemy->Update();
        }
        EXPECT_NEAR(enemy->hull, 100 - c.loss, 0.01);
    }
    GamePaused = false;
    GameSpeed = 1;

    // Burnt out, it dies, and every player gets the experience and a kill.
    const TPlayerPtr one = AddPlayer(100, 700);
    // This player is dead, yet it too is expected to get the experience and the kill.
    const TPlayerPtr two = AddPlayer(700, 700, true);
    EnemyList.Clear();
    const TEnemyPtr enemy = AddEnemy(400, 100);
    // At 10 per second, 300 ms burns 3 and leaves 0.5, so the enemy stays; the next 100 ms takes
    // it to -0.5 and it dies.
    enemy->hull = 3.5f;
    enemy->killXp = 7;
    // A chance of 1 makes the death drop exactly one pickup.
    enemy->boniChance = 1;
    enemy->timers[TEnemy::BURNING_TIMER] = 100000;
    Run(*enemy, 300, 100);
    EXPECT_TRUE(EnemyList.Contains(enemy));
    Run(*enemy, 100, 100);
    EXPECT_FALSE(EnemyList.Contains(enemy));
    EXPECT_EQ(BoniList.Count(), 1u);
    for (const TPlayerPtr& player : {one, two}) {
        EXPECT_EQ(player->xp[0], 7);
        EXPECT_EQ(player->kills[0], 1);
    }
}

// An AI that holds the given controls.
class THoldControls : public TKICommand {
public:
    explicit THoldControls(std::vector<int> held) : held(std::move(held)) {}
    void Parse(const std::string&) override {}
    // Sets each listed control on every execution.
    bool Execute(TEnemy& enemy) override {
        for (int control : held) enemy.controls[control] = true;
        return false;
    }
    // Indices into TEnemy::controls, such as CONTROL_LEFT.
    std::vector<int> held;
};

TEST_F(Enemy, SteersWithTheControlsItsAISets) {
    struct TCase {
        const char* what;
        std::vector<int> held;
        std::vector<bool> controls; // as left after the update
        float speedX, speedY;       // after one frame of 100 ms from (50, -50)
    };
    // Accel 400 over 0.1 s changes a held axis by 40: right takes 50 to 90, left to 10, up -50 to
    // -90, down to -10. An axis with nothing held is divided by 1.1. With both held, right and
    // down win the speed, but only Up and Down both stay set in controls; Left is cleared.
    const TCase cases[] = {
        {"Left and Right go right",
         {CONTROL_LEFT, CONTROL_RIGHT},
         {false, true, false, false, false, false},
         90,
         -50 / 1.1f},
        {"Up and Down go down",
         {CONTROL_UP, CONTROL_DOWN},
         {false, false, true, true, false, false},
         50 / 1.1f,
         -10},
        {"Left", {CONTROL_LEFT}, {true, false, false, false, false, false}, 10, -50 / 1.1f},
        {"Up", {CONTROL_UP}, {false, false, true, false, false, false}, 50 / 1.1f, -90},
        {"nothing damps", {}, {false, false, false, false, false, false}, 50 / 1.1f, -50 / 1.1f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TEnemyPtr enemy = AddEnemy(400, 300);
        std::make_shared<THoldControls>(c.held)->Attach(enemy->kiCommands);
        enemy->speedX = 50;
        enemy->speedY = -50;
        // -90 degrees per second over 0.1 s gives the angle of -9 expected below.
        enemy->turnSpeed = -90;
        Frame(100);
        enemy->Update();
        EXPECT_NEAR(enemy->angle, -9, 1e-4);
        EXPECT_EQ(std::vector<bool>(std::begin(enemy->controls), std::end(enemy->controls)), c.controls);
        EXPECT_NEAR(enemy->speedX, c.speedX, 0.001);
        EXPECT_NEAR(enemy->speedY, c.speedY, 0.001);
        // The position moves by the new speed, not the old one: 90 * 0.1 puts x at 409 in the
        // first case.
        EXPECT_NEAR(enemy->x, 400 + c.speedX * 0.1f, 0.001);
        EXPECT_NEAR(enemy->y, 300 + c.speedY * 0.1f, 0.001);
        // Held long enough, the speed stops at the limit.
        Run(*enemy, 3000, 100);
        EXPECT_LE(std::fabs(enemy->speedX), 200);
        EXPECT_LE(std::fabs(enemy->speedY), 200);
    }
}

TEST_F(Enemy, FrozenCoversHalfTheDistance) {
    const TEnemyPtr warm = AddEnemy(400, 300);
    const TEnemyPtr frozen = AddEnemy(400, 300);
    // 5000 ms outlasts the five 16 ms frames.
    frozen->timers[TEnemy::FROZEN_TIMER] = 5000;
    for (const TEnemyPtr& enemy : {warm, frozen}) {
        std::make_shared<THoldControls>(std::vector<int>{CONTROL_RIGHT, CONTROL_DOWN})
            ->Attach(enemy->kiCommands);
        enemy->speedX = 100;
        enemy->speedY = 100;
    }
    for (int frame = 0; frame < 5; ++frame) {
        const float warmX = warm->x, warmY = warm->y, frozenX = frozen->x, frozenY = frozen->y;
        Frame();
        warm->Update();
        frozen->Update();
        // Exact equality: freezing leaves the speed as it is and halves only the distance covered.
        EXPECT_EQ(frozen->speedX, warm->speedX);
        EXPECT_EQ(frozen->speedY, warm->speedY);
        EXPECT_NEAR(frozen->x - frozenX, (warm->x - warmX) / 2, 1e-4);
        EXPECT_NEAR(frozen->y - frozenY, (warm->y - warmY) / 2, 1e-4);
    }
}

TEST_F(Enemy, DestroyDropsByChanceAndExplodes) {
    TTempFolder folder;
    particletest::WriteEmitterProfile(folder, "Boom", particletest::TEmitterIni{});
    LoadParticleData();

    struct TCase {
        float chance;
        std::size_t drops; // of 200 deaths
    };
    // Chance 0 must never drop and chance 1 must always drop, over 200 deaths each.
    for (const TCase& c : {TCase{0, 0}, TCase{1, 200}}) {
        SCOPED_TRACE(c.chance);
        BoniList.Clear();
        for (int i = 0; i < 200; ++i) {
            const TEnemyPtr enemy = AddEnemy(300, 200);
            enemy->boniChance = c.chance;
            enemy->Destroy();
        }
        EXPECT_EQ(BoniList.Count(), c.drops);
        EXPECT_TRUE(EnemyList.Empty());
    }

    // The drop and the explosion go the way the enemy flew: x first in the arc tangent.
    BoniList.Clear();
    EmitterList.Clear();
    const TEnemyPtr enemy = AddEnemy(300, 200);
    enemy->boniChance = 1;
    // With x first, atan2(3, 4) is about 36.87 degrees, so the direction is in degrees.
    enemy->speedX = 3;
    enemy->speedY = 4;
    // The "Boom" emitter profile was written above and "Gone" was not, so one emitter is made and
    // one log line follows.
    enemy->explosion = "Boom,Gone";
    enemy->Destroy();
    const std::vector<TDrop> drops = Drops();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].x, 300);
    EXPECT_EQ(drops[0].y, 200);
    EXPECT_NEAR(drops[0].direction, std::atan2(3.0, 4.0) * 180 / 3.14159265358979, 1e-4);
    ASSERT_EQ(EmitterList.Count(), 1u);
    EXPECT_NEAR(EmitterList.First()->direction, drops[0].direction, 1e-4);
    EXPECT_TRUE(Logged("Explosion konnte nicht erstellt werden: Gone"));
    EXPECT_FALSE(EnemyList.Contains(enemy));

    // Dead is dead: a second death starts nothing.
    enemy->Destroy();
    EXPECT_EQ(BoniList.Count(), 1u);
    EXPECT_EQ(EmitterList.Count(), 1u);
    FreeParticleData();
}

TEST_F(Enemy, RammingHandsTheWholeEnemyToThePlayer) {
    struct TCase {
        const char* what;
        bool collides, playerDead;
        float playerX; // the enemy is at 400
        float playerHull;
        bool shield; // holding 25 besides the enemy's hull of 40
        bool rams;
        float hullAfter;
        bool playerDies;
    };
    // The player takes the enemy's hull 40 plus shield charge 25: 100 - 65 = 35, 100 - 40 = 60,
    // and 64.5 - 65 = -0.5 dies while 65 - 65 = 0 lives. At 410 or 390 the ships are 10 apart and
    // touch; at 420 they are 20 apart, more than the two half widths 8 + 8, so they miss.
    const TCase cases[] = {
        {"hull and shield", true, false, 410, 100, true, true, 35, false},
        {"hull only", true, false, 390, 100, false, true, 60, false},
        {"the player dies", true, false, 400, 64.5f, true, true, -0.5f, true},
        {"a hull left at exactly 0 survives", true, false, 400, 65, true, true, 0, false},
        {"no ramming", false, false, 400, 100, true, false, 100, false},
        {"a dead player is not rammed", true, true, 400, 100, true, false, 100, false},
        {"apart", true, false, 420, 100, true, false, 100, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerList.Clear();
        EnemyList.Clear();
        const TPlayerPtr player = AddPlayer(c.playerX, 300, c.playerDead);
        player->hull = c.playerHull;
        const TEnemyPtr enemy = AddEnemy(400, 300);
        enemy->collides = c.collides;
        enemy->hull = 40;
        enemy->killXp = 30;
        if (c.shield) {
            auto type = std::make_shared<TShieldItem>();
            // Only the charge of 25 counts toward the damage, not the 100 hitpoints.
            type->Hitpoints = 100;
            enemy->shield = std::make_shared<TShield>(type);
            enemy->shield->Charge = 25;
        }
        Frame();
        enemy->Update();
        EXPECT_NEAR(player->hull, c.hullAfter, 1e-4);
        EXPECT_EQ(player->dead, c.playerDead || c.playerDies);
        EXPECT_EQ(EnemyList.Contains(enemy), !c.rams);
        // Ramming hands out no experience and no kill in any case.
        EXPECT_EQ(player->xp[0], 0);
        EXPECT_EQ(player->kills[0], 0);
    }
}

// A burning enemy that rams dies once: one drop, no kill for anybody.
TEST_F(Enemy, DiesOnlyOnceInAFrame) {
    const TPlayerPtr player = AddPlayer(400, 300);
    const TEnemyPtr enemy = AddEnemy(400, 300);
    enemy->collides = true;
    enemy->hull = 0.5f;
    enemy->boniChance = 1;
    enemy->timers[TEnemy::BURNING_TIMER] = 5000;
    // One 100 ms burn takes the 0.5 hull to -0.5 in the same frame as the ram.
    Frame(100);
    enemy->Tick();
    EXPECT_FALSE(EnemyList.Contains(enemy));
    EXPECT_EQ(BoniList.Count(), 1u);
    EXPECT_EQ(player->kills[0], 0);
    EXPECT_EQ(player->xp[0], 0);
}

// One that left the game in its own update is not drawn (nor does it fire) once more.
TEST_F(Enemy, TickStopsOnceTheEnemyIsOut) {
    // Counts draws, so the test can see whether Tick drew.
    SetDrawRecording(true);
    const TEnemyPtr staying = AddEnemy(400, 300, {"C"});
    // "Delete" makes the enemy leave during its own update, while "C" keeps the other one in play.
    const TEnemyPtr leaving = AddEnemy(400, 300, {"Delete"});
    Frame();
    staying->Tick();
    EXPECT_EQ(RecordedDraws(), 1);
    leaving->Tick();
    EXPECT_EQ(RecordedDraws(), 1);
    leaving->Tick();
    EXPECT_EQ(RecordedDraws(), 1);
    SetDrawRecording(false);
}

TEST_F(Enemy, SetKIScriptReadsEveryLine) {
    TTempFolder folder;
    // CRLF endings, a blank line, a line of no known kind and an unterminated last line: only the
    // three known lines become commands.
    folder.Write("Data/KIScripts/Mixed.txt", "D,10,10\r\n\r\nbogus\r\nC,500\nKamikaze");
    // The commands "A" and "B" must be replaced, not kept, by the script.
    const TEnemyPtr enemy = AddEnemy(400, 300, {"A", "B"});
    EXPECT_TRUE(enemy->SetKIScript("Data\\KIScripts\\Mixed.txt"));
    ASSERT_EQ(enemy->kiCommands.size(), 3u);
    EXPECT_EQ(KindOf(*enemy->kiCommands[0]), typeid(TKIMoveTo));
    EXPECT_EQ(KindOf(*enemy->kiCommands[1]), typeid(TKIHold));
    EXPECT_EQ(KindOf(*enemy->kiCommands[2]), typeid(TKIKamikaze));

    // A failed load still empties the list and logs the path.
    EXPECT_FALSE(enemy->SetKIScript("Data\\KIScripts\\Nope.txt"));
    EXPECT_TRUE(enemy->kiCommands.empty());
    EXPECT_TRUE(Logged("Pfad Data\\KIScripts\\Nope.txt does not exist"));

    enemy->AddKICommand("A");
    // SetSingleKICommand replaces the whole list with its one command.
    enemy->SetSingleKICommand("C,100");
    ASSERT_EQ(enemy->kiCommands.size(), 1u);
    EXPECT_EQ(KindOf(*enemy->kiCommands[0]), typeid(TKIHold));
}

// --- the starter data set ----------------------------------------------------------------

class StarterEnemies : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        game = ORVANTA_GAME_DIR;
        if (!std::filesystem::is_directory(game / "Data" / "Enemy"))
            GTEST_SKIP() << "no starter data in " << game;
        previous = std::filesystem::current_path();
        // Data paths are relative, so the game folder becomes the working directory until
        // TearDown.
        std::filesystem::current_path(game);
        LoadDatabases();
        // Lines logged while loading are dropped, so Complaints sees only what the test body logs.
        log.clear();
    }
    void TearDown() override {
        if (!previous.empty()) {
            FreeDatabases();
            std::filesystem::current_path(previous);
        }
        EnemyFixture::TearDown();
    }
    // Debug-log lines that mean something in the data is missing or broken.
    TNames Complaints() const {
        TNames complaints;
        // A line with several signs is pushed once per sign.
        for (const std::string& line : log)
            for (const char* sign :
                 {"Failed", "Pfad ", "Can\xB4t", "Couldn\xB4t", "konnte nicht", "does not exist"})
                if (line.find(sign) != std::string::npos) complaints.push_back(line);
        return complaints;
    }

    std::filesystem::path game, previous;
};

TEST_F(StarterEnemies, TypesAndScriptsLoadWithoutComplaint) {
    int types = 0;
    for (const std::string& folder : ListFolder("Data\\Enemy")) {
        if (folder.rfind("Enemy.", 0) != 0) continue;
        // Drops the six-character prefix: "Enemy.Jet" gives "Jet".
        const std::string name = folder.substr(6);
        SCOPED_TRACE(name);
        ++types;
        const TEnemyTypePtr type = TEnemyType::Load(name);
        ASSERT_NE(type, nullptr);
        EXPECT_FALSE(type->commands.empty());
        const TEnemyPtr enemy = TEnemyType::CreateEnemy(name, 400, 100);
        ASSERT_NE(enemy, nullptr);
        EXPECT_GT(enemy->halfWidth, 0);
        EXPECT_GT(enemy->hullMax, 0);
        EXPECT_FALSE(enemy->kiCommands.empty());
        // An enemy has a shield exactly when its type's Shield entry is not "0".
        EXPECT_EQ(enemy->shield != nullptr, type->Shield != "0");
        for (const TWeaponPtr& slot : enemy->weapons) EXPECT_NE(slot->Type, nullptr);
    }
    EXPECT_GE(types, 3);

    int scripts = 0;
    const TEnemyPtr pilot = TEnemyType::CreateEnemy("Jet", 400, 100);
    ASSERT_NE(pilot, nullptr);
    for (const std::string& file : ListFolder("Data\\KIScripts")) {
        SCOPED_TRACE(file);
        ++scripts;
        const std::string path = "Data\\KIScripts\\" + file;
        ASSERT_TRUE(pilot->SetKIScript(path));
        std::string text;
        ASSERT_TRUE(ReadWholeFile(path, text));
        // Newlines plus one for an unterminated last line: "a\nb" counts 2. Blank lines count too,
        // so each line must yield a command.
        auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        if (!text.empty() && text.back() != '\n') ++lines;
        EXPECT_EQ(pilot->kiCommands.size(), lines) << "a line of no known kind";
        // Scripts that load other scripts name ones that are there.
        for (const TKICommandPtr& command : pilot->kiCommands) {
            if (const auto load = std::dynamic_pointer_cast<TKILoadScript>(command)) {
                EXPECT_EQ(FileType(load->path), FILETYPE_FILE) << load->path;
            }
        }
    }
    EXPECT_GE(scripts, 3);
    EXPECT_EQ(Complaints(), TNames{});
}

// What playing a level did.
struct TPlayReport {
    // steered, damaged, burning and frozen add one for each enemy in each frame, not one per
    // enemy.
    int frames = 0;
    bool finished = false;
    std::size_t mostEnemies = 0, mostPickups = 0, mostEnemyShots = 0, gunnerKills = 0;
    int64_t steered = 0, damaged = 0, burning = 0, frozen = 0;
    std::size_t emitters = 0; // the most registered at once
};

// Plays a level in the order of the in-game frame (script, shots, pickups, the pilot, the
// enemies, particles) with fire held, until it ends, the pilot is lost, or maxFrames. With
// a gunner, the first enemy in sight is downed every second besides what the guns do.
TPlayReport Play(TLevel& level, TPlayer& pilot, int maxFrames, bool gunner) {
    TPlayReport report;
    bool running = true;
    while (running && !pilot.dead && report.frames < maxFrames) {
        ++report.frames;
        HeadlessAdvanceClock(16);
        UpdateGameClock();
        // Becomes false once the level's script ends, which ends the loop.
        running = level.Step();
        UpdateShots();
        UpdateBonusPickups();
        if (!pilot.dead) pilot.Tick();
        for (const TEnemyPtr& enemy : EnemyList) {
            enemy->Tick();
            // The bools add as 0 or 1.
            report.steered += enemy->controls[CONTROL_LEFT] || enemy->controls[CONTROL_RIGHT] ||
                              enemy->controls[CONTROL_UP] || enemy->controls[CONTROL_DOWN];
            report.damaged += enemy->hull < static_cast<float>(enemy->hullMax);
            report.burning += enemy->timers[TEnemy::BURNING_TIMER] > 0;
            report.frozen += enemy->timers[TEnemy::FROZEN_TIMER] > 0;
        }
        UpdateParticles();
        std::size_t enemyShots = 0;
        // Every shot not fired by the pilot counts as an enemy shot.
        for (const TShotPtr& shot : ShotList) enemyShots += shot->Shooter.get() != &pilot;
        report.mostEnemyShots = std::max(report.mostEnemyShots, enemyShots);
        report.mostEnemies = std::max(report.mostEnemies, EnemyList.Count());
        report.mostPickups = std::max(report.mostPickups, BoniList.Count());
        report.emitters = std::max(report.emitters, EmitterList.Count());
        // Every 60th frame of 16 ms, that is every 960 ms of game time.
        if (gunner && report.frames % 60 == 0) {
            for (const TEnemyPtr& enemy : EnemyList) {
                // Enemies outside 864 x 768 are passed over.
                if (enemy->x < 0 || enemy->x > 864 || enemy->y < 0 || enemy->y > 768) continue;
                // 1e9 is far beyond any hull, so the enemy must leave the list at once.
                enemy->TakeDamage(1e9f);
                EXPECT_FALSE(EnemyList.Contains(enemy));
                ++report.gunnerKills;
                break;
            }
        }
        HeadlessMouseButton(MOUSE_LEFT, true);
        HeadlessMouseButton(MOUSE_LEFT, false);
    }
    report.finished = level.finished;
    return report;
}

class StarterLevels : public StarterEnemies {
protected:
    void SetUp() override {
        StarterEnemies::SetUp();
        // All levels share this pilot, so its kills and position carry over unless set again.
        pilot = TPlayer::Create("Tester", "Fly");
        ASSERT_FALSE(pilot->weapons.empty());
        pilot->weapons[0]->SetType("MG");
        HeadlessKeyEvent(KEY_SPACE, true); // fire held: also answers the "press fire" waits
    }
    void TearDown() override {
        HeadlessKeyEvent(KEY_SPACE, false);
        StarterEnemies::TearDown();
    }
    TLevelPtr Load(const std::string& file) {
        EnemyList.Clear();
        EnemyTypeList.Clear();
        ShotList.Clear();
        BoniList.Clear();
        // Whatever loading prints to stdout is captured and thrown away.
        testing::internal::CaptureStdout();
        TLevelPtr level = TLevel::Load("Data\\Level\\" + file);
        testing::internal::GetCapturedStdout();
        ResetGameClock();
        // 432 is half of the 864 width that Play treats as the field of view.
        pilot->x = 432;
        pilot->y = 700;
        return level;
    }

    TPlayerPtr pilot;
};

// Every starter level, played with real enemies against an invulnerable pilot whose shots
// burn and freeze, runs from its first line to its end: the enemies fly their AI, fire,
// take hits, burn, freeze, ram, leave, explode and drop pickups.
TEST_F(StarterLevels, PlayToTheirEndWithRealEnemies) {
    int levels = 0;
    std::size_t pickups = 0;
    for (const std::string& file : ListFolder("Data\\Level")) {
        if (!Lower(file).ends_with(".lv") || Lower(file) == "pre.lv") continue; // Pre.lv is never played
        SCOPED_TRACE(file);
        ++levels;
        const TLevelPtr level = Load(file);
        ASSERT_NE(level, nullptr);
        // The maximum int32 keeps this timer running for the whole run; the fire and freezer
        // timers get 600000 ms each.
        pilot->timers[TIMER_UNBESIEGBAR] = std::numeric_limits<int32_t>::max();
        pilot->timers[TIMER_FIRE] = 600000;
        pilot->timers[TIMER_FREEZER] = 600000;
        const std::size_t emittersBefore = EmitterList.Count();
        // Kills add up across levels, so each level is judged on its own increase.
        const int32_t killsBefore = pilot->kills[0];

        const TPlayReport report = Play(*level, *pilot, 40000, true);
        EXPECT_TRUE(report.finished) << "after " << report.frames << " frames, " << EnemyList.Count()
                                     << " enemies left";
        EXPECT_FALSE(pilot->dead);
        EXPECT_GT(report.mostEnemies, 0u);
        EXPECT_GT(report.steered, 0);
        EXPECT_GT(report.mostEnemyShots, 0u);
        EXPECT_GT(report.damaged, 0);
        EXPECT_GT(report.burning, 0);
        EXPECT_GT(report.frozen, 0);
        EXPECT_GT(report.emitters, emittersBefore);
        EXPECT_GT(pilot->kills[0], killsBefore); // by its guns or by the fire they set
        EXPECT_EQ(Complaints(), TNames{});
        pickups += report.mostPickups;
        level->ReleaseSounds();
    }
    EXPECT_GT(levels, 0);
    EXPECT_GT(pickups, 0u);
}

// Without protection, a pilot who only sits and shoots does not live through the first
// level's drones.
TEST_F(StarterLevels, APilotCanDieToThem) {
    const TLevelPtr level = Load("Kappa.lv");
    ASSERT_NE(level, nullptr);
    // 3600 frames of 16 ms are 57.6 s of game time, with no gunner and no protective timers set.
    const TPlayReport report = Play(*level, *pilot, 60 * 60, false);
    EXPECT_TRUE(pilot->dead) << "alive after " << report.frames << " frames";
    EXPECT_FALSE(report.finished);
    level->ReleaseSounds();
}

} // namespace
