// The window's drawing against the headless screen's: a table of drawing cases goes
// through the SDL backend (SDL's dummy video driver and software renderer, as on a machine
// without a graphics card) and through the headless backend, and the pictures are
// compared. The window drawing in memory must give the headless picture byte for byte;
// SDL's renderer must give it exactly for upright quads at their own size, while turned
// and scaled quads may be resampled a pixel differently.
//
// The same table also runs through SDL's OpenGL renderer in a real X window (the path of
// players with a graphics card); ctest runs that case under Xvfb, where Mesa's software
// OpenGL stands in for the card. A GPU may legitimately add two differences there: its
// own rounding of the blend arithmetic (floating point, once, where SDL's blitter
// truncates after every step: a channel a few steps off) and its own filtering where a
// smoothed picture meets its edge. Everything else is held to the same rule as SDL's
// software renderer.
#include "platform/Backend.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int CELL = 48;
constexpr int COLUMNS = 8;

struct TCase {
    std::string name;
    bool exact; // upright at the picture's own size
    std::function<void(int x, int y)> draw;
};

// A 16 x 16 picture: a one-texel black border (transparent once masked), inside it
// colour stripes with an alpha ramp from transparent to opaque.
TImagePtr StripedPicture(int flags) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool border = x == 0 || y == 0 || x == 15 || y == 15;
            const uint8_t r = border ? 0 : uint8_t(x * 16), g = border ? 0 : uint8_t(255 - y * 12);
            const uint8_t b = border ? 0 : uint8_t((x + y) % 3 * 100 + 40);
            const uint8_t a = border ? 255 : uint8_t(y < 3 ? 0 : std::min(255, y * 20));
            rgba.insert(rgba.end(), {r, g, b, a});
        }
    }
    return CreateImage(16, 16, rgba.data(), flags);
}

// The picture of the same size with half-transparent texels.
TImagePtr TranslucentPicture() {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16 * 16; ++i) rgba.insert(rgba.end(), {200, uint8_t(i), 60, uint8_t(i % 2 ? 100 : 200)});
    return CreateImage(16, 16, rgba.data(), 0);
}

void ResetState() {
    SetBlend(BLEND_ALPHA);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetRotation(0);
    SetScale(1, 1);
    SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
}

