// The shot pass and the pixel-exact overlap test: what a frame of 500 player shots costs
// against 100 enemies when nothing is hit (every pair is looked at, none is close), and
// what one overlap test of two 64 x 64 pictures costs once their boxes meet. Draws go to
// the recorder, so the renderer's own cost is left out.
#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Shot.h"
#include "combat/WeaponItem.h"
#include "level/Enemy.h"
#include "platform/Backend.h"
#include "platform/Graphics.h"
#include "play/Player.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

void StartBackend() {
    static bool started = false;
    if (started) return;
    StartHeadlessForTests(16);
    ScreenWidth = 1024;
    ScreenHeight = 768;
    SetGraphicsMode();
    started = true;
}

// A 64 x 64 picture whose opaque pixels are those for which inside(x, y) holds.
TImagePtr Picture(const std::function<bool(int, int)>& inside) {
    std::vector<uint8_t> rgba(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (inside(x, y)) {
                uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
    TImagePtr image = CreateImage(64, 64, rgba.data(), 0);
    MidHandleImage(image);
    return image;
}

TImagePtr Disc() {
    return Picture([](int x, int y) { return (x - 31.5) * (x - 31.5) + (y - 31.5) * (y - 31.5) < 32 * 32; });
}

// 100 enemies in a 10 x 10 grid in the upper half of the play area, 500 player shots in
// the lower half: every shot is tested against every enemy, and none is near one.
void ShotPassWithoutHits(benchmark::State& state) {
    StartBackend();
    ShotList.Clear();
    EnemyList.Clear();
    PlayerList.Clear();
    const TImagePtr enemyPicture = Disc();
    for (int i = 0; i < 100; ++i) {
        auto enemy = std::make_shared<TEnemy>();
        enemy->image = enemyPicture;
        enemy->x = 50 + 80.0f * static_cast<float>(i % 10);
        enemy->y = 40 + 35.0f * static_cast<float>(i / 10);
        enemy->angle = static_cast<float>(i % 4) * 10; // some turned, as asteroids are
        enemy->hull = enemy->hullMax = 100;
        EnemyList.AddLast(enemy);
    }
    auto shooter = std::make_shared<TPlayer>();
    auto type = std::make_shared<TWeaponItem>();
    std::vector<uint8_t> rgba(4 * 8 * 4, 255);
    type->ShotImage = CreateImage(4, 8, rgba.data(), 0);
    MidHandleImage(type->ShotImage);
    type->ShotBlend = BLEND_LIGHT;
    type->Speed = 750;
    type->TrunkDamage = 8;
    for (int i = 0; i < 500; ++i) {
        auto shot = std::make_shared<TShot>();
        shot->Shooter = shooter;
        shot->Type = type;
        shot->X = 20 + 1.6f * static_cast<float>(i);
        shot->Y = 450 + static_cast<float>(i % 30) * 10;
        shot->Angle = i % 3 - 1;
        shot->link = ShotList.AddLast(shot);
    }
    GameDelta = 0; // the shots stay where they are, frame after frame
    SetDrawRecording(true);
    for (auto _ : state) UpdateShots();
    SetDrawRecording(false);
    if (ShotList.Count() != 500) state.SkipWithError("a shot hit or left");
    state.counters["shots"] = 500;
    state.counters["enemies"] = 100;
    ShotList.Clear();
    EnemyList.Clear();
}
BENCHMARK(ShotPassWithoutHits)->Unit(benchmark::kMicrosecond);

// Two 64 x 64 pictures whose boxes overlap. "touching": two discs, half over each other
// (the test ends at the first shared pixel); "apart": the two halves of a square cut along
// its diagonal, one pixel apart, so every row is compared and nothing is found; "turned":
// the discs, one of them turned (its mask comes from the cache).
void PixelTest(benchmark::State& state, int variant) {
    StartBackend();
    const TImagePtr disc = Disc();
    const TImagePtr lower = Picture([](int x, int y) { return x < y; });
    const TImagePtr upper = Picture([](int x, int y) { return x > y; });
    const TImagePtr& a = variant == 1 ? lower : disc;
    const TImagePtr& b = variant == 1 ? upper : disc;
    const float rotation = variant == 2 ? 30.0f : 0.0f;
    bool result = false;
    for (auto _ : state) {
        const float bx = variant == 1 ? 301.0f : 332.0f;
        const float by = variant == 1 ? 300.0f : 310.0f;
        result = ImagesCollide(a, 300, 300, 0, 0, 1, 1, b, bx, by, 0, rotation, 1, 1);
        benchmark::DoNotOptimize(result);
    }
    if (result != (variant != 1)) state.SkipWithError("unexpected overlap result");
}
BENCHMARK_CAPTURE(PixelTest, touching, 0)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(PixelTest, apart, 1)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(PixelTest, turned, 2)->Unit(benchmark::kNanosecond);

} // namespace
