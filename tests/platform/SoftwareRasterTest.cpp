// The headless screen's rasteriser: its vector loops must give exactly the pixels of the
// plain ones, for every placement, paint and blend the game can ask for; and a screen
// drawn by several cores must be the screen drawn by one.
#include "platform/detail/SoftwareRaster.h"
#include "TestSupport.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/detail/RasterQueue.h"
#include "platform/detail/RasterRows.h"
#include "platform/detail/RenderContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {
constexpr int SCREEN_WIDTH = 97, SCREEN_HEIGHT = 61; // odd, so runs end at every remainder

struct TQuad {
    TRasterClip clip;
    TRasterSource source;
    TRasterMap map;
    TRasterPaint paint;
};

// A picture of `width` x `height` inside a wider atlas, with fully transparent, fully
// opaque and partly transparent texels.
std::vector<uint8_t> RandomAtlas(std::mt19937& random, int stride, int rows) {
    std::vector<uint8_t> rgba(size_t(stride) * rows * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = uint8_t(random());
        const unsigned kind = random() % 4;
        rgba[i + 3] = kind == 0 ? 0 : kind == 1 ? 255 : uint8_t(random());
    }
    return rgba;
}

// Turned, scaled and mirrored at random; one in four upright at the picture's own size,
// half of those on whole pixels.
TRasterMap RandomPlacement(std::mt19937& random, int width, int height) {
    std::uniform_real_distribution<double> unit(0, 1);
    const bool upright = random() % 4 == 0, whole = random() % 2 == 0;
    const double scaleX = upright ? 1 : (0.2 + 4 * unit(random)) * (random() % 5 == 0 ? -1 : 1);
    const double scaleY = upright ? 1 : (0.2 + 4 * unit(random)) * (random() % 5 == 0 ? -1 : 1);
    const double angle = upright || random() % 3 == 0 ? 0 : unit(random) * 2 * std::numbers::pi;
    double x = unit(random) * (SCREEN_WIDTH + 40) - 20, y = unit(random) * (SCREEN_HEIGHT + 40) - 20;
    if (upright && whole) x = std::floor(x) + width / 2.0, y = std::floor(y) + height / 2.0;
    const double c = std::cos(angle), s = std::sin(angle);
    const double hx = width / 2.0 * scaleX, hy = height / 2.0 * scaleY;
    TRasterMap map;
    map.ux = c / scaleX, map.uy = s / scaleX, map.u0 = (hx - c * x - s * y) / scaleX;
    map.vx = -s / scaleY, map.vy = c / scaleY, map.v0 = (hy + s * x - c * y) / scaleY;
    return map;
}

std::vector<uint32_t> Draw(const std::vector<uint32_t>& background, const TQuad& quad, bool vectorLoops) {
    std::vector<uint32_t> screen = background;
    SetRasterVectorLoops(vectorLoops);
    RasterQuad({screen.data(), SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH}, quad.clip, quad.source, quad.map,
               quad.paint);
    SetRasterVectorLoops(true);
    return screen;
}