std::vector<TCase> Cases() {
    const TImagePtr masked = StripedPicture(IMAGE_DEFAULT_FLAGS);
    const TImagePtr plain = StripedPicture(0);
    const TImagePtr nearest = StripedPicture(IMAGE_MASKED);
    const TImagePtr translucent = TranslucentPicture();
    const auto picture = [](TImagePtr image, int blend, float alpha = 1, int r = 255, int g = 255, int b = 255) {
        return [=](int x, int y) {
            SetBlend(blend);
            SetAlpha(alpha);
            SetColor(r, g, b);
            DrawImage(image, float(x + 16), float(y + 16));
        };
    };
    const auto placed = [](TImagePtr image, float rotation, float scale) {
        return [=](int x, int y) {
            MidHandleImage(image);
            SetRotation(rotation);
            SetScale(scale, scale);
            DrawImage(image, float(x + CELL / 2), float(y + CELL / 2));
            SetImageHandle(image, 0, 0);
        };
    };
    std::vector<TCase> cases = {
        {"solid", true, picture(masked, BLEND_SOLID)},
        {"alpha", true, picture(masked, BLEND_ALPHA)},
        {"alpha at 0.4", true, picture(masked, BLEND_ALPHA, 0.4f)},
        {"light", true, picture(masked, BLEND_LIGHT)},
        {"light at 0.5", true, picture(plain, BLEND_LIGHT, 0.5f)},
        {"shade", true, picture(plain, BLEND_SHADE)},
        {"shade over transparent texels", true, picture(masked, BLEND_SHADE)},
        {"mask with alpha", true, picture(masked, BLEND_MASK)},
        {"mask of opaque texels", true, picture(plain, BLEND_MASK)},
        {"mask of half-transparent texels", true, picture(translucent, BLEND_MASK)},
        {"tinted", true, picture(masked, BLEND_ALPHA, 1, 255, 128, 40)},
        {"tinted at 0.5", true, picture(translucent, BLEND_ALPHA, 0.5f, 90, 200, 255)},
        {"tinted shade", true, picture(plain, BLEND_SHADE, 1, 128, 255, 200)},
        {"text", true,
         [](int x, int y) {
             SetColor(255, 240, 0);
             DrawText("Ab9", float(x + 4), float(y + 4));
             SetBlend(BLEND_LIGHT);
             SetAlpha(0.5f);
             DrawText("#q", float(x + 10), float(y + 24));
         }},
        {"tiles", true,
         [masked](int x, int y) {
             SetViewport(x + 3, y + 5, CELL - 6, CELL - 9);
             TileImage(masked, float(x - 7), float(y + 2));
         }},
        {"tiles shaded", true,
         [plain](int x, int y) {
             SetViewport(x + 3, y + 5, CELL - 6, CELL - 9);
             SetBlend(BLEND_SHADE);
             TileImage(plain, float(x + 1), float(y + 1));
         }},
        {"clipped viewport", true,
         [masked](int x, int y) {
             SetViewport(x + 10, y + 12, 20, 9);
             DrawImage(masked, float(x + 8), float(y + 6));
         }},
        {"rectangle", true,
         [](int x, int y) {
             SetColor(30, 200, 90);
             SetAlpha(0.6f);
             DrawRect(float(x + 5), float(y + 7), 30, 20);
         }},
    };
    for (const float rotation : {0.0f, 30.0f, 90.0f}) {
        for (const float scale : {0.5f, 1.0f, 1.7f}) {
            if (rotation == 0 && scale == 1) continue; // the cases above
            for (const auto& [what, image] : {std::pair{"smooth", masked}, std::pair{"nearest", nearest}}) {
                cases.push_back({std::string(what) + " turned " + std::to_string(int(rotation)) + " scaled " +
                                     std::to_string(scale),
                                 false, placed(image, rotation, scale)});
            }
        }
    }
    return cases;
}

// Draws every case into its own cell over a patterned background and reads the screen.
TPixels DrawTable(const std::vector<TCase>& cases, std::string* rendererName = nullptr) {
    const int rows = int(cases.size() + COLUMNS - 1) / COLUMNS;
    TPixels out;
    if (!OpenGraphics(COLUMNS * CELL, rows * CELL, 0, 0)) return out;
    for (size_t i = 0; i < cases.size(); ++i) {
        const int x = int(i % COLUMNS) * CELL, y = int(i / COLUMNS) * CELL;
        ResetState();
        SetBlend(BLEND_SOLID);
        SetColor(70 + int(i) * 5 % 120, 150, 210 - int(i) * 7 % 100);
        DrawRect(float(x), float(y), CELL, CELL);
        SetColor(240, 90, 40);
        DrawRect(float(x), float(y + CELL / 2), CELL, CELL / 4);
        ResetState();
        cases[i].draw(x, y);
    }
    ResetState();
    ReadBackBuffer(out);
    if (rendererName) *rendererName = WindowRendererName();
    CloseGraphics();
    return out;
}

// The table's cells with nothing drawn in them.
TPixels Background(std::vector<TCase> cases) {
    for (TCase& c : cases) c.draw = [](int, int) {};
    return DrawTable(cases);
}

TPixels DrawTableWithWindow(const std::vector<TCase>& cases, TRendererChoice renderer, const std::string& driver,
                            std::string* rendererName = nullptr) {
    StopBackend();
    TWindowOptions options;
    options.renderer = renderer;
    options.videoDriver = driver;
    TPixels out;
    if (StartSdlBackend(options)) out = DrawTable(cases, rendererName);
    StopBackend();
    StartHeadlessForTests(16);
    return out;
}

const uint8_t* At(const TPixels& p, int x, int y) {
    return &p.rgba[(size_t(y) * p.width + x) * 4];
}

