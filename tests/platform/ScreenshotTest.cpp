// F12 in every screen, on both backends and both ways the window draws, and the shape of
// the picture inside the window.
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"
#include "platform/detail/Picture.h"
#include "platform/detail/Screenshots.h"

#include "TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;

// A red frame with a blue square at (40, 30).
void DrawFrame() {
    SetClearColor(255, 0, 0);
    ClearScreen();
    SetBlend(BLEND_SOLID);
    SetColor(0, 0, 255);
    DrawRect(40, 30, 8, 8);
    SetColor(255, 255, 255);
    SetClearColor(0, 0, 0);
}

void PressF12() {
    HeadlessKeyEvent(KEY_F12, true);
    HeadlessKeyEvent(KEY_F12, false);
}

std::vector<std::string> Shots() {
    return ListFolder("Screenshots");
}

TPixels Shot(const std::string& name) {
    TPixels pixels;
    EXPECT_TRUE(DecodeImageFile("Screenshots\\" + name, pixels)) << name;
    return pixels;
}

uint32_t Rgb(const TPixels& p, int x, int y) {
    const uint8_t* at = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    return uint32_t(at[0]) << 16 | uint32_t(at[1]) << 8 | at[2];
}

void ExpectTheFrame(const TPixels& shot) {
    ASSERT_EQ(shot.width, WIDTH);
    ASSERT_EQ(shot.height, HEIGHT);
    EXPECT_EQ(Rgb(shot, 60, 2), 0xFF0000u);
    EXPECT_EQ(Rgb(shot, 43, 33), 0x0000FFu);
}

TEST(ScreenshotTest, NamesFollowTheDateAndTime) {
    const std::pair<int, const char*> cases[] = {
        {1, "2026-12-03_08-05-09.png"},
        {2, "2026-12-03_08-05-09_2.png"},
        {17, "2026-12-03_08-05-09_17.png"},
    };
    const TDateTime time{2026, 12, 3, 8, 5, 9};
    for (const auto& [attempt, name] : cases) EXPECT_EQ(ScreenshotFileName(time, attempt), name);
}

// F12 keeps the next presented frame; a second one in the same second gets a name of its
// own; the confirmation shows in the frames after a shot but never in a picture.
TEST(ScreenshotTest, F12KeepsTheFrameWithoutItsConfirmation) {
    TTempFolder folder;
    ASSERT_TRUE(OpenGraphics(WIDTH, HEIGHT, 0, 0));
    DrawFrame();
    PressF12();
    PresentFrame(0);
    ASSERT_EQ(Shots().size(), 1u);
    const std::string first = Shots()[0];
    ExpectTheFrame(Shot(first));

    DrawFrame();
    PressF12();
    PresentFrame(0);
    const std::vector<std::string> both = Shots();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].substr(0, first.size() - 4), first.substr(0, first.size() - 4));
    const TPixels second = Shot(both[0] == first ? both[1] : both[0]);
    EXPECT_EQ(second.rgba, Shot(first).rgba);

    DrawFrame();
    PresentFrame(0); // the confirmation is on the screen
    TPixels shown;
    ASSERT_TRUE(SaveScreenshot("shown.png"));
    ASSERT_TRUE(DecodeImageFile("shown.png", shown));
    EXPECT_NE(shown.rgba, second.rgba);

    HeadlessAdvanceClock(2000);
    DrawFrame();
    PresentFrame(0); // and gone
    ASSERT_TRUE(SaveScreenshot("shown.png"));
    ASSERT_TRUE(DecodeImageFile("shown.png", shown));
    EXPECT_EQ(shown.rgba, second.rgba);
    CloseGraphics();
}

TEST(ScreenshotTest, PictureAreas) {
    struct TCase {
        int w, h;
        TPictureArea area;
    };
    const TCase cases[] = {
        {1920, 1080, {240, 0, 1440, 1080}}, {1280, 1024, {0, 32, 1280, 960}}, {1024, 768, {0, 0, 1024, 768}},
        {800, 600, {0, 0, 800, 600}},       {1366, 768, {171, 0, 1024, 768}}, {1, 1000, {0, 499, 1, 1}},
        {1000, 1, {499, 0, 1, 1}},           {0, 0, {0, 0, 0, 0}},
    };
    SetStretchedPicture(false);
    for (const TCase& c : cases) {
        const TPictureArea area = PictureArea(c.w, c.h);
        EXPECT_EQ(area.x, c.area.x) << c.w << " x " << c.h;
        EXPECT_EQ(area.y, c.area.y) << c.w << " x " << c.h;
        EXPECT_EQ(area.width, c.area.width) << c.w << " x " << c.h;
        EXPECT_EQ(area.height, c.area.height) << c.w << " x " << c.h;
    }
    SetStretchedPicture(true);
    const TPictureArea whole = PictureArea(1920, 1080);
    EXPECT_EQ(whole.x, 0);
    EXPECT_EQ(whole.width, 1920);
}