TEST(SoftwareRaster, VectorLoopsDrawThePixelsOfThePlainLoops) {
    SetRasterVectorLoops(true);
    if (!RasterVectorLoops()) GTEST_SKIP() << "this processor has no vector loops to compare";
    std::mt19937 random(20261212);
    constexpr int ATLAS_STRIDE = 40, ATLAS_ROWS = 36;
    const std::vector<uint8_t> atlas = RandomAtlas(random, ATLAS_STRIDE, ATLAS_ROWS);
    // Smooth pictures in the three blends the vector loop draws; every fifth round samples
    // otherwise or copies (the vector row set-up serves all of them).
    const TRasterBlend blends[] = {TRasterBlend::Blend, TRasterBlend::Add, TRasterBlend::Mod,
                                   TRasterBlend::None};
    int drawnPixels = 0;
    for (int round = 0; round < 800; ++round) {
        std::vector<uint32_t> background(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT);
        for (uint32_t& pixel : background) pixel = uint32_t(random());
        TQuad quad;
        const int width = 1 + int(random() % 32), height = 1 + int(random() % 32);
        quad.source = {atlas.data(),
                       ATLAS_STRIDE,
                       int(random() % (ATLAS_STRIDE - width + 1)),
                       int(random() % (ATLAS_ROWS - height + 1)),
                       width,
                       height};
        const bool otherwise = round % 5 == 4;
        quad.source.linear = !otherwise || random() % 3 == 0;
        quad.source.thresholded = otherwise && random() % 3 == 0;
        quad.map = RandomPlacement(random, width, height);
        if (round % 50 == 7) {
            // Scales far out of the ordinary: a speck, and a picture many screens wide.
            const double factor = round % 100 == 7 ? 1.0e7 : 1.0e-7;
            quad.map.ux *= factor, quad.map.uy *= factor, quad.map.vx *= factor, quad.map.vy *= factor;
        }
        quad.clip = round % 4 == 0 ? TRasterClip{int(random() % 20), int(random() % 20), 50, 30}
                                   : TRasterClip{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
        const bool white = round % 3 == 0;
        quad.paint = {uint8_t(white ? 255 : random()), uint8_t(white ? 255 : random()),
                      uint8_t(white ? 255 : random()), uint8_t(round % 2 ? 255 : random()),
                      otherwise ? blends[random() % 4] : blends[round % 3]};

        const std::vector<uint32_t> plain = Draw(background, quad, false);
        const std::vector<uint32_t> vector = Draw(background, quad, true);
        for (size_t i = 0; i < plain.size(); ++i) {
            drawnPixels += plain[i] != background[i];
            ASSERT_EQ(vector[i], plain[i]) << "round " << round << ", pixel " << i % SCREEN_WIDTH << ","
                                           << i / SCREEN_WIDTH << ", blend " << int(quad.paint.blend);
        }
    }
    // The rounds must actually have drawn: a comparison of untouched screens proves nothing.
    EXPECT_GT(drawnPixels, 100000);
}
// Where each row starts decides every pixel's sampling position, so the vector row set-up
// must give the plain one's numbers exactly: at roundings half-way between two 16.16
// values, at column bounds that fall on whole numbers, for upright, mirrored, turned and
// degenerate placements.
TEST(SoftwareRaster, VectorRowStartsAreThePlainOnes) {
    SetRasterVectorLoops(true);
    if (!RasterVectorLoops()) GTEST_SKIP() << "this processor has no vector loops to compare";
    const double halfStep = 0.5 / 65536;
    std::vector<TRasterMap> maps = {
        {1, 0, 3 * halfStep, 0, 1, -3 * halfStep},  // u and v exactly half-way between two steps
        {1, 0, 0.5, 0, 1, 0.5},                     // column bounds on whole numbers
        {-1, 0, 40.5, 0, -1, 20.25},                // mirrored both ways
        {0, 0.5, -3, -0.5, 0, 30},                  // a quarter turn: u stays along a row
        {0.25, 0, 1, 0, 0, 7.5},                    // v stays everywhere
        {1.0e-9, 1.0e-9, 5, 2.0e-9, -1.0e-9, 5},    // a picture spread over millions of pixels
        {1.0e9, -1.0e9, 3, 1.0e9, 1.0e9, -2},       // one squeezed far below a pixel
        {1.0e300, 1.0e300, 0, -1.0e300, 1.0e300, 0} // sums that overflow
    };
    std::mt19937 random(99);
    for (int i = 0; i < 200; ++i)
        maps.push_back(RandomPlacement(random, 1 + int(random() % 40), 1 + int(random() % 40)));
    for (const TRasterMap& map : maps) {
        for (const auto& [left, right] : {std::pair{0, SCREEN_WIDTH}, std::pair{13, 14}, std::pair{-5, 40}}) {
            for (int y = 0; y < SCREEN_HEIGHT; y += 8) {
                const int count = 1 + (y / 8) % 8;
                TRowStart vector[8];
                ASSERT_TRUE(RowStartsVector(map, 17, 9, left, right, y, count, vector));
                for (int row = 0; row < count; ++row) {
                    const TRowStart plain = RowStart(map, 17, 9, left, right, y + row);
                    const TRowStart& got = vector[row];
                    ASSERT_EQ(got.any, plain.any) << "row " << y + row << ", map " << &map - maps.data();
                    if (!plain.any) continue;
                    EXPECT_EQ(got.from, plain.from) << "row " << y + row << ", map " << &map - maps.data();
                    EXPECT_EQ(got.to, plain.to) << "row " << y + row << ", map " << &map - maps.data();
                    EXPECT_EQ(got.u, plain.u) << "row " << y + row << ", map " << &map - maps.data();
                    EXPECT_EQ(got.v, plain.v) << "row " << y + row << ", map " << &map - maps.data();
                }
            }
        }
    }
}

// A busy screen: a few hundred turned, scaled, tinted pictures in every blend mode over
// the whole screen and past its edges, with tiled layers and upright copies at the
// pictures' own size among them.
std::vector<uint8_t> DrawBusyScreen(int drawers, bool sharedTiles = true) {
    SetRasterDrawers(drawers);
    SetSharedTiles(sharedTiles);
    EXPECT_TRUE(OpenGraphics(SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0));
    std::mt19937 random(7);
    std::vector<uint8_t> atlas = RandomAtlas(random, 24, 24);
    const TImagePtr picture = CreateImage(24, 24, atlas.data(), IMAGE_FILTERED);
    std::vector<uint8_t> tileAtlas = RandomAtlas(random, 13, 7);
    // Starfield-like stretches: the first nine texels of the upper rows fully transparent.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x) tileAtlas[(size_t(y) * 13 + x) * 4 + 3] = 0;
    const TImagePtr tile = CreateImage(13, 7, tileAtlas.data(), IMAGE_FILTERED);
    SetClearColor(20, 40, 60);
    ClearScreen();
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < 300; ++i) {
        SetBlend(BLEND_MASK + int(random() % 5));
        SetColor(int(random() % 256), int(random() % 256), int(random() % 256));
        SetAlpha(unit(random));
        SetRotation(unit(random) * 360);
        SetScale(0.5f + 3 * unit(random), 0.5f + 3 * unit(random));
        if (i % 25 == 0) {
            // Two in three white and opaque, as a level's layers are, blended or masked.
            const int kind = i / 25 % 3;
            if (kind < 2) SetBlend(kind == 0 ? BLEND_ALPHA : BLEND_MASK), SetColor(255, 255, 255), SetAlpha(1);
            SetViewport(int(random() % 20), int(random() % 20), SCREEN_WIDTH - 10, SCREEN_HEIGHT);
            TileImage(tile, unit(random) * 1000 - 500, unit(random) * 1000 - 500);
            SetViewport(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        }
        if (i % 3 == 0) {
            SetRotation(0);
            SetScale(1, 1);
            DrawImage(picture, float(int(random() % (SCREEN_WIDTH + 40)) - 20),
                      float(int(random() % (SCREEN_HEIGHT + 40)) - 20));
            continue;
        }
        DrawImage(picture, unit(random) * (SCREEN_WIDTH + 40) - 20, unit(random) * (SCREEN_HEIGHT + 40) - 20);
    }
    EXPECT_EQ(RasterDrawers(), drawers);
    TPixels screen;
    EXPECT_TRUE(ReadBackBuffer(screen));
    CloseGraphics();
    SetRasterDrawers(0);
    SetSharedTiles(true);
    return screen.rgba;
}

size_t DifferingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    EXPECT_EQ(a.size(), b.size());
    size_t differing = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) differing += a[i] != b[i];
    return differing;
}