bool Near(const uint8_t* a, const uint8_t* b, int tolerance) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    return true;
}

// What a cell shows, measured against the cell's background without its case: which
// pixels the case changed, and their mean colour.
struct TCellMarks {
    std::vector<bool> changed; // CELL * CELL
    double mean[3] = {0, 0, 0};
};

TCellMarks MarksOf(const TPixels& picture, const TPixels& background, int left, int top) {
    TCellMarks marks;
    marks.changed.assign(CELL * CELL, false);
    int count = 0;
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            const uint8_t* p = At(picture, left + x, top + y);
            if (Near(p, At(background, left + x, top + y), 0)) continue;
            marks.changed[size_t(y * CELL + x)] = true;
            ++count;
            for (int c = 0; c < 3; ++c) marks.mean[c] += p[c];
        }
    for (double& channel : marks.mean) channel /= std::max(count, 1);
    return marks;
}

// Pixels changed in `a` but in no pixel of `b` within one pixel of it.
int ChangedBeyondOnePixel(const TCellMarks& a, const TCellMarks& b) {
    int beyond = 0;
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            if (!a.changed[size_t(y * CELL + x)]) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = x + dx >= 0 && x + dx < CELL && y + dy >= 0 && y + dy < CELL &&
                           b.changed[size_t((y + dy) * CELL + x + dx)];
            if (!near) ++beyond;
        }
    return beyond;
}

// The rule of the renderers' parity. A cell drawn upright at the picture's own size must
// show the reference's pixels, each channel within `tolerance` (0: to the bit). A turned or
// scaled cell is resampled by each renderer in its own way: SDL sizes the quad in whole
// pixels and picks or mixes its texels with its own arithmetic, so such a cell may cover
// one pixel more or less along its edges, and its colours must agree on average.
void ExpectSameTable(const std::vector<TCase>& cases, const TPixels& background, const TPixels& reference,
                     const TPixels& actual, int tolerance, const std::string& what) {
    ASSERT_EQ(actual.width, reference.width) << what;
    ASSERT_EQ(actual.height, reference.height) << what;
    // The pictures are striped texel by texel, so where a small quad picks other texels its
    // mean moves: by up to 9.1 in the cases below with SDL's software renderer.
    constexpr double MEAN_TOLERANCE = 12;
    for (size_t i = 0; i < cases.size(); ++i) {
        const int left = int(i % COLUMNS) * CELL, top = int(i / COLUMNS) * CELL;
        const std::string name = what + ", " + cases[i].name;
        if (cases[i].exact) {
            int wrong = 0, firstX = -1, firstY = -1, largest = 0;
            for (int y = top; y < top + CELL; ++y)
                for (int x = left; x < left + CELL; ++x) {
                    const uint8_t *a = At(actual, x, y), *r = At(reference, x, y);
                    if (Near(a, r, tolerance)) continue;
                    if (wrong++ == 0) firstX = x - left, firstY = y - top;
                    for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a[c] - r[c]));
                }
            EXPECT_EQ(wrong, 0) << name << ": first at (" << firstX << ", " << firstY << "), a channel off by up to "
                                << largest;
            continue;
        }
        const TCellMarks want = MarksOf(reference, background, left, top);
        const TCellMarks got = MarksOf(actual, background, left, top);
        EXPECT_EQ(ChangedBeyondOnePixel(got, want), 0) << name << ": drawn where it should not be";
        EXPECT_EQ(ChangedBeyondOnePixel(want, got), 0) << name << ": missing where it should be";
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got.mean[c], want.mean[c], MEAN_TOLERANCE) << name << ": channel " << c;
    }
}

TEST(WindowParity, WindowDrawingInMemoryIsTheHeadlessPicture) {
    const std::vector<TCase> cases = Cases();
    const TPixels headless = DrawTable(cases);
    ASSERT_FALSE(headless.rgba.empty());
    std::string renderer;
    const TPixels window = DrawTableWithWindow(cases, TRendererChoice::Memory, "dummy", &renderer);
    EXPECT_EQ(renderer.rfind("memory", 0), 0u) << renderer;
    ASSERT_EQ(window.rgba.size(), headless.rgba.size());
    EXPECT_TRUE(window.rgba == headless.rgba);
}

