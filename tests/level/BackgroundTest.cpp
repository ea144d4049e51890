// Background layers: scrolling tiles in real pixels, static stretched pictures, the global
// speed factors, the pause, and pictures that are not there.
#include "LevelFixtures.h"
#include "TestSupport.h"

#include "app/VirtualScreen.h"
#include "platform/ImageFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Checks background layers by drawing them into a 256 x 192 back buffer and reading pixels back.
// Before each test the fixture writes an 8 x 8 tile (red top row over blue) and a plain green 64 x
// 48 picture into Gfx. Tests make layers directly with TBackground::Create or through level script
// lines. They advance the game clock with Frame or Step, clear to grey and update, then compare
// the offsets with what the speed predicts. RedRows scans column 0 and ExpectedRedRows derives the
// same rows from the rounded vertical offset, so both rely on STAR_SIZE matching the tile written
// in SetUp.
struct TRgb {
    int r, g, b;
    bool operator==(const TRgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TRgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr TRgb RED{255, 0, 0};
constexpr TRgb BLUE{0, 0, 255};
constexpr TRgb GREEN{0, 255, 0};
constexpr TRgb GREY{40, 40, 40};
constexpr int STAR_SIZE = 8;

class Backgrounds : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        ScreenWidth = 256; // a quarter of the virtual screen: stretched pictures shrink by 4
        ScreenHeight = 192;
        ScreenDepth = 0;
        // A fatal failure in SetUp stops gtest from running the test body, so no test draws
        // without a graphics mode.
        ASSERT_TRUE(SetGraphicsMode());
        // An 8 x 8 tile with a red top row over blue, and a green 64 x 48 picture.
        std::filesystem::create_directories("Gfx");
        // Pixels are appended row by row as four RGBA bytes each, so 8 x 8 x 4 = 256 bytes: row 0
        // is opaque red, every other row opaque blue.
        TPixels stars{STAR_SIZE, STAR_SIZE, {}};
        for (int y = 0; y < STAR_SIZE; ++y)
            for (int x = 0; x < STAR_SIZE; ++x)
                stars.rgba.insert(stars.rgba.end(),
                                  {uint8_t(y == 0 ? 255 : 0), 0, uint8_t(y == 0 ? 0 : 255), 255});
        ASSERT_TRUE(WritePngFile("Gfx/Stars.png", stars));
        TPixels nebula{64, 48, {}};
        for (int i = 0; i < 64 * 48; ++i) nebula.rgba.insert(nebula.rgba.end(), {0, 255, 0, 255});
        ASSERT_TRUE(WritePngFile("Gfx/Nebula.png", nebula));
    }
    void TearDown() override {
        CloseGraphics();
        LevelFixture::TearDown();
    }

