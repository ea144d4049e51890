/*
 * Checks how the fixed 1024×768 game layout maps onto the real graphics mode. SetGraphicsMode
 * reads ScreenWidth and ScreenHeight, sets ScaleX = width/1024 and ScaleY = height/768 as floats,
 * with ScaleAvg as their mean, and scales viewports by the mean. When the picture is not
 * stretched, a mode of another shape gets a centred 4:3 picture with black bars, and the mouse and
 * the screen size are taken relative to that picture. Open sets the mode globals and opens the
 * mode; TearDown closes it and restores stretching, so each test starts from a stretched picture.
 */
#include "app/VirtualScreen.h"

#include "app/Options.h"
#include "platform/Backend.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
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
        SetStretchedPicture(true);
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
    // 1024·1.2916667 = 1322.67 gives 1322 and 768·1.2916667 = 992, so the size is cut to whole
    // pixels rather than rounded.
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
    // A 0×0 mode fails, yet the factors are already set from it: 0/1024 = 0.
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
    // The 1024×768 image drawn stretched on an 800×600 mode must cover the whole frame, and the
    // draw scale must be back at 1 afterwards.
    DrawImageStretched(image, 0, 0);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
    TPixels frame;
    ASSERT_TRUE(ReadBackBuffer(frame));
    for (const auto& [px, py] : {std::pair{0, 0}, std::pair{799, 599}, std::pair{400, 300}}) {
        const size_t at = (static_cast<size_t>(py) * 800 + static_cast<size_t>(px)) * 4;
        // Red 255 and blue 0 mean the image, not the blue clear colour, covers that pixel.
        EXPECT_EQ(frame.rgba[at], 255) << px << "," << py;
        EXPECT_EQ(frame.rgba[at + 2], 0) << px << "," << py;
    }
    SetClearColor(0, 0, 0);
}

// On a mode of another shape the game lays out on the 4:3 picture in its middle: the
// screen size and the factors are the picture's, the options file keeps the mode, and the
// presented frame has the mode's size with black bars around the picture. Stretched, the
// picture is the whole mode as before.
TEST_F(VirtualScreenTest, AModeOfAnotherShapeGetsTheCentredPicture) {
    TTempFolder folder;
    struct TCase {
        int w, h;
        bool stretched;
        int x, y, pictureW, pictureH;
    };
    const TCase cases[] = {
        {1920, 1080, false, 240, 0, 1440, 1080}, {1280, 1024, false, 0, 32, 1280, 960},
        {1366, 768, false, 171, 0, 1024, 768},   {1024, 768, false, 0, 0, 1024, 768},
        {1920, 1080, true, 0, 0, 1920, 1080},    {1280, 1024, true, 0, 0, 1280, 1024},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + (c.stretched ? " stretched" : ""));
        SetStretchedPicture(c.stretched);
        Open(c.w, c.h);
        EXPECT_EQ(ScreenWidth, c.pictureW);
        EXPECT_EQ(ScreenHeight, c.pictureH);
        EXPECT_EQ(GraphicsWidth(), c.pictureW);
        EXPECT_EQ(GraphicsHeight(), c.pictureH);
        EXPECT_EQ(ScaleX, static_cast<float>(c.pictureW) / 1024.0f);
        EXPECT_EQ(ScaleY, static_cast<float>(c.pictureH) / 768.0f);
        // The first line of the options text still names the mode, not the picture size.
        EXPECT_EQ(OptionsText().substr(0, OptionsText().find('\r')),
                  "Screen=" + std::to_string(c.w) + ":" + std::to_string(c.h));

        // Window coordinates minus the picture's corner give the game coordinates, so 10 and 20
        // come back.
        HeadlessMouseMove(c.x + 10, c.y + 20); // window pixels
        EXPECT_EQ(MouseX(), 10);
        EXPECT_EQ(MouseY(), 20);

        SetClearColor(255, 0, 0);
        ClearScreen();
        PresentFrame(0);
        SetClearColor(0, 0, 0);
        TPixels frame;
        // The screenshot is decoded from the file to check the presented frame at the full mode
        // size, bars included.
        ASSERT_TRUE(SaveScreenshot("frame.png"));
        ASSERT_TRUE(DecodeImageFile("frame.png", frame));
        ASSERT_EQ(frame.width, c.w);
        ASSERT_EQ(frame.height, c.h);
        const auto red = [&](int x, int y) {
            return frame.rgba[(static_cast<size_t>(y) * static_cast<size_t>(c.w) + static_cast<size_t>(x)) * 4] == 255;
        };
        // The picture's corners are red, the pixels just outside them black.
        const int right = c.x + c.pictureW - 1, bottom = c.y + c.pictureH - 1;
        EXPECT_TRUE(red(c.x, c.y));
        EXPECT_TRUE(red(right, bottom));
        if (c.x > 0) {
            EXPECT_FALSE(red(c.x - 1, c.y));
            EXPECT_FALSE(red(right + 1, bottom));
        }
        if (c.y > 0) {
            EXPECT_FALSE(red(c.x, c.y - 1));
            EXPECT_FALSE(red(right, bottom + 1));
        }
    }
}

// A new mode asked for while one is open is the mode, even when its size is that of the
// open mode's picture.
TEST_F(VirtualScreenTest, TheOptionsKeepTheModeAskedFor) {
    SetStretchedPicture(false);
    Open(1920, 1080);
    int32_t w = 0, h = 0;
    StoredScreenSize(w, h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    // Asking for the picture size of the open mode is a real new mode request, and the stored size
    // follows it instead of keeping the old mode.
    SetScreenSize(1440, 1080);
    StoredScreenSize(w, h);
    EXPECT_EQ(w, 1440);
    EXPECT_EQ(h, 1080);
    ASSERT_TRUE(SetGraphicsMode());
    EXPECT_EQ(GraphicsWidth(), 1440);
    StoredScreenSize(w, h);
    EXPECT_EQ(w, 1440);
}

} // namespace
