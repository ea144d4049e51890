// The whole frame of the heaviest wave: the in-game state's frame (level script,
// backgrounds, shots, pickups, the player, enemies with AI and weapons, HUD, particles)
// over the built game folder, with the stress level of fixtures/Stress.lv and the game's
// own enemy types, weapons, particle profiles and bonus types. Before every frame the
// world is topped up, outside the measured time, to 60 enemies, 400 shots on screen (a
// quarter of them the player's), 5,000 particles and 20 pickups; the enemies cannot die
// and the player takes no damage, so every frame is one of the same wave.
//
// Two ways to draw: the recorder (what the game spends on its frame) and the headless
// backend's software renderer at 1024 x 768 with the frame presented (what a frame costs
// on a machine without a graphics card). Besides the library's mean the benchmark gives
// the median and the 95th percentile of the frames' CPU time in milliseconds (the whole
// process's, every core added up), for the software renderer also of their wall time
// (which is what a player waits for, as the screen is drawn by all cores at once), and the
// heap allocations a frame makes.
#include "AllocationCount.h"

#include "app/Databases.h"
#include "app/GameManager.h"
#include "app/Options.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Bonus.h"
#include "combat/Shield.h"
#include "combat/Shot.h"
#include "combat/WeaponItem.h"
#include "level/Enemy.h"
#include "level/EnemyType.h"
#include "particles/ParticleEngine.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/detail/RasterQueue.h"
#include "play/InGameState.h"
#include "play/Player.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr std::size_t STRESS_ENEMIES = 60;
constexpr std::size_t STRESS_SHOTS = 400;
constexpr std::size_t STRESS_PLAYER_SHOTS = STRESS_SHOTS / 4;
constexpr std::size_t STRESS_PARTICLES = 5000;
constexpr std::size_t STRESS_PICKUPS = 20;
constexpr float PLAY_WIDTH = 864;
constexpr float PLAY_HEIGHT = 768;

const char* const ENEMY_TYPES[] = {"Gunship", "Cruiser", "Bomber", "Jet", "Drone", "Scout"};
const char* const ENEMY_GUNS[] = {"EnemyBlaster", "EnemyPlasma", "EnemySpread", "EnemyRocket", "EnemyBeam"};
const char* const PLAYER_GUNS[] = {"MG", "Laser", "Plasma", "Spreader", "Rocket"};

struct TStressWorld {
    TInGameStatePtr game;
    TPlayerPtr player;
    std::vector<TWeaponItemPtr> enemyGuns;
    std::vector<TWeaponItemPtr> playerGuns;
    std::vector<TParticleProfilePtr> profiles;
    std::size_t nextProfile = 0;
};

// The game as the program starts it, in the built game folder, then a new game on the
// stress level; the first frames run the level script, which loads the enemy types and
// creates the first wave. False, with the reason, when the game folder is not usable.
bool StartStressGame(TStressWorld& world, std::string& error) {
    if (!EnterFolder(ORVANTA_BENCH_GAME_DIR)) {
        error = "no game folder at " ORVANTA_BENCH_GAME_DIR;
        return false;
    }
    StartHeadlessForTests(16);
    LoadOptions();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    ScreenDepth = 0;
    ScreenHz = 60;
    if (!SetGraphicsMode()) {
        error = "no graphics mode";
        return false;
    }
    SetBlend(BLEND_ALPHA);
    LoadDatabases();
    SeedRnd(1);

    world.player = TPlayer::Create("Stress", "Fly");
    if (!world.player) {
        error = "no player ship";
        return false;
    }
    world.player->shield = FindShield("Gorsan");
    for (const TWeaponPtr& weapon : world.player->weapons) weapon->SetType("MG");
    world.player->timers[TIMER_UNBESIEGBAR] = 1 << 30;

    std::string levelText;
    if (!ReadWholeFile(ORVANTA_BENCH_FIXTURES "/Stress.lv", levelText)) {
        error = "no stress level in " ORVANTA_BENCH_FIXTURES;
        return false;
    }
    world.game = std::make_shared<TInGameState>();
    world.game->level = TLevel::Read(*OpenMemory(levelText));
    TBackground::SetSpeedFactors(1, 1);
    GameManager.SetGameState(world.game);

    for (const char* name : ENEMY_GUNS)
        if (TWeaponItemPtr gun = FindWeaponType(name)) world.enemyGuns.push_back(gun);
    for (const char* name : PLAYER_GUNS)
        if (TWeaponItemPtr gun = FindWeaponType(name)) world.playerGuns.push_back(gun);
    for (const TParticleProfilePtr& profile : ParticleProfiles) world.profiles.push_back(profile);
    if (world.enemyGuns.empty() || world.playerGuns.empty() || world.profiles.empty()) {
        error = "the game folder lacks weapons or particle profiles";
        return false;
    }
    return true;
}

// The frame as the game manager runs it. Without a present the clock is moved by hand,
// as the present would move it.
void StressFrame(bool present) {
    ClearScreen();
    GameManager.ProcessState();
    if (present)
        PresentFrame(-1);
    else
        HeadlessAdvanceClock(16);
}

bool OnScreen(const TShot& shot) {
    return shot.X >= 0 && shot.X <= PLAY_WIDTH && shot.Y >= -20 && shot.Y <= PLAY_HEIGHT + 20;
}

void AddShot(const std::shared_ptr<TShip>& shooter, const TWeaponItemPtr& type, float x, float y,
             int32_t angle) {
    auto shot = std::make_shared<TShot>();
    shot->Shooter = shooter;
    shot->Type = type;
    if (!shooter->weapons.empty()) shot->Weapon = shooter->weapons.front();
    shot->X = x;
    shot->Y = y;
    shot->Angle = angle;
    shot->link = ShotList.AddLast(shot);
}