    // Grey matches none of red, blue or green, so any pixel still grey after a draw is one the
    // layer did not cover.
    static void Clear() {
        SetClearColor(GREY.r, GREY.g, GREY.b);
        ClearScreen();
    }
    // Reads the whole back buffer on every call; on a failed read it returns -1 components, which
    // equal no test colour, so checks fail instead of indexing an empty buffer. For example, (0,
    // 1) at width 256 starts at byte (1 * 256 + 0) * 4 = 1024.
    static TRgb Pixel(int x, int y) {
        TPixels pixels;
        if (!ReadBackBuffer(pixels)) return {-1, -1, -1};
        const uint8_t* p = &pixels.rgba[(size_t(y) * pixels.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // The rows of the first column that show the red star row.
    static std::set<int> RedRows() {
        // Only column 0 is scanned, and each Pixel call reads the buffer again: 192 reads per
        // call.
        std::set<int> rows;
        for (int y = 0; y < ScreenHeight; ++y)
            if (Pixel(0, y) == RED) rows.insert(y);
        return rows;
    }
    static std::set<int> ExpectedRedRows(float offsetY) {
        // Rounds to the nearest whole pixel: 63.4 gives 63, 63.5 gives 64.
        const int origin = int(std::floor(offsetY + 0.5f));
        std::set<int> rows;
        for (int y = 0; y < ScreenHeight; ++y)
            if (((y - origin) % STAR_SIZE + STAR_SIZE) % STAR_SIZE == 0) rows.insert(y);
        return rows;
    }

    TTempFolder folder;
};

TEST_F(Backgrounds, AScrollingLayerTilesAndMovesDownAtItsSpeed) {
    // The path uses backslashes while the file was written as Gfx/Stars.png; Create is expected to
    // find it anyway. Speeds 0 across and 60 down.
    const TBackgroundPtr layer = TBackground::Create("Gfx\\Stars.png", 0, 60);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->offsetX, 0.0f);
    // The vertical start is expected to be a whole number from 0 to 300, while a horizontal speed
    // of 0 keeps offsetX at 0.
    const float start = layer->offsetY;
    EXPECT_EQ(start, std::floor(start));
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 300.0f);

    // A game second in frames of 100 ms, then one of 50 ms.
    for (int frame = 0; frame < 10; ++frame) {
        // Ten frames of 100 ms make one game second, so the offset should grow by exactly the
        // speed, 60.
        Frame(100);
        Clear();
        layer->Update();
    }
    EXPECT_FLOAT_EQ(layer->offsetY, start + 60);
    EXPECT_EQ(RedRows(), ExpectedRedRows(layer->offsetY));
    // The bottom-right pixel is checked too, to show the tiling reaches the far corner and not
    // just column 0.
    EXPECT_EQ(Pixel(ScreenWidth - 1, ScreenHeight - 1) == RED ||
                  Pixel(ScreenWidth - 1, ScreenHeight - 1) == BLUE,
              true)
        << "the tiles cover the whole screen";

    Frame(50);
    Clear();
    layer->Update();
    // 50 ms at 60 per second adds 60 * 0.05 = 3, so 63 in all.
    EXPECT_FLOAT_EQ(layer->offsetY, start + 63);
    EXPECT_EQ(RedRows(), ExpectedRedRows(layer->offsetY));
}

TEST_F(Backgrounds, ScrollingAxesStartAtRandomWholeOffsets) {
    std::set<float> starts;
    for (int i = 0; i < 40; ++i) {
        // Only the moving axis is given a random start: the horizontal offset is random while the
        // still vertical axis stays 0.
        const TBackgroundPtr layer = TBackground::Create("Gfx\\Stars.png", -20, 0);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->offsetY, 0.0f);
        EXPECT_EQ(layer->offsetX, std::floor(layer->offsetX));
        EXPECT_GE(layer->offsetX, 0.0f);
        EXPECT_LE(layer->offsetX, 300.0f);
        starts.insert(layer->offsetX);
    }
    // More than 20 distinct values among 40 layers shows the start is drawn anew for each layer.
    EXPECT_GT(starts.size(), 20u);
}

TEST_F(Backgrounds, AStaticLayerIsOnePictureStretchedFromTheCorner) {
    // Speeds 0, 0 make the layer static; the factors of 2 show that a static layer's offsets stay
    // at 0 even when scaled.
    const TLevelPtr level = Script("createbg(Gfx\\Nebula.png,0,0)\nset_bg_speed(0,2,2)\n");
    Clear();
    // The first Step runs the script lines, so the layer exists only after it.
    ASSERT_TRUE(Step(*level));
    ASSERT_EQ(level->backgrounds.size(), 1u);
    for (int frame = 0; frame < 5; ++frame) {
        Clear();
        ASSERT_TRUE(Step(*level, 100));
    }
    const TBackground& layer = *level->backgrounds[0];
    EXPECT_EQ(layer.offsetX, 0.0f);
    EXPECT_EQ(layer.offsetY, 0.0f);
    // 64 x 48 virtual pixels on a screen a quarter of the virtual one: 16 x 12.
    EXPECT_EQ(Pixel(0, 0), GREEN);
    EXPECT_EQ(Pixel(15, 11), GREEN);
    // Column 16 and row 12 lie just past the 16 x 12 stretched picture, so they must keep the
    // clear colour.
    EXPECT_EQ(Pixel(16, 5), GREY);
    EXPECT_EQ(Pixel(5, 12), GREY);
}