TEST(WindowParity, SdlSoftwareRendererGivesTheHeadlessPicture) {
    const std::vector<TCase> cases = Cases();
    const TPixels headless = DrawTable(cases);
    std::string renderer;
    const TPixels window = DrawTableWithWindow(cases, TRendererChoice::Gpu, "dummy", &renderer);
    EXPECT_EQ(renderer.rfind("software", 0), 0u) << renderer;
    ExpectSameTable(cases, Background(cases), headless, window, 0, "SDL's software renderer");
}

// The window of the dummy driver: the only one open.
SDL_Window* OpenWindow() {
    for (Uint32 id = 1; id < 100000; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

// What the player sees is the window's own surface: the memory screen must arrive there
// as drawn, pixels of partial alpha (a solid copy of a translucent picture) included, not
// laid over the frame before.
TEST(WindowParity, TheWindowShowsTheMemoryScreenAsDrawn) {
    const std::vector<TCase> cases = Cases();
    StopBackend();
    TWindowOptions options;
    options.renderer = TRendererChoice::Memory;
    options.videoDriver = "dummy";
    ASSERT_TRUE(StartSdlBackend(options));
    const int rows = int(cases.size() + COLUMNS - 1) / COLUMNS;
    TPixels drawn;
    std::vector<uint32_t> shown;
    int width = 0, height = 0;
    if (OpenGraphics(COLUMNS * CELL, rows * CELL, 0, 0)) {
        // A white frame first, which the next must cover completely.
        SetClearColor(255, 255, 255);
        ClearScreen();
        PresentFrame(0);
        SetClearColor(0, 0, 0);
        ClearScreen();
        for (size_t i = 0; i < cases.size(); ++i) {
            ResetState();
            cases[i].draw(int(i % COLUMNS) * CELL, int(i / COLUMNS) * CELL);
        }
        ResetState();
        ReadBackBuffer(drawn);
        PresentFrame(0);
        if (SDL_Window* window = OpenWindow())
            if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
                SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
                if (copy) {
                    width = copy->w, height = copy->h;
                    for (int y = 0; y < height; ++y) {
                        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(copy->pixels) +
                                                                            size_t(y) * size_t(copy->pitch));
                        shown.insert(shown.end(), row, row + width);
                    }
                    SDL_FreeSurface(copy);
                }
            }
        CloseGraphics();
    }
    StopBackend();
    StartHeadlessForTests(16);
    ASSERT_EQ(width, drawn.width);
    ASSERT_EQ(height, drawn.height);
    int wrong = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const uint8_t* rgba = &drawn.rgba[i * 4];
        const uint32_t want = uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
        wrong += (shown[i] & 0xffffffu) != want;
    }
    EXPECT_EQ(wrong, 0) << "pixels of the window that differ from the memory screen";
}

// Run by ctest under Xvfb (ORVANTA_PARITY_DISPLAY set); skipped in the plain test run.
TEST(WindowParity, OpenGlRendererGivesTheHeadlessPicture) {
    if (!std::getenv("ORVANTA_PARITY_DISPLAY")) GTEST_SKIP() << "runs under Xvfb as its own test";
    const std::vector<TCase> cases = Cases();
    const TPixels headless = DrawTable(cases);
    std::string renderer;
    const TPixels window = DrawTableWithWindow(cases, TRendererChoice::Gpu, "x11", &renderer);
    ASSERT_EQ(renderer.rfind("opengl", 0), 0u) << renderer;
    // The software pictures blend upright copies with SDL's blitter, which truncates after
    // each of its steps (tint, alpha, mix); a GPU rounds once, in floating point. Seen: up
    // to 3 apart in a tinted blend.
    ExpectSameTable(cases, Background(cases), headless, window, 3, "OpenGL");
}

} // namespace