// The window's own SDL window, for sending it events as the system would.
SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

// The window under SDL's dummy driver: F12 writes the frame whichever way it is drawn,
// bars included on a mode of another shape, and the mouse is given in the picture.
TEST(ScreenshotTest, TheWindowKeepsItsFrames) {
    struct TCase {
        const char* name;
        TRendererChoice renderer;
        bool stretched;
    };
    const TCase cases[] = {
        {"memory", TRendererChoice::Memory, true},
        {"gpu", TRendererChoice::Gpu, true},
        {"memory, 4:3 in a wide mode", TRendererChoice::Memory, false},
        {"gpu, 4:3 in a wide mode", TRendererChoice::Gpu, false},
    };
    TTempFolder folder;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        StopBackend();
        TWindowOptions options;
        options.renderer = c.renderer;
        options.videoDriver = "dummy";
        ASSERT_TRUE(StartSdlBackend(options));
        SetStretchedPicture(c.stretched);
        // Stretched, the 4:3 frame; otherwise a wide mode around it.
        const int modeWidth = c.stretched ? WIDTH : 96;
        const int barWidth = (modeWidth - WIDTH) / 2;
        ASSERT_TRUE(OpenGraphics(modeWidth, HEIGHT, 0, 0));
        EXPECT_EQ(GraphicsWidth(), WIDTH);
        DrawFrame();
        {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_F12;
            SDL_PushEvent(&key);
            key.type = SDL_KEYUP;
            SDL_PushEvent(&key);
        }
        PresentFrame(0); // takes the key
        DrawFrame();
        PresentFrame(0); // the frame kept
        const std::vector<std::string> shots = Shots();
        ASSERT_EQ(shots.size(), 1u);
        const TPixels shot = Shot(shots[0]);
        ASSERT_EQ(shot.width, modeWidth);
        ASSERT_EQ(shot.height, HEIGHT);
        EXPECT_EQ(Rgb(shot, barWidth + 60, 2), 0xFF0000u);
        EXPECT_EQ(Rgb(shot, barWidth + 43, 33), 0x0000FFu);
        if (barWidth > 0) {
            EXPECT_EQ(Rgb(shot, barWidth - 1, 2), 0u);
            EXPECT_EQ(Rgb(shot, barWidth + WIDTH, 2), 0u);
        }

        SDL_Window* window = TheWindow();
        ASSERT_NE(window, nullptr);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window);
        motion.motion.x = barWidth + 10;
        motion.motion.y = 20;
        SDL_PushEvent(&motion);
        EXPECT_EQ(MouseX(), 10);
        EXPECT_EQ(MouseY(), 20);

        for (const std::string& name : shots) DeleteFile("Screenshots\\" + name);
        CloseGraphics();
    }
    SetStretchedPicture(true);
    StopBackend();
    StartHeadlessForTests(16);
}

// Alt+Enter switches between the window and full screen and is no Enter for the game,
// while a plain Enter still is.
TEST(ScreenshotTest, AltEnterSwitchesTheWindowOnly) {
    StopBackend();
    TWindowOptions options;
    options.videoDriver = "dummy";
    ASSERT_TRUE(StartSdlBackend(options));
    ASSERT_TRUE(OpenGraphics(WIDTH, HEIGHT, 0, 0));
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    const Uint32 before = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(window);
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&key);
    EXPECT_EQ(KeyHit(KEY_ENTER), 0);
    EXPECT_EQ(GetChar(), 0);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, before);
    EXPECT_EQ(GraphicsWidth(), WIDTH); // the game sees the same mode

    key.key.keysym.mod = KMOD_NONE;
    SDL_PushEvent(&key);
    EXPECT_EQ(KeyHit(KEY_ENTER), 1);
    EXPECT_EQ(GetChar(), KEY_ENTER);
    CloseGraphics();
    StopBackend();
    StartHeadlessForTests(16);
}

} // namespace