TEST_F(Backgrounds, SpeedFactorsScaleEveryLayer) {
    struct TCase {
        std::string command;
        float dx; // after one game second at speeds 30, 60
        float dy;
    };
    // Factors multiply the layer speeds 30 and 60: 2, 2 gives 60 and 120; 1 and 0.5 give 30 and 30
    // whatever the first argument is; -1 reverses x, and a fifth argument changes nothing.
    const TCase cases[] = {
        {"", 30, 60},
        {"set_bg_speed(0,2,2)", 60, 120},
        {"set_bg_speed(0,0,0)", 0, 0},
        {"set_bg_speed(ignored,1,0.5)", 30, 30},
        {"set_bg_speed(0,-1,1,5)", -30, 60},
        {"set_bg_speed(0,1e39,nan)", 0, 0}, // no step to infinity: the layer stands
    };
    for (const TCase& c : cases) {
        // The factors are static, shared by all layers, so each case resets them to 1, 1 to keep
        // the previous case's factors out.
        TBackground::SetSpeedFactors(1, 1);
        const TLevelPtr level = Script("createbg(Gfx\\Stars.png,30,60)\n" + c.command + "\n");
        // This Step runs both script lines; x and y are read after it, so the random start does
        // not count.
        ASSERT_TRUE(Step(*level));
        ASSERT_EQ(level->backgrounds.size(), 1u) << c.command;
        const TBackground& layer = *level->backgrounds[0];
        const float x = layer.offsetX, y = layer.offsetY;
        // Four steps of 250 ms are one game second, so the differences equal the scaled speeds.
        for (int frame = 0; frame < 4; ++frame) ASSERT_TRUE(Step(*level, 250));
        EXPECT_FLOAT_EQ(layer.offsetX - x, c.dx) << c.command;
        EXPECT_FLOAT_EQ(layer.offsetY - y, c.dy) << c.command;
    }
}

TEST_F(Backgrounds, PausedLayersStandStillButAreDrawn) {
    const TBackgroundPtr layer = TBackground::Create("Gfx\\Stars.png", 0, 60);
    ASSERT_NE(layer, nullptr);
    const float start = layer->offsetY;
    // With the pause set, Update still draws the tiles but leaves the offset alone, so the red
    // rows match the start.
    GamePaused = true;
    for (int frame = 0; frame < 5; ++frame) {
        Frame(100);
        Clear();
        layer->Update();
    }
    EXPECT_EQ(layer->offsetY, start);
    EXPECT_EQ(RedRows(), ExpectedRedRows(start));
}

TEST_F(Backgrounds, AMissingPictureAddsNoLayer) {
    // A missing picture, a good one and an empty path come before a message line, to show the
    // script goes on past each failure.
    const TLevelPtr level = Script("createbg(Gfx\\Missing.png,0,60)\ncreatebg(Gfx\\Stars.png,0,60)\n"
                                   "createbg(,,)\nmessage(on)\n");
    ASSERT_TRUE(Step(*level));
    ASSERT_EQ(level->backgrounds.size(), 1u);
    EXPECT_EQ(level->backgrounds[0]->ySpeed, 60.0f);
    EXPECT_EQ(level->messages, std::vector<std::string>{"on"});
    EXPECT_TRUE(Logged("Error: Image Gfx\\Missing.png don\xB4t exists"));
    // The empty path shows up as two spaces between "Image" and "don".
    EXPECT_TRUE(Logged("Error: Image  don\xB4t exists"));
    EXPECT_EQ(TBackground::Create("Gfx\\Missing.png", 0, 0), nullptr);
}

} // namespace
