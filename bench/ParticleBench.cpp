// The particle pass: what a frame of N live particles costs to update and submit for
// drawing, and how many heap allocations it makes. Draws go to the recorder, so the
// renderer's own cost is left out.
#include "AllocationCount.h"
#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "particles/ParticleEngine.h"
#include "platform/Backend.h"
#include "platform/Graphics.h"
#include "platform/Random.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A profile like the data set's sparks: moving, turning, spinning, changing scale and
// colour, blended additively.
TParticleProfilePtr MakeSparkProfile(int32_t life) {
    static bool backendStarted = false;
    if (!backendStarted) {
        StartHeadlessForTests(16);
        backendStarted = true;
    }
    auto profile = std::make_shared<TParticleProfile>();
    profile->name = "Spark";
    const std::vector<uint8_t> white(8 * 8 * 4, 255);
    profile->image = CreateImage(8, 8, white.data());
    MidHandleImage(profile->image);
    std::vector<uint8_t> gradient(256 * 4);
    for (int i = 0; i < 256; ++i) {
        gradient[i * 4] = 255;
        gradient[i * 4 + 1] = uint8_t(255 - i);
        gradient[i * 4 + 2] = uint8_t(i / 2);
        gradient[i * 4 + 3] = uint8_t(255 - i);
    }
    profile->SetGradient(gradient.data(), 256);
    profile->speedRange = {20, 120};
    profile->turnRange = {-0.1f, 0.1f};
    profile->spinRange = {-0.5f, 0.5f};
    profile->lifeRange = {life, life};
    profile->startScaleRange = {0.5f, 1.5f};
    profile->endScaleRange = {0, 0.2f};
    profile->blend = BLEND_LIGHT;
    return profile;
}

int64_t frameAllocations = 0;

void StartFrames() {
    frameAllocations = 0;
    ScaleX = ScaleY = 1;
    GameSpeed = 1;
    GamePaused = false;
    ResetGameClock();
    SeedRnd(1);
    ParticleList.Clear();
    EmitterList.Clear();
    SetDrawRecording(true);
}

void Frame() {
    HeadlessAdvanceClock(16);
    const int64_t before = HeapAllocations();
    UpdateGameClock();
    UpdateParticles();
    frameAllocations += HeapAllocations() - before;
}

void Report(benchmark::State& state, double particlesPerFrame) {
    const double frames = double(state.iterations());
    state.counters["particles"] = particlesPerFrame;
    state.counters["draws/frame"] = double(RecordedDraws()) / frames;
    state.counters["allocs/frame"] = double(frameAllocations) / frames;
    // Seconds of one particle's update and submission; shown in ns by the counter's unit.
    state.counters["per_particle"] = benchmark::Counter(
        frames * particlesPerFrame, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SetDrawRecording(false);
}

// N particles that live through the whole run: the pure per-particle cost.
void BM_ParticleFrame(benchmark::State& state) {
    const auto count = int(state.range(0));
    const TParticleProfilePtr spark = MakeSparkProfile(1 << 30);
    StartFrames();
    for (int i = 0; i < count; ++i) spark->Spawn(Rnd(0, 864), Rnd(0, 768), Rnd(0, 360), 0);
    for (auto _ : state) Frame();
    Report(state, double(ParticleList.Count()));
    ParticleList.Clear();
}
BENCHMARK(BM_ParticleFrame)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// A steady state with births and deaths: emitters at their burst limit (10 particles a
// 16 ms frame each) and particles of 1 s, about 625 alive per emitter.
void BM_ParticleChurn(benchmark::State& state) {
    const auto emitters = int(state.range(0));
    const TParticleProfilePtr spark = MakeSparkProfile(1000);
    auto source = std::make_shared<TEmitterProfile>();
    source->name = "Source";
    source->rateRange = {1000, 1000};
    source->directionSpread = 1;
    source->particleProfile = spark;
    StartFrames();
    for (int i = 0; i < emitters; ++i) source->Spawn(Rnd(0, 864), Rnd(0, 768), 0, 0, 0, true);
    for (int i = 0; i < 100; ++i) Frame(); // fill up to the steady state
    SetDrawRecording(false);
    SetDrawRecording(true);
    frameAllocations = 0;
    double alive = 0;
    for (auto _ : state) {
        Frame();
        alive += double(ParticleList.Count());
    }
    Report(state, alive / double(state.iterations()));
    EmitterList.Clear();
    ParticleList.Clear();
}
BENCHMARK(BM_ParticleChurn)->Arg(2)->Arg(16)->Arg(80)->Unit(benchmark::kMicrosecond);

// Both lists at their ceilings, as profiles that keep starting each other leave them: every
// live particle is updated and drawn, and every emitter's ten emissions a frame are refused.
void BM_ParticleCeiling(benchmark::State& state) {
    const TParticleProfilePtr spark = MakeSparkProfile(1 << 30);
    auto source = std::make_shared<TEmitterProfile>();
    source->name = "Source";
    source->rateRange = {1000, 1000};
    source->particleProfile = spark;
    StartFrames();
    while (source->Spawn(Rnd(0, 864), Rnd(0, 768), 0, 0, 0, true)) {
    }
    while (spark->Spawn(Rnd(0, 864), Rnd(0, 768), Rnd(0, 360), 0)) {
    }
    for (auto _ : state) Frame();
    if (ParticleList.Count() != MAX_LIVE_PARTICLES || EmitterList.Count() != MAX_LIVE_EMITTERS)
        state.SkipWithError("the lists are not at their ceilings");
    state.counters["emitters"] = double(EmitterList.Count());
    Report(state, double(ParticleList.Count()));
    EmitterList.Clear();
    ParticleList.Clear();
}
BENCHMARK(BM_ParticleCeiling)->Unit(benchmark::kMillisecond);

} // namespace
