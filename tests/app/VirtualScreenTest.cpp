#include "app/VirtualScreen.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class VirtualScreenTest : public ::testing::Test {
protected:
    void Open(int w, int h) {
        ScreenWidth = w;
        ScreenHeight = h;
        ScreenDepth = 0;
        ScreenHz = 0;
        ASSERT_TRUE(SetGraphicsMode());
        SetBlend(BLEND_ALPHA);
    }
    void TearDown() override {
        SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
        CloseGraphics();
    }
};

TEST_F(VirtualScreenTest, ScaleFactorsAreFloat32) {
    struct TCase {
        int w, h;
        float x, y, avg;
    };
    const TCase cases[] = {
        {1024, 768, 1.0f, 1.0f, 1.0f},
        {1280, 1024, 1.25f, 1.3333334f, 1.2916667f},
        {800, 600, 0.78125f, 0.78125f, 0.78125f},
    };
    for (const TCase& c : cases) {
        Open(c.w, c.h);
        EXPECT_EQ(ScaleX, c.x);
        EXPECT_EQ(ScaleY, c.y);
        EXPECT_EQ(ScaleAvg, c.avg);
    }
}

TEST_F(VirtualScreenTest, ViewportSizeUsesTheAverageScale) {
    Open(1280, 1024);
    SetVirtualViewport(0, 0, 1024, 768);
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 1322);
    EXPECT_EQ(h, 992);
}

TEST_F(VirtualScreenTest, FailedModeKeepsTheRequestedFactors) {
    ScreenWidth = 0;
    ScreenHeight = 0;
    EXPECT_FALSE(SetGraphicsMode());
    EXPECT_EQ(ScaleX, 0.0f);
    EXPECT_EQ(ScaleAvg, 0.0f);
}

TEST_F(VirtualScreenTest, StretchedFullScreenImageFillsTheWindowAndScaleIsRestored) {
    Open(800, 600);
    std::vector<uint8_t> red(1024 * 768 * 4);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    TImagePtr image = CreateImage(1024, 768, red.data(), 0);
    ASSERT_NE(image, nullptr);
    SetClearColor(0, 0, 255);
    ClearScreen();
    DrawImageStretched(image, 0, 0);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
    TPixels frame;
    ASSERT_TRUE(ReadBackBuffer(frame));
    for (const auto& [px, py] : {std::pair{0, 0}, std::pair{799, 599}, std::pair{400, 300}}) {
        const size_t at = (static_cast<size_t>(py) * 800 + static_cast<size_t>(px)) * 4;
        EXPECT_EQ(frame.rgba[at], 255) << px << "," << py;
        EXPECT_EQ(frame.rgba[at + 2], 0) << px << "," << py;
    }
    SetClearColor(0, 0, 0);
}

} // namespace