TEST(SoftwareRaster, SeveralCoresDrawTheScreenOfOne) {
    const std::vector<uint8_t> alone = DrawBusyScreen(1);
    ASSERT_FALSE(alone.empty());
    for (const int drawers : {2, 3})
        EXPECT_EQ(DifferingBytes(DrawBusyScreen(drawers), alone), 0u) << drawers << " drawers";
}

// The drawers copy tiles and upright pictures straight into the screen, with SDL's blitter
// or its arithmetic; the pixels must be the renderer's own, for every blend, tint and alpha.
TEST(SoftwareRaster, TilesCopiedByTheDrawersAreTheRenderersCopies) {
    const std::vector<uint8_t> byRenderer = DrawBusyScreen(1, false);
    ASSERT_FALSE(byRenderer.empty());
    for (const bool vectorLoops : {true, false}) {
        SetRasterVectorLoops(vectorLoops);
        for (const int drawers : {1, 2})
            EXPECT_EQ(DifferingBytes(DrawBusyScreen(drawers), byRenderer), 0u)
                << drawers << " drawers, vector loops " << vectorLoops;
    }
    SetRasterVectorLoops(true);
}
// Code that draws and never shows the screen (a benchmark, a fuzzer) must not pile quads
// up without end: a full queue is drawn at once.
TEST(SoftwareRaster, AQueueNeverShownIsDrawnWhenFull) {
    ASSERT_TRUE(OpenGraphics(SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0));
    const uint8_t white[4] = {255, 255, 255, 255};
    const TImagePtr dot = CreateImage(1, 1, white, 0);
    bool everDrawn = false;
    for (int i = 0; i < 10000; ++i) {
        DrawImage(dot, float(i % SCREEN_WIDTH), float(i / SCREEN_WIDTH % SCREEN_HEIGHT));
        everDrawn = everDrawn || RasterQueueEmpty();
    }
    EXPECT_TRUE(everDrawn);
    CloseGraphics();
}
} // namespace