// Refills the wave to its numbers. Enemies get a hull they cannot lose, shots that left
// the screen are replaced by new ones somewhere on it.
void TopUp(TStressWorld& world) {
    while (EnemyList.Count() < STRESS_ENEMIES) {
        const char* type = ENEMY_TYPES[Rand(0, 5)];
        const TEnemyPtr enemy = TEnemyType::CreateEnemy(type, Rnd(40, PLAY_WIDTH - 40), Rnd(40, 320));
        if (!enemy) break;
        enemy->SetSingleKICommand("A,3000");
        enemy->AddKICommand("C,1500");
        enemy->AddKICommand("B,2000");
    }
    std::vector<std::shared_ptr<TShip>> enemies;
    for (const TEnemyPtr& enemy : EnemyList) {
        enemy->hullMax = 1 << 30;
        enemy->hull = float(1 << 30);
        enemies.push_back(enemy);
    }

    std::size_t playerShots = 0;
    for (const TShotPtr& shot : ShotList) {
        if (!OnScreen(*shot))
            shot->Remove();
        else if (shot->Shooter == world.player)
            ++playerShots;
    }
    for (; playerShots < STRESS_PLAYER_SHOTS && ShotList.Count() < STRESS_SHOTS; ++playerShots)
        AddShot(world.player, world.playerGuns[std::size_t(Rand(0, int(world.playerGuns.size()) - 1))],
                Rnd(0, PLAY_WIDTH), Rnd(300, PLAY_HEIGHT), 0);
    while (ShotList.Count() < STRESS_SHOTS && !enemies.empty()) {
        const std::shared_ptr<TShip>& shooter = enemies[std::size_t(Rand(0, int(enemies.size()) - 1))];
        AddShot(shooter, world.enemyGuns[std::size_t(Rand(0, int(world.enemyGuns.size()) - 1))],
                Rnd(0, PLAY_WIDTH), Rnd(0, PLAY_HEIGHT - 100), Rand(170, 190));
    }

    while (ParticleList.Count() < STRESS_PARTICLES)
        world.profiles[world.nextProfile++ % world.profiles.size()]->Spawn(
            Rnd(0, PLAY_WIDTH), Rnd(0, PLAY_HEIGHT), Rnd(0, 360), 0);
    while (BoniList.Count() < STRESS_PICKUPS)
        if (!TBoniInfo::Spawn(Rnd(50, PLAY_WIDTH - 50), Rnd(50, 400), -1, -1, "")) break;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto at = std::size_t(fraction * double(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at];
}

void StressFrameBench(benchmark::State& state, bool software, int drawers) {
    SetRasterDrawers(drawers);
    TStressWorld world;
    std::string error;
    if (!StartStressGame(world, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SetDrawRecording(!software);
    for (int i = 0; i < 60; ++i) { // the script's first passes, the first reloads
        TopUp(world);
        StressFrame(software);
    }
    double enemies = 0, shots = 0, particles = 0, pickups = 0;
    int64_t allocations = 0;
    std::vector<double> frameCpu, frameWall;
    SetDrawRecording(false);
    SetDrawRecording(!software);
    for (auto _ : state) {
        state.PauseTiming();
        TopUp(world);
        enemies += double(EnemyList.Count());
        shots += double(ShotList.Count());
        particles += double(ParticleList.Count());
        pickups += double(BoniList.Count());
        state.ResumeTiming();
        const int64_t allocationsBefore = HeapAllocations();
        const std::clock_t before = std::clock();
        const auto wallBefore = std::chrono::steady_clock::now();
        StressFrame(software);
        frameCpu.push_back(double(std::clock() - before) / CLOCKS_PER_SEC);
        frameWall.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count());
        allocations += HeapAllocations() - allocationsBefore;
    }
    const double frames = double(state.iterations());
    state.counters["enemies"] = enemies / frames;
    state.counters["shots"] = shots / frames;
    state.counters["particles"] = particles / frames;
    state.counters["pickups"] = pickups / frames;
    state.counters["allocs/frame"] = double(allocations) / frames;
    if (!software) state.counters["draws/frame"] = double(RecordedDraws()) / frames;
    state.counters["median_ms"] = Percentile(frameCpu, 0.5) * 1000;
    state.counters["p95_ms"] = Percentile(frameCpu, 0.95) * 1000;
    if (software) {
        // The screen is drawn by every core: what a player waits for is the wall time.
        state.counters["wall_median_ms"] = Percentile(frameWall, 0.5) * 1000;
        state.counters["wall_p95_ms"] = Percentile(frameWall, 0.95) * 1000;
        state.counters["drawers"] = RasterDrawers();
    }

    SetDrawRecording(false);
    SetRasterDrawers(0);
    GameManager.SetGameState(nullptr);
    if (world.game) world.game->EndGame();
    FreeDatabases();
    CloseGraphics();
}

BENCHMARK_CAPTURE(StressFrameBench, recording, false, 0)->Unit(benchmark::kMillisecond)->MinTime(2);
// Every core the machine has (up to the rasteriser's limit), and one alone.
BENCHMARK_CAPTURE(StressFrameBench, software_1024x768, true, 0)->Unit(benchmark::kMillisecond)->MinTime(4);
BENCHMARK_CAPTURE(StressFrameBench, software_1024x768_one_core, true, 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4);

} // namespace
