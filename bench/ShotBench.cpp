// The shot pass and the pixel-exact overlap test: what a frame of 500 player shots costs
// against 100 enemies when nothing is hit (every pair is looked at, none is close) and
// when some hit, and what one overlap test costs: two pictures far apart (the bounding
// boxes alone decide) and two 64 x 64 pictures whose boxes meet, upright, turned and
// scaled. Draws go to the recorder, so the renderer's own cost is left out.
#include "AllocationCount.h"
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
// the lower half: every shot is tested against every enemy, and none is near one. With
// hits, every tenth shot starts on an enemy's centre instead; the shots that hit are put
// back where they started before the next frame (outside the measured time), and the
// enemies cannot die.
void ShotPass(benchmark::State& state, bool someHits) {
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
        enemy->hull = enemy->hullMax = someHits ? 1 << 30 : 100;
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
    std::vector<TShotPtr> shots;
    for (int i = 0; i < 500; ++i) {
        auto shot = std::make_shared<TShot>();
        shot->Shooter = shooter;
        shot->Type = type;
        shot->X = 20 + 1.6f * static_cast<float>(i);
        shot->Y = 450 + static_cast<float>(i % 30) * 10;
        if (someHits && i % 10 == 0) {
            shot->X = 50 + 80.0f * static_cast<float>(i / 10 % 10);
            shot->Y = 40 + 35.0f * static_cast<float>(i / 100);
        }
        shot->Angle = i % 3 - 1;
        shot->link = ShotList.AddLast(shot);
        shots.push_back(shot);
    }
    GameDelta = 0; // the shots stay where they are, frame after frame
    SetDrawRecording(true);
    UpdateShots(); // the first pass builds the masks and the pass's target list
    int64_t hits = 0, allocations = 0;
    for (auto _ : state) {
        if (someHits) {
            state.PauseTiming();
            for (const TShotPtr& shot : shots)
                if (!shot->link.Linked()) shot->link = ShotList.AddLast(shot);
            state.ResumeTiming();
        }
        const int64_t before = HeapAllocations();
        UpdateShots();
        allocations += HeapAllocations() - before;
        hits += 500 - int64_t(ShotList.Count());
    }
    SetDrawRecording(false);
    if (!someHits && hits != 0) state.SkipWithError("a shot hit or left");
    if (someHits && hits == 0) state.SkipWithError("no shot hit");
    const double frames = double(state.iterations());
    state.counters["shots"] = 500;
    state.counters["enemies"] = 100;
    state.counters["hits/frame"] = double(hits) / frames;
    state.counters["allocs/frame"] = double(allocations) / frames;
    ShotList.Clear();
    EnemyList.Clear();
}
BENCHMARK_CAPTURE(ShotPass, without_hits, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShotPass, some_hits, true)->Unit(benchmark::kMicrosecond);

// One overlap test of two 64 x 64 pictures. "miss": two discs far apart, decided by the
// bounding boxes alone. Then pictures whose boxes meet: "touching", two discs half over
// each other (the test ends at the first shared pixel); "apart", the two halves of a
// square cut along its diagonal, one pixel apart, so every row is compared and nothing is
// found; "turned_30" and "turned_45", the discs with one of them turned, and "scaled",
// with one of them at 1.5 times its size (those masks come from the cache).
struct TPixelCase {
    bool halves;
    float bx, by;
    float rotation;
    float scale;
    bool overlap;
};

void PixelTest(benchmark::State& state, TPixelCase c) {
    StartBackend();
    const TImagePtr disc = Disc();
    const TImagePtr lower = Picture([](int x, int y) { return x < y; });
    const TImagePtr upper = Picture([](int x, int y) { return x > y; });
    const TImagePtr& a = c.halves ? lower : disc;
    const TImagePtr& b = c.halves ? upper : disc;
    bool result = false;
    for (auto _ : state) {
        result = ImagesCollide(a, 300, 300, 0, 0, 1, 1, b, c.bx, c.by, 0, c.rotation, c.scale, c.scale);
        benchmark::DoNotOptimize(result);
    }
    if (result != c.overlap) state.SkipWithError("unexpected overlap result");
}
BENCHMARK_CAPTURE(PixelTest, miss, TPixelCase{false, 500, 300, 0, 1, false})->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(PixelTest, miss_turned, TPixelCase{false, 500, 300, 45, 1, false})
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(PixelTest, touching, TPixelCase{false, 332, 310, 0, 1, true})->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(PixelTest, apart, TPixelCase{true, 301, 300, 0, 1, false})->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(PixelTest, turned_30, TPixelCase{false, 332, 310, 30, 1, true})
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(PixelTest, turned_45, TPixelCase{false, 332, 310, 45, 1, true})
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(PixelTest, scaled, TPixelCase{false, 332, 310, 0, 1.5f, true})
    ->Unit(benchmark::kNanosecond);

} // namespace
