// The rasteriser alone, on one core: a thousand turned, scaled, smoothly sampled 32 x 32
// blobs (the shape of the game's particles) added or blended onto a 1024 x 768 screen,
// once with the plain loops and once with the vector loops the processor offers. The
// placements are fixed, so every run draws the same pixels.
#include "platform/detail/RasterRows.h"
#include "platform/detail/SoftwareRaster.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {
constexpr int SCREEN_WIDTH = 1024, SCREEN_HEIGHT = 768;
constexpr int BLOB_SIZE = 32, QUADS = 1000;

// A soft round blob: opaque in the middle, fading to transparent at the rim.
std::vector<uint8_t> Blob() {
    std::vector<uint8_t> rgba(size_t(BLOB_SIZE) * BLOB_SIZE * 4);
    for (int y = 0; y < BLOB_SIZE; ++y) {
        for (int x = 0; x < BLOB_SIZE; ++x) {
            const double dx = x + 0.5 - BLOB_SIZE / 2.0, dy = y + 0.5 - BLOB_SIZE / 2.0;
            const double fade = std::clamp(1.0 - std::sqrt(dx * dx + dy * dy) / (BLOB_SIZE / 2.0), 0.0, 1.0);
            uint8_t* texel = &rgba[(size_t(y) * BLOB_SIZE + x) * 4];
            texel[0] = 255, texel[1] = uint8_t(128 + 127 * fade), texel[2] = uint8_t(64 * fade);
            texel[3] = uint8_t(255 * std::min(1.0, 1.5 * fade));
        }
    }
    return rgba;
}

struct TPlacedQuad {
    TRasterClip box;
    TRasterMap map;
    TRasterPaint paint;
};

std::vector<TPlacedQuad> Placements() {
    std::mt19937 random(1024768);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<TPlacedQuad> quads;
    for (int i = 0; i < QUADS; ++i) {
        const double scale = 0.5 + unit(random), angle = unit(random) * 2 * std::numbers::pi;
        const double x = unit(random) * SCREEN_WIDTH, y = unit(random) * SCREEN_HEIGHT;
        const double c = std::cos(angle), s = std::sin(angle), half = BLOB_SIZE / 2.0 * scale;
        TPlacedQuad quad;
        quad.map.ux = c / scale, quad.map.uy = s / scale, quad.map.u0 = (half - c * x - s * y) / scale;
        quad.map.vx = -s / scale, quad.map.vy = c / scale, quad.map.v0 = (half + s * x - c * y) / scale;
        const int reach = int(std::ceil(half * std::numbers::sqrt2)) + 1;
        quad.box = {int(x) - reach, int(y) - reach, 2 * reach, 2 * reach};
        quad.paint = {255, uint8_t(random()), uint8_t(random()), uint8_t(64 + random() % 192),
                      i % 2 ? TRasterBlend::Add : TRasterBlend::Blend};
        quads.push_back(quad);
    }
    return quads;
}

void RasterBench(benchmark::State& state, bool vectorLoops) {
    SetRasterVectorLoops(vectorLoops);
    const std::vector<uint8_t> blob = Blob();
    TRasterSource source{blob.data(), BLOB_SIZE, 0, 0, BLOB_SIZE, BLOB_SIZE};
    source.linear = true;
    const std::vector<TPlacedQuad> quads = Placements();
    std::vector<uint32_t> screen(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT, 0xff102030u);
    const TRasterTarget target{screen.data(), SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH};
    for (auto _ : state) {
        for (const TPlacedQuad& quad : quads) RasterQuad(target, quad.box, source, quad.map, quad.paint);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    SetRasterVectorLoops(true);
    // Seconds a quad (shown as "4.2u" for 4.2 microseconds).
    state.counters["per_quad"] =
        benchmark::Counter(QUADS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK_CAPTURE(RasterBench, plain_loops, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RasterBench, vector_loops, true)->Unit(benchmark::kMicrosecond);
