// The enemy pass: what a frame of N armed enemies costs — AI command, ramming test against
// the player, movement, energy, weapon slots (reload, fire, gun drawing), the hull tint and
// the shield. Draws go to the recorder, so the renderer's own cost is left out; the shots
// the enemies fire are dropped after each frame (their flight is the shots' own cost).
#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Shield.h"
#include "combat/ShieldItem.h"
#include "combat/Weapon.h"
#include "combat/WeaponItem.h"
#include "level/Enemy.h"
#include "platform/Backend.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "play/Player.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

TImagePtr Picture(int width, int height) {
    const std::vector<uint8_t> rgba(std::size_t(width) * height * 4, 255);
    const TImagePtr image = CreateImage(width, height, rgba.data());
    MidHandleImage(image);
    return image;
}

TWeaponItemPtr BlasterType() {
    auto type = std::make_shared<TWeaponItem>();
    type->Name = "Blaster";
    type->MainImage = Picture(6, 10);
    type->ShotImage = Picture(4, 8);
    type->ShotBlend = BLEND_LIGHT;
    type->Energy = 5;
    type->Loadtime = 400;
    type->ShieldDamage = 5;
    type->TrunkDamage = 5;
    type->Speed = 300;
    type->Spread = 4;
    return type;
}

// N enemies spread over the upper screen, each with two guns, a shield, ramming switched
// on, spinning, and an AI list that keeps them on screen (track, wander, hold, move).
void StartWorld(int count) {
    static bool backendStarted = false;
    if (!backendStarted) {
        StartHeadlessForTests(16);
        backendStarted = true;
    }
    ScaleX = ScaleY = ScaleAvg = 1;
    GameSpeed = 1;
    GamePaused = false;
    ResetGameClock();
    SeedRnd(1);
    PlayerList.Clear();
    EnemyList.Clear();
    ShotList.Clear();

    auto player = std::make_shared<TPlayer>();
    for (TImagePtr& picture : player->shipImages) picture = Picture(48, 48);
    player->x = 432;
    player->y = 700;
    player->hullMax = 100;
    player->hull = 100;
    PlayerList.AddLast(player);

    const TWeaponItemPtr blaster = BlasterType();
    const TImagePtr hullPicture = Picture(40, 40);
    auto shieldType = std::make_shared<TShieldItem>();
    shieldType->MainImage = Picture(100, 100);
    shieldType->Hitpoints = 50;
    shieldType->Ladezeit = 2000;
    shieldType->Energy = 5;
    const char* const scripts[][3] = {
        {"A,3000", "B,2000", "C,500"},
        {"D", "C,800", "B,1500"},
        {"B", "", ""},
        {"Firemode,2", "A,2500", "D"},
    };
    for (int i = 0; i < count; ++i) {
        auto enemy = std::make_shared<TEnemy>();
        enemy->x = Rnd(0, 864);
        enemy->y = Rnd(0, 300);
        enemy->image = hullPicture;
        enemy->halfWidth = enemy->halfHeight = 20;
        enemy->hullMax = 100;
        enemy->hull = Rnd(10, 100); // some smoke: drawn below a fifth
        enemy->energyMax = 100;
        enemy->energy = 100;
        enemy->energyLoadTime = 1000;
        enemy->accelX = enemy->accelY = 400;
        enemy->speedMaxX = enemy->speedMaxY = 200;
        enemy->turnSpeed = float(Rand(-90, 90));
        enemy->collides = true;
        enemy->shield = std::make_shared<TShield>(shieldType);
        for (const char* line : scripts[i % 4]) enemy->AddKICommand(line);
        for (int32_t offset : {-10, 10}) TWeapon::Create(offset, 12, 180, 1, *enemy, "")->Type = blaster;
        EnemyList.AddLast(enemy);
    }
    SetDrawRecording(true);
}

int64_t shotsFired = 0;

void Frame() {
    HeadlessAdvanceClock(16);
    UpdateGameClock();
    for (const TEnemyPtr& enemy : EnemyList) enemy->Tick();
    shotsFired += int64_t(ShotList.Count());
    ShotList.Clear();
}

void BM_EnemyFrame(benchmark::State& state) {
    const auto count = int(state.range(0));
    StartWorld(count);
    for (int i = 0; i < 120; ++i) Frame(); // past the first reloads and AI re-rolls
    const int64_t drawsBefore = RecordedDraws();
    shotsFired = 0;
    for (auto _ : state) Frame();
    const double frames = double(state.iterations());
    state.counters["enemies"] = double(EnemyList.Count());
    state.counters["draws/frame"] = double(RecordedDraws() - drawsBefore) / frames;
    state.counters["shots/frame"] = double(shotsFired) / frames;
    // Seconds of one enemy's frame; shown in ns by the counter's unit.
    state.counters["per_enemy"] =
        benchmark::Counter(frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SetDrawRecording(false);
    EnemyList.Clear();
    PlayerList.Clear();
}
BENCHMARK(BM_EnemyFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
